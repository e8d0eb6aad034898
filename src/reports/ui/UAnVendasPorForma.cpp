/*
 * Lists the salespeople who sold in a period and, for the one who is current, the amounts by form
 * of payment. btnPesquisarClick fills the salesperson grid and remembers the period.
 * dscFuncDataChange uses that remembered period, not the date boxes, to fill the payment grid for
 * the current row. The window opens on the last 30 days.
 */
#include "UAnVendasPorForma.h"

#include "AnaliseVendedores.h"
#include "Campos.h"
#include "Componentes.h"
#include "Sessao.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmAnVendasPorForma::TfrmAnVendasPorForma(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmAnVendasPorForma"));
    setWindowTitle(QStringLiteral("Vendas por Forma de Pagamento"));
    resize(900, 520);
    criaPeriodo(Panel1, dt1, dt2, QStringLiteral("dt1"), QStringLiteral("dt2"));
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addLayout(rotuloSobreCampos(QStringLiteral("PERÍODO:"), dt1, dt2));
    topo->addStretch(1);
    topo->addWidget(btnPesquisar, 0, Qt::AlignBottom);
    topo->addWidget(btnSair, 0, Qt::AlignBottom);

    qryFunc = new ModeloLista({{"codfunc", "CÓDIGO", 67}, {"nome", "VENDEDOR", 355}}, this);
    qryMoeda = new ModeloLista({{"moeda", "FORMA DE PAGAMENTO", 278}, {"totalfunc", "TOTAL", 99}}, this);
    DBGrid3 = gradeDaLista(Panel2, qryFunc, QStringLiteral("DBGrid3"));
    auto *formas = new QGroupBox(QStringLiteral("FORMA DE PAGAMENTO"), Panel2);
    DBGrid1 = gradeDaLista(formas, qryMoeda, QStringLiteral("DBGrid1"));
    (new QVBoxLayout(formas))->addWidget(DBGrid1);
    auto *corpo = new QHBoxLayout(Panel2);
    corpo->addWidget(DBGrid3, 1);
    corpo->addWidget(formas, 1);

    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmAnVendasPorForma::btnPesquisarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(DBGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmAnVendasPorForma::dscFuncDataChange);

    const QDate hoje = QDate::currentDate();
    dt1->setData(hoje.addDays(-30));
    dt2->setData(hoje);
    btnPesquisarClick();
}

// Returns false and leaves both grids as they were when the period is not accepted.
bool TfrmAnVendasPorForma::btnPesquisarClick()
{
    QDate de, ate;
    if (!lePeriodo(dt1, dt2, de, ate))
        return false;
    // Stored so that a later change of row queries the same period as the list on screen, even if
    // the date boxes have been edited since.
    m_de = de;
    m_ate = ate;
    qryFunc->setTabela(vendedoresDoPeriodo(bancoDados(), de, ate));
    if (qryFunc->rowCount() > 0)
        DBGrid3->setCurrentIndex(qryFunc->index(0, 0));
    // Called directly as well as through currentRowChanged, so the payment grid is also refreshed
    // or cleared when the current row does not change, for example on an empty result.
    dscFuncDataChange();
    return true;
}

void TfrmAnVendasPorForma::dscFuncDataChange()
{
    // Cleared first so that an empty list or an invalid row leaves no amounts from a different
    // salesperson.
    qryMoeda->setTabela(Tabela());
    const QModelIndex atual = DBGrid3->currentIndex();
    if (qryFunc->rowCount() == 0 || !atual.isValid())
        return;
    qryMoeda->setTabela(formasDoVendedor(bancoDados(), m_de, m_ate,
                                         qryFunc->valor(atual.row(), QStringLiteral("codfunc")).toLongLong()));
}

#include "moc_UAnVendasPorForma.cpp"
