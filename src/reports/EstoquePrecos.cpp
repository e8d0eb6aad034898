/*
 * Reads the products for resale and the price list from cadprod, and turns stock into money for a
 * columned report. A line's stock value is its price made Money and then multiplied by its
 * quantity, and totalEmEstoque adds up those same line values, so the report's total is the sum of
 * the values its lines show. relatorioEstoque fills a RelatorioColunas with the total already
 * worked out and hands it to relatorioEmColunas.
 */
#include "EstoquePrecos.h"

#include "Database.h"
#include "RelatorioColunas.h"

Tabela relacaoEstoque(Database &db, FiltroEstoque filtro)
{
    QString condicao;
    switch (filtro) {
    case FiltroEstoque::Todos:
        break;
    case FiltroEstoque::ComEstoque:
        condicao = QStringLiteral(" AND cadprod.qtestoque > 0");
        break;
    case FiltroEstoque::SemEstoque:
        condicao = QStringLiteral(" AND cadprod.qtestoque = 0");
        break;
    }
    // revenda = 'S' picks the products for resale; the filter's condition is added after it with
    // AND.
    return leTabela(db, QStringLiteral("SELECT cadprod.codprod, cadprod.descricao, cadprod.qtestoque, cadprod.punit"
                                       " FROM cadprod WHERE cadprod.revenda = 'S'") +
                            condicao + QStringLiteral(" ORDER BY cadprod.descricao"));
}

namespace {

// Price and quantity are taken by position in l, so the helper serves whole rows and the two-value
// rows of percorre alike; for example a price of 12.50 with a quantity of 3 gives 37.50.
Money valorDaLinha(const QVariantList &l, int preco, int quantidade)
{
    return Money::fromDouble(l.at(preco).toDouble()).times(l.at(quantidade).toDouble());
}

} // namespace

Money valorEmEstoque(const Tabela &produtos, int linha)
{
    // Each call looks both columns up by name again; the total below looks them up once.
    return valorDaLinha(produtos.linha(linha), produtos.coluna(QStringLiteral("punit")),
                        produtos.coluna(QStringLiteral("qtestoque")));
}

Money totalEmEstoque(const Tabela &produtos)
{
    // The columns are found once for the whole list, and only they are read from each line.
    const int preco = produtos.coluna(QStringLiteral("punit"));
    const int quantidade = produtos.coluna(QStringLiteral("qtestoque"));
    Money total;
    // The values are asked for as {preco, quantidade}, so in v the price is at 0 and the quantity
    // at 1; an empty table leaves the total at Money's default.
    produtos.percorre({preco, quantidade}, [&total](const QVariantList &v) { total += valorDaLinha(v, 0, 1); });
    return total;
}

PageReport relatorioEstoque(const Tabela &produtos, const EmissaoRelatorio &e, PageReport::Destination *destino)
{
    // The total is worked out from the same table before the lines are added.
    RelatorioColunas r{QStringLiteral("Relação de Estoque"),
                       QString(),
                       {{QStringLiteral("Código"), 1, 8},
                        {QStringLiteral("Descrição"), 10, 44},
                        {QStringLiteral("Qtde"), 64, 10, true},
                        {QStringLiteral("Pr. Unitário"), 80, 14, true},
                        {QStringLiteral("Vl Estoque"), 96, 15, true}},
                       {},
                       {{QStringLiteral("Total:"), totalEmEstoque(produtos).toString()}},
                       e.usuario,
                       e.impressoEm};
    for (int i = 0; i < produtos.tamanho(); ++i)
        r.linhas.append({celula(produtos, i, "codprod"), celula(produtos, i, "descricao"),
                         celula(produtos, i, "qtestoque"), celula(produtos, i, "punit"),
                         valorEmEstoque(produtos, i).toString()});
    return relatorioEmColunas(r, destino);
}

Tabela tabelaPrecos(Database &db, TabelaPrecos tipo)
{
    const QString colunas = QStringLiteral("SELECT codprod, descricao, punit FROM cadprod");
    const QString ordem = QStringLiteral(" ORDER BY descricao");
    if (tipo == TabelaPrecos::Todos)
        return leTabela(db, colunas + ordem);
    return leTabela(db, colunas + QStringLiteral(" WHERE revenda = ?") + ordem,
                    {tipo == TabelaPrecos::Produtos ? QStringLiteral("S") : QStringLiteral("N")});
}
