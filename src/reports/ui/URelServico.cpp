/*
 * Lists the mechanics who have sales in a date period and opens the detail of one of them. The
 * constructor sets the period to the last 30 days and searches at once. Each search replaces the
 * list and selects its first row. A double click, or Enter caught by eventFilter, runs
 * DBGrid1DblClick. That method reads the dates again and fills a modal TfrmDetVendedores with the
 * mechanic's name, the period and the mechanic's detail rows.
 */
#include "URelServico.h"

#include "AnaliseVendedores.h"
#include "Campos.h"
#include "Componentes.h"
#include "Sessao.h"
#include "UDetVendedores.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmRelServico::TfrmRelServico(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmRelServico"));
    setWindowTitle(QStringLiteral("Relação de Serviços"));
    resize(520, 480);
    criaPeriodo(Panel1, dt1, dt2, QStringLiteral("dt1"), QStringLiteral("dt2"));
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    setBotaoSair(btnSair);
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addLayout(rotuloSobreCampos(QStringLiteral("PERÍODO DE VENDA:"), dt1, dt2));
    topo->addStretch(1);
    topo->addWidget(btnPesquisar, 0, Qt::AlignBottom);
    topo->addWidget(btnSair, 0, Qt::AlignBottom);
    qryMecanicos = new ModeloLista({{"codfunc", "CÓDIGO", 93}, {"nome", "NOME", 293}}, this);
    DBGrid1 = gradeDaLista(Panel2, qryMecanicos, QStringLiteral("DBGrid1"));
    // Needed so Enter pressed on the grid reaches eventFilter below.
    DBGrid1->installEventFilter(this);
    (new QVBoxLayout(Panel2))->addWidget(DBGrid1);
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmRelServico::btnPesquisarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmRelServico::DBGrid1DblClick);
    const QDate hoje = QDate::currentDate();
    // Example: opened on 31 March, the period runs from 1 March to 31 March.
    dt1->setData(hoje.addDays(-30));
    dt2->setData(hoje);
    // The first search runs here; its result is not checked.
    btnPesquisarClick();
}

bool TfrmRelServico::btnPesquisarClick()
{
    QDate de, ate;
    if (!lePeriodo(dt1, dt2, de, ate))
        return false;
    qryMecanicos->setTabela(mecanicosDoPeriodo(bancoDados(), de, ate));
    // Selecting row 0 gives the grid a current index, so Enter or a double click works straight
    // after a search.
    if (qryMecanicos->rowCount() > 0)
        DBGrid1->setCurrentIndex(qryMecanicos->index(0, 0));
    return true;
}

void TfrmRelServico::DBGrid1DblClick()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    QDate de, ate;
    // The period is read again here, not kept from the search, so dates edited after the last
    // search apply to the detail while the list still reflects the earlier period.
    if (!atual.isValid() || !lePeriodo(dt1, dt2, de, ate))
        return;
    // Built on the stack and shown modally with exec; it is destroyed when this method returns.
    TfrmDetVendedores detalhe(this);
    detalhe.Label2->setText(qryMecanicos->valor(atual.row(), QStringLiteral("nome")).toString());
    detalhe.Label4->setText(dt1->text());
    detalhe.Label5->setText(dt2->text());
    detalhe.qryListaPedido->setTabela(detalheDoMecanico(
        bancoDados(), de, ate, qryMecanicos->valor(atual.row(), QStringLiteral("codfunc")).toLongLong()));
    detalhe.exec();
}

bool TfrmRelServico::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == DBGrid1 && teclaEnter(event)) {
        DBGrid1DblClick();
        // Returning true consumes the key, so the grid does not also handle the Enter.
        return true;
    }
    return TfrmModelo::eventFilter(obj, event);
}

#include "moc_URelServico.cpp"
