/*
 * A service-order browser: a top bar of filters, the order list with its summary grid, the
 * internal-note viewer, a change-history panel and a popup of actions on the current order.
 * MontaListaOS copies the filter widgets into m_filtros and starts two PesquisaEmFundo reads, the
 * summary and the list. mostraLista reruns only the list with the stored filters, and status
 * changes use that path. Each popup action gets its order number through ordemAtual, and the
 * actions stored in m_teclas also answer a function key in keyPressEvent. The event filter turns
 * Enter in the search field into a search and Enter in the grid into an edit, and it reloads the
 * brands when their combo is pressed.
 */
#include "UProcuraDeOS.h"

#include "Auxiliares.h"
#include "Cadastro.h"
#include "Campos.h"
#include "Componentes.h"
#include "DadosComandaOS.h"
#include "Cupom.h"
#include "Database.h"
#include "DelegateServicos.h"
#include "DocumentosMesa.h"
#include "ImpressaoOS.h"
#include "Janelas.h"
#include "MarcasAparelhos.h"
#include "PrintError.h"
#include "Prompts.h"
#include "QrImage.h"
#include "QrStatusOS.h"
#include "Recusa.h"
#include "Sessao.h"
#include "TextHelpers.h"
#include "ImpressaoTexto.h"
#include "PesquisaEmFundo.h"
#include "UOsParticular.h"
#include "UPainelImpressora.h"
#include "UVeiculoOS.h"
#include "Visualizacao.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {


} // namespace

TfrmProcuraDeOS::TfrmProcuraDeOS(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmProcuraDeOS"));
    setWindowTitle(QStringLiteral("Edição de \"OS\""));
    resize(1200, 720);

    // The top bar: sale type, search, filters, brand, count, history and exit.
    auto *tipos = new QGroupBox(QStringLiteral("Tipo de Venda:"), Panel1);
    RadioGroup1 = new QButtonGroup(tipos);
    auto *gt = new QGridLayout(tipos);
    const QStringList nomesTipos = {QStringLiteral("VENDA DIRETA"), QStringLiteral("REVENDA DE VEÍCULO"), QStringLiteral("TAXISTA"),
                                    QStringLiteral("CAMINHONEIRO"), QStringLiteral("MOTO TAXI"), QStringLiteral("TODOS")};
    for (int i = 0; i < nomesTipos.size(); ++i) {
        auto *b = new QRadioButton(nomesTipos.at(i), tipos);
        RadioGroup1->addButton(b, i);
        gt->addWidget(b, i / 3, i % 3);
    }
    RadioGroup1->button(5)->setChecked(true);
    Edit1 = campoNomeado(Panel1, QStringLiteral("Edit1"));
    FixaMaiusculas(Edit1);
    DestacaFoco(Edit1);
    // Enter in this field is caught in eventFilter and starts a search.
    Edit1->installEventFilter(this);
    AdvGlowButton1 = new QPushButton(QStringLiteral("Pesquisar"), Panel1);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->addItems({QStringLiteral("CLIENTE"), QStringLiteral("PLACA"), QStringLiteral("NÚMERO \"OS\""), QStringLiteral("MARCA"),
                         QStringLiteral("MODELO")});
    CheckBox2 = new QCheckBox(QStringLiteral("SÓ OS NÃO FATURADOS"), Panel1);
    // The list starts with only orders not yet billed.
    CheckBox2->setChecked(true);
    CheckBox1 = new QCheckBox(QStringLiteral("Filtrar por Marca"), Panel1);
    lkcMarcas = new QComboBox(Panel1);
    lkcMarcas->setObjectName(QStringLiteral("lkcMarcas"));
    // The brand combo stays disabled until "Filtrar por Marca" is ticked, which also fills it.
    lkcMarcas->setEnabled(false);
    // A mouse press on the combo reloads the brands in eventFilter before the combo opens.
    lkcMarcas->installEventFilter(this);
    DBText4 = new QLabel(Panel1);
    Label4 = rotuloNegrito(QString(), Panel1);
    Label4->setObjectName(QStringLiteral("Label4"));
    btnHistorico = botaoDaBarra(QStringLiteral("Histórico de Veículos"), QStringLiteral("btnHistorico"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    btnSair->setToolTip(QStringLiteral("SAIR [ESC]"));
    setBotaoSair(btnSair);
    auto *busca = new QGridLayout;
    busca->addWidget(new QLabel(QStringLiteral("DIGITE A PLACA OU CLIENTE OU NUMERO DA \"OS\""), Panel1), 0, 0);
    busca->addWidget(new QLabel(QStringLiteral("[ENTER]"), Panel1), 0, 1);
    busca->addWidget(new QLabel(QStringLiteral("FILTRO"), Panel1), 0, 2);
    busca->addWidget(Edit1, 1, 0);
    busca->addWidget(AdvGlowButton1, 1, 1);
    busca->addWidget(ComboBox1, 1, 2);
    busca->addWidget(CheckBox2, 2, 0);
    busca->addWidget(CheckBox1, 2, 1);
    busca->addWidget(Label4, 2, 2);
    auto *marca = new QVBoxLayout;
    marca->addWidget(new QLabel(QStringLiteral("Selecione a marca desejada:"), Panel1));
    marca->addWidget(lkcMarcas);
    marca->addWidget(DBText4);
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(btnHistorico);
    botoes->addWidget(btnSair);
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addWidget(tipos);
    topo->addLayout(busca, 1);
    topo->addLayout(marca);
    topo->addLayout(botoes);

    // The list, the current row's model, brand and situation, the note, the summary.
    qryOS = new ModeloLista({{"dtpedido", "DATA", 66},
                             {"numped", "\"OS\"", 78},
                             {"placa", "PLACA", 74},
                             {"marca", "MARCA", 95},
                             {"modelo", "MODELO", 121},
                             {"status", "STATUS", 48, Qt::AlignCenter},
                             {"dtprevisao", "ENTREGA", 71},
                             {"moeda", "MOEDA", 93},
                             {"codcli", "CÓDIGO", 55},
                             {"cliente", "CLIENTE", 286},
                             {"funcfechaos", "Fechamento", 336},
                             {"funcreabreos", "Reabertura", 341},
                             {"usuarioaguardaretirada", "Colocado em Retirada por:", 200}},
                            this);
    // The grid is bound to qryOS, so its selection model exists when currentRowChanged is
    // connected further down.
    DBGrid1 = gradeDaLista(Panel2, qryOS, QStringLiteral("DBGrid1"));
    DBGrid1->setItemDelegate(new DelegateCorOS(DBGrid1));
    DBGrid1->installEventFilter(this);
    // The list and the summary each have their own PesquisaEmFundo, one attached to each grid.
    m_pesquisa = new PesquisaEmFundo(DBGrid1);
    qryResumo = new ModeloLista({{"Marca", "MARCA", 108}, {"modelo", "MODELO", 106}, {"QTDE", "QTDE", 37}}, this);
    DBGrid2 = gradeDaLista(Panel2, qryResumo, QStringLiteral("DBGrid2"));
    // The summary takes as long as a search at a large shop: it comes on its own, the list first.
    m_pesquisaResumo = new PesquisaEmFundo(DBGrid2);
    lblModelo = new QLabel(Panel2);
    lblMarca = new QLabel(Panel2);
    Label6 = rotuloNegrito(QString(), Panel2);
    Label6->setObjectName(QStringLiteral("Label6"));
    DBMemo1 = new QPlainTextEdit(Panel2);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setStyleSheet(QStringLiteral("background: #ffffe1;"));
    Panel5 = new QFrame(Panel2);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setFrameShape(QFrame::StyledPanel);
    DBMemo2 = new QPlainTextEdit(Panel5);
    DBMemo2->setObjectName(QStringLiteral("DBMemo2"));
    DBMemo2->setReadOnly(true);
    DBMemo2->setStyleSheet(QStringLiteral("background: rgb(255, 255, 128);"));
    Button1 = new QPushButton(QStringLiteral("&X Fechar"), Panel5);
    auto *lh = new QVBoxLayout(Panel5);
    lh->addWidget(rotuloNegrito(QStringLiteral("Aterações Realizadas Nesta \"OS\""), Panel5));
    lh->addWidget(DBMemo2, 1);
    lh->addWidget(Button1, 0, Qt::AlignRight);
    // The history panel stays hidden until "Mostrar Alterações" fills and shows it.
    Panel5->hide();

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(rotuloNegrito(QStringLiteral("MODELO:"), Panel2));
    rodape->addWidget(lblModelo);
    rodape->addSpacing(16);
    rodape->addWidget(rotuloNegrito(QStringLiteral("MARCA:"), Panel2));
    rodape->addWidget(lblMarca);
    rodape->addSpacing(16);
    rodape->addWidget(rotuloNegrito(QStringLiteral("Situação:"), Panel2));
    rodape->addWidget(Label6, 1);
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(DBGrid1, 3);
    esquerda->addWidget(Panel5, 2);
    esquerda->addLayout(rodape);
    auto *direita = new QVBoxLayout;
    direita->addWidget(rotuloNegrito(QStringLiteral("OBSERVAÇÃO INTERNA"), Panel2));
    direita->addWidget(DBMemo1, 1);
    direita->addWidget(rotuloNegrito(QStringLiteral("RESUMO"), Panel2));
    direita->addWidget(DBGrid2, 2);
    auto *area = new QHBoxLayout(Panel2);
    area->addLayout(esquerda, 4);
    area->addLayout(direita, 1);

    // The popup of the list.
    PopupMenu1 = new QMenu(DBGrid1);
    // Only the actions stored in m_teclas answer a key. F5 is caught earlier in keyPressEvent and
    // reloads the list.
    m_teclas.insert(Qt::Key_F2, item(QStringLiteral("Deixar \"OS\" como Aguardando Retirada [F2]"), QStringLiteral("FecharOS1"),
                                     [this] { mudaStatus(MudancaStatusOS::AguardandoRetirada); }));
    m_teclas.insert(Qt::Key_F3, item(QStringLiteral("Aguardando Aprovação do Cliente [F3]"), QStringLiteral("AguardandoAprovaodoCliente1"),
                                     [this] { mudaStatus(MudancaStatusOS::AguardandoAprovacao); }));
    m_teclas.insert(Qt::Key_F4, item(QStringLiteral("Aprovar  \"OS\" para Conserto [F4]"), QStringLiteral("ReabrirOS1"),
                                     [this] { mudaStatus(MudancaStatusOS::Aprovada); }));
    item(QStringLiteral("Colocar como aguardando peça [F5]"), QStringLiteral("Colocarcomoaguardandopea1"),
         [this] { mudaStatus(MudancaStatusOS::AguardandoPeca); });
    item(QStringLiteral("Colocar \"OS\" da Fila de Produção"), QStringLiteral("ColocarOSdaFiladeProduo1"),
         [this] { ColocarOSdaFiladeProduo1Click(); });
    PopupMenu1->addSeparator();
    item(QStringLiteral("Histórico desse Veículo"), QStringLiteral("HistricodesseVeculo1"), [this] { HistricodesseVeculo1Click(); });
    PopupMenu1->addSeparator();
    m_teclas.insert(Qt::Key_F6, item(QStringLiteral("Imprimir \"OS\" [F6]"), QStringLiteral("ImprimirOS1"), [this] { ImprimirOS1Click(); }));
    item(QStringLiteral("Imprimir Orçamento [F7]"), QStringLiteral("ImprimirOramento1"), [this] { ImprimirOramento1Click(); });
    m_teclas.insert(Qt::Key_F8, item(QStringLiteral("Imprimir Recibo [F8]"), QStringLiteral("ImprimirRecibo1"),
                                     [this] { ImprimirRecibo1Click(); }));
    m_teclas.insert(Qt::Key_F9, item(QStringLiteral("Imprimir Orçamento com Valor [F9]"), QStringLiteral("ImprimirOramentocomValor1"),
                                     [this] { ImprimirOramentocomValor1Click(); }));
    item(QStringLiteral("Imprimir Impressora Térmica"), QStringLiteral("ImprimirImpressoratrmica1"),
         [this] { ImprimeComanda(true); });
    item(QStringLiteral("Impressão Térmica SEM VALORES"), QStringLiteral("ImpressoSEMPreodeVendas1"),
         [this] { ImprimeComanda(false); });
    item(QStringLiteral("Imprimir Separação"), QStringLiteral("ImprimirSeparao1"), [this] { ImprimirSeparao1Click(); });
    item(QStringLiteral("Imprimir QrCode"), QStringLiteral("ImprimirQrCode1"), [this] { ImprimirQrCode1Click(); });
    PopupMenu1->addSeparator();
    m_teclas.insert(Qt::Key_F10, item(QStringLiteral("Mostrar Alterações desta \"OS\" [F10]"), QStringLiteral("MostrarAlteraesdestaOS1"),
                                      [this] { MostrarAlteraesdestaOS1Click(); }));
    PopupMenu1->addSeparator();
    item(QStringLiteral("INFORMAR FINALIZAÇÃO DO SERVIÇO AO CLIENTE"), QStringLiteral("INFORMARFINALIZAODOSERVIO1"),
         [this] { INFORMARFINALIZAODOSERVIO1Click(); });
    // PANEL13 is created near the end of the constructor; the lambda reads it only when triggered,
    // after construction has finished.
    item(QStringLiteral("Configuração da Impressora"), QStringLiteral("ConfiguraodaImpressora1"), [this] { PANEL13->abre(); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The click position is mapped from the viewport to screen coordinates so the menu opens under
    // the cursor.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    connect(RadioGroup1, &QButtonGroup::idClicked, this, &TfrmProcuraDeOS::MontaListaOS);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &TfrmProcuraDeOS::MontaListaOS);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmProcuraDeOS::MontaListaOS);
    connect(CheckBox2, &QCheckBox::clicked, this, &TfrmProcuraDeOS::MontaListaOS);
    // Ticking fills and enables the brand combo; unticking empties it. The list is rebuilt in both
    // cases, so the brand filter takes effect or drops out at once.
    connect(CheckBox1, &QCheckBox::clicked, this, [this](bool marcado) {
        lkcMarcas->setEnabled(marcado);
        if (marcado)
            recarregaMarcas();
        else
            lkcMarcas->clear();
        MontaListaOS();
    });
    // activated fires only on a user choice, so the programmatic index change in recarregaMarcas
    // never starts a search.
    connect(lkcMarcas, &QComboBox::activated, this, &TfrmProcuraDeOS::MontaListaOS);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmProcuraDeOS::DBGrid1DblClick);
    connect(DBGrid1, &QTableView::clicked, this, &TfrmProcuraDeOS::DBGrid1CellClick);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmProcuraDeOS::linhaAtual);
    // Closing the history panel enables the grid again, and with it the function keys, which
    // keyPressEvent ignores while the grid is disabled.
    connect(Button1, &QPushButton::clicked, this, [this] {
        Panel5->hide();
        DBGrid1->setEnabled(true);
    });
    connect(btnSair, &QPushButton::clicked, this, &TfrmProcuraDeOS::btnSairClick);
    // The main window's history action is preferred when it exists; otherwise the history window
    // is opened by class name.
    connect(btnHistorico, &QPushButton::clicked, this, [this] {
        if (QAction *acao = acaoPrincipal(QStringLiteral("AnHistoricoVeiculo")))
            acao->trigger();
        else
            abreJanela(QStringLiteral("TfrmHistoricoVeiculos"), this);
    });
    // The printer panel is built here and its stored configuration is read once;
    // ImprimirQrCode1Click reads it again before each print.
    PANEL13 = new PainelImpressora(this, posPrinterFileDesk(), PainelImpressora::RegraPorta::PorNumero,
                                   QStringLiteral("Taliscar - Consulta OS"));
    PANEL13->setObjectName(QStringLiteral("PANEL13"));
    PANEL13->LeConfigImpressora();
    // The first list and summary are requested only after every widget that filtros reads exists.
    MontaListaOS();
}

QAction *TfrmProcuraDeOS::item(const QString &texto, const QString &nome, std::function<void()> acao)
{
    // The action is returned so the caller can also bind it to a key in m_teclas.
    QAction *a = PopupMenu1->addAction(texto);
    a->setObjectName(nome);
    connect(a, &QAction::triggered, this, std::move(acao));
    return a;
}

FiltrosMesaOS TfrmProcuraDeOS::filtros() const
{
    FiltrosMesaOS f;
    // A checkedId of -1 is clamped to 0, the first sale type.
    f.tipoVenda = FiltrosMesaOS::TipoVenda(qMax(0, RadioGroup1->checkedId()));
    f.soNaoFaturadas = CheckBox2->isChecked();
    f.filtraMarca = CheckBox1->isChecked();
    // A brand code is set only when brand filtering is on and something is selected; an empty
    // combo has index -1 and leaves codmarca unset.
    if (f.filtraMarca && lkcMarcas->currentIndex() >= 0)
        f.codmarca = lkcMarcas->currentData().toLongLong();
    f.texto = Edit1->text();
    f.campo = FiltrosMesaOS::Campo(qMax(0, ComboBox1->currentIndex()));
    return f;
}

void TfrmProcuraDeOS::recarregaMarcas()
{
    // The current brand code is kept so the same brand can be reselected after the combo is
    // rebuilt.
    const QVariant atual = lkcMarcas->currentData();
    const Tabela marcas = todasAsMarcas(bancoDados());
    // Blocking signals keeps the clear and refill from emitting index changes part-way through.
    const QSignalBlocker b(lkcMarcas);
    lkcMarcas->clear();
    for (int i = 0; i < marcas.tamanho(); ++i)
        lkcMarcas->addItem(marcas.valor(i, QStringLiteral("marca")).toString(), marcas.valor(i, QStringLiteral("codmarca")));
    // If code 7 was current and now sits at position 3, index 3 is reselected. If it is gone, the
    // first brand is used, or -1 when there are no brands.
    const int i = atual.isValid() ? lkcMarcas->findData(atual) : -1;
    lkcMarcas->setCurrentIndex(i >= 0 ? i : (lkcMarcas->count() > 0 ? 0 : -1));
    DBText4->setText(lkcMarcas->currentText());
}

void TfrmProcuraDeOS::MontaListaOS()
{
    // The summary takes no filters, so it is requested every time regardless of the top bar.
    m_pesquisaResumo->pesquisa<Tabela>([](Database &db) { return resumoMesaOS(db); },
                                       [this](Tabela &t) { qryResumo->setTabela(t); });
    DBText4->setText(CheckBox1->isChecked() ? lkcMarcas->currentText() : QString());
    // The filters are copied once here; mostraLista reuses the copy, so a status change reruns the
    // same search even if the widgets changed meanwhile.
    m_filtros = filtros();
    mostraLista();
}

void TfrmProcuraDeOS::mostraLista()
{
    // The lambda holds its own copy of the filters, so later edits to m_filtros do not affect a
    // read already running.
    m_pesquisa->pesquisa<Tabela>([f = m_filtros](Database &db) { return ::MontaListaOS(db, f); },
                                 [this](Tabela &t) {
                                     qryOS->setTabela(t);
                                     Label4->setText(textoQuantidade(qryOS->rowCount()));
                                     // After each load the first row becomes current, so the
                                     // footer and note show that order.
                                     if (qryOS->rowCount() > 0)
                                         DBGrid1->setCurrentIndex(qryOS->index(0, 0));
                                     // It is called directly so that an empty result also clears
                                     // the model, the brand and the note.
                                     linhaAtual();
                                 },
                                 true);
}

void TfrmProcuraDeOS::linhaAtual()
{
    const QModelIndex i = DBGrid1->currentIndex();
    const bool tem = i.isValid();
    // "obsinterna" is not one of the list's columns but is still read from the row's data for the
    // note.
    lblModelo->setText(tem ? qryOS->valor(i.row(), QStringLiteral("modelo")).toString() : QString());
    lblMarca->setText(tem ? qryOS->valor(i.row(), QStringLiteral("marca")).toString() : QString());
    DBMemo1->setPlainText(tem ? qryOS->valor(i.row(), QStringLiteral("obsinterna")).toString() : QString());
}

std::optional<qint64> TfrmProcuraDeOS::ordemAtual(bool avisa)
{
    const QModelIndex i = DBGrid1->currentIndex();
    // Without a current row there is no order number; the user is warned only when avisa is set.
    if (!i.isValid()) {
        if (avisa)
            prompts().warning(QStringLiteral("Selecione uma \"OS\" da lista."));
        return std::nullopt;
    }
    return qryOS->valor(i.row(), QStringLiteral("numped")).toLongLong();
}

void TfrmProcuraDeOS::DBGrid1CellClick(const QModelIndex &indice)
{
    // The situation label is refreshed only on a click, not when the current row moves by
    // keyboard.
    mostraSituacaoOS(Label6, qryOS, indice);
}

void TfrmProcuraDeOS::DBGrid1DblClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    // With no current row the number is 0. It is checked by podeEditarOS and then stored in the
    // shared context before the editor is built.
    const qint64 numped = i.isValid() ? qryOS->valor(i.row(), QStringLiteral("numped")).toLongLong() : 0;
    podeEditarOS(bancoDados(), numped);
    contexto().NumOSEdicao = numped;
    // The editor runs modally, and the list is not reloaded when it closes.
    TfrmOsParticular editor(this);
    editor.edtPercDesc->setEnabled(true);
    editor.edtDescs->setEnabled(true);
    editor.exec();
}

void TfrmProcuraDeOS::HistricodesseVeculo1Click()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    abreHistoricoVeiculo(qryOS->valor(i.row(), QStringLiteral("placa")).toString(), this);
}

void TfrmProcuraDeOS::mudaStatus(MudancaStatusOS m)
{
    const std::optional<qint64> numped = ordemAtual();
    if (!numped)
        return;
    // One connection is used both for the status read and for the change.
    Database &db = bancoDados();
    // The status stored now decides, not the one the list showed.
    const QString atual = statusDaOS(db, *numped).value_or(QString());
    if (const std::optional<Recusa> r = recusaMudancaStatus(m, atual)) {
        r->mostra();
        return;
    }
    // The change is applied only after the status rule accepts it and the user confirms.
    if (!prompts().question(perguntaMudancaStatus(m), QStringLiteral("Pergunta")))
        return;
    // The change records the logged-in user's name and code together with the current time.
    mudaStatusOS(db, *numped, m, {sessao().UsuarioLogado, sessao().CodUsuarioLogado}, QDateTime::currentDateTime());
    // The list as last asked for, its filters not read again.
    mostraLista();
}

void TfrmProcuraDeOS::MostrarAlteraesdestaOS1Click()
{
    const std::optional<qint64> numped = ordemAtual();
    if (!numped)
        return;
    // The history text is read fresh from the database each time the panel opens.
    DBMemo2->setPlainText(historicoOS(bancoDados(), *numped));
    Panel5->show();
    // The grid is disabled while the panel is shown, which also stops the function keys until
    // "Fechar" is pressed.
    DBGrid1->setEnabled(false);
}

void TfrmProcuraDeOS::INFORMARFINALIZAODOSERVIO1Click()
{
    const std::optional<qint64> numped = ordemAtual();
    if (!numped)
        return;
    // The call is made first; the confirmation message is shown after it regardless of its
    // outcome.
    chamaClienteOS(bancoDados(), *numped);
    prompts().info(QStringLiteral("Cliente vai ser chamado em breve"));
}

void TfrmProcuraDeOS::ColocarOSdaFiladeProduo1Click()
{
    const std::optional<qint64> numped = ordemAtual();
    if (!numped)
        return;
    if (!prompts().question(QStringLiteral("Colocar \"OS\" na fila de produção?")))
        return;
    // The success message appears only when the call reports success.
    if (ColocaOSNaFilaProducao(bancoDados(), *numped))
        prompts().info(QStringLiteral("\"OS\" colocada na fila de produção"));
}

void TfrmProcuraDeOS::ImprimirSeparao1Click()
{
    const std::optional<qint64> numped = ordemAtual();
    if (!numped)
        return;
    if (!prompts().question(QStringLiteral("Imprimir separação")))
        return;
    GeraFilaSeparacao(bancoDados(), *numped);
}

void TfrmProcuraDeOS::ImprimeComanda(bool comValores)
{
    const std::optional<qint64> numped = ordemAtual();
    if (!numped)
        return;
    // The order number is stored in the shared context before the print data is built.
    contexto().NumOSAtual = *numped;
    const QModelIndex i = DBGrid1->currentIndex();
    // The current index is valid here because ordemAtual has just found it; its row supplies the
    // order date.
    const std::optional<DadosComanda> d =
        dadosComandaMesa(bancoDados(), *numped, qryOS->valor(i.row(), QStringLiteral("dtpedido")).toDate(), sessao().qryEmpresa,
                         sessao().UsuarioLogado, QDateTime::currentDateTime());
    // An empty result means the order has no items, so nothing is printed.
    if (!d) {
        prompts().warning(QStringLiteral("Esta \"OS\" está sem itens informado"));
        return;
    }
    // One data read serves both prints; comValores picks the layout with or without prices.
    imprimeTexto(this, comValores ? MontaComandaValores(*d) : MontaComandaSemValores(*d));
}

void TfrmProcuraDeOS::ImprimirOS1Click()
{
    const std::optional<qint64> numped = ordemAtual();
    if (!numped)
        return;
    const DadosImpressaoOS d = leImpressaoOS(bancoDados(), *numped, sessao().UsuarioLogado);
    // The copy count is asked after the order data is read; the report is shown only when
    // viasDaImpressao turns the answer into a count.
    const QString texto = QInputDialog::getText(this, QStringLiteral("Quantidade de Vias"),
                                                QStringLiteral("Informe a quantidade de vias a ser impressa:"));
    if (const std::optional<int> vias = viasDaImpressao(texto))
        visualizaRelatorio(impressaoOS(d, *vias), this);
}

void TfrmProcuraDeOS::ImprimirOramento1Click()
{
    const std::optional<qint64> numped = ordemAtual();
    if (!numped)
        return;
    // The document is read before the confirmation, so it is read even when the user declines.
    const DocumentoMesa d = leDocumentoMesa(bancoDados(), *numped, sessao().UsuarioLogado, QDateTime::currentDateTime());
    if (!prompts().question(QStringLiteral("Deseja imprimir o orçamento?")))
        return;
    visualizaRelatorio(orcamentoEmBranco(d), this);
}

void TfrmProcuraDeOS::ImprimirOramentocomValor1Click()
{
    const std::optional<qint64> numped = ordemAtual();
    if (!numped)
        return;
    const DocumentoMesa d = leDocumentoMesa(bancoDados(), *numped, sessao().UsuarioLogado, QDateTime::currentDateTime());
    podeOrcarComValor(d);
    visualizaRelatorio(orcamentoComValor(d), this);
}

void TfrmProcuraDeOS::ImprimirRecibo1Click()
{
    const std::optional<qint64> numped = ordemAtual();
    if (!numped)
        return;
    // The receipt check runs before the question is asked.
    podeEmitirRecibo(bancoDados(), *numped);
    if (!prompts().question(QStringLiteral("Deseja imprimir o Recibo agora?")))
        return;
    visualizaRelatorio(reciboOS(leDocumentoMesa(bancoDados(), *numped, sessao().UsuarioLogado, QDateTime::currentDateTime())),
                       this);
}

void TfrmProcuraDeOS::ImprimirQrCode1Click()
{
    // With no current row this returns silently, without the usual warning.
    const std::optional<qint64> numped = ordemAtual(false);
    if (!numped)
        return;
    // Only an order in the service queue gets a QR code.
    if (!ordemNaFilaServicos(bancoDados(), *numped)) {
        prompts().warning(QStringLiteral("Esta O.S. não está no Carrossel de Serviços"), QStringLiteral("Atenção"));
        return;
    }
    const QString IPExterno = ObtemIPExterno();
    // Both "ERRO" and an empty answer mean no external address, and printing stops.
    if (IPExterno == QLatin1String("ERRO") || IPExterno.isEmpty()) {
        prompts().warning(QStringLiteral("Não foi possível obter o endereço externo desta estação; o QR Code não foi impresso."),
                          QStringLiteral("Atenção"));
        return;
    }
    // The row is valid because ordemAtual found a current index.
    const int linha = DBGrid1->currentIndex().row();
    DadosQrOS d;
    d.numped = *numped;
    d.placa = qryOS->valor(linha, QStringLiteral("placa")).toString();
    d.modelo = qryOS->valor(linha, QStringLiteral("modelo")).toString();
    // With no company row, value_or gives an empty Row and the trade name is empty.
    d.fantasia = primeiraEmpresa(bancoDados()).value_or(Row()).text(QStringLiteral("fantasia"));
    d.codUsuario = sessao().CodUsuarioLogado;
    d.usuario = sessao().UsuarioLogado;
    d.emissao = QDateTime::currentDateTime();
    d.conteudoQr = conteudoQrSituacao(linkSituacaoOS(IPExterno, *numped));
    const QImage qr = qrCodeImage(d.conteudoQr);
    // The printer settings are read again so a change made in the configuration panel takes
    // effect.
    PANEL13->LeConfigImpressora();
    // If the printer is inactive, one activation is tried, and printing continues only if it
    // worked.
    if (!PANEL13->impressora.ativo())
        PANEL13->bAtivarClick();
    if (!PANEL13->impressora.ativo())
        return; // the activation told why
    try {
        // The lines are queued first and sent in a single print, so a PrintError stops both the
        // print and the preview.
        for (const QString &l : linhasQrSituacao(d))
            PANEL13->impressora.adicionarLinha(l);
        PANEL13->impressora.imprimir();
    } catch (const PrintError &e) {
        prompts().error(e.message(), QStringLiteral("Erro"));
        return;
    }
    // The page with the QR image is previewed only after the thermal print succeeds.
    visualizaRelatorio(paginaQrSituacao(d, qr), this);
}

void TfrmProcuraDeOS::btnSairClick()
{
    atualizaPainelMetasSeExibido();
    // The order number being edited is cleared before the window closes.
    contexto().NumOSEdicao = 0;
    close();
}

void TfrmProcuraDeOS::keyPressEvent(QKeyEvent *event)
{
    // F5 always reloads the filters and list, even while the history panel has the grid disabled.
    if (event->key() == Qt::Key_F5) {
        MontaListaOS();
        return;
    }
    // The keys the popup's captions name act on the current row.
    if (QAction *a = m_teclas.value(event->key()); a && DBGrid1->isEnabled()) {
        a->trigger();
        return;
    }
    TfrmModelo::keyPressEvent(event);
}

bool TfrmProcuraDeOS::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter in the search field runs a full search and is consumed, so it goes no further.
    if (objeto == Edit1 && teclaEnter(evento)) {
        MontaListaOS();
        return true;
    }
    // Enter in the grid opens the current order as a double click does.
    if (objeto == DBGrid1 && teclaEnter(evento)) {
        DBGrid1DblClick();
        return true;
    }
    // The press is not consumed, so the combo still opens, with the freshly loaded brands.
    if (objeto == lkcMarcas && evento->type() == QEvent::MouseButtonPress)
        recarregaMarcas();
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UProcuraDeOS.cpp"
