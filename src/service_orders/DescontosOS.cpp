/*
 * Stores an order discount given as a value or as a percent, and works out the special-discount
 * figures without touching the database. Both stores go through aplica: inside a transaction
 * retried on deadlock it locks the order, reads its totals, checks the shop's maximum percent,
 * writes the discount and rewrites the totals before committing. The Calcula functions are plain
 * Money arithmetic on the order's value.
 */
#include "DescontosOS.h"

#include "Database.h"
#include "OrdemServico.h"
#include "Recusa.h"

namespace {

Money percentualDoValor(Money valor, Money total)
{
    return valor.percentOf(total);
}

Money valorDoPercentual(Money percentual, Money total)
{
    return total.percent(percentual);
}

// Stores the discount and rewrites the totals; over the limit, stores none and says so.
std::optional<DescontoOS> aplica(Database &db, qint64 numped, const std::function<DescontoOS(Money bruto)> &calcula)
{
    bool excedeu = false;
    // The lambda may run more than once on deadlock, so excedeu is set anew on each run.
    const std::optional<DescontoOS> feito = retryOnDeadlock(db, [&]() -> std::optional<DescontoOS> {
        Transaction t(db);
        // The order is locked before its totals are read, so the gross cannot change between
        // reading it and writing the discount.
        travaPedido(db, numped);
        const std::optional<TotaisOS> totais = totaisOS(db, numped);
        if (!totais)
            return std::nullopt;
        DescontoOS d = calcula(totais->TotalReal);
        // The percent is kept to two places, as it is shown.
        d.percentual = d.percentual.round2();
        const double limite = db.scalar(QStringLiteral("SELECT MaxDescPed FROM cadparametos LIMIT 1")).toDouble();
        // A MaxDescPed of zero or below means no maximum. Over it, a zero discount is still stored
        // and committed, clearing any earlier one, and the Recusa is thrown afterwards: with a
        // maximum of 10, a 12,50 percent leaves the order without discount.
        excedeu = limite > 0 && d.percentual > Money::fromDouble(limite);
        if (excedeu)
            d = DescontoOS();
        db.execute(QStringLiteral("UPDATE pedido SET vldesconto = ?, percdesconto = ? WHERE numped = ?"),
                   {Database::value(d.valor), Database::value(d.percentual), numped});
        gravaTotaisOS(db, numped);
        t.commit();
        return d;
    });
    if (excedeu)
        throw Recusa(QStringLiteral("Máximo desconto permitido atingido"), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    return feito;
}

} // namespace

RegraNumero regraPercentualDescontoOS()
{
    return RegraNumero::percentual(QStringLiteral("% DESCONTO"));
}

RegraNumero regraValorDescontoOS(Money bruto)
{
    RegraNumero r = RegraNumero::dinheiro(QStringLiteral("VALOR DESCONTO(R$)"));
    r.maximo = bruto;
    r.acimaDoMaximo = QStringLiteral("O desconto não pode passar do total da OS (%1).").arg(bruto.toCurrency());
    return r;
}

std::optional<DescontoOS> descontoPorValorOS(Database &db, qint64 numped, Money valor)
{
    return aplica(db, numped, [valor](Money bruto) {
        // The value is checked against the gross inside the transaction, so the limit is the gross
        // read under the lock.
        confereNumero(valor, regraValorDescontoOS(bruto));
        return DescontoOS{percentualDoValor(valor, bruto), valor};
    });
}

std::optional<DescontoOS> descontoPorPercentualOS(Database &db, qint64 numped, Money percentual)
{
    return aplica(db, numped, [percentual](Money bruto) {
        confereNumero(percentual, regraPercentualDescontoOS());
        const Money valor = valorDoPercentual(percentual, bruto);
        // The stored percent is worked out again from the value, so it matches the value as Money
        // rounds it.
        return DescontoOS{percentualDoValor(valor, bruto), valor};
    });
}

DescontoEspecial CalculaPeloValorDesconto(Money valorPedido, Money desconto)
{
    return {valorPedido, percentualDoValor(desconto, valorPedido), desconto, valorPedido - desconto};
}

DescontoEspecial CalculaPeloValorLiquido(Money valorPedido, Money liquido)
{
    // The discount is whatever the net falls short of the order's value; a net above the value
    // gives a negative discount.
    const Money desconto = valorPedido - liquido;
    return {valorPedido, percentualDoValor(desconto, valorPedido), desconto, liquido};
}

DescontoEspecial CalculaPeloPercentual(Money valorPedido, Money percentual)
{
    const Money desconto = valorDoPercentual(percentual, valorPedido);
    return {valorPedido, percentual, desconto, valorPedido - desconto};
}
