/*
 * Reads open receivables from the database into tables and lays them out as two column reports.
 * Both queries share one select list whose %1 slot gets the tender's name in the open-titles query
 * and stays empty in the overdue one, so only the first table has a moeda column. Each report
 * function copies its table into a RelatorioColunas, one text per column taken through celula,
 * adds its closing totals and hands it to relatorioEmColunas, which pages and prints it.
 */
#include "ListasTitulos.h"

#include "Database.h"
#include "RelatorioColunas.h"

namespace {

// Days late as whole days: a plain subtraction of two dates would subtract them as yyyymmdd
// numbers and be wrong across a month's end.
const QString colunasTitulo =
    QStringLiteral("SELECT contasreceber.codcli, cadcliente.cliente, contasreceber.numped, contasreceber.parcela,"
                   " contasreceber.dtfaturamento, contasreceber.dtvencimento, %1"
                   " DATEDIFF(CURRENT_DATE, contasreceber.dtvencimento) AS dias, contasreceber.vlliq");

} // namespace

// The open titles due in the period lead, a range of the open titles' index in the list's order;
// led by the tenders, the server reads each tender's titles from pages all over the ledger.
Tabela titulosEmAberto(Database &db, const QDate &de, const QDate &ate)
{
    // STRAIGHT_JOIN makes MySQL read the ledger first and then each title's customer and tender,
    // in the written order. Tenders of kind 'CC' are excluded, and codrec breaks ties between
    // titles due the same day, so they keep a fixed order.
    return leTabela(db,
                    colunasTitulo.arg(QStringLiteral("cadmoeda.moeda,")) +
                        QStringLiteral(" FROM contasreceber STRAIGHT_JOIN cadcliente ON contasreceber.codcli = cadcliente.codcli"
                                       " STRAIGHT_JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
                                       " WHERE contasreceber.dtquitacao IS NULL AND cadmoeda.tipo <> 'CC'"
                                       " AND contasreceber.dtvencimento BETWEEN ? AND ?"
                                       " ORDER BY contasreceber.dtvencimento, contasreceber.codrec"),
                    {de, ate});
}

Tabela titulosVencidos(Database &db, const QString &inicioNome)
{
    // With no tender join, every title is kept whatever its tender, and the table has no moeda
    // column. A title due today passes the <= test, so dias here is zero or more.
    return leTabela(db,
                    colunasTitulo.arg(QString()) +
                        QStringLiteral(" FROM contasreceber JOIN cadcliente ON contasreceber.codcli = cadcliente.codcli"
                                       " WHERE contasreceber.dtquitacao IS NULL"
                                       " AND contasreceber.dtvencimento <= CURRENT_DATE AND cadcliente.cliente LIKE ?"
                                       " ORDER BY contasreceber.dtvencimento, contasreceber.codrec"),
                    {Database::likePrefix(inicioNome)});
}

PageReport relatorioTitulosAbertos(const Tabela &titulos, const EmissaoRelatorio &e, PageReport::Destination *destino)
{
    // A right-aligned column gives where its text ends (Valor ends at column 77, Atraso at 63),
    // and a left one gives where it starts. Each cell is cut to its width, so a 30-letter customer
    // name prints its first 26. The footer counts the rows and sums vlliq over the whole table.
    RelatorioColunas r{QStringLiteral("Relação de Títulos em Aberto"),
                       QString(),
                       {{QStringLiteral("Código"), 1, 7},
                        {QStringLiteral("Cliente"), 9, 26},
                        {QStringLiteral("Pedido"), 44, 9, true},
                        {QStringLiteral("Vencimento"), 47, 10},
                        {QStringLiteral("Atraso"), 63, 6, true},
                        {QStringLiteral("Valor"), 77, 13, true},
                        {QStringLiteral("Moeda"), 80, 17}},
                       {},
                       {{QStringLiteral("Quantidade de Títulos:"), QString::number(titulos.tamanho())},
                        {QStringLiteral("Total Geral:"), somaDaColuna(titulos, QStringLiteral("vlliq")).toString()}},
                       e.usuario,
                       e.impressoEm};
    // Each row's seven texts follow the column list's order; celula turns the due date into
    // dd/mm/yyyy and the amount into cents.
    for (int i = 0; i < titulos.tamanho(); ++i)
        r.linhas.append({celula(titulos, i, "codcli"), celula(titulos, i, "cliente"), celula(titulos, i, "numped"),
                         celula(titulos, i, "dtvencimento"), celula(titulos, i, "dias"), celula(titulos, i, "vlliq"),
                         celula(titulos, i, "moeda")});
    return relatorioEmColunas(r, destino);
}

PageReport relatorioInadimplencia(const Tabela &titulos, const EmissaoRelatorio &e, PageReport::Destination *destino)
{
    // This layout adds the instalment and the invoice date and reads no moeda column, so the table
    // from titulosVencidos fits it.
    RelatorioColunas r{QStringLiteral("Relatório de Inadimplencia"),
                       QString(),
                       {{QStringLiteral("Código"), 1, 7},
                        {QStringLiteral("Cliente"), 9, 26},
                        {QStringLiteral("Pedido"), 45, 10, true},
                        {QStringLiteral("Parc."), 47, 6},
                        {QStringLiteral("Dt Fatura"), 54, 10},
                        {QStringLiteral("Vencimento"), 65, 10},
                        {QStringLiteral("Atraso"), 82, 6, true},
                        {QStringLiteral("Valor"), 96, 13, true}},
                       {},
                       {{QStringLiteral("Total:"), somaDaColuna(titulos, QStringLiteral("vlliq")).toString()}},
                       e.usuario,
                       e.impressoEm};
    for (int i = 0; i < titulos.tamanho(); ++i)
        r.linhas.append({celula(titulos, i, "codcli"), celula(titulos, i, "cliente"), celula(titulos, i, "numped"),
                         celula(titulos, i, "parcela"), celula(titulos, i, "dtfaturamento"),
                         celula(titulos, i, "dtvencimento"), celula(titulos, i, "dias"), celula(titulos, i, "vlliq")});
    return relatorioEmColunas(r, destino);
}
