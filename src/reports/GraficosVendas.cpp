#include "GraficosVendas.h"

#include "Database.h"

#include <QLocale>

Tabela vendasPorTipoPagamento(Database &db, const QDate &de, const QDate &ate)
{
    return leTabela(db,
                    QStringLiteral("SELECT contasreceber.moedaorig, cadmoeda.moeda, SUM(contasreceber.vlliq) AS valor,"
                                   " COUNT(*) AS quantidade FROM contasreceber"
                                   " JOIN cadmoeda ON cadmoeda.codmoeda = contasreceber.moedaorig"
                                   " WHERE contasreceber.dtfaturamento BETWEEN ? AND ?"
                                   " GROUP BY contasreceber.moedaorig, cadmoeda.moeda ORDER BY cadmoeda.moeda"),
                    {de, ate});
}

QString quantidadeVendas(const Tabela &vendas, int linha)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil)
               .toString(vendas.valor(linha, QStringLiteral("quantidade")).toLongLong()) +
           QStringLiteral(",0");
}

VendasPorDia vendasPorDia(Database &db, const QDate &de, const QDate &ate)
{
    VendasPorDia v;
    v.dias = leTabela(db,
                      QStringLiteral("SELECT contasreceber.dtfaturamento, SUM(contasreceber.vlliq) AS valor"
                                     " FROM contasreceber JOIN cadcontagerencial"
                                     " ON contasreceber.codconta = cadcontagerencial.codconta"
                                     " WHERE contasreceber.dtfaturamento BETWEEN ? AND ?"
                                     " GROUP BY contasreceber.dtfaturamento ORDER BY contasreceber.dtfaturamento"),
                      {de, ate});
    v.total = somaDaColuna(v.dias, QStringLiteral("valor"));
    return v;
}
