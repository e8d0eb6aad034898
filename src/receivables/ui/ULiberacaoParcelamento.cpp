/*
 * Asks for a login and password that release the split of a plan's order into other tenders. The
 * opener fills `dados` and `aoLiberar` before showing the window. Liberar, or Enter in the
 * password field, sends the typed login and password with those data to liberaParcelamento and, on
 * success, calls aoLiberar.
 */
#include "ULiberacaoParcelamento.h"

#include "Campos.h"
#include "Componentes.h"
#include "Database.h"
#include "Recusa.h"
#include "Sessao.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmLiberacaoParcelamento::TfrmLiberacaoParcelamento(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmLiberacaoParcelamento"));
    setWindowTitle(QStringLiteral("Liberação de Parcelamento"));
    resize(360, 170);
    // The button bar is hidden; the two buttons sit in the form, under the fields.
    Panel1->hide();
    edtLogin = campoNomeado(Panel2, QStringLiteral("edtLogin"));
    edtSenha = campoNomeado(Panel2, QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    FixaMaiusculas(edtLogin);
    FixaMaiusculas(edtSenha);
    btnSalvar = new QPushButton(QStringLiteral("Liberar"), Panel2);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar [ESC]"), Panel2);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    setBotaoSair(btnCancelar);
    auto *f = new QFormLayout(Panel2);
    f->addRow(QStringLiteral("LOGIN:"), edtLogin);
    f->addRow(QStringLiteral("SENHA:"), edtSenha);
    f->addRow(btnSalvar, btnCancelar);
    edtSenha->installEventFilter(this);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmLiberacaoParcelamento::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::close);
}

bool TfrmLiberacaoParcelamento::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter in the password field releases at once and is consumed, so the event goes no further.
    if (objeto == edtSenha && teclaEnter(evento)) {
        btnSalvarClick();
        return true;
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

void TfrmLiberacaoParcelamento::btnSalvarClick()
{
    // A copy is filled, so `dados` keeps no login or password from one attempt to the next.
    LiberacaoParcelamento l = dados;
    l.login = edtLogin->text();
    l.senha = edtSenha->text();
    try {
        liberaParcelamento(bancoDados(), l);
    } catch (const Recusa &r) {
        // A refused release is shown, and the fields keep their text for another try.
        r.mostra();
        return;
    }
    if (aoLiberar)
        aoLiberar();
}

#include "moc_ULiberacaoParcelamento.cpp"
