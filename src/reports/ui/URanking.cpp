/*
 * Holds the common part of the ranking windows: a period, a choice between two orders, a search
 * button and a grid over a model that the subclass supplies. pesquisa reads and checks the period,
 * then fills the model with the subclass's ranking(). The constructor only sets defaults. A
 * subclass must call pesquisa itself once it is built.
 */
#include "URanking.h"

#include "Campos.h"
#include "Componentes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmRanking::TfrmRanking(QWidget *parent, const QString &rotuloPeriodo, const QString &opcao1, const QString &opcao2,
                         const QString &pesquisar, ModeloLista *modelo)
    : TfrmModelo(parent), m_modelo(modelo)
{
    // Takes ownership of the model, so a subclass can create it without a parent.
    modelo->setParent(this);
    resize(640, 520);
    criaPeriodo(Panel1, dt1, dt2, QStringLiteral("dt1"), QStringLiteral("dt2"));
    auto *tipo = new QGroupBox(QStringLiteral("Tipo do Relatório"), Panel1);
    RadioButton1 = new QRadioButton(opcao1, tipo);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(opcao2, tipo);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    auto *opcoes = new QVBoxLayout(tipo);
    opcoes->addWidget(RadioButton1);
    opcoes->addWidget(RadioButton2);
    // The button's object name is "btn" plus its caption, e.g. "btnPesquisa".
    botaoPesquisa = botaoDaBarra(pesquisar, QStringLiteral("btn") + pesquisar, Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addLayout(rotuloSobreCampos(rotuloPeriodo, dt1, dt2));
    topo->addWidget(tipo);
    topo->addStretch(1);
    topo->addWidget(botaoPesquisa, 0, Qt::AlignBottom);
    topo->addWidget(btnSair, 0, Qt::AlignBottom);
    DBGrid1 = gradeDaLista(Panel2, modelo, QStringLiteral("DBGrid1"));
    corpo = new QVBoxLayout(Panel2);
    corpo->addWidget(DBGrid1, 1);
    connect(botaoPesquisa, &QPushButton::clicked, this, &TfrmRanking::pesquisa);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    const QDate hoje = QDate::currentDate();
    dt1->setData(hoje.addDays(-90));
    dt2->setData(hoje);
    // No search here: ranking() is pure virtual and cannot be dispatched to the subclass while the
    // base is being built.
    RadioButton1->setChecked(true);
}

bool TfrmRanking::pesquisa()
{
    QDate de, ate;
    if (!lePeriodo(dt1, dt2, de, ate))
        return false;
    // Replaces the grid's data with the subclass's ranking of the accepted period.
    m_modelo->setTabela(ranking(de, ate));
    return true;
}

#include "moc_URanking.cpp"
