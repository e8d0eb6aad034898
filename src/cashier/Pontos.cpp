/*
 * Checks and records loyalty-point redemptions against a receivable's pending total. Both
 * limitesAproveitamento and aproveitaPontos get their caps from limitesDe and judge them with
 * confereAproveitamento; aproveitaPontos does so again under the order lock, the customer's turn
 * and the row lock.
 */
#include "Pontos.h"

#include "ContasReceber.h"
#include "Database.h"
#include "FormataMascara.h"
#include "GuardasCaixa.h"
#include "PedidoCaixa.h"

RegraNumero regraAproveitamento()
{
    RegraNumero r = RegraNumero::dinheiro(QStringLiteral("Valor Aproveitamento"));
    // Positive sign only, so zero and negative amounts fail the number rule.
    r.sinal = RegraNumero::Sinal::Positivo;
    return r;
}

void confereVinteporCento(Money valor, Money valorPedido)
{
    // Compares five times the amount on the raw value instead of dividing: on an order of 100.00,
    // 20.00 gives 100.00 and passes, while 20.01 gives 100.05 and is refused.
    if (Money::fromRaw(valor.raw() * 5) > valorPedido)
        throw Recusa(QStringLiteral("Valor supera 20% do valor do pedido"));
}

namespace {

std::optional<Row> pendenteDosPontos(Database &db, qint64 codrec, bool trava)
{
    // Receber::pendente() limits the row to a pending total; with trava it is also locked FOR
    // UPDATE.
    return db.row(QStringLiteral("SELECT codrec, numped, codcli, vlliq FROM contasreceber WHERE codrec = ? AND ") +
                      Receber::pendente() + (trava ? QStringLiteral(" FOR UPDATE") : QString()),
                  {codrec});
}

LimitesPontos limitesDe(Database &db, const Row &pendente, qint64 filial)
{
    LimitesPontos l;
    const std::optional<SaldoPontos> s = saldoPontos(db, pendente.integer(QStringLiteral("codcli")), filial);
    // A customer without a points record keeps the default balance.
    if (s)
        l.saldo = s->SaldoDisponivel;
    l.aproveitado = Money::fromDoubleCents(
        db.scalar(QStringLiteral("SELECT IFNULL(SUM(vlpontos), 0) FROM potuacaoextr WHERE numped = ?"),
                  {pendente.value(QStringLiteral("numped"))})
            .toDouble());
    // The current value plus what was already taken rebuilds the first total: 90.00 pending after
    // 10.00 redeemed gives 100.00, a cap of 20.00 and 10.00 left.
    l.original = centavos(pendente, QStringLiteral("vlliq")) + l.aproveitado;
    return l;
}

} // namespace

LimitesPontos limitesAproveitamento(Database &db, qint64 codrec, qint64 filial)
{
    const std::optional<Row> r = pendenteDosPontos(db, codrec, false);
    if (!r)
        throw recusaNaoPendente();
    return limitesDe(db, *r, filial);
}

void confereAproveitamento(Money valor, const LimitesPontos &l)
{
    if (valor > l.saldo)
        throw Recusa(QStringLiteral("Valor supera o saldo de pontos do cliente: %1")
                         .arg(FormataMascara(l.saldo, QStringLiteral("##,##0.00"))));
    // The cap applies to all of the order's redemptions together, the new one included.
    confereVinteporCento(l.aproveitado + valor, l.original);
}

void aproveitaPontos(Database &db, qint64 codrec, Money valor, qint64 filial, qint64 codusur, const QString &login)
{
    confereNumero(valor, regraAproveitamento());
    retryOnDeadlock(db, [&] {
        // The order is found before the transaction: its first plain read then comes after the
        // locks, and sees what other stations redeemed up to them.
        const std::optional<Row> antes = pendenteDosPontos(db, codrec, false);
        if (!antes)
            throw recusaNaoPendente();
        Transaction t(db);
        // The order is locked before the customer's turn and the row, the order every redemption
        // takes.
        travaPedidoCaixa(db, antes->integer(QStringLiteral("numped")));
        tomaVez(db, QStringLiteral("pontos:%1").arg(antes->integer(QStringLiteral("codcli"))));
        const std::optional<Row> r = pendenteDosPontos(db, codrec, true);
        // Refused when the row is no longer pending or now belongs to a different order than the
        // one locked.
        if (!r || r->integer(QStringLiteral("numped")) != antes->integer(QStringLiteral("numped")))
            throw recusaNaoPendente();
        confereAproveitamento(valor, limitesDe(db, *r, filial));
        const Money guardado = centavos(*r, QStringLiteral("vlliq"));
        db.insert(QStringLiteral("INSERT INTO potuacaoextr (numped, vlpontos, dtaprov, hraprov, codusur, usuario, codcli)"
                                 " VALUES (?, ?, CURRENT_DATE, CURRENT_TIME, ?, ?, ?)"),
                  {r->value(QStringLiteral("numped")), Database::value(valor), codusur, login,
                   r->value(QStringLiteral("codcli"))});
        db.execute(QStringLiteral("UPDATE contasreceber SET vlliq = ? WHERE codrec = ?"),
                   {Database::value(guardado - valor), codrec});
        t.commit();
    });
}
