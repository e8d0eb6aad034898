/*
 * Computes the service-order statistics for a date range, either overall or for one technician,
 * plus the customer search and the list of technicians. Each statistic is a single aggregate query
 * that shares the period filter from `periodo` and the parameter list from `valores`, which must
 * stay in the same order. Averages are cut to three places, toward zero, before they are returned.
 */
#include "EstatisticasOS.h"

#include "Database.h"

namespace {

// Three places, toward zero, as the figures are shown; the server's averages carry four.
double trunca3(double v)
{
    // Truncates through Money to three places. For example, 2.71828 becomes 2.718.
    return Money::fromDouble(v).mulDiv(1, 1, Money::Rounding::Truncate, 3).toDouble();
}

// The average of the money column summed as `soma` over `n` values, exact, cut to three places
// as the figures are shown.
Money mediaTruncada3(const Row &r, const QString &soma, const QString &n)
{
    const qint64 valores = r.integer(n);
    // With no counted values the result is zero, so there is no division by zero. A sum of 1000
    // over 3 values gives 333.333.
    return valores > 0 ? Money::fromDouble(r.number(soma)).mulDiv(1, valores, Money::Rounding::Truncate, 3) : Money();
}

// Turns the status code into the label shown. Any unknown code gives an empty label.
const QString nomeDoStatus = QStringLiteral(
    "CASE pedido.status WHEN 'A' THEN 'APROVADAS' WHEN 'F' THEN 'ENTREGUES AO CLIENTE' WHEN 'O' THEN 'AGUARDANDO APROVAÇÃO'"
    " WHEN 'P' THEN 'AGUARDANDO PEÇA' WHEN 'R' THEN 'AGUARDANDO RETIRADA DO CLIENTE' ELSE '' END");

// Orders of the period that are service orders, optionally of one technician.
QString periodo(std::optional<qint64> tecnico)
{
    // A non-null status is what marks an order as a service order. The placeholders take the start
    // date, the end date and, when given, the technician, in that order.
    return QStringLiteral(" pedido.dtpedido BETWEEN ? AND ? AND pedido.status IS NOT NULL") +
           (tecnico ? QStringLiteral(" AND pedido.tecnico = ?") : QString());
}

QVariantList valores(const QDate &de, const QDate &ate, std::optional<qint64> tecnico)
{
    QVariantList v{de, ate};
    if (tecnico)
        v << *tecnico;
    return v;
}

Tabela porStatus(Database &db, const QDate &de, const QDate &ate, std::optional<qint64> tecnico)
{
    // The join with cadfunc leaves out orders whose technician has no employee row. The counts are
    // grouped by status code and ordered by it, not by label.
    return leTabela(db,
                    QStringLiteral("SELECT ") + nomeDoStatus +
                        QStringLiteral(" AS status, COUNT(*) AS qtde FROM pedido JOIN cadfunc ON cadfunc.codfunc = pedido.tecnico WHERE") +
                        periodo(tecnico) + QStringLiteral(" GROUP BY pedido.status ORDER BY pedido.status"),
                    valores(de, ate, tecnico));
}

AtrasosOS atrasos(Database &db, const QDate &de, const QDate &ate, std::optional<qint64> tecnico)
{
    // Only orders invoiced after their forecast date are counted, so every difference in days is
    // positive. The maximum and minimum are kept as they are, and only the average is truncated.
    const Row r = db.row(QStringLiteral("SELECT COUNT(*) AS n, AVG(DATEDIFF(dtfatura, dtprevisao)) AS media,"
                                        " MAX(DATEDIFF(dtfatura, dtprevisao)) AS maximo, MIN(DATEDIFF(dtfatura, dtprevisao)) AS minimo"
                                        " FROM pedido WHERE") +
                             periodo(tecnico) + QStringLiteral(" AND pedido.dtprevisao < pedido.dtfatura"),
                         valores(de, ate, tecnico))
                      .value_or(Row());
    return {r.integer(QStringLiteral("n")), trunca3(r.number(QStringLiteral("media"))), r.number(QStringLiteral("maximo")),
            r.number(QStringLiteral("minimo"))};
}

} // namespace

std::pair<QDate, QDate> periodoEstatisticas(const QDate &hoje)
{
    // The period runs from the first day of the month up to `hoje`. If the month starts on a
    // Sunday, it starts on the 2nd instead.
    QDate primeiro(hoje.year(), hoje.month(), 1);
    if (primeiro.dayOfWeek() == Qt::Sunday)
        primeiro = primeiro.addDays(1);
    return {primeiro, hoje};
}

EstatisticasGeraisOS estatisticasOS(Database &db, const QDate &de, const QDate &ate)
{
    EstatisticasGeraisOS e;
    const QVariantList v = valores(de, ate, std::nullopt);
    // The orders opened per day are counted over the days between the first and last order dates,
    // both included. For example, 10 orders from the 1st to the 4th give 4 days and 2.5 per day.
    const Row abertas = db.row(QStringLiteral("SELECT COUNT(*) AS n, DATEDIFF(MAX(dtpedido), MIN(dtpedido)) + 1 AS dias FROM pedido WHERE") +
                                   periodo(std::nullopt),
                               v)
                            .value_or(Row());
    e.abertas = abertas.integer(QStringLiteral("n"));
    const qint64 dias = abertas.integer(QStringLiteral("dias"));
    // The count is turned into Money at full scale so the division truncates to three places. When
    // there are no orders, `dias` is zero and so is the rate.
    e.porDia = dias > 0 ? Money::fromRaw(e.abertas * Money::Scale).mulDiv(1, dias, Money::Rounding::Truncate, 3).toDouble() : 0;
    // Delivery time and average value cover only invoiced orders. COUNT(vlliquido) leaves out null
    // values, so they do not lower the average.
    const Row entrega = db.row(QStringLiteral("SELECT AVG(DATEDIFF(pedido.dtfatura, pedido.dtpedido)) AS dias,"
                                              " SUM(pedido.vlliquido) AS valor, COUNT(pedido.vlliquido) AS valores"
                                              " FROM pedido JOIN cadfunc ON cadfunc.codfunc = pedido.tecnico WHERE") +
                                   periodo(std::nullopt) + QStringLiteral(" AND pedido.dtfatura IS NOT NULL"),
                               v)
                            .value_or(Row());
    e.diasEntrega = trunca3(entrega.number(QStringLiteral("dias")));
    e.valorMedio = mediaTruncada3(entrega, QStringLiteral("valor"), QStringLiteral("valores"));
    e.porStatus = porStatus(db, de, ate, std::nullopt);
    // Measures the days from opening to the actual arrival of the part, only for orders where that
    // arrival date is filled in.
    const Row peca = db.row(QStringLiteral("SELECT MAX(DATEDIFF(dtchegadapecareal, dtpedido)) AS maximo,"
                                           " AVG(DATEDIFF(dtchegadapecareal, dtpedido)) AS media,"
                                           " MIN(DATEDIFF(dtchegadapecareal, dtpedido)) AS minimo FROM pedido WHERE") +
                                periodo(std::nullopt) + QStringLiteral(" AND dtchegadapecareal IS NOT NULL"),
                            v)
                         .value_or(Row());
    e.maxPeca = peca.number(QStringLiteral("maximo"));
    e.mediaPeca = trunca3(peca.number(QStringLiteral("media")));
    e.minPeca = peca.number(QStringLiteral("minimo"));
    e.atrasos = atrasos(db, de, ate, std::nullopt);
    return e;
}

EstatisticasTecnicoOS estatisticasTecnicoOS(Database &db, const QDate &de, const QDate &ate, qint64 codfunc)
{
    EstatisticasTecnicoOS e;
    // Here the count `n` covers only the technician's invoiced orders, because of the dtfatura
    // filter, unlike the per-status counts.
    const Row r = db.row(QStringLiteral("SELECT AVG(DATEDIFF(dtfatura, dtpedido)) AS dias, COUNT(vlliquido) AS valores,"
                                        " SUM(vlliquido) AS total, COUNT(*) AS n FROM pedido WHERE") +
                             periodo(codfunc) + QStringLiteral(" AND dtfatura IS NOT NULL"),
                         valores(de, ate, codfunc))
                      .value_or(Row());
    e.diasEntrega = trunca3(r.number(QStringLiteral("dias")));
    e.qtde = r.integer(QStringLiteral("n"));
    e.mediaOS = mediaTruncada3(r, QStringLiteral("total"), QStringLiteral("valores"));
    e.valorOS = Money::fromDouble(r.number(QStringLiteral("total")));
    e.porStatus = porStatus(db, de, ate, codfunc);
    e.atrasos = atrasos(db, de, ate, codfunc);
    return e;
}

Tabela buscaOSCliente(Database &db, FiltroBuscaOS filtro, const QString &texto)
{
    // The filter's value indexes this array in order: customer name, CPF, then CNPJ. The chosen
    // column is matched as a prefix of the typed text.
    static const char *colunas[] = {"cadcliente.cliente", "cadcliente.cpf", "cadcliente.cnpj"};
    return leTabela(db,
                    QStringLiteral("SELECT pedido.numped, cadcliente.codcli, pedido.dtpedido, cadcliente.cliente, pedido.vlliquido"
                                   " FROM pedido JOIN cadcliente ON cadcliente.codcli = pedido.codcli WHERE %1 LIKE ?"
                                   " ORDER BY cadcliente.cliente, pedido.dtpedido, pedido.numped")
                        .arg(QString::fromLatin1(colunas[int(filtro)])),
                    {Database::likePrefix(texto)});
}

Tabela tecnicosEstatisticas(Database &db)
{
    // The technicians offered for the statistics are the employees marked as receiving commission,
    // sorted by name.
    return leTabela(db, QStringLiteral("SELECT * FROM cadfunc WHERE recebecomissao = 'S' ORDER BY nome"));
}
