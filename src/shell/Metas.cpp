#include "Metas.h"

#include "Database.h"
#include "TextHelpers.h"

namespace {

// Orders that count: statistical, not cancelled, with a value, and not a bonus, quote or any of
// the other kinds kept out of sales.
const QString FiltroPedido =
    QStringLiteral("pedidoitens.numped = pedido.numped AND pedido.Estatistica = 'S' AND pedido.dtcancel IS NULL "
                   "AND pedido.vlliquido > 0 AND pedido.tipopedido NOT IN ('B','O','T','X','C')");

// An item without an order discount would otherwise drop out of the sum as NULL.
const QString VendaItens = QStringLiteral("IFNULL(SUM(pedidoitens.vlliq - IFNULL(pedidoitens.DescGlobal, 0)), 0)");

QString formata(double valor)
{
    return Money::fromDouble(valor).toString();
}

QString percentual(double valor)
{
    return formata(valor) + QStringLiteral(" %");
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

    // The server's default week numbering, as the shop has always counted its weeks.
    const Row semana = vendas(QStringLiteral("WEEK(%1) = WEEK(CURRENT_DATE) AND YEAR(%1) = YEAR(CURRENT_DATE)").arg(data));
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
                       "AND cadmetavenda.Mes = MONTH(CURRENT_DATE) AND cadmetavenda.Ano = YEAR(CURRENT_DATE) "
                       "AND cadmetavenda.CodFunc = cadfunc.codfunc AND cadfunc.codfunc = ? AND pedidoitens.codfunc = ? "
                       "AND pedidoitens.vlliq > 0 AND cadmetavenda.Valor > 0 "
                       "GROUP BY cadfunc.codfunc")
            .arg(VendaItens, FiltroPedido, data),
        {codFunc, codFunc});
    if (mes) {
        metas.mes = Metas::Mes{mes->number(QStringLiteral("MetaDia")), mes->number(QStringLiteral("MetaSemana")),
                               mes->number(QStringLiteral("Venda")), mes->number(QStringLiteral("Meta"))};
    }
    return metas;
}

TextosMetas textosDasMetas(const Metas &metas)
{
    const Metas::Mes mes = metas.mes.value_or(Metas::Mes{});
    TextosMetas t;
    t.qtPedidos = QStringLiteral("%1").arg(metas.qtPedidos, 3, 10, QLatin1Char('0'));
    t.metaDia = formata(mes.metaDia);
    t.metaSemana = formata(mes.metaSemana);
    t.vendasDoDia = metas.vendaDia.toString();
    t.pedidoPendente = metas.pendente.toString();
    t.metaMensal = formata(mes.meta);

    // The week's share divides by the goal as the label shows it, cents and all.
    const double semanaMostrada = Money::parse(RemovePontos(t.metaSemana)).toDouble();
    t.metaDiaAtingido =
        mes.metaDia != 0 ? percentual(metas.vendaDia.toDouble() * 100 / mes.metaDia) : QStringLiteral("0,00 %");
    t.metaSemanaAtingido = semanaMostrada != 0 ? percentual(metas.vendaSemana.toDouble() * 100 / semanaMostrada)
                                               : QStringLiteral("0,00 %");
    // This one has always shown a point when there is no goal.
    t.metaMesAtingido = mes.meta != 0 ? percentual(mes.venda * 100 / mes.meta) : QStringLiteral("0.00 %");
    return t;
}
