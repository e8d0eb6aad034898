/*
 * Open receivables report filtered by due date, with a footer total, a count of titles and a
 * printed report. The constructor sets both dates to the server's today and searches at once. Each
 * search replaces the list and recomputes both footer labels from the new table. Printing uses
 * whatever the list holds at that moment, even if the dates were changed afterwards without a new
 * search.
 */
#include "URelTitulosAbertos.h"

#include "Campos.h"
#include "Componentes.h"
#include "Database.h"
#include "ListasTitulos.h"
#include "RelatorioColunas.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmRelTitulosAbertos::TfrmRelTitulosAbertos(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmRelTitulosAbertos"));
    setWindowTitle(QStringLiteral("Relação de Titulos em Aberto"));
    resize(1000, 560);
    criaPeriodo(Panel1, d1, d2, QStringLiteral("d1"), QStringLiteral("d2"));
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    SpeedButton2 = botaoDaBarra(QStringLiteral("Imprimir"), QStringLiteral("SpeedButton2"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    auto *topo = new QHBoxLayout(Panel1);
    topo->addLayout(rotuloSobreCampos(QStringLiteral("Vencimento:"), d1, d2));
    topo->addWidget(btnPesquisar, 0, Qt::AlignBottom);
    topo->addStretch(1);
    topo->addWidget(SpeedButton2, 0, Qt::AlignBottom);
    topo->addWidget(btnSair, 0, Qt::AlignBottom);

    // The optional fourth value is the cell alignment; only Valor is right-aligned.
    qryInadimplencia = new ModeloLista({{"dtvencimento", "Vencimento", 85},
                                        {"dtfaturamento", "Faturamento", 81},
                                        {"dias", "Dias", 40},
                                        {"codcli", "Código", 50},
                                        {"cliente", "Cliente", 228},
                                        {"vlliq", "Valor", 101, Qt::AlignRight | Qt::AlignVCenter},
                                        {"moeda", "Moeda", 170},
                                        {"numped", "Pedido", 70},
                                        {"parcela", "Parcela", 55}},
                                       this);
    DBGrid1 = gradeDaLista(Panel2, qryInadimplencia, QStringLiteral("DBGrid1"));
    // Both footer labels start empty and are filled only by btnPesquisarClick.
    lblTotal = rotuloNegrito(QString(), Panel2, 2);
    lblQuantidade = rotuloNegrito(QString(), Panel2, 2);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(rotuloNegrito(QStringLiteral("Total Geral:"), Panel2, 2));
    rodape->addWidget(lblTotal);
    rodape->addSpacing(40);
    rodape->addWidget(rotuloNegrito(QStringLiteral("Quantidade de Títulos:"), Panel2, 2));
    rodape->addWidget(lblQuantidade);
    rodape->addStretch(1);
    auto *corpo = new QVBoxLayout(Panel2);
    corpo->addWidget(DBGrid1, 1);
    corpo->addLayout(rodape);

    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmRelTitulosAbertos::btnPesquisarClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &TfrmRelTitulosAbertos::SpeedButton2Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);

    // Today is taken through the database connection rather than from the local clock.
    const QDate hoje = hojeNoServidor(bancoDados());
    d1->setData(hoje);
    d2->setData(hoje);
    btnPesquisarClick();
}

bool TfrmRelTitulosAbertos::btnPesquisarClick()
{
    QDate de, ate;
    if (!lePeriodo(d1, d2, de, ate))
        return false;
    qryInadimplencia->setTabela(titulosEmAberto(bancoDados(), de, ate));
    const Tabela &t = qryInadimplencia->tabela();
    // totalDaLista gets both whether the list is empty and the sum of vlliq, so an empty result
    // can be shown apart from a list whose values add up to zero.
    lblTotal->setText(totalDaLista(t.tamanho() == 0, somaDaColuna(t, QStringLiteral("vlliq"))));
    // The count is the number of rows returned; 12 titles show "12".
    lblQuantidade->setText(QString::number(t.tamanho()));
    return true;
}

void TfrmRelTitulosAbertos::SpeedButton2Click()
{
    // The table is copied and the header built before the preview. The lambda captures both by
    // reference, so it can only be used while visualizaRelatorio is running.
    const Tabela titulos = qryInadimplencia->tabela();
    const EmissaoRelatorio emissao{sessao().UsuarioLogado, QDateTime::currentDateTime()};
    visualizaRelatorio(
        [&](PageReport::Destination *destino) { return relatorioTitulosAbertos(titulos, emissao, destino); }, this);
}

#include "moc_URelTitulosAbertos.cpp"
