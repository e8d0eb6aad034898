/*
 * Birthday report with two tabs: a detail card for one customer and a listing filtered by week,
 * month or period. The radio button ids match FiltroAniversario. Choosing a filter enables the
 * date fields only for Período and searches at once. The grid's current-row changes keep the
 * FichaCliente card in step with the selected row, and a model reset clears the card. Anterior and
 * Próximo step through the rows. Imprimir searches again and previews the listing, whose e-mail
 * button hands the saved PDF to the e-mail window. Esc, F3 and F5 click the buttons, and Enter or
 * a double click on the grid opens the detail tab.
 */
#include "URelacaoAniversariantes.h"

#include "Campos.h"
#include "ClientesRelatorios.h"
#include "Componentes.h"
#include "Janelas.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmRelacaoAniversariantes::TfrmRelacaoAniversariantes(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmRelacaoAniversariantes"));
    setWindowTitle(QStringLiteral("Relação de Aniversariantes"));
    resize(900, 560);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    btnAnterior = botaoDaBarra(QStringLiteral("Anterior"), QStringLiteral("btnAnterior"), Panel1);
    btnProximo = botaoDaBarra(QStringLiteral("Próximo"), QStringLiteral("btnProximo"), Panel1);
    btnImprimir = botaoDaBarra(QStringLiteral("Imprimir [F3]"), QStringLiteral("btnImprimir"), Panel1);
    // Buttons appear in the bar in this order, not in the order they were created.
    poeNaBarra({btnAnterior, btnProximo, btnImprimir, btnSair});

    PageControl1 = new QTabWidget(Panel2);
    auto *paginaDetalhes = new QWidget(PageControl1);
    // Each entry pairs a label with the column of qryAniversariantes that the card shows for it;
    // the card is owned through the unique_ptr.
    detalhes = std::make_unique<FichaCliente>(
        paginaDetalhes, QList<FichaCliente::Campo>{{"Código:", "codcli"},
                                                   {"Cliente:", "cliente"},
                                                   {"Endereço:", "endereco"},
                                                   {"Nº", "numero"},
                                                   {"Bairro:", "bairro"},
                                                   {"Cidade:", "cidade"},
                                                   {"UF", "uf"},
                                                   {"Cep:", "cep"},
                                                   {"Telefone1:", "tel1"},
                                                   {"Telefone2:", "tel2"},
                                                   {"Telefone3:", "tel3"},
                                                   {"Dt.Cadastro:", "dtcadastro"},
                                                   {"Dt.Nascimento:", "dtnascimento"},
                                                   {"Dt.Últ.Visita:", "dtultvisita"},
                                                   {"Dt.Primeiro Servico:", "dtprimeiroservico"}});
    PageControl1->addTab(paginaDetalhes, QStringLiteral("Detalhes"));
    auto *listagem = new QWidget(PageControl1);
    auto *filtros = new QGroupBox(QStringLiteral("Filtros:"), listagem);
    filtros->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1 = new QButtonGroup(filtros);
    auto *opcoes = new QHBoxLayout(filtros);
    const QStringList textos = {QStringLiteral("Semana"), QStringLiteral("Mês"), QStringLiteral("Período")};
    // The id of each button is its position in textos, and ids are cast to FiltroAniversario and
    // back, so this order has to follow that enum.
    for (int i = 0; i < textos.size(); ++i) {
        auto *b = new QRadioButton(textos.at(i), filtros);
        RadioGroup1->addButton(b, i);
        opcoes->addWidget(b);
    }
    // Período is the starting filter, which matches the date fields being enabled when they are
    // created.
    RadioGroup1->button(int(FiltroAniversario::Periodo))->setChecked(true);
    criaPeriodo(listagem, d1, d2, QStringLiteral("d1"), QStringLiteral("d2"));
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar [F5]"), QStringLiteral("btnPesquisar"), listagem);
    qryAniversariantes = new ModeloLista({{"codcli", "Código", 70},
                                          {"cliente", "Cliente", 300},
                                          {"endereco", "Endereço", 300},
                                          {"bairro", "Bairro"},
                                          {"cidade", "Cidade"},
                                          {"uf", "UF"},
                                          {"cep", "Cep"},
                                          {"tel1", "Telefone1"},
                                          {"tel2", "Telefone2"},
                                          {"tel3", "Telefone3"},
                                          {"dtnascimento", "Dt.Nascimento"},
                                          {"dtultvisita", "Dt.Últ.Visita"}},
                                         this);
    DBGrid1 = gradeDaLista(listagem, qryAniversariantes, QStringLiteral("DBGrid1"));
    DBGrid1->setItemDelegate(new DelegateListrado(DBGrid1));
    // Lets eventFilter turn Enter on the grid into opening the detail tab.
    DBGrid1->installEventFilter(this);
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(filtros);
    filtro->addLayout(rotuloSobreCampos(QStringLiteral("Período:"), d1, d2));
    filtro->addWidget(btnPesquisar, 0, Qt::AlignBottom);
    filtro->addStretch(1);
    auto *l = new QVBoxLayout(listagem);
    l->addLayout(filtro);
    l->addWidget(DBGrid1, 1);
    PageControl1->addTab(listagem, QStringLiteral("Listagem"));
    // The window opens on the listing, not on the still empty detail tab.
    PageControl1->setCurrentIndex(1);
    (new QVBoxLayout(Panel2))->addWidget(PageControl1);

    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(btnAnterior, &QPushButton::clicked, this, [this] { moveNaLista(DBGrid1, -1); });
    connect(btnProximo, &QPushButton::clicked, this, [this] { moveNaLista(DBGrid1, 1); });
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmRelacaoAniversariantes::btnImprimirClick);
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmRelacaoAniversariantes::btnPesquisarClick);
    connect(RadioGroup1, &QButtonGroup::idClicked, this, &TfrmRelacaoAniversariantes::RadioGroup1Click);
    // A click has already moved the current row, so the detail tab shows the customer that was
    // double-clicked.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { PageControl1->setCurrentIndex(0); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) { detalhes->mostra(qryAniversariantes, atual.row()); });
    // After a reset the card gets row -1 instead of a row index from the replaced list.
    connect(qryAniversariantes, &QAbstractItemModel::modelReset, this,
            [this] { detalhes->mostra(qryAniversariantes, -1); });

    // No search runs here, unlike the other report dialogs; the list stays empty until a filter is
    // clicked or Pesquisar is used. The default period is today to today plus 30 days, e.g. 1 June
    // to 1 July.
    const QDate hoje = QDate::currentDate();
    d1->setData(hoje);
    d2->setData(hoje.addDays(30));
}

TfrmRelacaoAniversariantes::~TfrmRelacaoAniversariantes() = default;

void TfrmRelacaoAniversariantes::RadioGroup1Click()
{
    // Semana and Mês do not use the dates, so the fields are disabled for them.
    const bool periodo = RadioGroup1->checkedId() == int(FiltroAniversario::Periodo);
    d1->setEnabled(periodo);
    d2->setEnabled(periodo);
    // Changing the filter searches immediately, so a click on Período with invalid dates returns
    // false and leaves the list unchanged.
    btnPesquisarClick();
}

bool TfrmRelacaoAniversariantes::btnPesquisarClick()
{
    // For Semana and Mês, de and ate stay default-constructed QDate values and are passed that
    // way.
    const auto filtro = FiltroAniversario(RadioGroup1->checkedId());
    QDate de, ate;
    // The dates are checked only for Período; the other filters never fail here.
    if (filtro == FiltroAniversario::Periodo && !lePeriodo(d1, d2, de, ate))
        return false;
    qryAniversariantes->setTabela(aniversariantes(bancoDados(), filtro, de, ate));
    // Setting row 0 fires currentRowChanged, which fills the detail card with the first customer.
    if (qryAniversariantes->rowCount() > 0)
        DBGrid1->setCurrentIndex(qryAniversariantes->index(0, 0));
    return true;
}

void TfrmRelacaoAniversariantes::btnImprimirClick()
{
    // Printing first repeats the search, so the report matches the current filter and dates; if
    // the dates are rejected, nothing is printed.
    if (!btnPesquisarClick())
        return;
    const Tabela clientes = qryAniversariantes->tabela();
    // The header takes the raw text of the date fields even when the filter is Semana or Mês.
    const CabecalhoAniversario cabecalho{d1->text(), d2->text(), sessao().UsuarioLogado, QDateTime::currentDateTime()};
    // The third argument is called when the preview's e-mail action is used.
    visualizaRelatorio(
        [&](PageReport::Destination *destino) { return listagemAniversariantes(clientes, cabecalho, destino); }, this,
        [this](const ReportOutput::RelatorioEmail &email) { RDprint1SendMail(email); });
}

void TfrmRelacaoAniversariantes::RDprint1SendMail(const ReportOutput::RelatorioEmail &email)
{
    // Both values go into the shared context before the window opens, so the e-mail window can
    // read them.
    contexto().ArquivoRelatorioPDF = email.ArquivoRelatorioPDF;
    contexto().AssuntoEmail = email.AssuntoEmail;
    abreJanela(QStringLiteral("TfrmEnvioEmail"), this);
}

void TfrmRelacaoAniversariantes::keyPressEvent(QKeyEvent *event)
{
    QPushButton *botao = nullptr;
    // Only these three keys are handled here; any other key goes on to TfrmModelo.
    switch (event->key()) {
    case Qt::Key_Escape:
        botao = btnSair;
        break;
    case Qt::Key_F3:
        botao = btnImprimir;
        break;
    case Qt::Key_F5:
        botao = btnPesquisar;
        break;
    default:
        TfrmModelo::keyPressEvent(event);
        return;
    }
    // The key only clicks an enabled button, so it does nothing that the mouse could not do.
    if (botao->isEnabled())
        botao->click();
}

bool TfrmRelacaoAniversariantes::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == DBGrid1 && teclaEnter(event)) {
        // Enter is consumed and shows the detail tab, the same as a double click.
        PageControl1->setCurrentIndex(0);
        return true;
    }
    return TfrmModelo::eventFilter(obj, event);
}

#include "moc_URelacaoAniversariantes.cpp"
