/*
 * Reads the finished services (those with an end time) from the servicos table and turns them into
 * a spreadsheet. periodoPerformance gives the default period and mecanicosPerformance gives the
 * mechanic list, where code 0 means all. Both feed the filters of servicosFinalizados and
 * pedidosFinalizados, which share the mechanic and queue-date conditions. planilhaPerformance then
 * writes any table that carries the columns servicosFinalizados selects.
 */
#include "PerformanceOS.h"

#include "DataBr.h"
#include "Database.h"
#include "TextHelpers.h"

#include <QTime>

namespace {

// Adds the mechanic condition only for a nonzero code, then adds the queue-date period. Values are
// pushed in the same order as their placeholders, so the caller must add this text at the point
// where these values come next in v.
QString periodoEMecanico(QVariantList &v, const QDate &de, const QDate &ate, qint64 codmecanico)
{
    QString sql;
    if (codmecanico != 0) {
        sql += QStringLiteral(" AND codmecanico = ?");
        v << codmecanico;
    }
    sql += QStringLiteral(" AND dtFila BETWEEN ? AND ?");
    v << de << ate;
    return sql;
}

// Dates are shown through DataBr and times as HH:mm:ss. A null cell stays blank, and the durations
// that SQL already returns as text pass through unchanged.
QString textoCelulaPerformance(const QVariant &v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return DataBr::format(v.toDate());
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    return v.toString();
}

} // namespace

std::pair<QDate, QDate> periodoPerformance(const QDate &hoje)
{
    // The period starts on the 1st of the previous month. For a today in month 3 it runs from the
    // 1st of month 2 up to today. In month 1, addMonths moves to month 12 of the year before.
    const QDate mesPassado = hoje.addMonths(-1);
    return {QDate(mesPassado.year(), mesPassado.month(), 1), hoje};
}

Tabela mecanicosPerformance(Database &db)
{
    // The leading space puts the all-mechanics line ahead of the names in the ORDER BY nome, which
    // sorts the whole UNION.
    return leTabela(db, QStringLiteral("SELECT 0 AS codfunc, ' << TODOS >>' AS nome UNION SELECT codfunc, nome FROM cadfunc"
                                       " WHERE (MEC = 'S' OR ALI = 'S' OR BAL = 'S' OR TRO = 'S') AND ativo = 'S' ORDER BY nome"));
}

Tabela servicosFinalizados(Database &db, const QDate &de, const QDate &ate, qint64 codmecanico, std::optional<qint64> numped)
{
    QVariantList v;
    QString sql = QStringLiteral(
        "SELECT id, codmecanico, mecanico, descricao, numped, codcli, cliente, codvendedor, vendedor, dtInicioServ, dtFimServ,"
        " dtFila, hrInicioServ, hrFimServ, hrFila,"
        // As text: a service of more than a day runs past 24:00:00, which no time of day holds.
        " CAST(TIMEDIFF(TIMESTAMP(dtFimServ, hrFimServ), TIMESTAMP(dtFila, hrFila)) AS CHAR) AS tempoFila,"
        " CAST(TIMEDIFF(TIMESTAMP(dtFimServ, hrFimServ), TIMESTAMP(dtInicioServ, hrInicioServ)) AS CHAR) AS tempoF,"
        " DATEDIFF(dtFimServ, dtInicioServ) AS dataF FROM servicos WHERE hrFimServ IS NOT NULL");
    // The SELECT before this point has no placeholders, so the mechanic and period values pushed
    // here are the first ones in v, and the order-number value follows them.
    sql += periodoEMecanico(v, de, ate, codmecanico);
    if (numped) {
        sql += QStringLiteral(" AND numped = ?");
        v << *numped;
    }
    return leTabela(db, sql + QStringLiteral(" ORDER BY numped, id"), v);
}

Tabela pedidosFinalizados(Database &db, const QDate &de, const QDate &ate, qint64 codmecanico, FiltroPerformance filtro,
                          const QString &texto)
{
    QVariantList v;
    // Results are grouped by order, so MIN picks one customer and one plate per order from among
    // its services.
    QString sql = QStringLiteral("SELECT numped, MIN(codcli) AS codcli, MIN(cliente) AS cliente, MIN(placa) AS placa FROM servicos"
                                 " WHERE hrFimServ IS NOT NULL");
    QString busca;
    QVariant valorBusca;
    switch (filtro) {
    case FiltroPerformance::Cliente:
        busca = QStringLiteral(" AND cliente LIKE ?");
        valorBusca = Database::likeContains(texto);
        break;
    case FiltroPerformance::Placa:
        busca = QStringLiteral(" AND placa LIKE ?");
        valorBusca = Database::likeContains(texto);
        break;
    case FiltroPerformance::Pedido: {
        const QString digitos = SoNumeros(texto);
        // Only the digits of the text are used. A 19th digit could overflow toLongLong, and no
        // digits match no order, so in both cases an empty result with the same columns is
        // returned.
        if (digitos.isEmpty() || digitos.size() > 18)
            return leTabela(db, QStringLiteral("SELECT numped, codcli, cliente, placa FROM servicos WHERE FALSE"));
        busca = QStringLiteral(" AND numped = ?");
        valorBusca = digitos.toLongLong();
        break;
    }
    }
    // The conditions go in the order mechanic, search, period, and each value is pushed right
    // after its text so it matches its placeholder.
    if (codmecanico != 0) {
        sql += QStringLiteral(" AND codmecanico = ?");
        v << codmecanico;
    }
    sql += busca;
    v << valorBusca;
    sql += QStringLiteral(" AND dtFila BETWEEN ? AND ? GROUP BY numped ORDER BY numped");
    v << de << ate;
    return leTabela(db, sql, v);
}

Spreadsheet planilhaPerformance(const Tabela &servicos, const std::function<void(int feito, int total)> &progresso)
{
    Spreadsheet p;
    static const char *titulos[] = {"PEDIDO",   "CÓD. MECANICO", "MECANICO", "SERVICO", "COD.CLI.", "CLIENTE",
                                    "COD.VENDEDOR", "VENDEDOR",  "DT.INICIO", "HR.INICIO", "DT.FIM",  "HR.FIM",
                                    "DT.FILA",  "HR.FILA",       "TEMPO FILA", "TEMPO FIM", "TEMPO TOTAL"};
    static const char *campos[] = {"numped",      "codmecanico", "mecanico",     "descricao",    "codcli",   "cliente",
                                   "codvendedor", "vendedor",    "dtInicioServ", "hrInicioServ", "dtFimServ", "hrFimServ",
                                   "dtFila",      "hrFila",      "tempoFila",    "tempoF",       "dataF"};
    // There are 17 columns, the size of titulos and campos. Rows and columns start at 1: the
    // titles go in row 1 and service i goes in row i+2.
    for (int c = 0; c < 17; ++c)
        p.setText(1, c + 1, QString::fromUtf8(titulos[c]));
    Spreadsheet::Style topo;
    topo.fontName = QStringLiteral("Verdana");
    topo.fontSize = 8;
    topo.bold = true;
    topo.italic = true;
    topo.fontColour = QColor(255, 255, 0);
    topo.fill = QColor(0, 0, 128);
    p.format(1, 1, 1, 17, topo);
    for (int i = 0; i < servicos.tamanho(); ++i) {
        for (int c = 0; c < 17; ++c)
            p.setText(i + 2, c + 1, textoCelulaPerformance(servicos.valor(i, QString::fromLatin1(campos[c]))));
        // Progress is reported after each row as (rows written, total), so the last call is (n,
        // n).
        if (progresso)
            progresso(i + 1, servicos.tamanho());
    }
    // Only the first eight columns get their own widths. Columns 9 to 17 are all 12 wide.
    static const double larguras[] = {12, 12, 30, 45, 12, 35, 12, 22};
    for (int c = 1; c <= 17; ++c)
        p.setColumnWidth(c, c <= 8 ? larguras[c - 1] : 12);
    return p;
}
