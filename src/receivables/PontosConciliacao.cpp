#include "PontosConciliacao.h"

#include "Database.h"
#include "Paths.h"
#include "Recusa.h"
#include "Row.h"

#include <QSettings>

Money saldoPontos365(Database &db, qint64 codcli)
{
    const Money ganhos = Money::parse(
        db.scalar(QStringLiteral("SELECT IFNULL(SUM(CAST(pontos AS DECIMAL(20, 4))), 0) FROM pedido"
                                 " WHERE codcli = ? AND dtpedido >= ADDDATE(CURRENT_DATE, -365)"),
                  {codcli})
            .toString());
    const Money gastos = Money::parse(
        db.scalar(QStringLiteral("SELECT IFNULL(SUM(CAST(Pontos AS DECIMAL(20, 4))), 0) FROM aprcred"
                                 " WHERE CodCli = ? AND Data >= ADDDATE(CURRENT_DATE, -365)"),
                  {codcli})
            .toString());
    return ganhos - gastos;
}

Money pontosNoPlano(Database &db, qint64 numped)
{
    // Each line at its cents, summed exactly on the server.
    return Money::parse(db.scalar(QStringLiteral("SELECT IFNULL(SUM(CAST(valor AS DECIMAL(20, 2))), 0) FROM cadformapag"
                                                 " WHERE numped = ? AND tipo = 1"
                                                 " AND codmoeda IN (SELECT codmoeda FROM cadmoeda WHERE tipo = 'PO')"),
                                  {numped})
                            .toString());
}

void VerificaPontosCRM(const PontosPlano &p, const QString &tipoMoeda, Money total, Money valor)
{
    if (tipoMoeda != QLatin1String("PO"))
        return;
    if (p.noPlano + valor > total.percent(p.limitePercentual))
        throw Recusa(QStringLiteral("O percentual autorizado está ultraprassado"), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    if (p.saldo - p.noPlano - valor < Money())
        throw Recusa(QStringLiteral("Não posso permitir essa operação por não haver saldo suficiente no CRM"),
                     QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

QString cnpjConciliacaoTodasMoedas()
{
    QSettings ini(Paths::settingsFile(), QSettings::IniFormat);
    return ini.value(QStringLiteral("instalacao/cnpjConciliacaoTodasMoedas")).toString().trimmed();
}

bool conciliacaoTodasMoedas(const Row &empresa, const QString &cnpjsConfigurados)
{
    const QString cnpj = empresa.text(QStringLiteral("cnpj"));
    if (cnpj.isEmpty())
        return false;
    for (const QString &c : cnpjsConfigurados.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (c.trimmed() == cnpj)
            return true;
    return false;
}
