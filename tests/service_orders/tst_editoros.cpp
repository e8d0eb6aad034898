/*
 * Exercises the service-order editor and the customer checks around it against a fixture whose
 * clock is pinned, so due dates, arrears days and a new order's timestamps are fixed. init stores
 * the parameters the code reads: a three-day delivery estimate, five general days of arrears, four
 * tenders, customers 1 and 40 (limit 1000), technician 12, and products 10 (resale, weight 0,5)
 * and 11 (not resale). EditorOS is driven through novo or carrega, after which its items, totals
 * and pending changes are read. gravaTotais writes the totals back to pedido. VerificaCredito, the
 * arrears queries and the customer searches are plain functions over the same fixture.
 */
#include "ClienteOS.h"
#include "DbFixture.h"
#include "EditorOS.h"
#include "Recusa.h"
#include "TestMain.h"

#include <QTest>

// The order record, its items and totals, and the customer's credit check.
class TestEditorOS : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void newOrderDefaults();
    void existingOrderLoadsEveryItem();
    void totalsAreRewrittenFromTheItems();
    void creditCheck_data();
    void creditCheck();
    void arrearsWarningCountsOnlyDebts();
    void customerSearches();

private:
    qint64 ordemComItens();
    std::unique_ptr<DbFixture> fx;
    const QDateTime agora{QDate(2026, 12, 10), QTime(9, 30, 15)};
};

void TestEditorOS::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestEditorOS::init()
{
    fx->clear();
    fx->pinClock(agora);
    // Three delivery days give a new order's forecast date; MaxDiasAtraso 5 is the general arrears
    // tolerance that creditCheck exercises.
    fx->insert(QStringLiteral("cadparametos"), {{"qtdediasentregaservico", 3}});
    fx->insert(QStringLiteral("paramgerais"), {{"MaxDiasAtraso", 5}});
    // Tender 2, type CH, is the one whose titles count as debt in these tests; titles in tenders
    // 1, 3 and 4 do not.
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 1}, {"moeda", "DINHEIRO"}, {"tipo", "D"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 2}, {"moeda", "CHEQUE"}, {"tipo", "CH"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 3}, {"moeda", "CARTAO"}, {"tipo", "CC"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 4}, {"moeda", "PIX"}, {"tipo", "PX"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 1}, {"cliente", "CONSUMIDOR"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "MARIA SOUZA"}, {"limcred", 1000}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 12}, {"nome", "CARLOS"}, {"recebecomissao", "S"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "FILTRO"}, {"revenda", "S"}, {"peso", 0.5}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 11}, {"descricao", "MAO DE OBRA"}, {"revenda", "N"}});
}

void TestEditorOS::newOrderDefaults()
{
    fx->insert(QStringLiteral("cadformapagamento"), {{"CodForma", 5}, {"Descricao", "BOLETO"}});
    fx->insert(QStringLiteral("cadformapagamento"), {{"CodForma", 9}, {"Descricao", "A VISTA"}});
    EditorOS os;
    // The values passed here yield codusur 7 and, from "F12", codfunc 12.
    os.novo(fx->db(), {QStringLiteral("7"), QStringLiteral("F12"), QStringLiteral("1")});
    QCOMPARE(os.OSNovaAberta, 1);
    const Row p = fx->db().row(QStringLiteral("SELECT * FROM pedido WHERE numped = ?"), {os.NumOSAtual}).value();
    QCOMPARE(p.value("dtpedido").toDate(), agora.date());
    QCOMPARE(p.value("HrPedido").toTime(), agora.time());
    QCOMPARE(p.value("dtprevisao").toDate(), agora.date().addDays(3));
    QCOMPARE(p.value("HrPrevEntrega").toTime(), QTime(0, 0));
    const QStringList colunas = {"codusur", "tipoatendimento", "vlliquido", "osgarantia", "Estatistica", "TipoOS", "status",
                                 "comanda", "CodMoeda", "CodForma", "codcli", "percdesconto", "vldesconto", "codfunc",
                                 "tipopedido"};
    QStringList valores;
    for (const QString &c : colunas)
        valores << p.text(c);
    // Read in column order: user 7, attendance type I, zero net value, no warranty, status A,
    // tender 1, form 9 and customer 0. With forms 5 and 9 stored, the order takes 9.
    QCOMPARE(valores.join('|'), QStringLiteral("7|I|0|N|S|S|A|0|1|9|0|0|0|12|I"));
    QVERIFY(os.itens().tamanho() == 0 && !os.total());

    // Without payment forms the order keeps form 1.
    fx->db().execute(QStringLiteral("DELETE FROM cadformapagamento"));
    EditorOS outra;
    outra.novo(fx->db(), {QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("1")});
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT CodForma FROM pedido WHERE numped = ?"), {outra.NumOSAtual}).toInt(), 1);
    // Each novo inserts its own pedido row, so the two numbers differ.
    QVERIFY(outra.NumOSAtual != os.NumOSAtual);
}

qint64 TestEditorOS::ordemComItens()
{
    // Status R, cheque tender and a 5,00 discount; the items below total 20 + 80 + 15 = 115.
    const qint64 n = fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"status", "R"}, {"TipoOS", "S"}, {"CodMoeda", 2},
                                                          {"vldesconto", 5}, {"tipopedido", "I"}});
    const auto item = [&](int codprod, double qt, double punit, double ptabela, const QVariant &codfunc) {
        fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codprod", codprod}, {"qt", qt}, {"punit", punit},
                                                   {"ptabela", ptabela}, {"vlliq", qt * punit}, {"codfunc", codfunc},
                                                   {"pcusto", 4}, {"vllucro", 2}, {"vllucroreal", 3}, {"vlcomissao", 1}});
    };
    item(10, 2, 10, 12.5, 12);   // technician on the register
    item(11, 1, 80, 80, 99);     // technician since deleted
    item(10, 1.5, 10, 10, 0);    // no technician
    return n;
}

void TestEditorOS::existingOrderLoadsEveryItem()
{
    const qint64 n = ordemComItens();
    EditorOS os;
    // A number with no pedido row makes carrega return false.
    QVERIFY(!os.carrega(fx->db(), n + 100));
    QVERIFY(os.carrega(fx->db(), n));
    QCOMPARE(os.NumOSAtual, n);
    QCOMPARE(os.OSNovaAberta, 0);
    // The status goes back to approved with the order's next write, not before.
    QCOMPARE(os.texto("status"), QStringLiteral("A"));
    QCOMPARE(os.alterados().value("status").toString(), QStringLiteral("A"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT status FROM pedido WHERE numped = ?"), {n}).toString(), QStringLiteral("R"));

    const Tabela &t = os.itens();
    QCOMPARE(t.tamanho(), 3);
    QStringList linhas;
    for (int i = 0; i < t.tamanho(); ++i)
        linhas << QStringLiteral("%1 %2 %3 [%4] %5").arg(t.valor(i, "codprod").toString(), t.valor(i, "perdesc").toString(),
                                                         t.valor(i, "codfunc").toString(), t.valor(i, "nome").toString(),
                                                         t.valor(i, "revenda").toString());
    QCOMPARE(linhas, QStringList({"10 20 12 [CARLOS] S", "11 0 0 [ ] N", "10 0 0 [ ] S"}));
    // A product on two items counts once, with both quantities, under its first item.
    QCOMPARE(os.cdsProdAntigo.size(), 2);
    QCOMPARE(os.cdsProdAntigo.at(0).CODPROD, 10);
    QCOMPARE(os.cdsProdAntigo.at(0).QTDE, 3.5);
    QCOMPARE(os.cdsProdAntigo.at(0).CODITEM, t.valor(0, "coditem").toLongLong());
    QCOMPARE(os.cdsProdAntigo.at(1).QTDE, 1.0);
    // Only product 10 has a weight: 3,5 units x 0,5 = 1,75.
    QCOMPARE(os.peso(), 1.75);
}

void TestEditorOS::totalsAreRewrittenFromTheItems()
{
    const qint64 n = ordemComItens();
    EditorOS os;
    QVERIFY(os.carrega(fx->db(), n));
    QVERIFY(os.total() && os.totalProdutos() && os.totalServicos());
    QCOMPARE(os.total()->TotalReal.toString(), QStringLiteral("115,00"));
    QCOMPARE(os.total()->Desconto.toString(), QStringLiteral("5,00"));
    QCOMPARE(os.total()->TotalLiquido.toString(), QStringLiteral("110,00"));
    // Products are the resale items (20 + 15 = 35) and services are the rest (80).
    QCOMPARE(os.totalProdutos()->TotalReal.toString(), QStringLiteral("35,00"));
    QCOMPARE(os.totalServicos()->TotalReal.toString(), QStringLiteral("80,00"));
    // Cost of the sale: qt x (punit - vllucro) = 2x8 + 1x78 + 1.5x8.
    QCOMPARE(os.total()->VLPCUSTOVENDA.toString(), QStringLiteral("106,00"));
    // The real cost is qt x pcusto: 2x4 + 1x4 + 1,5x4 = 18.
    QCOMPARE(os.total()->VLPCUSTOVENDAREAL.toString(), QStringLiteral("18,00"));

    os.gravaTotais(fx->db());
    const Row p = fx->db().row(QStringLiteral("SELECT * FROM pedido WHERE numped = ?"), {n}).value();
    QCOMPARE(p.number("vltotal"), 115.0);
    QCOMPARE(p.number("vlliquido"), 110.0);
    QCOMPARE(p.number("vldesconto"), 5.0);
    // vlcomissao adds each item's 1,00 without weighting by quantity, so 3 items give 3.
    QCOMPARE(p.number("vlcomissao"), 3.0);
    QCOMPARE(p.number("vlpcustovenda"), 106.0);
    QCOMPARE(p.number("vlpcustovendareal"), 18.0);
    // PercComiss = 3 / 110 x 100 = 2,727 and perlucroreal = (110 - 18) / 110 x 100 = 83,636, both
    // taken over the net total.
    QCOMPARE(qRound(p.number("PercComiss") * 1000), 2727);
    QCOMPARE(qRound(p.number("perlucroreal") * 1000), 83636);
    // perlucro is the sum of qt x vllucro over the gross: (2x2 + 1x2 + 1,5x2) / 115 x 100 = 9 /
    // 115 x 100 = 7,826. 115 - 9 is also the 106 cost above.
    QCOMPARE(p.number("perlucro"), 7.826);
    // gravaTotais writes vlliquido both to the row and to the editor, without marking it as
    // changed.
    QCOMPARE(os.valor("vlliquido").toDouble(), 110.0);
    // The status typed in the editor is still to be written.
    QVERIFY(os.alterados().contains("status") && !os.alterados().contains("vlliquido"));

    // A net total of zero divides nothing; an order without items is all zeros.
    fx->db().execute(QStringLiteral("UPDATE pedido SET vldesconto = 115 WHERE numped = ?"), {n});
    os.gravaTotais(fx->db());
    // A discount equal to the gross makes the net zero, and both percentages are stored as 0
    // instead of being divided by it.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT PercComiss + perlucroreal FROM pedido WHERE numped = ?"), {n}).toDouble(), 0.0);
    fx->db().execute(QStringLiteral("DELETE FROM pedidoitens"));
    os.gravaTotais(fx->db());
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vltotal + vlliquido + vldesconto + vlcomissao FROM pedido WHERE numped = ?"), {n})
                 .toDouble(),
             0.0);
}

void TestEditorOS::creditCheck_data()
{
    QTest::addColumn<int>("moeda");            // the order's tender
    QTest::addColumn<double>("pedido");        // the order's items
    QTest::addColumn<int>("venceHaDias");      // the open cheque of 400,00 fell due this many days ago
    QTest::addColumn<int>("diasCliente");      // days of arrears the customer may have
    QTest::addColumn<QString>("vendeAtraso");  // cadparametos.VendeCliAtraso
    QTest::addColumn<int>("liberacao");        // credit release: 0 none, 1 this order, 2 another order
    QTest::addColumn<QString>("mensagem");

    // Customer 40 has a limit of 1000 and an open cheque of 400, so an order of 600 reaches the
    // limit exactly and is refused, while 599,99 stays under it.
    const QString limite = QStringLiteral("Cliente sem limite de crédito suficiente para esta operação");
    const QString atraso = QStringLiteral("Existem títulos em atraso deste cliente.");
    // A venceHaDias of -10 puts the cheque's due date ten days ahead, so only the limit matters in
    // the first four rows.
    QTest::newRow("limit equal to titles plus order") << 2 << 600.0 << -10 << 0 << "N" << 0 << limite;
    QTest::newRow("a cent under the limit") << 2 << 599.99 << -10 << 0 << "N" << 0 << QString();
    QTest::newRow("released for this order") << 2 << 600.0 << -10 << 0 << "N" << 1 << QString();
    QTest::newRow("released for another order") << 2 << 600.0 << -10 << 0 << "N" << 2 << limite;
    QTest::newRow("paid in cash") << 1 << 5000.0 << 30 << 0 << "N" << 0 << QString();
    // Six days late exceeds MaxDiasAtraso 5; five days late does not, and neither does a title due
    // today.
    QTest::newRow("overdue beyond the general days") << 2 << 10.0 << 6 << 0 << "N" << 0 << atraso;
    QTest::newRow("overdue within the general days") << 2 << 10.0 << 5 << 0 << "N" << 0 << QString();
    QTest::newRow("due today") << 2 << 10.0 << 0 << 0 << "N" << 0 << QString();
    // A nonzero diasAtraso on the customer replaces the general five: 10 tolerates six days late,
    // while 2 refuses a three-day delay that the general rule would allow.
    QTest::newRow("customer's own days tolerate it") << 2 << 10.0 << 6 << 10 << "N" << 0 << QString();
    QTest::newRow("customer's own days are fewer") << 2 << 10.0 << 3 << 2 << "N" << 0 << atraso;
    // A release, or VendeCliAtraso 'S', lets arrears through; paying in tender 1 skips both checks
    // even for 5000 and 30 days late.
    QTest::newRow("overdue released") << 2 << 10.0 << 30 << 0 << "N" << 1 << QString();
    QTest::newRow("shop sells to late payers") << 2 << 10.0 << 30 << 0 << "S" << 0 << QString();
    // 900 + 400 also exceeds the limit, yet the arrears message is the one raised.
    QTest::newRow("arrears come before the limit") << 2 << 900.0 << 30 << 0 << "N" << 0 << atraso;
}

void TestEditorOS::creditCheck()
{
    QFETCH(int, moeda);
    QFETCH(double, pedido);
    QFETCH(int, venceHaDias);
    QFETCH(int, diasCliente);
    QFETCH(QString, vendeAtraso);
    QFETCH(int, liberacao);
    QFETCH(QString, mensagem);
    // UsaLimCred 'S' turns the limit check on for every row.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET VendeCliAtraso = ?, UsaLimCred = 'S'"), {vendeAtraso});
    fx->db().execute(QStringLiteral("UPDATE cadcliente SET diasAtraso = ? WHERE codcli = 40"), {diasCliente});
    fx->insert(QStringLiteral("contasreceber"), {{"codcli", 40}, {"moeda", 2}, {"vlliq", 400},
                                                 {"dtvencimento", agora.date().addDays(-venceHaDias)}});
    // Card and cash titles are no debt of the customer.
    fx->insert(QStringLiteral("contasreceber"), {{"codcli", 40}, {"moeda", 3}, {"vlliq", 700},
                                                 {"dtvencimento", agora.date().addDays(-40)}});
    // The order as the desk hands it over: paid by the tender of the row.
    const qint64 n = fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"CodMoeda", moeda}, {"TipoOS", "S"}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codprod", 11}, {"qt", 1}, {"punit", pedido}, {"vlliq", pedido}});
    // Release 1 carries this order's number; release 2 uses n + 1, an order that does not exist
    // here.
    if (liberacao)
        fx->insert(QStringLiteral("liberacoes"), {{"codcli", 40}, {"Pedido", liberacao == 1 ? n : n + 1}});
    EditorOS os;
    QVERIFY(os.carrega(fx->db(), n));
    try {
        // The tender is read from the loaded order, as the desk would pass it.
        VerificaCredito(fx->db(), 40, os.NumOSAtual, os.valor("CodMoeda").toLongLong());
        QCOMPARE(QString(), mensagem);
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(r.titulo, QStringLiteral("Atenção"));
        QVERIFY(r.icone == Recusa::Icone::Aviso);
    }
}

void TestEditorOS::arrearsWarningCountsOnlyDebts()
{
    QVERIFY(!clientePodeEstarEmAtraso(fx->db(), 40));
    // Overdue titles in tenders 1, 3 and 4 do not make the customer late.
    for (int moeda : {1, 3, 4})
        fx->insert(QStringLiteral("contasreceber"),
                   {{"codcli", 40}, {"moeda", moeda}, {"vlliq", 50}, {"dtvencimento", agora.date().addDays(-20)}});
    QVERIFY(!clientePodeEstarEmAtraso(fx->db(), 40));
    QCOMPARE(debitosEmAtraso(fx->db(), 40).tamanho(), 0);
    // A cheque due today is not yet late.
    fx->insert(QStringLiteral("contasreceber"), {{"codcli", 40}, {"moeda", 2}, {"vlliq", 50}, {"dtvencimento", agora.date()}});
    QVERIFY(!clientePodeEstarEmAtraso(fx->db(), 40));
    fx->insert(QStringLiteral("contasreceber"),
               {{"codcli", 40}, {"moeda", 2}, {"vlliq", 60}, {"numped", 77}, {"dtvencimento", agora.date().addDays(-1)}});
    QVERIFY(clientePodeEstarEmAtraso(fx->db(), 40));
    const Tabela d = debitosEmAtraso(fx->db(), 40);
    QCOMPARE(d.tamanho(), 1);
    QCOMPARE(d.valor(0, "numped").toInt(), 77);
    // Due yesterday, so one day late.
    QCOMPARE(d.valor(0, "dias").toInt(), 1);
    // A paid title is no longer due.
    fx->db().execute(QStringLiteral("UPDATE contasreceber SET dtquitacao = CURRENT_DATE"));
    QVERIFY(!clientePodeEstarEmAtraso(fx->db(), 40));
    // Overdue titles that add up to nothing: 0,10 + 0,20 - 0,30 summed in DOUBLE is 5,55e-17, no debt.
    for (double v : {0.1, 0.2, -0.3})
        fx->insert(QStringLiteral("contasreceber"),
                   {{"codcli", 40}, {"moeda", 2}, {"vlliq", v}, {"dtvencimento", agora.date().addDays(-5)}});
    QVERIFY(fx->db().scalar(QStringLiteral("SELECT SUM(vlliq) FROM contasreceber WHERE dtquitacao IS NULL")).toDouble() > 0);
    QVERIFY(!clientePodeEstarEmAtraso(fx->db(), 40));
}

void TestEditorOS::customerSearches()
{
    // Customer 1 is found only for an order that already has it.
    QVERIFY(!clienteOS(fx->db(), QStringLiteral("1")));
    QVERIFY(clienteOS(fx->db(), QStringLiteral("1"), true));
    // The code "4-0" finds customer 40, and an empty code finds nobody.
    QCOMPARE(clienteOS(fx->db(), QStringLiteral("4-0"))->text("cliente"), QStringLiteral("MARIA SOUZA"));
    QVERIFY(!clienteOS(fx->db(), QString()));

    const QList<QPair<QVariant, QString>> tipos = {{"T", "TAXISTA"}, {"R", "REVENDA"}, {"P", "SEGURANÇA PÚBLICA"},
                                                   {"C", "VENDA DIRETA"}, {QVariant(), "VENDA DIRETA"}};
    int codigo = 50;
    for (const auto &[tipo, texto] : tipos) {
        // Codes 50 to 54 get T, R, P, C and no type; C and a null type both read VENDA DIRETA.
        fx->insert(QStringLiteral("cadcliente"), {{"codcli", codigo}, {"cliente", "CLIENTE " + texto}, {"tipovenda", tipo}});
        QCOMPARE(textoTipoVenda(clienteOS(fx->db(), QString::number(codigo++))), texto);
    }
    QCOMPARE(textoTipoVenda(std::nullopt), QStringLiteral("VENDA DIRETA"));
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 60}, {"cliente", ""}, {"apelido", "SEM NOME"}});

    // Joins the codes in the order the search returns them, so the expectations below also pin
    // that order.
    const auto codigos = [](const Tabela &t) {
        QStringList c;
        for (int i = 0; i < t.tamanho(); ++i)
            c << t.valor(i, "codcli").toString();
        return c.join(' ');
    };
    // An empty filter lists every named customer, whatever the sale type chosen.
    QCOMPARE(procuraClientesOS(fx->db(), CampoProcuraCliente::ClienteApelido, TipoVendaProcura::Taxista, QString()).tamanho(), 7);
    // Direct sales: every type but R, T, C and M, and none at all.
    QCOMPARE(codigos(procuraClientesOS(fx->db(), CampoProcuraCliente::ClienteApelido, TipoVendaProcura::VendaDireta,
                                       QStringLiteral("CLIENTE"))),
             QStringLiteral("52 54"));
    QCOMPARE(codigos(procuraClientesOS(fx->db(), CampoProcuraCliente::ClienteApelido, TipoVendaProcura::Taxista,
                                       QStringLiteral("CLIENTE"))),
             QStringLiteral("50"));
    // A "%" typed is a letter, not a wildcard.
    QCOMPARE(procuraClientesOS(fx->db(), CampoProcuraCliente::ClienteApelido, TipoVendaProcura::Todos, QStringLiteral("%")).tamanho(), 0);

    // The plate and chassis search: one line per vehicle, service orders only, never customer 1.
    for (const auto &[cli, placa, tipoos] : {std::tuple{40, "ABC1234", "S"}, std::tuple{40, "ABC1234", "S"},
                                             std::tuple{40, "XYZ9876", "S"}, std::tuple{40, "VEN0001", ""},
                                             std::tuple{1, "ABC0001", "S"}})
        fx->insert(QStringLiteral("pedido"), {{"codcli", cli}, {"placa", placa}, {"tipoos", tipoos}});
    // Five orders collapse to two lines: the repeated ABC1234 counts once, and both the order with
    // an empty tipoos and customer 1's order drop out.
    const Tabela v = buscaClientesChassi(fx->db(), CampoBuscaChassi::Cliente, QString());
    QStringList placas;
    for (int i = 0; i < v.tamanho(); ++i)
        placas << v.valor(i, "codcli").toString() + ":" + v.valor(i, "placa").toString();
    // The lines are sorted before comparing, so the search's own order is not checked here.
    placas.sort();
    QCOMPARE(placas, QStringList({"40:ABC1234", "40:XYZ9876"}));
}

TALISCAR_TEST(TestEditorOS)
#include "tst_editoros.moc"
