// The editor's item entry: look-up and prices, the entry fields, inserting, changing and
// deleting items, and the price floor with the supervisor's release.
#include "LeParametros.h"
#include "UOsParticular.h"

#include "Campos.h"
#include "DelegateServicos.h"
#include "ClienteOS.h"
#include "Database.h"
#include "ItensOS.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"
#include "TecnicosOS.h"
#include "TextHelpers.h"
#include "ULiberacaoPreco.h"
#include "UPrecoFormaPgto.h"
#include "UProcProdOS.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTime>

namespace {

// The subtotal shown while the entry is typed: 0 while the price or the quantity do not read.
QString subtotalDigitado(const QLineEdit *unitario, const QLineEdit *quantidade)
{
    // Example: unit 12.50 and quantity 2 give 25.00. A quantity of "abc" gives 0.00.
    return valorSeLegivel(unitario).value_or(Money()).times(valorSeLegivel(quantidade).value_or(Money()).toDouble()).toString();
}

} // namespace

// Wires the item entry. Four fields and the grid send their events through this window's event
// filter. Every code change triggers a product look-up, and quantity or discount changes reprice.
// Delete is connected only to the popup action named "ExcluirItem2".
void TfrmOsParticular::criaTeclasItens()
{
    // Services on yellow, the selected line bold.
    DBGrid1->setItemDelegate(new DelegateServicos({false, false, 0, 0}, DBGrid1));
    // Columns 3 to 7 get a delegate built with the first flag set; the other columns use the
    // default one.
    for (int c : {3, 4, 5, 6, 7})
        DBGrid1->setItemDelegateForColumn(c, new DelegateServicos({true, false, 0, 0}, DBGrid1));
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodProd, edtQTDE, edtUNIT, edtDesconto, DBGrid1})
        w->installEventFilter(this);
    connect(edtCodProd, &QLineEdit::textChanged, this, [this] {
        // m_calculando suppresses the look-up while code elsewhere sets the code field itself.
        if (!m_calculando)
            qryProcuraItensAfterOpen(produtoPeloCodigo(bancoDados(), edtCodProd->text()));
    });
    connect(edtDesconto, &QLineEdit::textChanged, this, &TfrmOsParticular::edtDescontoChange);
    // Quantity edits go through the discount handler too, so the price is recalculated with the
    // quantity.
    connect(edtQTDE, &QLineEdit::textChanged, this, &TfrmOsParticular::edtDescontoChange);
    connect(edtUNIT, &QLineEdit::textChanged, this, &TfrmOsParticular::edtUNITChange);
    connect(btnInserir, &QPushButton::clicked, this, &TfrmOsParticular::btnInserirClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmOsParticular::DBGrid1DblClick);
    for (QAction *a : PopupMenu1->actions())
        if (a->objectName() == QLatin1String("ExcluirItem2"))
            connect(a, &QAction::triggered, this, &TfrmOsParticular::ExcluirItem2Click);
}

ContextoPrecoOS TfrmOsParticular::contextoPreco()
{
    // Price context for the current customer row and the order's currency.
    return contextoPrecoOS(bancoDados(), qryClientes, os.valor(QStringLiteral("CodMoeda")).toLongLong());
}

// Loads the looked-up product into the entry, or clears it when there is none. m_calculando stays
// set until return (the scope guard clears it even on an exception), so the field writes below do
// not fire repricing or another look-up. In edit mode the computed price is replaced by the stored
// row's values.
void TfrmOsParticular::qryProcuraItensAfterOpen(std::optional<Row> produto)
{
    m_calculando = true;
    const auto fim = qScopeGuard([this] { m_calculando = false; });
    qryProcuraItens = std::move(produto);
    aplicaRegra(edtQTDE, regraQuantidadeOS(qryProcuraItens));
    // Price state and DigitandoPreco are reset, so nothing from the previous product carries over.
    preco = PrecoItemOS();
    DigitandoPreco = false;
    const Row p = qryProcuraItens.value_or(Row());
    lblDescricao->setText(p.text(QStringLiteral("descricao")));
    lblPUnit->setText(qryProcuraItens ? Money::fromDouble(p.number(QStringLiteral("punit"))).toString() : QString());
    lblEstoque->setText(p.text(QStringLiteral("qtestoque")));
    lblMenorPreco->setText(qryProcuraItens ? Money::fromDouble(p.number(QStringLiteral("vlmenorpreco"))).toString() : QString());
    edtDesconto->setValor(Money());
    if (!qryProcuraItens) {
        // With no product, inserting is disabled and price and subtotal show zero.
        btnInserir->setEnabled(false);
        edtUNIT->setValor(Money());
        edtSUBTOTAL->setText(Money().toString());
        return;
    }
    // The price rules give the default unit price and discount and whether each may be edited.
    preco = regrasDePrecoOS(bancoDados(), p, contextoPreco());
    edtQTDE->setText(QStringLiteral("1"));
    edtDesconto->setValor(preco.desconto);
    edtUNIT->setValor(preco.unitario);
    edtDesconto->setEnabled(preco.descontoLivre);
    edtUNIT->setEnabled(preco.precoLivre);
    // A product can be entered but not inserted while no order is open.
    btnInserir->setEnabled(os.aberta());
    // In edit mode, the grid row chosen by DBGrid1DblClick overrides the computed values. Grid,
    // code and quantity are then locked so the row being edited cannot change; DBGrid1DblClick
    // re-enables the quantity afterwards.
    if (EditandoItem && m_linhaEdicao) {
        const int l = *m_linhaEdicao;
        edtCodProd->setText(qryItensPedido->valor(l, QStringLiteral("codprod")).toString());
        edtDesconto->setValor(Money::fromDouble(qryItensPedido->valor(l, QStringLiteral("perdesc")).toDouble()));
        edtUNIT->setValor(Money::fromDouble(qryItensPedido->valor(l, QStringLiteral("punit")).toDouble()));
        // An item nobody earns commission on (a service) keeps the technician typed, which the
        // change needs.
        if (const qint64 tecnico = qryItensPedido->valor(l, QStringLiteral("codfunc")).toLongLong(); tecnico != 0)
            edtCodfunc->setText(QString::number(tecnico));
        // The stored quantity is formatted by the quantity field's own rule.
        edtQTDE->setText(textoNumero(Money::fromDouble(qryItensPedido->valor(l, QStringLiteral("qt")).toDouble()),
                                     regraDoCampo(edtQTDE)));
        DBGrid1->setEnabled(false);
        edtCodProd->setEnabled(false);
        edtQTDE->setEnabled(false);
    } else {
        edtCodProd->setEnabled(true);
        edtQTDE->setEnabled(true);
        DBGrid1->setEnabled(true);
    }
    edtSUBTOTAL->setText(subtotalDigitado(edtUNIT, edtQTDE));
}

// A single match loads directly. Otherwise a search dialog opens: the price-by-payment-form one
// unless the "UsaTabDesconto" parameter reads "N". A missing parameter row reads as empty and so
// also opens that one.
void TfrmOsParticular::LocalizaItem()
{
    Database &db = bancoDados();
    const QList<Row> achados = localizaItemOS(db, edtCodProd->text());
    if (achados.size() == 1) {
        qryProcuraItensAfterOpen(achados.first());
        return;
    }
    const QString usaTabela = primeiraLinhaParametros(db).value_or(Row()).text(QStringLiteral("UsaTabDesconto"));
    if (usaTabela != QLatin1String("N")) {
        // The dialog is given the order's currency only while an order is open.
        TfrmPrecoFormaPgto busca(os.aberta() ? std::optional<qint64>(os.valor(QStringLiteral("CodMoeda")).toLongLong())
                                             : std::nullopt,
                                 this);
        busca.exec();
        // Nothing changes unless both a product and a price were chosen.
        if (busca.escolhido() && busca.precoEscolhido())
            recebePrecoFormaPgto(*busca.escolhido(), *busca.precoEscolhido());
    } else {
        TfrmProcProdOS busca(this);
        busca.exec();
        if (busca.escolhido())
            recebeProcuraItem(*busca.escolhido());
    }
}

void TfrmOsParticular::recebePrecoFormaPgto(qint64 codprod, Money preco)
{
    {
        // Blocked so setting the text does not trigger a look-up; the explicit one below then runs
        // once.
        const QSignalBlocker b(edtCodProd);
        edtCodProd->setText(QString::number(codprod));
    }
    qryProcuraItensAfterOpen(produtoPeloCodigo(bancoDados(), edtCodProd->text()));
    // The chosen price replaces the computed one. Both price fields are locked, and m_calculando
    // keeps the change handlers from reworking it.
    m_calculando = true;
    edtDesconto->setEnabled(false);
    edtUNIT->setEnabled(false);
    edtUNIT->setValor(preco);
    edtDesconto->setValor(Money());
    edtSUBTOTAL->setText(subtotalDigitado(edtUNIT, edtQTDE));
    m_calculando = false;
}

void TfrmOsParticular::recebeProcuraItem(qint64 codprod)
{
    {
        const QSignalBlocker b(edtCodProd);
        // The look-up below then either finds the one product or reopens a search dialog.
        edtCodProd->setText(QString::number(codprod));
    }
    LocalizaItem();
}

// Recomputes the unit price from a discount. The base is normally the product's list price. When
// "UsaTabDesconto" is "S" the base is the current unit field. When it is "N" and a table price
// exists, the table price is the base, its commission is taken, and both fields are locked with
// the discount shown as zero.
void TfrmOsParticular::edtDescontoChange()
{
    if (DigitandoPreco || m_calculando || !qryProcuraItens)
        return;
    m_calculando = true;
    const auto fim = qScopeGuard([this] { m_calculando = false; });
    // A discount still being typed (or out of 0-100) leaves the price as it is.
    const std::optional<Money> d = valorSeLegivel(edtDesconto);
    if (!d)
        return;
    const ContextoPrecoOS contexto = contextoPreco();
    Money base = Money::fromDouble(qryProcuraItens->number(QStringLiteral("punit")));
    if (contexto.UsaTabDesconto == QLatin1String("S"))
        base = valorSeLegivel(edtUNIT).value_or(Money());
    if (contexto.UsaTabDesconto == QLatin1String("N")) {
        if (const auto tabela = precoDeTabelaOS(bancoDados(), qryProcuraItens->integer(QStringLiteral("codprod")), contexto)) {
            preco.ComissaoTabela = tabela->ComissaoTabela;
            preco.TipoComissaoTabela = tabela->TipoComissaoTabela;
            edtDesconto->setEnabled(false);
            edtUNIT->setEnabled(false);
            edtDesconto->setValor(Money());
            base = tabela->punit;
        }
    }
    edtUNIT->setValor(precoComDesconto(base, *d));
    edtSUBTOTAL->setText(subtotalDigitado(edtUNIT, edtQTDE));
}

// Runs only while DigitandoPreco is set, which qryProcuraItensAfterOpen clears. It derives the
// discount from the list price and the typed unit price, the reverse of edtDescontoChange.
void TfrmOsParticular::edtUNITChange()
{
    if (!DigitandoPreco || m_calculando || !qryProcuraItens)
        return;
    m_calculando = true;
    const auto fim = qScopeGuard([this] { m_calculando = false; });
    const std::optional<Money> digitado = valorSeLegivel(edtUNIT);
    if (!digitado)
        return;
    edtDesconto->setValor(descontoDoPreco(Money::fromDouble(qryProcuraItens->number(QStringLiteral("punit"))), *digitado));
    edtSUBTOTAL->setText(subtotalDigitado(edtUNIT, edtQTDE));
}

// A tier price for the typed quantity replaces the unit price. When there is no tier, the price is
// left as it is.
void TfrmOsParticular::AplicaPrecoPorQuantidade()
{
    if (!qryProcuraItens)
        return;
    // An empty or unreadable quantity leaves the price as it is.
    const std::optional<Money> q = valorSeLegivel(edtQTDE);
    if (!q)
        return;
    if (const std::optional<Money> p =
            precoPorQuantidade(bancoDados(), qryProcuraItens->integer(QStringLiteral("codprod")), q->toDouble())) {
        m_calculando = true;
        // Set under m_calculando so the unit-price handler does not turn the tier price into a
        // discount.
        edtUNIT->setValor(*p);
        m_calculando = false;
    }
}

// Builds the item to write from the entry fields and the order. The technician is the digits of
// its field, 0 when empty. Commission uses unit times quantity as total, for example 10.00 × 3 =
// 30.00. The item code is set only in edit mode, and a company code that reads 0 becomes 1.
ItemOS TfrmOsParticular::itemDaEntrada()
{
    Database &db = bancoDados();
    ItemOS item;
    item.numped = os.NumOSAtual;
    item.codcli = SoNumeros(edtCodCli->text()).toLongLong();
    item.produto = qryProcuraItens.value_or(Row());
    item.qt = leCampo(edtQTDE).toDouble();
    item.punit = leCampo(edtUNIT);
    const qint64 tecnico = SoNumeros(edtCodfunc->text()).toLongLong();
    const std::optional<Row> funcionario = tecnicoOS(db, QString::number(tecnico));
    // Worked out afresh for the price and quantity being written, not left from an earlier item.
    item.lucro = calculaLucroItem(item.produto, funcionario ? funcionario->text(QStringLiteral("tipovendedor")) : QString(),
                                  item.punit, item.qt);
    const Money total = item.punit.times(item.qt);
    item.comissao = comissaoItemOS(db, item.produto, item.qt, total, total, preco.ComissaoTabela, preco.TipoComissaoTabela,
                                   tecnico);
    if (EditandoItem)
        item.coditem = m_coditemEdicao;
    item.codEmpresa = SoNumeros(sessao().CodEmpresaAtual).toLongLong();
    if (item.codEmpresa == 0)
        item.codEmpresa = 1;
    return item;
}

// Checks the price against the product's floor; it passes when there is no product or no order.
// When the floor fails and a supervisor releases the price, the item is written here as a release.
// Every path after the release dialog returns false, so the caller never writes the item a second
// time.
bool TfrmOsParticular::VerificaPrecoMinimo()
{
    if (!qryProcuraItens || !os.aberta())
        return true;
    Database &db = bancoDados();
    // The floor judges the price and quantity as they read; text that does not read stops here.
    const std::optional<Money> pv = confereCampo(edtUNIT);
    if (!pv)
        return false;
    const std::optional<Money> qt = confereCampo(edtQTDE);
    if (!qt)
        return false;
    const std::optional<Row> funcionario = tecnicoOS(db, edtCodfunc->text());
    // Stores the profit in the member lucro as well as using it for the floor.
    lucro = calculaLucroItem(*qryProcuraItens, funcionario ? funcionario->text(QStringLiteral("tipovendedor")) : QString(), *pv,
                             qt->toDouble());
    const PisoPreco piso = pisoDePreco(*qryProcuraItens, lucro, *pv);
    if (piso == PisoPreco::Aceito)
        return true;
    const QString pergunta = piso == PisoPreco::AbaixoDoCusto
                                 ? QStringLiteral("Valor de venda menor que o custo do produto. Deseja liberar mesmo assim?")
                                 : QStringLiteral("Valor de venda menor que o menor preço. Deseja liberar mesmo assim?");
    if (!prompts().question(pergunta)) {
        // Declining the release disables insertion until the entry is loaded again.
        btnInserir->setEnabled(false);
        return false;
    }
    TfrmLiberacaoPreco janela(this);
    // Insertion stays disabled before, during and after the release dialog.
    btnInserir->setEnabled(false);
    const bool ok = janela.exec() == QDialog::Accepted;
    btnInserir->setEnabled(false);
    if (!ok)
        return false;
    try {
        // The release writes the item as "INSERIR" would, after the same checks.
        verificaEntradaItemOS(db, {edtCodCli->text(), os.valor(QStringLiteral("CodMoeda")), os.valor(QStringLiteral("CodForma")),
                                   edtCodfunc->text()});
        if (contexto().NumOSEdicao > 0)
            VerificaInventario(db, os.NumOSAtual, qryProcuraItens->integer(QStringLiteral("codprod")));
        ItemOS item = itemDaEntrada();
        // Discount in value, the list price minus the released price: for example 100.00 − 85.00 =
        // 15.00.
        item.vldesc = Money::fromDouble(item.produto.number(QStringLiteral("punit"))) - item.punit;
        // The release has its own commission, replacing the one itemDaEntrada computed.
        item.comissao = comissaoLiberacaoOS(item.produto, item.punit, item.qt, item.lucro.PercComissaoItem,
                                            SoNumeros(edtCodfunc->text()).toLongLong());
        item.liberacao = true;
        // For an item being changed, the quantity it already had is passed; a new item passes 0.
        if (verificaEstoqueItemOS(db, item.produto, item.qt, EditandoItem ? m_qtEdicao : 0) == EstoqueItemOS::Perguntar &&
            !prompts().question(
                QStringLiteral("A quantidade informada é maior que a existente no estoque, deseja continuar mesmo assim?"),
                QStringLiteral("Atenção!")))
            return false;
        VerificaCredito(db, item.codcli, os.NumOSAtual, os.valor(QStringLiteral("CodMoeda")).toLongLong());
        // The release records the supervisor's login and password from the dialog, the session
        // user, and the time as hh:mm:ss.
        const LiberacaoPrecoOS quem{janela.edtLogin->text(), janela.edtSenha->text(), sessao().CodUsuarioLogado,
                                    sessao().UsuarioLogado, QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))};
        std::optional<qint64> liberado;
        try {
            if (!escreveNaOS([&] {
                    os.grava(db);
                    liberado = liberaPrecoOS(db, quem, item);
                }))
                return false;
        } catch (const RecusaDoItem &r) {
            voltaAoItemGravado(r, m_coditemEdicao);
            return false;
        }
        // The entry is cleared and totals reloaded only when the release returned a value;
        // otherwise the entry stays as typed.
        if (liberado) {
            if (EditandoItem && EditandoProduto)
                for (ProdAntigo &p : os.cdsProdAntigo)
                    if (p.CODITEM == m_coditemEdicao)
                        p.QTNOVA = item.qt;
            os.recarregaTotais(db);
            limpaEntrada();
            mostraItensETotais();
        }
    } catch (const Recusa &r) {
        r.mostra();
    }
    btnInserir->setEnabled(false);
    return false;
}

// Inserts or changes the entered item. Fields are read, the floor is checked, the header is
// written, the item checks run, and only then is the item stored.
void TfrmOsParticular::btnInserirClick()
{
    if (!os.aberta() || os.encerrada || !qryProcuraItens)
        return;
    // Quantity, discount and price are read (or refused) before anything else looks at them.
    if (edtQTDE->text().trimmed().isEmpty())
        edtQTDE->setText(QStringLiteral("1"));
    for (QLineEdit *campo : {static_cast<QLineEdit *>(edtQTDE), static_cast<QLineEdit *>(edtDesconto),
                             static_cast<QLineEdit *>(edtUNIT)})
        if (!confereCampo(campo)) {
            // A refused field also discards a floor check already passed.
            m_pisoVerificado = false;
            return;
        }
    // However the price came (typed, by a discount or a quantity tier), it passes the floor.
    const bool verificado = m_pisoVerificado;
    m_pisoVerificado = false;
    if (!verificado && !VerificaPrecoMinimo())
        return;
    Database &db = bancoDados();
    if (!escreveNaOS([&] { os.grava(db); }))
        return;
    try {
        // The inventory check runs only when editing an existing order.
        if (contexto().NumOSEdicao > 0)
            VerificaInventario(db, os.NumOSAtual, qryProcuraItens->integer(QStringLiteral("codprod")));
        verificaEntradaItemOS(db, {edtCodCli->text(), os.valor(QStringLiteral("CodMoeda")), os.valor(QStringLiteral("CodForma")),
                                   edtCodfunc->text()});
    } catch (const Recusa &r) {
        r.mostra();
        // The refusing field gets focus; the customer field is re-enabled first because it is
        // locked once items exist.
        if (r.campo == QLatin1String("codcli")) {
            edtCodCli->setEnabled(true);
            edtCodCli->setFocus();
        } else if (r.campo == QLatin1String("codfunc")) {
            edtCodfunc->setFocus();
        }
        return;
    }
    ListBox1->hide();
    const double qt = leCampo(edtQTDE).toDouble();
    if (verificaEstoqueItemOS(db, *qryProcuraItens, qt, EditandoItem ? m_qtEdicao : 0) == EstoqueItemOS::Perguntar &&
        !prompts().question(
            QStringLiteral("A quantidade informada é maior que a existente no estoque, deseja continuar mesmo assim?"),
            QStringLiteral("Atenção!")))
        return;
    // The product may require a different technician. The field is updated because itemDaEntrada
    // reads the technician from it.
    const qint64 tecnico = tecnicoDoItem(*qryProcuraItens, SoNumeros(edtCodfunc->text()).toLongLong());
    if (tecnico != SoNumeros(edtCodfunc->text()).toLongLong())
        edtCodfunc->setText(QString::number(tecnico));
    const ItemOS item = itemDaEntrada();
    VerificaCredito(db, item.codcli, os.NumOSAtual, os.valor(QStringLiteral("CodMoeda")).toLongLong());
    try {
        if (!escreveNaOS([&] { gravaItemOS(db, item); }))
            return;
    } catch (const RecusaDoItem &r) {
        // The item was refused as already changed or removed; the entry is cleared and the grid
        // goes back to the stored item.
        voltaAoItemGravado(r, m_coditemEdicao);
        return;
    }
    if (EditandoItem && EditandoProduto)
        for (ProdAntigo &p : os.cdsProdAntigo)
            if (p.CODITEM == m_coditemEdicao)
                p.QTNOVA = item.qt;
    os.recarregaTotais(db);
    limpaEntrada();
    mostraItensETotais();
}

// Leaves edit mode and resets the entry. Setting the code to "0" fires a look-up; the explicit
// call with no product then empties the entry whatever that look-up found.
void TfrmOsParticular::limpaEntrada()
{
    EditandoItem = false;
    EditandoProduto = false;
    m_linhaEdicao.reset();
    edtCodProd->setEnabled(true);
    edtQTDE->setEnabled(true);
    DBGrid1->setEnabled(true);
    edtCodProd->setText(QStringLiteral("0"));
    qryProcuraItensAfterOpen(std::nullopt);
    // The defaults are written under m_calculando so they do not reprice.
    m_calculando = true;
    edtQTDE->setText(QStringLiteral("1"));
    edtUNIT->setValor(Money());
    edtDesconto->setValor(Money());
    edtSUBTOTAL->setText(Money().toString());
    m_calculando = false;
    btnInserir->setEnabled(false);
    // The code is selected so the next one typed replaces it.
    edtCodProd->setFocus();
    edtCodProd->selectAll();
}

// Shows the refusal, clears the entry and reloads the grid. The row whose coditem matches is
// selected if it is still listed; otherwise the current selection stays.
void TfrmOsParticular::voltaAoItemGravado(const RecusaDoItem &recusa, qint64 coditem)
{
    recusa.mostra();
    limpaEntrada();
    mostraItensETotais();
    for (int i = 0; i < qryItensPedido->rowCount(); ++i)
        if (qryItensPedido->valor(i, QStringLiteral("coditem")).toLongLong() == coditem)
            DBGrid1->setCurrentIndex(qryItensPedido->index(i, 0));
}

// Starts changing the selected row. Row, item code and quantity are stored before the look-up
// because qryProcuraItensAfterOpen reads EditandoItem and m_linhaEdicao to fill the fields from
// that row.
void TfrmOsParticular::DBGrid1DblClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!os.aberta() || os.encerrada || !i.isValid())
        return;
    EditandoItem = true;
    m_linhaEdicao = i.row();
    m_coditemEdicao = qryItensPedido->valor(i.row(), QStringLiteral("coditem")).toLongLong();
    m_qtEdicao = qryItensPedido->valor(i.row(), QStringLiteral("qt")).toDouble();
    const std::optional<Row> produto =
        produtoPeloCodigo(bancoDados(), qryItensPedido->valor(i.row(), QStringLiteral("codprod")).toString());
    qryProcuraItensAfterOpen(produto);
    // Only a resale product ("S") counts as a product edit, which later updates the old-product
    // quantities.
    EditandoProduto = produto && produto->text(QStringLiteral("revenda")) == QLatin1String("S");
    // The look-up locked the quantity in edit mode; it is reopened here as the one field to
    // change.
    edtQTDE->setEnabled(true);
    edtQTDE->setFocus();
}

void TfrmOsParticular::ExcluirItem2Click()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!os.aberta() || os.encerrada || !i.isValid())
        return;
    Database &db = bancoDados();
    // The permission check runs before the question; the third argument is true when editing an
    // existing order.
    podeExcluirItemOS(db, sessao().CodUsuarioLogado, contexto().NumOSEdicao > 0);
    if (!prompts().question(QStringLiteral("Tem certeza de que quer excluir esse item?"), QStringLiteral("Pergunta")))
        return;
    ExclusaoItemOS e;
    e.numped = os.NumOSAtual;
    e.coditem = qryItensPedido->valor(i.row(), QStringLiteral("coditem")).toLongLong();
    e.ordemNova = os.OSNovaAberta == 1;
    e.codEmpresa = qMax<qint64>(1, SoNumeros(sessao().CodEmpresaAtual).toLongLong());
    // Only an existing order is checked for the service queue. Declining stops the delete;
    // accepting also takes the item out of the queue.
    if (!e.ordemNova && itemNaFilaDeServicosOS(db, e.coditem)) {
        if (!prompts().question(QStringLiteral("Este item está na linha de serviços. Deseja excluir?")))
            return;
        e.tiraDaFila = true;
    }
    try {
        if (!escreveNaOS([&] { excluiItemOS(db, e); }))
            return;
    } catch (const RecusaDoItem &r) {
        // Gone or changed at another station: the order's totals as stored, like a delete that went through.
        os.recarregaTotais(db);
        voltaAoItemGravado(r, e.coditem);
        return;
    }
    os.recarregaTotais(db);
    limpaEntrada();
    mostraItensETotais();
}

// Once the order has items, the customer is locked. It is unlocked again only for a new order with
// no items; an existing order without items keeps the state it had.
void TfrmOsParticular::qryItensPedidoAfterOpen()
{
    const bool temItens = qryItensPedido->rowCount() > 0;
    if (temItens) {
        edtCodCli->setEnabled(false);
        btnPesquisaCliente->setEnabled(false);
    } else if (os.OSNovaAberta == 1) {
        edtCodCli->setEnabled(true);
        btnPesquisaCliente->setEnabled(true);
    }
    // The customer search by vehicle changes the customer as well.
    btnPesquisar->setEnabled(!temItens && os.aberta() && !os.encerrada);
    // A taxi driver's order with section-1 items keeps the tender its prices were given for.
    const bool travaPagamento = temItens && qryClientes &&
                                qryClientes->text(QStringLiteral("tipovenda")) == QLatin1String("T") &&
                                temItemDaSecao(bancoDados(), os.NumOSAtual, 1);
    // The payment lookups are enabled in every other case.
    LcPgto->setEnabled(!travaPagamento);
    LcCodPgto->setEnabled(!travaPagamento);
}
