/*
 * Reads, writes and deletes the brand and device-type registers, looks up suppliers, and lists the
 * vehicles recorded on orders with their items. Every listing goes through leTabela with a bound
 * LIKE pattern built by Database. A device is written through gravaCadastro once its warranty days
 * and supplier code are normalised. Both deletions share excluiSemPedido, which refuses with the
 * same Recusa while an order still names the row. itensDoVeiculo matches on the same three columns
 * historicoVeiculos groups by.
 */
#include "MarcasAparelhos.h"

#include "Database.h"
#include "Recusa.h"
#include "TextHelpers.h"

namespace {

// The one refusal of both deletions, shown with the information icon rather than as an error.
Recusa emUso()
{
    return Recusa(QStringLiteral("Esse registro não pode ser apagado por conta de estar presente em algum pedido, caso queira ainda "
                                 "excluí-lo deve-se primeiro cancelar o pedido em questão."),
                  QStringLiteral("Informação"), Recusa::Icone::Informacao);
}

// Deletes the row unless an order names it, in one statement, so an order saved meanwhile on
// another workstation is never left pointing at nothing.
void excluiSemPedido(Database &db, const QString &tabela, const QString &chave, const QString &colunaPedido, qint64 codigo)
{
    // The returned count of deleted rows is 0 both when an order names the code and when the code
    // does not exist.
    const int apagadas = db.execute(QStringLiteral("DELETE t FROM %1 t WHERE t.%2 = ? AND NOT EXISTS "
                                                   "(SELECT 1 FROM pedido WHERE pedido.%3 = t.%2)")
                                        .arg(tabela, chave, colunaPedido),
                                    {codigo});
    // The second query tells those two cases apart: a code already gone is not refused, so
    // deleting it twice passes silently.
    if (apagadas == 0 && db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(tabela, chave), {codigo}).isValid())
        throw emUso();
}

} // namespace

Tabela listaMarcas(Database &db, const QString &inicio)
{
    return leTabela(db, QStringLiteral("SELECT * FROM cadmarcas WHERE marca LIKE ? ORDER BY marca"), {Database::likePrefix(inicio)});
}

Tabela todasAsMarcas(Database &db)
{
    return leTabela(db, QStringLiteral("SELECT * FROM cadmarcas ORDER BY marca"));
}

const QList<CampoRegistro> &camposMarca()
{
    // Built once, on the first call, and returned by reference, so every caller shares one list.
    static const QList<CampoRegistro> campos = {{QStringLiteral("marca"), QStringLiteral("Marca:"), 20}};
    return campos;
}

void excluiMarca(Database &db, qint64 codmarca)
{
    // Orders name a brand by a column with the same name as the brand's key.
    excluiSemPedido(db, QStringLiteral("cadmarcas"), QStringLiteral("codmarca"), QStringLiteral("codmarca"), codmarca);
}

Tabela listaAparelhos(Database &db, const QString &inicio)
{
    return leTabela(db, QStringLiteral("SELECT * FROM cadaparelho WHERE aparelho LIKE ? ORDER BY aparelho"),
                    {Database::likePrefix(inicio)});
}

const QList<CampoRegistro> &camposAparelho()
{
    static const QList<CampoRegistro> campos = {{QStringLiteral("aparelho"), QStringLiteral("Aparelho:"), 20},
                                                {QStringLiteral("codfornec"), QStringLiteral("Código Fornecedor:")},
                                                {QStringLiteral("diasdegarantia"), QStringLiteral("Dias de Garantia:")}};
    return campos;
}

qint64 gravaAparelho(Database &db, std::optional<qint64> codaparelho, QHash<QString, QVariant> valores)
{
    // Trimmed first, so "  30 " is checked and stored as 30.
    const QString dias = valores.value(QStringLiteral("diasdegarantia")).toString().trimmed();
    // recusaFaixa hands back the refusal, for a value outside 0 to 99999, and it is thrown from
    // here.
    if (auto r = recusaFaixa(QStringLiteral("Dias de Garantia:"), dias, 0, 99999, QStringLiteral("diasdegarantia")))
        throw *r;
    // Only the digits are kept: "12-3" is stored as 123, and "" is 0, since toLongLong of an empty
    // string gives 0.
    const QString fornec = SoNumeros(valores.value(QStringLiteral("codfornec")).toString());
    valores.insert(QStringLiteral("codfornec"), fornec.toLongLong());
    // An empty field is stored as null rather than 0.
    valores.insert(QStringLiteral("diasdegarantia"), dias.isEmpty() ? QVariant() : QVariant(dias.toLongLong()));
    return gravaCadastro(db, QStringLiteral("cadaparelho"), QStringLiteral("codaparelho"), codaparelho, camposAparelho(), valores);
}

void excluiAparelho(Database &db, qint64 codaparelho)
{
    // Orders name a device by the column cadaparelho, not by the key's name codaparelho.
    excluiSemPedido(db, QStringLiteral("cadaparelho"), QStringLiteral("codaparelho"), QStringLiteral("cadaparelho"), codaparelho);
}

std::optional<Row> fornecedor(Database &db, qint64 codfornec)
{
    return db.row(QStringLiteral("SELECT * FROM cadfornec WHERE codfornec = ?"), {codfornec});
}

std::optional<Row> fornecedorGarantia(Database &db, qint64 codfornec)
{
    return db.row(QStringLiteral("SELECT * FROM cadfornec WHERE codfornec = ? AND fornecgarantia = 'S'"), {codfornec});
}

Tabela buscaFornecedoresGarantia(Database &db, const QString &inicio)
{
    return leTabela(db, QStringLiteral("SELECT * FROM cadfornec WHERE fornecgarantia = 'S' AND fantasia LIKE ? ORDER BY fantasia"),
                    {Database::likePrefix(inicio)});
}

Tabela historicoVeiculos(Database &db, const QString &texto)
{
    // The same text is tried as a pattern against model, make and plate, and its digits as an
    // order number.
    const QString padrao = Database::likeContains(texto);
    bool ok = false;
    // "ABC1234" also finds order 1234. Text with no digits, or digits that give 0, binds -1, which
    // no order number matches.
    const qint64 numero = SoNumeros(texto).toLongLong(&ok);
    return leTabela(db,
                    // The plates' index holds every column read, already in the list's order: the
                    // optimizer would rather scan the orders and sort their groups.
                    QStringLiteral("SELECT placa, modelo, marca, COUNT(*) AS qtde FROM pedido FORCE INDEX (ix_placa_modelo_marca)"
                                   " WHERE placa IS NOT NULL AND LENGTH(placa) > 3 AND"
                                   " (pedido.modelo LIKE ? OR pedido.Marca LIKE ? OR pedido.placa LIKE ? OR pedido.numped = ?)"
                                   " GROUP BY placa, modelo, marca ORDER BY placa, modelo, marca"),
                    {padrao, padrao, padrao, ok && numero > 0 ? numero : -1});
}

Tabela itensDoVeiculo(Database &db, const QVariant &placa, const QVariant &modelo, const QVariant &marca)
{
    // The plate is compared with =, so a null plate finds nothing; model and make use <=>, so a
    // null one matches a null one. The inner join on cadcliente leaves out items whose customer is
    // missing.
    return leTabela(db,
                    QStringLiteral("SELECT pedido.dtpedido, pedidoitens.coditem, pedidoitens.numped, cadcliente.cliente, cadprod.descricao,"
                                   " pedido.placa, pedido.modelo, pedido.ano, pedidoitens.vlcomissao, pedidoitens.dtpagcomissao,"
                                   " pedidoitens.qt FROM pedidoitens JOIN pedido ON pedidoitens.numped = pedido.numped"
                                   " JOIN cadcliente ON pedidoitens.codcli = cadcliente.codcli"
                                   " JOIN cadprod ON pedidoitens.codprod = cadprod.codprod"
                                   " WHERE pedido.placa = ? AND pedido.modelo <=> ? AND pedido.marca <=> ?"
                                   " ORDER BY pedido.numped DESC, pedidoitens.coditem"),
                    {placa, modelo, marca});
}
