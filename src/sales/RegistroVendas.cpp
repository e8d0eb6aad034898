#include "RegistroVendas.h"

#include "Janelas.h"
#include "UCancelamentoPedidos.h"
#include "UPesquisaPedidos.h"
#include "UStatusPedido.h"
#include "UVendaFunc.h"
#include "UVendas.h"

void registraJanelasVendas()
{
    registraJanela(QStringLiteral("TfrmCancelPedidos"), [](QWidget *owner) { return new TfrmCancelPedidos(owner); });
    registraJanela(QStringLiteral("TfrmConsultaPedidos"),
                   [](QWidget *owner) { return new TfrmConsultaPedidos(owner); });
    registraJanela(QStringLiteral("TfrmStatusPedido"), [](QWidget *owner) { return new TfrmStatusPedido(owner); });
    registraJanela(QStringLiteral("TfrmVendaFunc"), [](QWidget *owner) { return new TfrmVendaFunc(owner); });
    registraJanela(QStringLiteral("TfrmVendas"), [](QWidget *owner) { return new TfrmVendas(owner); });
}
