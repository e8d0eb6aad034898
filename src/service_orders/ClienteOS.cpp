/*
 * Finds and checks the order's customer: by code, against a change once the order has items,
 * through the customer searches, and with the customer's purchases and overdue titles. Two tender
 * sets sort receivable titles: tiposAPrazo marks the debts the credit rule weighs, tiposAVista the
 * tenders left out of the overdue views. VerificaCredito joins the shop's parameters, the
 * customer's own tolerance and limit, the open titles and this order's net total. A row in
 * liberacoes for the customer and order lets a refused order through; every refusal is a thrown
 * Recusa.
 */
#include "ClienteOS.h"

#include "Database.h"
#include "Money.h"
#include "OrdemServico.h"
#include "TextHelpers.h"

namespace {

// The tenders whose titles are debts of the customer: cheque, promissory note, trade bill.
const QString tiposAPrazo = QStringLiteral("('CH','PR','DS')");
// The tenders whose overdue titles are no debt of the customer (paid at once).
const QString tiposAVista = QStringLiteral("('D','CC','CD','PX','DB')");

} // namespace

std::optional<Row> clienteOS(Database &db, const QString &codigo, bool todos)
{
    const QString digitos = SoNumeros(codigo);
    if (digitos.isEmpty())
        return std::nullopt;
    return db.row(QStringLiteral("SELECT * FROM cadcliente WHERE codcli = ?") +
                      (todos ? QString() : QStringLiteral(" AND codcli <> 1")),
                  {digitos.toLongLong()});
}

// Any item row blocks the change, whatever its quantity.
void verificaTrocaClienteOS(Database &db, qint64 numped)
{
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped = ?"), {numped}).toLongLong() > 0)
        throw Recusa(QStringLiteral("Esta \"OS\" já tem itens: o cliente não pode mais ser trocado."), QStringLiteral("Atenção"),
                     Recusa::Icone::Aviso);
}

// No customer, or a sale type other than T, R or P, gives VENDA DIRETA.
QString textoTipoVenda(const std::optional<Row> &cliente)
{
    const QString tipo = cliente ? cliente->text(QStringLiteral("tipovenda")) : QString();
    if (tipo == QLatin1String("T"))
        return QStringLiteral("TAXISTA");
    if (tipo == QLatin1String("R"))
        return QStringLiteral("REVENDA");
    if (tipo == QLatin1String("P"))
        return QStringLiteral("SEGURANÇA PÚBLICA");
    return QStringLiteral("VENDA DIRETA");
}

// Sums the net value of unpaid titles due before today whose tender is not in tiposAVista. The
// inner joins leave out titles whose tender or customer is not registered; IFNULL turns an empty
// sum into 0, so a customer without titles gives false. One positive cent is enough for true.
bool clientePodeEstarEmAtraso(Database &db, qint64 codcli)
{
    const QVariant total = db.scalar(
        QStringLiteral("SELECT IFNULL(SUM(contasreceber.vlliq), 0) FROM contasreceber"
                       " JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
                       " JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli"
                       " WHERE contasreceber.dtquitacao IS NULL AND contasreceber.dtvencimento < CURRENT_DATE"
                       " AND cadmoeda.tipo NOT IN ") +
            tiposAVista + QStringLiteral(" AND contasreceber.codcli = ?"),
        {codcli});
    // Compared in cents: 0,10 + 0,20 - 0,30 summed in DOUBLE is 5,55e-17, no debt at all.
    return Money::fromDoubleCents(total.toDouble()) > Money();
}

// 545 days back from the server's date. Order types P, T, B, O and X are left out, while an order
// with no type is kept through IFNULL. The quantity is cast to CHAR, so it reaches the table as
// text.
Tabela consumoCliente(Database &db, qint64 codcli)
{
    return leTabela(db,
                    QStringLiteral("SELECT pedido.dtpedido, pedido.numped, cadprod.codprod, cadprod.descricao,"
                                   " CAST(pedidoitens.qt AS CHAR) AS qt, pedidoitens.punit, pedidoitens.vlliq"
                                   " FROM pedido JOIN pedidoitens ON pedidoitens.numped = pedido.numped"
                                   " JOIN cadprod ON cadprod.codprod = pedidoitens.codprod"
                                   " WHERE pedido.codcli = ? AND IFNULL(pedido.tipopedido, '') NOT IN ('P','T','B','O','X')"
                                   " AND pedido.dtpedido >= ADDDATE(CURRENT_DATE, -545)"
                                   " ORDER BY pedido.numped DESC"),
                    {codcli});
}

// dias is counted by the server: a title due on the 1st read on the 11th shows 10.
Tabela debitosEmAtraso(Database &db, qint64 codcli)
{
    return leTabela(db,
                    QStringLiteral("SELECT cadmoeda.moeda, contasreceber.codcli, cadcliente.cliente, contasreceber.numped,"
                                   " contasreceber.parcela, contasreceber.dtfaturamento, contasreceber.dtvencimento,"
                                   " DATEDIFF(CURRENT_DATE, contasreceber.dtvencimento) AS dias, contasreceber.vlliq"
                                   " FROM contasreceber JOIN cadcliente ON contasreceber.codcli = cadcliente.codcli"
                                   " JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
                                   " WHERE contasreceber.dtquitacao IS NULL AND contasreceber.dtvencimento < CURRENT_DATE"
                                   " AND cadmoeda.tipo NOT IN ") +
                        tiposAVista + QStringLiteral(" AND contasreceber.codcli = ? ORDER BY contasreceber.dtvencimento DESC"),
                    {codcli});
}

// ordens is indexed by the enum's value, so its order must match CampoProcuraCliente. The list is
// always sorted by the chosen field's column, by cliente when name and nickname are searched. With
// an empty text only the blank-name filter applies: the sale type is not applied either, and the
// first 500 in the field's order come back.
Tabela procuraClientesOS(Database &db, CampoProcuraCliente campo, TipoVendaProcura tipo, const QString &texto)
{
    static const char *ordens[] = {"cliente", "fantasia", "cpf", "cnpj"};
    const QString ordem = QString::fromLatin1(ordens[int(campo)]);
    // The columns the search shows and the key it gives back: the list is read apart and whole.
    QString sql = QStringLiteral("SELECT codcli, cliente, apelido, fantasia, cnpj, cpf FROM cadcliente WHERE cliente <> ''");
    QVariantList valores;
    if (!texto.isEmpty()) {
        const QString padrao = Database::likeContains(texto);
        if (campo == CampoProcuraCliente::ClienteApelido) {
            sql += QStringLiteral(" AND (cliente LIKE ? OR apelido LIKE ?)");
            valores << padrao << padrao;
        } else {
            sql += QStringLiteral(" AND %1 LIKE ?").arg(ordem);
            valores << padrao;
        }
        static const char *tipos[] = {"R", "T", "C", "M"};
        if (tipo == TipoVendaProcura::VendaDireta) {
            // A customer without a sale type is a direct sale, as the editor's label says.
            sql += QStringLiteral(" AND IFNULL(tipovenda, '') NOT IN ('R','T','C','M')");
        } else if (tipo != TipoVendaProcura::Todos) {
            sql += QStringLiteral(" AND tipovenda = ?");
            valores << QString::fromLatin1(tipos[int(tipo) - 1]);
        }
    }
    return leTabela(db, sql + QStringLiteral(" ORDER BY %1 LIMIT 500").arg(ordem), valores);
}

// Grouped by chassis, customer and plate, so each vehicle of a customer shows once. Only service
// orders (tipoos 'S') count, and customer 1 never shows.
Tabela buscaClientesChassi(Database &db, CampoBuscaChassi campo, const QString &texto)
{
    static const char *colunas[] = {"cadcliente.cliente", "cadcliente.fantasia", "cadcliente.cpf", "cadcliente.cnpj"};
    const QString coluna = QString::fromLatin1(colunas[int(campo)]);
    return leTabela(db,
                    QStringLiteral("SELECT cadcliente.codcli, cadcliente.cliente, cadcliente.fantasia, cadcliente.cnpj,"
                                   " cadcliente.cpf, pedido.numchassi, pedido.placa"
                                   " FROM cadcliente JOIN pedido ON pedido.codcli = cadcliente.codcli"
                                   " WHERE %1 LIKE ? AND cadcliente.codcli <> 1 AND pedido.tipoos = 'S'"
                                   " GROUP BY pedido.numchassi, cadcliente.codcli, pedido.placa ORDER BY %1")
                        .arg(coluna),
                    {Database::likeContains(texto)});
}

// Any tender other than CH, DS or PR, including a code with no tender row (empty tipo), returns at
// once with no check.
void VerificaCredito(Database &db, qint64 codcli, qint64 numped, qint64 codMoeda)
{
    const QString tipo = db.scalar(QStringLiteral("SELECT tipo FROM cadmoeda WHERE codmoeda = ?"), {codMoeda}).toString();
    if (tipo != QLatin1String("CH") && tipo != QLatin1String("DS") && tipo != QLatin1String("PR"))
        return;
    const Row parametros = db.row(QStringLiteral("SELECT * FROM cadparametos LIMIT 1")).value_or(Row());
    const Row gerais = db.row(QStringLiteral("SELECT * FROM paramgerais LIMIT 1")).value_or(Row());
    bool ok = false;
    // A MaxDiasAtraso that is blank or not a whole number gives a tolerance of 0 days.
    const qint64 maxDias = gerais.text(QStringLiteral("MaxDiasAtraso")).trimmed().toLongLong(&ok);
    const qint64 toleraGeral = ok ? maxDias : 0;
    const Row cliente = db.row(QStringLiteral("SELECT * FROM cadcliente WHERE codcli = ?"), {codcli}).value_or(Row());
    // The release is queried only when a check fails, and again for the second check if that one
    // fails too.
    const auto liberado = [&] {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM liberacoes WHERE codcli = ? AND Pedido = ?"),
                         {codcli, numped})
                   .toLongLong() > 0;
    };

    // The customer's diasAtraso replaces the general tolerance unless it is blank, not a number or
    // 0. With a general 10: customer 0 gives 10, customer 5 gives 5, and a title due 6 days ago
    // then counts (6 > 5). Only unpaid titles with a positive value in a tiposAPrazo tender are
    // counted.
    if (parametros.text(QStringLiteral("VendeCliAtraso")) == QLatin1String("N")) {
        const qint64 proprio = cliente.text(QStringLiteral("diasAtraso")).trimmed().toLongLong(&ok);
        const qint64 tolerado = ok && proprio != 0 ? proprio : toleraGeral;
        const QVariant atrasado = db.scalar(
            QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE codcli = ? AND dtquitacao IS NULL AND vlliq > 0"
                           " AND moeda IN (SELECT codmoeda FROM cadmoeda WHERE tipo IN ") +
                tiposAPrazo + QStringLiteral(") AND DATEDIFF(CURRENT_DATE, dtvencimento) > ?"),
            {codcli, tolerado});
        if (atrasado.toLongLong() > 0 && !liberado())
            throw Recusa(QStringLiteral("Existem títulos em atraso deste cliente."), QStringLiteral("Atenção"),
                         Recusa::Icone::Aviso);
    }

    if (parametros.text(QStringLiteral("UsaLimCred")) == QLatin1String("S")) {
        const Money limite = Money::fromDouble(cliente.number(QStringLiteral("limcred")));
        // A limit of zero or below means the customer has no limit, and the check ends here.
        if (limite.raw() <= 0)
            return;
        const Money aberto = Money::fromDouble(
            db.scalar(QStringLiteral("SELECT IFNULL(SUM(vlliq), 0) FROM contasreceber WHERE dtquitacao IS NULL AND vlliq > 0"
                                     " AND codcli = ? AND moeda IN (SELECT codmoeda FROM cadmoeda WHERE tipo IN ") +
                          tiposAPrazo + QStringLiteral(")"),
                      {codcli})
                .toDouble());
        const std::optional<TotaisOS> totais = totaisOS(db, numped);
        const Money pedido = totais ? totais->TotalLiquido : Money();
        // Refused when the limit less the open titles and this order's net total is zero or less,
        // so an exact fill is refused: limit 1000,00, open 600,00 and order 400,00 give 0 and
        // fail; an order of 399,99 leaves 0,01 and passes. An order without totals counts 0.
        if ((limite - (pedido + aberto)).raw() <= 0 && !liberado())
            throw Recusa(QStringLiteral("Cliente sem limite de crédito suficiente para esta operação"),
                         QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    }
}
