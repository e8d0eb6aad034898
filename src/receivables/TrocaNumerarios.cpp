#include "TrocaNumerarios.h"

#include "Database.h"
#include "Recusa.h"

#include <QHash>
#include <QStringList>

RegraNumero regraDescontoGlobal()
{
    RegraNumero r = RegraNumero::valor(QStringLiteral("DESC. GLOBAL"));
    r.vazioEhZero = true;
    return r;
}

TitulosTroca leTitulosTroca(Database &db, const QList<qint64> &codrecs)
{
    TitulosTroca t;
    if (codrecs.isEmpty())
        return t;
    QVariantList valores;
    for (qint64 c : codrecs)
        valores.append(c);
    const QList<Row> linhas =
        db.rows(QStringLiteral("SELECT contasreceber.*, cadcliente.cliente FROM contasreceber, cadcliente"
                               " WHERE contasreceber.codcli = cadcliente.codcli"
                               " AND contasreceber.dtfaturamento IS NOT NULL AND contasreceber.codrec IN (%1)")
                    .arg(QStringList(codrecs.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                valores);
    QHash<qint64, Row> porChave;
    for (const Row &r : linhas)
        porChave.insert(r.integer(QStringLiteral("codrec")), r);
    for (qint64 c : codrecs) {
        const auto i = porChave.constFind(c);
        if (i == porChave.constEnd())
            continue;
        t.titulos.append(*i);
        t.soma += Money::fromDoubleCents(i->number(QStringLiteral("vlliq")));
        t.comissao += Money::fromDouble(i->number(QStringLiteral("VlComissao")));
    }
    return t;
}

Money totalTroca(Money soma, Money desconto)
{
    confereNumero(desconto, regraDescontoGlobal());
    if (desconto > soma)
        throw Recusa(QStringLiteral("O valor do desconto supera o valor do título!"), QStringLiteral("Atenção"),
                     Recusa::Icone::Aviso, QStringLiteral("desconto"));
    return soma - desconto;
}

Money percentualComissaoTroca(Money comissao, Money total)
{
    return comissao.percentOf(total);
}

QList<qint64> pedidosDosTitulos(const QList<Row> &titulos)
{
    QList<qint64> pedidos;
    for (const Row &r : titulos) {
        const qint64 n = r.integer(QStringLiteral("numped"));
        if (!pedidos.contains(n))
            pedidos.append(n);
    }
    return pedidos;
}
