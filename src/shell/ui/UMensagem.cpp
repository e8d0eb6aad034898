/*
 * Modal pop-up that shows one message beside a blinking warning icon. Every way out goes through
 * btnOKClick: OK, ESC and any other reject path. btnOKClick stamps the message as read through
 * marcaMensagemLida and then closes the dialog with accept.
 */
#include "UMensagem.h"

#include "Campos.h"
#include "Database.h"

#include "Mensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

TfrmMensagem::TfrmMensagem(Database &db, qint64 codMensagem, const QString &mensagem, QWidget *parent)
    : QDialog(parent), m_db(db), m_codMensagemAtual(codMensagem)
{
    setObjectName(QStringLiteral("frmMensagem"));
    setWindowTitle(QStringLiteral("Mensagem"));
    // A dialog frame without a close box: OK is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    imgAviso = rotuloNomeado(this, QStringLiteral("imgAviso"));
    imgAviso->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(96, 96));
    // The standard icon is drawn at a fixed 96 by 96 whatever its native size.
    imgAviso->setScaledContents(true);
    imgAviso->setFixedSize(96, 96);
    auto *esquerda = new QWidget(this);
    // The fixed-width column keeps the memo from shifting while the icon is hidden during
    // blinking.
    esquerda->setFixedWidth(112);
    auto *layoutEsquerda = new QVBoxLayout(esquerda);
    layoutEsquerda->addWidget(imgAviso, 0, Qt::AlignHCenter | Qt::AlignTop);
    layoutEsquerda->addStretch();

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(mensagem);
    QFont fonte = Memo1->font();
    fonte.setPointSize(12);
    Memo1->setFont(fonte);

    btnOK = new QPushButton(QStringLiteral("OK [ESC]"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &TfrmMensagem::btnOKClick);

    auto *meio = new QHBoxLayout;
    meio->addWidget(esquerda);
    meio->addWidget(Memo1, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btnOK);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(meio, 1);
    layout->addLayout(rodape);
    resize(520, 260);

    // The warning blinks until the user confirms.
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    // Toggles the icon every 500 ms, so it shows for half of each second.
    connect(Timer1, &QTimer::timeout, this, [this] { imgAviso->setHidden(!imgAviso->isHidden()); });
    Timer1->start();
}

void TfrmMensagem::btnOKClick()
{
    // The pop-up always closes; a message whose stamp failed simply shows again later.
    try {
        // The read stamp uses the code given at construction.
        marcaMensagemLida(m_db, m_codMensagemAtual);
    } catch (const DbError &) {
        accept();
        // The dialog is already accepted before the database error is passed on to the caller.
        throw;
    }
    accept();
}

void TfrmMensagem::reject()
{
    // ESC and the window's own close both come here, so they stamp the message exactly as OK does.
    btnOKClick();
}

#include "moc_UMensagem.cpp"
