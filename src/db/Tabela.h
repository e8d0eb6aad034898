#pragma once

#include "Money.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class Database;

// The rows of a list, column by position: what the list windows show. The server's answer is
// read whole, but a line becomes values only when it is first asked for, so a grid over a
// hundred thousand customers converts the lines it shows. Copies share the same lines.
class Tabela {
public:
    QStringList colunas;

    // Position of a column, found without regard to letter case; -1 when absent.
    int coluna(const QString &nome) const;
    int tamanho() const;
    const QVariantList &linha(int i) const;
    // Every line's values of the columns at `posicoes`, in order, handed to `f`; lines not yet
    // converted are read for those columns only and stay unconverted, so a total over a long
    // list converts what it adds up and the grid still converts only the lines it shows.
    void percorre(const QList<int> &posicoes, const std::function<void(const QVariantList &valores)> &f) const;
    QVariant valor(int linha, const QString &nomeColuna) const;
    // The same rows sorted in memory by a column (empty values first when ascending); rows with
    // equal values keep their order. An unknown column leaves the order as it is.
    Tabela ordenada(const QString &nomeColuna, bool decrescente) const;
    // Only the rows `manter` keeps, in their order.
    Tabela filtrada(const std::function<bool(const QVariantList &linha)> &manter) const;
    // The same rows with one more column, worked out by the program from each line (a figure
    // that must be exact, which the server would compute in floating point).
    Tabela comColuna(const QString &nome, const std::function<QVariant(const QVariantList &linha)> &valor) const;

private:
    friend Tabela leTabela(Database &db, const QString &sql, const QVariantList &values);
    struct Fonte {
        QSqlQuery query;
        int total = 0;
        QList<QVariantList> linhas;
        QVariantList vazia;
        // The answer's cursor on line `i`: the next one from the line before, or sought. A walk
        // over the lines (and one inside another, as a printout's page count inside its drawing)
        // leaves the cursor where it stopped, or stopped by a throw: each reader seeks its own line.
        bool posiciona(int i);
    };
    std::shared_ptr<Fonte> m_fonte;
};

Tabela leTabela(Database &db, const QString &sql, const QVariantList &values = {});

// While one lives, leTabela on this thread reads every line at once and keeps no link to the
// connection: the list is read on a thread and connection of its own and shown on another.
class LeituraInteira {
public:
    LeituraInteira();
    ~LeituraInteira();
    LeituraInteira(const LeituraInteira &) = delete;
    LeituraInteira &operator=(const LeituraInteira &) = delete;

private:
    bool m_antes;
};

// While one lives, leTabela on this thread reads only the first `linhas` lines of a statement
// that has no LIMIT of its own: the first page of a long list, shown while the whole is read
// on another connection.
class PrimeiraPagina {
public:
    explicit PrimeiraPagina(int linhas);
    ~PrimeiraPagina();
    PrimeiraPagina(const PrimeiraPagina &) = delete;
    PrimeiraPagina &operator=(const PrimeiraPagina &) = delete;
    // Whether a statement read on this thread under the page had more lines than it (never
    // once the page is gone).
    static bool cortada();
};

// The amounts of a column added up, each at the cents its row shows, so the total printed under a
// list is the sum of its lines.
Money somaDaColuna(const Tabela &t, const QString &coluna);
// The SQL sum of a money column as a list shows its lines: each amount at its cents, exactly
// (DECIMAL), so a grouped line equals the lines under it ("SUM(ROUND(CAST(x AS DECIMAL...").
QString somaEmCentavos(const QString &coluna);
