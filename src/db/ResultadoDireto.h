#pragma once

#include <QSqlRecord>
#include <QSqlResult>
#include <functional>
#include <memory>

class LeituraDireta;
struct st_mysql_stmt;

// The answer of a statement run by the client library, handed to a caller as a QSqlQuery: the
// rows read and each value made as LeituraDireta makes it (as Qt's driver would). The statement
// is the caller's while the query lives; when the query lets go of it (finish(), or its end), it
// goes to `devolve`, told whether a fetch failed (a statement broken off is not run again).
class ResultadoDireto : public QSqlResult {
public:
    using Devolve = std::function<void(bool falhou)>;
    // `leitura` reads the rows of `stmt`, run already; `ligada` tells whether the link the
    // statement ran on is still open (a closed link's statements are touched no more).
    ResultadoDireto(const QSqlDriver *driver, const QString &sql, st_mysql_stmt *stmt,
                    std::unique_ptr<LeituraDireta> leitura, bool soParaFrente, std::function<bool()> ligada,
                    Devolve devolve);
    ~ResultadoDireto() override;
    ResultadoDireto(const ResultadoDireto &) = delete;
    ResultadoDireto &operator=(const ResultadoDireto &) = delete;

protected:
    QVariant data(int i) override;
    bool isNull(int i) override;
    bool reset(const QString &sql) override;
    bool fetch(int i) override;
    bool fetchFirst() override;
    bool fetchLast() override;
    bool fetchNext() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    QVariant lastInsertId() const override;
    void detachFromResultSet() override;
    QVariant handle() const override;

private:
    bool falhaNaLeitura();
    void solta();

    st_mysql_stmt *m_stmt;
    std::unique_ptr<LeituraDireta> m_leitura;
    std::function<bool()> m_ligada;
    Devolve m_devolve;
    QSqlRecord m_registro;
    int m_linhasAfetadas = 0;
    qint64 m_idInserido = 0;
    int m_tamanho = -1;
    bool m_falhou = false;
};
