#include "RegistroCaixa.h"

#include "Janelas.h"
#include "UAlteraCliente.h"
#include "UAprPontos.h"
#include "UFaturamento.h"

void registraJanelasCaixa()
{
    registraJanela(QStringLiteral("TfrmFaturamento"), [](QWidget *owner) { return new TfrmFaturamento(owner); });
    registraJanela(QStringLiteral("TfrmAlteraCliente"), [](QWidget *owner) { return new TfrmAlteraCliente(owner); });
    registraJanela(QStringLiteral("TfrmAprPontos"), [](QWidget *owner) { return new TfrmAprPontos(owner); });
}
