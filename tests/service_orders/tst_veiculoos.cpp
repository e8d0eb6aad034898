/*
 * Checks the order-screen helpers for vehicles, technicians, customer phones, appointments and
 * prices by tender. Each helper is called directly on the fixture database and judged by what it
 * returns or writes. init empties the database and adds three customers: code 1 named CONSUMIDOR,
 * 40 with a first phone, and 41. Each test builds on these by inserting its own orders, products
 * and staff. Refusals reach the tests as Recusa exceptions carrying a message, which the tests
 * either catch and read or expect to be thrown.
 */
#include "AgendaRapida.h"
#include "DbFixture.h"
#include "PrecoFormaPgto.h"
#include "Recusa.h"
#include "TecnicosOS.h"
#include "TestMain.h"
#include "VeiculoOS.h"

#include <QTest>

// The vehicle look-ups, the technicians, the phone and appointment, and prices by tender.
class TestVeiculoOS : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void suggestionsAndLookUps();
    void vehiclesOfTheCustomerAndHistory();
    void technicians();
    void phoneAndAppointment_data();
    void phoneAndAppointment();
    void priceByTender();

private:
    // Created once and emptied in each init.
    std::unique_ptr<DbFixture> fx;
};

void TestVeiculoOS::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestVeiculoOS::init()
{
    fx->clear();
    // Customer 1 is the one whose plates the suggestions leave out.
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 1}, {"cliente", "CONSUMIDOR"}});
    // tel1 is set so the phone test can show that it survives a change to tel2.
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "MARIA SOUZA"}, {"tel1", "(11)3333-4444"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 41}, {"cliente", "JOSE LIMA"}});
}

void TestVeiculoOS::suggestionsAndLookUps()
{
    fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"placa", "ABC1234"}, {"Marca", "FIAT"}, {"numchassi", "9BW111"}});
    fx->insert(QStringLiteral("pedido"), {{"codcli", 41}, {"placa", "ABC1234"}, {"Marca", "VW"}, {"Cor", "AZUL"}});
    fx->insert(QStringLiteral("pedido"), {{"codcli", 1}, {"placa", "ABC9999"}, {"Marca", "FORD"}});
    fx->insert(QStringLiteral("cadveiculo"), {{"placa", "ABD0001"}});
    // Plates of the anonymous customer are left out; registered vehicles come in.
    QCOMPARE(sugestoesVeiculo(fx->db(), CampoVeiculo::Placa, QStringLiteral("AB")), QStringList({"ABC1234", "ABD0001"}));
    // Matches anywhere in the make, since FORD contains O; the customer-1 exclusion is for plates
    // only, because FORD comes from that customer's order.
    QCOMPARE(sugestoesVeiculo(fx->db(), CampoVeiculo::Marca, QStringLiteral("O")), QStringList({"FORD"}));
    // The underscore is taken literally, not as a wildcard, so nothing matches.
    QCOMPARE(sugestoesVeiculo(fx->db(), CampoVeiculo::Marca, QStringLiteral("_")), QStringList());
    // The latest order of the plate gives customer and vehicle; the chassis is matched whole.
    const Row r = ultimaOSPelaPlaca(fx->db(), QStringLiteral("ABC1234")).value();
    QCOMPARE(r.text("codcli") + r.text("Marca") + r.text("Cor"), QStringLiteral("41VWAZUL"));
    // A prefix of the plate finds nothing, so plates are matched whole.
    QVERIFY(!ultimaOSPelaPlaca(fx->db(), QStringLiteral("ABC123")));
    QCOMPARE(ultimaOSPeloChassi(fx->db(), QStringLiteral("9BW111"))->text("codcli"), QStringLiteral("40"));
    // The percent sign is not a wildcard here.
    QVERIFY(!ultimaOSPeloChassi(fx->db(), QStringLiteral("9BW%")));
}

void TestVeiculoOS::vehiclesOfTheCustomerAndHistory()
{
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 12}, {"nome", "CARLOS"}});
    const qint64 a = fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"placa", "ABC1234"}, {"Marca", "FIAT"}, {"codfunc", 12}});
    const qint64 b = fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"placa", "ABC1234"}, {"Marca", "FIAT UNO"}});
    fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"placa", "QWE5678"}, {"Marca", "VW"}});
    fx->insert(QStringLiteral("pedido"), {{"codcli", 40}});
    // Same plate with two makes: one line.
    QCOMPARE(veiculosDoCliente(fx->db(), 40).tamanho(), 2);
    // The text filters by plate, leaving only QWE5678.
    QCOMPARE(veiculosDoCliente(fx->db(), 40, QStringLiteral("QWE")).tamanho(), 1);
    QCOMPARE(veiculosDoCliente(fx->db(), 41).tamanho(), 0);

    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "ZINCO"}, {"revenda", "S"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 11}, {"descricao", "ALINHAMENTO"}, {"revenda", "N"}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", a}, {"codprod", 11}, {"qt", 1}, {"vlliq", 50}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", a}, {"codprod", 10}, {"qt", 2}, {"vlliq", 8}});
    // The history of ABC1234, newest order first, with the employee name joined from cadfunc.
    const Tabela h = historicoVeiculo(fx->db(), QStringLiteral("ABC1234"));
    QCOMPARE(h.tamanho(), 2);
    QCOMPARE(h.valor(0, "numped").toLongLong(), b);
    // Order a has codfunc 12, so its row carries CARLOS.
    QCOMPARE(h.valor(1, "nome").toString(), QStringLiteral("CARLOS"));
    const Tabela itens = itensHistorico(fx->db(), a);
    // servico reads N for an item sold for resale (revenda S) and S for the other, with ZINCO
    // listed first.
    QCOMPARE(itens.valor(0, "descricao").toString() + itens.valor(0, "servico").toString(), QStringLiteral("ZINCON"));
    QCOMPARE(itens.valor(1, "descricao").toString() + itens.valor(1, "servico").toString(), QStringLiteral("ALINHAMENTOS"));
}

void TestVeiculoOS::technicians()
{
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 12}, {"nome", "CARLOS"}, {"recebecomissao", "S"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 13}, {"nome", "CARLA"}, {"recebecomissao", "N"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 14}, {"nome", "JOAO CARLOS"}, {"recebecomissao", "S"}});
    // Only employees with recebecomissao S count as technicians; an empty code is not one.
    QVERIFY(tecnicoOS(fx->db(), QStringLiteral("12")));
    QVERIFY(!tecnicoOS(fx->db(), QStringLiteral("13")));
    QVERIFY(!tecnicoOS(fx->db(), QString()));
    // CARLA is left out for taking no commission, and JOAO CARLOS because the search matches the
    // start of the name, leaving only code 12.
    const Tabela t = procuraTecnicosOS(fx->db(), QStringLiteral("CARL"));
    QCOMPARE(t.tamanho(), 1);
    QCOMPARE(t.valor(0, "codfunc").toInt(), 12);

    const qint64 n = fx->insert(QStringLiteral("pedido"), {{"codcli", 40}});
    // Turns the Recusa thrown by podeDirecionarTecnico into its message; an empty string means the
    // order may be redirected.
    const auto recusa = [&](qint64 numped) {
        try {
            podeDirecionarTecnico(fx->db(), numped);
            return QString();
        } catch (const Recusa &r) {
            return r.mensagem;
        }
    };
    QCOMPARE(recusa(n), QStringLiteral("Pedido sem itens lançado"));
    const qint64 item = fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codprod", 11}, {"codfunc", 12}, {"vlcomissao", 7}});
    QCOMPARE(recusa(n), QString());
    // Moves the item to employee 14; the commission value stays at 7, as the next query shows.
    direcionaTecnico(fx->db(), n, item, 14);
    const Row r = fx->db().row(QStringLiteral("SELECT codfunc, vlcomissao FROM pedidoitens WHERE coditem = ?"), {item}).value();
    QCOMPARE(r.text("codfunc") + "/" + r.text("vlcomissao"), QStringLiteral("14/7"));
    // The only order gets a billing date, after which redirection is refused.
    fx->db().execute(QStringLiteral("UPDATE pedido SET dtfatura = CURRENT_DATE"));
    QCOMPARE(recusa(n), QStringLiteral("Pedido já passou pelo caixa"));
}

void TestVeiculoOS::phoneAndAppointment_data()
{
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QDate>("agenda");
    // Thirty days on from this Monday is a Wednesday, which is kept as is.
    QTest::newRow("a weekday") << QDate(2026, 12, 14) << QDate(2027, 1, 13);
    // Thirty days on lands on a Sunday, so the appointment moves to the following Monday.
    QTest::newRow("thirty days ahead is a Sunday") << QDate(2026, 12, 4) << QDate(2027, 1, 4);
}

void TestVeiculoOS::phoneAndAppointment()
{
    QFETCH(QDate, hoje);
    QFETCH(QDate, agenda);
    // The suggested date is thirty days ahead, moved one day later when that day is a Sunday.
    QCOMPARE(dataProximoServico(hoje), agenda);
    // Ties both rows together: the result is a Monday exactly when thirty days ahead is a Sunday.
    QCOMPARE(agenda.dayOfWeek() == Qt::Monday, hoje.addDays(30).dayOfWeek() == Qt::Sunday);

    // Slot 2 writes tel2 and leaves tel1 as init set it.
    alteraTelefoneCliente(fx->db(), 40, 2, QStringLiteral("(11)98765-4321"));
    const Row c = fx->db().row(QStringLiteral("SELECT tel1, tel2 FROM cadcliente WHERE codcli = 40")).value();
    QCOMPARE(c.text("tel1") + " " + c.text("tel2"), QStringLiteral("(11)3333-4444 (11)98765-4321"));

    // No code means a new appointment; passing the returned code back makes the next call update
    // that same row.
    const qint64 cod = gravaAgendamento(fx->db(), {std::nullopt, 40, QStringLiteral("ABC1234"), agenda, QStringLiteral("REVISAO")});
    gravaAgendamento(fx->db(), {cod, 40, QStringLiteral("ABC1234"), agenda, QStringLiteral("REVISAO E OLEO")});
    const Row a = fx->db().row(QStringLiteral("SELECT * FROM cadagenda")).value();
    QCOMPARE(fx->count(QStringLiteral("cadagenda")), 1);
    // A new appointment is stored with status A, and the update replaced the service text.
    QCOMPARE(a.text("status") + a.text("servico") + a.text("codcli"), QStringLiteral("AREVISAO E OLEO40"));
    QCOMPARE(a.value("dtagendamento").toDate(), agenda);
    QVERIFY(a.isNull("dtservico") && a.isNull("hrservico"));
    // A nine-character plate is refused with Recusa, and no row is written, as the count after it
    // shows.
    QVERIFY_THROWS_EXCEPTION(Recusa, gravaAgendamento(fx->db(), {std::nullopt, 40, QStringLiteral("ABC12345X"), agenda, {}}));
    QCOMPARE(fx->count(QStringLiteral("cadagenda")), 1);
}

void TestVeiculoOS::priceByTender()
{
    // Tender kinds D, CH and CC: only D has a percent, 10, while CC has a row with an empty one
    // and CH has no row at all.
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 1}, {"moeda", "DINHEIRO"}, {"tipo", "D"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 2}, {"moeda", "CHEQUE"}, {"tipo", "CH"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 3}, {"moeda", "CARTAO"}, {"tipo", "CC"}});
    fx->insert(QStringLiteral("caddesconto"), {{"tipo", "D"}, {"perdesc", 10}});
    fx->insert(QStringLiteral("caddesconto"), {{"tipo", "CC"}, {"perdesc", QVariant()}});
    fx->insert(QStringLiteral("cadmarcas"), {{"codmarca", 3}, {"marca", "BOSCH"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "PASTILHA"}, {"revenda", "S"}, {"prpadrao", 12.5},
                                           {"punit", 14}, {"excluido", "N"}, {"CodMarca", 3}, {"ean13", "789100"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 11}, {"descricao", "FILTRO"}, {"revenda", "S"}, {"prpadrao", 0},
                                           {"punit", 20}, {"excluido", "N"}, {"referencia", "REF-77"}, {"qtestoque", 2}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 12}, {"descricao", "TROCA DE OLEO"}, {"revenda", "N"}, {"punit", 30},
                                           {"prpadrao", 25}, {"excluido", "N"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 13}, {"descricao", "PASTILHA VELHA"}, {"revenda", "S"}, {"punit", 9},
                                           {"excluido", "S"}});

    // Lists all items with no search text; the loop turns each row into code, make and five
    // prices.
    const Tabela t = listaPrecoFormaPgto(fx->db(), QString(), TipoItemPreco::Todos, false);
    QStringList linhas;
    for (int i = 0; i < t.tamanho(); ++i) {
        QStringList l{t.valor(i, "CODIGO").toString(), t.valor(i, "marca").toString()};
        for (const char *c : {"PRECO", "DINHEIRO", "DEBITO", "CARTAO", "CHEQUE"})
            l << QString::number(t.valor(i, c).toDouble());
        linhas << l.join(' ');
    }
    // No percent for the kind (no row, or an empty one): the base price.
    QCOMPARE(linhas, QStringList({"11  20 18 20 20 20", "10 BOSCH 12.5 11.25 12.5 12.5 12.5", "12  25 30 30 30 30"}));
    // The search text matches the start of ean13 (789100) here and the start of referencia below.
    QCOMPARE(listaPrecoFormaPgto(fx->db(), QStringLiteral("7891"), TipoItemPreco::Todos, false).tamanho(), 1);
    QCOMPARE(listaPrecoFormaPgto(fx->db(), QStringLiteral("REF-7"), TipoItemPreco::Todos, false).tamanho(), 1);
    // Services only, which leaves item 12.
    QCOMPARE(listaPrecoFormaPgto(fx->db(), QString(), TipoItemPreco::Servicos, false).tamanho(), 1);
    QCOMPARE(listaPrecoFormaPgto(fx->db(), QString(), TipoItemPreco::Produtos, true).tamanho(), 1);

    // The pick prices as the list does.
    QCOMPARE(precoPorFormaPgto(fx->db(), 10, 1)->toString(), QStringLiteral("11,25"));
    QCOMPARE(precoPorFormaPgto(fx->db(), 10, 2)->toString(), QStringLiteral("12,50"));
    QCOMPARE(precoPorFormaPgto(fx->db(), 10, 3)->toString(), QStringLiteral("12,50"));
    // For the service item the cash price is 30,00, matching the list's DINHEIRO column rather
    // than PRECO.
    QCOMPARE(precoPorFormaPgto(fx->db(), 12, 1)->toString(), QStringLiteral("30,00"));
    // An unknown product gives an empty result.
    QVERIFY(!precoPorFormaPgto(fx->db(), 99, 1));
}

TALISCAR_TEST(TestVeiculoOS)
#include "tst_veiculoos.moc"
