#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <mysql.h>
#include <vector>

// The rows of a statement run by the client library, bound after the run from the columns the
// server answered with (a table changed meanwhile brings its new columns and widths), each value
// made as Qt's driver makes it from the same bytes: the same kinds, nulls, numbers read from the
// library's text of them (a double whose text gives it back exactly, read as itself), dates and
// times, UTF-8 text. The answer is held whole on the client: it can be walked back.
class LeituraDireta {
public:
    explicit LeituraDireta(MYSQL_STMT *stmt);
    ~LeituraDireta();
    LeituraDireta(const LeituraDireta &) = delete;
    LeituraDireta &operator=(const LeituraDireta &) = delete;

    // Whether the run's answer or one of its rows could not be read.
    bool falhou() const { return m_falhou; }
    // Whether the answer has a column only Qt's driver reads (its table changed since the
    // statement was prepared): nothing was read.
    bool soPeloQtLe() const { return m_soPeloQt; }
    int size() const { return m_meta ? int(mysql_stmt_num_rows(m_stmt)) : -1; }
    int colunas() const { return int(m_colunas.size()); }
    const QString &nome(int i) const { return m_colunas.at(size_t(i)).nome; }

    // The kind of value column i gives.
    QMetaType tipo(int i) const { return m_colunas.at(size_t(i)).tipo; }

    // Moves to the next row; false at the end, or when the row cannot be read (falhou()).
    bool next();
    // Moves to row i of the answer (the first is 0).
    bool seek(int i);
    // Column i of the current row, as Qt's driver gives it.
    QVariant value(int i) const;
    bool nulo(int i) const { return m_colunas.at(size_t(i)).nulo; }
    // A number with a fraction as the text it came as.
    QString texto(int i) const;

private:
    // A value longer than its buffer (a column made wider than the server first said): the
    // buffer grows and the value is read again whole.
    bool buscaCortadas();

    struct Coluna {
        const MYSQL_FIELD *campo = nullptr;
        QMetaType tipo;
        QString nome;
        QByteArray buffer;
        unsigned long comprimento = 0;
        my_bool nulo = 0;
        my_bool cortado = 0;
        // A DOUBLE read as the double itself (see LeituraDireta.cpp).
        bool real = false;
    };
    // The library's text of a double read as the double itself, as a column read as text has it.
    QByteArray textoDoReal(int i) const;
    MYSQL_STMT *m_stmt;
    MYSQL_RES *m_meta = nullptr;
    std::vector<Coluna> m_colunas;
    std::vector<MYSQL_BIND> m_binds;
    bool m_falhou = false;
    bool m_soPeloQt = false;
};

// A column whose value this reading does not make as Qt's driver does: BIT (Qt's driver gives it
// a way of its own that varies with its version). No table of the program has one; a statement
// that reads one is left to Qt.
bool soPeloQt(const MYSQL_RES *meta);

// Whether the server answered the run just made with other column names, or in another order, than
// the statement was prepared with: another connection moved or renamed a column of its table
// (keeping their number), the server prepared the statement again, and the client library kept
// the old names beside the new types. Told only by the run right after the change; it costs no
// round trip.
bool rotulosMudaram(MYSQL_STMT *stmt);
