/*
 * About dialog of fixed size. A raised header frame holds the maker's name and a mail button,
 * above a memo of fixed descriptive text. The dialog is centred on the primary screen. The button
 * builds a contact link from the support settings read from the settings file and hands it to the
 * desktop to open.
 */
#include "UInformes.h"

#include "Paths.h"
#include "Suporte.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmInformes::TfrmInformes(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInformes"));
    setWindowTitle(QStringLiteral("Informações sobre o sistema"));
    // A fixed frame with only the system menu.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    auto *topo = new QFrame(this);
    topo->setFrameShape(QFrame::Panel);
    topo->setFrameShadow(QFrame::Raised);
    auto *nome = new QLabel(QStringLiteral("Orvane Sistemas"), topo);
    nome->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: #1f3b63;"));
    Button1 = new QPushButton(QStringLiteral("Mande um E-mail"), topo);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TfrmInformes::Button1Click);
    auto *tl = new QHBoxLayout(topo);
    tl->addWidget(nome);
    tl->addStretch();
    tl->addWidget(Button1);

    // Typed text is not kept: the memo is only read.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #a6caf0; color: black; }"));
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The text is set once here and never saved; anything typed into it is lost when the dialog
    // closes.
    Memo1->setPlainText(QStringLiteral(
        "Taliscar - Sistema de gestão para oficinas e centros automotivos.\n\n"
        "Ordens de serviço, vendas, caixa, parcelamentos e contas a receber, contas a pagar, "
        "comissões, cadastros, estoque por filial e relatórios gerenciais, num só programa "
        "ligado ao banco de dados da empresa.\n\n"
        "Desenvolvido por Orvane Sistemas. Para dúvidas, sugestões ou suporte, use o botão "
        "\"Mande um E-mail\" ou o botão \"Suporte\" da janela principal."));

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(topo);
    l->addWidget(Memo1, 1);
    // The size is fixed before centring, so rect() already has the final dimensions.
    setFixedSize(520, 300);
    // primaryScreen can be null when no screen is present; the dialog then keeps its default
    // position.
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

void TfrmInformes::Button1Click()
{
    // The settings file is read on every click, so a changed contact is used without restarting.
    QDesktopServices::openUrl(linkDeContato(contatoSuporte(Paths::settingsFile()).contato));
}

#include "moc_UInformes.cpp"
