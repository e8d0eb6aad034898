/*
 * Builds the common dialog frame: a bar frame above a work frame. It also prepares the support
 * mail account from the session, lays out the register button bar and maps keys. keyPressEvent
 * gives every subclass the same Enter, F7 and ESC behaviour. setBotaoSair and setF7AbreConsulta
 * let a subclass change the ESC and F7 parts.
 */
#include "UModelo.h"

#include "Campos.h"
#include "Database.h"
#include "Janelas.h"
#include "Paths.h"
#include "Sessao.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QKeyEvent>
#include <QVBoxLayout>

TfrmModelo::TfrmModelo(QWidget *parent) : QDialog(parent)
{
    // Only a title bar and a close button, with no minimize or maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(613, 407);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setMinimumHeight(41);
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Sunken);
    layout->addWidget(Panel1);
    // Stretch factor 1 gives Panel2 all the extra height, so Panel1 keeps the bar's height.
    layout->addWidget(Panel2, 1);
    // Run in the constructor, so it reads sessao() each time a window is built. The name is the
    // logged-in user, " - ", and the company's fantasia column.
    ConfiguraEmail();
}

void TfrmModelo::ConfiguraEmail()
{
    EnviarMail = ContaEmail::suporte(Paths::settingsFile(), sessao().UsuarioLogado + QStringLiteral(" - ")
                                                                + sessao().qryEmpresa.text(QStringLiteral("fantasia")));
}

BarraCadastro TfrmModelo::criaBarraCadastro()
{
    const BarraCadastro barra{botaoDaBarra(QStringLiteral("Novo"), QStringLiteral("btnNovo"), Panel1),
                              botaoDaBarra(QStringLiteral("Editar"), QStringLiteral("btnAlterar"), Panel1),
                              botaoDaBarra(QStringLiteral("Salvar"), QStringLiteral("btnSalvar"), Panel1),
                              botaoDaBarra(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), Panel1),
                              botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1)};
    poeNaBarra({barra.btnNovo, barra.btnAlterar, barra.btnSalvar, barra.btnCancelar, barra.btnSair});
    // From here on ESC clicks this Sair button.
    setBotaoSair(barra.btnSair);
    return barra;
}

void TfrmModelo::poeNaBarra(std::initializer_list<QPushButton *> botoes)
{
    auto *layout = new QHBoxLayout(Panel1);
    layout->setContentsMargins(6, 4, 6, 4);
    for (QPushButton *b : botoes)
        layout->addWidget(b);
    // The stretch after the buttons keeps them packed at the left.
    layout->addStretch();
}

void TfrmModelo::abreConsultaProdutos()
{
    abreJanela(QStringLiteral("TfrmConsultaProdutos"), this);
}

void TfrmModelo::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F7:
        // With F7 switched off, the key falls through to QDialog's handling.
        if (m_f7AbreConsulta) {
            abreConsultaProdutos();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves to the next control like Tab. It is never passed to QDialog, so it never
        // presses a default button.
        focusNextChild();
        return;
    // With no exit button set, as in TfrmCadastroSimples, ESC is simply swallowed. QDialog's own
    // handling would reject the dialog.
    case Qt::Key_Escape:
        if (m_botaoSair)
            m_botaoSair->click();
        return; // ESC never closes a window behind its exit button's back
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

#include "moc_UModelo.cpp"
