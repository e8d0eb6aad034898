/*
 * Builds the settled-titles form: a period, a four-column list of settlements with a bold period
 * total below it, and a print button. A search fetches titulosLiquidados, remembers the formatted
 * period and sets the total; printing renders relatorioTitulosLiquidados from the list currently
 * shown and that remembered period. The constructor only sets the dates, to the 30 days up to the
 * database's today, and does not search.
 */
#include "UTitulosLiquidadosPeriodo.h"

#include "Campos.h"
#include "Componentes.h"
#include "DataBr.h"
#include "Database.h"
#include "RelatorioColunas.h"
#include "RelatoriosFinanceiros.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmTitulosLiquidadosPeriodo::TfrmTitulosLiquidadosPeriodo(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmTitulosLiquidadosPeriodo"));
    setWindowTitle(QStringLiteral("Títulos Liquidados por Período"));
    resize(800, 560);
    criaPeriodo(Panel1, edtDt1, edtDt2, QStringLiteral("edtDt1"), QStringLiteral("edtDt2"));
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    btnImprimir = botaoDaBarra(QStringLiteral("Imprimir"), QStringLiteral("btnImprimir"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    setBotaoSair(btnSair);
    auto *topo = new QHBoxLayout(Panel1);
    topo->addLayout(rotuloSobreCampos(QStringLiteral("Período:"), edtDt1, edtDt2));
    topo->addWidget(btnPesquisar, 0, Qt::AlignBottom);
    topo->addStretch(1);
    topo->addWidget(btnImprimir, 0, Qt::AlignBottom);
    topo->addWidget(btnSair, 0, Qt::AlignBottom);

    qryTitulos = new ModeloLista({{"dtquitacao", "QUITAÇÃO", 90},
                                  {"vlliq", "VALOR", 100, Qt::AlignRight | Qt::AlignVCenter},
                                  {"codcli", "CÓDIGO", 70},
                                  {"cliente", "CLIENTE", 300}},
                                 this);
    // The grid and the footer share Panel2; the grid takes all spare height and the footer pushes
    // the label and total to the right.
    DBGrid1 = gradeDaLista(Panel2, qryTitulos, QStringLiteral("DBGrid1"));
    lblTotal = rotuloNegrito(QString(), Panel2, 2);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(rotuloNegrito(QStringLiteral("TOTAL PERÍODO"), Panel2, 2));
    rodape->addWidget(lblTotal);
    auto *corpo = new QVBoxLayout(Panel2);
    corpo->addWidget(DBGrid1, 1);
    corpo->addLayout(rodape);

    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmTitulosLiquidadosPeriodo::btnPesquisarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmTitulosLiquidadosPeriodo::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);

    const QDate hoje = hojeNoServidor(bancoDados());
    // The start is 30 days before the server's today and the end is today, so the first search
    // covers 31 days.
    edtDt1->setData(hoje.addDays(-30));
    edtDt2->setData(hoje);
}

bool TfrmTitulosLiquidadosPeriodo::btnPesquisarClick()
{
    QDate de, ate;
    // On a rejected period nothing changes, including m_de and m_ate, so printing still matches
    // the list on screen.
    if (!lePeriodo(edtDt1, edtDt2, de, ate))
        return false;
    qryTitulos->setTabela(titulosLiquidados(bancoDados(), de, ate));
    // The period text is stored with the list so a later print shows the period of the rows
    // displayed, even if the date fields were edited since.
    m_de = DataBr::format(de);
    m_ate = DataBr::format(ate);
    const Tabela &t = qryTitulos->tabela();
    // totalDaLista receives both whether the list is empty and the sum of "vlliq", and builds the
    // footer text from them.
    lblTotal->setText(totalDaLista(t.tamanho() == 0, somaDaColuna(t, QStringLiteral("vlliq"))));
    return true;
}

void TfrmTitulosLiquidadosPeriodo::btnImprimirClick()
{
    // The table is copied and the user and time are fixed here; the lambda captures these locals
    // by reference, so it is only valid while this method runs.
    const Tabela titulos = qryTitulos->tabela();
    const EmissaoRelatorio emissao{sessao().UsuarioLogado, QDateTime::currentDateTime()};
    visualizaRelatorio(
        [&](PageReport::Destination *destino) {
            return relatorioTitulosLiquidados(titulos, m_de, m_ate, emissao, destino);
        },
        this);
}

#include "moc_UTitulosLiquidadosPeriodo.cpp"
