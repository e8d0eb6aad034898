/*
 * Computes a customer's loyalty-point balances and checks a points line against a plan. A balance
 * is the points earned in a window of days, summed from `pedido`, less the points spent in that
 * same window, summed from `aprcred`. VerificaPontosCRM applies the percent limit first and the
 * balance check second, so the caller fills PontosPlano (limit, pontosNoPlano, saldoPontos365)
 * before adding the line. The last two functions read the installation's tax-number list from the
 * settings file and match a company against it.
 */
#include "PontosConciliacao.h"

#include "Database.h"
#include "LeParametros.h"
#include "Paths.h"
#include "Recusa.h"
#include "Row.h"

#include <QSettings>

namespace {

// Sums spends dated from `dias` days before today onward. When `atual` is set, " LOCK IN SHARE
// MODE" is appended, so the read takes shared locks on the rows it reads. No spends gives 0
// through IFNULL.
Money pontosGastos(Database &db, qint64 codcli, qint64 dias, bool atual)
{
    return Money::parse(db.scalar(QStringLiteral("SELECT IFNULL(SUM(CAST(Pontos AS DECIMAL(20, 4))), 0) FROM aprcred"
                                                 " WHERE CodCli = ? AND Data >= ADDDATE(CURRENT_DATE, -?)") +
                                      (atual ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
                                  {codcli, dias})
                            .toString());
}

} // namespace

Money saldoPontos365(Database &db, qint64 codcli, bool atual)
{
    // The earning side counts `pedido.pontos` for exactly 365 days, the same window passed to
    // pontosGastos, so both sides cover the same dates.
    const Money ganhos = Money::parse(
        db.scalar(QStringLiteral("SELECT IFNULL(SUM(CAST(pontos AS DECIMAL(20, 4))), 0) FROM pedido"
                                 " WHERE codcli = ? AND dtpedido >= ADDDATE(CURRENT_DATE, -365)"),
                  {codcli})
            .toString());
    return ganhos - pontosGastos(db, codcli, 365, atual);
}

Money saldoPontosPlano(Database &db, qint64 codcli, bool atual)
{
    const std::optional<Row> p = primeiraLinhaParametros(db);
    // With no parameter row the window is 0 days, so only orders and spends dated today are
    // counted.
    const qint64 dias = p ? p->integer(QStringLiteral("validadepontos")) : 0;
    const Money ganhos = Money::parse(
        db.scalar(QStringLiteral("SELECT IFNULL(SUM(CAST(vlliquido AS DECIMAL(20, 4))), 0) FROM pedido"
                                 " WHERE codcli = ? AND Estatistica = 'S' AND dtpedido >= ADDDATE(CURRENT_DATE, -?)"),
                  {codcli, dias})
            .toString());
    return ganhos - pontosGastos(db, codcli, dias, atual);
}

Money saldoPontosTroca(Database &db, qint64 codcli, bool atual)
{
    return saldoPontos365(db, codcli, atual);
}

void confereSaldoPontos(Money saldo, Money noPlano, Money valor)
{
    if (saldo - noPlano - valor < Money())
        throw Recusa(QStringLiteral("Não posso permitir essa operação por não haver saldo suficiente no CRM\n\n"
                                    "Saldo de pontos: %1\nPontos pedidos: %2")
                         .arg(saldo.toString(), (noPlano + valor).toString()),
                     QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

Money pontosNoPlano(Database &db, qint64 numped, int tipoPlano)
{
    // Each line at its cents, summed exactly on the server.
    return Money::parse(db.scalar(QStringLiteral("SELECT IFNULL(SUM(CAST(valor AS DECIMAL(20, 2))), 0) FROM cadformapag"
                                                 " WHERE numped = ? AND tipo = ?"
                                                 " AND codmoeda IN (SELECT codmoeda FROM cadmoeda WHERE tipo = 'PO')"),
                                  {numped, tipoPlano})
                            .toString());
}

void VerificaPontosCRM(const PontosPlano &p, const QString &tipoMoeda, Money total, Money valor)
{
    // Lines in any tender other than kind "PO" return at once, unchecked.
    if (tipoMoeda != QLatin1String("PO"))
        return;
    // The plan's points with this line may equal the allowed share of `total` but may not exceed
    // it. The balance is only checked after this limit passes.
    if (p.noPlano + valor > total.percent(p.limitePercentual))
        throw Recusa(QStringLiteral("O percentual autorizado está ultraprassado"), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    confereSaldoPontos(p.saldo, p.noPlano, valor);
}

QString cnpjConciliacaoTodasMoedas()
{
    QSettings ini(Paths::settingsFile(), QSettings::IniFormat);
    return ini.value(QStringLiteral("instalacao/cnpjConciliacaoTodasMoedas")).toString().trimmed();
}

bool conciliacaoTodasMoedas(const Row &empresa, const QString &cnpjsConfigurados)
{
    // A company with no tax number never matches, whatever is configured.
    const QString cnpj = empresa.text(QStringLiteral("cnpj"));
    if (cnpj.isEmpty())
        return false;
    // Empty parts are skipped and each entry is trimmed. Example: "111; 222" matches a company
    // whose number is exactly "222".
    for (const QString &c : cnpjsConfigurados.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (c.trimmed() == cnpj)
            return true;
    return false;
}
