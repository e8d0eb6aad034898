/*
 * Registers each report window under its class name with registraJanela, pairing the name with a
 * factory lambda. The lambda takes the owner widget and returns a newly built window. The lambdas
 * capture nothing and run only when called, so registering builds no window. Each window's header
 * is included above so that its class can be constructed here.
 */
#include "RegistroRelatorios.h"

#include "Janelas.h"
#include "UABCClientes.h"
#include "UABCProdutos.h"
#include "UAnClienteXPlaca.h"
#include "UAnVendasPorForma.h"
#include "URelHistoricoClientes.h"
#include "URelServico.h"
#include "URelacaoAniversariantes.h"
#include "URelacaoVendas.h"
#include "URelTitulosAbertos.h"
#include "URelacaoInadimplencia.h"
#include "URelEstoque.h"
#include "URelacaoPrecos.h"
#include "UResultadoEmpresa.h"
#include "UTitulosLiquidadosPeriodo.h"
#include "URelacaoRecebimentoCaixa.h"
#include "URelacaoContasAPagar.h"
#include "URelacaoContasPagas.h"
#include "UFluxoDeCaixa.h"
#include "URelatorioVendasTipoPagamento.h"
#include "UProjecaoVendas.h"
#include "URelatorioClientesSemMovimentacao.h"
#include "URelatorioDeOS.h"

void registraJanelasRelatorios()
{
    // The key string spells the very class that the lambda constructs, so a lookup by class name
    // yields a window of that class. A new entry needs the same pairing and its header included.
    registraJanela(QStringLiteral("TfrmRelacaoVendas"), [](QWidget *owner) { return new TfrmRelacaoVendas(owner); });
    registraJanela(QStringLiteral("TfrmRelatorioDeOS"), [](QWidget *owner) { return new TfrmRelatorioDeOS(owner); });
    registraJanela(QStringLiteral("TfrmAnClienteXPlaca"),
                   [](QWidget *owner) { return new TfrmAnClienteXPlaca(owner); });
    registraJanela(QStringLiteral("TfrmABCProdutos"), [](QWidget *owner) { return new TfrmABCProdutos(owner); });
    registraJanela(QStringLiteral("TfrmABCClientes"), [](QWidget *owner) { return new TfrmABCClientes(owner); });
    registraJanela(QStringLiteral("TfrmRelHistoricoClientes"),
                   [](QWidget *owner) { return new TfrmRelHistoricoClientes(owner); });
    registraJanela(QStringLiteral("TfrmAnVendasPorForma"),
                   [](QWidget *owner) { return new TfrmAnVendasPorForma(owner); });
    // Each factory hands back the pointer from new without keeping it, so the caller receives the
    // only copy.
    registraJanela(QStringLiteral("TfrmRelServico"), [](QWidget *owner) { return new TfrmRelServico(owner); });
    registraJanela(QStringLiteral("TfrmRelatorioClientesSemMovimentacao"),
                   [](QWidget *owner) { return new TfrmRelatorioClientesSemMovimentacao(owner); });
    registraJanela(QStringLiteral("TfrmRelacaoAniversariantes"),
                   [](QWidget *owner) { return new TfrmRelacaoAniversariantes(owner); });
    registraJanela(QStringLiteral("TfrmRelTitulosAbertos"),
                   [](QWidget *owner) { return new TfrmRelTitulosAbertos(owner); });
    registraJanela(QStringLiteral("TfrmRelacaoInadimplencia"),
                   [](QWidget *owner) { return new TfrmRelacaoInadimplencia(owner); });
    registraJanela(QStringLiteral("TfrmRelEstoque"), [](QWidget *owner) { return new TfrmRelEstoque(owner); });
    registraJanela(QStringLiteral("TfrmRelacaoPrecos"), [](QWidget *owner) { return new TfrmRelacaoPrecos(owner); });
    registraJanela(QStringLiteral("TfrmResultadoEmpresa"), [](QWidget *owner) { return new TfrmResultadoEmpresa(owner); });
    registraJanela(QStringLiteral("TfrmTitulosLiquidadosPeriodo"),
                   [](QWidget *owner) { return new TfrmTitulosLiquidadosPeriodo(owner); });
    registraJanela(QStringLiteral("TfrmRelacaoRecebimentoCaixa"),
                   [](QWidget *owner) { return new TfrmRelacaoRecebimentoCaixa(owner); });
    registraJanela(QStringLiteral("TfrmRelacaoContasAPagar"),
                   [](QWidget *owner) { return new TfrmRelacaoContasAPagar(owner); });
    registraJanela(QStringLiteral("TfrmRelacaoContasPagas"),
                   [](QWidget *owner) { return new TfrmRelacaoContasPagas(owner); });
    registraJanela(QStringLiteral("TfrmFluxoDeCaixa"), [](QWidget *owner) { return new TfrmFluxoDeCaixa(owner); });
    registraJanela(QStringLiteral("TfrmRelatorioVendasTipoPagamento"),
                   [](QWidget *owner) { return new TfrmRelatorioVendasTipoPagamento(owner); });
    // Each name appears once in this list. The factories return the window as soon as it is
    // constructed and make no further call on it.
    registraJanela(QStringLiteral("TfrmProjecaoVendas"), [](QWidget *owner) { return new TfrmProjecaoVendas(owner); });
}
