/*
 * Reads the billed receivables of a period for the sales charts, grouped on the server: value and
 * count by tender at billing, and value by billing day with the period's total.
 */
#include "GraficosVendas.h"

#include "Database.h"

#include <QLocale>

Tabela vendasPorTipoPagamento(Database &db, const QDate &de, const QDate &ate)
{
    // The period's titles summed by tender first, from the billing day's index alone; the tender
    // names joined to the few sums, not to every title.
    return leTabela(db,
                    QStringLiteral("SELECT vendas.moedaorig, cadmoeda.moeda, vendas.valor, vendas.quantidade FROM"
                                   " (SELECT contasreceber.moedaorig, SUM(contasreceber.vlliq) AS valor,"
                                   " COUNT(*) AS quantidade FROM contasreceber"
                                   " WHERE contasreceber.dtfaturamento BETWEEN ? AND ?"
                                   " GROUP BY contasreceber.moedaorig) AS vendas"
                                   " JOIN cadmoeda ON cadmoeda.codmoeda = vendas.moedaorig"
                                   " ORDER BY cadmoeda.moeda, vendas.moedaorig"),
                    {de, ate});
}

QString quantidadeVendas(const Tabela &vendas, int linha)
{
    // The count gets Brazilian digit grouping and a fixed ",0", e.g. 1234 becomes "1.234,0".
    return QLocale(QLocale::Portuguese, QLocale::Brazil)
               .toString(vendas.valor(linha, QStringLiteral("quantidade")).toLongLong()) +
           QStringLiteral(",0");
}

VendasPorDia vendasPorDia(Database &db, const QDate &de, const QDate &ate)
{
    VendasPorDia v;
    // The join drops rows whose codconta has no cadcontagerencial entry, so both the daily sums
    // and the total leave them out.
    v.dias = leTabela(db,
                      QStringLiteral("SELECT contasreceber.dtfaturamento, SUM(contasreceber.vlliq) AS valor"
                                     " FROM contasreceber JOIN cadcontagerencial"
                                     " ON contasreceber.codconta = cadcontagerencial.codconta"
                                     " WHERE contasreceber.dtfaturamento BETWEEN ? AND ?"
                                     " GROUP BY contasreceber.dtfaturamento ORDER BY contasreceber.dtfaturamento"),
                      {de, ate});
    // The total adds up the days' sums.
    v.total = somaDaColuna(v.dias, QStringLiteral("valor"));
    return v;
}
