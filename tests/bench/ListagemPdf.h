#pragma once

#include <QString>

class Bench;
class QTextStream;

// Saves the desk's simple listing of every open title to a PDF, as its preview's "Salvar PDF"
// does, for the peak memory of a printout to be measured from outside (`/usr/bin/time -v`).
void salvaListagemSimplesPdf(Bench &bench, const QString &caminho, QTextStream &out);
