#pragma once

#include <QList>
#include <QVariant>

class Database;

// One ticket of the separation queue (`imprimir`) that the print agent takes.
struct LinhaFilaImpressao {
    QVariant codprod;
    double qtde = 0;   // the column is DOUBLE: 1,5 is written 1.5
    bool retira = false; // a removal ticket (TIPO "C")
};

// Whether the rows at "N" that the print agent has not taken yet stay (the editor's save) or go
// with the rest of the set.
enum class FilaPendente { Apaga, Mantem };

// Writes the order's whole set again, in the caller's transaction: the order's rows deleted, the
// new ones written at "O", then all of them switched to "N" in one statement, so the agent never
// takes half a set. The order's turn is taken first, so two stations (also on two nodes of a
// cluster) writing the same order's set leave one set.
void reescreveFilaImpressao(Database &db, qint64 numped, const QList<LinhaFilaImpressao> &linhas,
                            FilaPendente pendente = FilaPendente::Apaga);
