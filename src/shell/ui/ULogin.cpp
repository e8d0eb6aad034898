/*
 * Frameless login dialog painted with a gradient and an optional background picture from the
 * support settings. Return moves from field to field and submits from the password field. Leaving
 * the password field also submits, except when the user is heading for Cancelar. BitBtn1Click
 * passes the name and password to entrar with the database and session. On a wrong password it
 * clears the password; on a disabled user it records the fact and rejects; on success it accepts.
 * ESC is ignored, so of the dialog's own controls only Cancelar rejects without a login attempt.
 */
#include "ULogin.h"

#include "Campos.h"
#include "Login.h"
#include "Paths.h"
#include "Prompts.h"
#include "Suporte.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Takes the font by value and returns a bold copy at the given point size.
QFont fonteNegrito(QFont fonte, int pontos)
{
    fonte.setPointSize(pontos);
    fonte.setBold(true);
    return fonte;
}

} // namespace

TLogin::TLogin(Database &db, Sessao &sessao, QWidget *parent) : QDialog(parent), m_db(db), m_sessao(sessao)
{
    setObjectName(QStringLiteral("Login"));
    // No title bar and no close box, so the dialog ends only through the calls below.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Colours and fonts by palette rather than a style sheet: the first style sheet of a run
    // costs the start several milliseconds, and this window is the first one shown.
    QPalette cores = palette();
    cores.setColor(QPalette::WindowText, Qt::white);
    setPalette(cores);

    auto *titulo = rotuloNomeado(this, QStringLiteral("titulo"), QStringLiteral("Login do Sistema"));
    titulo->setFont(fonteNegrito(titulo->font(), 16));
    auto *produto = rotuloNomeado(this, QStringLiteral("produto"), QStringLiteral("Taliscar"));
    produto->setFont(fonteNegrito(produto->font(), 26));
    QPalette dourado = produto->palette();
    dourado.setColor(QPalette::WindowText, QColor(0xf0, 0xc0, 0x40));
    produto->setPalette(dourado);

    ValorNome = new QLineEdit(this);
    // At most 15 characters for the name and 7 for the password.
    ValorNome->setMaxLength(15);
    ValorNome->setToolTip(QStringLiteral("Digite seu nome de login"));
    fixaCaixa(ValorNome, true);
    ValorSenha = new QLineEdit(this);
    ValorSenha->setMaxLength(7);
    ValorSenha->setEchoMode(QLineEdit::Password);
    ValorSenha->setToolTip(QStringLiteral("Digete a sua senha (máximo de 7 dígitos"));
    fixaCaixa(ValorSenha, false);
    // Watches the password field's focus-out, which submits in eventFilter.
    ValorSenha->installEventFilter(this);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TLogin::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    const ContatoSuporte contato = contatoSuporte(Paths::settingsFile());
    lblSite = rotuloNomeado(this, QStringLiteral("lblSite"), contato.site);
    lblTelefone = rotuloNomeado(this, QStringLiteral("lblTelefone"), contato.telefones);
    // An empty or unloadable image name leaves m_fundo null, so only the gradient is drawn.
    if (!contato.imagemLogin.isEmpty())
        m_fundo.load(contato.imagemLogin);

    auto *campos = new QFormLayout;
    campos->addRow(new QLabel(QStringLiteral("Usuário:"), this), ValorNome);
    campos->addRow(new QLabel(QStringLiteral("Senha:"), this), ValorSenha);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 24, 30, 24);
    layout->addWidget(produto, 0, Qt::AlignHCenter);
    layout->addWidget(titulo, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addLayout(campos);
    layout->addSpacing(8);
    layout->addLayout(botoes);
    layout->addStretch();
    layout->addWidget(lblSite, 0, Qt::AlignHCenter);
    layout->addWidget(lblTelefone, 0, Qt::AlignHCenter);
    setFixedSize(380, 300);
}

void TLogin::paintEvent(QPaintEvent *event)
{
    // The gradient covers the whole window after the base paint, and the picture, if any, is
    // stretched over it.
    QDialog::paintEvent(event);
    QPainter pintor(this);
    QLinearGradient degrade(0, 0, 0, height());
    degrade.setColorAt(0, QColor(0x1f, 0x3b, 0x63));
    degrade.setColorAt(1, QColor(0x0d, 0x1b, 0x2e));
    pintor.fillRect(rect(), degrade);
    if (!m_fundo.isNull())
        pintor.drawPixmap(rect(), m_fundo);
}

void TLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the name field each time the dialog appears.
    ValorNome->setFocus();
}

void TLogin::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // For example, Return in the name field moves to the password field; Return in the
        // password field submits.
        if (ValorSenha->hasFocus())
            BitBtn1Click();
        else
            focusNextChild();
        return;
    }
    if (event->key() == Qt::Key_Escape)
        return; // only Cancelar ends the run
    QDialog::keyPressEvent(event);
}

bool TLogin::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the password field submits, unless the user is going to Cancelar.
    if (watched == ValorSenha && event->type() == QEvent::FocusOut && isVisible() && !BitBtn2->underMouse()
        && !BitBtn2->hasFocus() && !BitBtn1->underMouse())
        BitBtn1Click();
    // The submit conditions are checked on the line above. isVisible stops a submit while the
    // dialog hides after accept or reject. The OK test leaves that click to submit once through
    // its own signal.
    return QDialog::eventFilter(watched, event);
}

void TLogin::BitBtn1Click()
{
    // A message box opened below takes focus from the password field, and that focus-out would
    // call back in through eventFilter. The flag stops that second attempt.
    if (m_entrando)
        return;
    m_entrando = true;
    struct Fim {
        bool &flag;
        // Clears the flag on every return and on an exception, so the next attempt is allowed.
        ~Fim() { flag = false; }
    } fim{m_entrando};

    switch (entrar(m_db, m_sessao, ValorNome->text(), ValorSenha->text())) {
    case ResultadoLogin::SenhaErrada:
        prompts().warning(QStringLiteral("Senha ou login errado."), QStringLiteral("Informação"));
        // Only the password is cleared; the name stays so the user can correct either.
        ValorSenha->clear();
        ValorNome->setFocus();
        return;
    case ResultadoLogin::NaoAutorizado:
        prompts().error(QStringLiteral("Você está cadastrado no sistema, mas, não \npossui autorização para usá-lo neste "
                                       "momento. \n\nConsulte o administrador do sistema."),
                        QStringLiteral("Login não autorizado"));
        // Read through naoAutorizado() after the dialog returns, to tell this reject apart from
        // Cancelar.
        m_naoAutorizado = true;
        reject();
        return;
    case ResultadoLogin::Ok:
        accept();
        return;
    }
}

#include "moc_ULogin.cpp"
