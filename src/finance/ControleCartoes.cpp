/*
 * Lists open credit-card receivables due in a period and settles them one at a time. Both lists
 * take their rows from the same FROM/WHERE fragment and get a computed `total` column through
 * `comLiquido`: the summary is grouped by tender name and rate, the detail has one line per
 * receivable. `quitaCartao` reads the parameters first. Then, in one transaction, it locks the
 * still-open receivable, checks its fee and rewrites it as a cash row for the net value. It also
 * inserts an already-paid payable for the fee and commits only after both writes.
 */
#include "ControleCartoes.h"

#include "Acoes.h"
#include "Database.h"
#include "LeParametros.h"
#include "Recusa.h"

namespace {

// The fee payable's history is this text followed directly by the tender name.
const QString historicoTaxaCartao = QStringLiteral("LANÇAMENTO REF. TAXA ADMINISTRATIVA DE CARTÃO DE CRÉDITO");

Money taxaDaLinha(const QVariant &taxa)
{
    return taxa.isNull() ? Money() : Money::fromDouble(taxa.toDouble());
}

// The net of a list line, from its value and rate columns.
QVariant liquidoDaLinha(const QVariantList &linha, int valor, int taxa)
{
    // The value is read with `fromDoubleCents` and the rate with `fromDouble`; the net goes back
    // through `Database::value` to become the cell of the new column.
    return Database::value(liquidoCartao(Money::fromDoubleCents(linha.at(valor).toDouble()), taxaDaLinha(linha.at(taxa))));
}

// The positions of `vlliq` and `txadministrativa` are looked up once and captured by value, so
// every row's lambda reuses them; the table must carry both columns.
Tabela comLiquido(const Tabela &t)
{
    const int valor = t.coluna(QStringLiteral("vlliq"));
    const int taxa = t.coluna(QStringLiteral("txadministrativa"));
    return t.comColuna(QStringLiteral("total"), [=](const QVariantList &l) { return liquidoDaLinha(l, valor, taxa); });
}

// Starts with a space so it can be appended after any select list. It binds two parameters, the
// start and end of the period, both inclusive through BETWEEN. Only unsettled receivables
// (`dtquitacao` NULL) in a tender of type 'CC' match.
const QString cartoesEmAberto = QStringLiteral(" FROM contasreceber JOIN cadmoeda ON cadmoeda.codmoeda = contasreceber.moeda"
                                               " WHERE contasreceber.dtquitacao IS NULL AND cadmoeda.tipo = 'CC'"
                                               " AND contasreceber.dtvencimento BETWEEN ? AND ?");

} // namespace

// Ordering by `MIN(dtvencimento)` puts first the group holding the earliest receivable; tender
// name and rate break ties. Example: 100.00 and 50.00 at the same rate and tender form one line
// with `vlliq` 150.00, and its net is computed once from that sum.
Tabela resumoCartoes(Database &db, const QDate &de, const QDate &ate)
{
    // One rate per group, so the net of the summed values is the sum of the exact nets.
    return comLiquido(leTabela(db,
                               QStringLiteral("SELECT cadmoeda.moeda, contasreceber.txadministrativa, ") +
                                   somaEmCentavos(QStringLiteral("contasreceber.vlliq")) + QStringLiteral(" vlliq") +
                                   cartoesEmAberto +
                                   QStringLiteral(" GROUP BY cadmoeda.moeda, contasreceber.txadministrativa"
                                                  " ORDER BY MIN(contasreceber.dtvencimento), cadmoeda.moeda,"
                                                  " contasreceber.txadministrativa"),
                               {de, ate}));
}

// The `codrec` tiebreak keeps receivables with the same due date in a stable order.
Tabela detalheCartoes(Database &db, const QDate &de, const QDate &ate)
{
    return comLiquido(leTabela(db,
                               QStringLiteral("SELECT contasreceber.codrec, cadmoeda.moeda, contasreceber.dtfaturamento,"
                                              " contasreceber.dtvencimento, contasreceber.txadministrativa, contasreceber.vlliq")
                                   + cartoesEmAberto
                                   + QStringLiteral(" ORDER BY contasreceber.dtvencimento, contasreceber.codrec"),
                               {de, ate}));
}

// The parameter check runs before any transaction, so a refused setup writes nothing and never
// touches the receivable.
BaixaCartao quitaCartao(Database &db, qint64 codrec, const QuemPorta &quem)
{
    const Row p = primeiraLinhaParametros(db).value_or(Row());
    if (auto falha = verificaParametros(QStringLiteral("D"), p, QString()))
        throw Recusa(falha->mensagem);
    // The same refusal is thrown when the locked select finds nothing and when the update changes
    // anything other than one row.
    const Recusa jaBaixado(QStringLiteral("Este lançamento já foi baixado em outra estação."));
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        // FOR UPDATE holds the receivable for the rest of the transaction. A second station
        // settling the same `codrec` waits, then sees `dtquitacao` set, finds no row and gets
        // `jaBaixado`.
        const auto linha = db.row(QStringLiteral("SELECT contasreceber.vlliq, contasreceber.txadministrativa, contasreceber.moeda,"
                                                 " cadmoeda.moeda nome FROM contasreceber"
                                                 " JOIN cadmoeda ON cadmoeda.codmoeda = contasreceber.moeda"
                                                 " WHERE contasreceber.codrec = ? AND contasreceber.dtquitacao IS NULL"
                                                 " AND cadmoeda.tipo = 'CC' FOR UPDATE"),
                                  {codrec});
        if (!linha)
            throw jaBaixado;
        // A fee outside 0..100 % (typed before the register bounded it) would book a net below
        // nothing, or above the sale. The settlement takes the receivable's own fee, which no
        // window changes: correcting the tender only keeps new receivables from taking it.
        const Money taxa = taxaDaLinha(linha->value(QStringLiteral("txadministrativa")));
        if (!taxaCartaoValida(taxa))
            throw Recusa(
                QStringLiteral("A taxa administrativa deste lançamento da moeda %1 é de %2 %, fora do limite de 0"
                               " a 100 %. Ele não foi baixado. O programa não muda a taxa de um lançamento já"
                               " gravado: peça ao responsável pelo banco de dados que corrija a do lançamento %3"
                               " (coluna txadministrativa da tabela contasreceber) e baixe-o de novo. Confira também"
                               " a taxa da moeda %1 em %4, para que os próximos lançamentos não a levem.")
                    .arg(linha->text(QStringLiteral("nome")), taxa.toPlainString(), QString::number(codrec),
                         cadastroDeMoedas()),
                QStringLiteral("Atenção"), Recusa::Icone::Aviso);
        // The fee is gross minus net, so net plus fee always equals the stored gross. Example: if
        // `liquidoCartao` gives 97.00 for a gross of 100.00, `taxa` is 3.00.
        BaixaCartao b;
        b.bruto = Money::fromDoubleCents(linha->number(QStringLiteral("vlliq")));
        b.liquido = liquidoCartao(b.bruto, taxa);
        b.taxa = b.bruto - b.liquido;
        // The card bank parameter goes into the receivable's `codbanco` and `codcaixa`, and into
        // the fee payable's `codcaixa`.
        const qint64 banco = p.integer(QStringLiteral("bancorecebimentocartao"));
        // The WHERE repeats the open check and the tender that was read. The row changes only if
        // it is still as locked, and `vltotal` keeps the gross while `vlliq` becomes the net.
        if (db.execute(QStringLiteral("UPDATE contasreceber SET dtquitacao = CURRENT_DATE, moeda = ?, vltotal = ?, vlliq = ?,"
                                      " codbanco = ?, codcaixa = ?"
                                      " WHERE codrec = ? AND dtquitacao IS NULL AND moeda = ?"),
                       {p.integer(QStringLiteral("moedadinheiro")), Database::value(b.bruto), Database::value(b.liquido),
                        banco, banco, codrec, linha->integer(QStringLiteral("moeda"))})
            != 1)
            throw jaBaixado;
        // The fee payable is dated today in its three dates, with `valor` and `vlpago` both equal
        // to the fee and `quitado` 'S'. It goes into the `contaadmcartao` account, and its key is
        // returned in `coddebito`.
        b.coddebito = db.insert(
            QStringLiteral("INSERT INTO contaspagar (dtlancamento, dtvencimento, dtpagamento, valor, vlpago, moeda, historico,"
                           " codconta, quitado, codusur, nomeusur, codcaixa, codusurbaixa)"
                           " VALUES (CURRENT_DATE, CURRENT_DATE, CURRENT_DATE, ?, ?, ?, ?, ?, 'S', ?, ?, ?, ?)"),
            {Database::value(b.taxa), Database::value(b.taxa), p.text(QStringLiteral("moedadinheiro")),
             historicoTaxaCartao + linha->text(QStringLiteral("nome")), p.integer(QStringLiteral("contaadmcartao")),
             quem.codUsuario, quem.usuario, banco, quem.codUsuario});
        // The commit comes after both writes, so the settled receivable and its fee payable are
        // stored together.
        t.commit();
        return b;
    });
}
