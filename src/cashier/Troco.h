#pragma once

#include "Money.h"

#include <QList>
#include <QString>

// The change of a cash payment in notes and coins.

// A note or coin of the real, largest first.
struct Denominacao {
    Money valor;
    QString nome; // "Cinquenta Reais"
};
const QList<Denominacao> &denominacoesTroco();

// One line of the breakdown: how many of which note or coin.
struct ItemTroco {
    qint64 quantidade = 0;
    Denominacao denominacao;
    // "Cédula" for a note (above 1 real), "Moeda" for a coin, with "s" for more than one.
    QString tipo() const;
    // "1 Cédula de Cinquenta Reais"
    QString linha() const;
};

// The change rounded to cents (a half cent to the even cent), then each denomination taken as
// many whole times as it fits, largest first. Nothing for a change of 0 or less.
QList<ItemTroco> decompoeTroco(Money troco);
