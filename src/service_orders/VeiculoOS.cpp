/*
 * Reads vehicle data out of past service orders. It offers suggestions while a vehicle field is
 * typed, finds the customer and vehicle of the latest order by plate or chassis, lists a
 * customer's vehicles, and lists a plate's history with each order's items. Vehicles are stored as
 * columns of the order rows, so every query reads pedido, joined to customers or employees where
 * names are needed. Only the plate suggestions also read the separate vehicle register.
 */
#include "VeiculoOS.h"

#include "Database.h"

namespace {

// The column name is pasted into the SQL, and the callers below pass only placa or numchassi; the
// value itself is bound. The highest numped wins, so the latest order decides the customer and the
// vehicle.
std::optional<Row> ultimaOS(Database &db, const QString &coluna, const QString &valor)
{
    return db.row(QStringLiteral("SELECT cadcliente.cliente, cadcliente.codcli, cadcliente.dtultvisita, cadcliente.endereco,"
                                 " cadcliente.cidade, cadcliente.bairro, cadcliente.uf, cadcliente.tel1, cadcliente.tel2,"
                                 " pedido.Marca, pedido.modelo, pedido.ano, pedido.Cor, pedido.placa, pedido.numchassi"
                                 " FROM pedido JOIN cadcliente ON cadcliente.codcli = pedido.codcli"
                                 " WHERE pedido.%1 = ? ORDER BY pedido.numped DESC LIMIT 1")
                      .arg(coluna),
                  {valor});
}

} // namespace

QString colunaVeiculo(CampoVeiculo campo)
{
    // Indexed by the enum's order, from Placa at 0 to Ano at 4, so a new enum value needs its
    // column name in the same position.
    static const char *colunas[] = {"placa", "numchassi", "Marca", "modelo", "ano"};
    return QString::fromLatin1(colunas[int(campo)]);
}

QStringList sugestoesVeiculo(Database &db, CampoVeiculo campo, const QString &texto)
{
    const QString padrao = Database::likeContains(texto);
    QSqlQuery q;
    // UNION drops duplicates, so a plate found in both orders and the register shows once. The
    // customer filter applies only to the orders half.
    if (campo == CampoVeiculo::Placa) {
        // Each plate index is read as a range with the pattern checked inside it: a pattern that
        // starts with "%" cannot seek, and the server would read every order instead.
        q = db.exec(QStringLiteral("SELECT placa FROM pedido FORCE INDEX (ix_placa)"
                                   " WHERE placa IS NOT NULL AND placa LIKE ? AND codcli <> 1"
                                   " UNION SELECT placa FROM cadveiculo FORCE INDEX (ix_placa)"
                                   " WHERE placa IS NOT NULL AND placa LIKE ? ORDER BY placa"),
                    {padrao, padrao});
    } else {
        const QString c = colunaVeiculo(campo);
        // GROUP BY gives each stored value once. The column name comes from colunaVeiculo and
        // never from the typed text, which is bound.
        q = db.exec(QStringLiteral("SELECT %1 FROM pedido WHERE %1 LIKE ? GROUP BY %1 ORDER BY %1").arg(c), {padrao});
    }
    QStringList valores;
    while (q.next())
        valores << q.value(0).toString();
    return valores;
}

std::optional<Row> ultimaOSPelaPlaca(Database &db, const QString &placa)
{
    return ultimaOS(db, QStringLiteral("placa"), placa);
}

std::optional<Row> ultimaOSPeloChassi(Database &db, const QString &chassi)
{
    return ultimaOS(db, QStringLiteral("numchassi"), chassi);
}

Tabela veiculosDoCliente(Database &db, qint64 codcli, const QString &filtroPlaca)
{
    // One line per plate, with the make, model and year of the plate's latest order.
    QString ultimas = QStringLiteral("SELECT MAX(numped) FROM pedido WHERE (placa IS NOT NULL OR marca IS NOT NULL) AND codcli = ?");
    // The plate filter goes inside the subquery, so it narrows which plates' latest orders are
    // picked.
    QVariantList valores{codcli};
    if (!filtroPlaca.isEmpty()) {
        ultimas += QStringLiteral(" AND placa LIKE ?");
        valores << Database::likeContains(filtroPlaca);
    }
    // MAX(numped) per plate picks each plate's latest order, and the outer query shows that
    // order's make, model and year. Orders with a make but no plate group under a null plate and
    // give a single line.
    return leTabela(db,
                    QStringLiteral("SELECT placa, marca, modelo, ano FROM pedido WHERE numped IN (") + ultimas +
                        QStringLiteral(" GROUP BY placa) ORDER BY marca, placa"),
                    valores);
}

Tabela historicoVeiculo(Database &db, const QString &placa)
{
    // LEFT JOINs keep an order whose customer or employee row is gone; its names come out empty.
    return leTabela(db,
                    QStringLiteral("SELECT pedido.dtpedido, pedido.numchassi, pedido.numped, pedido.HrPedido,"
                                   " cadcliente.codcli, cadcliente.cliente, pedido.kilometragem, pedido.placa,"
                                   " cadfunc.nome, pedido.Cor, pedido.modelo, pedido.ano, pedido.Marca"
                                   " FROM pedido LEFT JOIN cadcliente ON cadcliente.codcli = pedido.codcli"
                                   " LEFT JOIN cadfunc ON cadfunc.codfunc = pedido.codfunc"
                                   " WHERE pedido.placa = ? ORDER BY pedido.numped DESC"),
                    {placa});
}

Tabela itensHistorico(Database &db, qint64 numped)
{
    // servico is 'S' for any product not marked 'S' for resale, so sorting on it puts goods ('N')
    // before services.
    return leTabela(db,
                    QStringLiteral("SELECT pedidoitens.numped, pedidoitens.dtpedido, pedidoitens.codprod, cadprod.descricao,"
                                   " cadprod.und, pedidoitens.qt, pedidoitens.vlliq AS total,"
                                   " IF(cadprod.revenda = 'S', 'N', 'S') AS servico"
                                   " FROM pedidoitens JOIN cadprod ON cadprod.codprod = pedidoitens.codprod"
                                   " WHERE pedidoitens.numped = ? ORDER BY servico, cadprod.descricao"),
                    {numped});
}
