/*
 * Audits the books a test run leaves in the database and returns one readable line per
 * discrepancy, so an empty list means every check passed. Most checks query tables such as pedido,
 * contasreceber, extratocaixa, credcli, cadsangria and contaspagar and compare the amounts as
 * Money. The cash-closing checks work in two calls: leCaixaAntes takes a snapshot before the
 * closing (the last extract id, the cash report's sums and its printed totals), and
 * confereCaixaFechado later matches the extract rows written after that id against the snapshot.
 * Printed page reports are read back through their texts, by page, row and column anchor, with
 * valorImpresso turning printed amounts into Money. confereLivros joins the checks that need no
 * snapshot.
 */
#include "Livros.h"

#include "ConferenciaTermica.h"
#include "Database.h"
#include "GuardasCaixa.h"
#include "ListasTitulos.h"
#include "PageReport.h"
#include "PosicaoCaixa.h"
#include "RelacaoVendas.h"
#include "RelatoriosFinanceiros.h"
#include "Row.h"
#include "Tabela.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <tuple>

namespace {

// Reads a numeric column of a row as Money through fromDoubleCents. Every SQL-sourced amount goes
// through here, so the checks compare Money values rather than raw doubles.
Money dinheiro(const Row &r, const QString &coluna)
{
    return Money::fromDoubleCents(r.number(coluna));
}

// Runs a one-value query and returns it as Money. The callers' SQL wraps its sums in IFNULL(...,
// 0), so an empty match gives a zero sum rather than a NULL.
Money somaSql(Database &db, const QString &sql, const QVariantList &v = {})
{
    return Money::fromDoubleCents(db.scalar(sql, v).toDouble());
}

// Formats an amount for the discrepancy messages.
QString br(Money m)
{
    return m.toString();
}

// A card title the card settlement turned into its net: its gross is kept in vltotal.
const QString cartaoLiquidado = QStringLiteral(
    "c.txjuros IS NULL AND IFNULL(c.txadministrativa, 0) > 0 AND IFNULL(c.vldesc, 0) = 0 AND c.vltotal > c.vlliq"
    " AND NOT EXISTS (SELECT 1 FROM contasreceber f WHERE f.CodRecOrig = c.codrec)");

// What a receivable of an order stands for of the order's value: a title settled with charges
// its value before them (kept in vltotal; its subtotal when that is more, the exchange's discount
// it carried being written over by the settlement's), a card title settled at its net its gross;
// any other its amount plus the discount it carries (the tender discount of its plan line, or the
// global discount of the tender exchange that wrote it).
const QString principal =
    QStringLiteral("CASE WHEN c.txjuros IS NOT NULL THEN GREATEST(c.vltotal, IFNULL(c.vlsubtotal, 0))"
                   " WHEN ") +
    cartaoLiquidado + QStringLiteral(" THEN c.vltotal ELSE c.vlliq + IFNULL(c.vldesc, 0) END");

// The extract's rows of each movement (count, amount and branch), joined to the movement whose
// key follows: one pass over the extract, which has no index on these columns.
QString noExtrato(const QString &coluna)
{
    // Returns a fragment that ends in "e.k = ", so the caller must append the outer table's key
    // column to complete the ON clause, as in noExtrato("CodRec") + "c.codrec". The n column
    // counts the extract rows per key. MIN(Valor) and MIN(CodFilial) describe a single row only
    // when n is 1, which is why callers check n before comparing them. A movement with no extract
    // row gets NULLs, and callers read its n through IFNULL(e.n, 0).
    return QStringLiteral(
               " LEFT JOIN (SELECT %1 k, COUNT(*) n, MIN(Valor) extrato, MIN(CodFilial) filial FROM extratocaixa"
               " WHERE %1 IS NOT NULL GROUP BY %1) e ON e.k = ")
        .arg(coluna);
}

// Returns the branch's cash tender, or 0 when moedaDinheiroFilial finds none.
qint64 moedaDinheiroDaFilial(Database &db, qint64 filial)
{
    return moedaDinheiroFilial(db, filial).value_or(0);
}

// The history of the voucher an employee sale's finish makes, before the order's number.
const QString valeVendaFunc = QStringLiteral(" - CONSUMO DA LOJA REF. PEDIDO ");

} // namespace

// Parses an amount printed in Brazilian format: "R$" and all spaces are removed first. What
// remains must be an optional minus, digits with dot thousands separators, a comma and exactly two
// decimals. For example, "R$ 1.234,56" becomes "1.234,56", passes the pattern, and then becomes
// 1234.56. Labels, dates and values such as "12,5" give nullopt, which is how the report readers
// skip every text that is not an amount.
std::optional<Money> valorImpresso(const QString &texto)
{
    QString t = texto;
    t.remove(QStringLiteral("R$")).remove(QLatin1Char(' '));
    static const QRegularExpression numero(QStringLiteral("^-?[0-9.]*[0-9],[0-9]{2}$"));
    if (!numero.match(t).hasMatch())
        return std::nullopt;
    // The dots must be removed before the comma becomes a dot; in the other order, "1.234,56"
    // would end up with two dots and no longer parse as one number.
    t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return Money::fromDoubleCents(t.toDouble());
}

// Checks that every invoiced order, except those of kind 'B', is covered by what settles it.
// Covered means its receivables' principal, plus the credits it used, plus the points redeemed on
// it, plus the employee vouchers, minus the credits it generated. Expected means its net value
// minus its approved discounts. The voucher history prefix is bound twice because the query has
// two CONCAT placeholders. After the coverage check, the function lists negative titles, titles
// settled with charges that fall short, and titles whose customer or order is missing.
QStringList confereTitulosDosPedidos(Database &db)
{
    QStringList erros;
    // The origem column is NumPedOrig only for orders of kind 'E' and 0 for any other kind;
    // comissao is PedidoComiss. Both columns feed the linking of orders below.
    const QList<Row> pedidos = db.rows(
        QStringLiteral("SELECT p.numped, p.vlliquido, IFNULL(p.codcli, 0) codcli, IFNULL(p.PedidoComiss, 0) comissao,"
                       " IF(p.tipopedido = 'E', IFNULL(p.NumPedOrig, 0), 0) origem,"
                       " (SELECT IFNULL(SUM(d.Valor), 0) FROM caddescconcedido d WHERE d.numped = p.numped AND "
                       "d.dtAprov IS NOT NULL)"
                       " desconto,"
                       " (SELECT IFNULL(SUM(") +
        principal +
        QStringLiteral(
            "), 0) FROM contasreceber c WHERE c.numped = p.numped) titulos,"
            " (SELECT COUNT(*) FROM contasreceber c WHERE c.numped = p.numped) linhas,"
            " (SELECT IFNULL(SUM(cr.valor), 0) FROM credcli cr WHERE cr.NumPedDest = p.numped"
            " AND cr.DtBaixaCredito IS NOT NULL) creditosUsados,"
            " (SELECT IFNULL(SUM(cr.valor), 0) FROM credcli cr WHERE cr.NumPedOrig = p.numped AND cr.valor > 0)"
            " creditosGerados,"
            " (SELECT IFNULL(SUM(x.vlpontos), 0) FROM potuacaoextr x WHERE x.numped = p.numped) pontos,"
            " (SELECT IFNULL(SUM(v.valor), 0) FROM vale v WHERE v.historico = CONCAT(?, p.numped)) vales,"
            " (SELECT COUNT(*) FROM vale v WHERE v.historico = CONCAT(?, p.numped)) linhasVale"
            " FROM pedido p WHERE p.dtfatura IS NOT NULL AND IFNULL(p.tipopedido, '') <> 'B' ORDER BY p.numped"),
        {valeVendaFunc, valeVendaFunc});
    // One order's figures. The field texto is built in advance but is reported only if the order's
    // group, and then its customer's sum, fail to cover.
    struct Pedido {
        Money esperado, coberto;
        qint64 linhas = 0, cliente = 0;
        QString texto;
    };
    // Keyed by order number. A QMap iterates in ascending key order, which keeps every group's
    // member list sorted, so g.first() is the group's smallest order number.
    QMap<qint64, Pedido> porNumero;
    // Orders whose receivables were merged into another's: an exchange names the order that took
    // them (PedidoComiss), a plan over pending totals re-plans orders of kind 'P' (NumPedOrig).
    QMap<qint64, qint64> raiz;
    // Follows raiz links until it reaches a number that maps to itself; a number absent from raiz
    // is its own root. Links are only ever made from one root to a different root, so no cycle
    // forms and the loop ends.
    const auto grupo = [&raiz](qint64 n) {
        while (raiz.value(n, n) != n)
            n = raiz.value(n);
        return n;
    };
    for (const Row &p : pedidos) {
        // Creates the order's entry. There is one row per numped because the query selects from
        // pedido.
        Pedido &x = porNumero[p.integer(QStringLiteral("numped"))];
        x.esperado = dinheiro(p, QStringLiteral("vlliquido")) - dinheiro(p, QStringLiteral("desconto"));
        const Money titulos = dinheiro(p, QStringLiteral("titulos"));
        const Money usados = dinheiro(p, QStringLiteral("creditosUsados"));
        const Money gerados = dinheiro(p, QStringLiteral("creditosGerados"));
        const Money pontos = dinheiro(p, QStringLiteral("pontos"));
        // An employee sale is settled by the voucher its finish made.
        const Money vales = dinheiro(p, QStringLiteral("vales"));
        // Worked example: vlliquido 100 with an approved discount of 10 gives esperado 90. Titles
        // of 80, plus credits used of 15, minus a generated credit of 5, give coberto 90, so the
        // order is covered.
        x.coberto = titulos + usados + pontos + vales - gerados;
        x.linhas = p.integer(QStringLiteral("linhas")) + p.integer(QStringLiteral("linhasVale"));
        x.cliente = p.integer(QStringLiteral("codcli"));
        x.texto = QStringLiteral("pedido %1: títulos %2 + créditos usados %3 + pontos %4 + vales %5 − crédito gerado"
                                 " %6 = %7, esperado líquido − desconto = %8 (%9 títulos)")
                      .arg(p.text(QStringLiteral("numped")), br(titulos), br(usados), br(pontos), br(vales), br(gerados),
                           br(x.coberto), br(x.esperado), p.text(QStringLiteral("linhas")));
    }
    // Joins each order's group to the group of the order its comissao or origem column names. A
    // link is made only when that order is itself among the checked orders (invoiced, not kind
    // 'B'); a reference to any other order is ignored.
    for (const Row &p : pedidos)
        for (const QString &coluna : {QStringLiteral("comissao"), QStringLiteral("origem")}) {
            const qint64 a = grupo(p.integer(QStringLiteral("numped")));
            const qint64 b = p.integer(coluna);
            if (b > 0 && porNumero.contains(b) && grupo(b) != a)
                raiz[a] = grupo(b);
        }
    // Each group of linked orders is covered as a whole. A conciliation of pending totals of
    // orders of other kinds links none of them, so what no group covers is taken per customer:
    // a cent too much or too little on any one order still leaves its customer's sum off.
    QMap<qint64, QList<qint64>> membros;
    // Collects each group's member order numbers under the group's root.
    for (auto i = porNumero.cbegin(); i != porNumero.cend(); ++i)
        membros[grupo(i.key())] << i.key();
    // A set of orders is covered when its coverage sums equal its expected sums and it has at
    // least one receivable or voucher row. An order expecting 0 with no rows at all therefore
    // still fails.
    const auto cobre = [&porNumero](const QList<qint64> &numeros) {
        Money coberto, esperado;
        qint64 linhas = 0;
        for (qint64 n : numeros) {
            coberto += porNumero[n].coberto;
            esperado += porNumero[n].esperado;
            linhas += porNumero[n].linhas;
        }
        return coberto == esperado && linhas > 0;
    };
    // The groups that fail are pooled by the customer of their smallest order, so offsetting cents
    // between orders of the same customer are accepted. A group with no customer gets the negative
    // of its first order number as its key, which keeps it alone and apart from every customer
    // code.
    QMap<qint64, QList<qint64>> soltosPorCliente;
    for (const QList<qint64> &g : std::as_const(membros))
        if (!cobre(g)) {
            const qint64 cliente = porNumero[g.first()].cliente;
            soltosPorCliente[cliente > 0 ? cliente : -g.first()] << g;
        }
    // When a customer's failing groups cover together, nothing is reported. Otherwise each of the
    // customer's orders is reported in number order, followed by a summary line when there is more
    // than one order.
    for (auto i = soltosPorCliente.cbegin(); i != soltosPorCliente.cend(); ++i) {
        if (cobre(i.value()))
            continue;
        QList<qint64> numeros = i.value();
        std::sort(numeros.begin(), numeros.end());
        for (qint64 n : std::as_const(numeros))
            erros << porNumero[n].texto;
        if (numeros.size() > 1)
            erros << (i.key() > 0
                          ? QStringLiteral("os pedidos acima, do cliente %1, também não se cobrem juntos").arg(i.key())
                          : QStringLiteral("os pedidos acima também não se cobrem juntos"));
    }
    // A receivable that belongs to an order must not be negative.
    for (const Row &r : db.rows(QStringLiteral("SELECT c.codrec, c.numped, c.vlliq FROM contasreceber c"
                                               " WHERE c.numped > 0 AND c.vlliq < 0 ORDER BY c.codrec")))
        erros << QStringLiteral("título %1 do pedido %2 negativo: %3")
                     .arg(r.text(QStringLiteral("codrec")), r.text(QStringLiteral("numped")),
                          br(dinheiro(r, QStringLiteral("vlliq"))));
    // A title settled with charges: what was received and the discount given cover at least its
    // value; less would leave part of the debt neither paid nor open.
    for (const Row &r :
         db.rows(QStringLiteral("SELECT c.codrec, c.vltotal, c.vlliq, c.vldesc FROM contasreceber c"
                                " WHERE c.txjuros IS NOT NULL AND c.dtquitacao IS NOT NULL ORDER BY c.codrec")))
        if (dinheiro(r, QStringLiteral("vlliq")) + dinheiro(r, QStringLiteral("vldesc")) <
            dinheiro(r, QStringLiteral("vltotal")))
            erros << QStringLiteral(
                         "título %1 de %2 quitado com juros por %3 e desconto %4, o resto não ficou em aberto")
                         .arg(r.text(QStringLiteral("codrec")), br(dinheiro(r, QStringLiteral("vltotal"))),
                              br(dinheiro(r, QStringLiteral("vlliq"))), br(dinheiro(r, QStringLiteral("vldesc"))));
    // Any receivable with a nonzero customer code that has no row in cadcliente is reported.
    for (const Row &r :
         db.rows(QStringLiteral("SELECT c.codrec, c.codcli FROM contasreceber c WHERE IFNULL(c.codcli, 0) <> 0"
                                " AND NOT EXISTS (SELECT 1 FROM cadcliente k WHERE k.codcli = c.codcli)"
                                " ORDER BY c.codrec")))
        erros << QStringLiteral("título %1 do cliente %2, que não existe")
                     .arg(r.text(QStringLiteral("codrec")), r.text(QStringLiteral("codcli")));
    // A receivable of an order whose order row is missing, or not invoiced, is reported. The
    // selected p.numped is NULL only when there is no order row, which tells the two messages
    // apart.
    for (const Row &r : db.rows(QStringLiteral("SELECT c.codrec, c.numped, p.numped existe FROM contasreceber c"
                                               " LEFT JOIN pedido p ON p.numped = c.numped"
                                               " WHERE c.numped > 0 AND (p.numped IS NULL OR p.dtfatura IS NULL)"
                                               " ORDER BY c.codrec")))
        erros << QStringLiteral("título %1 do pedido %2, %3")
                     .arg(r.text(QStringLiteral("codrec")), r.text(QStringLiteral("numped")),
                          r.isNull(QStringLiteral("existe")) ? QStringLiteral("que não existe")
                                                             : QStringLiteral("que não está faturado"));
    return erros;
}

// Checks the cash extract against the movements it copies. First, no movement may appear more than
// once in its key. Then, every closed receivable, withdrawal, supply and paid payable must have
// its extract row, in its branch, at its amount. Cheque withdrawals must match their cheques, and
// each extracted credit must match its value and its order's branch.
QStringList confereExtratos(Database &db)
{
    QStringList erros;
    // Each movement once in every extract there is. A receivable is copied once in each tender it
    // moved in: a note at its invoicing, then the cash it was received in.
    for (const auto &[coluna, nome] :
         {std::pair{"CONCAT(CodRec, ' em ', IFNULL(Codmoeda, 0))", "título"}, std::pair{"codsangria", "sangria"},
          std::pair{"CodAbastecimento", "abastecimento"}, std::pair{"coddebito", "conta paga"},
          std::pair{"codcred", "crédito"}}) {
        // For receivables, the key is the title joined with its tender, so a title may appear once
        // in each tender it moved in. For example, title 7 in tenders 1 and 3 gives the keys "7 em
        // 1" and "7 em 3", one row each, and no error. Because the CONCAT key is never NULL, the
        // WHERE clause has to test the raw CodRec column; the other keys are tested as they are.
        const QString chave = QString::fromUtf8(coluna);
        const QString filtro = chave.startsWith(QLatin1String("CONCAT")) ? QStringLiteral("CodRec") : chave;
        for (const Row &r :
             db.rows(QStringLiteral("SELECT %1 chave, COUNT(*) n, GROUP_CONCAT(DISTINCT CodFilial) filiais"
                                    " FROM extratocaixa WHERE %2 IS NOT NULL AND %2 <> 0"
                                    " GROUP BY %1 HAVING COUNT(*) > 1 ORDER BY %1")
                         .arg(chave, filtro)))
            erros << QStringLiteral("%1 %2 no extrato %3 vezes (filiais %4)")
                         .arg(QString::fromUtf8(nome), r.text(QStringLiteral("chave")), r.text(QStringLiteral("n")),
                              r.text(QStringLiteral("filiais")));
    }

    // Receivables a closing took: numbered, not stand-alone, not the balance of a partial receipt.
    for (const Row &r : db.rows(
             QStringLiteral(
                 "SELECT c.codrec, c.numped, c.codfilial, c.vlliq, c.moeda, IFNULL(e.n, 0) n, em.filial filialExtrato"
                 " FROM contasreceber c") +
             noExtrato(QStringLiteral("CodRec")) +
             QStringLiteral("c.codrec"
                            // The branch that copied it in its present tender: a title settled at another branch
                            // than its invoicing's moves there with the receipt.
                            " LEFT JOIN (SELECT CodRec k, Codmoeda m, MIN(CodFilial) filial FROM extratocaixa WHERE "
                            "CodRec IS NOT NULL"
                            " GROUP BY CodRec, Codmoeda) em ON em.k = c.codrec AND em.m = c.moeda WHERE c.cxencerrado "
                            "IS NOT NULL AND c.parcela <> '0' AND IFNULL(c.avulso, 'N') <> 'S'"
                            " AND c.CodRecOrig IS NULL ORDER BY c.codrec"))) {
        // These are the receivables a closing took: it must have at least one extract row. The
        // branch is compared only against the row in the tender the title holds now, and when
        // there is no row in that tender the branch check is skipped.
        if (r.integer(QStringLiteral("n")) == 0)
            erros << QStringLiteral("título %1 (pedido %2, %3) fechado no caixa sem linha no extrato")
                         .arg(r.text(QStringLiteral("codrec")), r.text(QStringLiteral("numped")),
                              br(dinheiro(r, QStringLiteral("vlliq"))));
        else if (!r.isNull(QStringLiteral("filialExtrato")) &&
                 r.integer(QStringLiteral("filialExtrato")) != r.integer(QStringLiteral("codfilial")))
            erros << QStringLiteral("título %1 da filial %2 no extrato da filial %3")
                         .arg(r.text(QStringLiteral("codrec")), r.text(QStringLiteral("codfilial")),
                              r.text(QStringLiteral("filialExtrato")));
    }
    // A receipt's amount, where nothing changed the title since: settled by the closing's day, in
    // the tender the extract names, not split nor settled with charges after.
    for (const Row &r : db.rows(QStringLiteral(
             "SELECT c.codrec, c.vlliq, e.Valor FROM extratocaixa e JOIN contasreceber c ON c.codrec = e.CodRec"
             " WHERE c.dtquitacao IS NOT NULL AND c.dtquitacao <= e.DtLancamento AND c.moeda = e.Codmoeda"
             " AND c.txjuros IS NULL AND NOT EXISTS (SELECT 1 FROM contasreceber f WHERE f.CodRecOrig = c.codrec)"
             " ORDER BY c.codrec")))
        if (dinheiro(r, QStringLiteral("vlliq")) != dinheiro(r, QStringLiteral("Valor")))
            erros << QStringLiteral("título %1 de %2 no extrato por %3")
                         .arg(r.text(QStringLiteral("codrec")), br(dinheiro(r, QStringLiteral("vlliq"))),
                              br(dinheiro(r, QStringLiteral("Valor"))));

    // Withdrawals and supplies closed: once, in their branch, at their amount; a cheque withdrawal
    // at the sum of the cheques it took, and never without one.
    for (const auto &[tabela, chave, coluna, nome] :
         {std::tuple{"cadsangria", "CodSangria", "codsangria", "sangria"},
          std::tuple{"cadabastecimento", "CodAbastecimento", "CodAbastecimento", "abastecimento"}}) {
        // Covers withdrawals and supplies in turn: tabela names the table, chave its key column
        // and coluna the matching extract column. Exactly one extract row is required. Only then
        // are MIN(Valor) and MIN(CodFilial) compared with the movement's value and branch.
        for (const Row &r :
             db.rows(QStringLiteral("SELECT m.%2 chave, m.codfilial, m.Valor, IFNULL(e.n, 0) n, e.extrato,"
                                    " e.filial FROM %1 m")
                         .arg(QLatin1String(tabela), QLatin1String(chave)) +
                     noExtrato(QLatin1String(coluna)) +
                     QStringLiteral("m.%1 WHERE m.DtEncerramentoCaixa IS NOT NULL ORDER BY m.%1")
                         .arg(QLatin1String(chave)))) {
            if (r.integer(QStringLiteral("n")) != 1)
                erros << QStringLiteral("%1 %2 fechada com %3 linhas no extrato")
                             .arg(QString::fromUtf8(nome), r.text(QStringLiteral("chave")),
                                  r.text(QStringLiteral("n")));
            else if (dinheiro(r, QStringLiteral("Valor")) != dinheiro(r, QStringLiteral("extrato")) ||
                     r.integer(QStringLiteral("filial")) != r.integer(QStringLiteral("codfilial")))
                erros << QStringLiteral("%1 %2 de %3 (filial %4) no extrato por %5 (filial %6)")
                             .arg(QString::fromUtf8(nome), r.text(QStringLiteral("chave")),
                                  br(dinheiro(r, QStringLiteral("Valor"))), r.text(QStringLiteral("codfilial")),
                                  br(dinheiro(r, QStringLiteral("extrato"))), r.text(QStringLiteral("filial")));
        }
    }
    // Only cheque withdrawals with a value are checked. The n column counts the receivables
    // (cheques) tied to the withdrawal through codsangria, and their vlliq must sum to its value.
    for (const Row &r : db.rows(QStringLiteral(
             "SELECT s.CodSangria, s.Valor, (SELECT COUNT(*) FROM contasreceber c WHERE c.codsangria = s.CodSangria) n,"
             " (SELECT IFNULL(SUM(c.vlliq), 0) FROM contasreceber c WHERE c.codsangria = s.CodSangria) cheques"
             " FROM cadsangria s WHERE s.cheque = 'S' AND s.Valor IS NOT NULL ORDER BY s.CodSangria"))) {
        if (r.integer(QStringLiteral("n")) == 0)
            erros << QStringLiteral("sangria de cheque %1 de %2 sem cheque")
                         .arg(r.text(QStringLiteral("CodSangria")), br(dinheiro(r, QStringLiteral("Valor"))));
        else if (dinheiro(r, QStringLiteral("Valor")) != dinheiro(r, QStringLiteral("cheques")))
            erros << QStringLiteral("sangria de cheque %1 de %2, seus cheques somam %3")
                         .arg(r.text(QStringLiteral("CodSangria")), br(dinheiro(r, QStringLiteral("Valor"))),
                              br(dinheiro(r, QStringLiteral("cheques"))));
    }

    // Payables a closing took: once, in their branch, at what was paid.
    for (const Row &r : db.rows(
             QStringLiteral("SELECT p.coddebito, p.codfilial, p.valor, p.vlpago, IFNULL(e.n, 0) n, e.extrato, e.filial"
                            " FROM contaspagar p") +
             noExtrato(QStringLiteral("coddebito")) +
             QStringLiteral(
                 "p.coddebito WHERE p.cxencerrado IS NOT NULL AND p.dtpagamento IS NOT NULL ORDER BY p.coddebito"))) {
        // Paid payables that a closing took need exactly one extract row. That row must carry the
        // amount paid (vlpago), not the face value; the face value appears only in the message.
        if (r.integer(QStringLiteral("n")) != 1)
            erros << QStringLiteral("conta paga %1 fechada com %2 linhas no extrato")
                         .arg(r.text(QStringLiteral("coddebito")), r.text(QStringLiteral("n")));
        else if (dinheiro(r, QStringLiteral("vlpago")) != dinheiro(r, QStringLiteral("extrato")) ||
                 r.integer(QStringLiteral("filial")) != r.integer(QStringLiteral("codfilial")))
            erros << QStringLiteral("conta paga %1 (valor %2, pago %3, filial %4) no extrato por %5 (filial %6)")
                         .arg(r.text(QStringLiteral("coddebito")), br(dinheiro(r, QStringLiteral("valor"))),
                              br(dinheiro(r, QStringLiteral("vlpago"))), r.text(QStringLiteral("codfilial")),
                              br(dinheiro(r, QStringLiteral("extrato"))), r.text(QStringLiteral("filial")));
    }

    // Credits in the extract: once each, at their value; one an order left over in the branch of
    // that order (an advance has no order to tell its branch by).
    for (const Row &r : db.rows(QStringLiteral(
             "SELECT e.codcred, e.Valor, e.CodFilial, c.valor,"
             " (SELECT p.CodFilial FROM pedido p WHERE p.numped = c.NumPedOrig AND p.numped > 0) filialPedido"
             " FROM extratocaixa e JOIN credcli c ON c.CodCred = e.codcred ORDER BY e.codcred"))) {
        // Each extract row carrying a credit must hold the credit's value; duplicate rows were
        // already caught by the key check above.
        if (dinheiro(r, QStringLiteral("valor")) != dinheiro(r, QStringLiteral("Valor")))
            erros << QStringLiteral("crédito %1 de %2 no extrato por %3")
                         .arg(r.text(QStringLiteral("codcred")), br(dinheiro(r, QStringLiteral("valor"))),
                              br(dinheiro(r, QStringLiteral("Valor"))));
        // The branch check runs only when the credit's originating order exists and has a positive
        // number; otherwise filialPedido is NULL and no branch is compared.
        if (!r.isNull(QStringLiteral("filialPedido")) &&
            r.integer(QStringLiteral("filialPedido")) != r.integer(QStringLiteral("CodFilial")))
            erros << QStringLiteral("crédito %1 do pedido da filial %2 no extrato da filial %3")
                         .arg(r.text(QStringLiteral("codcred")), r.text(QStringLiteral("filialPedido")),
                              r.text(QStringLiteral("CodFilial")));
    }
    return erros;
}

namespace {

// The cash report as printed: every list's lines against its total, the summary's totals against
// the lists, and the cash in hand and final cash against the figures they are made of.
QStringList confereRelatorioCaixa(const PageReport &p, const QString &caixa)
{
    // Reads the printed cash report back and checks its lists against their totals, the summary
    // against the lists, and the cash-in-hand line against its parts.
    QStringList erros;
    QList<const PageReport::Text *> textos;
    for (const PageReport::Text &t : p.texts())
        textos << &t;
    // The texts are sorted into reading order: page, then row, then column anchor. Headings and
    // labels set the state that the amounts after them are read under, so reading order matters.
    // stable_sort keeps the emission order of texts that share a position. The pointers stay valid
    // while p lives.
    std::stable_sort(textos.begin(), textos.end(), [](const PageReport::Text *a, const PageReport::Text *b) {
        return std::tie(a->page, a->row, a->anchor) < std::tie(b->page, b->row, b->anchor);
    });
    // Each list's lines by the heading above them, at the column its amounts stand.
    struct Lista {
        int coluna;
        Money linhas;
        std::optional<Money> total;
    };
    // Maps each list heading to the column anchor where that list's amounts are printed.
    // "analitico" is the list in force before any heading appears.
    QMap<QString, Lista> listas{{QStringLiteral("analitico"), {90, {}, {}}},
                                {QStringLiteral("RESUMO"), {30, {}, {}}},
                                {QStringLiteral("DESCPESAS FUNC.:"), {90, {}, {}}},
                                {QStringLiteral("SANGRIAS:"), {90, {}, {}}},
                                {QStringLiteral("ABASTECIMENTOS:"), {90, {}, {}}},
                                {QStringLiteral("PAGAMENTOS DO DIA (-):"), {75, {}, {}}}};
    // The key is the label's exact trimmed text, and a repeated label keeps the last amount read.
    QMap<QString, Money> rotulados; // a total beside its label, at column 30
    QString lista = QStringLiteral("analitico");
    QString rotulo;
    // Holds the page and row of the last label, so an amount can be matched to its label by
    // position. It starts at -1, -1 so no amount matches before a label is seen.
    std::pair<int, int> linhaDoRotulo{-1, -1};
    // Matches the cash-in-hand line, for example "* (Dinheiro= 100,00 + Abastecimento= 20,00) -
    // Sangria= 30,00 : 90,00", with or without "/Pessoal". Group 3 is that optional word, which is
    // why the amounts are captures 1, 2, 4 and 5.
    static const QRegularExpression emMaos(QStringLiteral(
        R"(^\* \(Dinheiro= *(\S+) \+ Abastecimento= *(\S+)\) - Sangria(/Pessoal)?= *(\S+) : *(\S+)$)"));
    // This stays empty when the report never prints the cash-in-hand line, and that absence is
    // reported after the loop.
    std::optional<std::array<Money, 4>> dinheiro; // cash, supplies, withdrawals, in hand
    for (const PageReport::Text *t : textos) {
        const QString fonte = t->source.trimmed();
        // Texts at anchor 1 are headings and labels: they only change the reading state and never
        // add to a sum. A heading in listas, or one starting "* * * CONTAS PAGAS", switches the
        // current list. "SANGRIAS:" ends in ':' but is a heading, because the heading test comes
        // first. The paid-accounts heading is not in listas, so the amounts after it are not
        // summed until the next heading. A label opening with '(' clears the list, so the
        // summary's amounts after it are not added to the last list.
        if (t->anchor == 1) {
            if (listas.contains(fonte) || fonte.startsWith(QStringLiteral("* * * CONTAS PAGAS")))
                lista = fonte;
            else if (fonte == QStringLiteral("TOTAL:") ||
                     (fonte.endsWith(QLatin1Char(':')) || fonte.endsWith(QStringLiteral(":(=)")) ||
                      fonte.endsWith(QStringLiteral(":(-)")))) {
                rotulo = fonte;
                linhaDoRotulo = {t->page, t->row};
                if (fonte.startsWith(QLatin1Char('(')))
                    lista.clear();
            }
            if (const QRegularExpressionMatch m = emMaos.match(fonte); m.hasMatch()) {
                // A part of the cash-in-hand line that does not parse is read as Money(), and the
                // check below then reports the mismatch.
                const auto lido = [&m](int n) { return valorImpresso(m.captured(n)).value_or(Money()); };
                dinheiro = std::array<Money, 4>{lido(1), lido(2), lido(4), lido(5)};
            }
            continue;
        }
        const std::optional<Money> v = valorImpresso(t->text);
        if (!v)
            continue;
        // An amount at column 30 on the row of the last label counts as that label's figure. A
        // "TOTAL:" label gives the current list its total, and any other label goes to rotulados.
        // An amount elsewhere counts as a line of the current list only at that list's own column.
        // RESUMO's amounts also sit at column 30, so one on a label's row counts as labelled, not
        // as a line.
        if (linhaDoRotulo == std::pair{t->page, t->row} && t->anchor == 30) {
            if (rotulo == QStringLiteral("TOTAL:") && listas.contains(lista))
                listas[lista].total = *v;
            else
                rotulados[rotulo] = *v;
        } else if (listas.contains(lista) && t->anchor == listas[lista].coluna) {
            listas[lista].linhas += *v;
        }
    }
    const auto confere = [&](const QString &o_que, Money linhas, Money total) {
        if (linhas != total)
            erros << QStringLiteral("relatório do caixa %1, %2: as linhas somam %3, o total diz %4")
                         .arg(caixa, o_que, br(linhas), br(total));
    };
    // A label the report did not print reads as Money(), so a missing total surfaces as a mismatch
    // against its list's lines.
    const Money recebimentos = rotulados.value(QStringLiteral("(+)TOTAL RECEBIMENTOS.:"));
    const Money sangria = rotulados.value(QStringLiteral("(-)TOTAL SANGRIA......:"));
    const Money pessoal = rotulados.value(QStringLiteral("(-)TOTAL PESSOAL....:(-)"));
    const Money abastecimento = rotulados.value(QStringLiteral("(+)TOTAL ABASTECIMENTO:"));
    const Money pagamentos = rotulados.value(QStringLiteral("TOTAL PAGAMENTOS....:(=)"));
    // The analytic title lines must equal FATURAMENTO plus QUITAÇÕES, and they must also equal
    // TOTAL RECEBIMENTOS; the summary's tender lines must equal the same total.
    confere(QStringLiteral("títulos × FATURAMENTO + QUITAÇÕES"), listas[QStringLiteral("analitico")].linhas,
            rotulados.value(QStringLiteral("FATURAMENTO:")) + rotulados.value(QStringLiteral("QUITAÇÕES:")));
    confere(QStringLiteral("títulos × TOTAL RECEBIMENTOS"), listas[QStringLiteral("analitico")].linhas, recebimentos);
    confere(QStringLiteral("moedas do resumo × TOTAL RECEBIMENTOS"), listas[QStringLiteral("RESUMO")].linhas,
            recebimentos);
    confere(QStringLiteral("sangrias × TOTAL SANGRIA"), listas[QStringLiteral("SANGRIAS:")].linhas, sangria);
    confere(QStringLiteral("abastecimentos × TOTAL ABASTECIMENTO"), listas[QStringLiteral("ABASTECIMENTOS:")].linhas,
            abastecimento);
    confere(QStringLiteral("despesas de funcionários × TOTAL PESSOAL"),
            listas[QStringLiteral("DESCPESAS FUNC.:")].linhas, pessoal);
    confere(QStringLiteral("pagamentos × TOTAL PAGAMENTOS"), listas[QStringLiteral("PAGAMENTOS DO DIA (-):")].linhas,
            pagamentos);
    // The "TOTAL:" under the withdrawals and supplies lists is checked only when the report prints
    // it.
    for (const QString &l : {QStringLiteral("SANGRIAS:"), QStringLiteral("ABASTECIMENTOS:")})
        if (listas[l].total)
            confere(l + QStringLiteral(" TOTAL"), listas[l].linhas, *listas[l].total);
    // The grand total is the receipts less withdrawals and staff expenses, plus supplies; for
    // example, 500 − 50 − 20 + 30 = 460.
    confere(QStringLiteral("TOTAL GERAL"), recebimentos - sangria - pessoal + abastecimento,
            rotulados.value(QStringLiteral("(=)TOTAL GERAL........:")));
    if (!dinheiro) {
        erros << QStringLiteral("relatório do caixa %1: sem a linha do dinheiro em mãos").arg(caixa);
    } else {
        // Cash in hand must be the cash received plus supplies, less withdrawals and staff
        // expenses; the final cash is that less the day's payments. For example, 100 + 20 − 30 −
        // 10 = 80 in hand, and with 15 in payments the final cash is 65.
        const auto &[vivo, abastecido, sangrado, maos] = *dinheiro;
        confere(QStringLiteral("dinheiro em mãos"), vivo + abastecido - sangrado - pessoal, maos);
        confere(QStringLiteral("SALDO FINAL DINHEIRO"), maos - pagamentos,
                rotulados.value(QStringLiteral("SALDO FINAL DINHEIRO:(=)")));
    }
    return erros;
}

} // namespace

// Takes the snapshot of a branch's cash, optionally for one user, that confereCaixaFechado needs;
// it has to be called before the closing. It records the last extract id, then builds the position
// as the cashier sees it. It renders the cash report, which fills a.somas, and keeps the report's
// total errors for later. It also records the cash per title and the credits used by the orders
// whose titles are still open in this cash.
CaixaAntes leCaixaAntes(Database &db, qint64 filial, const std::optional<UsuarioCaixa> &usuario)
{
    CaixaAntes a;
    a.filial = filial;
    a.usuario = usuario;
    // IFNULL makes an empty extract give 0, so every row the closing writes has a larger id.
    a.ultimoExtrato = db.scalar(QStringLiteral("SELECT IFNULL(MAX(id), 0) FROM extratocaixa")).toLongLong();
    FiltrosPosicao f;
    f.filial = filial;
    f.usuario = usuario;
    // As the cashier opens: the branch's vouchers shown in the till when its parameters say so.
    f.valeFechamento =
        db.scalar(QStringLiteral("SELECT ValeFechamento FROM paramgerais WHERE CodFilial = ?"), {filial}).toString() ==
        QLatin1String("S");
    const PosicaoCaixa pos = btnAtualizarClick(db, f);
    a.totaisRelatorio = confereRelatorioCaixa(
        relatorioCaixa(db, pos, f, moedaDinheiroDaFilial(db, filial), CabecalhoCaixa{}, &a.somas),
        QStringLiteral("da filial %1%2").arg(QString::number(filial), usuario ? QStringLiteral(", ") + usuario->nomeusur
                                                                               : QString()));
    a.abastecimentos = pos.totalAbastecimento;
    const qint64 moeda = moedaDinheiroDaFilial(db, filial);
    // This is the report's cash per title: the analytic rows in the branch's cash tender,
    // excluding origin type 'CC', summed per CodRec. A title with several rows adds up.
    for (int i = 0; i < pos.analiticos.tamanho(); ++i)
        if (pos.analiticos.valor(i, QStringLiteral("codmoeda")).toLongLong() == moeda &&
            pos.analiticos.valor(i, QStringLiteral("tipoorig")).toString() != QLatin1String("CC"))
            a.dinheiroPorTitulo[pos.analiticos.valor(i, QStringLiteral("CodRec")).toLongLong()] +=
                Money::fromDoubleCents(pos.analiticos.valor(i, QStringLiteral("vlliq")).toDouble());
    // The subquery's parenthesis is left open so the optional user filter lands inside it; the
    // closing ')' is appended when the query runs.
    QString sql = QStringLiteral("SELECT IFNULL(SUM(cr.valor), 0) FROM credcli cr WHERE cr.DtBaixaCredito IS NOT NULL"
                                 " AND cr.NumPedDest IN (SELECT numped FROM contasreceber WHERE cxencerrado IS NULL"
                                 " AND parcela <> '0' AND codfilial = ?");
    QVariantList v{filial};
    if (usuario) {
        sql += QStringLiteral(" AND codusur = ?");
        v << usuario->codusur;
    }
    a.creditosUsados = somaSql(db, sql + QLatin1Char(')'), v);
    return a;
}

// Checks a closing against the snapshot that leCaixaAntes took for the same branch and user,
// starting from that snapshot's report-total errors. The cash the extract gained after the
// snapshot's id, as receipts plus supplies minus cash withdrawals, must equal the report's cash
// plus supplies minus cash withdrawals. The credits total must also equal the credits used.
QStringList confereCaixaFechado(Database &db, const CaixaAntes &a)
{
    QStringList erros = a.totaisRelatorio;
    const qint64 moeda = moedaDinheiroDaFilial(db, a.filial);
    // Binds the snapshot's last extract id and the branch for the two-placeholder queries below.
    const QVariantList v{a.ultimoExtrato, a.filial};
    // Cash receipts: a card title settled at its net went to the bank, and the report counts it
    // under its card; a trade-in row is goods taken in, paid out by its payable in the same extract.
    const QString recebidos = QStringLiteral(
        " FROM extratocaixa e JOIN contasreceber c ON c.codrec = e.CodRec LEFT JOIN cadmoeda m2 ON m2.codmoeda = "
        "c.moedaorig"
        " WHERE e.id > ? AND e.CodFilial = ? AND e.Codmoeda = ? AND IFNULL(m2.tipo, '') <> 'CC'"
        " AND NOT (c.codconta <=> (SELECT p.codcontatroca FROM cadparametos p WHERE p.CodFilial = e.CodFilial"
        " ORDER BY p.CodParametos LIMIT 1))");
    // The recebidos fragment takes three values: the id, the branch and the cash tender. It drops
    // titles whose original tender is of type 'CC'. It also drops titles in the trade-in account,
    // compared with <=> so that a NULL account equals a NULL trade-in account and is dropped too.
    const Money recebido =
        somaSql(db, QStringLiteral("SELECT IFNULL(SUM(e.Valor), 0)") + recebidos, {a.ultimoExtrato, a.filial, moeda});
    // Counts every supply row written to the branch after the snapshot.
    const Money abastecido = somaSql(db,
                                     QStringLiteral("SELECT IFNULL(SUM(Valor), 0) FROM extratocaixa WHERE id > ?"
                                                    " AND CodFilial = ? AND CodAbastecimento IS NOT NULL"),
                                     v);
    // Only withdrawals not taken in cheques reduce the cash, so cheque withdrawals are left out of
    // the sum.
    const Money sangrado = somaSql(db,
                                   QStringLiteral("SELECT IFNULL(SUM(e.Valor), 0) FROM extratocaixa e JOIN cadsangria s"
                                                  " ON s.CodSangria = e.codsangria WHERE e.id > ? AND e.CodFilial = ?"
                                                  " AND s.cheque = 'N'"),
                                   v);
    // Worked example: 300 received plus 50 supplied minus 100 withdrawn gives 250 in the extract.
    // That must match the report's cash, plus supplies, minus cash withdrawals.
    const Money extrato = recebido + abastecido - sangrado;
    const Money relatorio = a.somas.dinheiro + a.abastecimentos - a.somas.sangriaDinheiro;
    if (extrato != relatorio)
        erros << QStringLiteral("filial %1%2: dinheiro em caixa no relatório %3 (dinheiro %4 + abastecimentos %5 −"
                                " sangrias %6), no extrato %7 (recebido %8 + abastecido %9 − sangrado %10)")
                     .arg(QString::number(a.filial),
                          a.usuario ? QStringLiteral(" usuário ") + a.usuario->nomeusur : QString(), br(relatorio),
                          br(a.somas.dinheiro), br(a.abastecimentos), br(a.somas.sangriaDinheiro), br(extrato),
                          br(recebido), br(abastecido))
                     .arg(br(sangrado));
    // When the receipts differ, they are broken down per title: each title's extract cash is
    // compared with the snapshot's, and titles that only the report counts are listed separately.
    if (recebido != a.somas.dinheiro) {
        QMap<qint64, Money> extrato;
        for (const Row &r :
             db.rows(QStringLiteral("SELECT e.CodRec, e.Valor") + recebidos, {a.ultimoExtrato, a.filial, moeda}))
            extrato[r.integer(QStringLiteral("CodRec"))] += dinheiro(r, QStringLiteral("Valor"));
        for (auto it = extrato.cbegin(); it != extrato.cend(); ++it)
            if (a.dinheiroPorTitulo.value(it.key()) != it.value())
                erros << QStringLiteral("  título %1: %2 em dinheiro no extrato, %3 no relatório")
                             .arg(QString::number(it.key()), br(it.value()), br(a.dinheiroPorTitulo.value(it.key())));
        for (auto it = a.dinheiroPorTitulo.cbegin(); it != a.dinheiroPorTitulo.cend(); ++it)
            if (!extrato.contains(it.key()))
                erros << QStringLiteral("  título %1: %2 em dinheiro no relatório, fora do extrato")
                             .arg(QString::number(it.key()), br(it.value()));
    }
    // The report's credits total must equal the credits used by the orders whose titles the
    // closing took.
    if (a.somas.creditos != a.creditosUsados)
        erros << QStringLiteral("filial %1: TOTAL CRÉDITOS %2, créditos usados nos pedidos do caixa %3")
                     .arg(QString::number(a.filial), br(a.somas.creditos), br(a.creditosUsados));
    return erros;
}

// After a closing, nothing of the branch may be left in its cash: no settled cash-type receivable,
// no withdrawal or supply with a value, and no paid payable. Paid payables are reported only when
// porUsuario is false. When it is true, the query still runs, but its rows add no message.
QStringList confereCaixaVazio(Database &db, qint64 filial, bool porUsuario)
{
    QStringList erros;
    for (const Row &r : db.rows(QStringLiteral("SELECT c.codrec, c.numped, c.vlliq FROM contasreceber c"
                                               " JOIN cadmoeda m ON m.codmoeda = c.moeda"
                                               " WHERE c.cxencerrado IS NULL AND c.codfilial = ? AND m.tipo = 'D'"
                                               " AND c.dtquitacao IS NOT NULL AND c.parcela <> '0' ORDER BY c.codrec"),
                                {filial}))
        erros << QStringLiteral("título %1 (pedido %2) de %3 em dinheiro ficou no caixa da filial %4 depois de fechado")
                     .arg(r.text(QStringLiteral("codrec")), r.text(QStringLiteral("numped")),
                          br(dinheiro(r, QStringLiteral("vlliq"))), QString::number(filial));
    // Each table reports a single line with the count of its movements left open; a count of zero
    // adds nothing.
    for (const auto &[tabela, nome] :
         {std::pair{"cadsangria", "sangria"}, std::pair{"cadabastecimento", "abastecimento"}})
        if (const int n =
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DtEncerramentoCaixa IS NULL AND codfilial = ?"
                                         " AND Valor IS NOT NULL")
                              .arg(QLatin1String(tabela)),
                          {filial})
                    .toInt())
            erros << QStringLiteral("%1 %2 ficou no caixa da filial %3 depois de fechado")
                         .arg(QString::number(n), QString::fromUtf8(nome), QString::number(filial));
    for (const Row &r : db.rows(QStringLiteral("SELECT coddebito, vlpago FROM contaspagar WHERE cxencerrado IS NULL"
                                               " AND dtpagamento IS NOT NULL AND codfilial = ? ORDER BY coddebito"),
                                {filial}))
        if (!porUsuario)
            erros << QStringLiteral("conta paga %1 de %2 ficou no caixa da filial %3 depois de fechado")
                         .arg(r.text(QStringLiteral("coddebito")), br(dinheiro(r, QStringLiteral("vlpago"))),
                              QString::number(filial));
    return erros;
}

// Recomputes the company result for the period, with both dates included by BETWEEN. The receipts
// are receivables settled in the period in a registered management account, counting a card title
// settled at its net at its gross. The expenses are payables paid in the period in a registered
// account. The result that resultadoEmpresa returns must equal receipts minus expenses.
QStringList confereResultado(Database &db, const QDate &de, const QDate &ate)
{
    QStringList erros;
    const ResultadoEmpresa r = resultadoEmpresa(db, de, ate);
    const Money receita = somaSql(db,
                                  QStringLiteral("SELECT IFNULL(SUM(CASE WHEN ") + cartaoLiquidado +
                                      QStringLiteral(" THEN c.vltotal ELSE c.vlliq END), 0) FROM contasreceber c"
                                                     " JOIN cadcontagerencial g ON g.codconta = c.codconta"
                                                     " WHERE c.dtquitacao BETWEEN ? AND ?"),
                                  {de, ate});
    const Money despesa = somaSql(db,
                                  QStringLiteral("SELECT IFNULL(SUM(p.vlpago), 0) FROM contaspagar p"
                                                 " JOIN cadcontagerencial g ON g.codconta = p.codconta"
                                                 " WHERE p.dtpagamento BETWEEN ? AND ?"),
                                  {de, ate});
    // A payment outside every account is outside every expense total.
    for (const Row &p : db.rows(QStringLiteral("SELECT p.coddebito, p.codconta, p.vlpago FROM contaspagar p"
                                               " WHERE p.dtpagamento BETWEEN ? AND ? AND NOT EXISTS"
                                               " (SELECT 1 FROM cadcontagerencial g WHERE g.codconta = p.codconta)"
                                               " ORDER BY p.coddebito"),
                                {de, ate}))
        erros << QStringLiteral("conta paga %1 de %2 na conta %3, que não está cadastrada")
                     .arg(p.text(QStringLiteral("coddebito")), br(dinheiro(p, QStringLiteral("vlpago"))),
                          p.text(QStringLiteral("codconta")));
    if (r.resultado != receita - despesa)
        erros << QStringLiteral("resultado da empresa %1 a %2: %3 (receitas %4 − despesas %5), esperado %6 (receitas %7"
                                " − despesas %8)")
                     .arg(de.toString(QStringLiteral("dd/MM/yyyy")), ate.toString(QStringLiteral("dd/MM/yyyy")),
                          br(r.resultado), br(r.totalReceitas), br(r.totalDespesas), br(receita - despesa), br(receita),
                          br(despesa));
    return erros;
}

namespace {

// The amounts a page report prints at one right-aligned column, and the amount beside a label.
struct LeituraRelatorio {
    // Money() is used as zero when no line amounts are found.
    Money linhas;
    // The total stays empty when no amount is printed on a row carrying the label, and
    // confereImpresso reports that case.
    std::optional<Money> total;
};

// Makes two passes over the texts. The first marks every page and row where any text contains the
// total's label. The second treats any amount on a marked row as the total, the last one read
// winning, and sums the amounts at the value column on every other row. Because rows are matched
// by position, reading order does not matter here.
LeituraRelatorio leRelatorio(const PageReport &p, int colunaValor, const QString &rotuloTotal)
{
    LeituraRelatorio l;
    QSet<std::pair<int, int>> linhaTotal;
    for (const PageReport::Text &t : p.texts())
        if (t.text.contains(rotuloTotal))
            linhaTotal.insert({t.page, t.row});
    for (const PageReport::Text &t : p.texts()) {
        const std::optional<Money> v = valorImpresso(t.text);
        if (!v)
            continue;
        if (linhaTotal.contains({t.page, t.row}))
            l.total = *v;
        else if (t.anchor == colunaValor)
            l.linhas += *v;
    }
    return l;
}

// Sums a column of a result table exactly, one fromDoubleCents value per row.
Money somaColuna(const Tabela &t, const QString &coluna)
{
    Money m;
    for (int i = 0; i < t.tamanho(); ++i)
        m += Money::fromDoubleCents(t.valor(i, coluna).toDouble());
    return m;
}

// A column as a grid shows it: each line at its cents.
Money somaNaTela(const Tabela &t, const QString &coluna)
{
    // Rounds each line through round2 before adding, as the grid shows it; for example, three
    // lines of 0.333 add up to 0.99, not 1.00.
    Money m;
    for (int i = 0; i < t.tamanho(); ++i)
        m += Money::fromDouble(t.valor(i, coluna).toDouble()).round2();
    return m;
}

} // namespace

// Checks every listing's lines against its own total. This covers the paid accounts in three
// views, the result's receipts and expenses, and the printed received, open and overdue title
// reports. It also covers the payables window, the sales listings on screen and in print, and each
// day's cash receipts in both views.
QStringList confereTotaisRelatorios(Database &db, const QDate &de, const QDate &ate)
{
    QStringList erros;
    const auto confere = [&](const QString &lista, Money linhas, Money total) {
        if (linhas != total)
            erros << QStringLiteral("%1: as linhas somam %2, o total diz %3").arg(lista, br(linhas), br(total));
    };
    const auto confereImpresso = [&](const QString &lista, const LeituraRelatorio &l) {
        if (!l.total)
            erros << lista + QStringLiteral(": sem total impresso");
        else
            confere(lista + QStringLiteral(" (impresso)"), l.linhas, *l.total);
    };
    const ContasPagas pagas = contasPagas(db, de, ate);
    confere(QStringLiteral("Contas Pagas, sintético"), somaColuna(pagas.sintetico, QStringLiteral("valor")),
            pagas.total);
    confere(QStringLiteral("Contas Pagas, analítico"), somaColuna(pagas.analitico, QStringLiteral("vlpago")),
            pagas.total);
    confere(QStringLiteral("Contas Pagas, por fornecedor"), somaColuna(pagas.porFavorecido, QStringLiteral("vlpago")),
            pagas.totalPorFavorecido);

    const ResultadoEmpresa r = resultadoEmpresa(db, de, ate);
    confere(QStringLiteral("Resultado, receitas"), somaColuna(r.receitas, QStringLiteral("valor")), r.totalReceitas);
    confere(QStringLiteral("Resultado, despesas"), somaColuna(r.despesas, QStringLiteral("valor")), r.totalDespesas);

    // A fixed issuer and print time, 18:00 on the last day, so the printed reports can be rendered
    // in the test.
    const EmissaoRelatorio e{QStringLiteral("ANA"), QDateTime(ate, QTime(18, 0))};
    const LeituraRelatorio liquidados = leRelatorio(
        relatorioTitulosLiquidados(titulosLiquidados(db, de, ate), de.toString(QStringLiteral("dd/MM/yyyy")),
                                   ate.toString(QStringLiteral("dd/MM/yyyy")), e),
        96, QStringLiteral("TOTAL PERÍODO:"));
    confereImpresso(QStringLiteral("Títulos Recebidos por Período"), liquidados);

    // The open titles are taken from five years before the period to five years after it.
    const LeituraRelatorio abertos = leRelatorio(
        relatorioTitulosAbertos(titulosEmAberto(db, de.addYears(-5), ate.addYears(5)), e), 77,
        QStringLiteral("Total Geral:"));
    confereImpresso(QStringLiteral("Relação de Títulos em Aberto"), abertos);
    // Reads the overdue titles with an empty filter.
    confereImpresso(QStringLiteral("Relatório de Inadimplencia"),
                    leRelatorio(relatorioInadimplencia(titulosVencidos(db, QString()), e), 96, QStringLiteral("Total:")));

    // The payables window shows each line at its cents and the period's total under them.
    const Tabela aPagar = contasAPagar(db, de.addYears(-5), ate.addYears(5));
    // The payables window's lines, each rounded to cents, must equal what somaDaColuna returns for
    // the same column.
    confere(QStringLiteral("Contas a Pagar"), somaNaTela(aPagar, QStringLiteral("valor")),
            somaDaColuna(aPagar, QStringLiteral("valor")));

    // The sales listings: each printed list, and the period's total the window shows beside the
    // products (every item) and the customers (every item of a customer's order, the filter aside:
    // an employee sale, which has no customer, is only in the total).
    const ConsultaVendas cv{de, ate, FiltroVendas::Todos};
    const CabecalhoVendas cabVendas{de.toString(QStringLiteral("dd/MM/yyyy")), ate.toString(QStringLiteral("dd/MM/yyyy")),
                                    e.usuario, e.impressoEm};
    const Money totalTela = totalVendas(db, cv);
    const Tabela porProduto = vendasPorProduto(db, cv), porCliente = vendasPorCliente(db, cv);
    confere(QStringLiteral("Relação de Vendas, produtos na tela"), somaNaTela(porProduto, QStringLiteral("vlliq")),
            totalTela);
    // Items of orders invoiced in the period whose customer code has no row in cadcliente. Such
    // orders are in the screen's total but not in the customer listing, so their amount is added
    // to that listing's sum before comparing.
    const Money semCliente = somaSql(db,
                                     QStringLiteral("SELECT IFNULL(SUM(i.vlliq), 0) FROM pedido p"
                                                    " JOIN pedidoitens i ON i.numped = p.numped"
                                                    " WHERE p.dtfatura BETWEEN ? AND ? AND NOT EXISTS"
                                                    " (SELECT 1 FROM cadcliente c WHERE c.codcli = p.codcli)"),
                                     {de, ate});
    confere(QStringLiteral("Relação de Vendas, clientes na tela"),
            somaNaTela(porCliente, QStringLiteral("vlliq")) + semCliente, totalTela);
    const QString valorTotal = QStringLiteral("Valor Total...:");
    // The three printed sales listings put their amounts at column 96 and their total beside
    // "Valor Total...:".
    confereImpresso(QStringLiteral("Relação Por Produtos"),
                    leRelatorio(listagemVendas(ListaVendas::Produtos, porProduto, cabVendas), 96, valorTotal));
    confereImpresso(QStringLiteral("Relação Por Clientes"),
                    leRelatorio(listagemVendas(ListaVendas::Clientes, porCliente, cabVendas), 96, valorTotal));
    confereImpresso(QStringLiteral("Relação Por Funcionários"),
                    leRelatorio(listagemVendas(ListaVendas::Funcionarios, vendasPorFuncionario(db, cv), cabVendas),
                                96, valorTotal));

    // Every day of the period, both ends included, is checked in its analytic and synthetic views
    // against the day's total.
    for (QDate dia = de; dia <= ate; dia = dia.addDays(1)) {
        const RecebimentosCaixa rc = recebimentosCaixa(db, dia);
        confere(
            QStringLiteral("Recebimentos do caixa de %1, analítico").arg(dia.toString(QStringLiteral("dd/MM/yyyy"))),
            somaColuna(rc.analitico, QStringLiteral("vlliq")), rc.total);
        confere(
            QStringLiteral("Recebimentos do caixa de %1, sintético").arg(dia.toString(QStringLiteral("dd/MM/yyyy"))),
            somaColuna(rc.sintetico, QStringLiteral("total")), rc.total);
    }
    return erros;
}

// A product's stock must equal the sum of its branch stocks. Products with revenda 'N' are
// skipped, while a NULL revenda counts as resale. The quantities are doubles, so differences up to
// 1e-6 are allowed.
QStringList confereEstoque(Database &db)
{
    QStringList erros;
    for (const Row &r :
         db.rows(QStringLiteral("SELECT p.codprod, p.qtestoque,"
                                " (SELECT IFNULL(SUM(f.qt), 0) FROM estoquef f WHERE f.codprod = p.codprod) filiais"
                                " FROM cadprod p WHERE IFNULL(p.revenda, 'S') <> 'N' ORDER BY p.codprod")))
        if (qAbs(r.number(QStringLiteral("qtestoque")) - r.number(QStringLiteral("filiais"))) > 1e-6)
            erros << QStringLiteral("produto %1: estoque %2, filiais somam %3")
                         .arg(r.text(QStringLiteral("codprod")), r.text(QStringLiteral("qtestoque")),
                              r.text(QStringLiteral("filiais")));
    return erros;
}

QStringList conferePontos(Database &db)
{
    QStringList erros;
    // The customers are everyone found in the points tables, the credit approvals, or the
    // points-tender receivables. UNION lists each customer once.
    const QList<Row> clientes = db.rows(QStringLiteral(
        "SELECT codcli FROM potuacao UNION SELECT codcli FROM potuacaoextr UNION SELECT CodCli FROM aprcred"
        " UNION SELECT c.codcli FROM contasreceber c JOIN cadmoeda m ON m.codmoeda = c.moeda WHERE m.tipo = 'PO'"));
    // Points are worth what the first branch's parameters say (the shops checked here give every
    // branch one rate).
    const qint64 filial = db.scalar(QStringLiteral("SELECT MIN(CodFilial) FROM cadparametos")).toLongLong();
    // For each customer, the points-tender receivables, amount plus discount, must equal the
    // points the credit approvals spent. The points earned less those redeemed must not be
    // negative. When saldoPontos returns a balance, the cashier's available balance must equal
    // that difference.
    for (const Row &c : clientes) {
        const qint64 codcli = c.integer(QStringLiteral("codcli"));
        const Money resgatado =
            somaSql(db, QStringLiteral("SELECT IFNULL(SUM(vlpontos), 0) FROM potuacaoextr WHERE codcli = ?"), {codcli});
        const Money emPlanos =
            somaSql(db, QStringLiteral("SELECT IFNULL(SUM(Pontos), 0) FROM aprcred WHERE CodCli = ?"), {codcli});
        const Money linhasPontos =
            somaSql(db,
                    QStringLiteral("SELECT IFNULL(SUM(c.vlliq + IFNULL(c.vldesc, 0)), 0)"
                                   " FROM contasreceber c JOIN cadmoeda m ON m.codmoeda = c.moeda"
                                   " WHERE m.tipo = 'PO' AND c.codcli = ?"),
                    {codcli});
        if (linhasPontos != emPlanos)
            erros << QStringLiteral("cliente %1: %2 em títulos de pontos, %3 registrados como gastos")
                         .arg(QString::number(codcli), br(linhasPontos), br(emPlanos));
        // The cashier's balance: the points earned at the branch's worth less the redemptions.
        const std::optional<SaldoPontos> s = saldoPontos(db, codcli, filial);
        // When saldoPontos returns nothing, the earnings count as Money() and only the redemptions
        // are checked.
        const Money ganho = s ? s->vlpontos : Money();
        const Money saldo = ganho - resgatado;
        if (saldo < Money())
            erros << QStringLiteral("cliente %1: saldo de pontos %2 (ganhos %3, resgatados %4)")
                         .arg(QString::number(codcli), br(saldo), br(ganho), br(resgatado));
        if (s && s->SaldoDisponivel != saldo)
            erros << QStringLiteral("cliente %1: o caixa mostra saldo de pontos %2, ganhos menos resgates dão %3")
                         .arg(QString::number(codcli), br(s->SaldoDisponivel), br(saldo));
    }
    return erros;
}

// Joins the checks that need no snapshot, in a fixed order, so the messages come out grouped by
// check. The cash-closing checks are left out because they need a snapshot taken before the
// closing.
QStringList confereLivros(Database &db, const QDate &de, const QDate &ate)
{
    return confereTitulosDosPedidos(db) + confereExtratos(db) + confereResultado(db, de, ate) +
           confereTotaisRelatorios(db, de, ate) + confereEstoque(db) + conferePontos(db);
}
