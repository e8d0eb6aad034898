/*
 * Builds the order search window, where a period, a customer type and a customer name in the top
 * panel are passed to consultaPedidos, and the table it returns replaces the grid's rows. Changing
 * the type or the name, or finishing a date while both dates parse, searches again at once, and
 * the constructor also runs one search when the window is built. A double click or Enter on a row
 * prints that order's receipt through ImprimeComandaPedido. Imprimir searches again and passes a
 * copy of the list to the page report.
 */
#include "UPesquisaPedidos.h"

#include "Campos.h"
#include "Componentes.h"
#include "ConsultaPedidos.h"
#include "Cupom.h"
#include "DataBr.h"
#include "ImpressaoTexto.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmConsultaPedidos::TfrmConsultaPedidos(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmConsultaPedidos"));
    setWindowTitle(QStringLiteral("Consulta de Pedidos"));
    resize(900, 560);
    // criaPeriodo creates dt1 and dt2 inside Panel1, so it has to run before they are placed in
    // the grid layout or given dates.
    criaPeriodo(Panel1, dt1, dt2, QStringLiteral("dt1"), QStringLiteral("dt2"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Each pair gives the text shown and the value that btnPesquisarClick reads back through
    // currentData.
    for (const auto &t : tiposVendaConsulta())
        ComboBox1->addItem(t.first, t.second);
    Edit1 = campoNomeado(Panel1, QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(220);
    FixaMaiusculas(Edit1);
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    btnImprimir = botaoDaBarra(QStringLiteral("Imprimir"), QStringLiteral("btnImprimir"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    btnSair->setToolTip(QStringLiteral("SAIR [ESC]"));
    setBotaoSair(btnSair);
    auto *g = new QGridLayout(Panel1);
    g->setContentsMargins(6, 4, 6, 4);
    g->addWidget(new QLabel(QStringLiteral("Período:"), Panel1), 0, 0, 1, 2);
    g->addWidget(dt1, 1, 0);
    g->addWidget(dt2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Tipo de Cliente:"), Panel1), 0, 2);
    g->addWidget(ComboBox1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Cliente:"), Panel1), 0, 3);
    g->addWidget(Edit1, 1, 3);
    g->addWidget(btnPesquisar, 1, 4);
    g->addWidget(btnImprimir, 1, 5);
    g->setColumnStretch(6, 1);
    g->addWidget(btnSair, 1, 7);

    qryEst = new ModeloLista({{"numped", "PEDIDO / OS", 90},
                              {"dtpedido", "DATA", 90},
                              {"codcli", "CÓDIGO", 90},
                              {"cliente", "CLIENTE", 380},
                              {"vlliquido", "VALOR"}},
                             this);
    DBGrid1 = gradeDaLista(Panel2, qryEst, QStringLiteral("DBGrid1"));
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmConsultaPedidos::DBGrid1DblClick);
    auto *l = new QVBoxLayout(Panel2);
    l->addWidget(DBGrid1);

    // The default period runs from thirty days ago up to today.
    dt1->setData(QDate::currentDate().addDays(-30));
    dt2->setData(QDate::currentDate());
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmConsultaPedidos::btnPesquisarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmConsultaPedidos::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    // These signals are connected only after the combo is filled and the dates are set, so
    // building the window runs just the one search below.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmConsultaPedidos::btnPesquisarClick);
    // Every keystroke in the name field runs the query again, with the text already forced to
    // upper case by FixaMaiusculas.
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmConsultaPedidos::btnPesquisarClick);
    // A date typed in full searches again; a half-typed one waits for "Pesquisar".
    for (CampoData *d : {dt1, dt2})
        connect(d, &QLineEdit::editingFinished, this, [this] {
            if (DataBr::tryParse(dt1->text()) && DataBr::tryParse(dt2->text()))
                btnPesquisarClick();
        });
    // Runs the first search so the grid opens already filled.
    btnPesquisarClick();
}

void TfrmConsultaPedidos::btnPesquisarClick()
{
    QDate de, ate;
    // If the period does not read as valid, the rows already shown stay as they are.
    if (!lePeriodo(dt1, dt2, de, ate))
        return;
    qryEst->setTabela(consultaPedidos(bancoDados(), de, ate, ComboBox1->currentData().toString(), Edit1->text()));
}

void TfrmConsultaPedidos::DBGrid1DblClick()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    // Returns without printing when no row is current or the list is empty.
    if (!atual.isValid() || qryEst->rowCount() == 0)
        return;
    ImprimeComandaPedido(qryEst->valor(atual.row(), QStringLiteral("numped")).toLongLong());
}

void TfrmConsultaPedidos::ImprimeComandaPedido(qint64 numped)
{
    const QStringList linhas =
        comandaPedido(bancoDados(), numped, sessao().qryEmpresa, sessao().UsuarioLogado, QDateTime::currentDateTime());
    // Sets the shared print layout to the receipt's width and font size before the text is shown.
    layoutImpressao().LarguraCupom = Cupom::LarguraCupom;
    layoutImpressao().TamanhoFonteImpressao = Cupom::TamanhoFonteImpressao;
    imprimeTexto(this, linhas);
}

void TfrmConsultaPedidos::btnImprimirClick()
{
    btnPesquisarClick();
    if (qryEst->rowCount() == 0)
        return;
    // Each printout lays the list out again, page by page, reading each order's items as it goes.
    const Tabela pedidos = qryEst->tabela();
    const CabecalhoConsultaPedidos cabecalho{ComboBox1->currentText(), dt1->text(), dt2->text()};
    visualizaRelatorio(
        [&](PageReport::Destination *destino) {
            return relatorioConsultaPedidos(bancoDados(), pedidos, cabecalho, destino);
        },
        this);
}

bool TfrmConsultaPedidos::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter on the grid prints the receipt, the same as a double click. Returning true keeps the
    // key from reaching the grid.
    if (objeto == DBGrid1 && teclaEnter(evento)) {
        DBGrid1DblClick();
        return true;
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UPesquisaPedidos.cpp"
