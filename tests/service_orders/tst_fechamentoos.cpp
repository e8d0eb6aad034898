/*
 * Tests saving, closing, cancelling and discounting service orders, with the print and workshop
 * queues they fill and the receipts they print. The fixture's clock is pinned in init, which seeds
 * a parameters row, a cash tender, a customer, an employee, three sections, goods and services,
 * and one order whose number is kept in ordem. The item helper adds order lines and fila reads the
 * print queue back as compact text, so queue contents compare as one string. Failure injection,
 * parallel workstations and database fingerprints check that each operation either writes all its
 * changes or none and that refusals leave the tables as they were.
 */
#include "ComandaOS.h"
#include "DbFixture.h"
#include "Dourado.h"
#include "DescontosOS.h"
#include "Estacoes.h"
#include "Falhas.h"
#include "FechamentoOS.h"
#include "ItensOS.h"
#include "OrdemServico.h"
#include "Recusa.h"
#include "TestMain.h"

#include <QFile>
#include <QTest>

// Closing the order: the checks, the print and workshop queues, cancelling, discounts and the
// receipts.
class TestFechamentoOS : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void saveChecks_data();
    void saveChecks();
    void closingTwiceKeepsTheFirstMoments();
    void printQueue();
    void workshopQueue();
    void cancelGivesBackGoodsOnly();
    void closingAndCancellingAreAllOrNothing();
    void losersAreTold_data();
    void losersAreTold();
    void itemsWrittenWhileTheOrderIsCancelled();
    void orderDiscounts();
    void discountsAboveTheTotalWriteNothing();
    void specialDiscount();
    void receipts();

private:
    // Inserts an order line with vlliq computed as qt × punit and CodImpressora defaulting to 1,
    // and returns the value fx->insert gives, which callers use as the line's coditem.
    qint64 item(qint64 numped, int codprod, double qt, double punit, int codImpressora = 1);
    // Each imprimir row of the order, taken in id order, becomes codprod:qtde followed by
    // impressao and TIPO, e.g. "10:3NC". Rows are joined by spaces, and the result is empty when
    // there are none.
    QString fila(qint64 numped);
    std::unique_ptr<DbFixture> fx;
    // Number of the order inserted by init; it changes with every test.
    qint64 ordem = 0;
};

namespace {

// The refusal's message, or nothing when the operation went through.
QString recusado(const std::function<void()> &f)
{
    // Only Recusa is caught, so any other exception still propagates and fails the test.
    try {
        f();
        return QString();
    } catch (const Recusa &r) {
        return r.mensagem;
    }
}

} // namespace

void TestFechamentoOS::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestFechamentoOS::init()
{
    fx->clear();
    // The clock is pinned so that HrSaida and the customer's visit dates come out at a known
    // moment.
    fx->pinClock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    // MaxDescPed 0 is treated as no limit on order discounts, as
    // discountsAboveTheTotalWriteNothing relies on.
    fx->insert(QStringLiteral("cadparametos"), {{"MaxDescPed", 0}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 1}, {"moeda", "DINHEIRO"}, {"tipo", "D"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "MARIA JOSÉ"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 12}, {"nome", "CARLOS ANTÔNIO"}});
    // Sections PC and FT are queued for the workshop, while the unclassed N section is left out,
    // as workshopQueue checks.
    fx->insert(QStringLiteral("cadsecao"), {{"codsecao", 1}, {"secao", "PECAS"}, {"tpClasse", "PC"}});
    fx->insert(QStringLiteral("cadsecao"), {{"codsecao", 2}, {"secao", "FILTROS"}, {"tpClasse", "FT"}});
    fx->insert(QStringLiteral("cadsecao"), {{"codsecao", 3}, {"secao", "ACESSORIOS"}, {"tpClasse", "N"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "PASTILHA"}, {"revenda", "S"}, {"codsecao", 1}, {"qtestoque", 10}});
    // ImpOS "S" puts this good in the print queue.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 20}, {"descricao", "FILTRO"}, {"revenda", "S"}, {"codsecao", 2}, {"ImpOS", "S"},
                                           {"qtestoque", 10}});
    // ImpOS "N" keeps this good out of the print queue.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 30}, {"descricao", "TAPETE"}, {"revenda", "S"}, {"codsecao", 3}, {"ImpOS", "N"},
                                           {"qtestoque", 10}});
    // Services (revenda "N") carry an ordemAtendimento rank: 41 is rank 0, 42 rank 1 and 40 rank
    // 2.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 40}, {"descricao", "ALINHAMENTO"}, {"revenda", "N"}, {"ordemAtendimento", 2}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 41}, {"descricao", "MECÂNICA"}, {"revenda", "N"}, {"ordemAtendimento", 0}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 42}, {"descricao", "BALANCEAMENTO"}, {"revenda", "N"}, {"ordemAtendimento", 1}});
    ordem = fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"CodMoeda", 1}, {"CodForma", 1}, {"codfunc", 12}, {"placa", "ABC1234"},
                                                  {"modelo", "UNO"}, {"Cor", "AZUL"}, {"vldesconto", 0}});
}

qint64 TestFechamentoOS::item(qint64 numped, int codprod, double qt, double punit, int codImpressora)
{
    // vlliq is fixed when the line is inserted; tests that later change qt must also update vlliq
    // themselves if they need them to agree.
    return fx->insert(QStringLiteral("pedidoitens"), {{"numped", numped}, {"codprod", codprod}, {"qt", qt}, {"punit", punit},
                                                      {"vlliq", qt * punit}, {"CodImpressora", codImpressora}});
}

QString TestFechamentoOS::fila(qint64 numped)
{
    QStringList l;
    for (const Row &r : fx->db().rows(QStringLiteral("SELECT codprod, qtde, impressao, TIPO FROM imprimir WHERE numped = ? ORDER BY id"),
                                      {numped}))
        l << QStringLiteral("%1:%2%3%4").arg(r.text("codprod"), r.text("qtde"), r.text("impressao"), r.text("TIPO"));
    return l.join(' ');
}

void TestFechamentoOS::saveChecks_data()
{
    QTest::addColumn<QString>("codcli");
    QTest::addColumn<QVariant>("moeda");
    QTest::addColumn<QVariant>("forma");
    QTest::addColumn<double>("desconto");
    QTest::addColumn<bool>("itens");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("ready") << "40" << QVariant(1) << QVariant(1) << 0.0 << true << QString();
    QTest::newRow("negative discount") << "40" << QVariant(1) << QVariant(1) << -1.0 << true
                                       << "Desconto inválido, por favor, corrigir antes de prosseguir";
    QTest::newRow("no customer") << "" << QVariant(1) << QVariant(1) << 0.0 << true << "Antes de Salvar por favor informar Cliente";
    QTest::newRow("no items") << "40" << QVariant(1) << QVariant(1) << 0.0 << false << "Não há itens nesta \"OS\" ";
    QTest::newRow("tender 0") << "40" << QVariant(0) << QVariant(1) << 0.0 << true
                              << "Por favor, indique uma CONDIÇÃO DE PAGAMENTO para prosseguir";
    QTest::newRow("no payment form") << "40" << QVariant(1) << QVariant() << 0.0 << true
                                     << "Por favor, indique uma FORMA DE PAGAMENTO para prosseguir";
}

void TestFechamentoOS::saveChecks()
{
    QFETCH(QString, codcli);
    QFETCH(QVariant, moeda);
    QFETCH(QVariant, forma);
    QFETCH(double, desconto);
    QFETCH(bool, itens);
    QFETCH(QString, mensagem);
    // There is only one order, so this sets that order's discount for the row under test.
    fx->db().execute(QStringLiteral("UPDATE pedido SET vldesconto = ?"), {desconto});
    if (itens)
        item(ordem, 10, 1, 10);
    try {
        // Takes the order number, the customer code as text, the tender and the payment form. A
        // tender of 0 is refused like a missing one.
        verificaSalvamentoOS(fx->db(), {ordem, codcli, moeda, forma});
        // Reached only when nothing was thrown, so a row that expects a message fails here.
        QCOMPARE(QString(), mensagem);
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, mensagem);
    }
}

void TestFechamentoOS::closingTwiceKeepsTheFirstMoments()
{
    item(ordem, 10, 2, 10);
    // The arguments are the order, customer 40, technician 12 and no opened quantities. The net
    // value 20 is 2 × 10.
    fechaOS(fx->db(), {ordem, 40, 12, {}});
    const Row p = fx->db().row(QStringLiteral("SELECT * FROM pedido WHERE numped = ?"), {ordem}).value();
    QCOMPARE(p.value("HrSaida").toDateTime(), QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    QCOMPARE(p.integer("tecnico"), 12);
    QCOMPARE(p.number("vlliquido"), 20.0);
    // A later close a day on must keep HrSaida and dtprimeiroservico from the first close. It also
    // overwrites tecnico with null and moves dtultvisita to the later day.
    fx->pinClock(QDateTime(QDate(2026, 12, 11), QTime(15, 0)));
    fechaOS(fx->db(), {ordem, 40, QVariant(), {}});
    const Row q = fx->db().row(QStringLiteral("SELECT * FROM pedido WHERE numped = ?"), {ordem}).value();
    QCOMPARE(q.value("HrSaida").toDateTime(), QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    QVERIFY(q.isNull("tecnico"));
    const Row c = fx->db().row(QStringLiteral("SELECT dtultvisita, dtprimeiroservico FROM cadcliente WHERE codcli = 40")).value();
    QCOMPARE(c.value("dtultvisita").toDate(), QDate(2026, 12, 11));
    QCOMPARE(c.value("dtprimeiroservico").toDate(), QDate(2026, 12, 10));
}

void TestFechamentoOS::printQueue()
{
    // First save: the section-1 good and the good marked for separation; nothing else.
    const qint64 a = item(ordem, 10, 2, 10);
    item(ordem, 20, 1.5, 10);
    item(ordem, 30, 1, 10);
    item(ordem, 40, 1, 50);
    fechaOS(fx->db(), {ordem, 40, 12, {}});
    // Product 10 is in section 1 and product 20 is marked ImpOS "S". Product 30 (ImpOS "N") and
    // the service 40 are not queued. A fractional quantity is kept as 1.5.
    QCOMPARE(fila(ordem), QStringLiteral("10:2N 20:1.5N"));
    // After closing, every line's CodImpressora is back to 0.
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("CodImpressora <> 0")), 0);
    // Saved again without changes: the earlier rows go, none come.
    fechaOS(fx->db(), {ordem, 40, 12, {}});
    QCOMPARE(fila(ordem), QString());

    // Opened from the desk: 2 -> 5 gives 3 more, and a new item added last does not hide it.
    QHash<qint64, double> aberta{{a, 2}};
    fx->db().execute(QStringLiteral("UPDATE pedidoitens SET qt = 5 WHERE coditem = ?"), {a});
    item(ordem, 10, 1, 10);
    fechaOS(fx->db(), {ordem, 40, 12, aberta});
    // The new line's row (quantity 1) comes before the increase of 3 (5 − 2).
    QCOMPARE(fila(ordem), QStringLiteral("10:1N 10:3N"));
    // 5 -> 2: three back, marked "C".
    aberta = {{a, 5}};
    fx->db().execute(QStringLiteral("UPDATE pedidoitens SET qt = 2 WHERE coditem = ?"), {a});
    fechaOS(fx->db(), {ordem, 40, 12, aberta});
    // A decrease queues the difference, 5 − 2 = 3, with TIPO "C".
    QCOMPARE(fila(ordem), QStringLiteral("10:3NC"));
}

void TestFechamentoOS::workshopQueue()
{
    // A balancing and a mechanics service, a parts good, a filter good and an unclassed good.
    const qint64 mec = item(ordem, 41, 1, 50);
    item(ordem, 42, 1, 30);
    item(ordem, 10, 1, 10);
    item(ordem, 20, 1, 10);
    item(ordem, 30, 1, 10);
    // Returns true when at least one line was queued.
    QVERIFY(ColocaFilaProducao(fx->db(), ordem));
    QStringList linhas;
    for (const Row &r : fx->db().rows(QStringLiteral("SELECT * FROM servicos ORDER BY coditem")))
        linhas << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                      .arg(r.text("codprod"), r.text("ordemAtendimento"), r.text("tpClasse"), r.text("liberado"), r.text("status"),
                           r.text("OrdemDaFila"), r.text("pausado"));
    // Columns: codprod, ordemAtendimento, tpClasse, liberado, status, OrdemDaFila, pausado.
    // Services have an empty tpClasse, goods take rank 0 for PC and 1 for FT, and the unclassed
    // good 30 is absent.
    QCOMPARE(linhas, QStringList({"41 0  S A 10 N", "42 1  S A 10 N", "10 0 PC S A 10 N", "20 1 FT S A 10 N"}));
    const Row r = fx->db().row(QStringLiteral("SELECT * FROM servicos WHERE coditem = ?"), {mec}).value();
    QCOMPARE(r.text("cliente") + "|" + r.text("vendedor") + "|" + r.text("descricao") + "|" + r.text("placa") + "|" + r.text("codvendedor"),
             QStringLiteral("MARIA JOSE|CARLOS ANTONIO|MECANICA|ABC1234|12"));
    QVERIFY(!r.isNull("TimeFila") && !r.isNull("hrLiberado"));

    // A mechanic starts the mechanics; a service of the same sector added later starts with him.
    fx->db().execute(QStringLiteral("UPDATE servicos SET dtInicioServ = CURRENT_DATE, hrInicioServ = CURRENT_TIME, codmecanico = 77,"
                                    " mecanico = 'PEDRO' WHERE coditem = ?"),
                     {mec});
    const qint64 outro = item(ordem, 41, 1, 20);
    // Only the new line is added (five rows, not ten), and it inherits mechanic 77 from the
    // started line of the same rank.
    QVERIFY(ColocaFilaProducao(fx->db(), ordem));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT codmecanico FROM servicos WHERE coditem = ?"), {outro}).toInt(), 77);
    QCOMPARE(fx->count(QStringLiteral("servicos")), 5);

    // An order whose only service is of sector 2 releases sector 2 only.
    const qint64 n = fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"codfunc", 12}});
    item(n, 40, 1, 50);
    QVERIFY(ColocaFilaProducao(fx->db(), n));
    // The order's only service has rank 2 and is released ("2S") even though ranks 0 and 1 are
    // absent.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT CONCAT(ordemAtendimento, liberado) FROM servicos WHERE numped = ?"), {n}).toString(),
             QStringLiteral("2S"));
    // Only unclassed goods: nothing queued.
    const qint64 m = fx->insert(QStringLiteral("pedido"), {{"codcli", 40}});
    item(m, 30, 1, 10);
    // False because the only line is an unclassed good.
    QVERIFY(!ColocaFilaProducao(fx->db(), m));
}

void TestFechamentoOS::cancelGivesBackGoodsOnly()
{
    // Branch 2 holds 5 of product 10; cancelling for branch 2 must add the returned quantity
    // there.
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 2}, {"codprod", 10}, {"qt", 5}});
    item(ordem, 10, 2.5, 10);
    item(ordem, 20, 1, 10);
    item(ordem, 40, 1, 50);
    cancelaOS(fx->db(), ordem, 2);
    // 10 + 2.5 in cadprod and 5 + 2.5 in branch 2; service 40 keeps no stock.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 12.5);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 10")).toDouble(), 7.5);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT IFNULL(qtestoque, 0) FROM cadprod WHERE codprod = 40")).toDouble(), 0.0);
    // Cancelling deletes the order and all its lines.
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")) + fx->count(QStringLiteral("pedido")), 0);

    const qint64 faturado = fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"dtfatura", QDate(2026, 12, 10)}});
    // An invoiced order is refused and stays in place.
    QVERIFY_THROWS_EXCEPTION(Recusa, cancelaOS(fx->db(), faturado, 2));
    QCOMPARE(fx->count(QStringLiteral("pedido")), 1);
}

void TestFechamentoOS::closingAndCancellingAreAllOrNothing()
{
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 2}, {"codprod", 10}, {"qt", 5}});
    const qint64 a = item(ordem, 10, 2, 10);
    item(ordem, 20, 1, 10);
    // The tables the three operations may write, checked after each injected failure.
    const QStringList tabelas = {QStringLiteral("pedido"), QStringLiteral("pedidoitens"), QStringLiteral("cadcliente"),
                                 QStringLiteral("imprimir"), QStringLiteral("cadprod"), QStringLiteral("estoquef"),
                                 QStringLiteral("servicos")};
    ResultadoFalhas r = falhaEmCadaComando(fx->db(), tabelas, [&] { fechaOS(fx->db(), {ordem, 40, 12, {{a, 1}}}); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join('\n')));
    // Closing with an opened quantity is expected to issue at least eight commands.
    QVERIFY(r.comandos >= 8);
    r = falhaEmCadaComando(fx->db(), tabelas, [&] { ColocaFilaProducao(fx->db(), ordem); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join('\n')));
    r = falhaEmCadaComando(fx->db(), tabelas, [&] { cancelaOS(fx->db(), ordem, 2); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join('\n')));
    // The helper's final run completes the cancel, so the order is gone.
    QCOMPARE(fx->count(QStringLiteral("pedido")), 0);
}

void TestFechamentoOS::losersAreTold_data()
{
    QTest::addColumn<bool>("cancela"); // else the item is deleted
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("pedidos");  // left afterwards
    QTest::addColumn<int>("imprimir"); // cancellation rows for the print agent
    // Cancelling removes the order and leaves no print rows. Deleting the item keeps the order and
    // queues one cancellation row.
    QTest::newRow("cancelling the order") << true << pedidoEncerradoFora() << 0 << 0;
    QTest::newRow("deleting the item") << false << QStringLiteral("O item não existe mais nesta OS.") << 1 << 1;
}

void TestFechamentoOS::losersAreTold()
{
    QFETCH(bool, cancela);
    QFETCH(QString, mensagem);
    QFETCH(int, pedidos);
    QFETCH(int, imprimir);
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 2}, {"codprod", 10}, {"qt", 5}});
    const qint64 bem = item(ordem, 10, 2, 10);
    // Four workstations at once: one does it, the others are told and write nothing.
    const QStringList r = resultadosEmParalelo(fx->settings(), 4, [&](Database &db, int) {
        if (cancela)
            cancelaOS(db, ordem, 2);
        else
            excluiItemOS(db, {ordem, bem, false, false, 2});
    });
    // Exactly one station succeeds and the other three get the message.
    QCOMPARE(emOrdem(r), umFezOsOutrosSouberam(mensagem));
    // The 2 units return once, not four times: 10 + 2 in cadprod and 5 + 2 in branch 2.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 12.0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 10")).toDouble(), 7.0);
    QCOMPARE(fx->count(QStringLiteral("pedido")), pedidos);
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")), 0);
    QCOMPARE(fx->count(QStringLiteral("imprimir")), imprimir);
}

void TestFechamentoOS::itemsWrittenWhileTheOrderIsCancelled()
{
    for (int filial : {1, 2})
        fx->insert(QStringLiteral("estoquef"), {{"codfilial", filial}, {"codprod", 10}, {"qt", 10}});
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}});
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 2}});
    ItemOS novo;
    novo.numped = ordem;
    novo.codcli = 40;
    novo.produto = fx->db().row(QStringLiteral("SELECT * FROM cadprod WHERE codprod = 10")).value();
    novo.qt = 1;
    novo.punit = Money::fromCents(1000);
    // Each added line takes 1 unit of product 10 from branch 2 at 10,00.
    novo.codEmpresa = 2;
    // One workstation cancels while seven add goods: what was added before goes back to stock
    // with the order; what comes after is refused. No item outlives its order.
    const QStringList r = resultadosEmParalelo(fx->settings(), 8, [&](Database &db, int estacao) {
        if (estacao == 0)
            cancelaOS(db, ordem, 2);
        else
            gravaItemOS(db, novo);
    });
    // Station 0's cancel always goes through.
    QCOMPARE(r.at(0), QString());
    for (const QString &m : r.mid(1))
        QVERIFY2(m.isEmpty() || m == pedidoEncerradoFora(), qPrintable(m));
    QCOMPARE(fx->count(QStringLiteral("pedido")) + fx->count(QStringLiteral("pedidoitens")), 0);
    // Stock is back at 10 in cadprod and branch 2, so every unit taken by a line added before the
    // cancel was returned with it.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 10.0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 10 AND codfilial = 2")).toDouble(), 10.0);
}

void TestFechamentoOS::orderDiscounts()
{
    const auto pedido = [&] {
        const Row p = fx->db().row(QStringLiteral("SELECT * FROM pedido WHERE numped = ?"), {ordem}).value();
        // Formats percent, discount and net value, e.g. "10% 50 450".
        return QStringLiteral("%1% %2 %3").arg(p.number("percdesconto")).arg(p.number("vldesconto")).arg(p.number("vlliquido"));
    };
    // No items: nothing stored.
    QVERIFY(!descontoPorPercentualOS(fx->db(), ordem, Money::fromCents(1000)));
    QCOMPARE(pedido(), QStringLiteral("0% 0 0"));
    item(ordem, 10, 5, 100);
    // 10% of 5 × 100 = 500 is 50, which leaves 450.
    QCOMPARE(descontoPorPercentualOS(fx->db(), ordem, Money::fromCents(1000))->valor.toString(), QStringLiteral("50,00"));
    QCOMPARE(pedido(), QStringLiteral("10% 50 450"));
    // Makes the gross total 100 so values and percentages read alike.
    fx->db().execute(QStringLiteral("UPDATE pedidoitens SET qt = 1, vlliq = 100"));
    // 33,33 off 100 is 33,33%, which leaves 66,67.
    QCOMPARE(descontoPorValorOS(fx->db(), ordem, Money::fromCents(3333))->percentual.toString(), QStringLiteral("33,33"));
    QCOMPARE(pedido(), QStringLiteral("33.33% 33.33 66.67"));
    // The whole gross total as discount stores a zero net total safely, and can be taken back.
    descontoPorValorOS(fx->db(), ordem, Money::fromCents(10000));
    QCOMPARE(pedido(), QStringLiteral("100% 100 0"));
    // An empty amount removes the discount and restores the full net value.
    descontoPorValorOS(fx->db(), ordem, Money());
    QCOMPARE(pedido(), QStringLiteral("0% 0 100"));

    // The limit holds for the percent typed and for the one a value gives.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET MaxDescPed = 10"));
    descontoPorPercentualOS(fx->db(), ordem, Money::fromCents(1000));
    QCOMPARE(pedido(), QStringLiteral("10% 10 90"));
    QCOMPARE(recusado([&] { descontoPorPercentualOS(fx->db(), ordem, Money::fromCents(1001)); }),
             QStringLiteral("Máximo desconto permitido atingido"));
    // A percent over the limit also clears the discount already stored, instead of keeping the
    // earlier 10%.
    QCOMPARE(pedido(), QStringLiteral("0% 0 100"));
    // 5,00 off 100 is 5%, inside the limit; 11,00 would be 11%, which is refused and clears the
    // discount again.
    descontoPorValorOS(fx->db(), ordem, Money::fromCents(500));
    QCOMPARE(recusado([&] { descontoPorValorOS(fx->db(), ordem, Money::fromCents(1100)); }),
             QStringLiteral("Máximo desconto permitido atingido"));
    QCOMPARE(pedido(), QStringLiteral("0% 0 100"));
}

void TestFechamentoOS::discountsAboveTheTotalWriteNothing()
{
    // A 100,00 order without a limit on discounts.
    item(ordem, 10, 1, 100);
    // Stores the order's totals so the value refusals below measure against 100,00.
    gravaTotaisOS(fx->db(), ordem);
    const QStringList tabelas = {QStringLiteral("pedido"), QStringLiteral("pedidoitens")};
    const QString antes = impressaoDigital(fx->db(), tabelas);
    QCOMPARE(recusado([&] { descontoPorPercentualOS(fx->db(), ordem, Money::fromCents(15000)); }),
             QStringLiteral("O campo \"% DESCONTO\" aceita no máximo 100,00."));
    QCOMPARE(recusado([&] { descontoPorValorOS(fx->db(), ordem, Money::fromCents(10100)); }),
             QStringLiteral("O desconto não pode passar do total da OS (R$ 100,00)."));
    QCOMPARE(recusado([&] { descontoPorValorOS(fx->db(), ordem, Money::fromCents(-100)); }),
             QStringLiteral("O campo \"VALOR DESCONTO(R$)\" não aceita valor negativo."));
    // Unlike the limit refusals, these three refusals leave both tables exactly as they were.
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);

    // A discount given on 100,00 that the items no longer reach is not saved.
    descontoPorValorOS(fx->db(), ordem, Money::fromCents(8000));
    // Halves qt without touching vlliq; closing still refuses because the 80,00 discount exceeds
    // what the items now reach.
    fx->db().execute(QStringLiteral("UPDATE pedidoitens SET qt = 0.5"));
    const QString comDesconto = impressaoDigital(fx->db(), tabelas);
    QCOMPARE(recusado([&] { fechaOS(fx->db(), {ordem, 40, 12, {}}); }),
             QStringLiteral("O desconto é maior que o total da OS. Corrija o desconto antes de salvar."));
    QCOMPARE(impressaoDigital(fx->db(), tabelas), comDesconto);
}

void TestFechamentoOS::specialDiscount()
{
    const Money v = Money::fromCents(20000);
    const auto texto = [](const DescontoEspecial &d) {
        return d.percentual.toString() + " " + d.desconto.toString() + " " + d.liquido.toString();
    };
    // All three routes agree on 200,00: 15% is 30,00 off, which leaves 170,00.
    QCOMPARE(texto(CalculaPeloPercentual(v, Money::fromCents(1500))), QStringLiteral("15,00 30,00 170,00"));
    QCOMPARE(texto(CalculaPeloValorLiquido(v, Money::fromCents(17000))), QStringLiteral("15,00 30,00 170,00"));
    QCOMPARE(texto(CalculaPeloValorDesconto(v, Money::fromCents(3000))), QStringLiteral("15,00 30,00 170,00"));
    // With a zero total no refusal happens: the percent is 0 and the net value goes negative.
    QCOMPARE(texto(CalculaPeloValorDesconto(Money(), Money::fromCents(3000))), QStringLiteral("0,00 30,00 -30,00"));
    // Four places, ties to even: a third of the order.
    QCOMPARE(CalculaPeloValorDesconto(Money::fromCents(30000), Money::fromCents(10000)).percentual.raw(), 333333);
}

void TestFechamentoOS::receipts()
{
    DadosComanda d;
    d.empresa.set("FANTASIA", "AUTO CENTER BOA VIAGEM");
    d.empresa.set("ENDERECO", "AV. BRASIL ");
    d.empresa.set("numero", "1500");
    d.empresa.set("CIDADE", "CAMPINAS ");
    d.empresa.set("UF", "SP");
    d.empresa.set("telefone", "(19)3232-1000");
    d.usuario = QStringLiteral("ADMIN");
    d.agora = QDateTime(QDate(2026, 12, 10), QTime(14, 5, 9));
    d.numped = 123;
    d.dataPedido = QStringLiteral("10/12/2026");
    Row c;
    c.set("tipovenda", "P");
    c.set("cpf", "529.982.247-25");
    c.set("cnpj", "00.000.000/0000-00");
    // The name is padded with spaces on both sides.
    c.set("cliente", "  MARIA JOSE DA SILVA  ");
    c.set("endereco", "RUA DAS FLORES");
    c.set("numero", "10");
    c.set("bairro", "CENTRO");
    c.set("cidade", "CAMPINAS");
    c.set("uf", "SP");
    c.set("Tel1", "(19)99999-0000");
    c.set("Tel2", "(00)0000-0000");
    d.cliente = c;
    d.placa = QStringLiteral("ABC1234");
    d.chassi = QStringLiteral("9BWZZZ377VT004251");
    d.marca = QStringLiteral("FIAT");
    d.modelo = QStringLiteral("UNO");
    d.ano = QStringLiteral("2015");
    d.cor = QStringLiteral("AZUL");
    d.km = QStringLiteral("85000");
    item(ordem, 10, 1, 90);
    // The first line is sold at 90 against a list price of 100.
    fx->db().execute(QStringLiteral("UPDATE pedidoitens SET ptabela = 100, punit = 90"));
    // A service line of 1.5 × 1200 = 1800.
    item(ordem, 41, 1.5, 1200);
    fx->db().execute(QStringLiteral("UPDATE cadprod SET codfabricante = 'BX-22', ean13 = '7891000100103', und = 'UN' WHERE codprod = 10"));
    fx->db().execute(QStringLiteral("UPDATE cadprod SET descricao = 'REVISAO COMPLETA DE SUSPENSAO DIANTEIRA COM TROCA DE BUCHAS'"
                                    " WHERE codprod = 41"));
    d.itens = itensOS(fx->db(), ordem);
    // A note of 100 characters with a single space at index 47.
    d.obs1 = QString(100, QLatin1Char('x')).replace(47, 1, QLatin1Char(' '));
    d.atendente = QStringLiteral("CARLOS");
    d.formaPagamento = QStringLiteral("A VISTA");
    d.moeda = QStringLiteral("DINHEIRO");
    // The totals are given directly: 90 + 1800 = 1890 gross, less 10, is 1880 net.
    d.totalBruto = Money::fromCents(189000);
    d.desconto = Money::fromCents(1000);
    d.totalLiquido = Money::fromCents(188000);
    for (const auto &[nome, linhas] : {std::pair{QStringLiteral("comanda_valores.txt"), MontaComandaValores(d)},
                                       std::pair{QStringLiteral("comanda_sem_valores.txt"), MontaComandaSemValores(d)}}) {
        const QString texto = linhas.join('\n') + '\n';
        // Both layouts, with and without values, must match their golden files text for text,
        // trailing newline included.
        QCOMPARE(texto, textoDourado(QStringLiteral("tests/service_orders/golden/") + nome, texto));
    }
}

TALISCAR_TEST(TestFechamentoOS)
#include "tst_fechamentoos.moc"
