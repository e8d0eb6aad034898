/*
 * Paid accounts in a date period, shown in three tabs: totals per account, each payment, and
 * payments by supplier or employee. A single contasPagas call returns all three tables and their
 * totals, and each search fills every tab and footer from that one result. The helper lambda
 * builds each tab with its grid and footer and returns the footer's total label. The constructor
 * only sets the dates; nothing is listed until the first search.
 */
#include "URelacaoContasPagas.h"

#include "Campos.h"
#include "Componentes.h"
#include "Database.h"
#include "RelatorioColunas.h"
#include "RelatoriosFinanceiros.h"
#include "Sessao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmRelacaoContasPagas::TfrmRelacaoContasPagas(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmRelacaoContasPagas"));
    setWindowTitle(QStringLiteral("Relação de Contas Pagas"));
    resize(1000, 580);
    criaPeriodo(Panel1, edtDt1, edtDt2, QStringLiteral("edtDt1"), QStringLiteral("edtDt2"));
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    auto *topo = new QHBoxLayout(Panel1);
    topo->addLayout(rotuloSobreCampos(QStringLiteral("Digite o período:"), edtDt1, edtDt2));
    topo->addWidget(btnPesquisar, 0, Qt::AlignBottom);
    topo->addStretch(1);
    topo->addWidget(btnSair, 0, Qt::AlignBottom);

    // Shared by the money columns of all three lists.
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    qrySintetico = new ModeloLista({{"codconta", "Conta Gerencial", 100},
                                    {"descricao", "Descrição da Conta", 300},
                                    {"valor", "Vl. Pago", 110, direita}},
                                   this);
    qryAnalitico = new ModeloLista({{"dtvencimento", "Vencimento", 85},
                                    {"dtpagamento", "Pagamento", 85},
                                    {"codconta", "Cód.Conta", 70},
                                    {"descricao", "Descrição da Conta", 220},
                                    {"vlpago", "Vl. Pago", 100, direita},
                                    {"historico", "Histórico", 300}},
                                   this);
    qryPorFornecedor = new ModeloLista({{"dtvencimento", "Vencimento", 85},
                                        {"favorecido", "Fornecedor / Funcionário", 220},
                                        {"vlpago", "Vl.Pago", 100, direita},
                                        {"dtpagamento", "Pagamento", 85},
                                        {"codconta", "Cód. Conta", 70},
                                        {"descricao", "Descrição", 180},
                                        {"historico", "Histórico", 250}},
                                       this);
    PageControl1 = new QTabWidget(Panel2);
    // Each tab with the total of its own list under it.
    const auto aba = [this](ModeloLista *lista, const QString &grade, const QString &titulo) {
        auto *pagina = new QWidget(PageControl1);
        auto *total = rotuloNegrito(QString(), pagina, 2);
        auto *rodape = new QHBoxLayout;
        rodape->addStretch(1);
        rodape->addWidget(rotuloNegrito(QStringLiteral("Total Geral do Período:"), pagina, 2));
        rodape->addWidget(total);
        auto *corpo = new QVBoxLayout(pagina);
        // The grid is not stored in a member; it is reachable only through its page.
        corpo->addWidget(gradeDaLista(pagina, lista, grade), 1);
        corpo->addLayout(rodape);
        PageControl1->addTab(pagina, titulo);
        // The label is returned so the caller can keep it and fill it after each search.
        return total;
    };
    // The call order sets the tab order: Sintético 0, Analítico 1, Por Fornecedor 2.
    lblTotal = aba(qrySintetico, QStringLiteral("grdSintetico"), QStringLiteral("Sintético"));
    lblTotalAnalitico = aba(qryAnalitico, QStringLiteral("grdAnalitico"), QStringLiteral("Analítico"));
    lblTotalPorFornecedor = aba(qryPorFornecedor, QStringLiteral("grdPorFornecedor"), QStringLiteral("Por Fornecedor"));
    (new QVBoxLayout(Panel2))->addWidget(PageControl1, 1);

    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmRelacaoContasPagas::btnPesquisarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);

    // Both dates start at the server's today, with no search yet.
    const QDate hoje = hojeNoServidor(bancoDados());
    edtDt1->setData(hoje);
    edtDt2->setData(hoje);
}

bool TfrmRelacaoContasPagas::btnPesquisarClick()
{
    QDate de, ate;
    if (!lePeriodo(edtDt1, edtDt2, de, ate))
        return false;
    // One query result feeds all three tabs, so they always show the same period.
    const ContasPagas c = contasPagas(bancoDados(), de, ate);
    qrySintetico->setTabela(c.sintetico);
    qryAnalitico->setTabela(c.analitico);
    qryPorFornecedor->setTabela(c.porFavorecido);
    // Sintético and Analítico show the same c.total, each with its own list's empty flag.
    lblTotal->setText(totalDaLista(c.sintetico.tamanho() == 0, c.total));
    lblTotalAnalitico->setText(totalDaLista(c.analitico.tamanho() == 0, c.total));
    // This tab takes its total from a separate field, totalPorFavorecido, so its footer can differ
    // from the other two.
    lblTotalPorFornecedor->setText(totalDaLista(c.porFavorecido.tamanho() == 0, c.totalPorFavorecido));
    return true;
}

#include "moc_URelacaoContasPagas.cpp"
