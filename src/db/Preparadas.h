#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <list>
#include <optional>
#include <utility>

struct st_mysql_stmt;

// A statement a link keeps prepared for its next run of the same text: the client library's own
// handle, or Qt's query for a write with a value only Qt's driver binds (Qt's driver asks the
// server to reset a statement before each run: one more round trip).
struct Preparada {
    QSqlQuery query;
    st_mysql_stmt *direta = nullptr;
    Preparada() = default;
    explicit Preparada(QSqlQuery q) : query(std::move(q)) {}
    Preparada(Preparada &&outra) noexcept;
    Preparada &operator=(Preparada &&outra) noexcept;
    ~Preparada();
};

// A link's prepared statements by their text, the most recently used first, at most limite() of
// them; they live as long as the link they were prepared on.
class Preparadas {
public:
    void setLimite(int limite) { m_limite = limite; }
    int limite() const { return m_limite; }
    bool contem(const QString &sql) const { return m_porTexto.contains(sql); }
    bool vazia() const { return m_lista.empty(); }
    // The statement kept for `sql`, taken out of the kept ones while it is in use: a caller that
    // runs the same text meanwhile gets one of its own.
    std::optional<Preparada> toma(const QString &sql);
    // Keeps it for the next run of `sql`, as the most recently used; the least recently used past
    // the limit is let go, and so is a second copy, prepared while the first was in use.
    void guarda(const QString &sql, Preparada preparada);
    void descarta();

private:
    std::list<std::pair<QString, Preparada>> m_lista;
    QHash<QString, std::list<std::pair<QString, Preparada>>::iterator> m_porTexto;
    int m_limite = 0;
};
