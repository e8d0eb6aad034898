/*
 * Settles employee vouchers. The Listagem page holds the table from valesAQuitar, and posiciona
 * copies the grid's current row into the read-only Detalhes page. posiciona runs after each
 * reload, on each tab change and before settling. Quitar, from the bar or the grid's context menu,
 * settles the current row through quitaVale with the session's user and till. The list is then
 * read again whether or not the settlement was refused.
 */
#include "UBaixaVales.h"

#include "Acoes.h"
#include "Campos.h"
#include "Componentes.h"
#include "DataBr.h"
#include "GradeFinanceiro.h"
#include "Prompts.h"
#include "Sessao.h"
#include "UCadastro.h"
#include "Vales.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmBaixaVales::TfrmBaixaVales(QWidget *parent)
    : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmBaixaVales"));
    setWindowTitle(QStringLiteral("Baixa de Vales"));
    resize(760, 460);
    btnQuitar = botaoDaBarra(QStringLiteral("Quitar"), QStringLiteral("btnQuitar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnQuitar, btnSair});
    // The window has no key of its own for leaving.
    setBotaoSair(nullptr);
    connect(btnQuitar, &QPushButton::clicked, this, &TfrmBaixaVales::btnQuitarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmBaixaVales::btnSairClick);

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *listagem = new QWidget(PageControl1);
    qryVales = new ModeloLista({{"codvale", "Cód.Vale"},
                                {"dtvale", "Dt.Vale"},
                                {"codfunc", "Cód.Func."},
                                {"nome", "Funcionário", 220},
                                {"dtvenc", "Vencimento"},
                                {"valor", "Valor"}},
                               this);
    DBGrid1 = gradeDaLista(listagem, qryVales, QStringLiteral("DBGrid1"));
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmBaixaVales::DBGrid1DblClick);
    PopupMenu1 = new QMenu(this);
    // The context menu's Quitar runs the same handler as the bar button, on the grid's current
    // row.
    connect(PopupMenu1->addAction(QStringLiteral("Quitar")), &QAction::triggered, this, &TfrmBaixaVales::btnQuitarClick);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    (new QVBoxLayout(listagem))->addWidget(DBGrid1);
    PageControl1->addTab(listagem, QStringLiteral("Listagem"));

    auto *detalhes = new QWidget(PageControl1);
    auto leitura = [detalhes](const char *nome) { return campoSoLeitura(detalhes, QString::fromLatin1(nome)); };
    edtCodVale = leitura("edtCodVale");
    edtCodFunc = leitura("edtCodFunc");
    edtNome = leitura("edtNome");
    edtDtVale = leitura("edtDtVale");
    edtDtVenc = leitura("edtDtVenc");
    edtValor = leitura("edtValor");
    memHistorico = new QPlainTextEdit(detalhes);
    memHistorico->setReadOnly(true);
    camposRotulados(detalhes, {{"Número do Vale:", edtCodVale},
                               {"Código Funcionário:", edtCodFunc},
                               {"Funcionário:", edtNome},
                               {"Dt. Vale:", edtDtVale},
                               {"Dt. Vencimento:", edtDtVenc},
                               {"Valor:", edtValor},
                               {"Histórico:", memHistorico}});
    PageControl1->addTab(detalhes, QStringLiteral("Detalhes"));
    (new QVBoxLayout(Panel2))->addWidget(PageControl1);
    // Switching tabs refreshes the details from the current row.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmBaixaVales::posiciona);
    releLista();
    PageControl1->setCurrentIndex(0);
}

void TfrmBaixaVales::releLista()
{
    qryVales->setTabela(valesAQuitar(bancoDados()));
    // The first row becomes current so that the details and Quitar have a voucher to act on. An
    // empty list leaves no valid index, and posiciona then blanks the details.
    if (qryVales->rowCount() > 0)
        DBGrid1->setCurrentIndex(qryVales->index(0, 0));
    posiciona();
}

void TfrmBaixaVales::posiciona()
{
    const QModelIndex i = DBGrid1->currentIndex();
    // Without a current row each column reads as an invalid QVariant, so every field is cleared.
    const auto valor = [&](const char *coluna) {
        return i.isValid() ? qryVales->valor(i.row(), QString::fromLatin1(coluna)) : QVariant();
    };
    edtCodVale->setText(valor("codvale").toString());
    edtCodFunc->setText(valor("codfunc").toString());
    edtNome->setText(valor("nome").toString());
    edtDtVale->setText(DataBr::format(valor("dtvale").toDate()));
    edtDtVenc->setText(DataBr::format(valor("dtvenc").toDate()));
    // The amount is formatted only when there is a row. Otherwise an invalid value would show as
    // zero.
    edtValor->setText(i.isValid() ? Money::fromDouble(valor("valor").toDouble()).toString() : QString());
    memHistorico->setPlainText(valor("historico").toString());
}

void TfrmBaixaVales::DBGrid1DblClick()
{
    posiciona();
    // Index 1 is the Detalhes page.
    PageControl1->setCurrentIndex(1);
}

void TfrmBaixaVales::btnQuitarClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    // With no current row nothing happens, and no rights check or question is shown.
    if (!i.isValid())
        return;
    exigeDireito(sessao().QueryLogin, QStringLiteral("OpBaixaVale"));
    // The details are refreshed so they show the voucher the question is about.
    posiciona();
    // The code is read before the question, from the row that is current now.
    const qint64 codvale = qryVales->valor(i.row(), QStringLiteral("codvale")).toLongLong();
    if (!prompts().question(QStringLiteral("Deseja quitar esse vale?"))) {
        prompts().info(QStringLiteral("A operação foi cancelada com sucesso."), QStringLiteral("Informação"));
        return;
    }
    try {
        quitaVale(bancoDados(), codvale,
                  QuemVale{sessao().CodUsuarioLogado, sessao().UsuarioLogado, sessao().CodCaixaUsuario});
    } catch (const Recusa &r) {
        // A refusal, such as a voucher already settled elsewhere, is shown and the list is read
        // again so it drops that voucher.
        r.mostra();
        releLista();
        return;
    }
    releLista();
    prompts().info(QStringLiteral("Vale quitado com sucesso."), QStringLiteral("Informação"));
}

void TfrmBaixaVales::btnSairClick()
{
    close();
}

bool TfrmBaixaVales::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter on the grid opens the details of the current row and is consumed.
    if (objeto == DBGrid1 && teclaEnter(evento)) {
        DBGrid1DblClick();
        return true;
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UBaixaVales.cpp"
