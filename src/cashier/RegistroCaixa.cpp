/*
 * Registers the cashier windows by their class-name strings, each with a factory that builds the
 * window under the given owner widget. Once registraJanelasCaixa has run, registraJanela can turn
 * any of these names into a new window.
 */
#include "RegistroCaixa.h"

#include "Janelas.h"
#include "UAbastecimento.h"
#include "UAlteraCliente.h"
#include "UAprPontos.h"
#include "UCalculaTroco.h"
#include "UCreditoPeloAdministrador.h"
#include "UEncerramento.h"
#include "UFaturamento.h"
#include "UImpCaixaAntigo.h"
#include "USangria.h"

void registraJanelasCaixa()
{
    // Each lambda returns a fresh window parented to owner, and the name string is the key the
    // window is later opened by.
    registraJanela(QStringLiteral("TfrmFaturamento"), [](QWidget *owner) { return new TfrmFaturamento(owner); });
    registraJanela(QStringLiteral("TfrmAlteraCliente"), [](QWidget *owner) { return new TfrmAlteraCliente(owner); });
    registraJanela(QStringLiteral("TfrmAprPontos"), [](QWidget *owner) { return new TfrmAprPontos(owner); });
    registraJanela(QStringLiteral("TfrmSangria"), [](QWidget *owner) { return new TfrmSangria(owner); });
    registraJanela(QStringLiteral("TfrmAbastecimento"), [](QWidget *owner) { return new TfrmAbastecimento(owner); });
    registraJanela(QStringLiteral("TfrmCalculaTroco"), [](QWidget *owner) { return new TfrmCalculaTroco(owner); });
    registraJanela(QStringLiteral("TfrmCreditoPeloAdministrador"),
                   [](QWidget *owner) { return new TfrmCreditoPeloAdministrador(owner); });
    registraJanela(QStringLiteral("TfrmImpCaixaAntigo"), [](QWidget *owner) { return new TfrmImpCaixaAntigo(owner); });
    // Reached by no control: the till-closing report stands complete for when one opens it.
    registraJanela(QStringLiteral("TfrmEncerramento"), [](QWidget *owner) { return new TfrmEncerramento(owner); });
}
