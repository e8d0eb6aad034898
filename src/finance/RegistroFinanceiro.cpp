/*
 * Maps each finance window's class name to a factory that builds that window with the given owner.
 * Code elsewhere can then open these windows by name through registraJanela.
 */
#include "RegistroFinanceiro.h"

#include "Janelas.h"
#include "UBaixaVales.h"
#include "UBaixaVerba.h"
#include "UCadastroContasAPagar.h"
#include "UControleCartoes.h"
#include "UInclusaoVale.h"
#include "ULancamentoAvulsoContasReceber.h"
#include "UReciboAvulso.h"

// A name is only openable after this has run, and the string must match the one the opener asks
// for exactly.
void registraJanelasFinanceiro()
{
    registraJanela(QStringLiteral("TfrmCadastroContasAPagar"), [](QWidget *owner) { return new TfrmCadastroContasAPagar(owner); });
    registraJanela(QStringLiteral("TfrmInclusaoVale"), [](QWidget *owner) { return new TfrmInclusaoVale(owner); });
    registraJanela(QStringLiteral("TfrmBaixaVales"), [](QWidget *owner) { return new TfrmBaixaVales(owner); });
    registraJanela(QStringLiteral("TfrmLancamentoAvulsoContasReceber"),
                   [](QWidget *owner) { return new TfrmLancamentoAvulsoContasReceber(owner); });
    registraJanela(QStringLiteral("TfrmControleCartoes"), [](QWidget *owner) { return new TfrmControleCartoes(owner); });
    registraJanela(QStringLiteral("TfrmBaixaVerba"), [](QWidget *owner) { return new TfrmBaixaVerba(owner); });
    registraJanela(QStringLiteral("TfrmReciboAvulso"), [](QWidget *owner) { return new TfrmReciboAvulso(owner); });
}
