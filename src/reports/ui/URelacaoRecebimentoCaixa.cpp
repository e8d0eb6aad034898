/*
 * Shows what was received on one day in two tabs: a summary by tender and an itemised list with
 * the customer of each entry. The date starts at the database server's current day, and the
 * constructor runs the search once, so the window opens already filled. A search makes one
 * recebimentosCaixa read and fills both lists, the total and the date label from that same result.
 */
#include "URelacaoRecebimentoCaixa.h"

#include "Campos.h"
#include "Componentes.h"
#include "DataBr.h"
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

TfrmRelacaoRecebimentoCaixa::TfrmRelacaoRecebimentoCaixa(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmRelacaoRecebimentoCaixa"));
    setWindowTitle(QStringLiteral("Recebimentos do Caixa"));
    resize(800, 560);
    dt = new CampoData(Panel1);
    dt->setObjectName(QStringLiteral("dt"));
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    auto *topo = new QHBoxLayout(Panel1);
    topo->addLayout(rotuloSobreCampos(QStringLiteral("Digite uma data para pesquisa:"), dt));
    topo->addWidget(btnPesquisar, 0, Qt::AlignBottom);
    topo->addStretch(1);
    topo->addWidget(btnSair, 0, Qt::AlignBottom);

    PageControl1 = new QTabWidget(Panel2);
    qrySintetico =
        new ModeloLista({{"moeda", "Moeda", 250}, {"total", "Total", 110, Qt::AlignRight | Qt::AlignVCenter}}, this);
    qryAnalitico = new ModeloLista({{"moeda", "Moeda", 200},
                                    {"vlliq", "Valor", 100, Qt::AlignRight | Qt::AlignVCenter},
                                    {"codcli", "Cód.Cliente", 80},
                                    {"cliente", "Cliente", 250}},
                                   this);
    grdSintetico = gradeDaLista(PageControl1, qrySintetico, QStringLiteral("grdSintetico"));
    grdAnalitico = gradeDaLista(PageControl1, qryAnalitico, QStringLiteral("grdAnalitico"));
    PageControl1->addTab(grdSintetico, QStringLiteral("Relatório Sintético"));
    PageControl1->addTab(grdAnalitico, QStringLiteral("Relatório Analítico"));
    lblTotal = rotuloNegrito(QString(), Panel2, 2);
    lblCompetencia = rotuloNegrito(QString(), Panel2, 2);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(rotuloNegrito(QStringLiteral("Data da Competencia:"), Panel2, 2));
    rodape->addWidget(lblCompetencia);
    rodape->addStretch(1);
    rodape->addWidget(rotuloNegrito(QStringLiteral("Total do Período"), Panel2, 2));
    rodape->addWidget(lblTotal);
    auto *corpo = new QVBoxLayout(Panel2);
    corpo->addWidget(PageControl1, 1);
    corpo->addLayout(rodape);

    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmRelacaoRecebimentoCaixa::btnPesquisarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);

    // The date comes from hojeNoServidor on the database rather than from the local clock.
    dt->setData(hojeNoServidor(bancoDados()));
    btnPesquisarClick();
}

bool TfrmRelacaoRecebimentoCaixa::btnPesquisarClick()
{
    QDate dia, mesmoDia;
    // Giving dt as both ends makes the period reader check a single date; an invalid one returns
    // false and leaves both lists and labels as they were.
    if (!lePeriodo(dt, dt, dia, mesmoDia))
        return false;
    const RecebimentosCaixa r = recebimentosCaixa(bancoDados(), dia);
    qrySintetico->setTabela(r.sintetico);
    qryAnalitico->setTabela(r.analitico);
    // The total is taken from the result's own total field, not summed from the rows; totalDaLista
    // is told whether the summary is empty.
    lblTotal->setText(totalDaLista(r.sintetico.tamanho() == 0, r.total));
    // The footer shows the day actually searched, formatted by DataBr.
    lblCompetencia->setText(DataBr::format(dia));
    return true;
}

#include "moc_URelacaoRecebimentoCaixa.cpp"
