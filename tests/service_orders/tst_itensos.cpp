/*
 * Exercises the service-order item layer against a fixture database: stock checks, commission and
 * price rules, discount and quantity parsing, inventory locks, the price floor, writing and
 * deleting items, supervisor price release, entry checks and the right to delete. init reseeds
 * parameters, two companies, two currencies, three customers, two commissioned employees, a goods
 * product and a service product, and one open order kept in ordem. The item helper builds an
 * ItemOS from a stored product with its profit and commission already computed, and most write
 * tests go through it. Fixture helpers inject failures per command or run parallel stations, so
 * several tests check that writes are all-or-nothing and that concurrent writes leave stock and
 * totals consistent.
 */
#include "DbFixture.h"
#include "DescontosOS.h"
#include "EditorOS.h"
#include "Estacoes.h"
#include "Falhas.h"
#include "FechamentoOS.h"
#include "ItensOS.h"
#include "TecnicosOS.h"
#include "PasswordHash.h"
#include "PrecosOS.h"
#include "Recusa.h"
#include "TestMain.h"

#include <QTest>

// The items of the order: prices, stock, commissions, the price floor and release, writing and
// deleting.
class TestItensOS : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void stockCheck_data();
    void stockCheck();
    void commissions_data();
    void commissions();
    void pricePrecedence_data();
    void pricePrecedence();
    void discountsTiersAndEntry();
    void inventoryLock();
    void priceFloor();
    void insertChangeAndDeleteMoveStock();
    void writesAreAllOrNothing();
    void stationsAddingANewProductMakeEachBranchRowOnce_data();
    void stationsAddingANewProductMakeEachBranchRowOnce();
    void supervisorRelease();
    void entryChecks();
    void twoStationsChangingOneItemMoveStockOnce();
    void itemWritesOnOneOrderKeepEveryValue();
    void writesToAClosedOrderAreRefused_data();
    void writesToAClosedOrderAreRefused();
    void deletingFromADeskOrderTakesTheUsersRight_data();
    void deletingFromADeskOrderTakesTheUsersRight();

private:
    ItemOS item(qint64 numped, qint64 codprod, double qt, Money punit);
    std::unique_ptr<DbFixture> fx;
    // Number of the open order created by init; it points to a fresh order in every test.
    qint64 ordem = 0;
};

void TestItensOS::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestItensOS::init()
{
    // Each test starts from this seed. stockCheck and pricePrecedence overwrite VerEstoque and
    // UsaTabDesconto on this single parameter row.
    fx->clear();
    fx->insert(QStringLiteral("cadparametos"), {{"VerEstoque", "S"}, {"UsaTabDesconto", "N"}, {"AltPrecoUnitVenda", "S"}});
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}});
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 2}});
    // Currency 1 is of type D and currency 3 of type CC; pricePrecedence switches between them to
    // show tender-dependent prices.
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 1}, {"moeda", "DINHEIRO"}, {"tipo", "D"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 3}, {"moeda", "CARTAO"}, {"tipo", "CC"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 1}, {"cliente", "CONSUMIDOR"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "MARIA"}});
    // Customer 41 carries sale type T, which pricePrecedence relies on; customer 40 has none, and
    // entryChecks treats customer 1 as no customer at all.
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 41}, {"cliente", "TAXISTA"}, {"tipovenda", "T"}});
    // Employee 12 receives a percent commission and is of seller type I; employee 13 receives
    // commission of type S and no seller type, and the commission rows show how each is credited.
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 12}, {"nome", "CARLOS"}, {"recebecomissao", "S"}, {"tpcomissao", "P"},
                                           {"tipovendedor", "I"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 13}, {"nome", "JOAO"}, {"recebecomissao", "S"}, {"tpcomissao", "S"}});
    // Product 10 is a resale good with 10 in stock, a cost and a bar code; product 11 is a service
    // with no stock.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "FILTRO"}, {"revenda", "S"}, {"punit", 50},
                                           {"qtestoque", 10}, {"pcusto", 20}, {"und", "UN"}, {"ean13", "7891000100103"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 11}, {"descricao", "MAO DE OBRA"}, {"revenda", "N"}, {"punit", 80},
                                           {"qtestoque", 0}});
    // The order every test writes to by default: customer 40, currency 1 and form 1, with no order
    // discount.
    ordem = fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"TipoOS", "S"}, {"CodMoeda", 1}, {"CodForma", 1},
                                                  {"tipopedido", "I"}, {"vldesconto", 0}});
}

// Builds an item of qt units at punit for customer 40 and company 2. Profit is computed for seller
// type I, and the commission is computed for employee 12 with the line total passed as both totals
// and no table commission. The product must exist, because value() throws on an empty optional.
ItemOS TestItensOS::item(qint64 numped, qint64 codprod, double qt, Money punit)
{
    ItemOS i;
    i.numped = numped;
    i.codcli = 40;
    i.produto = fx->db().row(QStringLiteral("SELECT * FROM cadprod WHERE codprod = ?"), {codprod}).value();
    i.qt = qt;
    i.punit = punit;
    // Company 2 is the session branch, which is why the stock checks read estoquef rows with
    // codfilial 2.
    i.codEmpresa = 2;
    i.lucro = calculaLucroItem(i.produto, QStringLiteral("I"), punit, qt);
    i.comissao = comissaoItemOS(fx->db(), i.produto, qt, punit.times(qt), punit.times(qt), Money(), QString(), 12);
    return i;
}

// estoque sets the stock, anterior is the quantity already on the item, and resultado is "ok",
// "pergunta" for a shortfall that asks for confirmation, or the refusal text.
void TestItensOS::stockCheck_data()
{
    QTest::addColumn<double>("estoque");
    QTest::addColumn<double>("quantidade");
    QTest::addColumn<double>("anterior");
    QTest::addColumn<QString>("verEstoque");
    QTest::addColumn<int>("produto");
    QTest::addColumn<QString>("resultado"); // "ok", "pergunta" or the refusal
    const QString falta = QStringLiteral("Não há estoque suficiente.");
    QTest::newRow("enough") << 1.0 << 1.0 << 0.0 << "S" << 10 << "ok";
    // A shortfall of at most half a unit asks and a larger one is refused. Stock 1.0 against 1.5
    // is half short, as is 0.6 against 1.1 in tenths; 1.6 is refused.
    QTest::newRow("short by less than half asks") << 1.0 << 1.4 << 0.0 << "S" << 10 << "pergunta";
    QTest::newRow("short by a half asks (ties to even)") << 1.0 << 1.5 << 0.0 << "S" << 10 << "pergunta";
    QTest::newRow("short by more than half refused") << 1.0 << 1.6 << 0.0 << "S" << 10 << falta;
    QTest::newRow("short by exactly half in tenths asks") << 0.6 << 1.1 << 0.0 << "S" << 10 << "pergunta";
    // Only the increase over anterior is checked: going from 3 to 4 needs 1 and is allowed, going
    // from 3 to 5 needs 2 and is refused.
    QTest::newRow("a change counts only the increase") << 1.0 << 4.0 << 3.0 << "S" << 10 << "ok";
    QTest::newRow("a larger increase is refused") << 1.0 << 5.0 << 3.0 << "S" << 10 << falta;
    QTest::newRow("a decrease is never checked") << 0.0 << 2.0 << 3.0 << "S" << 10 << "ok";
    // Services and a disabled VerEstoque are never refused, even with zero stock.
    QTest::newRow("services hold no stock") << 0.0 << 5.0 << 0.0 << "S" << 11 << "ok";
    QTest::newRow("the shop does not check") << 0.0 << 5.0 << 0.0 << "N" << 10 << "ok";
}

void TestItensOS::stockCheck()
{
    QFETCH(double, estoque);
    QFETCH(double, quantidade);
    QFETCH(double, anterior);
    QFETCH(QString, verEstoque);
    QFETCH(int, produto);
    QFETCH(QString, resultado);
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET VerEstoque = ?"), {verEstoque});
    // Overwrites the stock of every product, not only the one under test.
    fx->db().execute(QStringLiteral("UPDATE cadprod SET qtestoque = ?"), {estoque});
    const Row p = fx->db().row(QStringLiteral("SELECT * FROM cadprod WHERE codprod = ?"), {produto}).value();
    QString obtido;
    // Perguntar maps to "pergunta" and any other returned value to "ok"; a Recusa's message
    // becomes the result.
    try {
        obtido = verificaEstoqueItemOS(fx->db(), p, quantidade, anterior) == EstoqueItemOS::Perguntar ? QStringLiteral("pergunta")
                                                                                                     : QStringLiteral("ok");
    } catch (const Recusa &r) {
        obtido = r.mensagem;
    }
    QCOMPARE(obtido, resultado);
}

// produto is the product row as a map; esperado reads internal amount@rate, external amount@rate,
// then the employee credited, where 0 means nobody.
void TestItensOS::commissions_data()
{
    QTest::addColumn<QVariantMap>("produto");
    QTest::addColumn<double>("qt");
    QTest::addColumn<double>("preco");
    QTest::addColumn<double>("comissaoTabela");
    QTest::addColumn<QString>("tipoTabela");
    QTest::addColumn<int>("tecnico");
    QTest::addColumn<QString>("esperado"); // interna@taxa externa@taxa codfunc
    // A fixed value per unit overrides the percents: 3 × 2,50 = 7,50, internal and external alike,
    // with rate 0.
    QTest::newRow("fixed value per unit") << QVariantMap{{"revenda", "S"}, {"vlfixComissao", 2.5}, {"percomis", 5}} << 3.0
                                          << 10.0 << 0.0 << "" << 12 << "7,50@0,00 7,50@0,00 12";
    // With percents only: 2 × 10 = 20, so 5% gives 1,00 internal and 2% gives 0,40 external.
    QTest::newRow("product percents") << QVariantMap{{"revenda", "S"}, {"percomis", 5}, {"PerComissExt", 2}} << 2.0 << 10.0
                                      << 0.0 << "" << 12 << "1,00@5,00 0,40@2,00 12";
    // A service (revenda N) pays percomis as the external commission, 20 × 5% = 1,00, and credits
    // no employee.
    QTest::newRow("service earns the external one")
        << QVariantMap{{"revenda", "N"}, {"percomis", 5}} << 2.0 << 10.0 << 0.0 << "" << 12 << "0,00@0,00 1,00@5,00 0";
    // Table type S applies the table value as a fraction of the subtotal: 5 × 10 × 0.03 = 1,50.
    QTest::newRow("table fraction of the subtotal")
        << QVariantMap{{"revenda", "S"}, {"percomis", 5}} << 5.0 << 10.0 << 0.03 << "S" << 12 << "1,50@0,03 0,00@0,03 12";
    // Table type N pays the table value per unit, 3 × 2 = 6,00, while the external commission
    // still follows PerComissExt, 30 × 2% = 0,60.
    QTest::newRow("table value per unit")
        << QVariantMap{{"revenda", "S"}, {"PerComissExt", 2}} << 3.0 << 10.0 << 2.0 << "N" << 12 << "6,00@0,00 0,60@0,00 12";
    // For technician 13 the internal commission is still computed but credited to nobody, unless
    // the product names its own employee, as in the next row.
    QTest::newRow("technician without product commission")
        << QVariantMap{{"revenda", "S"}, {"percomis", 5}} << 2.0 << 10.0 << 0.0 << "" << 13 << "1,00@5,00 0,00@0,00 0";
    QTest::newRow("the product's own employee")
        << QVariantMap{{"revenda", "S"}, {"percomis", 5}, {"codfunc", 12}} << 2.0 << 10.0 << 0.0 << "" << 13
        << "1,00@5,00 0,00@0,00 12";
}

void TestItensOS::commissions()
{
    QFETCH(QVariantMap, produto);
    QFETCH(double, qt);
    QFETCH(double, preco);
    QFETCH(double, comissaoTabela);
    QFETCH(QString, tipoTabela);
    QFETCH(int, tecnico);
    QFETCH(QString, esperado);
    // Only the listed columns are set, so every other product column is absent for comissaoItemOS.
    Row p;
    for (auto it = produto.cbegin(); it != produto.cend(); ++it)
        p.set(it.key(), it.value());
    // The same total is passed as both totals, and the table commission is wrapped as Money from
    // the double.
    const Money total = Money::fromDouble(preco).times(qt);
    const ComissaoItemOS c =
        comissaoItemOS(fx->db(), p, qt, total, total, Money::fromDouble(comissaoTabela), tipoTabela, tecnico);
    QCOMPARE(QStringLiteral("%1@%2 %3@%4 %5")
                 .arg(c.interna.toString(), c.taxaInterna.toString(), c.externa.toString(), c.taxaExterna.toString())
                 .arg(c.CodFuncItem),
             esperado);
}

// esperado holds unit price, discount, whether the price and discount fields stay editable (livre,
// travado, misto) and the table commission with its type. Product 20 lists at 100 with standard
// price 120 in section 1, and a 10% discount row of type D exists.
void TestItensOS::pricePrecedence_data()
{
    QTest::addColumn<int>("cliente");
    QTest::addColumn<int>("moeda");
    QTest::addColumn<QString>("usaTabDesconto");
    QTest::addColumn<QString>("tabelas"); // "T" sale-type row, "C" the customer's own active table
    QTest::addColumn<QString>("esperado"); // price, discount, free fields, table commission
    QTest::newRow("list price") << 40 << 1 << "N" << "" << "100,00 0,00 livre 0,00";
    // Customer 41 (sale type T) gets a section discount of 10 in currency 1 and 5 in currency 3,
    // and the fields lock.
    QTest::newRow("taxi driver, section 1, cash") << 41 << 1 << "N" << "" << "90,00 10,00 travado 0,00";
    QTest::newRow("taxi driver, section 1, card") << 41 << 3 << "N" << "" << "95,00 5,00 travado 0,00";
    // The precedence runs: a sale-type table beats the section discount, the customer's own active
    // table beats the sale-type table, and the tender table beats both.
    QTest::newRow("sale-type table") << 41 << 1 << "N" << "T" << "80,00 0,00 travado 2,00N";
    QTest::newRow("own table beats the sale type") << 41 << 1 << "N" << "TC" << "70,00 0,00 travado 2,00N";
    // With UsaTabDesconto on, 108 is the standard price 120 less the 10% of the type D row, the
    // type currency 1 carries.
    QTest::newRow("tender table beats every table") << 41 << 1 << "S" << "TC" << "108,00 0,00 travado 2,00N";
    // Currency 3 is of type CC and no discount row of that type exists, so the standard price 120
    // applies unchanged.
    QTest::newRow("tender without a percent: standard price") << 40 << 3 << "S" << "" << "120,00 0,00 travado 0,00";
}

void TestItensOS::pricePrecedence()
{
    QFETCH(int, cliente);
    QFETCH(int, moeda);
    QFETCH(QString, usaTabDesconto);
    QFETCH(QString, tabelas);
    QFETCH(QString, esperado);
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET UsaTabDesconto = ?"), {usaTabDesconto});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 20}, {"descricao", "PNEU"}, {"revenda", "S"}, {"punit", 100},
                                           {"prpadrao", 120}, {"codsecao", 1}});
    fx->insert(QStringLiteral("caddesconto"), {{"tipo", "D"}, {"perdesc", 10}});
    if (tabelas.contains('T'))
        fx->insert(QStringLiteral("cadtabcliitens"), {{"tipo", "T"}, {"codprod", 20}, {"punit", 80}, {"vlcomissao", 2}});
    if (tabelas.contains('C')) {
        fx->insert(QStringLiteral("cadtabcli"), {{"CodTabCli", 5}, {"codcli", cliente}, {"ativa", "S"}});
        fx->insert(QStringLiteral("cadtabcliitens"), {{"codtabcli", 5}, {"codcli", cliente}, {"codprod", 20}, {"punit", 70}});
        // An inactive table of the customer counts for nothing.
        fx->insert(QStringLiteral("cadtabcli"), {{"CodTabCli", 6}, {"codcli", cliente}, {"ativa", "N"}});
        // Price 1 would win if inactive tables were read, so an expected 70 shows they are
        // skipped.
        fx->insert(QStringLiteral("cadtabcliitens"), {{"codtabcli", 6}, {"codcli", cliente}, {"codprod", 20}, {"punit", 1}});
    }
    // contextoPrecoOS takes the customer as an optional row; every data row here names an existing
    // customer.
    const std::optional<Row> c = fx->db().row(QStringLiteral("SELECT * FROM cadcliente WHERE codcli = ?"), {cliente});
    const PrecoItemOS p = regrasDePrecoOS(fx->db(), fx->db().row(QStringLiteral("SELECT * FROM cadprod WHERE codprod = 20")).value(),
                                          contextoPrecoOS(fx->db(), c, moeda));
    // Both flags true read livre, both false travado, otherwise misto; the commission type is
    // appended right after its amount, as in 2,00N.
    QCOMPARE(QStringLiteral("%1 %2 %3 %4%5")
                 .arg(p.unitario.toString(), p.desconto.toString(),
                      p.descontoLivre && p.precoLivre     ? QStringLiteral("livre")
                      : !p.descontoLivre && !p.precoLivre ? QStringLiteral("travado")
                                                          : QStringLiteral("misto"),
                      p.ComissaoTabela.toString(), p.TipoComissaoTabela),
             esperado);
}

void TestItensOS::discountsTiersAndEntry()
{
    // precoComDesconto applies a percent: 50,00 less 10% is 45,00, and three units are 135,00.
    const Money unit = precoComDesconto(Money::fromCents(5000), Money::fromCents(1000));
    QCOMPARE(unit.toString(), QStringLiteral("45,00"));
    QCOMPARE(unit.times(3).toString(), QStringLiteral("135,00"));
    // descontoDoPreco returns the percent back: 50,00 charged as 40,00 is 20%, and a zero list
    // price gives 0,00.
    QCOMPARE(descontoDoPreco(Money::fromCents(5000), Money::fromCents(4000)).toString(), QStringLiteral("20,00"));
    QCOMPARE(descontoDoPreco(Money(), Money::fromCents(4000)).toString(), QStringLiteral("0,00"));
    // The quantity follows the product: a product counted whole takes whole units only.
    QCOMPARE(leNumero(QStringLiteral("1,5"), regraQuantidadeOS(std::nullopt)).toDouble(), 1.5);
    Row inteiro;
    inteiro.set(QStringLiteral("TipoFracionamento"), QStringLiteral("INTEIRO"));
    QVERIFY_THROWS_EXCEPTION(Recusa, leNumero(QStringLiteral("1,5"), regraQuantidadeOS(inteiro)));
    QVERIFY_THROWS_EXCEPTION(Recusa, leNumero(QString(), regraQuantidadeOS(std::nullopt)));

    // Quantity tiers for product 10: from 1 at 10,00, from 10 at 9,00, from 50 at 8,00.
    for (const auto &[qtde, preco] : {std::pair{1.0, 10.0}, std::pair{10.0, 9.0}, std::pair{50.0, 8.0}})
        fx->insert(QStringLiteral("precoqtde"), {{"codprod", 10}, {"qtde", qtde}, {"preco", preco}});
    // 12 falls in the tier from 10, and 50 hits its tier exactly. Quantity 0 is below every tier
    // and yields 0,00 rather than no value, while product 11 has no tiers and yields nothing.
    QCOMPARE(precoPorQuantidade(fx->db(), 10, 12)->toString(), QStringLiteral("9,00"));
    QCOMPARE(precoPorQuantidade(fx->db(), 10, 50)->toString(), QStringLiteral("8,00"));
    QCOMPARE(precoPorQuantidade(fx->db(), 10, 0)->toString(), QStringLiteral("0,00"));
    QVERIFY(!precoPorQuantidade(fx->db(), 11, 5));

    // The code or the bar code finds the product; nothing, or several, open the search.
    QCOMPARE(localizaItemOS(fx->db(), QStringLiteral("10")).size(), 1);
    QCOMPARE(localizaItemOS(fx->db(), QStringLiteral("7891000100103")).value(0).integer("codprod"), 10);
    QCOMPARE(localizaItemOS(fx->db(), QStringLiteral("999")).size(), 0);
    QVERIFY(!produtoPeloCodigo(fx->db(), QStringLiteral("ABC")));
}

// An inventory locks a product only when it was updated after the order: inventory 1 at 8:00
// precedes the 9:00 order and passes, while inventory 2 at 10:00 refuses product 10. A product
// outside the inventory and an order of type O pass either way.
void TestItensOS::inventoryLock()
{
    const QDate dia(2026, 12, 10);
    const qint64 n = fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"dtpedido", dia}, {"HrPedido", QTime(9, 0)},
                                                          {"tipopedido", "I"}});
    const qint64 orcamento = fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"dtpedido", dia}, {"HrPedido", QTime(9, 0)},
                                                                  {"tipopedido", "O"}});
    fx->insert(QStringLiteral("cadinventario"), {{"codinvent", 1}, {"dtatualiza", dia}, {"HrAtualiza", QTime(8, 0)}});
    fx->insert(QStringLiteral("itensinventario"), {{"codinvent", 1}, {"codprod", 10}});
    VerificaInventario(fx->db(), n, 10);
    fx->insert(QStringLiteral("cadinventario"), {{"codinvent", 2}, {"dtatualiza", dia}, {"HrAtualiza", QTime(10, 0)}});
    fx->insert(QStringLiteral("itensinventario"), {{"codinvent", 2}, {"codprod", 10}});
    try {
        VerificaInventario(fx->db(), n, 10);
        QFAIL("not locked");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Este produto está contido em um invetário. Não posso prosseguir."));
    }
    VerificaInventario(fx->db(), n, 11);
    VerificaInventario(fx->db(), orcamento, 10);
}

// The product has cost 60, competitor price 100, ISS 5%, COFINS 3%, internal commission 10% and
// external commission 1%; the assertions fix the cost and profit that calculaLucroItem must report
// for these inputs.
void TestItensOS::priceFloor()
{
    Row p;
    p.set("pcusto", 60.0);
    p.set("prconcorrente", 100.0);
    p.set("iss", 5.0);
    p.set("percofins", 3.0);
    p.set("percomis", 10.0);
    p.set("PerComissExt", 1.0);
    // Two units at 75,00 give a total cost of 75,50 and a profit of -1,00, so pisoDePreco reports
    // below cost.
    LucroItemOS l = calculaLucroItem(p, QStringLiteral("I"), Money::fromCents(7500), 2);
    QCOMPARE(l.CustoTotalItem.toString(), QStringLiteral("75,50"));
    QCOMPARE(l.LucroItem.toString(), QStringLiteral("-1,00"));
    QVERIFY(pisoDePreco(p, l, Money::fromCents(7500)) == PisoPreco::AbaixoDoCusto);
    // Outside seller: the external percent.
    QCOMPARE(calculaLucroItem(p, QStringLiteral("E"), Money::fromCents(7500), 1).CustoTotalItem.toString(), QStringLiteral("68,75"));
    // With a lowest price of 85, 80 is refused as below the lowest price, and 90 is accepted.
    p.set("vlmenorpreco", 85.0);
    l = calculaLucroItem(p, QStringLiteral("I"), Money::fromCents(8000), 1);
    QVERIFY(pisoDePreco(p, l, Money::fromCents(8000)) == PisoPreco::AbaixoDoMenorPreco);
    QVERIFY(pisoDePreco(p, calculaLucroItem(p, QStringLiteral("I"), Money::fromCents(9000), 1), Money::fromCents(9000)) ==
            PisoPreco::Aceito);
    // A zero price reports 100% profit but 0% real profit, and it is still below cost.
    l = calculaLucroItem(p, QStringLiteral("I"), Money(), 1);
    QCOMPARE(l.PercLucroItem.toString(), QStringLiteral("100,00"));
    QCOMPARE(l.PercLucroRealItem.toString(), QStringLiteral("0,00"));
    QVERIFY(pisoDePreco(p, l, Money()) == PisoPreco::AbaixoDoCusto);
}

// Follows one good through insert, change, a refused product swap and delete, checking product
// stock, branch-2 stock and the order's net value after each step.
void TestItensOS::insertChangeAndDeleteMoveStock()
{
    // Formats the product's stock and the sum of its branch-2 rows as "total/branch"; -1 in the
    // branch place means no branch-2 row exists.
    const auto estoque = [&](int codprod) {
        return QStringLiteral("%1/%2")
            .arg(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = ?"), {codprod}).toDouble())
            .arg(fx->db().scalar(QStringLiteral("SELECT IFNULL(SUM(qt), -1) FROM estoquef WHERE codprod = ? AND codfilial = 2"),
                                 {codprod})
                     .toDouble());
    };
    // A new good of quantity 2: both stocks lower by 2, the branch rows made first.
    const qint64 bem = gravaItemOS(fx->db(), item(ordem, 10, 2, Money::fromCents(5000)));
    QCOMPARE(estoque(10), QStringLiteral("8/-2"));
    // One branch row per company in the seed; the new line stores 2 × 50 = 100 as its net value
    // and the list price 50 as its table price.
    QCOMPARE(fx->count(QStringLiteral("estoquef"), QStringLiteral("codprod = 10")), 2);
    const Row i = fx->db().row(QStringLiteral("SELECT * FROM pedidoitens WHERE coditem = ?"), {bem}).value();
    QCOMPARE(i.number("vlliq"), 100.0);
    QCOMPARE(i.number("ptabela"), 50.0);
    // The joined text reads CodImpressora 1, Estatistica S, xUND UN and codfunc 12.
    QCOMPARE(i.text("CodImpressora") + i.text("Estatistica") + i.text("xUND") + i.text("codfunc"), QStringLiteral("1SUN12"));
    // Writing the sale also stamps the product's last-sale date, and the order's net value becomes
    // the line's 100.
    QVERIFY(!fx->db().row(QStringLiteral("SELECT dtultvenda FROM cadprod WHERE codprod = 10"))->isNull("dtultvenda"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliquido FROM pedido WHERE numped = ?"), {ordem}).toDouble(), 100.0);
    // A service moves no stock.
    gravaItemOS(fx->db(), item(ordem, 11, 1, Money::fromCents(8000)));
    // 0/0 means the service's branch-2 row exists at zero and was never moved.
    QCOMPARE(estoque(11), QStringLiteral("0/0"));
    // 100 from the good plus 80 from the service.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliquido FROM pedido WHERE numped = ?"), {ordem}).toDouble(), 180.0);

    // Changing 2 to 5 lowers both stocks by 3 only, on the same item.
    ItemOS mudado = item(ordem, 10, 5, Money::fromCents(5000));
    mudado.coditem = bem;
    // Setting coditem turns the write into a change of that item; the same key comes back, and
    // stock moves by the difference of 3.
    QCOMPARE(gravaItemOS(fx->db(), mudado), bem);
    QCOMPARE(estoque(10), QStringLiteral("5/-5"));
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")), 2);
    // Another product under the same key is refused: the stored one's units would be lost.
    ItemOS trocado = item(ordem, 11, 5, Money::fromCents(8000));
    trocado.coditem = bem;
    try {
        gravaItemOS(fx->db(), trocado);
        QFAIL("product changed under the item's key");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem,
                 QStringLiteral("O produto de um item lançado não pode ser trocado. Exclua o item e lance o novo produto."));
    }
    // The refused swap leaves the stock and the stored product untouched.
    QCOMPARE(estoque(10), QStringLiteral("5/-5"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT codprod FROM pedidoitens WHERE coditem = ?"), {bem}).toLongLong(), 10);

    // Deleting the good from an order opened from the desk: stock back, a cancellation row for
    // the print agent, and the item out of the workshop queue with the next sector released.
    fx->insert(QStringLiteral("servicos"), {{"numped", ordem}, {"coditem", bem}, {"ordemAtendimento", 1}, {"liberado", "S"}});
    const qint64 outro = fx->insert(QStringLiteral("servicos"), {{"numped", ordem}, {"coditem", 999}, {"ordemAtendimento", 2},
                                                                 {"liberado", "N"}});
    // The positional fields are the order, the item, two flags and the branch; this call takes the
    // desk-opened case, and the later call flips both flags for an order made in this window.
    excluiItemOS(fx->db(), {ordem, bem, false, true, 2});
    QCOMPARE(estoque(10), QStringLiteral("10/0"));
    const Row c = fx->db().row(QStringLiteral("SELECT * FROM imprimir")).value();
    // The print row reads this order, product 10, impressao N, quantity 5 and TIPO C.
    QCOMPARE(c.text("numped") + c.text("codprod") + c.text("impressao") + c.text("qtde") + c.text("TIPO"),
             QString::number(ordem) + QStringLiteral("10N5C"));
    // Only the deleted item's queue entry goes, and the next entry becomes released; the order
    // keeps only the service's 80.
    QCOMPARE(fx->count(QStringLiteral("servicos")), 1);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT liberado FROM servicos WHERE id = ?"), {outro}).toString(), QStringLiteral("S"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliquido FROM pedido WHERE numped = ?"), {ordem}).toDouble(), 80.0);

    // A service deleted from an order made in this window: no stock, no print row; the order's
    // amounts become zero.
    const qint64 servico = fx->db().scalar(QStringLiteral("SELECT coditem FROM pedidoitens")).toLongLong();
    // The only line left is the service, so deleting it leaves the order empty.
    excluiItemOS(fx->db(), {ordem, servico, true, false, 2});
    QCOMPARE(estoque(11), QStringLiteral("0/0"));
    QCOMPARE(fx->count(QStringLiteral("imprimir")), 1);
    // With no lines left, total, net value and commission add up to zero.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vltotal + vlliquido + vlcomissao FROM pedido WHERE numped = ?"), {ordem}).toDouble(),
             0.0);
    // Recalculating an order with no items must finish without throwing.
    RecalculaValoresItens(fx->db(), ordem);
}

// The tables each write may touch are watched around every injected failure. An empty defeitos
// list is the pass condition, and the insert must reach at least five commands.
void TestItensOS::writesAreAllOrNothing()
{
    const QStringList tabelas = {QStringLiteral("pedidoitens"), QStringLiteral("cadprod"), QStringLiteral("estoquef"),
                                 QStringLiteral("pedido"), QStringLiteral("imprimir"), QStringLiteral("servicos")};
    ResultadoFalhas r = falhaEmCadaComando(fx->db(), tabelas, [&] { gravaItemOS(fx->db(), item(ordem, 10, 2, Money::fromCents(5000))); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join('\n')));
    QVERIFY(r.comandos >= 5);
    // The item exists after the insert's runs, so its key can drive the change case.
    const qint64 bem = fx->db().scalar(QStringLiteral("SELECT coditem FROM pedidoitens")).toLongLong();
    ItemOS mudado = item(ordem, 10, 5, Money::fromCents(5000));
    mudado.coditem = bem;
    r = falhaEmCadaComando(fx->db(), tabelas, [&] { gravaItemOS(fx->db(), mudado); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join('\n')));
    // The price release, the order discount, the editor's save and a new technician, as well.
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 3}, {"login", "SUPER"}, {"senha", PasswordHash::make("chefe")},
                                              {"LiberaPreco", "S"}, {"status", "S"}});
    // The same supervisor data as supervisorRelease, used here only to drive the release write.
    const LiberacaoPrecoOS quem{QStringLiteral("SUPER"), QStringLiteral("chefe"), QStringLiteral("7"), QStringLiteral("JOAO"),
                                QStringLiteral("10:15:00")};
    EditorOS editor;
    QVERIFY(editor.carrega(fx->db(), ordem));
    editor.poe(QStringLiteral("obs1"), QStringLiteral("TROCAR O FILTRO"));
    const QList<std::function<void()>> outras = {
        [&] { liberaPrecoOS(fx->db(), quem, item(ordem, 11, 1, Money::fromCents(7000))); },
        [&] { descontoPorValorOS(fx->db(), ordem, Money::fromCents(1000)); },
        [&] {
            EditorOS copia = editor;
            copia.grava(fx->db());
        },
        [&] { direcionaTecnico(fx->db(), ordem, bem, 13); }};
    for (const auto &escrita : outras) {
        // These writes may also touch the release log and the customer table, so both join the
        // watched tables.
        r = falhaEmCadaComando(fx->db(), tabelas + QStringList{QStringLiteral("liberacaopreco"), QStringLiteral("cadcliente")}, escrita);
        QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join('\n')));
    }
    // Putting the item in the workshop queue makes the delete touch servicos too.
    fx->insert(QStringLiteral("servicos"), {{"numped", ordem}, {"coditem", bem}, {"ordemAtendimento", 1}});
    r = falhaEmCadaComando(fx->db(), tabelas, [&] { excluiItemOS(fx->db(), {ordem, bem, false, true, 2}); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join('\n')));
    // The last pass deletes the good, and its stock returns to 10.
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("codprod = 10")), 0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 10.0);
}

void TestItensOS::stationsAddingANewProductMakeEachBranchRowOnce_data()
{
    QTest::addColumn<int>("codprod");
    QTest::addColumn<QString>("estoque"); // total, each branch's rows as "branch:qt", the items written
    // A good gets a row in every branch and moves the session branch's; a service gets the
    // session branch's row and moves nothing.
    QTest::newRow("good") << 10 << "2 1:0 2:-8 itens=8";
    // A service makes only the session branch's row, at 0, and leaves the stock at 0.
    QTest::newRow("service") << 11 << "0 2:0 itens=8";
}

void TestItensOS::stationsAddingANewProductMakeEachBranchRowOnce()
{
    QFETCH(int, codprod);
    QFETCH(QString, estoque);
    // Each station's own order, so the stations meet only on the product's stock rows.
    QList<qint64> ordens;
    QList<ItemOS> itens;
    // One order per station, so the parallel writes share nothing but the product's stock rows.
    for (int i = 0; i < 8; ++i) {
        ordens << fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"TipoOS", "S"}, {"CodMoeda", 1}, {"CodForma", 1},
                                                         {"tipopedido", "I"}, {"vldesconto", 0}});
        itens << item(ordens.last(), codprod, 1, Money::fromCents(5000));
    }
    // One entry comes back per station; eight empty strings mean every write succeeded.
    const QStringList erros = emParalelo(fx->settings(), 8, [&](Database &db, int i) { gravaItemOS(db, itens.at(i)); });
    QCOMPARE(erros, QStringList(8));
    QString obtido = fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = ?"), {codprod}).toString();
    // Ordered by branch and then by row key, so a duplicated branch row would show up as an extra
    // "branch:qt" pair.
    for (const Row &r : fx->db().rows(QStringLiteral("SELECT codfilial, qt FROM estoquef WHERE codprod = ? ORDER BY codfilial, codestfil"),
                                      {codprod}))
        obtido += QStringLiteral(" %1:%2").arg(r.text("codfilial"), r.text("qt"));
    obtido += QStringLiteral(" itens=%1").arg(fx->db().scalar(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE codprod = ?"), {codprod}).toInt());
    QCOMPARE(obtido, estoque);
}

// Three users: SUPER may release prices and is active, CAIXA lacks the right, ANTIGO has it but is
// blocked by its status.
void TestItensOS::supervisorRelease()
{
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 3}, {"login", "SUPER"}, {"senha", PasswordHash::make("chefe")},
                                              {"LiberaPreco", "S"}, {"status", "S"}});
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 4}, {"login", "CAIXA"}, {"senha", PasswordHash::make("caixa")},
                                              {"LiberaPreco", "N"}});
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 5}, {"login", "ANTIGO"}, {"senha", PasswordHash::make("x")},
                                              {"LiberaPreco", "S"}, {"status", "N"}});
    // List price 90 with a lowest price of 85, so an item at 70 with a discount of 20 needs a
    // release.
    fx->db().execute(QStringLiteral("UPDATE cadprod SET punit = 90, vlmenorpreco = 85 WHERE codprod = 10"));
    // The password is typed in upper case against a lower-case hash, and the release below
    // succeeds, so the check ignores case.
    const LiberacaoPrecoOS quem{QStringLiteral("SUPER"), QStringLiteral("CHEFE"), QStringLiteral("7"), QStringLiteral("JOAO"),
                                QStringLiteral("10:15:00")};
    ItemOS i = item(ordem, 10, 2, Money::fromCents(7000));
    i.vldesc = Money::fromCents(2000);

    // A wrong password, a user without the right and a blocked user each have their own refusal
    // message.
    const QList<QPair<LiberacaoPrecoOS, QString>> recusas = {
        {{"SUPER", "errada", "7", "JOAO", "10:15:00"}, "Login ou Senha incorreta!"},
        {{"CAIXA", "caixa", "7", "JOAO", "10:15:00"}, "Este usuário não tem permissão para liberação e preços."},
        {{"ANTIGO", "x", "7", "JOAO", "10:15:00"}, "Este usuário está bloqueado. Procure o administrador do sistema."}};
    for (const auto &[errado, mensagem] : recusas) {
        try {
            liberaPrecoOS(fx->db(), errado, i);
            QFAIL("released");
        } catch (const Recusa &r) {
            QCOMPARE(r.mensagem, mensagem);
        }
    }
    // A refused release writes neither the item nor a release record.
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")) + fx->count(QStringLiteral("liberacaopreco")), 0);

    const qint64 coditem = liberaPrecoOS(fx->db(), quem, i).value();
    const Row a = fx->db().row(QStringLiteral("SELECT * FROM liberacaopreco")).value();
    // The record keeps the requesting user 7 and name, list price 90, released price 70, quantity
    // 2 and the releasing user 3 with login.
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                 .arg(a.text("codusuario"), a.text("usuario"), a.text("pvenda"), a.text("pliberado"), a.text("qtde"),
                      a.text("codusuariolibera"), a.text("usuariolibera")),
             QStringLiteral("7 JOAO 90 70 2 3 SUPER"));
    const Row it = fx->db().row(QStringLiteral("SELECT * FROM pedidoitens WHERE coditem = ?"), {coditem}).value();
    // Packs three values into one number: punit 70, vldesc 20 and vlliq 140 (2 × 70) must all
    // match.
    QCOMPARE(it.number("punit") + it.number("vldesc") * 1000 + it.number("vlliq") * 1000000, 70 + 20000 + 140000000.0);
    QCOMPARE(it.integer("codfunc"), 12);
    // The release moves stock as an insert does, and the customer's visit is stamped.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 8.0);
    QVERIFY(!fx->db().row(QStringLiteral("SELECT dtultvisita FROM cadcliente WHERE codcli = 40"))->isNull("dtultvisita"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliquido FROM pedido WHERE numped = ?"), {ordem}).toDouble(), 140.0);

    // Releasing a changed item changes that item: still one item, stock by the difference.
    ItemOS mudado = item(ordem, 10, 3, Money::fromCents(6500));
    mudado.coditem = coditem;
    QCOMPARE(liberaPrecoOS(fx->db(), quem, mudado).value(), coditem);
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")), 1);
    // Changing from 2 to 3 units takes one more unit (8 to 7) and adds a second release record.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 7.0);
    QCOMPARE(fx->count(QStringLiteral("liberacaopreco")), 2);
}

// The entry is customer code, payment condition, payment form and technician code. A refusal is
// reported as title, message and the field to focus, in brackets.
void TestItensOS::entryChecks()
{
    const auto recusa = [&](const EntradaItemOS &e) {
        try {
            verificaEntradaItemOS(fx->db(), e);
            return QString();
        } catch (const Recusa &r) {
            return r.titulo + ": " + r.mensagem + " [" + r.campo + "]";
        }
    };
    QCOMPARE(recusa({"40", 1, 1, "12"}), QString());
    // Customer 1 counts as no customer, exactly like empty text.
    QCOMPARE(recusa({"1", 1, 1, "12"}), QStringLiteral("Abertura de OS: Antes de Inserir o Item, informar Cliente [codcli]"));
    QCOMPARE(recusa({"", 1, 1, "12"}), QStringLiteral("Abertura de OS: Antes de Inserir o Item, informar Cliente [codcli]"));
    QCOMPARE(recusa({"40", 0, 1, "12"}),
             QStringLiteral("Atenção: Por favor, indique uma CONDIÇÃO DE PAGAMENTO para prosseguir [CodMoeda]"));
    QCOMPARE(recusa({"40", 1, QVariant(), "12"}),
             QStringLiteral("Atenção: Por favor, indique uma FORMA DE PAGAMENTO para prosseguir [CodForma]"));
    // A technician code of "0" counts as no technician.
    QCOMPARE(recusa({"40", 1, 1, "0"}), QStringLiteral("Atenção: Precisa selecionar um técnico [codfunc]"));
}

void TestItensOS::twoStationsChangingOneItemMoveStockOnce()
{
    // Both branches start at 10. The insert of 2 takes the product stock and branch 2 down to 8.
    for (int filial : {1, 2})
        fx->insert(QStringLiteral("estoquef"), {{"codfilial", filial}, {"codprod", 10}, {"qt", 10}});
    const qint64 bem = gravaItemOS(fx->db(), item(ordem, 10, 2, Money::fromCents(5000)));
    // Four workstations showed the item with 2 and each makes it 4: 2 more leave the stock, once.
    ItemOS mudado = item(ordem, 10, 4, Money::fromCents(5000));
    mudado.coditem = bem;
    // Four stations change the item from 2 to 4 at once; only one difference of 2 may apply, so
    // both stocks end at 6, with quantity 4 and net value 4 × 50 = 200.
    QCOMPARE(resultadosEmParalelo(fx->settings(), 4, [&](Database &db, int) { gravaItemOS(db, mudado); }), QStringList(4));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 6.0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 10 AND codfilial = 2")).toDouble(), 6.0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM pedidoitens WHERE coditem = ?"), {bem}).toDouble(), 4.0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliquido FROM pedido WHERE numped = ?"), {ordem}).toDouble(), 200.0);
}

void TestItensOS::itemWritesOnOneOrderKeepEveryValue()
{
    for (int filial : {1, 2})
        fx->insert(QStringLiteral("estoquef"), {{"codfilial", filial}, {"codprod", 10}, {"qt", 10}});
    // Eight workstations add an item each, goods and services, to one order at once.
    QList<ItemOS> itens;
    Money soma;
    // Odd i adds good 10 and even i adds service 11, at 10,00 to 17,00, so the prices sum to
    // 108,00 and four goods leave the stock.
    for (int i = 0; i < 8; ++i) {
        const Money preco = Money::fromCents(1000 + 100 * i);
        itens << item(ordem, i % 2 ? 10 : 11, 1, preco);
        soma += preco;
    }
    // Eight empty strings mean no station failed.
    QCOMPARE(resultadosEmParalelo(fx->settings(), 8, [&](Database &db, int i) { gravaItemOS(db, itens.at(i)); }), QStringList(8));
    const Row p = fx->db()
                      .row(QStringLiteral("SELECT COUNT(*) AS n, pedido.vltotal, pedido.vlliquido, pedido.vlcomissao,"
                                          " SUM(pedidoitens.vlcomissao) AS itens FROM pedido"
                                          " JOIN pedidoitens ON pedidoitens.numped = pedido.numped WHERE pedido.numped = ?"
                                          " GROUP BY pedido.numped"),
                           {ordem})
                      .value();
    // Each column passes through Money so it prints in the same two-decimal text as the price sum.
    const auto valor = [&p](const char *coluna) { return Money::fromDouble(p.number(QString::fromLatin1(coluna))).toString(); };
    // Total and net value must equal the price sum, and the order's commission must equal the sum
    // of its lines' commissions.
    QCOMPARE(QStringLiteral("%1 itens: total %2, líquido %3, comissão %4")
                 .arg(p.text("n"), valor("vltotal"), valor("vlliquido"), valor("vlcomissao")),
             QStringLiteral("8 itens: total %1, líquido %1, comissão %2").arg(soma.toString(), valor("itens")));
    // Four goods of one unit each: 10 − 4 = 6 in the product and in branch 2.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 6.0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 10 AND codfilial = 2")).toDouble(), 6.0);
}

void TestItensOS::writesToAClosedOrderAreRefused_data()
{
    // The rows come from a shared helper; each carries the estado the order is put into.
    linhasPedidoEncerrado();
}

void TestItensOS::writesToAClosedOrderAreRefused()
{
    QFETCH(QString, estado);
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 3}, {"login", "SUPER"}, {"senha", PasswordHash::make("chefe")},
                                              {"LiberaPreco", "S"}, {"status", "S"}});
    // The item, the loaded editor with its pending change and the supervisor are prepared before
    // the order is closed, so every write below starts from state read while the order was still
    // open.
    const qint64 bem = gravaItemOS(fx->db(), item(ordem, 10, 2, Money::fromCents(5000)));
    EditorOS editor;
    QVERIFY(editor.carrega(fx->db(), ordem));
    editor.poe(QStringLiteral("obs1"), QStringLiteral("TROCAR O FILTRO"));
    // Meanwhile the cashier invoiced the order, or another workstation cancelled or deleted it.
    encerraPedidoFora(fx->db(), ordem, estado);
    const QStringList tabelas = {QStringLiteral("pedido"), QStringLiteral("pedidoitens"), QStringLiteral("cadprod"),
                                 QStringLiteral("estoquef"), QStringLiteral("imprimir"), QStringLiteral("liberacaopreco"),
                                 QStringLiteral("cadcliente")};
    ItemOS mudado = item(ordem, 10, 5, Money::fromCents(5000));
    mudado.coditem = bem;
    const LiberacaoPrecoOS quem{QStringLiteral("SUPER"), QStringLiteral("chefe"), QStringLiteral("7"), QStringLiteral("JOAO"),
                                QStringLiteral("10:15:00")};
    // Every listed write must be refused once the order is closed; an empty list of defects
    // passes.
    const QStringList defeitos = escritasNoPedidoEncerrado(fx->db(), tabelas, {
        {"new item", [&] { gravaItemOS(fx->db(), item(ordem, 11, 1, Money::fromCents(8000))); }},
        {"changed item", [&] { gravaItemOS(fx->db(), mudado); }},
        {"price release", [&] { liberaPrecoOS(fx->db(), quem, item(ordem, 10, 1, Money::fromCents(4000))); }},
        {"deleted item", [&] { excluiItemOS(fx->db(), {ordem, bem, false, true, 2}); }},
        {"discount", [&] { descontoPorValorOS(fx->db(), ordem, Money::fromCents(500)); }},
        {"save", [&] { fechaOS(fx->db(), {ordem, 40, 12, {}}); }},
        {"typed columns", [&] { editor.grava(fx->db()); }},
        {"totals", [&] { gravaTotaisOS(fx->db(), ordem); }},
        {"technician", [&] { direcionaTecnico(fx->db(), ordem, bem, 13); }}});
    QVERIFY2(defeitos.isEmpty(), qPrintable(defeitos.join(QLatin1Char('\n'))));
}

void TestItensOS::deletingFromADeskOrderTakesTheUsersRight_data()
{
    // exclui is whether deleting must be allowed.
    QTest::addColumn<QVariant>("direito"); // the user's ExcluiItemPedido
    QTest::addColumn<bool>("daMesa");      // the order was opened from the desk
    QTest::addColumn<bool>("exclui");
    QTest::newRow("given") << QVariant(QStringLiteral("S")) << true << true;
    QTest::newRow("refused") << QVariant(QStringLiteral("N")) << true << false;
    // Only "S" grants a right.
    QTest::newRow("blank") << QVariant(QString()) << true << false;
    QTest::newRow("never set") << QVariant() << true << false;
    QTest::newRow("lower case") << QVariant(QStringLiteral("s")) << true << false;
    // When the order is not from the desk the right is not consulted, so even N may delete.
    QTest::newRow("refused, order not from the desk") << QVariant(QStringLiteral("N")) << false << true;
}

void TestItensOS::deletingFromADeskOrderTakesTheUsersRight()
{
    QFETCH(QVariant, direito);
    QFETCH(bool, daMesa);
    QFETCH(bool, exclui);
    // Written with plain SQL so a null QVariant, an empty string or lower case reach the column
    // exactly as given.
    fx->db().execute(QStringLiteral("INSERT INTO cadusuario (codusur, login, ExcluiItemPedido) VALUES (77, 'PEDRO', ?)"),
                     {direito});
    try {
        // Success must match exclui, and any refusal must carry the permission message.
        podeExcluirItemOS(fx->db(), QStringLiteral("77"), daMesa);
        QVERIFY(exclui);
    } catch (const Recusa &r) {
        QVERIFY2(!exclui, qPrintable(r.mensagem));
        QCOMPARE(r.mensagem, QStringLiteral("Usuario sem permissão para excluir itens"));
    }
}

TALISCAR_TEST(TestItensOS)
#include "tst_itensos.moc"
