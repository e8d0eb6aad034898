/*
 * Tests the cashier's order list and pending-receivables list against one fixture shop. `init`
 * fills the shop through `loja.preenche()` and the rows below, then skips the refill while
 * `m_pronta` stays true, so read-only data-driven cases share one setup. A case that inserts or
 * deletes rows clears `m_pronta` first, so the next case starts from fresh data. Each list case
 * builds a filter, calls `AtualizaListaPedidos` or `AtualizaListaPendentes`, and compares the
 * listed order numbers and totals as joined strings. Other cases cover exact-cent totals,
 * receipts, hostile search text, failed reads surfacing as `DbError`, and an order's item detail.
 */
#include "Database.h"
#include "Falhas.h"
#include "ListasCaixa.h"
#include "LojaCaixa.h"
#include "TestMain.h"

#include <QTest>

// Registers the three filter enums so they can be columns of QTest data tables and be read back by
// QFETCH.
Q_DECLARE_METATYPE(ModoPedidosCaixa)
Q_DECLARE_METATYPE(TipoPedidosCaixa)
Q_DECLARE_METATYPE(ModoPendentesCaixa)

// The cashier's order list and pending list with their totals.
class TestListasCaixa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void orderList_data();
    void orderList();
    void externalOrdersComposeNothing();
    void pendingList_data();
    void pendingList();
    void pendingTotalsOfTheList();
    void receiptsListedOncePerRow();
    void anyTextIsSearchedSafely_data();
    void anyTextIsSearchedSafely();
    void errorsAreNotSwallowed();
    void orderDetail();

private:
    // Joins every row's numped with single spaces in row order, so a table compares against one
    // string such as "1125 121", and an empty table gives "".
    static QString numeros(const Tabela &t);
    // Made once in `initTestCase`, while `loja` only keeps a raw pointer to it, so it must outlive
    // every call made through `loja`.
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
    // True while the rows written by `init` are untouched; a case that writes must set it false so
    // the following case's `init` rebuilds the shop.
    bool m_pronta = false;
};

QString TestListasCaixa::numeros(const Tabela &t)
{
    QStringList n;
    for (int i = 0; i < t.tamanho(); ++i)
        n << t.valor(i, QStringLiteral("numped")).toString();
    return n.join(QLatin1Char(' '));
}

void TestListasCaixa::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // `loja` needs its fixture before `init` calls `preenche` or `pedido`.
    loja.fx = fx.get();
}

void TestListasCaixa::init()
{
    // The shop is read by most cases; it is made again only after a case wrote to it.
    if (m_pronta)
        return;
    m_pronta = true;
    loja.preenche();
    // Orders waiting to be invoiced, newest first by order date.
    const auto dia = [this](int n) { return loja.hoje.addDays(-n); };
    // 101 keeps the default fields and is the newest order, so it is row 0 of the name list that
    // `externalOrdersComposeNothing` reads.
    loja.pedido(101, {{"dtpedido", dia(1)}, {"vlliquido", 100.0}});
    // Load 0 is what the load search finds for text without digits, which is why
    // `anyTextIsSearchedSafely` expects 102 there; codfunc 0 leaves it without a salesperson.
    loja.pedido(102,
                {{"dtpedido", dia(2)}, {"codcli", LojaCaixa::Jose}, {"vlliquido", 200.0}, {"lote", 0}, {"codfunc", 0}});
    // A walk-in order whose typed name differs from the register's name, so the search can tell
    // which of the two is used.
    loja.pedido(
        103,
        {{"dtpedido", dia(3)}, {"codcli", LojaCaixa::Consumidor}, {"cliente", "PEDRO ALVES"}, {"vlliquido", 50.0}});
    // A quote, listed only when `soOrcamentos` is set.
    loja.pedido(104, {{"dtpedido", dia(4)}, {"codcli", LojaCaixa::AnaOHara}, {"tipopedido", "O"}, {"vlliquido", 80.0}});
    // Consignment, hidden when `semConsignados` is set: 480 + 70 gives the 550 of "consignment
    // shown".
    loja.pedido(105, {{"dtpedido", dia(5)}, {"tipopedido", "C"}, {"vlliquido", 70.0}});
    loja.pedido(106, {{"dtpedido", dia(6)}, {"lote", 12}, {"vlliquido", 90.0}});
    loja.pedido(107, {{"dtpedido", dia(7)}, {"codcli", LojaCaixa::Jose}, {"bloqueado", "S"}, {"vlliquido", 60.0}});
    // Both 1125 and 121 contain "12" for the order-number search; 121's customer is the one the
    // "%" search finds, so that name holds a literal percent sign.
    loja.pedido(1125, {{"dtpedido", dia(8)}, {"vlliquido", 30.0}});
    loja.pedido(121, {{"dtpedido", dia(9)}, {"codcli", LojaCaixa::CemPorCento}, {"vlliquido", 40.0}});
    // Never listed: invoiced, without value, of another branch, not counted, kept out.
    loja.pedido(108, {{"dtfatura", loja.hoje}});
    loja.pedido(1120, {{"vlliquido", -10.0}});
    loja.pedido(109, {{"vlliquido", 0.0}});
    loja.pedido(110, {{"CodFilial", 2}});
    loja.pedido(111, {{"Estatistica", "N"}});
    loja.pedido(112, {{"tipopedido", "T"}});
    // Invoiced orders with their pending totals.
    loja.pendente(201, 100, {{"dtpedido", loja.hoje.addDays(-3)}});
    loja.pendente(202, 40, {{"codcli", LojaCaixa::AnaMaria}, {"codfunc", 0}});
    // Load 5 is set on both the order and the receivable; 205 below shares that load but sits in
    // branch 2, so the load search must drop it.
    loja.pendente(203, 25, {{"codcli", LojaCaixa::Jose}, {"lote", 5}}, {{"CodLote", 5}});
    loja.pendente(204, 10, {{"codfunc", 0}});
    loja.pendente(207, 15, {{"codcli", LojaCaixa::Consumidor}, {"cliente", "PEDRO ALVES"}, {"codfunc", 0}});
    // Another branch's pending total, a renumbered installment, a plan's row and one not invoiced.
    loja.pendente(205, 70, {{"CodFilial", 2}}, {{"codfilial", 2}, {"CodLote", 5}});
    // These rows and 205 stay out of every pending list: the expected "every name" sum is
    // 100+40+25+10+15 = 190 over 5 rows.
    loja.pendente(206, 33, {}, {{"parcela", "02/03"}});
    loja.pendente(208, 44, {}, {{"acertado", "S"}});
    loja.pendente(209, 55, {}, {{"dtfaturamento", QVariant()}});
}

void TestListasCaixa::orderList_data()
{
    QTest::addColumn<ModoPedidosCaixa>("modo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("soOrcamentos");
    QTest::addColumn<bool>("semConsignados");
    QTest::addColumn<TipoPedidosCaixa>("tipo");
    QTest::addColumn<QString>("pedidos");
    // Whole reais, turned into cents by `orderList` when compared.
    QTest::addColumn<int>("total"); // in reais

    const auto N = ModoPedidosCaixa::Nome;
    const auto P = ModoPedidosCaixa::Pedido;
    const auto C = ModoPedidosCaixa::Carregamento;
    const auto B = ModoPedidosCaixa::Bloqueados;
    const auto L = TipoPedidosCaixa::Livres;
    const auto E = TipoPedidosCaixa::EmCarregamentos;
    const auto T = TipoPedidosCaixa::Todos;
    QTest::newRow("free orders, consignment hidden")
        << N << "" << false << true << L << "101 102 103 107 1125 121" << 480;
    QTest::newRow("consignment shown") << N << "" << false << false << L << "101 102 103 105 107 1125 121" << 550;
    QTest::newRow("in loads") << N << "" << false << true << E << "106" << 90;
    // The free orders plus 106 in load 12: 480 + 90 = 570.
    QTest::newRow("every load") << N << "" << false << true << T << "101 102 103 106 107 1125 121" << 570;
    QTest::newRow("quotes only") << N << "" << true << true << T << "104" << 80;
    // Both of JOSE's orders match: 200 + 60 = 260.
    QTest::newRow("part of a name") << N << "SOUZA" << false << true << L << "102 107" << 260;
    QTest::newRow("walk-in by the name on the order") << N << "PEDRO" << false << true << L << "103" << 50;
    // A walk-in order is matched only by the name typed on it, never by the register's name.
    QTest::newRow("walk-in not by the register's name") << N << "CONSUMIDOR" << false << true << L << "" << 0;
    QTest::newRow("a % is a letter") << N << "%" << false << true << L << "121" << 40;
    // No name holds an underscore, so an empty result shows the character is not taken as a
    // wildcard.
    QTest::newRow("an _ is a letter") << N << "_" << false << true << L << "" << 0;
    QTest::newRow("quotes") << N << "'''" << false << true << L << "" << 0;
    QTest::newRow("part of an order number, listed and totalled alike")
        << P << "12" << false << true << L << "1125 121" << 70;
    QTest::newRow("% in an order number") << P << "%" << false << true << L << "" << 0;
    QTest::newRow("a load") << C << "12" << false << true << T << "106" << 90;
    // 106 is in a load, so the free-orders type hides it even when its load is searched.
    QTest::newRow("a load among the free orders") << C << "12" << false << true << L << "" << 0;
    QTest::newRow("a load typed with a letter") << C << "12a" << false << true << T << "106" << 90;
    QTest::newRow("blocked") << B << "" << false << true << L << "107" << 60;
    QTest::newRow("blocked by name") << B << "JOSE" << false << true << L << "107" << 60;
    QTest::newRow("blocked, other name") << B << "MARIA" << false << true << L << "" << 0;
}

void TestListasCaixa::orderList()
{
    QFETCH(ModoPedidosCaixa, modo);
    QFETCH(QString, texto);
    QFETCH(bool, soOrcamentos);
    QFETCH(bool, semConsignados);
    QFETCH(TipoPedidosCaixa, tipo);
    QFETCH(QString, pedidos);
    QFETCH(int, total);
    // Aggregate order is mode, text, quotes only, no consignment, type, then the branch 1 that
    // other cases set as `f.filial`.
    FiltrosPedidosCaixa f{modo, texto, soOrcamentos, semConsignados, tipo, 1};
    const std::optional<ListaPedidosCaixa> lista = AtualizaListaPedidos(fx->db(), f);
    // An empty optional means the mode composed no list at all.
    QVERIFY(lista);
    QCOMPARE(numeros(lista->pedidos), pedidos);
    // For example, 480 reais becomes `Money::fromCents(48000)`.
    QCOMPARE(lista->total, Money::fromCents(total * 100));
}

void TestListasCaixa::externalOrdersComposeNothing()
{
    FiltrosPedidosCaixa f;
    f.modo = ModoPedidosCaixa::SomenteExternos;
    f.filial = 1;
    // The externals-only mode composes nothing for this shop, so no list is returned.
    QVERIFY(!AtualizaListaPedidos(fx->db(), f));
    // The walk-in order shows the name typed on it, the others the register's; the salesperson by
    // nickname.
    f.modo = ModoPedidosCaixa::Nome;
    // `value()` throws if the name mode composed nothing. Rows run newest order date first, so row
    // 2 is the walk-in 103 and row 0 is 101.
    const ListaPedidosCaixa lista = AtualizaListaPedidos(fx->db(), f).value();
    QCOMPARE(lista.pedidos.valor(2, QStringLiteral("cliente")).toString(), QStringLiteral("PEDRO ALVES"));
    QCOMPARE(lista.pedidos.valor(0, QStringLiteral("cliente")).toString(), QStringLiteral("MARIA SILVA"));
    QCOMPARE(lista.pedidos.valor(0, QStringLiteral("NOME")).toString(), QStringLiteral("CARLINHOS"));
    QCOMPARE(lista.pedidos.valor(0, QStringLiteral("moeda")).toString(), QStringLiteral("DINHEIRO"));
}

void TestListasCaixa::pendingList_data()
{
    QTest::addColumn<ModoPendentesCaixa>("modo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("agrupado");
    // NOME comes trimmed, so an order without a salesperson ends in a bare colon.
    QTest::addColumn<QString>("linhas"); // numped:vlliq:NOME, sorted
    // Checked against `totalPendentes`, a separate statement from the list.
    QTest::addColumn<QString>("total");  // count and sum of qryTotalPendentes

    const auto N = ModoPendentesCaixa::Nome;
    const auto P = ModoPendentesCaixa::Pedido;
    const auto C = ModoPendentesCaixa::Carregamento;
    QTest::newRow("every name") << N << "" << false << "201:100:CARLINHOS 202:40: 203:25:CARLINHOS 204:10: 207:15:"
                                << "5 190";
    // The list also matches MARIA inside AnaMaria's name (202), while the expected total "2 110"
    // is 201 plus 204 only, the same as the grouped row.
    QTest::newRow("name anywhere") << N << "MARIA" << false << "201:100:CARLINHOS 202:40: 204:10:"
                                   << "2 110";
    QTest::newRow("grouped, name at the start") << N << "MARIA" << true << "201:100:CARLINHOS 204:10:"
                                                << "2 110";
    QTest::newRow("walk-in by the name on the order") << N << "PEDRO" << false << "207:15:"
                                                      << "1 15";
    QTest::newRow("an order with a salesperson") << P << "201" << false << "201:100:CARLINHOS"
                                                 << "1 100";
    // 202 has no salesperson and must still give a single row.
    QTest::newRow("an order without one, listed once") << P << "202" << false << "202:40:"
                                                       << "1 40";
    QTest::newRow("an order, grouped") << P << "204" << true << "204:10:"
                                       << "1 10";
    QTest::newRow("another branch's order") << P << "205" << false << ""
                                            << "0 0";
    // Load 5 finds 203 only; 205 carries the same load but belongs to branch 2.
    QTest::newRow("a load") << C << "5" << false << "203:25:CARLINHOS"
                            << "1 25";
    // Text starting with digits is read as that number, so "5a" is load 5.
    QTest::newRow("a load typed with a letter") << C << "5a" << false << "203:25:CARLINHOS"
                                                << "1 25";
    QTest::newRow("nothing found") << N << "XYZ" << false << ""
                                   << "0 0";
}

void TestListasCaixa::pendingList()
{
    QFETCH(ModoPendentesCaixa, modo);
    QFETCH(QString, texto);
    QFETCH(bool, agrupado);
    QFETCH(QString, linhas);
    QFETCH(QString, total);
    FiltrosPendentesCaixa f;
    f.modo = modo;
    f.texto = texto;
    f.agrupado = agrupado;
    f.filial = 1;
    const Tabela t = AtualizaListaPendentes(fx->db(), f);
    QStringList obtidas;
    for (int i = 0; i < t.tamanho(); ++i) {
        // `QString::number` prints 100.0 as "100", matching the expected strings.
        obtidas << t.valor(i, QStringLiteral("numped")).toString() + QLatin1Char(':') +
                       QString::number(t.valor(i, QStringLiteral("vlliq")).toDouble()) + QLatin1Char(':') +
                       t.valor(i, QStringLiteral("NOME")).toString().trimmed();
        // Rows must come ordered by the client's name, ascending, compared by QString's code-unit
        // order.
        if (i > 0)
            QVERIFY(t.valor(i - 1, QStringLiteral("cliente")).toString() <=
                    t.valor(i, QStringLiteral("cliente")).toString());
        // By order number or load the date shown is the order's.
        const QString data =
            modo == ModoPendentesCaixa::Nome ? QStringLiteral("dtfaturamento") : QStringLiteral("dtpedido");
        // The list's `dtfaturamento` column is checked against the receivable's invoicing date in
        // name mode and against the order's date otherwise, found through the row's codrec.
        QCOMPARE(t.valor(i, QStringLiteral("dtfaturamento")).toDate(),
                 fx->db()
                     .scalar(QStringLiteral("SELECT %1 FROM contasreceber JOIN pedido USING (numped) WHERE codrec = ?")
                                 .arg(data),
                             {t.valor(i, QStringLiteral("codrec"))})
                     .toDate());
    }
    // Sorted here, so only the client ordering checked above binds the list's row order.
    obtidas.sort();
    QCOMPARE(obtidas.join(QLatin1Char(' ')), linhas);
    const TotaisPendentes tp = totalPendentes(fx->db(), f);
    QCOMPARE(QString::number(tp.quantidade) + QLatin1Char(' ') + QString::number(tp.total.toDouble()), total);
}

void TestListasCaixa::pendingTotalsOfTheList()
{
    // This case adds receivables, so the next case must get a fresh shop.
    m_pronta = false;
    FiltrosPendentesCaixa f;
    f.filial = 1;
    f.texto = QStringLiteral("100%");
    TotaisPendentes vazio = AtualizaTotaisPendentes(AtualizaListaPendentes(fx->db(), f));
    // CemPorCento has no pending rows yet, so the texts are an empty count and total, the count
    // padded to two digits.
    QCOMPARE(vazio.textoQuantidade() + QLatin1Char(' ') + vazio.textoTotal(), QStringLiteral("00 0,00"));
    // Amounts a binary sum would not give to the cent: 0,10 twelve times and a large one.
    for (int i = 0; i < 12; ++i)
        loja.pendente(400 + i, 0.1, {{"codcli", LojaCaixa::CemPorCento}});
    loja.pendente(450, 1234.56, {{"codcli", LojaCaixa::CemPorCento}});
    const TotaisPendentes t = AtualizaTotaisPendentes(AtualizaListaPendentes(fx->db(), f));
    QCOMPARE(t.textoQuantidade() + QLatin1Char(' ') + t.textoTotal(), QStringLiteral("13 1.235,76"));
    QCOMPARE(t.total, Money::fromCents(123576));
    // Half cents an older database holds: the total adds the 10,01 each line shows, read by the list
    // or by the total's own statement.
    loja.pendente(460, 10.005, {{"codcli", LojaCaixa::CemPorCento}});
    loja.pendente(461, 10.005, {{"codcli", LojaCaixa::CemPorCento}});
    QCOMPARE(AtualizaTotaisPendentes(AtualizaListaPendentes(fx->db(), f)).total, Money::fromCents(125578));
    QCOMPARE(totalPendentes(fx->db(), f).total, Money::fromCents(125578));
}

void TestListasCaixa::receiptsListedOncePerRow()
{
    // Inserts a receipt and receivables, so the shop is rebuilt afterwards.
    m_pronta = false;
    // The installation's receipts: a pending total tied to a receipt, with the salesperson copied
    // at invoicing; every employee on the register changes nothing.
    fx->insert(QStringLiteral("recibo"), {{"codrecibo", 9}, {"nfservico", "NF-77"}});
    loja.receber({{"numped", 9},
                  {"codcli", LojaCaixa::AnaOHara},
                  {"recibo", 9},
                  {"parcela", "0"},
                  {"acertado", "N"},
                  {"vlliq", 80.0},
                  {"codvendedor", LojaCaixa::Carlos},
                  {"moeda", QVariant()},
                  {"moedaorig", QVariant()}});
    loja.receber({{"numped", 9},
                  {"codcli", LojaCaixa::AnaOHara},
                  {"recibo", 9},
                  {"parcela", "0"},
                  {"acertado", "N"},
                  {"vlliq", 20.0},
                  {"codvendedor", QVariant()},
                  {"moeda", QVariant()},
                  {"moedaorig", QVariant()}});
    FiltrosPendentesCaixa f;
    f.filial = 1;
    f.texto = QStringLiteral("O'HARA");
    // Receivables tied to a receipt appear only when `comRecibos` is set.
    QCOMPARE(AtualizaListaPendentes(fx->db(), f).tamanho(), 0);
    f.comRecibos = true;
    const Tabela t = AtualizaListaPendentes(fx->db(), f);
    QCOMPARE(t.tamanho(), 2);
    QCOMPARE(t.valor(0, QStringLiteral("numnota")).toString(), QStringLiteral("NF-77"));
    QStringList nomes{t.valor(0, QStringLiteral("NOME")).toString(), t.valor(1, QStringLiteral("NOME")).toString()};
    nomes.sort();
    // One row carries CARLINHOS and the one without a salesperson gives a blank NOME of one space.
    QCOMPARE(nomes, QStringList({QStringLiteral(" "), QStringLiteral("CARLINHOS")}));
    // 80 + 20 = 100 reais.
    QCOMPARE(AtualizaTotaisPendentes(t).total, Money::fromCents(10000));
    f.agrupado = true;
    const Tabela g = AtualizaListaPendentes(fx->db(), f);
    // Grouping merges the two receivables of order 9 into one row of 100.
    QCOMPARE(g.tamanho(), 1);
    QCOMPARE(g.valor(0, QStringLiteral("vlliq")).toDouble(), 100.0);
}

void TestListasCaixa::anyTextIsSearchedSafely_data()
{
    QTest::addColumn<QString>("texto");
    // Quotes, a double quote and a backslash, long enough to pass any short field width.
    QTest::newRow("300 characters with quotes") << QString(300, QLatin1Char('\'')) + QStringLiteral("\"\\");
    QTest::newRow("a load with a letter") << QStringLiteral("12a");
    QTest::newRow("wildcards") << QStringLiteral("%_%");
}

void TestListasCaixa::anyTextIsSearchedSafely()
{
    QFETCH(QString, texto);
    for (const ModoPedidosCaixa modo : {ModoPedidosCaixa::Nome, ModoPedidosCaixa::Pedido,
                                        ModoPedidosCaixa::Carregamento, ModoPedidosCaixa::Bloqueados})
        for (const TipoPedidosCaixa tipo : {TipoPedidosCaixa::Livres, TipoPedidosCaixa::Todos}) {
            const ListaPedidosCaixa l = AtualizaListaPedidos(fx->db(), {modo, texto, false, true, tipo, 1}).value();
            // A load is the number the text starts with, as the server reads it: "12a" is load 12,
            // a text without digits load 0.
            QString esperado;
            // Only the load mode finds anything. "12a" is load 12, which lists 106 only when every
            // load is shown; the other texts have no leading digits, so they read as load 0 and
            // find 102.
            if (modo == ModoPedidosCaixa::Carregamento && texto == QLatin1String("12a"))
                esperado = tipo == TipoPedidosCaixa::Todos ? QStringLiteral("106") : QString();
            else if (modo == ModoPedidosCaixa::Carregamento)
                esperado = QStringLiteral("102");
            QCOMPARE(numeros(l.pedidos), esperado);
        }
    for (const ModoPendentesCaixa modo :
         {ModoPendentesCaixa::Nome, ModoPendentesCaixa::Pedido, ModoPendentesCaixa::Carregamento})
        for (const bool agrupado : {false, true}) {
            FiltrosPendentesCaixa f;
            f.modo = modo;
            f.texto = texto;
            f.agrupado = agrupado;
            f.filial = 1;
            f.comRecibos = true;
            // No pending row matches any of these texts in any mode, grouped or not, with receipts
            // included.
            QCOMPARE(AtualizaListaPendentes(fx->db(), f).tamanho(), 0);
            QCOMPARE(totalPendentes(fx->db(), f).quantidade, 0);
        }
}

void TestListasCaixa::errorsAreNotSwallowed()
{
    // Every mode tells a failed read; none leaves a list that silently stayed as it was.
    for (const ModoPedidosCaixa modo : {ModoPedidosCaixa::Nome, ModoPedidosCaixa::Pedido,
                                        ModoPedidosCaixa::Carregamento, ModoPedidosCaixa::Bloqueados}) {
        InjetorFalhas falha(fx->db());
        // Makes the first statement sent through this database fail.
        falha.falhaNo(1);
        QVERIFY_THROWS_EXCEPTION(
            DbError, AtualizaListaPedidos(fx->db(), {modo, QString(), false, true, TipoPedidosCaixa::Todos, 1}));
        // The list and its total are one read.
        QCOMPARE(falha.comandos(), 1);
    }
}

void TestListasCaixa::orderDetail()
{
    // Inserts products and items and deletes a customer, so the shop is rebuilt afterwards.
    m_pronta = false;
    fx->insert(QStringLiteral("cadprod"),
               {{"codprod", 1}, {"descricao", "PNEU"}, {"Veiculo", "N"}, {"referencia", "R1"}, {"und", "UN"}});
    fx->insert(QStringLiteral("cadprod"),
               {{"codprod", 2}, {"descricao", "GOL"}, {"Veiculo", "S"}, {"QZchassi", "9BW123"}});
    // Item 2 is inserted before item 1, yet the tyre comes back as row 0, so the detail's order is
    // not the insertion order.
    fx->insert(QStringLiteral("pedidoitens"), {{"coditem", 2}, {"numped", 101}, {"codprod", 2}, {"qt", 1.0}});
    fx->insert(QStringLiteral("pedidoitens"),
               {{"coditem", 1}, {"numped", 101}, {"codprod", 1}, {"qt", 4.0}, {"dimensao", "175/70"}});
    const Tabela t = CarregaDetalhePedido(fx->db(), 101);
    QCOMPARE(t.tamanho(), 2);
    QCOMPARE(t.valor(0, QStringLiteral("referencia")).toString(), QStringLiteral("R1"));
    QCOMPARE(t.valor(0, QStringLiteral("descricaodimensao")).toString(), QStringLiteral("PNEU 175/70"));
    // For a vehicle product the reference shown is its chassis, and without a dimension the
    // description stands alone.
    QCOMPARE(t.valor(1, QStringLiteral("referencia")).toString(), QStringLiteral("9BW123"));
    QCOMPARE(t.valor(1, QStringLiteral("descricaodimensao")).toString(), QStringLiteral("GOL"));
    QCOMPARE(t.valor(1, QStringLiteral("cliente")).toString(), QStringLiteral("MARIA SILVA"));
    fx->db().execute(QStringLiteral("DELETE FROM cadcliente WHERE codcli = ?"), {int(LojaCaixa::Maria)});
    // With the order's customer deleted, the detail yields no rows at all.
    QCOMPARE(CarregaDetalhePedido(fx->db(), 101).tamanho(), 0);
}

TALISCAR_TEST(TestListasCaixa)
#include "tst_listascaixa.moc"
