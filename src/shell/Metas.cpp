#include "Metas.h"

#include "Database.h"

namespace {

// Orders that count: statistical, not cancelled, with a value, and not a bonus, quote or any of
// the other kinds kept out of sales.
const QString FiltroPedido =
    QStringLiteral("pedidoitens.numped = pedido.numped AND pedido.Estatistica = 'S' AND pedido.dtcancel IS NULL "
                   "AND pedido.vlliquido > 0 AND pedido.tipopedido NOT IN ('B','O','T','X','C')");

// An item without an order discount would otherwise drop out of the sum as NULL.
const QString VendaItens = QStringLiteral("IFNULL(SUM(pedidoitens.vlliq - IFNULL(pedidoitens.DescGlobal, 0)), 0)");

// A share in percent with two decimals, "12,50 %", worked out on the amounts' whole numbers and
// rounded half away from zero as the labels round; nothing when there is no goal to divide by.
std::optional<QString> percentual(Money parte, Money todo)
{
    if (todo.isZero())
        return std::nullopt;
    // Hundredths of a percent: parte / todo * 100 * 100.
    const qint64 numerador = parte.raw() * 10000;
    const qint64 centesimos = (2 * numerador + (numerador < 0 ? -todo.raw() : todo.raw())) / (2 * todo.raw());
    return Money::fromCents(centesimos).toString() + QStringLiteral(" %");
}

} // namespace

bool metaPorFaturamento(const Row &empresa, const QString &cnpjConfigurado, bool chaveGeral)
{
    if (cnpjConfigurado.isEmpty())
        return chaveGeral;
    return empresa.text(QStringLiteral("cnpj")) == cnpjConfigurado;
}

Metas calculaMetas(Database &db, const QString &codFunc, bool porFaturamento)
{
    const QString data = porFaturamento ? QStringLiteral("pedido.dtfatura") : QStringLiteral("pedido.dtpedido");
    const QVariantList funcionario{codFunc};
    Metas metas;

    // The employee's sales of the orders of a period; an aggregate, so always one row.
    const auto vendas = [&](const QString &periodo) {
        return *db.row(QStringLiteral("SELECT %1 Venda, COUNT(DISTINCT pedido.numped) QtVenda FROM pedido, pedidoitens "
                                      "WHERE %2 AND %3 AND pedidoitens.vlliq > 0 AND pedidoitens.codfunc = ?")
                           .arg(VendaItens, FiltroPedido, periodo),
                       funcionario);
    };

    const Row dia = vendas(QStringLiteral("%1 = CURRENT_DATE").arg(data));
    metas.vendaDia = Money::fromDouble(dia.number(QStringLiteral("Venda")));
    metas.qtPedidos = dia.integer(QStringLiteral("QtVenda"));

    // The server's default week numbering, as the shop has always counted its weeks. Its weeks
    // run Sunday to Saturday, so the date range repeats the condition in a form the date's index
    // can serve; without it every sale of the employee's history is read.
    const Row semana = vendas(QStringLiteral("WEEK(%1) = WEEK(CURRENT_DATE) AND YEAR(%1) = YEAR(CURRENT_DATE) "
                                             "AND %1 BETWEEN CURRENT_DATE - INTERVAL (DAYOFWEEK(CURRENT_DATE) - 1) DAY "
                                             "AND CURRENT_DATE + INTERVAL (7 - DAYOFWEEK(CURRENT_DATE)) DAY")
                                  .arg(data));
    metas.vendaSemana = Money::fromDouble(semana.number(QStringLiteral("Venda")));

    // Pending is always by invoicing date and by the order's employee, whoever sold the items.
    metas.pendente = Money::fromDouble(
        db.scalar(QStringLiteral("SELECT IFNULL(SUM(pedidoitens.vlliq), 0) FROM pedido, pedidoitens "
                                 "WHERE %1 AND pedido.dtfatura IS NULL AND pedido.codfunc = ?")
                      .arg(FiltroPedido),
                  funcionario)
            .toDouble());

    const auto mes = db.row(
        QStringLiteral("SELECT IF(cadmetavenda.DiasUteis > 0, cadmetavenda.Valor / cadmetavenda.DiasUteis, "
                       "cadmetavenda.Valor / 26) MetaDia, cadmetavenda.Valor / 4 MetaSemana, %1 Venda, "
                       "cadmetavenda.Valor Meta "
                       "FROM pedido, cadfunc, cadmetavenda, pedidoitens "
                       "WHERE %2 AND cadfunc.codfunc = pedidoitens.codfunc "
                       "AND MONTH(%3) = MONTH(CURRENT_DATE) AND YEAR(%3) = YEAR(CURRENT_DATE) "
                       "AND %3 BETWEEN CURRENT_DATE - INTERVAL (DAYOFMONTH(CURRENT_DATE) - 1) DAY AND LAST_DAY(CURRENT_DATE) "
                       "AND cadmetavenda.Mes = MONTH(CURRENT_DATE) AND cadmetavenda.Ano = YEAR(CURRENT_DATE) "
                       "AND cadmetavenda.CodFunc = cadfunc.codfunc AND cadfunc.codfunc = ? AND pedidoitens.codfunc = ? "
                       "AND pedidoitens.vlliq > 0 AND cadmetavenda.Valor > 0 "
                       "GROUP BY cadfunc.codfunc")
            .arg(VendaItens, FiltroPedido, data),
        {codFunc, codFunc});
    if (mes) {
        const auto valor = [&](const char *coluna) { return Money::fromDouble(mes->number(QString::fromLatin1(coluna))); };
        metas.mes = Metas::Mes{valor("MetaDia"), valor("MetaSemana"), valor("Venda"), valor("Meta")};
    }
    return metas;
}

TextosMetas textosDasMetas(const Metas &metas)
{
    const Metas::Mes mes = metas.mes.value_or(Metas::Mes{});
    TextosMetas t;
    t.qtPedidos = QStringLiteral("%1").arg(metas.qtPedidos, 3, 10, QLatin1Char('0'));
    t.metaDia = mes.metaDia.toString();
    t.metaSemana = mes.metaSemana.toString();
    t.vendasDoDia = metas.vendaDia.toString();
    t.pedidoPendente = metas.pendente.toString();
    t.metaMensal = mes.meta.toString();

    t.metaDiaAtingido = percentual(metas.vendaDia, mes.metaDia).value_or(QStringLiteral("0,00 %"));
    // The week's share divides by the goal as its label shows it, to the cent.
    t.metaSemanaAtingido = percentual(metas.vendaSemana, mes.metaSemana.round2()).value_or(QStringLiteral("0,00 %"));
    // This one has always shown a point when there is no goal.
    t.metaMesAtingido = percentual(mes.venda, mes.meta).value_or(QStringLiteral("0.00 %"));
    return t;
}
