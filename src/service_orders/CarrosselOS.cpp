/*
 * Reads the workshop queue kept in the servicos table for the board, and changes it by starting a
 * service or taking an order out of pause. The three queue lists share one column set and group by
 * order number, so each order shows once with the smallest customer, plate, vehicle and staff
 * values among its rows. Reads need no right. Both writes first call exigePermissaoCarrossel,
 * which reads the user's right from cadusuario on every call and throws Recusa before any row is
 * touched. Dates and hours are stamped with the database server's CURRENT_DATE and CURRENT_TIME.
 */
#include "CarrosselOS.h"

#include "Database.h"
#include "Recusa.h"
#include "TextHelpers.h"

namespace {

// MIN on each column is what lets a GROUP BY numped give back one row for many queue rows of an
// order; the aliases fix the column names the returned Tabela carries, with CODCLI, NUMPED and
// CLIENTE in capitals.
const QString colunasCarrossel = QStringLiteral(
    "SELECT MIN(codcli) AS CODCLI, numped AS NUMPED, MIN(cliente) AS CLIENTE, MIN(placa) AS placa, MIN(modelo) AS modelo,"
    " MIN(cor) AS cor, MIN(mecanico) AS mecanico, MIN(vendedor) AS vendedor FROM servicos");

// Counts orders, not queue rows: an order with three rows in service adds one. The condition is
// pasted into the SQL as text. When row gives nothing, an empty Row is read instead.
int contaPedidos(Database &db, const QString &condicao)
{
    return int(db.row(QStringLiteral("SELECT COUNT(DISTINCT numped) AS qt FROM servicos WHERE ") + condicao)
                   .value_or(Row())
                   .integer(QStringLiteral("qt")));
}

void exigePermissaoCarrossel(Database &db, const QString &codUsuario)
{
    if (!podeControlarCarrossel(db, codUsuario))
        throw Recusa(QStringLiteral("Usuário sem acesso à rotina"));
}

} // namespace

// Four separate counts: an order with one row in service and another paused adds to both, so the
// counts need not add up to the number of orders. Concluidos looks only at the end date, so a row
// finished today counts whatever its pause flag.
ResumoCarrossel resumoCarrossel(Database &db)
{
    ResumoCarrossel r;
    r.concluidos = contaPedidos(db, QStringLiteral("dtFimServ = CURRENT_DATE"));
    r.aguardando = contaPedidos(db, QStringLiteral("dtFimServ IS NULL AND dtInicioServ IS NULL AND pausado = 'N'"
                                                   " AND ordemAtendimento IN (0, 1, 2) AND liberado = 'S' AND status = 'A'"));
    r.atendimento = contaPedidos(db, QStringLiteral("dtFimServ IS NULL AND dtInicioServ IS NOT NULL AND pausado = 'N'"));
    r.pausados = contaPedidos(db, QStringLiteral("dtFimServ IS NULL AND pausado = 'S'"));
    return r;
}

// Grouped by order and mechanic, so an order with two mechanics at work gives two rows; LIMIT 15
// caps rows, not orders.
Tabela servicosEmAtendimento(Database &db)
{
    return leTabela(db, colunasCarrossel +
                            QStringLiteral(" WHERE liberado = 'S' AND status = 'A' AND pausado = 'N' AND hrInicioServ IS NOT NULL"
                                           " AND hrFimServ IS NULL GROUP BY numped, codmecanico ORDER BY numped DESC LIMIT 15"));
}

// Only orders in attendance order 0, 1 or 2 with no start and no end hour are waiting.
Tabela servicosAguardando(Database &db)
{
    return leTabela(db, colunasCarrossel +
                            QStringLiteral(" WHERE liberado = 'S' AND status = 'A' AND ordemAtendimento IN (0, 1, 2) AND pausado = 'N'"
                                           " AND hrInicioServ IS NULL AND hrFimServ IS NULL GROUP BY numped ORDER BY numped DESC"));
}

Tabela servicosPausados(Database &db)
{
    return leTabela(db, colunasCarrossel +
                            QStringLiteral(" WHERE liberado = 'S' AND status = 'A' AND pausado = 'S' AND hrInicioServ IS NOT NULL"
                                           " AND hrFimServ IS NULL GROUP BY numped ORDER BY numped DESC"));
}

// Gives every row of the order, whatever its state.
Tabela itensServicoPedido(Database &db, qint64 numped)
{
    return leTabela(db, QStringLiteral("SELECT descricao, codprod FROM servicos WHERE numped = ? ORDER BY descricao"), {numped});
}

// The code is cut to its digits before the lookup. A missing user, or any value other than "S",
// gives false.
bool podeControlarCarrossel(Database &db, const QString &codUsuario)
{
    return db.row(QStringLiteral("SELECT ControleCarrossel FROM cadusuario WHERE codusur = ?"), {SoNumeros(codUsuario)})
               .value_or(Row())
               .text(QStringLiteral("ControleCarrossel")) == QLatin1String("S");
}

// The update has no state filter: every row of the order is marked unpaused and stamped with the
// return, finished and never-paused rows too. The employee code is cut to digits and stored as
// NULL when none are left; the user's name is stored without accents.
void retiraDaPausa(Database &db, qint64 numped, const QuemCarrossel &quem)
{
    exigePermissaoCarrossel(db, quem.codUsuario);
    const QString codFuncionario = SoNumeros(quem.codFuncionario);
    db.execute(QStringLiteral("UPDATE servicos SET pausado = 'N', dtRetPausa = CURRENT_DATE, hrRetPausa = CURRENT_TIME,"
                              " usurPausaRet = ?, codusurPausaRet = ? WHERE numped = ?"),
               {RemoveAcentos(quem.usuario), codFuncionario.isEmpty() ? QVariant() : QVariant(codFuncionario.toLongLong()), numped});
}

// STATUS follows the dates alone: an end date gives FINALIZADO even without a start date.
Tabela servicosParaIniciar(Database &db, qint64 numped)
{
    return leTabela(db,
                    QStringLiteral("SELECT id, codprod, descricao, coditem, dtFila, hrFila, hrInicioServ, hrFimServ, dtInicioServ, dtFimServ,"
                                   " codvendedor, vendedor, codmecanico, mecanico,"
                                   " IF(dtFimServ IS NOT NULL, 'FINALIZADO', IF(dtInicioServ IS NOT NULL, 'INICIADO', 'NAO INICIADO')) AS STATUS"
                                   " FROM servicos WHERE numped = ? ORDER BY id"),
                    {numped});
}

// Only employees who are both active and commissioned.
Tabela mecanicosCarrossel(Database &db)
{
    return leTabela(db, QStringLiteral("SELECT codfunc, nome, mec, ali, bal FROM cadfunc WHERE recebecomissao = 'S' AND ativo = 'S'"
                                       " ORDER BY nome"));
}

// The WHERE clause makes the start conditional: when another workstation has already set
// hrInicioServ or codmecanico, no row changes and false comes back, so two starts of one item
// cannot both win. The same codfunc fills codfunc and codmecanico.
bool iniciaServico(Database &db, qint64 coditem, qint64 codfunc, const QString &mecanico, const QString &codUsuario)
{
    exigePermissaoCarrossel(db, codUsuario);
    return db.execute(QStringLiteral("UPDATE servicos SET hrInicioServ = CURRENT_TIME, dtInicioServ = CURRENT_DATE, codfunc = ?,"
                                     " codmecanico = ?, mecanico = ? WHERE coditem = ? AND hrInicioServ IS NULL AND codmecanico IS NULL"),
                      {codfunc, codfunc, RemoveAcentos(mecanico), coditem}) > 0;
}
