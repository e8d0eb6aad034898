#include "RegistroCaixa.h"

#include "Janelas.h"
#include "UFaturamento.h"

void registraJanelasCaixa()
{
    registraJanela(QStringLiteral("TfrmFaturamento"), [](QWidget *owner) { return new TfrmFaturamento(owner); });
}
