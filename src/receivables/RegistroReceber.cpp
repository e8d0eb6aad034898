/*
 * Binds each receivables window's class name to a factory lambda that builds that window under the
 * owner widget it is handed. Registration only stores the factories; a window is constructed each
 * time its factory is called. The name strings are the keys the windows are looked up by, so
 * renaming a class here without renaming its callers' string leaves that name unknown to the
 * registry.
 */
#include "RegistroReceber.h"

#include "Janelas.h"
#include "UAlteraNossoNumero.h"
#include "UBaixaComJuros.h"
#include "UListaProdutos.h"
#include "UParcelamentoCaixa.h"
#include "UParcelamentoConciliacao.h"
#include "UQuitarParcial.h"
#include "URecebimentoCaixa.h"
#include "UTrocaNumerarios.h"

// Each call pairs one class name with one factory; the order of the calls does not matter.
void registraJanelasReceber()
{
    // The cashier's instalment window, registered apart from the desk group that follows.
    registraJanela(QStringLiteral("TfrmParcelamentoCaixa"), [](QWidget *owner) { return new TfrmParcelamentoCaixa(owner); });
    // The open receivables desk and the windows it opens.
    registraJanela(QStringLiteral("TfrmRecebimentoCaixa"), [](QWidget *owner) { return new TfrmRecebimentoCaixa(owner); });
    registraJanela(QStringLiteral("TfrmBaixaComJuros"), [](QWidget *owner) { return new TfrmBaixaComJuros(owner); });
    registraJanela(QStringLiteral("TfrmQuitarParcial"), [](QWidget *owner) { return new TfrmQuitarParcial(owner); });
    registraJanela(QStringLiteral("TfrmAlteraNossoNumero"), [](QWidget *owner) { return new TfrmAlteraNossoNumero(owner); });
    registraJanela(QStringLiteral("TfrmListaProdutos"), [](QWidget *owner) { return new TfrmListaProdutos(owner); });
    // The tender exchange of the titles picked at the desk.
    registraJanela(QStringLiteral("TfrmTrocaNumerarios"), [](QWidget *owner) { return new TfrmTrocaNumerarios(owner); });
    // The conciliations of the cashier's pending totals.
    registraJanela(QStringLiteral("TfrmParcelamentoConciliacao"),
                   [](QWidget *owner) { return new TfrmParcelamentoConciliacao(owner); });
    // A second conciliation window with its own class and name, so either one can be asked for by
    // its string.
    registraJanela(QStringLiteral("TfrmParcelamentoConciliacaoSelecionado"),
                   [](QWidget *owner) { return new TfrmParcelamentoConciliacaoSelecionado(owner); });
}
