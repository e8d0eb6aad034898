#include "RegistroFinanceiro.h"

#include "Janelas.h"
#include "UBaixaVales.h"
#include "UCadastroContasAPagar.h"
#include "UInclusaoVale.h"

void registraJanelasFinanceiro()
{
    registraJanela(QStringLiteral("TfrmCadastroContasAPagar"), [](QWidget *owner) { return new TfrmCadastroContasAPagar(owner); });
    registraJanela(QStringLiteral("TfrmInclusaoVale"), [](QWidget *owner) { return new TfrmInclusaoVale(owner); });
    registraJanela(QStringLiteral("TfrmBaixaVales"), [](QWidget *owner) { return new TfrmBaixaVales(owner); });
}
