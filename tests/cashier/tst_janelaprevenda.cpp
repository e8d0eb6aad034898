/*
 * Drives the billing window TfrmFaturamento offscreen against one database fixture that the whole
 * run shares, with PromptsDouble scripting the answers to each question and recording the question
 * texts. initTestCase builds the fixture once. Before each test, init refills the shop, enters the
 * till, and makes a fresh temporary home that TALISCAR_HOME points to. It then writes the
 * settings: the monitor folder, and a receipt-printer port that is a FILE: path inside that home.
 * cleanup undoes the environment, the report viewer and the port-list stub. Results are read back
 * from pre-sale files in the monitor folder, from the printer's output file, and from the
 * database.
 */
#include "ImpressosCaixa.h"
#include "LojaCaixa.h"
#include "Paths.h"
#include "PromptsDouble.h"
#include "RegistroCaixa.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UFaturamento.h"
#include "UPainelImpressora.h"
#include "Visualizacao.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The cashier window's pre-sale command, receipt printer and printouts, offscreen.
class TestJanelaPreVenda : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void couponForACustomerWithoutTaxNumber();
    void typedNumberNeverReachesAnotherSale();
    void printoutsFromTheLists();
    void conferenceOnTheReceiptPrinter();

private:
    // Linear search by exact text, so the first matching action wins; the result is nullptr when
    // no action has that text.
    static QAction *acao(QMenu *menu, const QString &texto);
    // Built from the current home, so it points into the folder made by the latest init and is
    // only meaningful after init has run.
    QString monitor() const { return home->filePath(QStringLiteral("monitor")); }
    // The tax number field of a pre-sale file of the monitor's folder.
    QByteArray documentoNoArquivo(const QString &nome) const
    {
        QFile f(QDir(monitor()).filePath(nome));
        // Field index 5 of the '|'-separated record; value(5) yields an empty array when the
        // record has fewer than six fields. When the file cannot be opened, the marker text is
        // returned instead, so a comparison with a real number fails rather than matching an empty
        // field.
        return f.open(QIODevice::ReadOnly) ? f.readAll().split('|').value(5) : QByteArray("(sem arquivo)");
    }
    // Created once for the whole run; loja keeps only the raw pointer taken in initTestCase, so
    // this owner must stay alive for every test.
    std::unique_ptr<DbFixture> fx;
    // Replaced in every init; replacing it destroys the previous QTemporaryDir, which by default
    // removes its folder and anything written there.
    std::unique_ptr<QTemporaryDir> home;
    LojaCaixa loja;
};

void TestJanelaPreVenda::initTestCase()
{
    // Once per run: the fixture, its link to the shop helper, the global database and the window
    // registry are all set before any test.
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    setBancoDados(&fx->db());
    registraJanelasCaixa();
}

void TestJanelaPreVenda::init()
{
    loja.preenche();
    // The till is entered before the window under test is built in each test.
    LojaCaixa::entraNoCaixa();
    home = std::make_unique<QTemporaryDir>();
    // Set before Paths::settingsFile() is asked for below, so the settings written next belong to
    // this test's home.
    qputenv("TALISCAR_HOME", home->path().toUtf8());
    QSettings ini(Paths::settingsFile(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("pastas/monitor"), monitor());
    // The printer writes into termica.bin in the temporary home; conferenceOnTheReceiptPrinter
    // reads those bytes back.
    ini.setValue(QStringLiteral("PosPrinter/Porta"), QStringLiteral("FILE:") + home->filePath(QStringLiteral("termica.bin")));
    // Flushed here so that windows opened later in the test read these values.
    ini.sync();
    // A single fixed port name replaces the real port scan; cleanup puts the real scan back.
    PainelImpressora::listaPortas() = [] { return QStringList{QStringLiteral("/dev/ttyS0")}; };
    // CodDAV 150 sets the first pre-sale file name: 150 padded to eight digits gives 00000150.djp,
    // and each file written advances it, so the next one is 00000151.djp.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET CodDAV = 150, moedadinheiro = 1"));
    // Product 1 is the item that the order-item rows in the tests point to.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 1}, {"descricao", "FILTRO"}, {"Veiculo", "N"}, {"revenda", "S"},
                                           {"TributECF", "T18"}, {"qtestoque", 3}});
}

void TestJanelaPreVenda::cleanup()
{
    // Clearing the viewer stops later tests from appending into a list owned by a finished test.
    setVisualizadorRelatorio({});
    PainelImpressora::listaPortas() = [] { return PosPrinter::portasDisponiveis(); };
    qunsetenv("TALISCAR_HOME");
}

QAction *TestJanelaPreVenda::acao(QMenu *menu, const QString &texto)
{
    for (QAction *a : menu->actions())
        if (a->text() == texto)
            return a;
    return nullptr;
}

void TestJanelaPreVenda::couponForACustomerWithoutTaxNumber()
{
    PromptsDouble p;
    // Order 921 is pending for Maria, with one item of 15.0, so the coupon can go past the "no
    // goods" refusal.
    loja.pendente(921, 15.0);
    fx->insert(QStringLiteral("pedidoitens"),
               {{"numped", 921}, {"codcli", LojaCaixa::Maria}, {"codprod", 1}, {"qt", 1.0}, {"vlliq", 15.0}});
    TfrmFaturamento w;
    w.show();
    // The pending-receivables tab, with its first row current, is the sale the command acts on.
    w.PageControl1->setCurrentWidget(w.TabSheet3);
    w.DBGrid2->setCurrentIndex(w.qryContasAReceberPendentes->index(0, 0));
    QVERIFY(!w.gbCupomFiscal->isVisible());
    QAction *gerar = acao(w.PopupMenu3, QStringLiteral("Gerar Cupom"));
    QVERIFY(gerar);

    // Maria has no CPF nor CNPJ: Yes shows the edit and stops.
    p.answer(Prompts::Answer::Yes);
    // First run: Yes to giving a number only reveals the field; no file is written and the monitor
    // folder is not even created.
    gerar->trigger();
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Deseja informar o CPF ou CNPJ")});
    QVERIFY(w.gbCupomFiscal->isVisible());
    QVERIFY(!QDir(monitor()).exists());
    // Eleven digits typed come back through the mask with its dots and dash.
    QTest::keyClicks(w.MaskEdit1, QStringLiteral("52998224725"));
    QCOMPARE(w.MaskEdit1->text(), QStringLiteral("529.982.247-25"));
    fotografa(w, QStringLiteral("TfrmFaturamento-cupom"));

    // The next run files it under the branch's number, with the number typed.
    p.clear();
    p.answer(Prompts::Answer::Yes);
    // Second run, with the number already typed: only the coupon question and the PDV notice are
    // asked, and the file takes the number in its sixth field.
    gerar->trigger();
    QCOMPARE(p.texts(), QStringList({QStringLiteral("Deseja gerar o Cupom Fiscal para esta venda?"),
                                     QStringLiteral("Antes de prosseguir gere o Cupom Fiscal no PDV.")}));
    QCOMPARE(documentoNoArquivo(QStringLiteral("00000150.djp")), "529.982.247-25");
    QVERIFY(!w.gbCupomFiscal->isVisible());
    // After filing, the number kept for the coupon is cleared and the counter moves from 150 to
    // 151.
    QVERIFY(contexto().caixa->DocumentoCupom.isEmpty());
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT CodDAV FROM cadparametos WHERE CodFilial = 1")).toInt(), 151);

    // The received-values list keeps its own command hidden.
    QVERIFY(!acao(w.PopupMenu4, QStringLiteral("Gerar Cupom"))->isVisible());
}

// A number typed for one sale is forgotten when the cashier answers No, when the order has no
// goods, and when the command runs for another sale: the next sale asks again and files its own.
void TestJanelaPreVenda::typedNumberNeverReachesAnotherSale()
{
    PromptsDouble p;
    // 921 is Maria with no number, 922 is Jose with a CNPJ set below, and 923 is Ana with no order
    // items, which is what makes it "without goods".
    loja.pendente(921, 15.0);
    loja.pendente(922, 15.0, {{"codcli", LojaCaixa::Jose}});
    loja.pendente(923, 15.0, {{"codcli", LojaCaixa::AnaOHara}});
    for (int numped : {921, 922})
        fx->insert(QStringLiteral("pedidoitens"), {{"numped", numped},
                                                   {"codcli", numped == 921 ? LojaCaixa::Maria : LojaCaixa::Jose},
                                                   {"codprod", 1},
                                                   {"qt", 1.0},
                                                   {"vlliq", 15.0}});
    fx->db().execute(QStringLiteral("UPDATE cadcliente SET cnpj = '11.222.333/0001-81' WHERE codcli = ?"),
                     {LojaCaixa::Jose});
    TfrmFaturamento w;
    w.show();
    w.PageControl1->setCurrentWidget(w.TabSheet3);
    QAction *gerar = acao(w.PopupMenu3, QStringLiteral("Gerar Cupom"));
    // QVERIFY inside a lambda only returns from the lambda, so a failed locate is recorded but the
    // test body continues.
    const auto naLinha = [&](int numped) { QVERIFY(w.localizaPendente(numped)); };
    // Leaves the field shown with the typed number for the chosen pending sale, ready for the next
    // run of the command.
    const auto digita = [&](int numped) {
        naLinha(numped);
        p.clear();
        p.answer(Prompts::Answer::Yes);
        gerar->trigger();
        QCOMPARE(p.lastText(), QStringLiteral("Deseja informar o CPF ou CNPJ"));
        QTest::keyClicks(w.MaskEdit1, QStringLiteral("52998224725"));
    };

    // No to the coupon question.
    digita(921);
    p.clear();
    p.answer(Prompts::Answer::No);
    // No to the coupon question ends it at one question: nothing is filed, the counter stays at
    // 150, and the field keeps no digits.
    gerar->trigger();
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Deseja gerar o Cupom Fiscal para esta venda?")});
    QVERIFY(contexto().caixa->DocumentoCupom.isEmpty());
    QVERIFY(w.MaskEdit1->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))).isEmpty());

    // Typed for one sale, the command run for another: that sale's customer's own number.
    digita(921);
    naLinha(922);
    p.clear();
    p.answer(Prompts::Answer::Yes);
    // The number was typed on 921 but the command runs on 922, so file 150 carries Jose's CNPJ
    // instead.
    gerar->trigger();
    QCOMPARE(p.texts(), QStringList({QStringLiteral("Deseja gerar o Cupom Fiscal para esta venda?"),
                                     QStringLiteral("Antes de prosseguir gere o Cupom Fiscal no PDV.")}));
    QCOMPARE(documentoNoArquivo(QStringLiteral("00000150.djp")), "11.222.333/0001-81");

    // An order without goods is refused, and the number goes with it.
    digita(923);
    p.clear();
    p.answer(Prompts::Answer::Yes);
    // 923 has no items, so the command is refused after the tax-number step, and the typed number
    // is dropped as well.
    gerar->trigger();
    QCOMPARE(p.lastText(), QStringLiteral("Não há produtos para este DAV"));
    QVERIFY(contexto().caixa->DocumentoCupom.isEmpty());
    naLinha(921);
    p.clear();
    // No to giving a number, then Yes to the coupon: file 151 is written, since 150 was used by
    // 922, and it must hold neither the marker nor the earlier typed number.
    p.answer({Prompts::Answer::No, Prompts::Answer::Yes});
    gerar->trigger();
    QCOMPARE(p.texts().first(), QStringLiteral("Deseja informar o CPF ou CNPJ"));
    const QByteArray proprio = documentoNoArquivo(QStringLiteral("00000151.djp"));
    QVERIFY(proprio != "(sem arquivo)" && proprio != "529.982.247-25");
}

void TestJanelaPreVenda::printoutsFromTheLists()
{
    PromptsDouble p;
    QList<PageReport> impressos;
    // Every page report the window produces is appended here instead of being shown.
    setVisualizadorRelatorio([&](const PageReport &r) { impressos.append(r); });
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 7}, {"moeda", "PROMISSÓRIA"}, {"tipo", "PR"}});
    // Order 42 is billed today and has a receivable in currency 7, whose type is PR; order 43 has
    // two units of product 1 for the items printout.
    loja.pedido(42, {{"dtfatura", loja.hoje}});
    loja.receber({{"numped", 42}, {"moeda", 7}, {"moedaorig", "7"}, {"parcela", "01/02"}});
    loja.pedido(43);
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 43}, {"codprod", 1}, {"qt", 2.0}});
    TfrmFaturamento w;
    w.show();
    w.PageControl1->setCurrentWidget(w.TabSheet4);
    w.DBGrid4->setCurrentIndex(w.qryValoresAnaliticos->index(0, 0));
    acao(w.PopupMenu4, QStringLiteral("Imprimir Promissória"))->trigger();
    QCOMPARE(impressos.size(), 1);
    // Exactly one report comes out of the promissory command, with a 33-row page set-up.
    QCOMPARE(impressos.at(0).setup().rows, 33);

    w.PageControl1->setCurrentWidget(w.TabSheet2);
    QVERIFY(w.localizaPedido(43));
    // The Yes is consumed by the question that the items printout asks; the second report must
    // then contain both the order line and the branch line.
    p.answer(Prompts::Answer::Yes);
    acao(w.PopupMenu1, QStringLiteral("Imprimir itens destes pedidos"))->trigger();
    QCOMPARE(impressos.size(), 2);
    bool pedido = false, filial = false;
    for (const PageReport::Text &t : impressos.at(1).texts()) {
        pedido |= t.text == QLatin1String("Pedido: 43");
        filial |= t.text == QLatin1String("FILIAL: MATRIZ");
    }
    QVERIFY(pedido);
    QVERIFY(filial);
}

void TestJanelaPreVenda::conferenceOnTheReceiptPrinter()
{
    PromptsDouble p;
    // A single receivable of 12.5 on order 44 gives the till report something to sum.
    loja.receber({{"numped", 44}, {"vlliq", 12.5}});
    TfrmFaturamento w;
    w.show();
    w.PageControl1->setCurrentWidget(w.TabSheet4);
    // The values list is refreshed by hand before the printer panel and the cash report are used.
    w.btnAtualizarClick();
    // The panel opens from its button, centred, with the installation's port.
    w.AdvGlowButton7->click();
    QVERIFY(w.Panel13->isVisible());
    fotografa(w, QStringLiteral("TfrmFaturamento-impressora"));
    w.Panel13->btnFechar->click();
    // The cash report asks for the slip where the branch prints its till on the receipt printer,
    // then shows the page report.
    fx->db().execute(QStringLiteral("UPDATE paramgerais SET ImpCaixaTermica = 'S'"));
    int paginas = 0;
    setVisualizadorRelatorio([&](const PageReport &) { ++paginas; });
    // The work folder is pointed inside the temporary home, so the PDF copy checked below lands in
    // a fresh, empty place.
    QSettings(Paths::settingsFile(), QSettings::IniFormat)
        .setValue(QStringLiteral("pastas/trabalho"), home->filePath(QStringLiteral("bkp")));
    sessao().PermImpCaixa = QStringLiteral("S");
    p.answer(Prompts::Answer::Yes);
    QVERIFY(w.btnImprimirClick());
    QCOMPARE(p.shown.size(), 1);
    QCOMPARE(p.lastText(), QStringLiteral("Imprimir na impressora térmica"));
    QCOMPARE(paginas, 1);
    // Its copy stays in the work folder, laid out into the PDF page by page.
    const QFileInfoList copias =
        QDir(Paths::workFolder() + QStringLiteral("CAIXA")).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
    // One PDF and over 1000 bytes: a single copy, with more than an empty file's worth of layout
    // in it.
    QCOMPARE(copias.size(), 1);
    QVERIFY(copias.first().size() > 1000);
    // The FILE: port set in init receives the slip's raw bytes, in which both report lines are
    // looked for.
    QFile f(home->filePath(QStringLiteral("termica.bin")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.contains("RELACAO DE SIMPLES CONFERENCIA DO CAIXA"));
    QVERIFY(bytes.contains("(=) SALDO FINAL DINHEIRO"));
    // The first activation wrote the cashier's settings: the port by its name, no position.
    QSettings ini(Paths::settingsFile(), QSettings::IniFormat);
    // Column count written and no numeric port position, matching the existing comment above.
    QVERIFY(ini.contains(QStringLiteral("PosPrinter/Colunas")));
    QVERIFY(!ini.contains(QStringLiteral("PosPrinter/PortaNumero")));
}

TALISCAR_TEST(TestJanelaPreVenda)
#include "tst_janelaprevenda.moc"
