/*
 * Reads every currency with a card fee set, checks each fee against taxaCartaoValida and reports
 * through `aviso`, when given, each one that fails. The count is returned even with no `aviso`.
 */
#include "TaxasMoedas.h"

#include "Database.h"
#include "TaxaCartao.h"

int avisaTaxasForaDoLimite(Database &db, const std::function<void(const QString &)> &aviso)
{
    int foraDoLimite = 0;
    for (const Row &m : db.rows(QStringLiteral("SELECT codmoeda, moeda, txadministrativa FROM cadmoeda"
                                               " WHERE txadministrativa IS NOT NULL ORDER BY codmoeda"))) {
        // The stored number goes through Money before the check, so the fee is judged as Money
        // holds it.
        const Money taxa = Money::fromDouble(m.number(QStringLiteral("txadministrativa")));
        if (taxaCartaoValida(taxa))
            continue;
        ++foraDoLimite;
        // Without `aviso` the fees are still counted, just not reported.
        if (aviso)
            aviso(
                QStringLiteral("Atenção: a taxa administrativa da moeda %1 (código %2) é de %3 %, fora do limite de 0 a"
                               " 100 %. Corrija-a em %4; até lá, os lançamentos que levam a taxa dessa moeda são"
                               " recusados.")
                    .arg(m.text(QStringLiteral("moeda")), m.text(QStringLiteral("codmoeda")), taxa.toPlainString(),
                         cadastroDeMoedas()));
    }
    return foraDoLimite;
}
