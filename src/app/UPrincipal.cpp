/*
 * Builds the main window and runs it from start-up to logoff. The constructor creates one QAction
 * per Acao, then the menus, the button bar, the left panel, and four status-bar panels with a
 * clock timer. FormCreate connects to the database, loads the company row and hides the workshop
 * buttons for one configured CNPJ. mostraLogin runs the login dialog, and aplicaLogin then fills
 * the labels and re-enables the actions for that user. Menu items and buttons bound to an Acao go
 * through executaAcao, which re-checks the user's right and the required parameters before it
 * opens a window by class name. The calls must run in this order: constructor, FormCreate,
 * mostraLogin.
 */
#include "UPrincipal.h"

#include "Acoes.h"
#include "ComissaoData.h"
#include "Conexao.h"
#include "DataBr.h"
#include "Janelas.h"
#include "Login.h"
#include "Paths.h"
#include "Prompts.h"
#include "Sessao.h"
#include "ULogin.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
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

QString horaAtual()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

TfrmPincipal::TfrmPincipal(Conexao &conexao, Sessao &sessao, QWidget *parent)
    : QMainWindow(parent), m_conexao(conexao), m_sessao(sessao)
{
    setObjectName(QStringLiteral("frmPincipal"));
    // Copies the receipt width and font size into the shared layoutImpressao singleton, so print
    // code elsewhere reads them from there.
    layoutImpressao().LarguraCupom = Cupom::LarguraCupom;
    layoutImpressao().TamanhoFonteImpressao = Cupom::TamanhoFonteImpressao;

    const QFileInfo programa(QCoreApplication::applicationFilePath());
    // The executable's modification time is shown as "updated at". Its time part is kept because
    // lblVersao reuses it later, paired with the current date.
    const QDateTime alterado = programa.lastModified();
    m_dataHoraPrograma = alterado.time().toString(QStringLiteral("HH:mm:ss"));
    setWindowTitle(QStringLiteral("Orvane - Taliscar | Atualizado em %1 - %2")
                       .arg(DataBr::format(alterado.date()), m_dataHoraPrograma));

    // Must run before criaMenus and criaBarraBotoes, because both look up actions in m_acoes by
    // name. A name that is not found there yields a null pointer.
    criaAcoes();
    criaMenus();
    addToolBarBreak();
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(criaBarraBotoes());
    auto *corpo = new QHBoxLayout;
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->addWidget(criaPainelEsquerdo());
    auto *fundo = new QLabel(QStringLiteral("Taliscar"), central);
    fundo->setAlignment(Qt::AlignCenter);
    fundo->setStyleSheet(QStringLiteral("QLabel { color: #c9d3e0; font-size: 54pt; font-weight: bold; "
                                        "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #f4f6f9, stop:1 #dfe5ee); }"));
    corpo->addWidget(fundo, 1);
    layout->addLayout(corpo, 1);
    setCentralWidget(central);

    // Panel 0 shows the clock, 1 the date, 2 the user and 3 the cash register. Panel 1 gets
    // stretch 2, so it is twice as wide as each of the others.
    for (int i = 0; i < 4; ++i) {
        m_painel[i] = new QLabel(this);
        m_painel[i]->setFrameShape(QFrame::Panel);
        m_painel[i]->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(m_painel[i], i == 1 ? 2 : 1);
    }
    m_painel[0]->setText(horaAtual());
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    // Refreshes the clock panel every second. The timer is a child of the window, so it stops when
    // the window is destroyed.
    connect(Timer1, &QTimer::timeout, this, [this] { m_painel[0]->setText(horaAtual()); });
    Timer1->start();

    // The window takes the whole screen, with or without a window manager to maximize it.
    if (QScreen *tela = QGuiApplication::primaryScreen())
        setGeometry(tela->availableGeometry());
}

void TfrmPincipal::criaAcoes()
{
    // Each QAction is keyed by Acao::nome and carries its category as a dynamic property. The
    // lambda copies nome, so every action calls executaAcao with its own name.
    for (const Acao &item : acoes()) {
        auto *action = new QAction(item.caption, this);
        action->setObjectName(item.nome);
        action->setProperty("categoria", item.categoria());
        const QString nome = item.nome;
        connect(action, &QAction::triggered, this, [this, nome] { executaAcao(nome); });
        m_acoes.insert(item.nome, action);
    }
}

// An empty name in the list adds a separator. When oculto is set only the submenu's entry is
// hidden, and its actions stay in m_acoes for buttons and executaAcao.
QMenu *TfrmPincipal::menuComAcoes(QMenu *pai, const QString &titulo, const QStringList &nomes, bool oculto)
{
    QMenu *menu = pai->addMenu(titulo);
    for (const QString &nome : nomes) {
        if (nome.isEmpty())
            menu->addSeparator();
        else
            menu->addAction(m_acoes.value(nome));
    }
    // The submenu is still built, so its actions remain parented and reachable even though the
    // menu title does not show.
    menu->menuAction()->setVisible(!oculto);
    return menu;
}

void TfrmPincipal::criaMenus()
{
    QMenuBar *barra = menuBar();
    // Adds items straight into the given menu, not into a submenu. The ocultos list defaults to
    // empty, so no item is hidden unless listed.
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
    // Added directly to the menu, with no submenu around it.
    cadastros->addAction(m_acoes.value(QStringLiteral("CadForncedor")));
    menuComAcoes(cadastros, QStringLiteral("&Produtos"),
                 {QStringLiteral("CadDepartamento"), QStringLiteral("CadProduto"), QStringLiteral("OpCalculoCustos")});
    menuComAcoes(cadastros, QStringLiteral("Cadastro Clientes"), {QStringLiteral("CadCliente")});
    menuComAcoes(cadastros, QStringLiteral("Contas Gerenciais"),
                 {QStringLiteral("CadGrupoConta"), QStringLiteral("CadContaGerencial"), QStringLiteral("CadMoedas"),
                  QStringLiteral("CadBanco")});
    cadastros->addSeparator();
    // Its text is replaced after each login with the logged-in name. It is not an Acao, so no
    // right ever disables it.
    Logoff1 = cadastros->addAction(QStringLiteral("Logoff:"));
    Logoff1->setObjectName(QStringLiteral("Logoff1"));
    connect(Logoff1, &QAction::triggered, this, &TfrmPincipal::Logoff1Click);
    cadastros->addSeparator();
    Sair1 = cadastros->addAction(QStringLiteral("Sai&r"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    connect(Sair1, &QAction::triggered, this, &QWidget::close);

    QMenu *operacoes = barra->addMenu(QStringLiteral("Operações"));
    // The trailing empty name ends this group with a separator.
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
    // Like Backup, Sistema and the Carrossel button, this item opens its window directly, with no
    // right or parameter check.
    QAction *relOS = relatorios->addAction(QStringLiteral("Relatório de OS"));
    relOS->setObjectName(QStringLiteral("RelatriodeOS1"));
    connect(relOS, &QAction::triggered, this, [this] { abreJanela(QStringLiteral("TfrmRelatorioDeOS"), this); });

    QMenu *analises = barra->addMenu(QStringLiteral("Análises"));
    // Only AnComissao, AnHistoricoVeiculo, AnRelServico and AnRelVendasFormPgto stay visible in
    // this menu.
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
    // Hidden from the menu, so this importer is reached only if the action is triggered in code.
    importador->setVisible(false);
    connect(importador, &QAction::triggered, this, [this] { abreJanela(QStringLiteral("TfrmImportador"), this); });

    QMenu *sobre = barra->addMenu(QStringLiteral("Sobre"));
    QAction *sistema = sobre->addAction(QStringLiteral("Sistema"));
    sistema->setObjectName(QStringLiteral("Sistema1"));
    connect(sistema, &QAction::triggered, this, [this] { abreJanela(QStringLiteral("TfrmInformes"), this); });
}

QWidget *TfrmPincipal::criaBarraBotoes()
{
    auto *Panel6 = new QFrame(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setFrameShape(QFrame::StyledPanel);
    Panel6->setStyleSheet(QStringLiteral("QFrame#Panel6 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                         "stop:0 #fdfdfd, stop:1 #d9e1ec); }"
                                         "QToolButton { padding: 1px 2px; font-size: 8pt; }"));
    auto *layout = new QHBoxLayout(Panel6);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    // Each button is appended to the row in call order. The stretch added later splits the row
    // into a left group and a right group.
    auto botao = [&](const QString &nome, QStyle::StandardPixmap icone) {
        auto *b = new QToolButton(Panel6);
        b->setObjectName(nome);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIcon(style()->standardIcon(icone));
        b->setIconSize(QSize(28, 28));
        b->setAutoRaise(true);
        layout->addWidget(b);
        return b;
    };
    // setDefaultAction makes the button follow the action's text, enabled state and trigger. The
    // action carries no icon, so the icon is set again afterwards.
    auto daAcao = [&](const QString &nome, const QString &acao, QStyle::StandardPixmap icone) {
        QToolButton *b = botao(nome, icone);
        b->setDefaultAction(m_acoes.value(acao));
        b->setIcon(style()->standardIcon(icone));
        return b;
    };
    daAcao(QStringLiteral("btnCadCli"), QStringLiteral("CadCliente"), QStyle::SP_DirHomeIcon);
    daAcao(QStringLiteral("AdvGlowButton2"), QStringLiteral("CadProduto"), QStyle::SP_FileDialogDetailedView);
    daAcao(QStringLiteral("AdvGlowButton3"), QStringLiteral("OpOSParticular"), QStyle::SP_FileDialogNewFolder);
    daAcao(QStringLiteral("AdvGlowButton5"), QStringLiteral("OpProcOS"), QStyle::SP_FileDialogContentsView);
    // OpCaixa has no menu entry, so this button is its only way in.
    daAcao(QStringLiteral("AdvGlowButton4"), QStringLiteral("OpCaixa"), QStyle::SP_DesktopIcon);
    daAcao(QStringLiteral("AdvGlowButton1"), QStringLiteral("CadAgenda"), QStyle::SP_FileDialogInfoView);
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
    // Pushes Suporte, Logoff and Sair to the right edge.
    layout->addStretch();
    AdvGlowButton9 = botao(QStringLiteral("AdvGlowButton9"), QStyle::SP_DialogHelpButton);
    AdvGlowButton9->setText(QStringLiteral("Suporte"));
    connect(AdvGlowButton9, &QToolButton::clicked, this, [this] { abreJanela(QStringLiteral("TfrmSuporte"), this); });
    btnLogoff = botao(QStringLiteral("btnLogoff"), QStyle::SP_BrowserStop);
    btnLogoff->setText(QStringLiteral("Logoff"));
    // Triggers the menu action, so the button and the menu item both run Logoff1Click.
    connect(btnLogoff, &QToolButton::clicked, this, [this] { Logoff1->trigger(); });
    btnSair = botao(QStringLiteral("btnSair"), QStyle::SP_DialogCloseButton);
    btnSair->setText(QStringLiteral("Sair [ESC]"));
    connect(btnSair, &QToolButton::clicked, this, &TfrmPincipal::btnSairClick);
    return Panel6;
}

QWidget *TfrmPincipal::criaPainelEsquerdo()
{
    auto *Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFixedWidth(300);
    auto *layout = new QVBoxLayout(Panel1);
    lblVersao = new QLabel(Panel1);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    lblVersao->setStyleSheet(QStringLiteral("QLabel { color: black; font-size: 8pt; }"));
    lblBemVindo = new QLabel(Panel1);
    lblBemVindo->setObjectName(QStringLiteral("lblBemVindo"));
    lblBemVindo->setStyleSheet(QStringLiteral("QLabel { color: navy; font-size: 10pt; font-weight: bold; }"));
    lblBemVindo->setWordWrap(true);
    layout->addWidget(lblVersao);
    layout->addWidget(lblBemVindo);
    layout->addStretch();
    auto *credito = new QLabel(QStringLiteral("DESENVOLVIDO PELA:\nEquipe Taliscar"), Panel1);
    credito->setStyleSheet(QStringLiteral("QLabel { color: #445; font-size: 8pt; }"));
    layout->addWidget(credito);
    return Panel1;
}

bool TfrmPincipal::FormCreate()
{
    // Only ArquivoSysAusente is caught here; any other exception from the connection reaches the
    // caller.
    try {
        if (!m_conexao.conectarNaPartida()) {
            prompts().warning(QStringLiteral("Não foi possível conectar ao banco de dados"));
            return false;
        }
    } catch (const ArquivoSysAusente &) {
        prompts().warning(QStringLiteral("Arquivo SYS.TXT não encontrado"));
        return false;
    }
    lblVersao->setText(QStringLiteral("VERSÃO ATUALIZADA EM %1 - %2")
                           .arg(DataBr::format(QDate::currentDate()), m_dataHoraPrograma));
    // Reads the company with the lowest code. When the table is empty, an empty Row is stored
    // instead.
    m_sessao.qryEmpresa = m_conexao.db()
                              .row(QStringLiteral("SELECT * FROM cadempresa ORDER BY codempresa LIMIT 1"))
                              .value_or(Row());

    // Some installations do without the workshop buttons.
    QSettings ini(Paths::settingsFile(), QSettings::IniFormat);
    const QString cnpj = ini.value(QStringLiteral("instalacao/cnpjSemBotoesOficina")).toString();
    // An empty setting never hides the buttons. Otherwise the company's cnpj text must match the
    // setting exactly.
    const bool oculta = !cnpj.isEmpty() && m_sessao.qryEmpresa.text(QStringLiteral("cnpj")) == cnpj;
    btnCarrossel->setVisible(!oculta);
    btnReposicao->setVisible(!oculta);
    btnClienteXPlaca->setVisible(!oculta);
    return true;
}

bool TfrmPincipal::mostraLogin()
{
    TLogin login(m_conexao.db(), m_sessao, this);
    // On cancel the labels and actions are left as they were, and the caller decides whether to
    // close.
    if (login.exec() != QDialog::Accepted)
        return false;
    aplicaLogin();
    return true;
}

void TfrmPincipal::aplicaLogin()
{
    // QueryLogin is dereferenced without a check, so this may run only after a login the dialog
    // accepted.
    lblBemVindo->setText(QStringLiteral("BEM VINDO ") + m_sessao.UsuarioLogado);
    // Without a cash register the panel keeps whatever text it already had.
    if (m_sessao.qryCaixa)
        m_painel[3]->setText(QStringLiteral("Caixa de Movimentação: ") + m_sessao.qryCaixa->text(QStringLiteral("codbanco"))
                             + QStringLiteral(" - ") + m_sessao.qryCaixa->text(QStringLiteral("banco")));
    m_painel[2]->setText(QStringLiteral(" Usuário:") + m_sessao.UsuarioLogado + QStringLiteral(" - ")
                         + m_sessao.QueryLogin->text(QStringLiteral("depto")));
    const QString logoff = QStringLiteral("Logoff de: ") + m_sessao.QueryLogin->text(QStringLiteral("login"));
    Logoff1->setText(logoff);
    Logoff1->setToolTip(logoff);
    btnLogoff->setText(logoff);
    // Rights are applied first, then the date panel is refreshed.
    atualizaAcoes();
    FormActivate();
}

void TfrmPincipal::atualizaAcoes()
{
    for (const Acao &item : acoes()) {
        QAction *action = m_acoes.value(item.nome);
        // Every Acao has an entry in m_acoes because criaAcoes built them from the same list. The
        // action's current state is passed in for the case where the user's row says nothing.
        action->setEnabled(novoEstadoDaAcao(item, m_sessao.QueryLogin, action->isEnabled()));
    }
}

void TfrmPincipal::executaAcao(const QString &nome)
{
    // An unknown name does nothing.
    const Acao *item = acao(nome);
    if (!item)
        return;
    // The window re-checks the right before it opens, as any window does before it writes.
    if (!acaoHabilitada(m_sessao.QueryLogin, item->coluna).value_or(true))
        return;
    if (!item->checagem.isEmpty()) {
        // Parameters are reloaded on each run, so a change made in the parameters window takes
        // effect without restarting.
        recarregaParametros(m_conexao.db(), m_sessao);
        if (const auto falha = verificaParametros(item->checagem, m_sessao.qryParametros, m_sessao.CodCaixaUsuario)) {
            // The check's erro flag decides whether the list of missing parameters appears as an
            // error or as information.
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
    // The window is opened by its registered class name, with this window as owner.
    abreJanela(item->janela, this);
}

void TfrmPincipal::btnSairClick()
{
    if (prompts().question(QStringLiteral("Deseja fechar o sistema?"), QStringLiteral("Pergunta")))
        close();
}

void TfrmPincipal::Logoff1Click()
{
    // Dropping the login row before atualizaAcoes leaves most actions as they were, since the
    // rights cannot be read. AnRelServico and AnRelVendasFormPgto are switched off, and actions
    // with no column stay enabled.
    m_sessao.QueryLogin.reset();
    atualizaAcoes();
    // Cancelling the new login closes the main window.
    if (!mostraLogin())
        close();
}

void TfrmPincipal::btnReposicaoClick()
{
    // Denies only when the field reads exactly "N". With no login, or any other value, the window
    // opens.
    if (m_sessao.QueryLogin && m_sessao.QueryLogin->text(QStringLiteral("OpTrasnfMercadoria")) == QStringLiteral("N")) {
        prompts().warning(QStringLiteral("Usuário sem acesso"));
        return;
    }
    abreJanela(QStringLiteral("TfrmReposicao"), this);
}

void TfrmPincipal::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Goes through the Sair button, so Esc asks the same confirmation before closing.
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
    // The base handler runs first. Each time the window becomes active the date panel is redrawn,
    // which keeps it right after midnight.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfrmPincipal::FormActivate()
{
    const QDate hoje = QDate::currentDate();
    // The day is padded to two digits, so day 5 prints as "05", and the weekday and month names
    // come from DataBr.
    m_painel[1]->setText(QStringLiteral(" Hoje é %1 , %2 de %3 de %4")
                             .arg(DataBr::diaDaSemana(hoje))
                             .arg(hoje.day(), 2, 10, QLatin1Char('0'))
                             .arg(DataBr::nomeDoMes(hoje.month()))
                             .arg(hoje.year()));
}
