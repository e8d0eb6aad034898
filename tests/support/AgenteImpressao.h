#pragma once

#include "Database.h"

#include <QList>

// The print agent that runs beside the program: it takes the separation tickets whose set is
// complete ("N"), never the ones still being written ("O"), and marks what it printed.
class AgenteImpressao {
public:
    struct Ticket {
        qint64 numped = 0;
        qint64 codprod = 0;
        double qtde = 0;
        QString tipo;
    };

    explicit AgenteImpressao(Database &db) : m_db(db) {}

    // The tickets waiting for the printer, in the order they were queued.
    QList<Ticket> pendentes()
    {
        QList<Ticket> t;
        for (const Row &r : m_db.rows(QStringLiteral("SELECT numped, codprod, qtde, TIPO FROM imprimir WHERE impressao = 'N'"
                                                     " ORDER BY id")))
            t.append({r.integer(QStringLiteral("numped")), r.integer(QStringLiteral("codprod")),
                      r.number(QStringLiteral("qtde")), r.text(QStringLiteral("TIPO"))});
        return t;
    }
    // Prints what is waiting: those rows are marked printed ("I").
    QList<Ticket> imprime()
    {
        const QList<Ticket> t = pendentes();
        m_db.execute(QStringLiteral("UPDATE imprimir SET impressao = 'I' WHERE impressao = 'N'"));
        return t;
    }

private:
    Database &m_db;
};
