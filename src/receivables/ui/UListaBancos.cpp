/*
 * Lists the banks for a choice, filtered by the typed name through pesquisaBancos. Each
 * double-click hands the row's "codbanco" to the callback given at construction, and
 * abreListaBancos runs the window modally.
 */
#include "UListaBancos.h"

#include "ListaBancos.h"
#include "Sessao.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

TfrmListaBancos::TfrmListaBancos(QWidget *parent, std::function<void(qint64)> aoEscolher)
    : TfrmEscolha(parent, QStringLiteral("Digite o nome do banco:"), QStringLiteral("Sair [ESC]"),
                  {{"codbanco", "Código"}, {"banco", "Banco"}}, QStringLiteral("codbanco")),
      m_aoEscolher(std::move(aoEscolher))
{
    setObjectName(QStringLiteral("frmListaBancos"));
    setWindowTitle(QStringLiteral("Relação de Bancos"));
    edtFiltro->setObjectName(QStringLiteral("Edit1"));
    setBotaoSair(btnSair);
    filtroChange(); // the whole list on opening
}

Tabela TfrmListaBancos::leLista(const QString &texto)
{
    return pesquisaBancos(bancoDados(), texto);
}

void TfrmListaBancos::DBGrid1DblClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    // With no row selected or no callback, a double-click does nothing.
    if (!i.isValid() || !m_aoEscolher)
        return;
    m_aoEscolher(lista->valor(i.row(), QStringLiteral("codbanco")).toLongLong());
}

void abreListaBancos(QWidget *owner, const std::function<void(qint64)> &aoEscolher)
{
    // The window lives on the stack and exec blocks, so abreListaBancos returns only after the
    // list is closed.
    TfrmListaBancos janela(owner, aoEscolher);
    janela.exec();
}

#include "moc_UListaBancos.cpp"
