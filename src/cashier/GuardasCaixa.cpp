/*
 * Three checks and updates that cashier operations run first. One refuses when the branch forbids
 * invoicing while an earlier day's till is open and that till still holds installments invoiced
 * before today. One marks an order's vehicle products as sold. One works out a customer's
 * loyalty-points balance. Each reads the branch's parameters from its lowest-numbered
 * `cadparametos` row.
 */
#include "GuardasCaixa.h"

#include "ContasReceber.h"
#include "Database.h"
#include "Recusa.h"

#include <cmath>

void VerificaCaixaAnteriorAberto(Database &db, qint64 filial)
{
    // Any value other than exactly "N" returns before the open-till query runs.
    const QVariant fatura = db.scalar(
        QStringLiteral(
            "SELECT FaturaPedidoCxAberto FROM cadparametos WHERE CodFilial = ? ORDER BY CodParametos LIMIT 1"),
        {filial});
    if (fatura.toString() != QLatin1String("N"))
        return;
    // The `Receber::doCaixa()` condition is bound to the branch as its only parameter. The inner
    // joins mean an installment counts only with a known tender and customer, and "before today"
    // is by the server's CURRENT_DATE.
    const bool aberto =
        db.scalar(QStringLiteral("SELECT EXISTS(SELECT 1 FROM contasreceber"
                                 " JOIN cadmoeda ON cadmoeda.codmoeda = contasreceber.moeda"
                                 " JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli WHERE ") +
                      Receber::doCaixa() + QStringLiteral(" AND contasreceber.dtfaturamento < CURRENT_DATE)"),
                  {filial})
            .toBool();
    if (aberto)
        throw Recusa(QStringLiteral("O caixa do dia anterior ainda está aberto. Feche-o primeiro antes de prosseguir"));
}

int MarcaVeiculosVendidos(Database &db, qint64 numped)
{
    // The order's items lead: written as IN (subquery) the server read, and locked, every product.
    return db.execute(QStringLiteral("UPDATE pedidoitens STRAIGHT_JOIN cadprod ON cadprod.codprod = pedidoitens.codprod"
                                     " SET cadprod.Situacao = 'VENDIDO'"
                                     " WHERE pedidoitens.numped = ? AND cadprod.Veiculo = 'S'"),
                      {numped});
}

std::optional<SaldoPontos> saldoPontos(Database &db, qint64 codcli, qint64 filial)
{
    const auto r = db.row(
        QStringLiteral("SELECT cadcliente.codcli, cadcliente.cliente,"
                       " (SELECT SUM(potuacao.valor) FROM potuacao WHERE potuacao.codcli = cadcliente.codcli) QtPontos,"
                       " (SELECT IFNULL(SUM(potuacaoextr.vlpontos), 0) FROM potuacaoextr"
                       " WHERE potuacaoextr.codcli = cadcliente.codcli) usados,"
                       " (SELECT PontosPorReais FROM cadparametos WHERE CodFilial = ? ORDER BY CodParametos LIMIT 1)"
                       " PontosPorReais"
                       " FROM cadcliente WHERE cadcliente.codcli = ?"),
        {filial, codcli});
    // SUM over no `potuacao` rows gives NULL, so a customer without points entries, or a missing
    // customer, gives nothing. Redemptions without rows count as 0 through IFNULL.
    if (!r || r->isNull(QStringLiteral("QtPontos")))
        return std::nullopt;
    SaldoPontos s;
    s.codcli = r->integer(QStringLiteral("codcli"));
    s.cliente = r->text(QStringLiteral("cliente"));
    s.QtPontos = r->number(QStringLiteral("QtPontos"));
    s.PontosPorReais = Money::fromDouble(r->number(QStringLiteral("PontosPorReais")));
    // The points' worth straight to cents, ties to the even cent as the server rounds a DOUBLE.
    s.vlpontos =
        s.PontosPorReais.mulDiv(std::llround(s.QtPontos * Money::Scale), Money::Scale, Money::Rounding::HalfEven, 2);
    // Redemptions are subtracted after the earned value is rounded to cents, with no floor, so the
    // balance goes negative when more was redeemed than earned.
    s.SaldoDisponivel = s.vlpontos - Money::fromDouble(r->number(QStringLiteral("usados")));
    return s;
}
