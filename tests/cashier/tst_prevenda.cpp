/*
 * Tests GeraArquivoDAV, which gives an order a pre-sale number from the branch counter in
 * cadparametos and writes the order's pipe-separated file into the monitor folder. init gives each
 * test a fresh temporary home, which TALISCAR_HOME points to. The ini there names the monitor
 * folder. init also sets branch 1's counter to 150 and branch 2's to 300, and builds order 501
 * with a filter, pads, a service and a vehicle. Each test then calls GeraArquivoDAV and checks the
 * bytes, the order's CodDAV, both counters and the folder's files. Concurrent stations run through
 * emParalelo, and a reader thread watches the folder for partial files.
 */
#include "../printing/Golden.h"
#include "Falhas.h"
#include "LojaCaixa.h"
#include "PreVenda.h"
#include "Recusa.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <atomic>
#include <thread>

// Pre-sale files for the fiscal-printer monitor: their bytes, their numbers and their folder.
class TestPreVenda : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void goldenBytes();
    void servicesOnlyWriteNothing();
    void zeroQuantityIsRefused();
    void taxNumberChoice_data();
    void taxNumberChoice();
    void anOrderKeepsItsNumber();
    void aFreshCounterNeverGivesZero();
    void eightStationsOfABranch();
    void oneOrderFromTwoStations();
    void eachStatementFails();
    void anUnwritableFolderKeepsTheNumber();
    void theMonitorNeverReadsHalfAFile();

private:
    // Moto is a vehicle (Veiculo S) and MaoDeObra a service (revenda N): goldenBytes expects both
    // left out of the file, which then has only two PIT lines.
    enum { Joao = 30, Filtro = 1, Pastilha = 2, MaoDeObra = 3, Moto = 4 };
    // The folder lies under the per-test home, so it starts missing and empty;
    // anUnwritableFolderKeepsTheNumber puts a plain file at this path.
    QString pasta() const { return home->filePath(QStringLiteral("monitor")); }
    QByteArray arquivo(qint64 coddav) const;
    // The tests read 0 here as an order that was never numbered.
    qint64 coddav(qint64 numped) { return fx->db().scalar(QStringLiteral("SELECT CodDAV FROM pedido WHERE numped = ?"), {numped}).toLongLong(); }
    // With init's values, branch 1 at 150 means the next file is numbered 150 and leaves 151.
    // Branch 2 is expected to move along with it, e.g. 300 to 301.
    qint64 contador(int filial)
    {
        return fx->db().scalar(QStringLiteral("SELECT CodDAV FROM cadparametos WHERE CodFilial = ?"), {filial}).toLongLong();
    }
    // Two pads at 30.00 with codfunc 0, which is the no-seller case that goldenBytes checks in
    // field 21 of the pads' line.
    void itemPastilha(qint64 numped);
    std::unique_ptr<DbFixture> fx;
    // Replaced in init, so each test's monitor folder and ini start from nothing.
    std::unique_ptr<QTemporaryDir> home;
    // Holds a raw pointer to fx, set in initTestCase, so fx must stay alive as long as loja is
    // used.
    LojaCaixa loja;
};

void TestPreVenda::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

void TestPreVenda::init()
{
    // Refills the shared database before each test, then the rows below are added on top.
    loja.preenche();
    home = std::make_unique<QTemporaryDir>();
    // cleanup unsets this after each test, so no test sees another's home.
    qputenv("TALISCAR_HOME", home->path().toUtf8());
    QSettings(QDir(home->path()).filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("pastas/monitor"), pasta());
    // Distinct starting values let each check tell which counter moved and by how much.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET CodDAV = IF(CodFilial = 1, 150, 300)"));
    // The name has a '|' and accents, and the IE "ISE" has three characters: goldenBytes expects
    // "JOAO   SILVA" and the RG in place of the IE.
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", Joao},
                                              {"cliente", "JOÃO | SILVA"},
                                              {"cpf", "123.456.789-09"},
                                              {"cnpj", ""},
                                              {"ie", "ISE"},
                                              {"rg", "MG-12.345.678"},
                                              {"endereco", "RUA DAS ACÁCIAS DO JARDIM BOTÂNICO, QUADRA 7"},
                                              {"numero", "1234-FUNDOS"},
                                              {"complemento", "APTO 3"},
                                              {"bairro", "SÃO JOSÉ"},
                                              {"cidade", "CONSELHEIRO LAFAIETE"},
                                              {"uf", "MG"},
                                              {"cep", "36400-000"}});
    // Each product takes the common fields plus its own extra map merged in by LojaCaixa::com.
    const auto produto = [this](int cod, const QVariantMap &extra) {
        fx->insert(QStringLiteral("cadprod"), LojaCaixa::com({{"codprod", cod}, {"Veiculo", "N"}, {"revenda", "S"}, {"und", "UN"},
                                                              {"ProducPropria", "N"}, {"quota", 0}},
                                                             extra));
    };
    produto(Filtro, {{"descricao", "FILTRO DE ÓLEO"}, {"ean13", "7891234567895"}, {"TributECF", "F"},
                     {"TipoFracionamento", "FRACIONADO"}, {"NomenclaturaMercosul", "8708.99.90"}, {"CEST", "01.076.00"}});
    // No EAN, a description over 40 characters and TributECF "01T": the file is expected to show
    // the product code, a 40-character description and "T" with "18".
    produto(Pastilha, {{"descricao", "PASTILHA DE FREIO DIANTEIRA CERÂMICA COM SENSOR"}, {"ean13", ""},
                       {"TributECF", "01T"}, {"TipoFracionamento", "INTEIRO"}, {"und", "JG"}});
    produto(MaoDeObra, {{"descricao", "MÃO DE OBRA"}, {"revenda", "N"}, {"TributECF", "S"}});
    produto(Moto, {{"descricao", "MOTO"}, {"Veiculo", "S"}, {"TributECF", "T18"}});
    // Order 501 of João: the filter and the pads, with a service and a vehicle left out, and a
    // discount (net below gross).
    loja.pedido(501, {{"codcli", Joao}, {"dtpedido", QDate(2026, 12, 14)}, {"HrPedido", QTime(9, 5, 7)},
                      {"vltotal", 40.0}, {"vlliquido", 32.675}, {"obs1", "PAGO | À VISTA\r\nRETIRA AMANHÃ"}});
    // 1.5 units at a net 2.675: goldenBytes expects quantity 1.500, unit 2.675 / 1.5 = 1.783 and
    // total 2.68.
    fx->insert(QStringLiteral("pedidoitens"),
               {{"numped", 501}, {"codcli", Joao}, {"codprod", Filtro}, {"qt", 1.5}, {"vlliq", 2.675}, {"codfunc", LojaCaixa::Carlos}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 501}, {"codcli", Joao}, {"codprod", MaoDeObra}, {"qt", 1.0}, {"vlliq", 50.0}});
    itemPastilha(501);
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 501}, {"codcli", Joao}, {"codprod", Moto}, {"qt", 1.0}, {"vlliq", 9000.0}});
}

void TestPreVenda::itemPastilha(qint64 numped)
{
    fx->insert(QStringLiteral("pedidoitens"),
               {{"numped", numped}, {"codcli", Joao}, {"codprod", Pastilha}, {"qt", 2.0}, {"vlliq", 30.0}, {"codfunc", 0}});
}

void TestPreVenda::cleanup()
{
    qunsetenv("TALISCAR_HOME");
}

// Returns an empty array when the file is missing, so a test can compare bytes without a separate
// existence check.
QByteArray TestPreVenda::arquivo(qint64 numero) const
{
    QFile f(QDir(pasta()).filePath(nomeArquivoPreVenda(numero)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestPreVenda::goldenBytes()
{
    // An empty typed tax number makes the customer's own document the one written.
    const ResultadoPreVenda r = GeraArquivoDAV(fx->db(), 501, 1, QString());
    QCOMPARE(r.coddav, 150);
    QCOMPARE(QFileInfo(r.arquivo).fileName(), QStringLiteral("00000150.djp"));
    const QByteArray bytes = arquivo(150);
    QVERIFY(matchesGolden(QStringLiteral("prevenda_00000150.djp"), bytes));
    // The points that matter, read from the bytes themselves.
    const QList<QByteArray> linhas = bytes.split('\n');
    // The file ends with CR LF, so splitting on '\n' leaves an empty last part.
    QCOMPARE(linhas.size(), 4); // PRE, two PIT, and nothing after the last CR LF
    QVERIFY(linhas.last().isEmpty());
    const QList<QByteArray> pre = linhas.at(0).split('|');
    QCOMPARE(pre.at(0), "PRE");
    QCOMPARE(pre.at(2), "14122026090507");
    QCOMPARE(pre.at(4), "JOAO   SILVA");      // a "|" in the name does not split the field
    QCOMPARE(pre.at(5), "123.456.789-09");    // the customer's 14-character CPF
    QCOMPARE(pre.at(7), "32.68");             // 2.68 + 30.00, the items as written
    QCOMPARE(pre.at(8), "0.00");              // a discount is no surcharge
    QCOMPARE(pre.at(10), "2.000");
    QCOMPARE(pre.at(13), "MG-12.345.678");    // a 3-character IE gives the identity card
    QCOMPARE(pre.at(21), "9");
    // Each line ends in '|' before CR LF, so the '\r' becomes a 24th field of its own.
    QCOMPARE(pre.size(), 24);
    QCOMPARE(pre.at(23), "\r");
    const QList<QByteArray> filtro = linhas.at(1).split('|');
    QCOMPARE(filtro.size(), 42);
    QCOMPARE(filtro.at(3), "1.500");
    // 2.675 / 1.5 = 1.78333, written with three decimals.
    QCOMPARE(filtro.at(4), "1.783");
    QCOMPARE(filtro.at(7), "2.68");
    QCOMPARE(filtro.at(8), "7891234567895");
    QCOMPARE(filtro.at(12), "F");
    QCOMPARE(filtro.at(13), "");
    // The NCM "8708.99.90" is written with its dots removed.
    QCOMPARE(filtro.at(33), "87089990");
    const QList<QByteArray> pastilha = linhas.at(2).split('|');
    QCOMPARE(pastilha.at(8), "2");           // no EAN: the product code
    QCOMPARE(pastilha.at(9).size(), 40);
    QCOMPARE(pastilha.at(12), "T");           // the data fix made "01T" into "T18"
    QCOMPARE(pastilha.at(13), "18");
    QCOMPARE(pastilha.at(15), "N");           // sold whole
    QCOMPARE(pastilha.at(21), " ");           // no seller
    // Numbering one order moves both branches' counters by one.
    QCOMPARE(contador(1), 151);
    QCOMPARE(contador(2), 301);
}

void TestPreVenda::servicesOnlyWriteNothing()
{
    // Order 502 holds only the service, so nothing is left to write.
    loja.pedido(502, {{"codcli", Joao}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 502}, {"codcli", Joao}, {"codprod", MaoDeObra}, {"qt", 1.0}, {"vlliq", 50.0}});
    try {
        GeraArquivoDAV(fx->db(), 502, 1, QString());
        QFAIL("an order of services was filed");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Não há produtos para este DAV"));
    }
    // The refusal comes before a number is taken: no CodDAV, the counter stays at 150, and no file
    // is made.
    QCOMPARE(coddav(502), 0);
    QCOMPARE(contador(1), 150);
    QVERIFY(QDir(pasta()).entryList(QDir::Files).isEmpty());
}

void TestPreVenda::zeroQuantityIsRefused()
{
    // Only the pads' line gets quantity 0; the filter keeps 1.5.
    fx->db().execute(QStringLiteral("UPDATE pedidoitens SET qt = 0 WHERE codprod = ?"), {Pastilha});
    try {
        GeraArquivoDAV(fx->db(), 501, 1, QString());
        QFAIL("a quantity of 0 was filed");
    } catch (const Recusa &r) {
        QVERIFY2(r.mensagem.contains(QStringLiteral("quantidade zero")), qPrintable(r.mensagem));
    }
    // As with services, a refused order takes no number.
    QCOMPARE(coddav(501), 0);
    QCOMPARE(contador(1), 150);
}

void TestPreVenda::taxNumberChoice_data()
{
    // digitado is the typed number, cpf and cnpj are stored on João, and escrito is what field 5
    // of the PRE line must hold.
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("doCliente"); // what the pending list's command finds for the customer
    // A typed number wins over the stored CPF unless it is all zeros or only the mask's
    // punctuation. With nothing typed, an unformatted 11-character CPF gives way to the CNPJ. A
    // 14-character all-zero CPF is still written, while documentoDoCliente then gives the CNPJ.
    QTest::newRow("typed") << "987.654.321-00" << "123.456.789-09" << "" << "987.654.321-00" << "123.456.789-09";
    QTest::newRow("typed as zeros") << "000.000.000-00" << "123.456.789-09" << "" << "123.456.789-09" << "123.456.789-09";
    QTest::newRow("cleared to its mask") << "..-" << "123.456.789-09" << "" << "123.456.789-09" << "123.456.789-09";
    QTest::newRow("short CPF gives the CNPJ") << "" << "12345678909" << "11.222.333/0001-81" << "11.222.333/0001-81"
                                              << "12345678909";
    QTest::newRow("zeros in the CPF") << "" << "000.000.000-00" << "11.222.333/0001-81" << "000.000.000-00"
                                      << "11.222.333/0001-81";
    QTest::newRow("neither") << "" << "" << "" << "" << "";
}

void TestPreVenda::taxNumberChoice()
{
    QFETCH(QString, digitado);
    QFETCH(QString, cpf);
    QFETCH(QString, cnpj);
    QFETCH(QString, escrito);
    QFETCH(QString, doCliente);
    // Each row rewrites João's documents before the file is made, so rows don't depend on one
    // another.
    fx->db().execute(QStringLiteral("UPDATE cadcliente SET cpf = ?, cnpj = ? WHERE codcli = ?"), {cpf, cnpj, Joao});
    GeraArquivoDAV(fx->db(), 501, 1, digitado);
    // Splitting the whole file on '|' puts the PRE line's fields first, so index 5 is the tax
    // number.
    QCOMPARE(QString::fromLatin1(arquivo(150).split('|').at(5)), escrito);
    QCOMPARE(documentoDoCliente(fx->db(), Joao), doCliente);
}

void TestPreVenda::anOrderKeepsItsNumber()
{
    // The order already holds number 100, so no counter should be used.
    fx->db().execute(QStringLiteral("UPDATE pedido SET CodDAV = 100 WHERE numped = 501"));
    // Two runs: a rewrite must reuse 100 and replace the same file rather than add one.
    for (int vez = 0; vez < 2; ++vez) {
        const ResultadoPreVenda r = GeraArquivoDAV(fx->db(), 501, 1, QString());
        QCOMPARE(r.coddav, 100);
    }
    QCOMPARE(coddav(501), 100);
    QCOMPARE(contador(1), 150);
    QCOMPARE(contador(2), 300);
    QCOMPARE(QDir(pasta()).entryList(QDir::Files), QStringList{QStringLiteral("00000100.djp")});
    // A number past eight digits is written whole.
    QCOMPARE(nomeArquivoPreVenda(123456789), QStringLiteral("123456789.djp"));
}

void TestPreVenda::aFreshCounterNeverGivesZero()
{
    // A new installation's counter is 0, which on an order reads as "not numbered": the order would
    // be filed again under another number.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET CodDAV = IF(CodFilial = 1, 0, NULL)"));
    // The zero counter yields 1, and the order keeps 1 on the second run.
    QCOMPARE(GeraArquivoDAV(fx->db(), 501, 1, QString()).coddav, 1);
    QCOMPARE(GeraArquivoDAV(fx->db(), 501, 1, QString()).coddav, 1);
    QCOMPARE(coddav(501), 1);
    QCOMPARE(contador(1), 2);
    // Branch 2 started NULL and is expected to end at the same 2 as branch 1.
    QCOMPARE(contador(2), 2);
    QCOMPARE(QDir(pasta()).entryList(QDir::Files), QStringList{QStringLiteral("00000001.djp")});
}

void TestPreVenda::eightStationsOfABranch()
{
    // Orders 600 to 607, each with one pads line, one per station.
    for (int i = 0; i < 8; ++i) {
        loja.pedido(600 + i, {{"codcli", Joao}});
        itemPastilha(600 + i);
    }
    // Each of eight connections built from the fixture's settings numbers order 600 + its index.
    // The comparison below expects one empty message per station when nothing was thrown.
    const QStringList erros = emParalelo(fx->db().settings(), 8, [](Database &db, int cliente) {
        GeraArquivoDAV(db, 600 + cliente, 1, QString());
    });
    QCOMPARE(erros, QStringList(8, QString()));
    // Called before this connection reads what the stations committed.
    LojaCaixa::leituraCausal(fx->db());
    QList<qint64> numeros;
    for (const Row &r : fx->db().rows(QStringLiteral("SELECT CodDAV FROM pedido WHERE numped >= 600 ORDER BY CodDAV")))
        numeros.append(r.integer(QStringLiteral("CodDAV")));
    // Eight concurrent numberings give 150 to 157 with no gap and no repeat; branch 2 moves by
    // eight as well.
    QCOMPARE(numeros, (QList<qint64>{150, 151, 152, 153, 154, 155, 156, 157}));
    QCOMPARE(contador(1), 158);
    QCOMPARE(contador(2), 308);
    QCOMPARE(QDir(pasta()).entryList(QDir::Files).size(), 8);
}

void TestPreVenda::oneOrderFromTwoStations()
{
    // Both stations number the same order at once: one number, one counter step, one file.
    const QStringList erros = emParalelo(fx->db().settings(), 2, [](Database &db, int) {
        GeraArquivoDAV(db, 501, 1, QString());
    });
    QCOMPARE(erros, QStringList(2, QString()));
    LojaCaixa::leituraCausal(fx->db());
    QCOMPARE(coddav(501), 150);
    QCOMPARE(contador(1), 151);
    QCOMPARE(QDir(pasta()).entryList(QDir::Files), QStringList{QStringLiteral("00000150.djp")});
}

void TestPreVenda::eachStatementFails()
{
    // r.comandos counts the statements seen, at least four. r.defeitos collects what was reported
    // wrong.
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(), {QStringLiteral("pedido"), QStringLiteral("cadparametos")},
                                                 [this] { numeraPreVenda(fx->db(), 501, 1); });
    QVERIFY(r.comandos >= 4);
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    // Whatever failed along the way, the order ends numbered once: 150, with the counter at 151.
    QCOMPARE(coddav(501), 150);
    QCOMPARE(contador(1), 151);
}

void TestPreVenda::anUnwritableFolderKeepsTheNumber()
{
    // A file where the folder should be: the folder cannot be made (also for root).
    QFile bloqueio(pasta());
    QVERIFY(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    try {
        // The number is taken before the write is tried.
        GeraArquivoDAV(fx->db(), 501, 1, QString());
        QFAIL("a file that could not be written was reported written");
    } catch (const Recusa &r) {
        QVERIFY2(r.mensagem.contains(QStringLiteral("Não foi possível gravar")), qPrintable(r.mensagem));
        // The refusal names the number already given, DAV 150.
        QVERIFY2(r.mensagem.contains(QStringLiteral("DAV 150")), qPrintable(r.mensagem));
    }
    // The failed write still leaves the number on the order and the counter advanced.
    QCOMPARE(coddav(501), 150);
    QCOMPARE(contador(1), 151);
    // The retry, with the folder free, writes the kept number.
    QVERIFY(QFile::remove(pasta()));
    QCOMPARE(GeraArquivoDAV(fx->db(), 501, 1, QString()).coddav, 150);
    QVERIFY(arquivo(150).startsWith("PRE|150|"));
    // The retry reuses 150 and takes no new number.
    QCOMPARE(contador(1), 151);
}

void TestPreVenda::theMonitorNeverReadsHalfAFile()
{
    // A large pre-sale written again and again while a reader takes every ".djp" it sees.
    for (int i = 0; i < 400; ++i)
        itemPastilha(501);
    GeraArquivoDAV(fx->db(), 501, 1, QString());
    const QByteArray completo = arquivo(150);
    QVERIFY(completo.size() > 50000);
    std::atomic<bool> fim = false;
    std::atomic<int> lidos = 0, parciais = 0;
    const QString caminho = QDir(pasta()).filePath(nomeArquivoPreVenda(150));
    // Removed so the reader only ever sees files written by the loop below.
    QVERIFY(QFile::remove(caminho));
    std::thread monitor([&] {
        while (!fim) {
            for (const QString &nome : QDir(pasta()).entryList({QStringLiteral("*.djp")}, QDir::Files)) {
                QFile f(QDir(pasta()).filePath(nome));
                if (!f.open(QIODevice::ReadOnly))
                    continue;
                // Counts every file opened, so a run where the reader never saw a file can be told
                // apart.
                ++lidos;
                if (f.readAll() != completo)
                    ++parciais;
            }
        }
    });
    // If a check returns early, this stops and joins the reader, since destroying a joinable
    // std::thread calls std::terminate.
    const auto junta = qScopeGuard([&] {
        fim = true;
        if (monitor.joinable())
            monitor.join();
    });
    for (int i = 0; i < 15; ++i)
        GeraArquivoDAV(fx->db(), 501, 1, QString());
    // Stopped here before the checks; the guard then finds the thread already joined.
    fim = true;
    monitor.join();
    // Without at least one read, zero partial reads would prove nothing.
    QVERIFY(lidos > 0);
    QCOMPARE(parciais.load(), 0);
}

TALISCAR_TEST(TestPreVenda)
#include "tst_prevenda.moc"
