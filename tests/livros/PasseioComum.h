#pragma once

#include "Database.h"
#include "LojaLivros.h"
#include "OperacoesPasseio.h"

#include <stdexcept>

// What the walk's operations share: a draw among rows, the marks of a step that found nothing to
// do or got a wrong answer, amounts in cents, the station's branch, and the invoicing the
// account follows.

inline Money reais(qint64 centavos)
{
    return Money::fromCents(centavos);
}

// One key of the rows a query lists, drawn at random; 0 when there is none.
inline qint64 sorteia(Estacao &e, const QString &sql, const QVariantList &v = {})
{
    const QList<Row> linhas = e.db.rows(sql, v);
    if (linhas.isEmpty())
        return 0;
    return linhas.at(int(e.rng.bounded(quint32(linhas.size())))).value(QStringLiteral("chave")).toLongLong();
}

// The step found nothing to do.
inline QString nada(Estacao &e, const QString &texto)
{
    e.nada = true;
    return texto;
}

// A wrong answer the walk sees at once, where no other station can change it.
[[noreturn]] inline void errada(const QString &motivo)
{
    throw std::runtime_error(motivo.toStdString());
}

inline qint64 filial(const Estacao &e)
{
    return LojaLivros::filialDe(e.usuario);
}

// Invoices the order; the account learns its pending total. Returns its key.
qint64 fatura(Estacao &e, qint64 numped, Money troca = {});
