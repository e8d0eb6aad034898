/*
 * Shows the open card receivables of a date period in two tabs: a summary per tender and rate, and
 * the individual receivables. Pesquisar reads the period and refills both lists together. Settling
 * works on the current row of the detail list, through its button or its context menu. After a
 * settle attempt the search runs again, so both tabs reflect the result.
 */
#include "UControleCartoes.h"

#include "Acoes.h"
#include "Campos.h"
#include "Componentes.h"
#include "ControleCartoes.h"
#include "Prompts.h"
#include "Sessao.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmControleCartoes::TfrmControleCartoes(QWidget *parent)
    : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmControleCartoes"));
    setWindowTitle(QStringLiteral("Controle de Cartões"));
    resize(820, 480);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnSair});
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &TfrmControleCartoes::btnSairClick);

    // criaPeriodo creates the two date fields and stores them in edtPeriodo1 and edtPeriodo2,
    // which the next lines use.
    criaPeriodo(Panel2, edtPeriodo1, edtPeriodo2, QStringLiteral("edtPeriodo1"), QStringLiteral("edtPeriodo2"));
    // Both dates start at today, but nothing is queried until Pesquisar is pressed.
    edtPeriodo1->setData(QDate::currentDate());
    edtPeriodo2->setData(QDate::currentDate());
    SpeedButton3 = new QPushButton(QStringLiteral("Pesquisar"), Panel2);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    connect(SpeedButton3, &QPushButton::clicked, this, &TfrmControleCartoes::SpeedButton3Click);
    auto *periodo = new QHBoxLayout;
    periodo->addLayout(rotuloSobreCampos(QStringLiteral("Período:"), edtPeriodo1, edtPeriodo2));
    periodo->addWidget(SpeedButton3, 0, Qt::AlignBottom);
    periodo->addStretch();

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *resumo = new QWidget(PageControl1);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    qryResumo = new ModeloLista({{"moeda", "Moeda", 220},
                                 {"txadministrativa", "Taxa"},
                                 {"vlliq", "Vl Liquido", 0, direita},
                                 {"total", "Vl Receber", 0, direita}},
                                this);
    DBGrid1 = gradeDaLista(resumo, qryResumo, QStringLiteral("DBGrid1"));
    (new QVBoxLayout(resumo))->addWidget(DBGrid1);
    PageControl1->addTab(resumo, QStringLiteral("Lista de Cartões"));

    auto *detalhe = new QWidget(PageControl1);
    btnQuitarSelecao = new QPushButton(QStringLiteral("Quitar Lançamento Selecionado"), detalhe);
    btnQuitarSelecao->setObjectName(QStringLiteral("btnQuitarSelecao"));
    connect(btnQuitarSelecao, &QPushButton::clicked, this, &TfrmControleCartoes::btnQuitarSelecaoClick);
    qryDetalhe = new ModeloLista({{"moeda", "Moeda", 200},
                                  {"dtfaturamento", "Faturamento"},
                                  {"dtvencimento", "Vencimento"},
                                  {"txadministrativa", "Taxa"},
                                  {"vlliq", "Vl Liquido", 0, direita},
                                  {"total", "Vl Receber", 0, direita}},
                                 this);
    DBGrid2 = gradeDaLista(detalhe, qryDetalhe, QStringLiteral("DBGrid2"));
    PopupMenu1 = new QMenu(this);
    // The menu entry clicks the button itself, so both paths go through the same checks and
    // confirmation.
    connect(PopupMenu1->addAction(QStringLiteral("Quitar Lançamento")), &QAction::triggered, btnQuitarSelecao,
            &QPushButton::click);
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid2->viewport()->mapToGlobal(p)); });
    auto *ld = new QVBoxLayout(detalhe);
    ld->addWidget(btnQuitarSelecao, 0, Qt::AlignLeft);
    ld->addWidget(DBGrid2);
    PageControl1->addTab(detalhe, QStringLiteral("Lista de Débitos a Receber"));

    auto *l = new QVBoxLayout(Panel2);
    l->addLayout(periodo);
    l->addWidget(PageControl1, 1);
    PageControl1->setCurrentIndex(0);
}

void TfrmControleCartoes::SpeedButton3Click()
{
    QDate de, ate;
    // When lePeriodo refuses the dates, both lists keep their previous contents.
    if (!lePeriodo(edtPeriodo1, edtPeriodo2, de, ate))
        return;
    qryResumo->setTabela(resumoCartoes(bancoDados(), de, ate));
    qryDetalhe->setTabela(detalheCartoes(bancoDados(), de, ate));
    // The first receivable is made current so that the settle button has a target without a click.
    if (qryDetalhe->rowCount() > 0)
        DBGrid2->setCurrentIndex(qryDetalhe->index(0, 0));
}

void TfrmControleCartoes::btnQuitarSelecaoClick()
{
    const QModelIndex i = DBGrid2->currentIndex();
    if (!i.isValid())
        return;
    // The right is checked before the user is asked anything.
    exigeDireito(sessao().QueryLogin, QStringLiteral("OpControleCartoes"));
    // The receivable's code comes from the row's codrec value, which is not among the shown
    // columns.
    const qint64 codrec = qryDetalhe->valor(i.row(), QStringLiteral("codrec")).toLongLong();
    // Answering No only shows a cancellation message. Nothing is written.
    if (!prompts().question(QStringLiteral("Deseja relamente baixar esse lançamento?"))) {
        prompts().info(QStringLiteral("Operação cancelada com sucesso."));
        return;
    }
    // A refusal from the settle is shown, and the lists are still refreshed below.
    try {
        quitaCartao(bancoDados(), codrec, quemPortaDaSessao());
    } catch (const Recusa &r) {
        r.mostra();
    }
    // The refresh reuses whatever period is typed now, so it also passes through lePeriodo.
    SpeedButton3Click();
}

void TfrmControleCartoes::btnSairClick()
{
    close();
}

#include "moc_UControleCartoes.cpp"
