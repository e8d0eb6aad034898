/*
 * Checks which order items count toward a salesperson's commission in a period, and the
 * confirmation state of an item. Inclusion is checked by product kind, payment currency, release
 * date, invoice date and order fields. Each test starts from `loja.preenche()` and usually builds
 * one order with one item. The helper `daAna` reads employee 1's total from `comissaoPorVendedor`.
 * Confirmation tests pin the clock to compare stamps, and run state changes from four concurrent
 * stations or across a stale list. A data-driven test checks how typed money text is read into
 * cents or refused.
 */
#include "ComissaoAnalise.h"
#include "ComissaoFixture.h"
#include "ComissaoRegras.h"
#include "Estacoes.h"
#include "TestMain.h"

#include <QTest>

// Which items count for whom in a period, and the confirmation state of an item.
class TestComissaoRegras : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void orderDateFormByKindOfItem_data();
    void orderDateFormByKindOfItem();
    void startDateAloneChoosesTheForm();
    void zeroValueOrderCountsByOrderDate();
    void ordersThatNeverCount_data();
    void ordersThatNeverCount();
    void sameSellerTwiceCountsOnce();
    void pendingClearsOnlyTheDateConfirmRewritesAll();
    void stateChangesFromFourStations_data();
    void stateChangesFromFourStations();
    void confirmingAllSkipsWhatAnotherStationChanged();
    void typedValues_data();
    void typedValues();

private:
    // ANA's total in the period; zero when she is not listed.
    Money daAna(const QDate &de, const QDate &ate);
    // Created once in `initTestCase`; these tests pass the database explicitly to every rule they
    // call.
    std::unique_ptr<DbFixture> fx;
    LojaComissao loja;
};

void TestComissaoRegras::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

void TestComissaoRegras::init()
{
    // Refills the store before each test, so items from one test never count in another.
    loja.preenche();
}

Money TestComissaoRegras::daAna(const QDate &de, const QDate &ate)
{
    // Scans the per-seller table for code 1 and converts its double to `Money`. When she has no
    // line, it returns a default `Money`, which the tests compare as zero.
    const Tabela t = comissaoPorVendedor(fx->db(), de, ate);
    for (int i = 0; i < t.tamanho(); ++i)
        if (t.valor(i, QStringLiteral("codfunc")).toInt() == 1)
            return Money::fromDouble(t.valor(i, QStringLiteral("vlcomissao")).toDouble());
    return Money();
}

void TestComissaoRegras::orderDateFormByKindOfItem_data()
{
    // Each row states whether the 7.25 item counts in March, the order's month, and in May, the
    // month of `DtPrevComissao`. For example, "mercadoria liberada" counts only in May, "acessório
    // liberado" in both, and a service never by release.
    QTest::addColumn<int>("produto");
    QTest::addColumn<bool>("promissoria");
    QTest::addColumn<bool>("liberado");
    QTest::addColumn<bool>("noMesDoPedido");
    QTest::addColumn<bool>("noMesDaLiberacao");
    using L = LojaComissao;
    QTest::newRow("serviço") << int(L::Servico) << false << false << true << false;
    QTest::newRow("serviço promissória") << int(L::Servico) << true << false << true << false;
    QTest::newRow("serviço promissória liberada") << int(L::Servico) << true << true << true << false;
    QTest::newRow("acessório promissória") << int(L::Acessorio) << true << false << true << false;
    QTest::newRow("acessório liberado") << int(L::Acessorio) << false << true << true << true;
    QTest::newRow("mercadoria") << int(L::Mercadoria) << false << false << true << false;
    QTest::newRow("mercadoria promissória") << int(L::Mercadoria) << true << false << false << false;
    QTest::newRow("mercadoria liberada") << int(L::Mercadoria) << false << true << false << true;
    QTest::newRow("mercadoria promissória liberada") << int(L::Mercadoria) << true << true << false << true;
}

void TestComissaoRegras::orderDateFormByKindOfItem()
{
    QFETCH(int, produto);
    QFETCH(bool, promissoria);
    QFETCH(bool, liberado);
    QFETCH(bool, noMesDoPedido);
    QFETCH(bool, noMesDaLiberacao);
    // A promissory note or cash decides the currency. A release date of 2021-05-10 is set only
    // when `liberado`, otherwise it is a null date.
    const QVariantMap extra{{"codmoeda", promissoria ? LojaComissao::Promissoria : LojaComissao::Dinheiro},
                            {"DtPrevComissao", liberado ? QVariant(QDate(2021, 5, 10)) : QVariant(QMetaType(QMetaType::QDate))}};
    loja.item(loja.pedido(QDate(2021, 3, 10), extra), produto, 1, 7.25);
    // 7.25 is 725 cents, the single item's commission.
    const Money valor = Money::fromCents(725);
    QCOMPARE(daAna(QDate(2021, 3, 1), QDate(2021, 3, 31)), noMesDoPedido ? valor : Money());
    QCOMPARE(daAna(QDate(2021, 5, 1), QDate(2021, 5, 31)), noMesDaLiberacao ? valor : Money());
    // Both months at once: never twice.
    QCOMPARE(daAna(QDate(2021, 3, 1), QDate(2021, 5, 31)), noMesDoPedido || noMesDaLiberacao ? valor : Money());
}

void TestComissaoRegras::startDateAloneChoosesTheForm()
{
    // Dated in September, invoiced in October; dated in August, invoiced in September.
    loja.item(loja.pedido(QDate(2021, 9, 5), {{"dtfatura", QDate(2021, 10, 10)}}), LojaComissao::Servico, 1, 1);
    loja.item(loja.pedido(QDate(2021, 8, 20), {{"dtfatura", QDate(2021, 9, 10)}}), LojaComissao::Servico, 1, 20);
    // The form is chosen by the start date alone: a start of 2021-08-31 selects order dates,
    // 2021-09-01 onward does not.
    QVERIFY(periodoPorPedido(QDate(2021, 8, 31)));
    QVERIFY(!periodoPorPedido(QDate(2021, 9, 1)));
    // By order date, Aug 31 to Sep 30 takes only the Sep 5 order: 1.00 = 100 cents.
    QCOMPARE(daAna(QDate(2021, 8, 31), QDate(2021, 9, 30)), Money::fromCents(100));
    // From Sep 1 only the order invoiced on Sep 10 counts, 20.00. The Sep 5 order, invoiced in
    // October, is left out.
    QCOMPARE(daAna(QDate(2021, 9, 1), QDate(2021, 9, 30)), Money::fromCents(2000));
}

void TestComissaoRegras::zeroValueOrderCountsByOrderDate()
{
    loja.item(loja.pedido(QDate(2021, 10, 5), {{"vlliquido", 0.0}, {"dtfatura", QVariant(QMetaType(QMetaType::QDate))}}),
              LojaComissao::Mercadoria, 1, 3);
    loja.item(loja.pedido(QDate(2021, 10, 6), {{"vlliquido", 80.0}, {"dtfatura", QVariant(QMetaType(QMetaType::QDate))}}),
              LojaComissao::Mercadoria, 1, 40);
    // Neither October order is invoiced. Only the one whose `vlliquido` is zero counts: 3.00 = 300
    // cents.
    QCOMPARE(daAna(QDate(2021, 10, 1), QDate(2021, 10, 31)), Money::fromCents(300));
}

void TestComissaoRegras::ordersThatNeverCount_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<bool>("conta");
    // Order types O, C, T and X are always left out; the next loop lists types that count.
    for (const char *tipo : {"O", "C", "T", "X"})
        QTest::addRow("tipo %s", tipo) << QStringLiteral("tipopedido") << QVariant(QString::fromLatin1(tipo)) << false;
    for (const char *tipo : {"B", "E", "I", ""})
        QTest::addRow("tipo '%s' conta", tipo) << QStringLiteral("tipopedido") << QVariant(QString::fromLatin1(tipo)) << true;
    // Out of statistics, cancelled, and initial commission paid each keep the order out regardless
    // of type.
    QTest::newRow("fora da estatística") << QStringLiteral("Estatistica") << QVariant(QStringLiteral("N")) << false;
    QTest::newRow("cancelado") << QStringLiteral("dtcancel") << QVariant(QDate(2021, 10, 20)) << false;
    QTest::newRow("comissão inicial paga") << QStringLiteral("DtPagComissInicialVendedor") << QVariant(QDate(2021, 10, 20)) << false;
}

void TestComissaoRegras::ordersThatNeverCount()
{
    QFETCH(QString, coluna);
    QFETCH(QVariant, valor);
    QFETCH(bool, conta);
    // Run with a March and an October start, on both sides of the September switch between date
    // forms.
    for (const QDate &inicio : {QDate(2021, 3, 1), QDate(2021, 10, 1)}) {
        // Refilled on each pass so the March order cannot leak into the October check.
        loja.preenche();
        loja.item(loja.pedido(inicio.addDays(9), {{coluna, valor}}), LojaComissao::Servico, 1, 9);
        // The period runs from the 1st to the month's last day, e.g. 2021-03-01 to 2021-03-31, and
        // includes the order dated the 10th.
        QCOMPARE(daAna(inicio, inicio.addMonths(1).addDays(-1)), conta ? Money::fromCents(900) : Money());
        // The grand total must agree with the per-seller figure for the same period.
        QCOMPARE(totalComissao(fx->db(), inicio, inicio.addMonths(1).addDays(-1)), conta ? Money::fromCents(900) : Money());
    }
}

void TestComissaoRegras::sameSellerTwiceCountsOnce()
{
    const qint64 p = loja.pedido(QDate(2021, 10, 5));
    // ANA is entered as both seller 1 and seller 2 of one item; she gets one line of 10.00, not
    // 20.00.
    loja.item(p, LojaComissao::Servico, 1, 10, 1, 3);
    const Tabela t = comissaoPorVendedor(fx->db(), QDate(2021, 10, 1), QDate(2021, 10, 31));
    QCOMPARE(t.tamanho(), 1);
    QCOMPARE(t.valor(0, QStringLiteral("vlcomissao")).toDouble(), 10.0);
}

void TestComissaoRegras::pendingClearsOnlyTheDateConfirmRewritesAll()
{
    const qint64 item = loja.item(loja.pedido(QDate(2021, 10, 5)), LojaComissao::Servico, 1, 10);
    const auto estado = [this, item] {
        return fx->db().row(QStringLiteral("SELECT situacao, dtConfirma, hrConfirma, UsurConfirma, CodUsurConfirma"
                                           " FROM pedidoitens WHERE coditem = ?"),
                            {item}).value();
    };
    // Pinned so the confirmation date and time can be compared exactly.
    fx->pinClock(QDateTime(QDate(2026, 12, 1), QTime(9, 30, 0)));
    confirmaComissao(fx->db(), item, QStringLiteral("GERENTE"), 4);
    Row r = estado();
    QCOMPARE(r.text("situacao"), QStringLiteral("C"));
    QCOMPARE(r.value("dtConfirma").toDate(), QDate(2026, 12, 1));
    // Making it pending resets `situacao` to P and clears only `dtConfirma`; the time, user and
    // user code of the last confirmation stay.
    tornaComissaoPendente(fx->db(), item);
    r = estado();
    QCOMPARE(r.text("situacao"), QStringLiteral("P"));
    QVERIFY(r.isNull("dtConfirma"));
    QCOMPARE(r.value("hrConfirma").toTime(), QTime(9, 30, 0));
    QCOMPARE(r.text("UsurConfirma"), QStringLiteral("GERENTE"));
    QCOMPARE(r.integer("CodUsurConfirma"), 4);
    fx->pinClock(QDateTime(QDate(2026, 12, 2), QTime(15, 0, 0)));
    // Confirming again overwrites all four stamps. The apostrophe in the name must be stored as
    // typed.
    confirmaComissao(fx->db(), item, QStringLiteral("O'HARA"), 7);
    r = estado();
    QCOMPARE(r.value("dtConfirma").toDate(), QDate(2026, 12, 2));
    QCOMPARE(r.value("hrConfirma").toTime(), QTime(15, 0, 0));
    QCOMPARE(r.text("UsurConfirma"), QStringLiteral("O'HARA"));
    QCOMPARE(r.integer("CodUsurConfirma"), 7);
    fx->pinClock(QDateTime());
}

void TestComissaoRegras::stateChangesFromFourStations_data()
{
    QTest::addColumn<bool>("confirma"); // else it is made pending again
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("confirming") << true << QStringLiteral("Essa comissão já foi confirmada em outra estação.");
    QTest::newRow("making pending") << false << QStringLiteral("Essa comissão já foi tornada pendente em outra estação.");
}

void TestComissaoRegras::stateChangesFromFourStations()
{
    QFETCH(bool, confirma);
    QFETCH(QString, mensagem);
    const qint64 item = loja.item(loja.pedido(QDate(2021, 10, 5)), LojaComissao::Servico, 1, 10);
    // When testing "make pending", the item is confirmed first so there is a state to undo.
    if (!confirma)
        confirmaComissao(fx->db(), item, QStringLiteral("GERENTE"), 4);
    // Each station uses its index both as the user code and in the user name, so the winner can be
    // identified afterwards.
    const QStringList r = resultadosEmParalelo(fx->settings(), 4, [&](Database &db, int estacao) {
        if (confirma)
            confirmaComissao(db, item, QStringLiteral("CAIXA%1").arg(estacao), estacao);
        else
            tornaComissaoPendente(db, item);
    });
    QCOMPARE(emOrdem(r), umFezOsOutrosSouberam(mensagem));
    const Row i = fx->db().row(QStringLiteral("SELECT * FROM pedidoitens WHERE coditem = ?"), {item}).value();
    QCOMPARE(i.text("situacao"), confirma ? QStringLiteral("C") : QStringLiteral("P"));
    if (confirma)
        QCOMPARE(i.text("UsurConfirma"), QStringLiteral("CAIXA%1").arg(r.indexOf(QString())));
}

void TestComissaoRegras::confirmingAllSkipsWhatAnotherStationChanged()
{
    const qint64 pedido = loja.pedido(QDate(2021, 10, 5));
    const QList<qint64> itens = {loja.item(pedido, LojaComissao::Servico, 1, 10), loja.item(pedido, LojaComissao::Servico, 1, 20),
                                 loja.item(pedido, LojaComissao::Servico, 1, 30)};
    // The list showed three pending items; another workstation confirmed the second meanwhile.
    confirmaComissao(fx->db(), itens.at(1), QStringLiteral("OUTRA"), 9);
    try {
        // Applied to all three items as listed. The second one, already confirmed by OUTRA, must
        // be skipped and reported as a count in the `Recusa`.
        aplicaAcaoSituacao(fx->db(), AcaoSituacao::ConfirmarTodas, itens, QStringLiteral("GERENTE"), 4, {});
        // Reached only if no refusal was raised.
        QFAIL("not told");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("1 das comissões já tinha sido alterada em outra estação e ficou como estava."));
    }
    QStringList quem;
    for (const Row &r : fx->db().rows(QStringLiteral("SELECT UsurConfirma FROM pedidoitens ORDER BY coditem")))
        quem << r.text("UsurConfirma");
    // The first and third items are confirmed by GERENTE, and the second keeps OUTRA.
    QCOMPARE(quem, QStringList({"GERENTE", "OUTRA", "GERENTE"}));
}

void TestComissaoRegras::typedValues_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qint64>("centavos"); // -1: refused
    QTest::newRow("milhar") << "1.234,56" << qint64(123456);
    QTest::newRow("vírgula") << "1234,5" << qint64(123450);
    // Money is read as written in Brazil: the point groups thousands only.
    QTest::newRow("ponto de milhar") << "1.234" << qint64(123400);
    // A point followed by fewer or more than three digits cannot be a thousands group, so "1.50"
    // and "1234.56" are refused.
    QTest::newRow("ponto decimal") << "1.50" << qint64(-1);
    QTest::newRow("ponto decimal 2") << "1234.56" << qint64(-1);
    QTest::newRow("negativo") << "-1,00" << qint64(-1);
    QTest::newRow("vazio") << "" << qint64(0);
    QTest::newRow("letras") << "abc" << qint64(-1);
    // Fifty nines, letters and quoted text are all refused rather than read.
    QTest::newRow("50 dígitos") << QString(50, QLatin1Char('9')) << qint64(-1);
    QTest::newRow("aspas") << "1' OR '1'='1" << qint64(-1);
}

void TestComissaoRegras::typedValues()
{
    QFETCH(QString, texto);
    QFETCH(qint64, centavos);
    // Rows with a non-negative value must parse to exactly that many cents.
    if (centavos >= 0) {
        QCOMPARE(leNumero(texto, regraValorComissao()), Money::fromCents(centavos));
        return;
    }
    try {
        leNumero(texto, regraValorComissao());
        QFAIL("aceito");
    } catch (const Recusa &r) {
        // A refusal must carry one of the two messages: invalid value or negative value not
        // accepted.
        QVERIFY(r.mensagem.contains(QStringLiteral("não é um valor válido")) ||
                r.mensagem.contains(QStringLiteral("não aceita valor negativo")));
    }
}

TALISCAR_TEST(TestComissaoRegras)
#include "tst_comissaoregras.moc"
