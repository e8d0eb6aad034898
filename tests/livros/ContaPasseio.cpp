/*
 * Keeps an in-memory account of what the walk did, covering orders, pending totals, open titles by
 * tender kind, tills, movements, credits, points, stock, transfers, commissions, payables and
 * revenues, and compares it with the database. Every recording method takes the lock first, so
 * several stations can report into it at once. The walk records each event as it happens, and
 * fechado settles a branch's till and open titles at a closing. confereDia checks one day's
 * cadmovimento and closing summary per branch, and confere together with confereMovimentos checks
 * every remaining total, returning one message per difference.
 */
#include "ContaPasseio.h"

#include "Database.h"
#include "Encerramento.h"
#include "LojaLivros.h"
#include "RelatoriosFinanceiros.h"
#include "Row.h"

#include <QMutexLocker>

namespace {

QString br(Money m)
{
    return m.toString();
}

Money centavos(const Row &r, const QString &coluna)
{
    // Converts a numeric column through Money::fromDoubleCents, so that database sums are compared
    // with the account as Money values rather than as doubles.
    return Money::fromDoubleCents(r.number(coluna));
}

// The kinds a closing settles whatever the till: cheques and cards by the parameters, points
// always; every other kind is counted per customer alone.
bool porFilial(const QString &tipo)
{
    return tipo == QLatin1String("CH") || tipo == QLatin1String("CC") || tipo == QLatin1String("PO");
}

} // namespace

void ContaPasseio::pedido(qint64 numped, qint64 codcli, Money valor, Money desconto)
{
    QMutexLocker l(&m);
    // A later record for the same order replaces the earlier one.
    pedidos[numped] = {codcli, valor, desconto};
}

void ContaPasseio::troca(qint64 codcli, Money valor)
{
    QMutexLocker l(&m);
    // Trade-ins add up per customer until faturado uses them.
    trocas[codcli] += valor;
}

Money ContaPasseio::trocaEsperando(qint64 codcli)
{
    QMutexLocker l(&m);
    return trocas.value(codcli);
}

void ContaPasseio::faturado(qint64 numped, qint64 codrec, Money troca)
{
    QMutexLocker l(&m);
    // value() does not insert, so an order never passed to pedido yields a default-built Pedido.
    const Pedido p = pedidos.value(numped);
    if (troca > Money()) {
        // The goods taken in: a settled row of the trade-in account and a payable paid at once,
        // and the trade-in no longer waiting.
        trocas[p.codcli] -= troca;
        contasValor += troca;
        contasPago += troca;
        receitas[LojaLivros::ContaTroca] += troca;
    }
    if (codrec)
        pendentes[codrec] = {numped, p.codcli, p.valor - p.desconto - troca, {}, {}};
    // Only orders followed item by item are marked billed, which stops pedidosAbertos from listing
    // them and lets their commissions count.
    if (comItens.contains(numped))
        comItens[numped].faturado = true;
}

void ContaPasseio::pontosNoPendente(qint64 codrec, Money valor)
{
    QMutexLocker l(&m);
    // The customer is read with value() before the reference is taken, because pendentes[codrec]
    // would create an empty pending for an unknown code.
    ++mudou[pendentes.value(codrec).codcli];
    Pendente &p = pendentes[codrec];
    // The points move from the amount still owed into the points column, which confere adds to the
    // points spent unless the pending is reversed.
    p.valor -= valor;
    p.pontos += valor;
}

void ContaPasseio::creditoNoPendente(qint64 codrec, qint64 codcli, Money valor)
{
    QMutexLocker l(&m);
    ++mudou[codcli];
    Pendente &p = pendentes[codrec];
    p.valor -= valor;
    p.creditos += valor;
    // The credit used also leaves the customer's open credit balance.
    creditos[codcli] -= valor;
}

void ContaPasseio::estornado(qint64 codrec)
{
    QMutexLocker l(&m);
    ++mudou[pendentes.value(codrec).codcli];
    Pendente &p = pendentes[codrec];
    // A reversed pending no longer counts as owed in confere, and its points drop out of the
    // points spent.
    p.estornado = true;
    // The order goes back to unbilled, so it is listed as open again and its commissions stop
    // counting.
    if (comItens.contains(p.numped))
        comItens[p.numped].faturado = false;
    // Points and credits taken off it before the reversal come back with it; one recorded after
    // the reversal went through before it too (afterwards the pending total is gone).
    creditos[p.codcli] += p.creditos;
    // Zeroed so that a second reversal cannot return the same credit twice.
    p.creditos = Money();
}

void ContaPasseio::planejado(qint64 codrec)
{
    QMutexLocker l(&m);
    ++mudou[pendentes.value(codrec).codcli];
    // A planned pending is left out of the owed totals in confere, though its points still count
    // there.
    pendentes[codrec].planejado = true;
}

void ContaPasseio::aberto(qint64 codcli, const QString &tipo, qint64 filial, Money valor)
{
    QMutexLocker l(&m);
    ++mudou[codcli];
    // Kinds settled per branch keep the branch in the key, and every other kind is kept under
    // branch 0, which the closings of branches 1 and 2 never clear.
    abertos[{codcli, tipo, porFilial(tipo) ? filial : 0}] += valor;
}

void ContaPasseio::caixa(qint64 filial, Money valor)
{
    QMutexLocker l(&m);
    // Cash put into a branch's till, which fechado checks and then empties.
    caixas[filial] += valor;
}

void ContaPasseio::movimento(qint64 filial, const QDate &dia, QChar tipo, const QString &tipoMoeda, Money valor)
{
    QMutexLocker l(&m);
    // Keyed by branch, day, movement kind and tender, so confereDia can total both by kind and by
    // tender.
    movimentos[{filial, dia, tipo, tipoMoeda}] += valor;
}

void ContaPasseio::credito(qint64 codcli, Money valor)
{
    QMutexLocker l(&m);
    creditos[codcli] += valor;
}

void ContaPasseio::adiantamento(qint64 codcli, Money valor)
{
    QMutexLocker l(&m);
    // An advance is both cash received and open credit, and confere checks each side separately.
    adiantamentos[codcli] += valor;
    creditos[codcli] += valor;
}

void ContaPasseio::pontos(qint64 codcli, Money valor)
{
    QMutexLocker l(&m);
    ++mudou[codcli];
    // Points spent outside any pending; confere adds each pending's points to these.
    gastos[codcli] += valor;
}

void ContaPasseio::estoque(qint64 filial, qint64 codprod, double qt)
{
    QMutexLocker l(&m);
    // A direct stock change; order items change stock through item, convertido, itemExcluido and
    // pedidoExcluido.
    estoques[{filial, codprod}] += qt;
}

void ContaPasseio::pedidoItens(qint64 numped, qint64 filial, bool estoque)
{
    QMutexLocker l(&m);
    PedidoItens &p = comItens[numped];
    p.filial = filial;
    // An order that moves stock from the start is treated as an order of the ordens kind in
    // pedidosAbertos.
    p.estoque = p.ordem = estoque;
}

void ContaPasseio::item(qint64 numped, qint64 coditem, qint64 codprod, double qt, Money comissao, qint64 codfunc)
{
    QMutexLocker l(&m);
    PedidoItens &p = comItens[numped];
    ItemPedido &i = p.itens[coditem];
    // Only the change from the quantity already recorded for this item leaves stock: an item
    // raised from 2 to 5 takes 3 more.
    if (p.estoque)
        estoques[{p.filial, codprod}] -= qt - i.qt;
    // The item is stored with its paid flag cleared, so editing an item resets it.
    i = {coditem, codprod, codfunc, qt, comissao, false};
}

void ContaPasseio::convertido(qint64 numped)
{
    QMutexLocker l(&m);
    PedidoItens &p = comItens[numped];
    // From conversion on the order moves stock: each item's whole quantity leaves the branch now,
    // and later edits adjust it by the difference.
    p.estoque = p.convertido = true;
    for (const ItemPedido &i : std::as_const(p.itens))
        estoques[{p.filial, i.codprod}] -= i.qt;
}

void ContaPasseio::itemExcluido(qint64 numped, qint64 coditem)
{
    QMutexLocker l(&m);
    PedidoItens &p = comItens[numped];
    // take removes the item, and its quantity returns to stock only if the order moves stock.
    const ItemPedido i = p.itens.take(coditem);
    if (p.estoque)
        estoques[{p.filial, i.codprod}] += i.qt;
}

void ContaPasseio::pedidoExcluido(qint64 numped)
{
    QMutexLocker l(&m);
    PedidoItens &p = comItens[numped];
    if (p.estoque)
        for (const ItemPedido &i : std::as_const(p.itens))
            estoques[{p.filial, i.codprod}] += i.qt;
    // The items are cleared but the order stays in the map marked deleted, so itensDe answers
    // nullopt and confereMovimentos checks that the order is gone from the database.
    p.itens.clear();
    p.excluido = true;
}

std::optional<QList<ContaPasseio::ItemPedido>> ContaPasseio::itensDe(qint64 numped)
{
    QMutexLocker l(&m);
    if (!comItens.contains(numped) || comItens[numped].excluido)
        return std::nullopt;
    return comItens[numped].itens.values();
}

QList<qint64> ContaPasseio::pedidosAbertos(bool ordens, bool vendas, bool convertidos)
{
    QMutexLocker l(&m);
    QList<qint64> r;
    // An order is chosen by ordens if it is of that kind, otherwise by convertidos if it was
    // converted, otherwise by vendas; billed and deleted orders are never listed.
    for (auto it = comItens.cbegin(); it != comItens.cend(); ++it)
        if (!it->faturado && !it->excluido &&
            (it->ordem ? ordens : it->convertido ? convertidos : vendas))
            r << it.key();
    return r;
}

bool ContaPasseio::ehOrdem(qint64 numped)
{
    QMutexLocker l(&m);
    return comItens.value(numped).ordem;
}

Money ContaPasseio::comissaoAPagar(qint64 codfunc)
{
    QMutexLocker l(&m);
    Money total;
    // Counts only the unpaid items of orders that are billed and not deleted, and only reads the
    // map.
    for (const PedidoItens &p : std::as_const(comItens))
        if (p.faturado && !p.excluido)
            for (const ItemPedido &i : p.itens)
                if (i.codfunc == codfunc && !i.pago)
                    total += i.comissao;
    return total;
}

Money ContaPasseio::comissaoPaga(qint64 codfunc)
{
    QMutexLocker l(&m);
    Money total;
    // Walks like comissaoAPagar but marks each counted item paid, so a repeat call for the same
    // salesperson returns zero, and the total becomes a paid payable.
    for (PedidoItens &p : comItens)
        if (p.faturado && !p.excluido)
            for (ItemPedido &i : p.itens)
                if (i.codfunc == codfunc && !i.pago) {
                    i.pago = true;
                    total += i.comissao;
                }
    comissoesPagas[codfunc] += total;
    contasValor += total;
    contasPago += total;
    return total;
}

bool ContaPasseio::liberado(qint64 numped)
{
    QMutexLocker l(&m);
    // Returns the flag from before this call, so the caller can tell a first release from a
    // repeat.
    const bool antes = comItens[numped].liberado;
    comItens[numped].liberado = true;
    return antes;
}

void ContaPasseio::transferencia(qint64 cod, qint64 origem, qint64 destino)
{
    QMutexLocker l(&m);
    // Recording the same code again starts the transfer over, unfinished and with no items.
    transferencias[cod] = {origem, destino, false, {}};
}

void ContaPasseio::itemTransferencia(qint64 cod, qint64 coditem, qint64 codprod, double qt)
{
    QMutexLocker l(&m);
    transferencias[cod].itens[coditem] = {codprod, qt};
    // The reverse index lets itemTransferenciaRemovido find the transfer from the item code alone.
    transferenciaDoItem[coditem] = cod;
}

void ContaPasseio::itemTransferenciaRemovido(qint64 coditem)
{
    QMutexLocker l(&m);
    transferencias[transferenciaDoItem.value(coditem)].itens.remove(coditem);
}

void ContaPasseio::transferenciaFinalizada(qint64 cod)
{
    QMutexLocker l(&m);
    Transferencia &t = transferencias[cod];
    t.finalizada = true;
    // Stock moves only when the transfer is finished, leaving the origin and reaching the
    // destination item by item.
    for (const auto &[codprod, qt] : std::as_const(t.itens)) {
        estoques[{t.origem, codprod}] -= qt;
        estoques[{t.destino, codprod}] += qt;
    }
}

bool ContaPasseio::finalizada(qint64 cod)
{
    QMutexLocker l(&m);
    return transferencias.value(cod).finalizada;
}

void ContaPasseio::conta(Money valor, Money pago)
{
    QMutexLocker l(&m);
    // Adds a payable of valor with pago of it paid; confere compares both sums with contaspagar.
    contasValor += valor;
    contasPago += pago;
}

void ContaPasseio::taxaCartao(Money taxa)
{
    QMutexLocker l(&m);
    taxas += taxa;
}

void ContaPasseio::receita(qint64 conta, Money valor)
{
    QMutexLocker l(&m);
    receitas[conta] += valor;
}

void ContaPasseio::cheque(qint64 codrec, Money valor)
{
    QMutexLocker l(&m);
    // Replaces rather than adds, so valorCheque gives the last value recorded for the receivable.
    cheques[codrec] = valor;
}

Money ContaPasseio::valorCheque(qint64 codrec)
{
    QMutexLocker l(&m);
    return cheques.value(codrec);
}

void ContaPasseio::vale(qint64 codvale, Money valor)
{
    QMutexLocker l(&m);
    vales[codvale] = valor;
}

Money ContaPasseio::valorVale(qint64 codvale)
{
    QMutexLocker l(&m);
    return vales.value(codvale);
}

// Only raises the customer's change count, which mudancas reads; changes to a customer's pendings,
// open titles and points raise it too.
void ContaPasseio::linhasDeTroca(qint64 codcli)
{
    QMutexLocker l(&m);
    ++mudou[codcli];
}

int ContaPasseio::mudancas(qint64 codcli)
{
    QMutexLocker l(&m);
    return mudou.value(codcli);
}

QStringList ContaPasseio::fechado(qint64 filial, Money emMaos, bool baixaCartao, bool baixaCheque)
{
    QMutexLocker l(&m);
    QStringList erros;
    // The cash the closing reports showed must equal what the walk put in the till, and the till
    // is emptied whether or not they match.
    if (emMaos != caixas.value(filial))
        erros << QStringLiteral("filial %1: os relatórios dos fechamentos mostraram %2 em mãos, o passeio pôs %3 no caixa")
                     .arg(QString::number(filial), br(emMaos), br(caixas.value(filial)));
    caixas[filial] = Money();
    for (auto it = abertos.begin(); it != abertos.end(); ++it) {
        const auto &[codcli, tipo, f] = it.key();
        if (f != filial)
            continue;
        // Points spent become the points account's paid payable when the closing settles them.
        if (tipo == QLatin1String("PO")) {
            contasValor += it.value();
            contasPago += it.value();
        }
        // Points are cleared at every closing, cards only with baixaCartao and cheques only with
        // baixaCheque; titles not cleared stay for confere.
        if (tipo == QLatin1String("PO") || (tipo == QLatin1String("CC") && baixaCartao) ||
            (tipo == QLatin1String("CH") && baixaCheque))
            it.value() = Money();
    }
    return erros;
}

QStringList ContaPasseio::confereDia(Database &db, const QDate &dia)
{
    // The lock is held for the whole check, so no station records anything while the log and the
    // account are compared.
    QMutexLocker l(&m);
    QStringList erros;
    for (qint64 filial : {1, 2}) {
        // The log row by row, by kind.
        QMap<QChar, Money> livro, pedido;
        // Only branches 1 and 2 are checked, and each log row counts under the first letter of its
        // Tipo.
        for (const Row &r : db.rows(QStringLiteral("SELECT Tipo, VlLiquido FROM cadmovimento"
                                                   " WHERE DtOperacao = ? AND CodFilial = ?"),
                                    {dia, filial}))
            livro[r.text(QStringLiteral("Tipo")).at(0)] += centavos(r, QStringLiteral("VlLiquido"));
        QMap<std::pair<QChar, QString>, Money> porMoeda;
        for (auto it = movimentos.cbegin(); it != movimentos.cend(); ++it) {
            const auto &[f, d, tipo, tipoMoeda] = it.key();
            if (f == filial && d == dia) {
                pedido[tipo] += it.value();
                porMoeda[{tipo, tipoMoeda}] += it.value();
            }
        }
        // Receipts, withdrawals and supplies are compared kind by kind.
        for (QChar tipo : {QLatin1Char('R'), QLatin1Char('S'), QLatin1Char('A')})
            if (livro.value(tipo) != pedido.value(tipo))
                erros << QStringLiteral("cadmovimento da filial %1 em %2, tipo %3: %4, o passeio registrou %5")
                             .arg(QString::number(filial), dia.toString(QStringLiteral("dd/MM")), tipo,
                                  br(livro.value(tipo)), br(pedido.value(tipo)));
        // Any other kind found in the log is reported as one the walk never made.
        for (auto it = livro.cbegin(); it != livro.cend(); ++it)
            if (!QStringLiteral("RSA").contains(it.key()))
                erros << QStringLiteral("cadmovimento da filial %1 em %2: tipo %3 de %4, que o passeio não fez")
                             .arg(QString::number(filial), dia.toString(QStringLiteral("dd/MM")), it.key(),
                                  br(it.value()));
        // The day's summary as the closing report prints it.
        const ResumoEncerramento r = resumoEncerramento(db, dia, filial);
        Money recebido, sangria, abastecimento;
        // Receipts in these tenders are left out of the summary's received total, so they are left
        // out here too; withdrawals and supplies count in every tender.
        static const QStringList foraDoResumo{"PO", "CO", "DC", "CP", "VB"};
        for (auto it = porMoeda.cbegin(); it != porMoeda.cend(); ++it) {
            if (it.key().first == QLatin1Char('R') && !foraDoResumo.contains(it.key().second))
                recebido += it.value();
            else if (it.key().first == QLatin1Char('S'))
                sangria += it.value();
            else if (it.key().first == QLatin1Char('A'))
                abastecimento += it.value();
        }
        const auto confere = [&](const QString &o_que, Money livro, Money pedido) {
            if (livro != pedido)
                erros << QStringLiteral("resumo do encerramento da filial %1 em %2, %3: %4, o passeio registrou %5")
                             .arg(QString::number(filial), dia.toString(QStringLiteral("dd/MM")), o_que, br(livro),
                                  br(pedido));
        };
        confere(QStringLiteral("recebido"), r.totalRecebido(), recebido);
        confere(QStringLiteral("sangrias"), r.sangria, sangria);
        confere(QStringLiteral("abastecimentos"), r.abastecimento, abastecimento);
    }
    return erros;
}

QStringList ContaPasseio::confere(Database &db, const QDate &de, const QDate &ate)
{
    QMutexLocker l(&m);
    QStringList erros;
    const auto compara = [&](const QString &o_que, Money livro, Money pedido) {
        if (livro != pedido)
            erros << QStringLiteral("%1: os livros dizem %2, o passeio registrou %3").arg(o_que, br(livro), br(pedido));
    };

    // What each customer owes: the pending totals, and the open titles by tender kind.
    QMap<qint64, Money> pendentesPorCliente;
    QMap<std::pair<qint64, QString>, Money> titulos;
    // Reversed and planned pendings are owed by no one. The open titles are summed across branches
    // by customer and kind, because the query below has no branch either.
    for (auto it = pendentes.cbegin(); it != pendentes.cend(); ++it)
        if (!it->estornado && !it->planejado)
            pendentesPorCliente[it->codcli] += it->valor;
    for (auto it = abertos.cbegin(); it != abertos.cend(); ++it)
        titulos[{std::get<0>(it.key()), std::get<1>(it.key())}] += it.value();
    QMap<qint64, Money> pendentesLivro;
    QMap<std::pair<qint64, QString>, Money> titulosLivro;
    for (const Row &r : db.rows(QStringLiteral(
             "SELECT c.codcli, c.parcela, IFNULL(m.tipo, '') tipo, c.vlliq FROM contasreceber c"
             " LEFT JOIN cadmoeda m ON m.codmoeda = c.moeda WHERE c.dtquitacao IS NULL"))) {
        const qint64 codcli = r.integer(QStringLiteral("codcli"));
        // A receivable with parcela '0' is a pending total. Any other unsettled receivable is an
        // open title under its tender kind, which is '' when it has no currency row.
        if (r.text(QStringLiteral("parcela")) == QLatin1String("0"))
            pendentesLivro[codcli] += centavos(r, QStringLiteral("vlliq"));
        else
            titulosLivro[{codcli, r.text(QStringLiteral("tipo"))}] += centavos(r, QStringLiteral("vlliq"));
    }
    // The union of the customers from both sides, so a customer missing on one side is still
    // compared, against zero.
    QSet<qint64> clientes;
    for (auto it = pendentesPorCliente.cbegin(); it != pendentesPorCliente.cend(); ++it)
        clientes.insert(it.key());
    for (auto it = pendentesLivro.cbegin(); it != pendentesLivro.cend(); ++it)
        clientes.insert(it.key());
    for (qint64 c : clientes)
        compara(QStringLiteral("pendentes do cliente %1").arg(c), pendentesLivro.value(c), pendentesPorCliente.value(c));
    QSet<std::pair<qint64, QString>> chaves;
    for (auto it = titulos.cbegin(); it != titulos.cend(); ++it)
        chaves.insert(it.key());
    for (auto it = titulosLivro.cbegin(); it != titulosLivro.cend(); ++it)
        chaves.insert(it.key());
    for (const auto &k : chaves)
        compara(QStringLiteral("títulos em aberto do cliente %1 em %2").arg(QString::number(k.first), k.second),
                titulosLivro.value(k), titulos.value(k));
    // Trade-ins still waiting.
    for (auto it = trocas.cbegin(); it != trocas.cend(); ++it)
        compara(QStringLiteral("trocas a usar do cliente %1").arg(it.key()),
                Money::fromDoubleCents(db.scalar(QStringLiteral("SELECT IFNULL(SUM(valor), 0) FROM pedidotroca"
                                                                " WHERE codcli = ? AND dtprocessamento IS NULL"),
                                                 {it.key()})
                                           .toDouble()),
                it.value());

    // Credits open, advances (their cash, found by the observation the walk types, and their
    // credit), points spent.
    QSet<qint64> pessoas;
    // A person is checked if any credit, advance, points or pending names him, and customers found
    // only in the database are not checked here.
    for (const auto *mapa : {&creditos, &adiantamentos, &gastos})
        for (auto it = mapa->cbegin(); it != mapa->cend(); ++it)
            pessoas.insert(it.key());
    for (auto it = pendentes.cbegin(); it != pendentes.cend(); ++it)
        pessoas.insert(it->codcli);
    // One query per person gathers open credit, credit granted with no origin order, settled
    // advance receivables, redeemed points and planned points.
    for (qint64 c : pessoas) {
        const Row r = *db.row(
            QStringLiteral(
                "SELECT (SELECT IFNULL(SUM(valor), 0) FROM credcli WHERE codcli = ? AND DtBaixaCredito IS NULL) abertos,"
                " (SELECT IFNULL(SUM(valor), 0) FROM credcli WHERE codcli = ? AND NumPedOrig = 0) concedidos,"
                " (SELECT IFNULL(SUM(vlliq), 0) FROM contasreceber WHERE codcli = ? AND numped = 0"
                " AND historico = 'ADIANTAMENTO' AND dtquitacao IS NOT NULL) recebidos,"
                " (SELECT IFNULL(SUM(vlpontos), 0) FROM potuacaoextr WHERE codcli = ?) resgatados,"
                " (SELECT IFNULL(SUM(Pontos), 0) FROM aprcred WHERE CodCli = ?) planos"),
            {c, c, c, c, c});
        compara(QStringLiteral("créditos em aberto do cliente %1").arg(c), centavos(r, QStringLiteral("abertos")),
                creditos.value(c));
        // Advances are checked twice, against the settled receivables and against the credit
        // granted, because adiantamento records both.
        compara(QStringLiteral("adiantamentos recebidos do cliente %1").arg(c),
                centavos(r, QStringLiteral("recebidos")), adiantamentos.value(c));
        compara(QStringLiteral("créditos concedidos em adiantamento ao cliente %1").arg(c),
                centavos(r, QStringLiteral("concedidos")), adiantamentos.value(c));
        // The points spent are the direct spending plus the points taken off every pending that
        // was not reversed, and they must equal the redeemed plus the planned points.
        Money pontos = gastos.value(c);
        for (auto it = pendentes.cbegin(); it != pendentes.cend(); ++it)
            if (it->codcli == c && !it->estornado)
                pontos += it->pontos;
        compara(QStringLiteral("pontos gastos pelo cliente %1").arg(c),
                centavos(r, QStringLiteral("resgatados")) + centavos(r, QStringLiteral("planos")), pontos);
    }

    // Runs under the lock already held here, since confereMovimentos takes none itself.
    confereMovimentos(db, erros);

    // Payables and what was paid; the card fees, and each card title's net plus its fee.
    const Row p = *db.row(QStringLiteral("SELECT IFNULL(SUM(valor), 0) valor, IFNULL(SUM(vlpago), 0) pago"
                                         " FROM contaspagar"));
    compara(QStringLiteral("contas a pagar lançadas"), centavos(p, QStringLiteral("valor")), contasValor);
    compara(QStringLiteral("contas a pagar pagas"), centavos(p, QStringLiteral("pago")), contasPago);
    // The card fees are the payables of the card-administration account named in the first
    // parameters row.
    const Money taxasLivro = Money::fromDoubleCents(
        db.scalar(QStringLiteral("SELECT IFNULL(SUM(p.valor), 0) FROM contaspagar p"
                                 " WHERE p.codconta = (SELECT contaadmcartao FROM cadparametos ORDER BY CodParametos"
                                 " LIMIT 1)"))
            .toDouble());
    compara(QStringLiteral("taxas de cartão"), taxasLivro, taxas);
    // Card receivables settled with an administrative rate, no interest rate and no discount,
    // whose gross exceeds the net; the differences summed must equal the fee payables.
    const Money brutoMenosLiquido = Money::fromDoubleCents(
        db.scalar(QStringLiteral("SELECT IFNULL(SUM(c.vltotal - c.vlliq), 0) FROM contasreceber c"
                                 " WHERE c.dtquitacao IS NOT NULL AND c.txjuros IS NULL"
                                 " AND IFNULL(c.txadministrativa, 0) > 0 AND IFNULL(c.vldesc, 0) = 0"
                                 " AND c.vltotal > c.vlliq"))
            .toDouble());
    if (brutoMenosLiquido != taxasLivro)
        erros << QStringLiteral("cartões baixados: bruto − líquido somam %1, as taxas lançadas %2")
                     .arg(br(brutoMenosLiquido), br(taxasLivro));

    // The company result: every receivable the walk settled and every payable it paid are of
    // registered accounts.
    const ResultadoEmpresa r = resultadoEmpresa(db, de, ate);
    // Every payable the walk paid must show up as an expense in the company result for the period.
    compara(QStringLiteral("despesas do resultado da empresa"), r.totalDespesas, contasPago);
    for (auto it = receitas.cbegin(); it != receitas.cend(); ++it) {
        Money livro;
        // Each revenue account is found in the result by its description, summing every result
        // line that has that description.
        const QString descricao =
            db.scalar(QStringLiteral("SELECT descricao FROM cadcontagerencial WHERE codconta = ?"), {it.key()}).toString();
        for (int i = 0; i < r.receitas.tamanho(); ++i)
            if (r.receitas.valor(i, QStringLiteral("descricao")).toString() == descricao)
                livro += Money::fromDoubleCents(r.receitas.valor(i, QStringLiteral("valor")).toDouble());
        compara(QStringLiteral("receitas de %1 no resultado da empresa").arg(descricao), livro, it.value());
    }
    return erros;
}

void ContaPasseio::confereMovimentos(Database &db, QStringList &erros)
{
    // Every branch's one stock row of each product, and each product's total, to the fraction.
    for (qint64 codprod : {qint64(LojaLivros::Filtro), qint64(LojaLivros::Pastilha), qint64(LojaLivros::Oleo)}) {
        double total = 0;
        for (qint64 filial : {1, 2}) {
            const Row r = *db.row(QStringLiteral("SELECT COUNT(*) linhas, IFNULL(SUM(qt), 0) qt FROM estoquef"
                                                 " WHERE codfilial = ? AND codprod = ?"),
                                  {filial, codprod});
            const double conta = estoques.value({filial, codprod});
            total += conta;
            // Each branch must hold exactly one stock row per product, and quantities are compared
            // within 1e-6 because they are doubles.
            if (r.integer(QStringLiteral("linhas")) != 1)
                erros << QStringLiteral("estoque do produto %1 na filial %2: %3 linhas")
                             .arg(codprod)
                             .arg(filial)
                             .arg(r.integer(QStringLiteral("linhas")));
            if (qAbs(r.number(QStringLiteral("qt")) - conta) > 1e-6)
                erros << QStringLiteral("estoque do produto %1 na filial %2: %3, o passeio registrou %4")
                             .arg(codprod)
                             .arg(filial)
                             .arg(r.number(QStringLiteral("qt")))
                             .arg(conta);
        }
        // The product's total stock in cadprod must equal the account's quantities for both
        // branches added together.
        const double livro =
            db.scalar(QStringLiteral("SELECT IFNULL(qtestoque, 0) FROM cadprod WHERE codprod = ?"), {codprod}).toDouble();
        if (qAbs(livro - total) > 1e-6)
            erros << QStringLiteral("estoque total do produto %1: %2, o passeio registrou %3").arg(codprod).arg(livro).arg(total);
    }

    // The followed orders item by item: quantity, commission and whether it was paid; a deleted
    // order is gone. No item the walk did not pay is paid.
    QMap<qint64, Row> itensLivro;
    for (const Row &r : db.rows(QStringLiteral("SELECT coditem, numped, codprod, qt, vlcomissao, codfunc,"
                                               " dtpagcomissao IS NOT NULL pago FROM pedidoitens")))
        itensLivro.insert(r.integer(QStringLiteral("coditem")), r);
    QSet<qint64> pedidosLivro;
    for (const Row &r : db.rows(QStringLiteral("SELECT numped FROM pedido")))
        pedidosLivro.insert(r.integer(QStringLiteral("numped")));
    QSet<qint64> conhecidos;
    for (auto p = comItens.cbegin(); p != comItens.cend(); ++p) {
        // A deleted order must be absent from pedido, and its items are not checked.
        if (p->excluido) {
            if (pedidosLivro.contains(p.key()))
                erros << QStringLiteral("pedido %1 da filial %2: excluído pelo passeio, ainda existe").arg(p.key()).arg(p->filial);
            continue;
        }
        for (const ItemPedido &i : p->itens) {
            conhecidos.insert(i.coditem);
            const QString nome = QStringLiteral("item %1 (produto %2) do pedido %3 da filial %4")
                                     .arg(i.coditem)
                                     .arg(i.codprod)
                                     .arg(p.key())
                                     .arg(p->filial);
            // An item the account still holds but the database lacks is reported, and its other
            // fields are skipped.
            if (!itensLivro.contains(i.coditem)) {
                erros << nome + QStringLiteral(": não existe mais");
                continue;
            }
            const Row &r = itensLivro[i.coditem];
            if (r.integer(QStringLiteral("numped")) != p.key() || r.integer(QStringLiteral("codprod")) != i.codprod ||
                qAbs(r.number(QStringLiteral("qt")) - i.qt) > 1e-6)
                erros << nome + QStringLiteral(": pedido %1, produto %2, quantidade %3; o passeio registrou %4")
                                    .arg(r.text(QStringLiteral("numped")), r.text(QStringLiteral("codprod")),
                                         r.text(QStringLiteral("qt")))
                                    .arg(i.qt);
            if (centavos(r, QStringLiteral("vlcomissao")) != i.comissao)
                erros << nome + QStringLiteral(": comissão %1, o passeio registrou %2")
                                    .arg(br(centavos(r, QStringLiteral("vlcomissao"))), br(i.comissao));
            // A salesperson of 0 in the account skips the seller check.
            if (i.codfunc && r.integer(QStringLiteral("codfunc")) != i.codfunc)
                erros << nome + QStringLiteral(": vendedor %1, o passeio registrou %2")
                                    .arg(r.text(QStringLiteral("codfunc")))
                                    .arg(i.codfunc);
            // The paid flag is whether dtpagcomissao is set, read as a 0 or 1 column.
            if ((r.integer(QStringLiteral("pago")) != 0) != i.pago)
                erros << nome + (i.pago ? QStringLiteral(": comissão de %1 paga pelo passeio e não marcada paga")
                                        : QStringLiteral(": comissão de %1 marcada paga, o passeio não a pagou"))
                                    .arg(br(i.comissao));
        }
        // Any database item of this order that the account no longer has is reported as still
        // existing.
        for (auto r = itensLivro.cbegin(); r != itensLivro.cend(); ++r)
            if (r->integer(QStringLiteral("numped")) == p.key() && !p->itens.contains(r.key()))
                erros << QStringLiteral("item %1 (produto %2) do pedido %3 da filial %4: existe, o passeio o excluiu")
                             .arg(r.key())
                             .arg(r->text(QStringLiteral("codprod")))
                             .arg(p.key())
                             .arg(p->filial);
    }
    // conhecidos holds only items of orders not deleted, so a paid item outside them is one the
    // walk never paid.
    for (auto r = itensLivro.cbegin(); r != itensLivro.cend(); ++r)
        if (r->integer(QStringLiteral("pago")) && !conhecidos.contains(r.key()))
            erros << QStringLiteral("item %1 (produto %2) do pedido %3: comissão marcada paga, o passeio não a pagou")
                         .arg(r.key())
                         .arg(r->text(QStringLiteral("codprod")), r->text(QStringLiteral("numped")));
    // What each salesperson was paid, by the payables of his commission.
    for (auto it = comissoesPagas.cbegin(); it != comissoesPagas.cend(); ++it) {
        // Every payable that names the salesperson counts toward his paid commissions, not only
        // those that comissaoPaga added.
        const Money livro = Money::fromDoubleCents(
            db.scalar(QStringLiteral("SELECT IFNULL(SUM(valor), 0) FROM contaspagar WHERE codfunc = ?"), {it.key()})
                .toDouble());
        if (livro != it.value())
            erros << QStringLiteral("comissões pagas ao vendedor %1: %2, o passeio pagou %3")
                         .arg(QString::number(it.key()), br(livro), br(it.value()));
    }
}
