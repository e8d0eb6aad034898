/*
 * Checks, explains and applies a tender's card fee, a percent held as Money, so 100 % is
 * Money::fromCents(10000) and 3.5 % is 350 cents.
 */
#include "TaxaCartao.h"

bool taxaCartaoValida(Money taxa)
{
    return taxa >= Money() && taxa <= taxaCartaoMaxima;
}

QString cadastroDeMoedas()
{
    return QStringLiteral("Cadastros > Contas Gerenciais > Cadastro de Moedas");
}

std::optional<QString> recusaTaxaMoeda(const QString &moeda, Money taxa)
{
    if (taxaCartaoValida(taxa))
        return std::nullopt;
    return QStringLiteral("A taxa administrativa da moeda %1 é de %2 %, fora do limite de 0 a 100 %. Corrija-a em %3"
                          " e faça o lançamento de novo. Nada foi gravado.")
        .arg(moeda, taxa.toPlainString(), cadastroDeMoedas());
}

Money liquidoCartao(Money valor, Money taxa)
{
    // For a fee of 3.50, 100.00 − 3.50 leaves 96.50 %, the part of the value the card company
    // pays.
    return valor.percentTruncated2(Money::fromCents(100 * 100) - taxa);
}

bool liquidadoPeloCartao(Money vlliq, Money vltotal, Money taxa)
{
    // A zero fee never counts, and neither does a gross equal to the stored value.
    return taxa > Money() && vltotal > vlliq && liquidoCartao(vltotal, taxa) == vlliq;
}
