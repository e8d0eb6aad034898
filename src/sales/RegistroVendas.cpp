/*
 * Registers each sales and commission window class under its class name through registraJanela.
 * Each name is paired with a factory lambda that creates a new window owned by the widget it
 * receives.
 */
#include "RegistroVendas.h"

#include "Janelas.h"
#include "UAnaliseItensPorVendedor.h"
#include "UCancelamentoPedidos.h"
#include "UFormularioComissao.h"
#include "UPesquisaPedidos.h"
#include "UStatusPedido.h"
#include "UVendaFunc.h"
#include "UVendas.h"

void registraJanelasVendas()
{
    // The string must match what callers pass when they open the window by name; each lambda
    // builds a fresh instance on every call.
    registraJanela(QStringLiteral("TfrmAnaliseItensPorVendedor"), [](QWidget *owner) { return new TfrmAnaliseItensPorVendedor(owner); });
    registraJanela(QStringLiteral("TfrmCancelPedidos"), [](QWidget *owner) { return new TfrmCancelPedidos(owner); });
    registraJanela(QStringLiteral("TfrmConsultaPedidos"), [](QWidget *owner) { return new TfrmConsultaPedidos(owner); });
    registraJanela(QStringLiteral("TfrmFormularioComissao"), [](QWidget *owner) { return new TfrmFormularioComissao(owner); });
    registraJanela(QStringLiteral("TfrmStatusPedido"), [](QWidget *owner) { return new TfrmStatusPedido(owner); });
    registraJanela(QStringLiteral("TfrmVendaFunc"), [](QWidget *owner) { return new TfrmVendaFunc(owner); });
    registraJanela(QStringLiteral("TfrmVendas"), [](QWidget *owner) { return new TfrmVendas(owner); });
}
