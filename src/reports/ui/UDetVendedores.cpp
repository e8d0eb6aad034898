/*
 * Shows the products and services a mechanic sold in a period and prints them as a listing.
 * Nothing in this class queries the database. The three labels and qryListaPedido start empty, and
 * the printout uses whatever they hold when Imprimir is pressed. The mechanic goes in Label2 and
 * the two ends of the period in Label4 and Label5, under a shared "PERÍODO" heading.
 */
#include "UDetVendedores.h"

#include "AnaliseVendedores.h"
#include "Campos.h"
#include "Componentes.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmDetVendedores::TfrmDetVendedores(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmDetVendedores"));
    setWindowTitle(QStringLiteral("Detalhes Mecânico"));
    resize(700, 500);
    Label2 = rotuloNegrito(QString(), Panel1);
    Label4 = rotuloNegrito(QString(), Panel1);
    Label5 = rotuloNegrito(QString(), Panel1);
    btnImprimir = botaoDaBarra(QStringLiteral("Imprimir"), QStringLiteral("btnImprimir"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    setBotaoSair(btnSair);
    auto *dados = new QGridLayout;
    dados->addWidget(new QLabel(QStringLiteral("MECÂNICO"), Panel1), 0, 0);
    dados->addWidget(Label2, 1, 0);
    // The heading spans columns 1 and 2, so it sits above both dates.
    dados->addWidget(new QLabel(QStringLiteral("PERÍODO"), Panel1), 0, 1, 1, 2);
    dados->addWidget(Label4, 1, 1);
    dados->addWidget(Label5, 1, 2);
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addLayout(dados);
    topo->addStretch(1);
    topo->addWidget(btnImprimir, 0, Qt::AlignBottom);
    topo->addWidget(btnSair, 0, Qt::AlignBottom);
    qryListaPedido = new ModeloLista({{"codprod", "CÓDIGO", 69},
                                      {"descricao", "DESCRIÇÃO", 352},
                                      {"TotQt", "QUANTIDADE", 95},
                                      {"totcli", "VALOR", 128}},
                                     this);
    DBGrid1 = gradeDaLista(Panel2, qryListaPedido, QStringLiteral("DBGrid1"));
    (new QVBoxLayout(Panel2))->addWidget(DBGrid1);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmDetVendedores::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
}

// Collects the DisplayRole text of each cell, so the printout shows values formatted as in the
// grid. An empty list still prints the header.
void TfrmDetVendedores::btnImprimirClick()
{
    QList<QStringList> linhas;
    for (int l = 0; l < qryListaPedido->rowCount(); ++l) {
        QStringList linha;
        for (int c = 0; c < qryListaPedido->columnCount(); ++c)
            linha << qryListaPedido->data(qryListaPedido->index(l, c), Qt::DisplayRole).toString();
        linhas << linha;
    }
    // The header gets first day, last day, mechanic, the logged-in user and the time of printing,
    // in that order.
    visualizaRelatorio(listagemDetalheMecanico(linhas, {Label4->text(), Label5->text(), Label2->text(),
                                                        sessao().UsuarioLogado, QDateTime::currentDateTime()}),
                       this);
}

#include "moc_UDetVendedores.cpp"
