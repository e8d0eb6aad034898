/*
 * Checks that stock stays conserved when writes that move it run at once from several stations.
 * everyMoveCountsOnce seeds one product with a row in each branch and one with none. It also
 * prepares a sale, a goods entry, a transfer and service orders before anything runs. It then
 * snapshots stock, runs ten writes in parallel and records which ones were refused. It adds only
 * the successful writes' moves to the snapshot and compares the result with the database. The
 * data-driven test checks that a branch-2 station's writes to a branch-1 order move branch 1's
 * stock and the product's total, never branch 2's.
 */
#include "CancelPedidos.h"
#include "DbFixture.h"
#include "Entradas.h"
#include "Falhas.h"
#include "FechamentoOS.h"
#include "ItensOS.h"
#include "PasswordHash.h"
#include "Recusa.h"
#include "TestMain.h"
#include "VendaFunc.h"

#include <QTest>

// Stock is conserved when the writes that move it run from several stations at once: every
// product's total and each branch's one row move by exactly the sum of the writes that reported
// success, for products with branch rows and without.
class TestConservacaoEstoque : public QObject {
    Q_OBJECT
private slots:
    // The fixture is built once; each test starts by calling fx->clear() itself.
    void initTestCase() { fx = std::make_unique<DbFixture>(); }
    void everyMoveCountsOnce();
    void goodsComeFromAndGoBackToTheOrdersBranch_data();
    void goodsComeFromAndGoBackToTheOrdersBranch();

private:
    // The product row is read from cadprod when this is called, so the product must already exist.
    // The price is fixed at 10,00 and the client at 40; filial becomes the writing station's
    // branch (codEmpresa).
    ItemOS itemOS(qint64 numped, qint64 codprod, double qt, qint64 filial);
    std::unique_ptr<DbFixture> fx;
};

namespace {

const qint64 comLinhas = 10; // has a row in every branch
const qint64 semLinhas = 11; // has none yet

// One write run by one station, and what it moves when it succeeds: (product, branch) to
// quantity, branch 0 being the product's total.
struct Operacao {
    QString nome;
    std::function<void(Database &)> escrita;
    // An empty map means the write moves nothing even when it succeeds, as with the cancelled
    // goods receipt.
    QMap<QPair<qint64, qint64>, double> move;
};

// Snapshot keyed by (product, branch): key 0 is cadprod.qtestoque, the others are estoquef rows.
// Rows are summed with +=, so two rows for one branch fold into one key. A branch without a row
// has no key at all.
QMap<QPair<qint64, qint64>, double> estoque(Database &db)
{
    QMap<QPair<qint64, qint64>, double> e;
    for (const Row &r : db.rows(QStringLiteral("SELECT codprod, qtestoque FROM cadprod WHERE codprod IN (?, ?)"), {comLinhas, semLinhas}))
        e[{r.integer("codprod"), 0}] = r.number("qtestoque");
    for (const Row &r : db.rows(QStringLiteral("SELECT codprod, codfilial, qt FROM estoquef WHERE codprod IN (?, ?)"),
                                {comLinhas, semLinhas}))
        e[{r.integer("codprod"), r.integer("codfilial")}] += r.number("qt");
    return e;
}

} // namespace

ItemOS TestConservacaoEstoque::itemOS(qint64 numped, qint64 codprod, double qt, qint64 filial)
{
    ItemOS i;
    i.numped = numped;
    i.codcli = 40;
    i.produto = fx->db().row(QStringLiteral("SELECT * FROM cadprod WHERE codprod = ?"), {codprod}).value();
    i.qt = qt;
    i.punit = Money::fromCents(1000);
    i.codEmpresa = filial;
    return i;
}

void TestConservacaoEstoque::everyMoveCountsOnce()
{
    fx->clear();
    Database &db = fx->db();
    for (int filial = 1; filial <= 3; ++filial)
        fx->insert(QStringLiteral("cadempresa"), {{"codempresa", filial}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", comLinhas}, {"descricao", "FILTRO"}, {"revenda", "S"}, {"punit", 10},
                                           {"qtestoque", 100}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", semLinhas}, {"descricao", "PASTILHA"}, {"revenda", "S"}, {"punit", 10},
                                           {"qtestoque", 50}});
    // 60 + 30 + 10 = 100, the product's total, so comLinhas starts consistent; semLinhas has a
    // total of 50 and no branch rows.
    for (const auto &[filial, qt] : {std::pair{1, 60}, std::pair{2, 30}, std::pair{3, 10}})
        fx->insert(QStringLiteral("estoquef"), {{"codfilial", filial}, {"codprod", comLinhas}, {"qt", qt}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "MARIA"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 21}, {"nome", "PEDRO"}});
    fx->insert(QStringLiteral("cadcontagerencial"), {{"codconta", 9}, {"descricao", "COMPRA DE MERCADORIAS"}});
    fx->insert(QStringLiteral("cadparametos"), {{"CodFilial", 1}, {"contcompramercadoria", 9}});
    fx->insert(QStringLiteral("cadfornec"), {{"codfornec", 3}, {"fornecedor", "SUL"}});
    // Each call inserts a fresh service order for client 40 and returns its number.
    const auto ordem = [&] {
        return fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"TipoOS", "S"}, {"tipopedido", "I"}, {"vldesconto", 0}});
    };

    // What the stations will finish, made beforehand.
    const Usuario quem{QStringLiteral("5"), QStringLiteral("JOAO")};
    // Both items go into the sale now, so the stations only race to finish it.
    const qint64 venda = abreVendaFunc(db, QStringLiteral("5"), QDate(2026, 11, 30));
    for (const auto &[codprod, qt] : {std::pair{comLinhas, "1"}, std::pair{semLinhas, "2"}})
        incluiItemVendaFunc(db, {venda, QStringLiteral("5"), QStringLiteral("21"), QString::number(codprod), QString::fromLatin1(qt),
                                 QStringLiteral("10"), QDate(2026, 11, 30)});
    const qint64 entrada = abreEntrada(db, quem, QDate(2026, 11, 30));
    const NotaEntrada nota{entrada, 77, QDate(2026, 11, 29), 3};
    for (const auto &[codprod, qt] : {std::pair{comLinhas, "5"}, std::pair{semLinhas, "4"}})
        adicionaItemEntrada(db, nota, {codprod, QString::fromLatin1(qt), "2", "", "", "", "", "1102"}, quem);
    // The header says branch 1 to 3, but each item carries its own origin and destination:
    // semLinhas goes from 2 to 1. So totals don't move, only branches.
    const qint64 transferencia =
        fx->insert(QStringLiteral("tabtransferencia"), {{"codfilialorigem", 1}, {"codfilialdestino", 3}, {"dttransferencia", QDate(2026, 11, 30)}});
    for (const auto &[codprod, origem, destino, qt] : {std::tuple{comLinhas, 1, 3, 3.0}, std::tuple{semLinhas, 2, 1, 1.0}})
        fx->insert(QStringLiteral("transfitens"), {{"codtransferencia", transferencia}, {"codprod", codprod}, {"qt", qt},
                                                   {"codfilialorigem", origem}, {"codfilialdestino", destino}});
    // These two saves, 4 units at branch 2 and 2 at branch 3, run before the snapshot, so their
    // moves are part of the baseline.
    const qint64 comItem = ordem();
    const qint64 item = gravaItemOS(db, itemOS(comItem, comLinhas, 4, 2));
    const qint64 aCancelar = ordem();
    gravaItemOS(db, itemOS(aCancelar, comLinhas, 2, 3));
    // The two new items are only built here; the orders they belong to are inserted now, before
    // the snapshot.
    const QList<ItemOS> novos = {itemOS(ordem(), comLinhas, 2, 2), itemOS(ordem(), semLinhas, 3, 3)};

    // salva and finaliza are each used by two operations, so two stations race on the same entry
    // or the same sale.
    const auto salva = [&](Database &d) { salvaEntrada(d, nota, {"A", "1102", "", "", "", "", ""}, QStringLiteral("2"), quem); };
    const auto finaliza = [&](Database &d) { finalizaVendaFunc(d, venda, {QStringLiteral("5"), QStringLiteral("JOAO"), QStringLiteral("1")}); };
    // An operation's index in this list is the number of the station that runs it.
    const QList<Operacao> operacoes = {
        {"editor: new good", [&](Database &d) { gravaItemOS(d, novos.at(0)); }, {{{comLinhas, 0}, -2}, {{comLinhas, 2}, -2}}},
        {"editor: first sale of a good without rows", [&](Database &d) { gravaItemOS(d, novos.at(1)); },
         {{{semLinhas, 0}, -3}, {{semLinhas, 3}, -3}}},
        {"editor: item deleted", [&](Database &d) { excluiItemOS(d, {comItem, item, true, false, 2}); },
         {{{comLinhas, 0}, 4}, {{comLinhas, 2}, 4}}},
        {"editor: order cancelled", [&](Database &d) { cancelaOS(d, aCancelar, 3); }, {{{comLinhas, 0}, 2}, {{comLinhas, 3}, 2}}},
        {"employee sale", finaliza, {{{comLinhas, 0}, -1}, {{comLinhas, 1}, -1}, {{semLinhas, 0}, -2}, {{semLinhas, 1}, -2}}},
        {"employee sale again", finaliza, {{{comLinhas, 0}, -1}, {{comLinhas, 1}, -1}, {{semLinhas, 0}, -2}, {{semLinhas, 1}, -2}}},
        {"goods receipt", salva, {{{comLinhas, 0}, 5}, {{comLinhas, 2}, 5}, {{semLinhas, 0}, 4}, {{semLinhas, 2}, 4}}},
        {"goods receipt again", salva, {{{comLinhas, 0}, 5}, {{comLinhas, 2}, 5}, {{semLinhas, 0}, 4}, {{semLinhas, 2}, 4}}},
        {"goods receipt cancelled", [&](Database &d) { cancelaEntrada(d, entrada); }, {}},
        {"transfer", [&](Database &d) { finalizaTransferencia(d, transferencia, quem); },
         {{{comLinhas, 1}, -3}, {{comLinhas, 3}, 3}, {{semLinhas, 2}, -1}, {{semLinhas, 1}, 1}}},
    };
    // Taken after all preparation and before any station runs, so only the parallel writes count.
    const QMap<QPair<qint64, qint64>, double> antes = estoque(db);

    // One empty slot per station; each station writes only its own, so no locking is needed.
    QStringList recusas(operacoes.size());
    // Each station gets its own Database. Only Recusa is caught here, so any other failure reaches
    // the returned error list, which must hold only empty strings.
    const QStringList erros = emParalelo(fx->settings(), int(operacoes.size()), [&](Database &d, int estacao) {
        try {
            operacoes.at(estacao).escrita(d);
        } catch (const Recusa &r) {
            recusas[estacao] = r.mensagem;
        }
    });
    QCOMPARE(erros, QStringList(operacoes.size()));
    // A finish repeated is refused, never applied twice; of the entry's two saves and its cancel
    // one wins.
    QStringList resultados;
    for (int i = 0; i < operacoes.size(); ++i)
        resultados << operacoes.at(i).nome + QStringLiteral(": ") + (recusas.at(i).isEmpty() ? QStringLiteral("ok") : recusas.at(i));
    // Exactly three refusals are expected: the repeated finish, and two of the three writes on the
    // entry (the two saves and the cancel). The message lists each operation's outcome.
    QVERIFY2(recusas.count(QString()) == operacoes.size() - 3, qPrintable(resultados.join(QStringLiteral("; "))));
    // Only the moves of the writes that succeeded are added. If "editor: new good" succeeds, the
    // comLinhas total and branch 2 each drop by 2.
    QMap<QPair<qint64, qint64>, double> esperado = antes;
    for (int i = 0; i < operacoes.size(); ++i)
        if (recusas.at(i).isEmpty())
            for (auto it = operacoes.at(i).move.cbegin(); it != operacoes.at(i).move.cend(); ++it)
                esperado[it.key()] += it.value();
    // The snapshot has no key for a branch without a row. Inserting zeros where nothing moved
    // makes the comparison demand a row for every product in every branch.
    for (const qint64 codprod : {comLinhas, semLinhas})
        for (qint64 filial = 1; filial <= 3; ++filial)
            esperado.insert({codprod, filial}, esperado.value({codprod, filial}));
    QCOMPARE(estoque(db), esperado);
    // One row per branch and product.
    QCOMPARE(fx->count(QStringLiteral("estoquef")), 6);
}

// The number in each row picks a case of the switch in the test: 6 is the price release and 5
// falls to the default.
void TestConservacaoEstoque::goodsComeFromAndGoBackToTheOrdersBranch_data()
{
    // A station of branch 2 writes to an order of branch 1 (the desk opens any branch's order,
    // and the cancelling window lists them all) that holds 1,5 units entered at branch 1: the
    // product is sold by fractions, and every move keeps them.
    QTest::addColumn<int>("operacao");
    QTest::addColumn<double>("move"); // what branch 1 and the product's total move by
    QTest::newRow("item of 2,5 entered") << 0 << -2.5;
    QTest::newRow("item of 2,5 entered through a supervisor's price release") << 6 << -2.5;
    QTest::newRow("item's quantity raised from 1,5 to 2") << 1 << -0.5;
    QTest::newRow("item's quantity lowered from 1,5 to 1") << 2 << 0.5;
    QTest::newRow("item deleted") << 3 << 1.5;
    QTest::newRow("order cancelled in the editor") << 4 << 1.5;
    QTest::newRow("order deleted in the cancelling window") << 5 << 1.5;
}

void TestConservacaoEstoque::goodsComeFromAndGoBackToTheOrdersBranch()
{
    // operacao selects the write; move is what both branch 1 and the total must change by.
    QFETCH(int, operacao);
    QFETCH(double, move);
    fx->clear();
    Database &db = fx->db();
    // Two branches whose rows, 60 + 30, match the total of 90.
    for (int filial = 1; filial <= 2; ++filial)
        fx->insert(QStringLiteral("cadempresa"), {{"codempresa", filial}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", comLinhas}, {"descricao", "FILTRO"}, {"revenda", "S"}, {"punit", 10},
                                           {"qtestoque", 90}});
    for (const auto &[filial, qt] : {std::pair{1, 60}, std::pair{2, 30}})
        fx->insert(QStringLiteral("estoquef"), {{"codfilial", filial}, {"codprod", comLinhas}, {"qt", qt}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "MARIA"}});
    // The order belongs to branch 1 while the later writes come from a branch-2 station.
    const qint64 numped =
        fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"TipoOS", "S"}, {"tipopedido", "I"}, {"vldesconto", 0}, {"CodFilial", 1}});
    // 1,5 units entered before the snapshot; its coditem lets cases 1 and 2 edit this same item.
    const qint64 coditem = gravaItemOS(db, itemOS(numped, comLinhas, 1.5, 1));
    const QMap<QPair<qint64, qint64>, double> antes = estoque(db);

    // Same coditem, so the save edits the existing item. Going from 1,5 to 2 must take 0,5 more
    // from branch 1, and going to 1 returns 0,5.
    ItemOS alterado = itemOS(numped, comLinhas, operacao == 1 ? 2 : 1, 2);
    alterado.coditem = coditem;
    switch (operacao) {
    case 0:
        // No coditem, so this adds a second item of 2,5 rather than editing the first.
        gravaItemOS(db, itemOS(numped, comLinhas, 2.5, 2));
        break;
    case 1:
    case 2:
        gravaItemOS(db, alterado);
        break;
    case 3:
        excluiItemOS(db, {numped, coditem, false, false, 2});
        break;
    case 4:
        cancelaOS(db, numped, 2);
        break;
    case 6: {
        // A user with LiberaPreco set to S and a hashed password, whose login and password the
        // release below sends.
        fx->insert(QStringLiteral("cadusuario"), {{"codusur", 3},
                                                  {"login", "SUPER"},
                                                  {"senha", PasswordHash::make("chefe")},
                                                  {"LiberaPreco", "S"},
                                                  {"status", "S"}});
        const LiberacaoPrecoOS quem{QStringLiteral("SUPER"), QStringLiteral("chefe"), QStringLiteral("7"),
                                    QStringLiteral("JOAO"), QStringLiteral("10:15:00")};
        QVERIFY(liberaPrecoOS(db, quem, itemOS(numped, comLinhas, 2.5, 2)));
        break;
    }
    default:
        // Case 5: deletes the whole unbilled order from the cancelling window.
        QVERIFY(excluiPedidoNaoFaturado(db, numped, 2));
    }
    QMap<QPair<qint64, qint64>, double> esperado = antes;
    // Only the total and branch 1 are expected to change; any move landing on branch 2 fails the
    // comparison.
    esperado[{comLinhas, 0}] += move;
    esperado[{comLinhas, 1}] += move;
    QCOMPARE(estoque(db), esperado);
}

TALISCAR_TEST(TestConservacaoEstoque)
#include "tst_conservacaoestoque.moc"
