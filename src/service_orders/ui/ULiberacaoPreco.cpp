/*
 * A small modal dialog asking for a login and a password. OK accepts the dialog and Cancelar
 * rejects it, and the caller reads edtLogin and edtSenha after exec. Cancelar is also the dialog's
 * exit button, and the password's characters are hidden as they are typed.
 */
#include "ULiberacaoPreco.h"

#include "Campos.h"
#include "Componentes.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmLiberacaoPreco::TfrmLiberacaoPreco(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmLiberacaoPreco"));
    setWindowTitle(QString());
    resize(340, 200);
    BitBtn1 = botaoDaBarra(QStringLiteral("OK"), QStringLiteral("BitBtn1"), Panel1);
    BitBtn2 = botaoDaBarra(QStringLiteral("Cancelar"), QStringLiteral("BitBtn2"), Panel1);
    poeNaBarra({BitBtn1, BitBtn2});
    setBotaoSair(BitBtn2);
    // The result of exec tells the caller which button closed the dialog: Accepted for OK,
    // Rejected for Cancelar.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    auto *titulo = rotuloNegrito(QStringLiteral("Liberação de Preço"), Panel2, 3);
    edtLogin = campoNomeado(Panel2, QStringLiteral("edtLogin"));
    FixaMaiusculas(edtLogin);
    edtSenha = campoNomeado(Panel2, QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    FixaMaiusculas(edtSenha);
    for (QWidget *w : std::initializer_list<QWidget *>{edtLogin, edtSenha})
        DestacaFoco(w);
    auto *l = new QVBoxLayout(Panel2);
    l->addWidget(titulo);
    auto *f2 = new QFormLayout;
    f2->addRow(QStringLiteral("Login:"), edtLogin);
    f2->addRow(QStringLiteral("Senha:"), edtSenha);
    l->addLayout(f2);
    l->addStretch();
}

#include "moc_ULiberacaoPreco.cpp"
