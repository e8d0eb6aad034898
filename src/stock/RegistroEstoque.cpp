/*
 * Registers a factory for each stock window under its class name; each factory builds a new window
 * with the owner it is given.
 */
#include "RegistroEstoque.h"

#include "Janelas.h"
#include "UCalculoDeCustos.h"
#include "UConsultaEstoque.h"
#include "UConsultaProdutos.h"
#include "UEntradaMercadoria.h"
#include "UHistoricoEstoqueFilial.h"
#include "UReposicao.h"
#include "UTransferenciaEstoque.h"

// Only records the factories: no window exists until one of them is called, and each call builds a
// separate window.
void registraJanelasEstoque()
{
    registraJanela(QStringLiteral("TfrmConsultaEstoque"), [](QWidget *owner) { return new TfrmConsultaEstoque(owner); });
    registraJanela(QStringLiteral("TfrmTransferenciaEstoque"),
                   [](QWidget *owner) { return new TfrmTransferenciaEstoque(owner); });
    registraJanela(QStringLiteral("TfrmCalculoDeCustos"), [](QWidget *owner) { return new TfrmCalculoDeCustos(owner); });
    registraJanela(QStringLiteral("TfrmEntradaMercadorias"),
                   [](QWidget *owner) { return new TfrmEntradaMercadorias(owner); });
    registraJanela(QStringLiteral("TfrmReposicao"), [](QWidget *owner) { return new TfrmReposicao(owner); });
    registraJanela(QStringLiteral("TfrmHistoricoEstoqueFilial"),
                   [](QWidget *owner) { return new TfrmHistoricoEstoqueFilial(owner); });
    registraJanela(QStringLiteral("TfrmConsultaProdutos"), [](QWidget *owner) { return new TfrmConsultaProdutos(owner); });
}
