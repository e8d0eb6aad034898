/*
 * A product-and-service picker built on TfrmEscolha that shows each item's price for every kind of
 * tender, with filters for stock and item kind. The constructor builds the columns, the tender
 * label, the filter widgets and the price-column delegates. Both filters and the typed text reach
 * the query through leLista. On a double click, DBGrid1DblClick looks up the chosen item's price
 * for the tender given at construction and keeps it in m_preco, where precoEscolhido reads it
 * afterwards.
 */
#include "UPrecoFormaPgto.h"

#include "Campos.h"
#include "Componentes.h"
#include "DelegateServicos.h"
#include "Database.h"
#include "PrecoFormaPgto.h"
#include "Prompts.h"
#include "Sessao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>

TfrmPrecoFormaPgto::TfrmPrecoFormaPgto(std::optional<qint64> codMoeda, QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("DIGITE A DESCRIÇÃO DO PRODUTO"), QStringLiteral("Sair [ESC]"),
                  {{"CODIGO", "CODIGO", 70},
                   {"Referencia", "REFERENCIA", 80},
                   {"DESCRICAO", "DESCRIÇÃO", 220},
                   {"und", "UND", 40},
                   {"qtestoque", "ESTOQUE", 64},
                   {"marca", "MARCA", 80},
                   {"PRECO", "PREÇO", 80},
                   {"DINHEIRO", "DINHEIRO", 80},
                   {"DEBITO", "DÉBITO", 80},
                   {"CARTAO", "CARTÃO", 80},
                   {"CHEQUE", "CHEQUE", 80},
                   {"PROMISSORIA", "PROMISSÓRIA", 96},
                   {"DUPLICATA", "DUPLICATA", 80}},
                  QStringLiteral("CODIGO")),
      m_codMoeda(codMoeda)
{
    setObjectName(QStringLiteral("frmPrecoFormaPgto"));
    setWindowTitle(QStringLiteral("PREÇO POR FORMA DE PAGAMENTO"));
    resize(1180, 560);
    edtFiltro->setObjectName(QStringLiteral("edtProduto"));
    lblmoeda = rotuloNomeado(Panel2, QStringLiteral("lblmoeda"));
    poeNegrito(lblmoeda);
    // With no tender code the label reads "TODAS"; otherwise the tender's name is read from the
    // database once, at construction.
    lblmoeda->setText(m_codMoeda ? nomeDaMoeda(bancoDados(), *m_codMoeda) : QStringLiteral("TODAS"));
    CheckBox1 = new QCheckBox(QStringLiteral("SOMENTE COM ESTOQUE"), Panel2);
    auto *caixa = new QGroupBox(QStringLiteral("TIPO DE PRODUTO:"), Panel2);
    rgTipo = new QButtonGroup(caixa);
    auto *g = new QGridLayout(caixa);
    const QStringList tipos = {QStringLiteral("PRODUTOS"), QStringLiteral("SERVIÇOS"), QStringLiteral("TODOS")};
    for (int i = 0; i < tipos.size(); ++i) {
        auto *b = new QRadioButton(tipos.at(i), caixa);
        rgTipo->addButton(b, i);
        g->addWidget(b, i / 2, i % 2);
    }
    rgTipo->button(2)->setChecked(true);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("FORMA DE PAGAMENTO:"), Panel2));
    linha->addWidget(lblmoeda);
    linha->addSpacing(20);
    linha->addWidget(CheckBox1);
    linha->addWidget(caixa);
    linha->addStretch();
    areaOpcoes()->addLayout(linha);
    // Ticking the stock box reloads the list through the same path the filter text uses, and so
    // does clicking a kind button.
    connect(CheckBox1, &QCheckBox::toggled, this, &TfrmEscolha::filtroChange);
    connect(rgTipo, &QButtonGroup::idClicked, this, &TfrmEscolha::filtroChange);
    // Services in yellow; the selected line white with bold black text, the others smaller.
    DBGrid1->setItemDelegate(new DelegateServicos({false, true, 10, 8}, DBGrid1));
    // Indexes 6 to 12 are PRECO through DUPLICATA in the column list, with CODIGO at 0. Each gets
    // a delegate that differs from the row-wide one only in its first option.
    for (int c = 6; c <= 12; ++c)
        DBGrid1->setItemDelegateForColumn(c, new DelegateServicos({true, true, 10, 8}, DBGrid1));
    ajustaLarguras(DBGrid1, lista->colunas());
    // The first load runs last because leLista reads rgTipo and CheckBox1, which exist only from
    // this point on.
    filtroChange();
}

Tabela TfrmPrecoFormaPgto::leLista(const QString &texto)
{
    return listaPrecoFormaPgto(bancoDados(), texto, TipoItemPreco(qMax(0, rgTipo->checkedId())), CheckBox1->isChecked());
}

void TfrmPrecoFormaPgto::DBGrid1DblClick()
{
    // With an empty list there is no row to price, so the user is warned and the choice is not
    // made.
    if (lista->rowCount() == 0) {
        prompts().warning(QStringLiteral("Selecione um produto ou serviço para prosseguir"));
        return;
    }
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    // Without a tender code, 0 is passed as the tender. The price is stored before the base
    // handler runs, so precoEscolhido already has it whatever that handler does next.
    m_preco = precoPorFormaPgto(bancoDados(), lista->valor(i.row(), QStringLiteral("CODIGO")).toLongLong(),
                                m_codMoeda.value_or(0));
    TfrmEscolha::DBGrid1DblClick();
}

#include "moc_UPrecoFormaPgto.cpp"
