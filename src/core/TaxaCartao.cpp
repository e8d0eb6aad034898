#include "TaxaCartao.h"

bool taxaCartaoValida(Money taxa)
{
    return taxa >= Money() && taxa <= taxaCartaoMaxima;
}

Money liquidoCartao(Money valor, Money taxa)
{
    return valor.percentTruncated2(Money::fromCents(100 * 100) - taxa);
}

bool liquidadoPeloCartao(Money vlliq, Money vltotal, Money taxa)
{
    return taxa > Money() && vltotal > vlliq && liquidoCartao(vltotal, taxa) == vlliq;
}
