/*
 * A service-order item search on TfrmEscolha that searches only on Enter or when a filter changes,
 * never at each keystroke. All four triggers go to PesquisaItensOS, and leituraEmFundo copies the
 * current filters into a lambda that later runs the query against a Database. setModoOrcamento
 * stores two callbacks and shows the two quote-only boxes. Once the callbacks are set, a double
 * click loads the product through the first callback and then either closes the window or inserts
 * the product with a quantity and stays open.
 */
#include "UProcProdOS.h"

#include "Campos.h"
#include "DelegateServicos.h"
#include "PrecosOS.h"
#include "Database.h"
#include "Sessao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

TfrmProcProdOS::TfrmProcProdOS(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("DIGITE A DESCRIÇÃO"), QStringLiteral("Sair [ESC]"),
                  {{"codprod", "CÓDIGO", 70},
                   {"codfabricante", "COD.FABRICANTE", 110},
                   {"marca", "MARCA", 100},
                   {"descricao", "DESCRIÇÃO", 320},
                   {"qtestoque", "ESTOQUE", 70},
                   {"punit", "PREÇO", 80}},
                  QStringLiteral("codprod"))
{
    setObjectName(QStringLiteral("frmProcProdOS"));
    setWindowTitle(QStringLiteral("Procura Itens"));
    resize(860, 520);
    edtFiltro->setObjectName(QStringLiteral("edtProduto"));
    CheckBox1 = new QCheckBox(QStringLiteral("SOMENTE COM ESTOQUE"), Panel2);
    // Unlike the price picker, this search starts with only items in stock.
    CheckBox1->setChecked(true);
    auto *caixa = new QGroupBox(QStringLiteral("FILTRO"), Panel2);
    rgTipo = new QButtonGroup(caixa);
    auto *lt = new QHBoxLayout(caixa);
    const QStringList tipos = {QStringLiteral("PRODUTOS"), QStringLiteral("SERVIÇOS"), QStringLiteral("TODOS")};
    for (int i = 0; i < tipos.size(); ++i) {
        auto *b = new QRadioButton(tipos.at(i), caixa);
        rgTipo->addButton(b, i);
        lt->addWidget(b);
    }
    rgTipo->button(2)->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("INCLUIR SEM FECHAR"), Panel2);
    // Both quote boxes stay hidden until setModoOrcamento shows them, since they matter only when
    // the callbacks exist.
    CheckBox2->hide();
    CheckBox3 = new QCheckBox(QStringLiteral("INFORMAR QUANTIDADE"), Panel2);
    CheckBox3->hide();
    ComboBox1 = new QComboBox(Panel2);
    ComboBox1->addItems({QStringLiteral("DESCRIÇÃO"), QStringLiteral("BARRAS"), QStringLiteral("REFERENCIA"),
                         QStringLiteral("COD.FABRICANTE")});
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("[ENTER PESQUISAR]"), Panel2));
    linha->addWidget(CheckBox1);
    linha->addWidget(caixa);
    linha->addWidget(CheckBox2);
    linha->addWidget(CheckBox3);
    linha->addWidget(new QLabel(QStringLiteral("FILTRO"), Panel2));
    linha->addWidget(ComboBox1);
    linha->addStretch();
    areaOpcoes()->addLayout(linha);
    // Services in yellow, the selected line bold black on white.
    DBGrid1->setItemDelegate(new DelegateServicos({false, true, 0, 0}, DBGrid1));
    // Column 5 is "punit", the price, so only that column gets the delegate with the first option
    // set.
    DBGrid1->setItemDelegateForColumn(5, new DelegateServicos({true, true, 0, 0}, DBGrid1));

    // The list is read on Enter and at each change of a choice, not at every letter.
    disconnect(edtFiltro, &QLineEdit::textChanged, this, &TfrmEscolha::filtroChange);
    // Enter, the stock box, the kind buttons and the field combo all rerun the search with the
    // current text.
    connect(edtFiltro, &QLineEdit::returnPressed, this, &TfrmProcProdOS::PesquisaItensOS);
    connect(CheckBox1, &QCheckBox::toggled, this, &TfrmProcProdOS::PesquisaItensOS);
    connect(rgTipo, &QButtonGroup::idClicked, this, &TfrmProcProdOS::PesquisaItensOS);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmProcProdOS::PesquisaItensOS);
    // The first search runs once every widget read by leituraEmFundo exists.
    PesquisaItensOS();
}

void TfrmProcProdOS::setModoOrcamento(std::function<void(qint64)> carrega, std::function<void(const QString &)> insere)
{
    // A stored loader makes m_carrega non-empty, and DBGrid1DblClick tests exactly that to choose
    // quote behaviour.
    m_carrega = std::move(carrega);
    m_insere = std::move(insere);
    CheckBox2->show();
    CheckBox3->show();
}

void TfrmProcProdOS::DBGrid1DblClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    // Outside quote mode, or with no current row, the plain picker behaviour applies.
    if (!m_carrega || !i.isValid()) {
        TfrmEscolha::DBGrid1DblClick();
        return;
    }
    // The product is loaded before either branch runs, so it reaches the quote whether the window
    // closes or stays open.
    m_carrega(lista->valor(i.row(), QStringLiteral("codprod")).toLongLong());
    // Without "INCLUIR SEM FECHAR", loading alone is the whole action and the dialog closes
    // accepted.
    if (!CheckBox2->isChecked()) {
        accept();
        return;
    }
    // When no quantity is asked, "1" is inserted.
    QString quantidade = QStringLiteral("1");
    if (CheckBox3->isChecked()) {
        bool ok = false;
        const QString resposta = QInputDialog::getText(this, QStringLiteral("Quantidade"), QStringLiteral("Informe a quantidade:"),
                                                       QLineEdit::Normal, QStringLiteral("1"), &ok);
        // A cancelled prompt leaves the product loaded but inserts nothing.
        if (!ok)
            return;
        // Read by the quantity rule: what it refuses is told, never turned into 1.
        try {
            // The parsed value is discarded; this call only checks the text, and a refusal arrives
            // as a thrown Recusa that is shown before returning.
            leNumero(resposta, regraQuantidadeOS(std::nullopt));
        } catch (const Recusa &r) {
            r.mostra();
            return;
        }
        // The trimmed text is what gets inserted, so " 2 " becomes "2".
        quantidade = resposta.trimmed();
    }
    m_insere(quantidade);
}

void TfrmProcProdOS::PesquisaItensOS()
{
    filtroChange();
}

std::function<Tabela(Database &)> TfrmProcProdOS::leituraEmFundo(const QString &texto)
{
    // The field index, kind and stock flag are copied now, so the lambda never touches widgets
    // when it runs. A field index of -1 becomes 0 (DESCRIÇÃO); the kind id is passed as it is.
    return [campo = qMax(0, ComboBox1->currentIndex()), texto, tipo = rgTipo->checkedId(),
            comEstoque = CheckBox1->isChecked()](Database &db) { return procuraProdutosOS(db, campo, texto, tipo, comEstoque); };
}

#include "moc_UProcProdOS.cpp"
