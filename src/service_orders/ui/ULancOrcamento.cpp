/*
 * Builds a quick quote as a list of priced lines held in memory, and then prints it. Typing a
 * product code looks up a product row and stores it in qryProcuraItensAfterOpen. That step shows
 * the product, sets the quantity to 1 and runs CalculaValorUnitario, which then runs
 * CalculaSubTotal. btnInserirClick adds an ItemOrcamento to ClientDataSet1 and adds a matching row
 * to the end of DBGrid1. Excluir1Click removes the same index from both, so row i of the grid must
 * always be item i of the list. After each change the totals are recomputed from the list, and
 * both print buttons build a header with cabecalho.
 */
#include "ULancOrcamento.h"

#include "Campos.h"
#include "Componentes.h"
#include "Cupom.h"
#include "Database.h"
#include "ImpressaoTexto.h"
#include "ModeloLista.h"
#include "Paths.h"
#include "PrecosOS.h"
#include "Prompts.h"
#include "Sessao.h"
#include "UProcProdOS.h"
#include "Visualizacao.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmLancOrcamento::TfrmLancOrcamento(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmLancOrcamento"));
    setWindowTitle(QStringLiteral("DIGITAÇÃO DE ORÇAMENTO"));
    resize(900, 560);
    btnImprimir = botaoDaBarra(QStringLiteral("ORÇAMENTO RÁPIDO"), QStringLiteral("btnImprimir"), Panel1);
    btnA4 = botaoDaBarra(QStringLiteral("ORÇAMENTO A4"), QStringLiteral("btnA4"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnImprimir, btnA4, btnSair});
    setBotaoSair(btnSair);
    // Sair empties the quote lines before closing the dialog.
    connect(btnSair, &QPushButton::clicked, this, [this] {
        ClientDataSet1.clear();
        close();
    });
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmLancOrcamento::btnImprimirClick);
    connect(btnA4, &QPushButton::clicked, this, &TfrmLancOrcamento::btnA4Click);

    edtCodProd = new CampoNumero(Panel2);
    edtCodProd->setObjectName(QStringLiteral("edtCodProd"));
    edtQTDE = campoNomeado(Panel2, QStringLiteral("edtQTDE"), QStringLiteral("0,0"));
    // No product is loaded yet, so this applies the quantity rule for no product;
    // qryProcuraItensAfterOpen applies it again for each product it loads.
    aplicaRegra(edtQTDE, regraQuantidadeOS(std::nullopt));
    edtUNIT = new CampoValor(RegraNumero::valor(QStringLiteral("Valor Unitário")), Panel2);
    edtUNIT->setObjectName(QStringLiteral("edtUNIT"));
    edtSUBTOTAL = campoNomeado(Panel2, QStringLiteral("edtSUBTOTAL"));
    edtSUBTOTAL->setReadOnly(true);
    edtSUBTOTAL->setStyleSheet(QStringLiteral("background: #ffffe1;"));
    edtDesconto = new CampoValor(QStringLiteral("Desconto"), Panel2);
    edtDesconto->hide();
    btnInserir = new QPushButton(QStringLiteral("INSERIR"), Panel2);
    btnInserir->setObjectName(QStringLiteral("btnInserir"));
    lblDescricao = new QLabel(Panel2);
    lblPreco = new QLabel(Panel2);
    lblMenorPreco = new QLabel(Panel2);
    lblEstoque = new QLabel(Panel2);
    // Each of these fields passes its events through eventFilter, but only Enter in edtCodProd and
    // edtSUBTOTAL is handled there; every other event goes on to TfrmModelo.
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodProd, edtQTDE, edtUNIT, edtSUBTOTAL}) {
        DestacaFoco(w);
        w->installEventFilter(this);
    }

    DBGrid1 = new QTableWidget(0, 5, Panel2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("QTDE"),
                                        QStringLiteral("PR.VENDA"), QStringLiteral("VL.TOTAL")});
    gradeSomenteLeitura(DBGrid1);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->setColumnWidth(0, 80);
    DBGrid1->setColumnWidth(1, 360);
    // The filter lets the Delete key remove the current line, the same as the context menu's
    // "Excluir".
    DBGrid1->installEventFilter(this);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is a child of the grid, so the grid owns it and deletes it with itself.
    auto *menu = new QMenu(DBGrid1);
    connect(menu->addAction(QStringLiteral("Excluir")), &QAction::triggered, this, &TfrmLancOrcamento::Excluir1Click);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    lblTotalServicos = rotuloNegrito(QString(), Panel2);
    lblTotalProdutos = rotuloNegrito(QString(), Panel2);
    lblTotalLiquido = rotuloNegrito(QString(), Panel2);
    for (QLabel *total : {lblTotalServicos, lblTotalProdutos, lblTotalLiquido}) {
        total->setMinimumWidth(90);
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    edtValidade = new CampoData(Panel2);
    edtValidade->setObjectName(QStringLiteral("edtValidade"));
    auto *lblValidade = new QLabel(QStringLiteral("Validade da Propósta"), Panel2);

    auto *g = new QGridLayout;
    const QStringList rotulos = {QStringLiteral("Código do Produto/Serviço:"), QStringLiteral("Qtde:"),
                                 QStringLiteral("Valor Unitário:"), QStringLiteral("Sub. Total:")};
    const QList<QWidget *> campos = {edtCodProd, edtQTDE, edtUNIT, edtSUBTOTAL};
    for (int i = 0; i < campos.size(); ++i) {
        g->addWidget(rotuloNegrito(rotulos.at(i), Panel2), 0, i);
        g->addWidget(campos.at(i), 1, i);
    }
    g->addWidget(btnInserir, 1, 4);
    auto *produto = new QHBoxLayout;
    for (const auto &[texto, rotulo] : {std::pair{QStringLiteral("Item/Serviço:"), lblDescricao},
                                        std::pair{QStringLiteral("Preço Unitário:"), lblPreco},
                                        std::pair{QStringLiteral("Menor Preço:"), lblMenorPreco},
                                        std::pair{QStringLiteral("Estoque:"), lblEstoque}}) {
        produto->addWidget(rotuloNegrito(texto, Panel2));
        produto->addWidget(rotulo, rotulo == lblDescricao ? 3 : 1);
    }
    auto *totais = new QHBoxLayout;
    totais->addWidget(lblValidade);
    totais->addWidget(edtValidade);
    totais->addStretch();
    for (const auto &[texto, rotulo] : {std::pair{QStringLiteral("Total Serviços:"), lblTotalServicos},
                                        std::pair{QStringLiteral("Total Produtos:"), lblTotalProdutos},
                                        std::pair{QStringLiteral("Total Líquido:"), lblTotalLiquido}}) {
        totais->addWidget(rotuloNegrito(texto, Panel2));
        totais->addWidget(rotulo);
        totais->addSpacing(12);
    }
    auto *l = new QVBoxLayout(Panel2);
    l->addLayout(g);
    l->addLayout(produto);
    l->addWidget(DBGrid1, 1);
    l->addLayout(totais);

    // The lookup runs on every keystroke, not only on Enter. A code that matches nothing leaves
    // qryProcuraItens empty and blanks the product labels.
    connect(edtCodProd, &QLineEdit::textChanged, this,
            [this] { qryProcuraItensAfterOpen(produtoPeloCodigo(bancoDados(), edtCodProd->text())); });
    // A change in quantity recomputes the unit price, which also recomputes the subtotal. A change
    // in the unit price recomputes only the subtotal.
    connect(edtQTDE, &QLineEdit::textChanged, this, &TfrmLancOrcamento::CalculaValorUnitario);
    connect(edtUNIT, &QLineEdit::textChanged, this, &TfrmLancOrcamento::CalculaSubTotal);
    connect(btnInserir, &QPushButton::clicked, this, &TfrmLancOrcamento::btnInserirClick);

    // The A4 proposal and its validity are for the installation that asks for them (setting
    // "ordemServico/cnpjOrcamentoA4", the session company's tax number).
    QSettings ini(Paths::settingsFile(), QSettings::IniFormat);
    const QString cnpjA4 = ini.value(QStringLiteral("ordemServico/cnpjOrcamentoA4")).toString().trimmed();
    const bool a4 = !cnpjA4.isEmpty() && cnpjA4 == sessao().qryEmpresa.text(QStringLiteral("cnpj"));
    btnA4->setVisible(a4);
    edtValidade->setVisible(a4);
    lblValidade->setVisible(a4);
    // The default validity is three days from today. cabecalho falls back to the same value if the
    // field is cleared.
    edtValidade->setData(QDate::currentDate().addDays(3));
    // Fills the total labels for the empty list, so they do not start blank.
    AtualizaTotaisOrcamento();
}

// Stores the product that was found, or none, and applies the quantity rule for it. It then fills
// the product labels. With no product it stops after blanking the labels and leaves the quantity
// as it is. With a product it sets the quantity to 1 and recomputes the prices.
void TfrmLancOrcamento::qryProcuraItensAfterOpen(std::optional<Row> produto)
{
    qryProcuraItens = std::move(produto);
    aplicaRegra(edtQTDE, regraQuantidadeOS(qryProcuraItens));
    // An empty Row stands in when no product is loaded, so the text labels come out blank. The two
    // price labels test qryProcuraItens directly, so with no product they show nothing rather than
    // a formatted zero.
    const Row p = qryProcuraItens.value_or(Row());
    lblDescricao->setText(p.text(QStringLiteral("descricao")));
    lblPreco->setText(qryProcuraItens ? Money::fromDouble(p.number(QStringLiteral("punit"))).toString() : QString());
    lblMenorPreco->setText(qryProcuraItens ? Money::fromDouble(p.number(QStringLiteral("vlmenorpreco"))).toString() : QString());
    lblEstoque->setText(p.text(QStringLiteral("qtestoque")));
    // The discount is reset before the price is recomputed, so no discount carries over from the
    // previous product.
    edtDesconto->setValor(Money());
    if (!qryProcuraItens)
        return;
    edtQTDE->setText(QStringLiteral("1"));
    CalculaValorUnitario();
}

// The unit price is the product's "punit" after the discount. The discount is ignored when the
// product's "revenda" field is "N".
void TfrmLancOrcamento::CalculaValorUnitario()
{
    // This flag stops the method from running again on its own. While it is set, the textChanged
    // signal from edtUNIT->setValor reaches CalculaSubTotal, which returns at once.
    if (m_calculando)
        return;
    m_calculando = true;
    const Row p = qryProcuraItens.value_or(Row());
    // The hidden discount field always holds 0.
    const Money desconto = p.text(QStringLiteral("revenda")) == QLatin1String("N")
                               ? Money()
                               : valorSeLegivel(edtDesconto).value_or(Money());
    edtUNIT->setValor(precoComDesconto(Money::fromDouble(p.number(QStringLiteral("punit"))), desconto));
    m_calculando = false;
    // Called directly because the call made by the signal was skipped while the flag was set. This
    // way the subtotal is computed once, with the final price.
    CalculaSubTotal();
}

// The subtotal is the unit price times the quantity. For example, a unit price of 12.50 and a
// quantity of 2 give 25.00. While m_calculando is set, the method does nothing.
void TfrmLancOrcamento::CalculaSubTotal()
{
    if (m_calculando)
        return;
    // While the entry is typed: 0 as long as the price or the quantity do not read.
    edtSUBTOTAL->setText(valorSeLegivel(edtUNIT)
                             .value_or(Money())
                             .times(valorSeLegivel(edtQTDE).value_or(Money()).toDouble())
                             .toString());
}

// Inserting needs a loaded product and a quantity and unit price that confereCampo accepts. If any
// check fails, the method returns and leaves the fields as they were typed.
void TfrmLancOrcamento::btnInserirClick()
{
    if (!qryProcuraItens) {
        prompts().warning(QStringLiteral("Informe um produto ou serviço antes de inserir."));
        edtCodProd->setFocus();
        return;
    }
    const std::optional<Money> qt = confereCampo(edtQTDE);
    if (!qt)
        return;
    const std::optional<Money> unitario = confereCampo(edtUNIT);
    if (!unitario)
        return;
    ItemOrcamento i;
    i.codprod = edtCodProd->text();
    i.qt = qt->toDouble();
    i.und = qryProcuraItens->text(QStringLiteral("und"));
    i.punit = *unitario;
    // ptabela keeps the product's list price and punit keeps the price that was typed, so the two
    // can differ on the same line.
    i.ptabela = Money::fromDouble(qryProcuraItens->number(QStringLiteral("punit")));
    // The description is cut to its first 150 characters.
    i.descricao = qryProcuraItens->text(QStringLiteral("descricao")).left(150);
    // The line total is the unit price times the quantity, for example 10.00 × 3 = 30.00.
    i.vlliquido = i.punit.times(i.qt);
    i.pdesc = valorSeLegivel(edtDesconto).value_or(Money());
    ClientDataSet1.append(i);
    // The new grid row goes at the end, at the same index the line just took in ClientDataSet1.
    const int linha = DBGrid1->rowCount();
    DBGrid1->insertRow(linha);
    // The quantity is shown with up to 15 significant digits and a decimal comma, so 1.5 becomes
    // "1,5".
    const QStringList textos = {i.codprod, i.descricao, QString::number(i.qt, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')),
                                i.punit.toString(), i.vlliquido.toString()};
    for (int c = 0; c < textos.size(); ++c) {
        auto *celula = new QTableWidgetItem(textos.at(c));
        // Columns from 2 onward (quantity, price and total) are right-aligned.
        if (c >= 2)
            celula->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGrid1->setItem(linha, c, celula);
    }
    AtualizaTotaisOrcamento();
    // Focus returns to the code with its text selected, so the next code typed replaces it.
    edtCodProd->setFocus();
    edtCodProd->selectAll();
}

// Removes the grid's current line from both the list and the grid. With no current row (-1), or an
// index past the end of the list, nothing happens.
void TfrmLancOrcamento::Excluir1Click()
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || linha >= ClientDataSet1.size())
        return;
    ClientDataSet1.removeAt(linha);
    DBGrid1->removeRow(linha);
    AtualizaTotaisOrcamento();
}

// The totals come from totaisOrcamento, which reads the database and the current lines. The net
// total is the value returned by liquido().
void TfrmLancOrcamento::AtualizaTotaisOrcamento()
{
    const TotaisOrcamento t = totaisOrcamento(bancoDados(), ClientDataSet1);
    lblTotalServicos->setText(t.servicos.toString());
    lblTotalProdutos->setText(t.produtos.toString());
    lblTotalLiquido->setText(t.liquido().toString());
}

// The header holds the session's company and user and the current time. Its validity is the date
// in the field, or three days from today if the field is empty. The logo is logo.bmp in the work
// folder.
CabecalhoOrcamento TfrmLancOrcamento::cabecalho() const
{
    CabecalhoOrcamento c;
    c.empresa = sessao().qryEmpresa;
    c.usuario = sessao().UsuarioLogado;
    c.agora = QDateTime::currentDateTime();
    c.validade = edtValidade->vazio() ? QDate::currentDate().addDays(3) : edtValidade->data();
    c.logo = QDir(Paths::workFolder()).filePath(QStringLiteral("logo.bmp"));
    return c;
}

// Answering yes prints the quote as text and always sets the validity to three days from today,
// whatever the field holds. Answering no opens a page preview instead. Neither path checks for an
// empty quote.
void TfrmLancOrcamento::btnImprimirClick()
{
    const PagamentosOrcamento p = pagamentosOrcamento(totaisOrcamento(bancoDados(), ClientDataSet1));
    CabecalhoOrcamento c = cabecalho();
    if (prompts().question(QStringLiteral("Impressão Térmica?"))) {
        c.validade = QDate::currentDate().addDays(3);
        imprimeTexto(this, orcamentoTexto(c, ClientDataSet1, p), 8);
        return;
    }
    visualizaRelatorio(orcamentoPagina(c, ClientDataSet1, p), this);
}

void TfrmLancOrcamento::btnA4Click()
{
    // The A4 quote needs at least one line.
    if (ClientDataSet1.isEmpty()) {
        prompts().warning(QStringLiteral("Por favor, inserir itens para realizar a impressão do orçamento"));
        return;
    }
    const TotaisOrcamento t = totaisOrcamento(bancoDados(), ClientDataSet1);
    visualizaRelatorio(orcamentoA4(cabecalho(), ClientDataSet1, t, pagamentosOrcamento(t)), this);
}

// Enter in the code field looks the code up. If nothing is found, the product search opens in
// quote mode. Its first callback writes the chosen code, and the textChanged lookup then loads
// that product. Its second callback writes the quantity and clicks INSERIR. In both cases focus
// moves on and the key is consumed.
bool TfrmLancOrcamento::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const bool enter = teclaEnter(evento);
        if (objeto == edtCodProd && enter) {
            qryProcuraItensAfterOpen(produtoPeloCodigo(bancoDados(), edtCodProd->text()));
            if (!qryProcuraItens) {
                // The search dialog lives on the stack, and exec blocks until it closes, so both
                // callbacks run before focus moves on.
                TfrmProcProdOS busca(this);
                busca.setModoOrcamento([this](qint64 codprod) { edtCodProd->setText(QString::number(codprod)); },
                                       [this](const QString &qtd) {
                                           edtQTDE->setText(qtd);
                                           btnInserir->click();
                                       });
                busca.exec();
            }
            focusNextChild();
            return true;
        }
        // Enter on the read-only subtotal inserts the line.
        if (objeto == edtSUBTOTAL && enter) {
            btnInserir->click();
            return true;
        }
        if (objeto == DBGrid1 && tecla->key() == Qt::Key_Delete) {
            Excluir1Click();
            return true;
        }
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_ULancOrcamento.cpp"
