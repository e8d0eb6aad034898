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
#include "URelatorioClientesSemMovimentacao.h"
#include "URelatorioDeOS.h"

void registraJanelasRelatorios()
{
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
    registraJanela(QStringLiteral("TfrmRelServico"), [](QWidget *owner) { return new TfrmRelServico(owner); });
    registraJanela(QStringLiteral("TfrmRelatorioClientesSemMovimentacao"),
                   [](QWidget *owner) { return new TfrmRelatorioClientesSemMovimentacao(owner); });
    registraJanela(QStringLiteral("TfrmRelacaoAniversariantes"),
                   [](QWidget *owner) { return new TfrmRelacaoAniversariantes(owner); });
}
