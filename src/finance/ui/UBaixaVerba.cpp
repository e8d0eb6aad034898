/*
 * Settles supplier allowances. The list stays empty until a supplier name is typed, and each
 * keystroke queries verbasEmAberto again and selects the first row. The context menu's Baixar
 * Verba settles the current row through baixaVerba with the session's user and till. The list is
 * then queried again, after a refusal as well as after a success.
 */
#include "UBaixaVerba.h"

#include "Acoes.h"
#include "BaixaVerba.h"
#include "Campos.h"
#include "Prompts.h"
#include "Sessao.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmBaixaVerba::TfrmBaixaVerba(QWidget *parent)
    : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmBaixaVerba"));
    setWindowTitle(QStringLiteral("Baixa de Verba"));
    resize(780, 460);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnSair});
    // btnSair is given to setBotaoSair, so the base's leaving key closes this window.
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &TfrmBaixaVerba::btnSairClick);

    auto *abas = new QTabWidget(Panel2);
    auto *listagem = new QWidget(abas);
    edtFornecedor = campoNomeado(listagem, QStringLiteral("edtFornecedor"));
    FixaMaiusculas(edtFornecedor);
    DestacaFoco(edtFornecedor);
    // Nothing is queried at construction, so the grid starts empty.
    connect(edtFornecedor, &QLineEdit::textChanged, this, &TfrmBaixaVerba::edtFornecedorChange);
    qryVerbas = new ModeloLista({{"dtvencimento", "Vencimento"},
                                 {"vlliq", "Valor"},
                                 {"numped", "OS"},
                                 {"codcli", "Cód.Cliente"},
                                 {"cliente", "Cliente/Fornecedor", 260},
                                 {"dtfaturamento", "Faturamento"}},
                                this);
    DBGrid1 = gradeDaLista(listagem, qryVerbas, QStringLiteral("DBGrid1"));
    PopupMenu1 = new QMenu(this);
    connect(PopupMenu1->addAction(QStringLiteral("Baixar Verba")), &QAction::triggered, this,
            &TfrmBaixaVerba::BaixarVerba1Click);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    auto *l = new QVBoxLayout(listagem);
    l->addWidget(new QLabel(QStringLiteral("DIGITE O NOME DO FORNECEDOR DESEJADO:"), listagem));
    l->addWidget(edtFornecedor);
    l->addWidget(DBGrid1, 1);
    abas->addTab(listagem, QStringLiteral("Listagem"));
    (new QVBoxLayout(Panel2))->addWidget(abas);
}

void TfrmBaixaVerba::edtFornecedorChange()
{
    // The first matching row becomes current, so the menu action acts on it without a click.
    qryVerbas->setTabela(verbasEmAberto(bancoDados(), edtFornecedor->text()));
    if (qryVerbas->rowCount() > 0)
        DBGrid1->setCurrentIndex(qryVerbas->index(0, 0));
}

void TfrmBaixaVerba::BaixarVerba1Click()
{
    const QModelIndex i = DBGrid1->currentIndex();
    // With no current row the action does nothing.
    if (!i.isValid())
        return;
    exigeDireito(sessao().QueryLogin, QStringLiteral("OpBaixaVerba"));
    // Declining the question does nothing and shows no message.
    if (!prompts().question(QStringLiteral("Deseja baixar essa verba?")))
        return;
    try {
        // The key comes from the row's codrec value, which is read from the table even though it
        // is not one of the grid's columns.
        baixaVerba(bancoDados(), qryVerbas->valor(i.row(), QStringLiteral("codrec")).toLongLong(), quemPortaDaSessao(),
                   sessao().CodCaixaUsuario);
    } catch (const Recusa &r) {
        r.mostra();
        // The list is queried again so that it reflects the allowance's current state after the
        // refusal.
        edtFornecedorChange();
        return;
    }
    prompts().info(QStringLiteral("Verba baixada com sucesso."), QStringLiteral("Informação"));
    // A settled allowance drops out of the open list.
    edtFornecedorChange();
}

void TfrmBaixaVerba::btnSairClick()
{
    close();
}

#include "moc_UBaixaVerba.cpp"
