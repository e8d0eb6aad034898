/*
 * Lets the operator pick a customer for the cashier's current order. Each change of Edit1 re-reads
 * the customer list through clientesAlteraCliente and selects its first row. Down in the field
 * moves to the grid, and Enter or a double-click in the grid takes the selected customer. Taking
 * it needs a current order, the operator's confirmation and the OpAlteraCliente right. Then
 * alteraClientePedido stores the change, the cashier's order list is refreshed and the window
 * closes.
 */
#include "UAlteraCliente.h"

#include "Acoes.h"
#include "AlteraCliente.h"
#include "Campos.h"
#include "Componentes.h"
#include "Database.h"
#include "Login.h"
#include "ModeloLista.h"
#include "Prompts.h"
#include "Sessao.h"
#include "TextHelpers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmAlteraCliente::TfrmAlteraCliente(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmAlteraCliente"));
    setWindowTitle(QStringLiteral("Altera Cliente"));
    resize(760, 480);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnSair});
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);

    const auto &caixa = contexto().caixa;
    // With no cashier or no current order the label reads just "PEDIDO: ".
    const QString numped = caixa && caixa->pedidoAtual ? caixa->pedidoAtual->text(QStringLiteral("numped")) : QString();
    lblPedido = rotuloNomeado(Panel2, QStringLiteral("lblPedido"), QStringLiteral("PEDIDO: ") + numped);
    Edit1 = campoNomeado(Panel2, QStringLiteral("Edit1"));
    FixaMaiusculas(Edit1);
    Edit1->installEventFilter(this);
    qryCliente = new ModeloLista({{"codcli", "CÓDIGO", 80}, {"cliente", "CLIENTE", 330}, {"fantasia", "FANTASIA"}}, this);
    DBGrid1 = gradeDaLista(Panel2, qryCliente, QStringLiteral("DBGrid1"));
    DBGrid1->installEventFilter(this);
    auto *l = new QVBoxLayout(Panel2);
    l->addWidget(lblPedido);
    l->addWidget(Edit1);
    l->addWidget(DBGrid1, 1);

    connect(Edit1, &QLineEdit::textChanged, this, &TfrmAlteraCliente::Edit1Change);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmAlteraCliente::DBGrid1DblClick);
    // Run once so the list is filled before anything is typed.
    Edit1Change();
}

void TfrmAlteraCliente::Edit1Change()
{
    qryCliente->setTabela(clientesAlteraCliente(bancoDados(), Edit1->text()));
    // Selecting row 0 lets Enter in the grid take a customer without first moving the cursor. An
    // empty result leaves no current index, which DBGrid1DblClick ignores.
    if (qryCliente->rowCount() > 0)
        DBGrid1->setCurrentIndex(qryCliente->index(0, 0));
}

bool TfrmAlteraCliente::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Returning true consumes the key, so the field never sees it.
        if (objeto == Edit1 && tecla == Qt::Key_Down) {
            DBGrid1->setFocus();
            return true;
        }
        if (objeto == DBGrid1 && teclaEnter(evento)) {
            DBGrid1DblClick();
            return true;
        }
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

void TfrmAlteraCliente::DBGrid1DblClick()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid())
        return;
    const qint64 codcli = qryCliente->valor(atual.row(), QStringLiteral("codcli")).toLongLong();
    auto &caixa = contexto().caixa;
    // The cashier may have no current order at this point; then only a warning is shown and
    // nothing is changed.
    if (!caixa || !caixa->pedidoAtual) {
        prompts().warning(QStringLiteral("Nenhum pedido selecionado no caixa."));
        return;
    }
    const qint64 numped = caixa->pedidoAtual->integer(QStringLiteral("numped"));
    if (!prompts().question(QStringLiteral("Deseja alterar o cliente deste pedido?")))
        return;
    Database &db = bancoDados();
    // The right is read again from the user's row as it stands now.
    exigeDireito(linhaDoUsuario(db, SoNumeros(sessao().CodUsuarioLogado).toLongLong()), QStringLiteral("OpAlteraCliente"));
    try {
        alteraClientePedido(db, numped, codcli);
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    // The refresh callback is optional and is only run when the cashier has set it.
    if (caixa && caixa->atualizaPedidos)
        caixa->atualizaPedidos();
    close();
}

#include "moc_UAlteraCliente.cpp"
