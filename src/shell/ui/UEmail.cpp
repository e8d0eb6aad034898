/*
 * Builds an e-mail window with the recipient and subject on top and tabs for the message text,
 * attachments, options and SMTP account. The account is read and written per current company
 * through carregaConfigEmail and salvaConfigEmail, and the stored password is kept in
 * m_senhaGuardada without being shown. Sending gathers every field into CamposEnvio and turns it
 * into a ContaEmail. That account goes either to m_envio in the background, whose concluido signal
 * reaches enviado, or is sent at once with enviado called directly. The context's PDF is attached
 * on open and handed to m_envio for deletion on exit.
 */
#include "UEmail.h"

#include "Campos.h"
#include "Database.h"
#include "Prompts.h"
#include "Sessao.h"
#include "Smtp.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Each code's position equals the button id in RadioGroup1 or RadioGroup2, which maps stored codes
// to buttons and back. Example: a stored "D" is index 1, which checks DAFAULT.
const QStringList CodigosAutenticacao = {QStringLiteral("N"), QStringLiteral("D"), QStringLiteral("S")};
const QStringList CodigosTls = {QStringLiteral("I"), QStringLiteral("R"), QStringLiteral("E"), QStringLiteral("N")};

// Button ids equal the positions in itens. marcado checks one of them, and a value outside the
// range leaves none checked.
QButtonGroup *grupoDeOpcoes(QGroupBox *caixa, const QStringList &itens, int marcado)
{
    auto *grupo = new QButtonGroup(caixa);
    auto *layout = new QVBoxLayout(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto *opcao = new QRadioButton(itens[i], caixa);
        opcao->setChecked(i == marcado);
        grupo->addButton(opcao, i);
        layout->addWidget(opcao);
    }
    return grupo;
}

} // namespace

TfrmEnvioEmail::TfrmEnvioEmail(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmEnvioEmail"));
    setWindowTitle(QStringLiteral("Envio de E-Mail"));
    setF7AbreConsulta(false);
    resize(640, 480);

    edPara = campoNomeado(Panel1, QStringLiteral("edPara"));
    fixaCaixa(edPara, false);
    edAssunto = campoNomeado(Panel1, QStringLiteral("edAssunto"));
    fixaCaixa(edAssunto, true);
    auto *topo = new QFormLayout(Panel1);
    topo->addRow(QStringLiteral("PARA:"), edPara);
    topo->addRow(QStringLiteral("ASSUNTO:"), edAssunto);

    pgc1 = new QTabWidget(Panel2);
    pgc1->setObjectName(QStringLiteral("pgc1"));

    MemoTEXTO = new QPlainTextEdit(pgc1);
    MemoTEXTO->setObjectName(QStringLiteral("MemoTEXTO"));
    MemoTEXTO->setFont(QFont(QStringLiteral("Courier New")));
    MemoTEXTO->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pgc1->addTab(MemoTEXTO, QStringLiteral("MESAGEM"));

    ListBox1 = new QListWidget(pgc1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setToolTip(QStringLiteral("Clique com o botão direito e insira mais anexos"));
    // A right-click lists the widget's actions, which here is only Inserir Anexos.
    ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *inserir = new QAction(QStringLiteral("Inserir Anexos"), ListBox1);
    inserir->setObjectName(QStringLiteral("InserirAnexos1"));
    connect(inserir, &QAction::triggered, this, &TfrmEnvioEmail::InserirAnexos1Click);
    ListBox1->addAction(inserir);
    pgc1->addTab(ListBox1, QStringLiteral("ANEXOS"));

    auto *opcoes = new QWidget(pgc1);
    edtCC = campoNomeado(opcoes, QStringLiteral("edtCC"));
    edtBCC = campoNomeado(opcoes, QStringLiteral("edtBCC"));
    chkReturnReciept = new QCheckBox(QStringLiteral("Solicitar Confirmação"), opcoes);
    chkReturnReciept->setObjectName(QStringLiteral("chkReturnReciept"));
    chkReturnReciept->setChecked(true);
    auto *grupoOpcoes = new QGroupBox(QStringLiteral("[ Opções ]"), opcoes);
    cbUsarTXT = new QCheckBox(QStringLiteral("Enviar Mensagem em TXT"), grupoOpcoes);
    cbUsarTXT->setObjectName(QStringLiteral("cbUsarTXT"));
    cbUsarTXT->setChecked(true);
    cbUsarHTML = new QCheckBox(QStringLiteral("Enviar Mensagem em HTML"), grupoOpcoes);
    cbUsarHTML->setObjectName(QStringLiteral("cbUsarHTML"));
    cbUsarHTML->setChecked(true);
    cbUsarThread = new QCheckBox(QStringLiteral("Usar thread"), grupoOpcoes);
    cbUsarThread->setObjectName(QStringLiteral("cbUsarThread"));
    auto *colunaOpcoes = new QVBoxLayout(grupoOpcoes);
    colunaOpcoes->addWidget(cbUsarTXT);
    colunaOpcoes->addWidget(cbUsarHTML);
    colunaOpcoes->addWidget(cbUsarThread);
    cbbDefaultCharset = new QComboBox(opcoes);
    cbbDefaultCharset->setObjectName(QStringLiteral("cbbDefaultCharset"));
    // The text typed here is Unicode whatever the source list says; the message goes in the
    // default character set.
    cbbIdeCharSet = new QComboBox(opcoes);
    cbbIdeCharSet->setObjectName(QStringLiteral("cbbIdeCharSet"));
    // Both combos get the same list with the MIME name as item data. Only cbbDefaultCharset's data
    // is read when sending.
    for (const CharsetEmail &charset : charsetsEmail()) {
        cbbDefaultCharset->addItem(charset.nome, charset.mime);
        cbbIdeCharSet->addItem(charset.nome, charset.mime);
    }
    auto *formOpcoes = new QFormLayout(opcoes);
    formOpcoes->addRow(QStringLiteral("&Cópia para:"), edtCC);
    formOpcoes->addRow(QStringLiteral("BCC:"), edtBCC);
    formOpcoes->addRow(chkReturnReciept);
    formOpcoes->addRow(grupoOpcoes);
    formOpcoes->addRow(QStringLiteral("Default Charset:"), cbbDefaultCharset);
    formOpcoes->addRow(QStringLiteral("IDE Charset:"), cbbIdeCharSet);
    pgc1->addTab(opcoes, QStringLiteral("OPÇÕES"));

    auto *servidor = new QWidget(pgc1);
    edSMTP = campoNomeado(servidor, QStringLiteral("edSMTP"));
    edPOP3 = campoNomeado(servidor, QStringLiteral("edPOP3"));
    edEMail = campoNomeado(servidor, QStringLiteral("edEMail"));
    edUserName = campoNomeado(servidor, QStringLiteral("edUserName"));
    edPassword = campoNomeado(servidor, QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    edtPorta = campoNomeado(servidor, QStringLiteral("edtPorta"));
    // The columns' widths.
    edSMTP->setMaxLength(100);
    edPOP3->setMaxLength(100);
    edEMail->setMaxLength(80);
    edUserName->setMaxLength(80);
    edtPorta->setMaxLength(6);
    chkTLS = new QCheckBox(QStringLiteral("TLS"), servidor);
    chkTLS->setObjectName(QStringLiteral("chkTLS"));
    chkTLS->setChecked(true);
    chkSSL = new QCheckBox(QStringLiteral("SSL"), servidor);
    chkSSL->setObjectName(QStringLiteral("chkSSL"));
    ComboBox1 = new QComboBox(servidor);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Items are added in provider order, so a combo index is also an index into provedoresEmail.
    for (const ProvedorEmail &provedor : provedoresEmail())
        ComboBox1->addItem(provedor.nome);
    connect(ComboBox1, &QComboBox::activated, this, &TfrmEnvioEmail::ComboBox1Change);
    // Kept for the stored codes; the user does not see them.
    auto *autenticacao = new QGroupBox(QStringLiteral("Autenticação"), servidor);
    // Index 1 checked by default. The hidden groups still hold the values that saving and sending
    // read.
    RadioGroup1 =
        grupoDeOpcoes(autenticacao, {QStringLiteral("NONE"), QStringLiteral("DAFAULT"), QStringLiteral("SASL")}, 1);
    autenticacao->hide();
    auto *tipoTls = new QGroupBox(QStringLiteral("Tipo TLS"), servidor);
    RadioGroup2 = grupoDeOpcoes(tipoTls,
                                {QStringLiteral("IMPLICITO"), QStringLiteral("REQUERIDO"), QStringLiteral("EXPLICITO"),
                                 QStringLiteral("NÃO SUPORTADO")},
                                0);
    tipoTls->hide();
    auto *seguranca = new QHBoxLayout;
    seguranca->addWidget(chkTLS);
    seguranca->addWidget(chkSSL);
    seguranca->addStretch();
    auto *formServidor = new QFormLayout(servidor);
    formServidor->addRow(QString(), ComboBox1);
    formServidor->addRow(QStringLiteral("SMTP"), edSMTP);
    formServidor->addRow(QStringLiteral("POP3"), edPOP3);
    formServidor->addRow(QStringLiteral("EMail "), edEMail);
    formServidor->addRow(QStringLiteral("UserName"), edUserName);
    formServidor->addRow(QStringLiteral("Password"), edPassword);
    formServidor->addRow(QStringLiteral("Porta"), edtPorta);
    formServidor->addRow(QString(), seguranca);
    pgc1->addTab(servidor, QStringLiteral("SERVIDOR DE E-MAIL"));

    auto botao = [this](const QString &nome, const QString &texto) {
        auto *b = new QPushButton(texto, Panel2);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    btnAtualizar = botao(QStringLiteral("btnAtualizar"), QStringLiteral("Atualizar Configurações"));
    btnSalvar = botao(QStringLiteral("btnSalvar"), QStringLiteral("Salvar Configurações"));
    btnENVIAR = botao(QStringLiteral("btnENVIAR"), QStringLiteral("Enviar"));
    btnSair = botao(QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    connect(btnAtualizar, &QPushButton::clicked, this, &TfrmEnvioEmail::btnAtualizarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmEnvioEmail::btnSalvarClick);
    connect(btnENVIAR, &QPushButton::clicked, this, &TfrmEnvioEmail::btnENVIARClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmEnvioEmail::btnSairClick);
    setBotaoSair(btnSair);
    lblSituacao = rotuloNomeado(Panel2, QStringLiteral("lblSituacao"));

    auto *barra = new QHBoxLayout;
    barra->addWidget(lblSituacao, 1);
    barra->addWidget(btnAtualizar);
    barra->addWidget(btnSalvar);
    barra->addWidget(btnENVIAR);
    barra->addWidget(btnSair);
    auto *corpo = new QVBoxLayout(Panel2);
    corpo->addWidget(pgc1, 1);
    corpo->addLayout(barra);

    // The sender is a child of the window. Its concluido signal carries an error text that enviado
    // treats as success when empty.
    m_envio = new EnvioEmail(this);
    connect(m_envio, &EnvioEmail::concluido, this, &TfrmEnvioEmail::enviado);

    // The report PDF, when the context names one, becomes the first attachment.
    if (!contexto().ArquivoRelatorioPDF.isEmpty())
        ListBox1->addItem(contexto().ArquivoRelatorioPDF);
    m_empresa = sessao().qryEmpresa;

    pgc1->setCurrentIndex(0);
    edAssunto->setText(contexto().AssuntoEmail);
    // The body starts as the company row's standard lines, one per line of the box.
    MemoTEXTO->setPlainText(textoPadraoEmail(m_empresa).join(QLatin1Char('\n')));
    CarregaConfiguracaoEmail();
}

void TfrmEnvioEmail::CarregaConfiguracaoEmail()
{
    const ConfigEmail config = carregaConfigEmail(bancoDados(), sessao().CodEmpresaAtual);
    edSMTP->setText(config.smtp);
    edPOP3->setText(config.pop);
    edtPorta->setText(config.porta);
    edUserName->setText(config.usuario);
    edEMail->setText(config.remetente);
    // The stored password never comes back into the box; an empty box sends with it.
    m_senhaGuardada = config.senhaGuardada;
    edPassword->clear();
    edPassword->setPlaceholderText(m_senhaGuardada.isEmpty() ? QString() : QStringLiteral("(senha guardada)"));
    // A code not found in the list leaves the button that was checked before.
    if (const int i = CodigosAutenticacao.indexOf(config.autenticacao); i >= 0)
        RadioGroup1->button(i)->setChecked(true);
    if (const int i = CodigosTls.indexOf(config.tipoTls); i >= 0)
        RadioGroup2->button(i)->setChecked(true);
}

void TfrmEnvioEmail::btnAtualizarClick()
{
    CarregaConfiguracaoEmail();
}

void TfrmEnvioEmail::btnSalvarClick()
{
    ConfigEmail config;
    config.smtp = edSMTP->text();
    config.pop = edPOP3->text();
    config.porta = edtPorta->text();
    config.usuario = edUserName->text();
    config.remetente = edEMail->text();
    // checkedId is -1 when nothing is checked, and value() then gives an empty code.
    config.autenticacao = CodigosAutenticacao.value(RadioGroup1->checkedId());
    config.tipoTls = CodigosTls.value(RadioGroup2->checkedId());
    try {
        salvaConfigEmail(bancoDados(), sessao().CodEmpresaAtual, config, edPassword->text());
    } catch (const Recusa &recusa) {
        recusa.mostra();
        // Maps the field named in the refusal to its box. A name not in the map gives null, so
        // focus stays where it was.
        const QHash<QString, QLineEdit *> campos{{QStringLiteral("SMTPMail"), edSMTP},
                                                 {QStringLiteral("POPMail"), edPOP3},
                                                 {QStringLiteral("HostEmail"), edEMail},
                                                 {QStringLiteral("UsernameEmail"), edUserName},
                                                 {QStringLiteral("PortaEmail"), edtPorta}};
        if (QLineEdit *campo = campos.value(recusa.campo))
            campo->setFocus();
    }
}

void TfrmEnvioEmail::ComboBox1Change(int indice)
{
    // Index 0 fills nothing.
    if (indice <= 0)
        return;
    const ProvedorEmail &provedor = provedoresEmail().at(indice);
    edSMTP->setText(provedor.smtp);
    edtPorta->setText(provedor.porta);
    // A chosen provider always switches to SSL and turns TLS off.
    chkSSL->setChecked(true);
    chkTLS->setChecked(false);
}

void TfrmEnvioEmail::InserirAnexos1Click()
{
    // The dialog opens at the filesystem root; cancelling returns an empty name and nothing is
    // added.
    const QString arquivo = QFileDialog::getOpenFileName(this, QString(), QDir::rootPath());
    if (!arquivo.isEmpty())
        ListBox1->addItem(arquivo);
}

void TfrmEnvioEmail::btnENVIARClick()
{
    CamposEnvio campos;
    campos.para = edPara->text();
    campos.assunto = edAssunto->text();
    campos.texto = MemoTEXTO->toPlainText();
    campos.copia = edtCC->text();
    campos.copiaOculta = edtBCC->text();
    campos.enviarTexto = cbUsarTXT->isChecked();
    campos.enviarHtml = cbUsarHTML->isChecked();
    campos.confirmacao = chkReturnReciept->isChecked();
    campos.smtp = edSMTP->text();
    campos.porta = edtPorta->text();
    campos.usuario = edUserName->text();
    campos.remetente = edEMail->text();
    campos.tls = chkTLS->isChecked();
    campos.ssl = chkSSL->isChecked();
    campos.autenticacao = CodigosAutenticacao.value(RadioGroup1->checkedId());
    campos.charset = cbbDefaultCharset->currentData().toString();
    // Every line in the list is sent, including the preloaded PDF.
    for (int i = 0; i < ListBox1->count(); ++i)
        campos.anexos.append(ListBox1->item(i)->text());
    campos.senha = senhaDoEnvio(edPassword->text(), m_senhaGuardada);

    const ContaEmail conta = contaDoEnvio(campos, sessao().UsuarioLogado, m_empresa);
    // In the background the send button stays disabled until enviado runs on concluido.
    if (cbUsarThread->isChecked()) {
        m_envio->envia(conta);
        btnENVIAR->setEnabled(false);
        lblSituacao->setText(QStringLiteral("Enviando..."));
        return;
    }
    // In the foreground: the window waits, under a busy cursor, until the server has answered.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back when the method leaves, after enviado has shown the
    // result, even if enviaAgora throws.
    const struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    enviado(m_envio->enviaAgora(conta));
}

void TfrmEnvioEmail::enviado(const QString &erro)
{
    btnENVIAR->setEnabled(true);
    // On failure the status label is cleared and the error text goes to a message box.
    lblSituacao->setText(erro.isEmpty() ? QStringLiteral("E-mail enviado.") : QString());
    if (!erro.isEmpty())
        prompts().error(QStringLiteral("Não foi possível enviar o e-mail.\n") + erro);
}

void TfrmEnvioEmail::btnSairClick()
{
    // A send still going reads the report: the file goes when it is over.
    m_envio->apagaAoTerminar(contexto().ArquivoRelatorioPDF);
    close();
}

void TfrmEnvioEmail::keyPressEvent(QKeyEvent *event)
{
    // Enter stays where it is in this window: the text box takes it as a new line.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    // Every other key goes to the base window's handling.
    TfrmModelo::keyPressEvent(event);
}

#include "moc_UEmail.cpp"
