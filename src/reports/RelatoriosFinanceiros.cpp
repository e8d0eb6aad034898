/*
 * Builds the finance reports' tables from the database: a period's revenue and expenses per
 * management account and the company result derived from them, the settled titles and their
 * columned listing, a day's till receipts per tender and per installment, and the open and paid
 * payables. Each query function returns the rows leTabela reads, with the period bound as
 * parameters. Every total is summed from rows already read rather than queried apart.
 * receitasPorConta and somaPorConta feed resultadoEmpresa, somaPorConta also feeds contasPagas,
 * and relatorioTitulosLiquidados only formats the rows titulosLiquidados returns.
 */
#include "RelatoriosFinanceiros.h"

#include "Database.h"
#include "RelatorioColunas.h"
#include "TaxaCartao.h"

#include <QHash>
#include <QSet>

// Reads the cell as a double and rounds it through Money before taking its share of the given
// total, so 250 of a 1000 total gives "25,00".
QString percentualDoTotal(const Tabela &t, int linha, const QString &coluna, Money total)
{
    return Money::fromDouble(t.valor(linha, coluna).toDouble()).percentOf(total).toString();
}

namespace {

// codconta, descricao and the sum of `coluna` (named `soma`) of the rows of a registered
// management account whose `data` falls in the period, by account description. The period's rows
// are summed by account first, so each account's name is looked up once, not once a row.
Tabela somaPorConta(Database &db, const QString &tabela, const QString &coluna, const QString &data, const QDate &de,
                    const QDate &ate, const QString &soma = QStringLiteral("valor"))
{
    // %1 is the table, %2 the summed expression, %3 the date column and %4 the output name. The
    // inner join drops accounts missing from cadcontagerencial, so their amounts appear in no
    // line.
    return leTabela(db,
                    QStringLiteral("SELECT somas.codconta, cadcontagerencial.descricao, somas.%4"
                                   " FROM (SELECT %1.codconta, %2 AS %4 FROM %1 WHERE %1.%3 BETWEEN ? AND ?"
                                   " GROUP BY %1.codconta) somas"
                                   " JOIN cadcontagerencial ON somas.codconta = cadcontagerencial.codconta"
                                   " ORDER BY cadcontagerencial.descricao")
                        .arg(tabela, somaEmCentavos(tabela + QStringLiteral(".") + coluna), data, soma),
                    {de, ate});
}

// The revenue by account: the titles settled in the period, a card title at the gross its
// settlement kept, since the card company's fee is already an expense of its own. The period's
// titles are read once: each account's line, and apart from it each value a card title may have
// been settled at, so the program tells which of them the card settlement made.
Tabela receitasPorConta(Database &db, const QDate &de, const QDate &ate)
{
    // A title counts as card-settled only when it carries an administrative fee and its gross
    // exceeds its net. Any other title leaves the three card columns NULL.
    const QString cartao = QStringLiteral("contasreceber.txadministrativa > 0 AND contasreceber.vltotal > contasreceber.vlliq");
    // Grouping also by the card net, gross and fee splits each account into one group for its
    // plain titles and one group per distinct set of card values. COUNT tells how many titles
    // share each group.
    const Tabela grupos = leTabela(
        db,
        QStringLiteral("SELECT contasreceber.codconta, cadcontagerencial.descricao,"
                       " IF(%1, contasreceber.vlliq, NULL) AS cartao_liquido,"
                       " IF(%1, contasreceber.vltotal, NULL) AS cartao_bruto,"
                       " IF(%1, contasreceber.txadministrativa, NULL) AS cartao_taxa,"
                       " %2 AS liquido, COUNT(*) AS titulos"
                       " FROM contasreceber STRAIGHT_JOIN cadcontagerencial"
                       " ON contasreceber.codconta = cadcontagerencial.codconta"
                       " WHERE contasreceber.dtquitacao BETWEEN ? AND ?"
                       " GROUP BY contasreceber.codconta, cadcontagerencial.descricao, cartao_liquido, cartao_bruto, cartao_taxa"
                       " ORDER BY cadcontagerencial.descricao, contasreceber.codconta")
            .arg(cartao, somaEmCentavos(QStringLiteral("contasreceber.vlliq"))),
        {de, ate});
    // Column positions are looked up once, so the loop reads each row by index.
    const int conta = grupos.coluna(QStringLiteral("codconta"));
    const int liquido = grupos.coluna(QStringLiteral("liquido"));
    const int cartaoLiquido = grupos.coluna(QStringLiteral("cartao_liquido"));
    const int cartaoBruto = grupos.coluna(QStringLiteral("cartao_bruto"));
    const int cartaoTaxa = grupos.coluna(QStringLiteral("cartao_taxa"));
    const int titulos = grupos.coluna(QStringLiteral("titulos"));
    // Running amount per account code. operator[] starts an account at a default-constructed Money
    // the first time its code is seen.
    QHash<qint64, Money> valores;
    for (int i = 0; i < grupos.tamanho(); ++i) {
        const QVariantList &l = grupos.linha(i);
        Money &valor = valores[l.at(conta).toLongLong()];
        // Every group adds its summed net, whether it is a card group or not.
        valor += Money::fromDoubleCents(l.at(liquido).toDouble());
        // Plain groups stop here; only card groups may add the fee back.
        if (l.at(cartaoLiquido).isNull())
            continue;
        const Money bruto = Money::fromDoubleCents(l.at(cartaoBruto).toDouble());
        const Money liquidoCartao = Money::fromDoubleCents(l.at(cartaoLiquido).toDouble());
        // When liquidadoPeloCartao judges the net to be the card settlement of that gross and fee,
        // the per-title difference is added once for each title in the group. Three titles of net
        // 97 and gross 100 add (100 − 97) × 3 = 9 to the group's 291, giving 300.
        if (liquidadoPeloCartao(liquidoCartao, bruto, Money::fromDouble(l.at(cartaoTaxa).toDouble())))
            valor += (bruto - liquidoCartao) * l.at(titulos).toLongLong();
    }
    // One line an account, where its first group stood.
    QSet<qint64> listadas;
    // Groups of one account sit next to each other, ordered by description and then code. Keeping
    // the first row per code therefore gives one line per account, in description order.
    const Tabela contas = grupos.filtrada([&](const QVariantList &l) {
        const qint64 c = l.at(conta).toLongLong();
        if (listadas.contains(c))
            return false;
        listadas.insert(c);
        return true;
    });
    // The kept rows retain their group columns. The added valor column takes the account's
    // accumulated amount from the hash, which [=] copies into the lambda.
    return contas.comColuna(QStringLiteral("valor"),
                            [=](const QVariantList &l) { return Database::value(valores.value(l.at(conta).toLongLong())); });
}

} // namespace

ResultadoEmpresa resultadoEmpresa(Database &db, const QDate &de, const QDate &ate)
{
    ResultadoEmpresa r;
    // Expenses are the paid amounts of payables whose payment day falls in the period.
    r.despesas = somaPorConta(db, QStringLiteral("contaspagar"), QStringLiteral("vlpago"),
                              QStringLiteral("dtpagamento"), de, ate);
    r.receitas = receitasPorConta(db, de, ate);
    // Totals are taken from the account lines, so rows of unregistered accounts, which the joins
    // drop, are left out of the result as well.
    r.totalDespesas = somaDaColuna(r.despesas, QStringLiteral("valor"));
    r.totalReceitas = somaDaColuna(r.receitas, QStringLiteral("valor"));
    // Revenue of 1000 and expenses of 400 give a result of 600 and an operating cost of 40,00.
    r.resultado = r.totalReceitas - r.totalDespesas;
    // Without revenue the share is of 1,00, so 40,00 of expenses read 4.000,00 %.
    r.custoOperacional = r.totalDespesas.percentOf(r.totalReceitas.isZero() ? Money::fromCents(100) : r.totalReceitas);
    return r;
}

// The period's titles drive the joins below: led by the suppliers or the customers, the server
// reads every payable or title of each of them to keep the period's.
Tabela titulosLiquidados(Database &db, const QDate &de, const QDate &ate)
{
    // STRAIGHT_JOIN keeps contasreceber as the driving table. The inner join lists only titles
    // whose customer is registered.
    return leTabela(db,
                    QStringLiteral("SELECT contasreceber.dtquitacao, contasreceber.vlliq, contasreceber.codcli,"
                                   " cadcliente.cliente FROM contasreceber"
                                   " STRAIGHT_JOIN cadcliente ON contasreceber.codcli = cadcliente.codcli"
                                   " WHERE contasreceber.dtquitacao BETWEEN ? AND ? ORDER BY contasreceber.dtquitacao"),
                    {de, ate});
}

PageReport relatorioTitulosLiquidados(const Tabela &titulos, const QString &de, const QString &ate,
                                      const EmissaoRelatorio &e, PageReport::Destination *destino)
{
    // The total line is summed from the same rows the loop below prints, so the total and the
    // lines agree.
    RelatorioColunas r{QStringLiteral("Títulos Recebidos por Período"),
                       QStringLiteral("Período: ") + de + QStringLiteral(" a ") + ate,
                       {{QStringLiteral("Quitação"), 1, 10},
                        {QStringLiteral("Código"), 13, 8},
                        {QStringLiteral("Cliente"), 23, 50},
                        {QStringLiteral("Valor"), 96, 18, true}},
                       {},
                       {{QStringLiteral("TOTAL PERÍODO:"), somaDaColuna(titulos, QStringLiteral("vlliq")).toString()}},
                       e.usuario,
                       e.impressoEm};
    // One printed line per title, in the table's settlement-day order.
    for (int i = 0; i < titulos.tamanho(); ++i)
        r.linhas.append({celula(titulos, i, "dtquitacao"), celula(titulos, i, "codcli"), celula(titulos, i, "cliente"),
                         celula(titulos, i, "vlliq")});
    return relatorioEmColunas(r, destino);
}

RecebimentosCaixa recebimentosCaixa(Database &db, const QDate &dia)
{
    // Both queries share this condition and append it after their joins, so it must stay ahead of
    // the GROUP BY and ORDER BY text. It keeps only installments (parcela > 0) invoiced that day
    // whose till closing is set.
    const QString condicao = QStringLiteral(" WHERE contasreceber.parcela > 0 AND contasreceber.dtfaturamento = ?"
                                            " AND contasreceber.cxencerrado IS NOT NULL");
    RecebimentosCaixa r;
    // One line per tender name, with that tender's summed net.
    r.sintetico =
        leTabela(db,
                 QStringLiteral("SELECT cadmoeda.moeda, %1 AS total"
                                " FROM contasreceber JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda")
                         .arg(somaEmCentavos(QStringLiteral("contasreceber.vlliq"))) +
                     condicao + QStringLiteral(" GROUP BY cadmoeda.moeda ORDER BY cadmoeda.moeda"),
                 {dia});
    // The same installments one by one, here also needing a registered customer, ordered by tender
    // and then by customer name.
    r.analitico = leTabela(db,
                           QStringLiteral("SELECT cadmoeda.moeda, contasreceber.vlliq, contasreceber.codcli,"
                                          " cadcliente.cliente FROM contasreceber"
                                          " JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
                                          " JOIN cadcliente ON contasreceber.codcli = cadcliente.codcli") +
                               condicao + QStringLiteral(" ORDER BY cadmoeda.moeda, cadcliente.cliente"),
                           {dia});
    // The day's total comes from the per-tender lines.
    r.total = somaDaColuna(r.sintetico, QStringLiteral("total"));
    return r;
}

Tabela contasAPagar(Database &db, const QDate &de, const QDate &ate)
{
    // A payable with no paid amount is unpaid. STRAIGHT_JOIN reads payables first, and the join
    // keeps only those of a registered supplier.
    return leTabela(db,
                    QStringLiteral("SELECT contaspagar.coddebito, contaspagar.dtvencimento, contaspagar.valor,"
                                   " contaspagar.codfornec, cadfornec.fornecedor, contaspagar.historico"
                                   " FROM contaspagar STRAIGHT_JOIN cadfornec ON contaspagar.codfornec = cadfornec.codfornec"
                                   " WHERE contaspagar.vlpago IS NULL AND contaspagar.dtvencimento BETWEEN ? AND ?"
                                   " ORDER BY contaspagar.dtvencimento"),
                    {de, ate});
}

ContasPagas contasPagas(Database &db, const QDate &de, const QDate &ate)
{
    ContasPagas c;
    // Per account, the paid amounts of payables whose payment day falls in the period.
    c.sintetico = somaPorConta(db, QStringLiteral("contaspagar"), QStringLiteral("vlpago"),
                               QStringLiteral("dtpagamento"), de, ate);
    // One line a payable: two payables alike in every shown column are still two payments.
    c.analitico = leTabela(db,
                           QStringLiteral("SELECT contaspagar.dtvencimento, contaspagar.dtpagamento,"
                                          " contaspagar.codconta, cadcontagerencial.descricao, contaspagar.vlpago,"
                                          " contaspagar.historico"
                                          " FROM contaspagar JOIN cadcontagerencial"
                                          " ON contaspagar.codconta = cadcontagerencial.codconta"
                                          " WHERE contaspagar.dtpagamento BETWEEN ? AND ?"
                                          " ORDER BY cadcontagerencial.descricao, contaspagar.coddebito"),
                           {de, ate});
    // Template for the two halves of the union: %1 is the payee name column and %2 the joined
    // table with its condition. The LEFT JOIN keeps payables whose account is unregistered, with a
    // NULL description.
    const QString favorecido = QStringLiteral(
        "SELECT contaspagar.coddebito, contaspagar.dtvencimento, %1 AS favorecido, contaspagar.vlpago,"
        " contaspagar.dtpagamento, contaspagar.codconta, cadcontagerencial.descricao, contaspagar.historico"
        " FROM contaspagar STRAIGHT_JOIN %2"
        " LEFT JOIN cadcontagerencial ON contaspagar.codconta = cadcontagerencial.codconta"
        " WHERE contaspagar.dtpagamento BETWEEN ? AND ?");
    // UNION ALL keeps every row of each half. The final ORDER BY sorts the combined rows by the
    // first half's column names. Each half has its own two period placeholders, so de and ate are
    // bound twice, in that order.
    c.porFavorecido =
        leTabela(db,
                 favorecido.arg(QStringLiteral("cadfornec.fornecedor"),
                                QStringLiteral("cadfornec ON contaspagar.codfornec = cadfornec.codfornec")) +
                     QStringLiteral(" UNION ALL ") +
                     favorecido.arg(QStringLiteral("cadfunc.nome"),
                                    QStringLiteral("cadfunc ON contaspagar.codfunc = cadfunc.codfunc")) +
                     QStringLiteral(" ORDER BY dtpagamento, coddebito"),
                 {de, ate, de, ate});
    // total sums only the lines of registered accounts, while totalPorFavorecido sums every payee
    // row whatever its account, so the two can differ.
    c.total = somaDaColuna(c.sintetico, QStringLiteral("valor"));
    c.totalPorFavorecido = somaDaColuna(c.porFavorecido, QStringLiteral("vlpago"));
    return c;
}
