#pragma once

#include "Database.h"

#include <QDate>

// The program beside this one that writes the cash-flow movements: one row a movement, money in
// positive and out negative, the tender by its name.
class FluxoCaixaExterno {
public:
    explicit FluxoCaixaExterno(Database &db) : m_db(db) {}

    void lanca(const QDate &dia, qint64 lancamento, const QString &moeda, const QString &historico, double valor,
               const QString &tipo)
    {
        m_db.execute(QStringLiteral("INSERT INTO fluxocaixa (dtmovimento, lancamento, moeda, historico, valor, tipo)"
                                    " VALUES (?, ?, ?, ?, ?, ?)"),
                     {dia, lancamento, moeda, historico, valor, tipo});
    }

private:
    Database &m_db;
};
