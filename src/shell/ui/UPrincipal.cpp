/*
 * The application's main window. The constructor only builds widgets: one QAction per catalogue
 * entry, a button bar, a fixed left panel, a background that holds the goals panel and its round
 * buttons, and four status labels. Style sheets, menus, status-bar placement and icons are applied
 * once, on the first show, through setVisible and completaJanela. FormCreate connects to the
 * database and reads the first company; mostraLogin runs the login dialog, and aplicaLogin then
 * fills the labels, enables actions by the user's rights, starts message polling and shows the
 * goals. Every catalogue action runs through executaAcao, which checks the right and the
 * parameters again before it opens a window by class name.
 */
#include "UPrincipal.h"

#include "Acoes.h"
#include "Aplicacao.h"
#include "Campos.h"
#include "ComissaoData.h"
#include "Conexao.h"
#include "DataBr.h"
#include "Empresa.h"
#include "UGraficoMetas.h"
#include "Janelas.h"
#include "LeParametros.h"
#include "Login.h"
#include "Mensagens.h"
#include "Metas.h"
#include "NovaLoja.h"
#include "Paths.h"
#include "Prompts.h"
#include "Sessao.h"
#include "Suporte.h"
#include "ULogin.h"
#include "UMensagem.h"

#include <QAction>
#include <QApplication>
#include <cstdlib>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Text for the clock in status panel 0, which Timer1 rewrites every second.
QString horaAtual()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

// Some of the style's pictures come in small sizes only and a button would draw them at half the
// size of the others: those are enlarged to the button's size.
QIcon iconeNoTamanho(const QIcon &icone, const QSize &tamanho)
{
    // The icon is rebuilt only when it is non-null and its best size is narrower than asked. A
    // picture that comes at 16 pixels, asked for at 28x28, reports width 16 < 28 and is enlarged;
    // one that already reports 28 comes back unchanged.
    if (icone.isNull() || icone.actualSize(tamanho).width() >= tamanho.width())
        return icone;
    // actualSize never goes past the size asked for, so asking for 256x256 gives the largest
    // pixmap the icon has up to that size, and the scaling starts from the sharpest one.
    const QPixmap maior = icone.pixmap(icone.actualSize(QSize(256, 256)));
    return QIcon(maior.scaled(tamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

// Builds the widgets only. Their style sheets and style pictures are queued in m_estilos and
// m_icones, and the status labels are kept in m_painel, until completaJanela runs on the first
// show.
TfrmPincipal::TfrmPincipal(Conexao &conexao, Sessao &sessao, QWidget *parent)
    : QMainWindow(parent), m_conexao(conexao), m_sessao(sessao)
{
    setObjectName(QStringLiteral("frmPincipal"));
    // Copies the receipt width and font size from Cupom into the shared print layout.
    layoutImpressao().LarguraCupom = Cupom::LarguraCupom;
    layoutImpressao().TamanhoFonteImpressao = Cupom::TamanhoFonteImpressao;

    // The title shows the date and time the executable was last modified; the time is kept in
    // m_dataHoraPrograma for lblVersao in FormCreate.
    const QFileInfo programa(QCoreApplication::applicationFilePath());
    const QDateTime alterado = programa.lastModified();
    m_dataHoraPrograma = alterado.time().toString(QStringLiteral("HH:mm:ss"));
    setWindowTitle(QStringLiteral("Orvane - Taliscar | Atualizado em %1 - %2")
                       .arg(DataBr::format(alterado.date()), m_dataHoraPrograma));

    // Must come before criaBarraBotoes, whose buttons take their default actions from m_acoes.
    criaAcoes();
    addToolBarBreak();
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(criaBarraBotoes());
    auto *corpo = new QHBoxLayout;
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->addWidget(criaPainelEsquerdo());
    // Stretch 1 gives the background all the width the 300-pixel left panel leaves.
    corpo->addWidget(criaFundo(), 1);
    layout->addLayout(corpo, 1);
    setCentralWidget(central);

    // Panel 0 is the clock, 1 the date (FormActivate), 2 the user and department, and 3 the cash
    // account (aplicaLogin).
    for (int i = 0; i < 4; ++i) {
        m_painel[i] = new QLabel(this);
        m_painel[i]->setFrameShape(QFrame::Panel);
        m_painel[i]->setFrameShadow(QFrame::Sunken);
        m_painel[i]->hide(); // until the status bar takes it
    }
    m_painel[0]->setText(horaAtual());
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { m_painel[0]->setText(horaAtual()); });
    Timer1->start();

    // Created but not started: aplicaLogin starts it only for a user who receives commission, and
    // it polls every 5 s.
    tmMensagem = new QTimer(this);
    tmMensagem->setInterval(5000);
    connect(tmMensagem, &QTimer::timeout, this, &TfrmPincipal::tmMensagemTimer);

    // The window takes the whole screen, with or without a window manager to maximize it.
    if (QScreen *tela = QGuiApplication::primaryScreen())
        setGeometry(tela->availableGeometry());
}

// Each catalogue entry becomes a QAction keyed by its name in m_acoes, with its category as a
// property. The trigger passes only the name, so the rights are checked in executaAcao at the
// moment of the click and not when the action was made.
void TfrmPincipal::criaAcoes()
{
    for (const Acao &item : acoes()) {
        auto *action = new QAction(item.caption, this);
        action->setObjectName(item.nome);
        action->setProperty("categoria", item.categoria());
        const QString nome = item.nome;
        connect(action, &QAction::triggered, this, [this, nome] { executaAcao(nome); });
        m_acoes.insert(item.nome, action);
    }
    // The login names the user in the log-off item before the menus exist.
    Logoff1 = new QAction(QStringLiteral("Logoff:"), this);
    Logoff1->setObjectName(QStringLiteral("Logoff1"));
    connect(Logoff1, &QAction::triggered, this, &TfrmPincipal::Logoff1Click);
    Sair1 = new QAction(QStringLiteral("Sai&r"), this);
    Sair1->setObjectName(QStringLiteral("Sair1"));
    connect(Sair1, &QAction::triggered, this, &QWidget::close);
}

// Adds a submenu of catalogue actions in the given order, with an empty name giving a separator.
// With oculto the submenu's entry in the parent is hidden, but its actions stay in m_acoes for
// buttons and other menus.
QMenu *TfrmPincipal::menuComAcoes(QMenu *pai, const QString &titulo, const QStringList &nomes, bool oculto)
{
    QMenu *menu = pai->addMenu(titulo);
    for (const QString &nome : nomes) {
        if (nome.isEmpty())
            menu->addSeparator();
        else
            menu->addAction(m_acoes.value(nome));
    }
    menu->menuAction()->setVisible(!oculto);
    return menu;
}

// Called once, from completaJanela. The menu bar mixes catalogue actions, which go through
// executaAcao, with a few local items that open their window directly.
void TfrmPincipal::criaMenus()
{
    QMenuBar *barra = menuBar();
    // Puts named actions straight into a menu. A name listed in ocultos goes in through an
    // invisible proxy action instead, so the catalogue action itself keeps its own visible and
    // enabled state.
    auto acoesEm = [this](QMenu *menu, const QStringList &nomes, const QStringList &ocultos = {}) {
        for (const QString &nome : nomes) {
            if (nome.isEmpty()) {
                menu->addSeparator();
                continue;
            }
            // A hidden item is a separate menu entry that never shows; the action stays usable.
            QAction *item = m_acoes.value(nome);
            if (ocultos.contains(nome)) {
                auto *escondido = new QAction(item->text(), menu);
                escondido->setVisible(false);
                // Triggering the proxy triggers the catalogue action, so the click still reaches
                // executaAcao and its right check.
                connect(escondido, &QAction::triggered, item, &QAction::trigger);
                menu->addAction(escondido);
            } else {
                menu->addAction(item);
            }
        }
    };

    QMenu *cadastros = barra->addMenu(QStringLiteral("Cadastros"));
    menuComAcoes(cadastros, QStringLiteral("&Empresa"),
                 {QStringLiteral("CadEmpresa"), QStringLiteral("CadFuncionario"), QStringLiteral("CadUsuario"),
                  QStringLiteral("CadPerfil"), QStringLiteral("CadParametro"), QStringLiteral("CadCFOP")});
    menuComAcoes(cadastros, QStringLiteral("Cadastros Básicos"), {QStringLiteral("CadMarcas"), QStringLiteral("CadAparelho")},
                 true);
    cadastros->addAction(m_acoes.value(QStringLiteral("CadForncedor")));
    menuComAcoes(cadastros, QStringLiteral("&Produtos"),
                 {QStringLiteral("CadDepartamento"), QStringLiteral("CadProduto"), QStringLiteral("OpCalculoCustos")});
    menuComAcoes(cadastros, QStringLiteral("Cadastro Clientes"), {QStringLiteral("CadCliente")});
    menuComAcoes(cadastros, QStringLiteral("Contas Gerenciais"),
                 {QStringLiteral("CadGrupoConta"), QStringLiteral("CadContaGerencial"), QStringLiteral("CadMoedas"),
                  QStringLiteral("CadBanco")});
    cadastros->addSeparator();
    // Logoff1 and Sair1 come from criaAcoes and not from the catalogue, so atualizaAcoes never
    // disables them.
    cadastros->addAction(Logoff1);
    cadastros->addSeparator();
    cadastros->addAction(Sair1);

    QMenu *operacoes = barra->addMenu(QStringLiteral("Operações"));
    // OpVendas goes in hidden and OpPedidos visible, followed by a separator.
    acoesEm(operacoes, {QStringLiteral("OpVendas"), QStringLiteral("OpPedidos"), QString()}, {QStringLiteral("OpVendas")});
    menuComAcoes(operacoes, QStringLiteral("Control de \"OS\""),
                 {QStringLiteral("OpOSParticular"), QStringLiteral("OpProcOS"), QStringLiteral("OpBuscaOS")});
    acoesEm(operacoes, {QString(), QStringLiteral("OpPedFunc"), QString(), QStringLiteral("CadAgenda"), QString()});
    menuComAcoes(operacoes, QStringLiteral("Contole de Peças"),
                 {QStringLiteral("OpPecasPendentes"), QStringLiteral("OpExtratoProduto")});

    QMenu *relatorios = barra->addMenu(QStringLiteral("Relatórios"));
    menuComAcoes(relatorios, QStringLiteral("Contas a Pagar"),
                 {QStringLiteral("RelContasPagas"), QStringLiteral("RelContasPagar")});
    menuComAcoes(relatorios, QStringLiteral("Contas a Receber"),
                 {QStringLiteral("RelRecCaixa"), QStringLiteral("RelTitLiq"), QStringLiteral("RelTituloEmAberto")});
    menuComAcoes(relatorios, QStringLiteral("Clientes"),
                 {QStringLiteral("RelAniversario"), QStringLiteral("RelClientesSemMovimentacao")});
    menuComAcoes(relatorios, QStringLiteral("Cadastros"), {QStringLiteral("RelPrecos")});
    acoesEm(relatorios, {QStringLiteral("RelFluxoCaixa"), QStringLiteral("RelExtAaparelho"), QString(),
                         QStringLiteral("RelPendencias")});
    // This item is not in the catalogue: abreJanela opens the report window by class name, without
    // executaAcao's right and parameter checks. The same holds for Backup, the importer and
    // Sistema below.
    QAction *relOS = relatorios->addAction(QStringLiteral("Relatório de OS"));
    relOS->setObjectName(QStringLiteral("RelatriodeOS1"));
    connect(relOS, &QAction::triggered, this, [this] { abreJanela(QStringLiteral("TfrmRelatorioDeOS"), this); });

    QMenu *analises = barra->addMenu(QStringLiteral("Análises"));
    const QStringList ocultas = {QStringLiteral("AnResultado"), QStringLiteral("AnABCCli"), QStringLiteral("AnABCProd"),
                                 QStringLiteral("AnVendas"), QStringLiteral("AnInadim"), QStringLiteral("AnEstoque"),
                                 QStringLiteral("AnHistCli"), QStringLiteral("AnVendTpPag"), QStringLiteral("AnProjVendas"),
                                 QStringLiteral("AnEstatiticas")};
    acoesEm(analises,
            {QStringLiteral("AnResultado"), QStringLiteral("AnABCCli"), QStringLiteral("AnABCProd"),
             QStringLiteral("AnComissao"), QStringLiteral("AnVendas"), QStringLiteral("AnInadim"),
             QStringLiteral("AnEstoque"), QStringLiteral("AnHistCli"), QStringLiteral("AnVendTpPag"),
             QStringLiteral("AnProjVendas"), QStringLiteral("AnEstatiticas"), QStringLiteral("AnHistoricoVeiculo"),
             QString(), QStringLiteral("AnRelServico"), QStringLiteral("AnRelVendasFormPgto")},
            ocultas);

    QMenu *utilitarios = barra->addMenu(QStringLiteral("Utilitários"));
    QAction *backup = utilitarios->addAction(QStringLiteral("Backup"));
    backup->setObjectName(QStringLiteral("Backup1"));
    connect(backup, &QAction::triggered, this, [this] { abreJanela(QStringLiteral("TfrmBackup"), this); });
    utilitarios->addSeparator();
    QAction *importador = utilitarios->addAction(QStringLiteral("Importador da Tabela de Preços"));
    importador->setObjectName(QStringLiteral("ImportadordaTabeladePreos1"));
    // The importer entry is kept connected but never shown.
    importador->setVisible(false);
    connect(importador, &QAction::triggered, this, [this] { abreJanela(QStringLiteral("TfrmImportador"), this); });

    QMenu *sobre = barra->addMenu(QStringLiteral("Sobre"));
    QAction *sistema = sobre->addAction(QStringLiteral("Sistema"));
    sistema->setObjectName(QStringLiteral("Sistema1"));
    connect(sistema, &QAction::triggered, this, [this] { abreJanela(QStringLiteral("TfrmInformes"), this); });
}

// Builds the top toolbar panel. Its gradient style and each button's picture are queued and
// applied in completaJanela, not here.
QWidget *TfrmPincipal::criaBarraBotoes()
{
    auto *Panel6 = new QFrame(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setFrameShape(QFrame::StyledPanel);
    m_estilos.append({Panel6, QStringLiteral("QFrame#Panel6 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                             "stop:0 #fdfdfd, stop:1 #d9e1ec); }"
                                             "QToolButton { padding: 1px 2px; font-size: 8pt; }")});
    auto *layout = new QHBoxLayout(Panel6);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    // Makes a tool button with text under a 28x28 icon. Only the style picture's id is recorded
    // here; the icon is set on the first show.
    auto botao = [&](const QString &nome, QStyle::StandardPixmap icone) {
        auto *b = new QToolButton(Panel6);
        b->setObjectName(nome);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        m_icones.append({b, icone});
        b->setIconSize(QSize(28, 28));
        b->setAutoRaise(true);
        layout->addWidget(b);
        return b;
    };
    // A button bound to a catalogue action mirrors the action's text and enabled state and
    // triggers it, so the login's rights reach the button too.
    auto daAcao = [&](const QString &nome, const QString &acao, QStyle::StandardPixmap icone) {
        QToolButton *b = botao(nome, icone);
        b->setDefaultAction(m_acoes.value(acao));
        return b;
    };
    daAcao(QStringLiteral("btnCadCli"), QStringLiteral("CadCliente"), QStyle::SP_DirHomeIcon);
    daAcao(QStringLiteral("AdvGlowButton2"), QStringLiteral("CadProduto"), QStyle::SP_FileDialogDetailedView);
    daAcao(QStringLiteral("AdvGlowButton3"), QStringLiteral("OpOSParticular"), QStyle::SP_FileDialogNewFolder);
    daAcao(QStringLiteral("AdvGlowButton5"), QStringLiteral("OpProcOS"), QStyle::SP_FileDialogContentsView);
    daAcao(QStringLiteral("AdvGlowButton4"), QStringLiteral("OpCaixa"), QStyle::SP_DesktopIcon);
    daAcao(QStringLiteral("AdvGlowButton1"), QStringLiteral("CadAgenda"), QStyle::SP_FileDialogInfoView);
    // These three buttons have no catalogue action: btnReposicao checks its own right in
    // btnReposicaoClick, and the other two open their windows directly. FormCreate may hide all
    // three.
    btnReposicao = botao(QStringLiteral("btnReposicao"), QStyle::SP_BrowserReload);
    btnReposicao->setText(QStringLiteral("Reposição de Estoque "));
    connect(btnReposicao, &QToolButton::clicked, this, &TfrmPincipal::btnReposicaoClick);
    btnCarrossel = botao(QStringLiteral("btnCarrossel"), QStyle::SP_MediaPlay);
    btnCarrossel->setText(QStringLiteral("Controle Carrossel"));
    connect(btnCarrossel, &QToolButton::clicked, this, [this] { abreJanela(QStringLiteral("TfrmControleCarrossel"), this); });
    btnClienteXPlaca = botao(QStringLiteral("btnClienteXPlaca"), QStyle::SP_FileDialogListView);
    btnClienteXPlaca->setText(QStringLiteral("Cliente X Placa"));
    connect(btnClienteXPlaca, &QToolButton::clicked, this,
            [this] { abreJanela(QStringLiteral("TfrmAnClienteXPlaca"), this); });
    // The stretch pushes Suporte, Logoff and Sair to the right end of the bar.
    layout->addStretch();
    AdvGlowButton9 = botao(QStringLiteral("AdvGlowButton9"), QStyle::SP_DialogHelpButton);
    AdvGlowButton9->setText(QStringLiteral("Suporte"));
    connect(AdvGlowButton9, &QToolButton::clicked, this, [this] { abreJanela(QStringLiteral("TfrmSuporte"), this); });
    btnLogoff = botao(QStringLiteral("btnLogoff"), QStyle::SP_BrowserStop);
    btnLogoff->setText(QStringLiteral("Logoff"));
    // Stops message polling before the log-off; Logoff1's trigger reaches Logoff1Click.
    connect(btnLogoff, &QToolButton::clicked, this, [this] {
        tmMensagem->stop();
        Logoff1->trigger();
    });
    btnSair = botao(QStringLiteral("btnSair"), QStyle::SP_DialogCloseButton);
    btnSair->setText(QStringLiteral("Sair [ESC]"));
    connect(btnSair, &QToolButton::clicked, this, &TfrmPincipal::btnSairClick);
    return Panel6;
}

// A fixed 300-pixel column. lblVersao is filled in FormCreate and lblBemVindo in aplicaLogin; the
// credits text is built from the support contact read from the settings file.
QWidget *TfrmPincipal::criaPainelEsquerdo()
{
    auto *Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFixedWidth(300);
    auto *layout = new QVBoxLayout(Panel1);
    lblVersao = rotuloNomeado(Panel1, QStringLiteral("lblVersao"));
    m_estilos.append({lblVersao, QStringLiteral("QLabel { color: black; font-size: 8pt; }")});
    lblBemVindo = rotuloNomeado(Panel1, QStringLiteral("lblBemVindo"));
    m_estilos.append({lblBemVindo, QStringLiteral("QLabel { color: navy; font-size: 10pt; font-weight: bold; }")});
    lblBemVindo->setWordWrap(true);
    layout->addWidget(lblVersao);
    layout->addWidget(lblBemVindo);
    layout->addStretch();
    auto *credito =
        rotuloNomeado(Panel1, QStringLiteral("lblCreditos"), creditos(contatoSuporte(Paths::settingsFile())));
    m_estilos.append({credito, QStringLiteral("QLabel { color: #445; font-size: 8pt; }")});
    layout->addWidget(credito);
    return Panel1;
}

// The stretch pushes the watermark to the bottom right. The frame is kept in m_fundo as the parent
// of the goals area, which is built later, and of the round buttons, which are built now.
QWidget *TfrmPincipal::criaFundo()
{
    auto *fundo = new QFrame(this);
    fundo->setObjectName(QStringLiteral("pnlFundo"));
    m_estilos.append(
        {fundo, QStringLiteral(
                    "QFrame#pnlFundo { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #f4f6f9, stop:1 #dfe5ee); }"
                    "QLabel#marca { color: #c9d3e0; font-size: 44pt; font-weight: bold; }")});
    auto *layout = new QVBoxLayout(fundo);
    layout->addStretch();
    auto *marca = rotuloNomeado(fundo, QStringLiteral("marca"), QStringLiteral("Taliscar"));
    layout->addWidget(marca, 0, Qt::AlignRight | Qt::AlignBottom);
    m_fundo = fundo;
    criaBotoesMetas(fundo);
    return fundo;
}

// Runs once, from the first AtualizaPainelMetas that asks to show. It makes the nine goal panels
// in a three-column grid, the title band in row 3 and the chart in row 4; each title and chart
// spans all three columns.
void TfrmPincipal::criaPainelMetas()
{
    // Placed by position over the background, as the buttons' left position carries meaning.
    auto *area = new QWidget(m_fundo);
    area->setObjectName(QStringLiteral("areaMetas"));
    // A fixed rectangle of 752x590 at (8, 8) inside the background.
    area->setGeometry(8, 8, 752, 590);
    area->setStyleSheet(QStringLiteral(
        "QFrame[meta=\"true\"] { background: white; border: 1px solid #9fb3cc; border-radius: 4px; }"
        "QLabel[titulo=\"true\"] { background: #1f3b63; color: white; font-size: 8pt; font-weight: bold; "
        "padding: 4px; border: none; border-radius: 0px; }"
        "QLabel[valor=\"true\"] { color: #1f3b63; font-size: 17pt; font-weight: bold; border: none; }"
        "QFrame#pnlTitulo { background: #1f3b63; border-radius: 4px; }"
        "QFrame#pnlTitulo QLabel { color: white; font-size: 10pt; font-weight: bold; }"));
    auto *grade = new QGridLayout(area);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setHorizontalSpacing(8);
    grade->setVerticalSpacing(8);

    // Each panel is a white frame with a title band and a large value label. The value label's
    // pointer is returned through the reference, and the frame stays hidden until
    // AtualizaPainelMetas shows it.
    auto painel = [area](const QString &nome, const QString &titulo, QLabel *&valor, const QString &nomeValor) {
        auto *frame = new QFrame(area);
        frame->setObjectName(nome);
        frame->setProperty("meta", true);
        frame->setFixedHeight(76);
        auto *layout = new QVBoxLayout(frame);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->setSpacing(0);
        auto *cabecalho = new QLabel(titulo, frame);
        cabecalho->setProperty("titulo", true);
        cabecalho->setAlignment(Qt::AlignCenter);
        valor = rotuloNomeado(frame, nomeValor);
        valor->setProperty("valor", true);
        valor->setAlignment(Qt::AlignCenter);
        layout->addWidget(cabecalho);
        layout->addWidget(valor, 1);
        frame->hide();
        return frame;
    };
    pnlPedidos = painel(QStringLiteral("pnlPedidos"), QStringLiteral("PEDIDOS REALIZADOS DO DIA"), lblQtPedidos,
                        QStringLiteral("lblQtPedidos"));
    pnlVendaDia = painel(QStringLiteral("pnlVendaDia"), QStringLiteral("VENDA DO DIA"), lblVendasDoDia,
                         QStringLiteral("lblVendasDoDia"));
    pnlPendentes = painel(QStringLiteral("pnlPendentes"), QStringLiteral("PEDIDOS PENDENTES"), lblPedidoPendente,
                          QStringLiteral("lblPedidoPendente"));
    pnlMetaDia = painel(QStringLiteral("pnlMetaDia"), QStringLiteral("META DO DIA"), lblMetaDia, QStringLiteral("lblMetaDia"));
    pnlMetaSemana = painel(QStringLiteral("pnlMetaSemana"), QStringLiteral("META DA SEMANA"), lblMetaSemana,
                           QStringLiteral("lblMetaSemana"));
    pnlMetaMensal = painel(QStringLiteral("pnlMetaMensal"), QStringLiteral("META DO MÊS"), lblMetaMensal,
                           QStringLiteral("lblMetaMensal"));
    pnlMetaDiaAtingido = painel(QStringLiteral("pnlMetaDiaAtingido"), QStringLiteral("META DO DIA ATINGIDA"),
                                lblMetadiaAtingido, QStringLiteral("lblMetadiaAtingido"));
    pnlMetaSemanaAtingido = painel(QStringLiteral("pnlMetaSemanaAtingido"), QStringLiteral("META DA SEMANA ATINGIDA"),
                                   lblMetaSemanaAtingido, QStringLiteral("lblMetaSemanaAtingido"));
    pnlMetaMesAtingida = painel(QStringLiteral("pnlMetaMesAtingida"), QStringLiteral("META DO MÊS ATINGIDA"),
                                lblMetaDoMesAtingido, QStringLiteral("lblMetaDoMesAtingido"));

    // The picture on the day's orders refreshes the panel.
    AdvOfficeImage1 = new QToolButton(pnlPedidos);
    AdvOfficeImage1->setObjectName(QStringLiteral("AdvOfficeImage1"));
    AdvOfficeImage1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    AdvOfficeImage1->setIconSize(QSize(28, 28));
    AdvOfficeImage1->setAutoRaise(true);
    AdvOfficeImage1->setCursor(Qt::PointingHandCursor);
    AdvOfficeImage1->setGeometry(6, 30, 40, 40);
    // Refreshes and shows the panel for the session's employee, whatever that user's commission
    // flag.
    connect(AdvOfficeImage1, &QToolButton::clicked, this,
            [this] { AtualizaPainelMetas(true, m_sessao.CodFuncionario); });

    const QList<QFrame *> ordem = {pnlPedidos,    pnlVendaDia,   pnlPendentes,       pnlMetaDia,           pnlMetaSemana,
                                   pnlMetaMensal, pnlMetaDiaAtingido, pnlMetaSemanaAtingido, pnlMetaMesAtingida};
    // Index i goes to row i / 3, column i % 3: the fifth panel, i = 4, lands in row 1, column 1,
    // and the last, i = 8, in row 2, column 2.
    for (int i = 0; i < ordem.size(); ++i)
        grade->addWidget(ordem[i], i / 3, i % 3);

    pnlTitulo = new QFrame(area);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    pnlTitulo->setFixedHeight(30);
    auto *tituloLayout = new QHBoxLayout(pnlTitulo);
    tituloLayout->setContentsMargins(4, 0, 4, 0);
    tituloLayout->addWidget(new QLabel(QStringLiteral("VENDAS X META DO MÊS"), pnlTitulo), 0, Qt::AlignCenter);
    pnlTitulo->hide();
    grade->addWidget(pnlTitulo, 3, 0, 1, 3);
    CharMetas = new GraficoMetas(area);
    CharMetas->hide();
    grade->addWidget(CharMetas, 4, 0, 1, 3);
    // Row 4 takes all spare height, so the chart fills what the panels and title leave.
    grade->setRowStretch(4, 1);
    // Under the round buttons, as when it was made with the window.
    area->stackUnder(btnExibirMetas);
    // The area is made after the window is shown, so it stays hidden until shown here; its panels
    // still stay hidden until AtualizaPainelMetas sets them visible.
    area->show();
}

// Makes two round buttons on the background, one to hide and one to show, both hidden at first and
// both wired to btnExibirMetas1Click, which picks the action from the panel's visibility. Their x
// position also marks the panel state that atualizaMetasDaPrincipal reads.
void TfrmPincipal::criaBotoesMetas(QWidget *fundo)
{
    auto botaoRedondo = [fundo, this](const QString &nome, const QString &dica, QStyle::StandardPixmap icone) {
        auto *b = new QToolButton(fundo);
        b->setObjectName(nome);
        b->setToolTip(dica);
        m_icones.append({b, icone});
        b->setFixedSize(28, 28);
        m_estilos.append({b, QStringLiteral("QToolButton { border: 1px solid #1f3b63; border-radius: 14px; background: white; }"
                                            "QToolButton:hover { background: #dbe6f4; }")});
        connect(b, &QToolButton::clicked, this, &TfrmPincipal::btnExibirMetas1Click);
        return b;
    };
    btnExibirMetas = botaoRedondo(QStringLiteral("btnExibirMetas"), QStringLiteral("Ocultar Painel"), QStyle::SP_ArrowLeft);
    // Starts at PosicaoMetasInicial; aplicaLogin, btnExibirMetas1Click and Logoff1Click move it
    // later.
    btnExibirMetas->move(PosicaoMetasInicial, 8);
    btnExibirMetas->hide();
    btnExibirMetas1 = botaoRedondo(QStringLiteral("btnExibirMetas1"), QStringLiteral("Exibir Painel"), QStyle::SP_ArrowRight);
    btnExibirMetas1->move(PosicaoMetasOcultas, 8);
    btnExibirMetas1->hide();
}

// Hiding before the panel exists does nothing, and the first show creates it. The call sets the
// visibility of all eleven widgets; only on show does it read the revenue-goal setting and query
// and fill the figures.
void TfrmPincipal::AtualizaPainelMetas(bool exibir, const QString &codFuncionario)
{
    if (!pnlPedidos) {
        if (!exibir)
            return;
        criaPainelMetas();
    }
    for (QWidget *w : std::initializer_list<QWidget *>{pnlPedidos, pnlMetaDia, pnlVendaDia, pnlMetaDiaAtingido,
                                                       pnlMetaSemanaAtingido, pnlMetaSemana, CharMetas, pnlTitulo,
                                                       pnlMetaMensal, pnlMetaMesAtingida, pnlPendentes})
        w->setVisible(exibir);
    if (!exibir)
        return;

    // The setting's CNPJ, the session's company row and the current flag go into
    // metaPorFaturamento, and the result is stored back in the session before the goals are
    // calculated.
    QSettings ini(Paths::settingsFile(), QSettings::IniFormat);
    m_sessao.MetaPorFaturamento =
        metaPorFaturamento(m_sessao.qryEmpresa, ini.value(QStringLiteral("instalacao/cnpjMetaPorFaturamento")).toString(),
                           m_sessao.MetaPorFaturamento);
    // The goal queries can throw. aplicaLogin catches this; the click paths through
    // btnExibirMetas1Click and AdvOfficeImage1 do not catch it here.
    const Metas metas = calculaMetas(m_conexao.db(), codFuncionario, m_sessao.MetaPorFaturamento);
    const TextosMetas textos = textosDasMetas(metas);
    lblQtPedidos->setText(textos.qtPedidos);
    lblMetaDia->setText(textos.metaDia);
    lblMetaSemana->setText(textos.metaSemana);
    lblVendasDoDia->setText(textos.vendasDoDia);
    lblPedidoPendente->setText(textos.pedidoPendente);
    lblMetaMensal->setText(textos.metaMensal);
    lblMetadiaAtingido->setText(textos.metaDiaAtingido);
    lblMetaSemanaAtingido->setText(textos.metaSemanaAtingido);
    lblMetaDoMesAtingido->setText(textos.metaMesAtingido);
    // Without month figures the chart gets a default-built Mes.
    const Metas::Mes mes = metas.mes.value_or(Metas::Mes{});
    // The chart only draws: its bars take the amounts as plain numbers.
    CharMetas->mostra(mes.meta.toDouble(), mes.venda.toDouble());
}

// With the panel shown, both buttons move to the hidden position, only the show button stays
// visible, and the panel hides. Otherwise, which includes before the panel exists, the hide button
// moves to the shown position and the panel is shown only for a user who receives commission.
void TfrmPincipal::btnExibirMetas1Click()
{
    if (pnlPedidos && !pnlPedidos->isHidden()) {
        btnExibirMetas->move(PosicaoMetasOcultas, btnExibirMetas->y());
        btnExibirMetas->hide();
        btnExibirMetas1->move(PosicaoMetasOcultas, btnExibirMetas1->y());
        btnExibirMetas1->show();
        AtualizaPainelMetas(false, QStringLiteral("0"));
    } else {
        btnExibirMetas->move(PosicaoMetasExibidas, btnExibirMetas->y());
        btnExibirMetas1->move(PosicaoMetasOcultas, btnExibirMetas1->y());
        btnExibirMetas1->hide();
        btnExibirMetas->show();
        AtualizaPainelMetas(m_sessao.UsuarioRecebeComissao, m_sessao.CodFuncionario);
    }
}

void TfrmPincipal::tmMensagemTimer()
{
    // A message pops up over whatever window the user works in, but never over its own pop-up
    // or over the error about the last look: those are waited for.
    if (m_verificandoMensagens)
        return;
    m_verificandoMensagens = true;
    // Libera clears the guard on every way out of the function, an exception included, so the next
    // tick can poll again.
    const struct Libera {
        bool &flag;
        ~Libera() { flag = false; }
    } libera{m_verificandoMensagens};
    try {
        VerificaMensagens();
    } catch (...) {
        // When trataExcecaoDaAcao asks to end the run, every window closes and the process exits
        // with status 1; otherwise polling goes on at the next tick.
        if (trataExcecaoDaAcao(&m_conexao)) {
            QApplication::closeAllWindows();
            std::exit(1);
        }
    }
}

// Without a pending message for the session's employee, nothing happens and the timer keeps
// running.
void TfrmPincipal::VerificaMensagens()
{
    const auto mensagem = proximaMensagem(m_conexao.db(), m_sessao.CodFuncionario);
    if (!mensagem)
        return;
    // The next message comes 5 s after this one is confirmed.
    tmMensagem->stop();
    // Religa restarts the timer however the function leaves, even when the dialog or its query
    // throws.
    struct Religa {
        QTimer *timer;
        ~Religa() { timer->start(); }
    } religa{tmMensagem};
    // exec blocks in a modal loop until the user closes the message window.
    TfrmMensagem frmMensagem(m_conexao.db(), mensagem->codmensagem, mensagem->texto, this);
    frmMensagem.exec();
}

// Returns false when the run must end: no connection, a missing SYS.TXT file, an unfinished or
// table-less database, or an error while reading the company.
bool TfrmPincipal::FormCreate()
{
    try {
        if (!m_conexao.conectarNaPartida()) {
            prompts().warning(
                comMensagemDoServidor(QStringLiteral("Não foi possível conectar ao banco de dados"), m_conexao.ultimoErro()));
            return false;
        }
    } catch (const ArquivoSysAusente &) {
        prompts().warning(QStringLiteral("Arquivo SYS.TXT não encontrado"));
        return false;
    }
    lblVersao->setText(QStringLiteral("VERSÃO ATUALIZADA EM %1 - %2")
                           .arg(DataBr::format(QDate::currentDate()), m_dataHoraPrograma));
    // Still outside the event loop: a database without the tables is told, and the run ends; so
    // is one whose creation did not finish, which the new-shop command would make anew.
    try {
        const DbSettings &s = m_conexao.settings();
        // The label is database, host and port: .arg(database, host) fills %1 and %2, then
        // .arg(port) fills %3, giving for example "loja em servidor:5432".
        if (const QString inacabada =
                criacaoInacabada(m_conexao.db(), QStringLiteral("%1 em %2:%3").arg(s.database, s.host).arg(s.port));
            !inacabada.isEmpty()) {
            prompts().warning(inacabada);
            return false;
        }
        // Without any company row the session keeps an empty Row.
        m_sessao.qryEmpresa = primeiraEmpresa(m_conexao.db()).value_or(Row());
    } catch (...) {
        trataExcecaoDaAcao(&m_conexao);
        return false;
    }

    // Some installations do without the workshop buttons.
    QSettings ini(Paths::settingsFile(), QSettings::IniFormat);
    const QString cnpj = ini.value(QStringLiteral("instalacao/cnpjSemBotoesOficina")).toString();
    // The buttons hide only when the setting is non-empty and equals the company's CNPJ; an empty
    // setting leaves them shown for every company.
    const bool oculta = !cnpj.isEmpty() && m_sessao.qryEmpresa.text(QStringLiteral("cnpj")) == cnpj;
    btnCarrossel->setVisible(!oculta);
    btnReposicao->setVisible(!oculta);
    btnClienteXPlaca->setVisible(!oculta);
    return true;
}

// Returns false when the login is cancelled or the stock reset failed, and otherwise aplicaLogin's
// result.
bool TfrmPincipal::mostraLogin()
{
    // While the login window is up, no goals and no messages.
    AtualizaPainelMetas(false, QStringLiteral("0"));
    tmMensagem->stop();
    TLogin login(m_conexao.db(), m_sessao, this);
    if (login.exec() != QDialog::Accepted)
        return false;
    // The start-up connect's stock reset ran beside the login window; a run whose reset failed
    // had no working connection, and ends as one that could not connect.
    if (!m_conexao.aguardaZeragem()) {
        prompts().warning(
            comMensagemDoServidor(QStringLiteral("Não foi possível conectar ao banco de dados"), m_conexao.ultimoErro()));
        return false;
    }
    return aplicaLogin();
}

// Puts the logged user into the labels, actions, goals and message polling. It also runs after a
// log-off, so every field it sets is set again or cleared for the new user.
bool TfrmPincipal::aplicaLogin()
{
    lblBemVindo->setText(QStringLiteral("BEM VINDO ") + m_sessao.UsuarioLogado);
    // A user without a cash account shows none, also after a log-off of one who had it.
    if (m_sessao.qryCaixa)
        m_painel[3]->setText(QStringLiteral("Caixa de Movimentação: ") + m_sessao.qryCaixa->text(QStringLiteral("codbanco"))
                             + QStringLiteral(" - ") + m_sessao.qryCaixa->text(QStringLiteral("banco")));
    else
        m_painel[3]->clear();
    // QueryLogin is read without a check, since it is set by the accepted login.
    m_painel[2]->setText(QStringLiteral(" Usuário:") + m_sessao.UsuarioLogado + QStringLiteral(" - ")
                         + m_sessao.QueryLogin->text(QStringLiteral("depto")));
    const QString logoff = QStringLiteral("Logoff de: ") + m_sessao.QueryLogin->text(QStringLiteral("login"));
    Logoff1->setText(logoff);
    Logoff1->setToolTip(logoff);
    btnLogoff->setText(logoff);

    // Only a commission user gets the hide button at the shown position; that x is what
    // atualizaMetasDaPrincipal tests.
    const bool comissao = m_sessao.UsuarioRecebeComissao;
    if (comissao)
        btnExibirMetas->move(PosicaoMetasExibidas, btnExibirMetas->y());
    btnExibirMetas->setVisible(comissao);
    // The "show" button of an earlier user's hidden panel has no business here.
    btnExibirMetas1->hide();
    if (comissao)
        tmMensagem->start();
    else
        tmMensagem->stop();
    // Enables each action from the new user's rights, then refreshes the date panel.
    atualizaAcoes();
    FormActivate();
    // This runs after the login window's loop, outside the event boundary: a failing goals
    // query is told here and the login stands.
    try {
        AtualizaPainelMetas(comissao, m_sessao.CodFuncionario);
    } catch (...) {
        // Returns false only when trataExcecaoDaAcao asks to end the run; otherwise the login
        // stands with the panel unfilled.
        return !trataExcecaoDaAcao(&m_conexao);
    }
    return true;
}

// novoEstadoDaAcao gets the action's current state too. During a log-off QueryLogin is already
// reset when this runs.
void TfrmPincipal::atualizaAcoes()
{
    for (const Acao &item : acoes()) {
        QAction *action = m_acoes.value(item.nome);
        action->setEnabled(novoEstadoDaAcao(item, m_sessao.QueryLogin, action->isEnabled()));
    }
}

// The path of every catalogue action, from a menu, a proxy or a button. A name that is not in the
// catalogue does nothing.
void TfrmPincipal::executaAcao(const QString &nome)
{
    const Acao *item = acao(nome);
    if (!item)
        return;
    // The window re-checks the right before it opens, as any window does before it writes.
    // Without the user's row (logged off) no right is held, whatever state the action kept.
    if (!m_sessao.QueryLogin || !acaoHabilitada(m_sessao.QueryLogin, item->coluna).value_or(false))
        return;
    if (!item->checagem.isEmpty()) {
        // The parameters are read again before each check, so the check sees current values and
        // not the ones loaded at login.
        recarregaParametros(m_conexao.db(), m_sessao);
        // A failed check opens no window; its erro flag chooses an error or an info message.
        if (const auto falha = verificaParametros(item->checagem, m_sessao.qryParametros, m_sessao.CodCaixaUsuario)) {
            if (falha->erro)
                prompts().error(falha->mensagem);
            else
                prompts().info(falha->mensagem);
            return;
        }
    }
    // The commission analysis opens on corrected commission dates; an error keeps it closed.
    if (item->nome == QStringLiteral("AnComissao"))
        CorrigeDataComissao(m_conexao.db());
    abreJanela(item->janela, this);
}

// Also reached by Esc through keyPressEvent; the window closes only on a yes.
void TfrmPincipal::btnSairClick()
{
    if (prompts().question(QStringLiteral("Deseja fechar o sistema?"), QStringLiteral("Pergunta")))
        close();
}

// Moving the hide button to the hidden position stops atualizaMetasDaPrincipal from refreshing
// while nobody is logged in. Resetting the login and running atualizaAcoes sets the actions for an
// empty login, and a cancelled new login closes the window.
void TfrmPincipal::Logoff1Click()
{
    btnExibirMetas->move(PosicaoMetasOcultas, btnExibirMetas->y());
    m_sessao.QueryLogin.reset();
    atualizaAcoes();
    if (!mostraLogin())
        close();
}

void TfrmPincipal::btnReposicaoClick()
{
    // Checks the OpTrasnfMercadoria column of the user's row through direitoConcedido; with nobody
    // logged in, access is refused.
    if (!m_sessao.QueryLogin || !direitoConcedido(m_sessao.QueryLogin->text(QStringLiteral("OpTrasnfMercadoria")))) {
        prompts().warning(QStringLiteral("Usuário sem acesso"));
        return;
    }
    abreJanela(QStringLiteral("TfrmReposicao"), this);
}

// The first show completes the window once; m_completa keeps later shows from doing it again.
void TfrmPincipal::setVisible(bool visible)
{
    if (visible && !m_completa)
        completaJanela();
    QMainWindow::setVisible(visible);
}

void TfrmPincipal::completaJanela()
{
    // Style sheets go on in queue order and the queue is emptied; the menus are built here only,
    // once.
    m_completa = true;
    for (const auto &[widget, estilo] : std::as_const(m_estilos))
        widget->setStyleSheet(estilo);
    m_estilos.clear();
    criaMenus();
    for (int i = 0; i < 4; ++i) {
        // Panel 1, the date, gets stretch 2 and the others 1.
        statusBar()->addWidget(m_painel[i], i == 1 ? 2 : 1);
        m_painel[i]->show();
    }
    // Pictures are cached by their style pixmap id, so the size comes from the first button met
    // with that id, and buttons sharing an id share that icon.
    QHash<int, QIcon> feitos;
    for (const auto &[botao, pixmap] : std::as_const(m_icones)) {
        auto it = feitos.find(pixmap);
        if (it == feitos.end())
            it = feitos.insert(pixmap, iconeNoTamanho(style()->standardIcon(QStyle::StandardPixmap(pixmap)),
                                                      botao->iconSize()));
        // A button that stands for an action takes the action's picture again at every change
        // of the action (enabled by the login, say): the picture goes on the action.
        if (QAction *acao = botao->defaultAction()) {
            acao->setIconVisibleInMenu(false);
            acao->setIcon(*it);
        } else {
            botao->setIcon(*it);
        }
    }
}

// Esc goes through btnSair so the closing question is asked; F7 opens the product lookup window.
void TfrmPincipal::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        btnSair->click();
        return;
    }
    if (event->key() == Qt::Key_F7) {
        abreJanela(QStringLiteral("TfrmConsultaProdutos"), this);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TfrmPincipal::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Each activation rewrites the date, so the panel rolls over to the new day the next time the
    // window is activated.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfrmPincipal::FormActivate()
{
    const QDate hoje = QDate::currentDate();
    // The day is padded to two digits: day 5 shows as "05".
    m_painel[1]->setText(QStringLiteral(" Hoje é %1 , %2 de %3 de %4")
                             .arg(DataBr::diaDaSemana(hoje))
                             .arg(hoje.day(), 2, 10, QLatin1Char('0'))
                             .arg(DataBr::nomeDoMes(hoje.month()))
                             .arg(hoje.year()));
}

// Returns the first top-level TfrmPincipal, or nullptr when there is none.
TfrmPincipal *janelaPrincipal()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *principal = qobject_cast<TfrmPincipal *>(w))
            return principal;
    return nullptr;
}

void atualizaMetasDaPrincipal()
{
    // Refreshes only when the hide button sits past x = 10, the position that aplicaLogin and
    // btnExibirMetas1Click set and that Logoff1Click resets. It reads the global sessao(), not the
    // window's own session reference.
    TfrmPincipal *principal = janelaPrincipal();
    if (principal && principal->btnExibirMetas->x() > 10)
        principal->AtualizaPainelMetas(sessao().UsuarioRecebeComissao, sessao().CodFuncionario);
}

#include "moc_UPrincipal.cpp"
