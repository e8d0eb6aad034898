/*
 * Tests branch stock in estoquef and the stock query. recalculaEstoqueFiliais rebuilds a product's
 * branch rows from the latest inventory count plus later finished transfers and receipts, and
 * makes branch 1 the rest of cadprod.qtestoque. criaEstoqueFaltante only adds missing rows. The
 * tests also cover the list built by carregaListaEstoque and filtered by filtraListaEstoque, which
 * feeds the spreadsheet, the page report and TfrmConsultaEstoque. init seeds companies 1 to 3 and
 * product 42 with 30 in stock at 25,5, and the transferencia helper writes a finished transfer of
 * product 42 between two branches.
 */
#include "DbFixture.h"
#include "Estoque.h"
#include "Falhas.h"
#include "PromptsDouble.h"
#include "RelatoriosEstoque.h"
#include "ReportOutput.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "Xlsx.h"
#include "UConsultaEstoque.h"
#include "Visualizacao.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>


class TestEstoque : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void rebuildFromTheLastInventory();
    void rebuildWithoutInventoryTakesTheNetOfTransfers();
    void rebuildRebalancesBranchOne();
    void rebuildIsAllOrNothing();
    void repairMakesMissingRowsOnce();
    void listShowsOnlyBranchesWithRows();
    void filter_data();
    void filter();
    void exportAndReport();
    void windowKeysAndTheExportThatFails();

private:
    // Writes a transfer header and one item of product 42, both with the same day and time as done
    // and moved dates.
    void transferencia(int origem, int destino, double qt, const QDate &dia, const QTime &hora);
    std::unique_ptr<DbFixture> fx;
    // Reference day that the inventories, transfers and receipts are dated around.
    const QDate D{2026, 11, 20};
};

void TestEstoque::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
}

void TestEstoque::init()
{
    fx->clear();
    sessao() = Sessao();
    sessao().UsuarioLogado = QStringLiteral("ADMIN");
    // Companies 1 to 3 are the branches that repair and rebuild fill with rows unless a test adds
    // others.
    for (int i = 1; i <= 3; ++i)
        fx->insert(QStringLiteral("cadempresa"), {{"codempresa", i}});
    // 30 in stock is the total that every rebuild and repair below keeps across the branches.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 42}, {"descricao", "FILTRO DE OLEO"}, {"revenda", "S"},
                                           {"excluido", "N"}, {"foradelinha", "N"}, {"qtestoque", 30}, {"punit", 25.5},
                                           {"und", "UN"}});
}

void TestEstoque::transferencia(int origem, int destino, double qt, const QDate &dia, const QTime &hora)
{
    // Both dtbaixa and dttransferencia are filled here; the open transfer in
    // rebuildWithoutInventoryTakesTheNetOfTransfers has neither and does not count.
    const qint64 cod = fx->insert(QStringLiteral("tabtransferencia"),
                                  {{"codfilialorigem", origem}, {"codfilialdestino", destino}, {"dtbaixa", dia},
                                   {"hrbaixa", hora}, {"dttransferencia", dia}, {"hrtransferencia", hora}});
    fx->insert(QStringLiteral("transfitens"), {{"codtransferencia", cod}, {"codprod", 42}, {"qt", qt},
                                               {"codfilialorigem", origem}, {"codfilialdestino", destino},
                                               {"dtbaixa", dia}, {"hrbaixa", hora}, {"dttransferencia", dia},
                                               {"hrtransferencia", hora}, {"codusur", 1}, {"usuario", "ADMIN"}});
}

void TestEstoque::rebuildFromTheLastInventory()
{
    // Counted, moved and received in fractions (the product is sold so): each branch keeps its
    // own, and branch 1 holds only what the others do not.
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 2}, {"codprod", 42}, {"qt", 99}});
    // The 99 already held by branches 2 and 3 is replaced by the rebuild, not added to.
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 3}, {"codprod", 42}, {"qt", 99}});
    // An older count of 50; only the latest one, at D 14:00, is used.
    const qint64 velho = fx->insert(QStringLiteral("cadinventario"), {{"dtatualiza", D.addDays(-30)}, {"HrAtualiza", "09:00"}});
    fx->insert(QStringLiteral("itensinventario"), {{"codinvent", velho}, {"codprod", 42}, {"MultEmpresa", "S"}, {"qt02", 50}});
    const qint64 inv = fx->insert(QStringLiteral("cadinventario"), {{"dtatualiza", D}, {"HrAtualiza", "14:00"}});
    fx->insert(QStringLiteral("itensinventario"), {{"codinvent", inv}, {"codprod", 42}, {"MultEmpresa", "S"}, {"qt02", 10.5}});
    transferencia(1, 2, 2.25, D, QTime(15, 0));
    // Dated 13:00, before the 14:00 count, so it adds nothing.
    transferencia(2, 1, 2, D, QTime(13, 0)); // before the count: already in it
    transferencia(2, 3, 1.5, D.addDays(1), QTime(8, 0));
    // A receipt by branch 2 after the count adds too.
    const qint64 nf = fx->insert(QStringLiteral("nfentradas"),
                                 {{"tipo", "NB"}, {"CodFilial", 2}, {"dtentrada", D.addDays(2)}, {"HrEntrada", "10:00"}});
    fx->insert(QStringLiteral("nfentradasitens"), {{"numtransent", nf}, {"codprod", 42}, {"qtent", 5.5}});
    recalculaEstoqueFiliais(fx->db(), 42);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT GROUP_CONCAT(codfilial, ':', qt ORDER BY codfilial) FROM estoquef "
                                            "WHERE codprod = 42")).toString(),
             QStringLiteral("1:11.75,2:16.75,3:1.5")); // 2: 10,5 + 2,25 − 1,5 + 5,5
    // 11,75 + 16,75 + 1,5 = 30: branch 3 gets only the 1,5 moved in, and branch 1 holds what is
    // left of 30.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT SUM(qt) FROM estoquef WHERE codprod = 42")).toDouble(), 30.0);
    // Rebuilding does not change the product's total.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 42")).toDouble(), 30.0);
}

void TestEstoque::rebuildWithoutInventoryTakesTheNetOfTransfers()
{
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 2}, {"codprod", 42}, {"qt", 99}});
    // With no inventory, branch 2 is 7,5 in minus 2,25 out = 5,25, and its earlier 99 is
    // discarded.
    transferencia(1, 2, 7.5, D, QTime(15, 0));
    transferencia(2, 1, 2.25, D.addDays(1), QTime(13, 0));
    // Unfinished transfers and receipts do not count without an inventory.
    const qint64 aberta = fx->insert(QStringLiteral("tabtransferencia"), {{"codfilialorigem", 1}, {"codfilialdestino", 2}});
    fx->insert(QStringLiteral("transfitens"), {{"codtransferencia", aberta}, {"codprod", 42}, {"qt", 100},
                                               {"codfilialorigem", 1}, {"codfilialdestino", 2}});
    const qint64 nf = fx->insert(QStringLiteral("nfentradas"), {{"tipo", "NB"}, {"CodFilial", 2}, {"dtentrada", D}});
    fx->insert(QStringLiteral("nfentradasitens"), {{"numtransent", nf}, {"codprod", 42}, {"qtent", 5}});
    recalculaEstoqueFiliais(fx->db(), 42);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 42 AND codfilial = 2")).toDouble(), 5.25);
    // Branch 1 holds the rest: 30 − 5,25 = 24,75; the open transfer of 100 and the receipt of 5
    // are not counted.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 42 AND codfilial = 1")).toDouble(), 24.75);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT SUM(qt) FROM estoquef WHERE codprod = 42")).toDouble(), 30.0);
}

void TestEstoque::rebuildRebalancesBranchOne()
{
    // Branch 4 is not one of the seeded companies, yet its row is kept.
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 4}, {"codprod", 42}, {"qt", 1}});
    // Another product, not the one rebuilt: its branch 1 is rebalanced too, the missing row made.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 7}, {"revenda", "S"}, {"qtestoque", 12}});
    // Product 7 has 12 in stock and 5 at branch 2, so rebuilding product 42 also makes its branch
    // 1 row with 12 − 5 = 7.
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 2}, {"codprod", 7}, {"qt", 5}});
    // A product with revenda "N" gets no rows.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 8}, {"revenda", "N"}, {"qtestoque", 0}});
    recalculaEstoqueFiliais(fx->db(), 42);
    QCOMPARE(fx->count(QStringLiteral("estoquef"), QStringLiteral("codprod = 42 AND codfilial = 4")), 1);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 7 AND codfilial = 1")).toDouble(), 7.0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT SUM(qt) FROM estoquef WHERE codprod = 42")).toDouble(), 30.0);
    QCOMPARE(fx->count(QStringLiteral("estoquef"), QStringLiteral("codprod = 8")), 0);
}

void TestEstoque::rebuildIsAllOrNothing()
{
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 2}, {"codprod", 42}, {"qt", 99}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 7}, {"revenda", "S"}, {"qtestoque", 12}});
    transferencia(1, 2, 7, D, QTime(15, 0));
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(), {QStringLiteral("estoquef")},
                                                 [&] { recalculaEstoqueFiliais(fx->db(), 42); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    // Only estoquef is watched; the rebuild must run more than five commands for the check to mean
    // something.
    QVERIFY(r.comandos > 5);
}

void TestEstoque::repairMakesMissingRowsOnce()
{
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 2}, {"codprod", 42}, {"qt", 4}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 8}, {"revenda", "N"}});
    // Two rows made for product 42, at branches 1 and 3; product 8, with revenda "N", gets none.
    QCOMPARE(criaEstoqueFaltante(fx->db()), 2);
    // The new branch 1 row takes the whole 30 even though branch 2 already holds 4.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 42 AND codfilial = 1")).toDouble(), 30.0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 42 AND codfilial = 3")).toDouble(), 0.0);
    const QString antes = impressaoDigital(fx->db(), {QStringLiteral("estoquef")});
    // A second repair finds nothing to make and leaves estoquef as it was.
    QCOMPARE(criaEstoqueFaltante(fx->db()), 0);
    // With rows to make in several branches, a failure anywhere makes none of them.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 44}, {"revenda", "S"}, {"qtestoque", 2}});
    const ResultadoFalhas r =
        falhaEmCadaComando(fx->db(), {QStringLiteral("estoquef")}, [&] { criaEstoqueFaltante(fx->db()); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    // Product 44 ends with one row in each of the three branches.
    QCOMPARE(fx->count(QStringLiteral("estoquef"), QStringLiteral("codprod = 44")), 3);
    fx->db().execute(QStringLiteral("DELETE FROM estoquef WHERE codprod = 44"));
    // Once 44's rows are deleted the table matches the earlier fingerprint, so the failure runs
    // left nothing else behind.
    QCOMPARE(impressaoDigital(fx->db(), {QStringLiteral("estoquef")}), antes);
    QCOMPARE(fx->count(QStringLiteral("estoquef"), QStringLiteral("codprod = 8")), 0);
}

void TestEstoque::listShowsOnlyBranchesWithRows()
{
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 3}, {"codprod", 42}, {"qt", 4}});
    // Branch 11 is outside the ten branch columns that filialVisivel covers.
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 7}, {"codprod", 42}, {"qt", 2.5}});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 11}, {"codprod", 42}, {"qt", 9}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 9}, {"descricao", "FORA DE LINHA"}, {"revenda", "S"},
                                           {"foradelinha", "S"}});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 5}, {"codprod", 9}, {"qt", 1}});
    const ListaEstoque l = carregaListaEstoque(fx->db());
    QCOMPARE(l.linhas.size(), 1);
    for (int k = 1; k <= 10; ++k)
        QCOMPARE(l.filialVisivel[k - 1], k == 3 || k == 7);
    // Index 6 is branch 7; branch 1 has no row and its slot is empty.
    QCOMPARE(l.linhas.first().filiais[6].value(), 2.5);
    QVERIFY(!l.linhas.first().filiais[0]);

    // Listed by description, each product with its own branches' rows: codes out of the list's
    // order, one with no row, one whose quantity is empty, rows of a product not listed between.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 50}, {"descricao", "AMORTECEDOR"}, {"revenda", "S"}, {"foradelinha", "N"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 5}, {"descricao", "VELA"}, {"revenda", "S"}, {"foradelinha", "N"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 7}, {"descricao", "CORREIA"}, {"revenda", "S"}, {"foradelinha", "N"}});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 1}, {"codprod", 5}, {"qt", 6}});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 2}, {"codprod", 7}});
    // Branch 1 here belongs to product 9, which is not listed; branch 1 is still visible below
    // because product 5 has a row there.
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 1}, {"codprod", 9}, {"qt", 3}});
    const ListaEstoque v = carregaListaEstoque(fx->db());
    QStringList vistos;
    for (const LinhaEstoque &linha : v.linhas) {
        QStringList filiais;
        for (int k = 0; k < 10; ++k)
            if (linha.filiais[k])
                filiais << QStringLiteral("%1=%2").arg(k + 1).arg(*linha.filiais[k]);
        vistos << QStringLiteral("%1 %2").arg(linha.codprod).arg(filiais.join(QLatin1Char(',')));
    }
    // AMORTECEDOR, CORREIA, FILTRO DE OLEO, VELA: 50 has no row, and 7's row with no quantity
    // shows as 0.
    QCOMPARE(vistos, QStringList({"50 ", "7 2=0", "42 3=4,7=2.5", "5 1=6"}));
    for (int k = 1; k <= 10; ++k)
        QCOMPARE(v.filialVisivel[k - 1], k <= 3 || k == 7);
}

void TestEstoque::filter_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("comEstoque");
    QTest::addColumn<QList<qint64>>("codigos");
    // "O" matches both products, listed by description: COPO D'AGUA (43) before FILTRO DE OLEO
    // (42).
    QTest::newRow("one letter anywhere") << "O" << false << QList<qint64>{43, 42};
    // The quote is matched as text and finds only "COPO D'AGUA".
    QTest::newRow("a quote") << "D'A" << false << QList<qint64>{43};
    // Product 43 has 0 in stock, so only 42 is left.
    QTest::newRow("only with stock") << "" << true << QList<qint64>{42};
}

void TestEstoque::filter()
{
    QFETCH(QString, texto);
    QFETCH(bool, comEstoque);
    QFETCH(QList<qint64>, codigos);
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 43}, {"descricao", "COPO D'AGUA"}, {"revenda", "S"},
                                           {"foradelinha", "N"}, {"qtestoque", 0}});
    const ListaEstoque l = carregaListaEstoque(fx->db());
    QList<qint64> achados;
    // filtraListaEstoque returns indices into l.linhas, mapped back to product codes here.
    for (int i : filtraListaEstoque(l, texto, comEstoque))
        achados.append(l.linhas.at(i).codprod);
    QCOMPARE(achados, codigos);
}

void TestEstoque::exportAndReport()
{
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 3}, {"codprod", 42}, {"qt", 4}});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 7}, {"codprod", 42}, {"qt", 2.5}});
    // Ninety more products, named PECA 000 to PECA 089, so the report runs past its first page.
    for (int i = 0; i < 90; ++i)
        fx->insert(QStringLiteral("cadprod"), {{"descricao", QStringLiteral("PECA %1").arg(i, 3, 10, QLatin1Char('0'))},
                                               {"revenda", "S"}, {"foradelinha", "N"}, {"qtestoque", i}, {"und", "PC"}});
    const ListaEstoque l = carregaListaEstoque(fx->db());
    // An empty text with no stock filter keeps every row; both outputs use this full list.
    const QList<int> todas = filtraListaEstoque(l, QString(), false);

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("estoque.xlsx"));
    planilhaEstoque(l, todas, {}).save(arquivo);
    const Xlsx xlsx(arquivo);
    const QString textos = xlsx.parte(QStringLiteral("xl/sharedStrings.xml"));
    for (const char *t : {"CÓDIGO", "DESCRIÇÃO", "UND", "PREÇO", "ESTOQUE", "FILIAL 03", "FILIAL 07", "FILTRO DE OLEO", "25,5"})
        QVERIFY2(textos.contains(QString::fromUtf8(t)), t);
    // Branch 1 has no row, so it gets no column.
    QVERIFY(!textos.contains(QStringLiteral("FILIAL 01")));
    const QString folha = xlsx.parte(QStringLiteral("xl/worksheets/sheet1.xml"));
    // Branch 3 in column H, branch 7 in L, the last one shown.
    QVERIFY(folha.contains(QStringLiteral("<c r=\"H1\"")) && folha.contains(QStringLiteral("<c r=\"L1\"")));
    QVERIFY(folha.contains(QStringLiteral("<v>2.5</v>")));
    QVERIFY(folha.contains(QStringLiteral("<col min=\"2\" max=\"2\" width=\"60.7109375\"")));
    const QString estilos = xlsx.parte(QStringLiteral("xl/styles.xml"));
    QVERIFY(estilos.contains(QStringLiteral("<name val=\"Verdana\"/>")) && estilos.contains(QStringLiteral("FFFFFF00")));

    const PageReport r = relatorioEstoque(l, todas, {QStringLiteral("Consulta Estoque"), QStringLiteral("ADMIN"),
                                                     QDateTime(D, QTime(10, 30))});
    // Ninety-one products fill two pages.
    QCOMPARE(r.pageCount(), 2);
    QStringList linha4;
    QString pagina;
    for (const PageReport::Text &t : r.texts()) {
        if (t.page == 1 && t.row == 4)
            linha4.append(QStringLiteral("%1@%2").arg(t.source).arg(t.anchor));
        if (t.page == 2 && t.row == 1 && t.source.startsWith(QStringLiteral("PÁGINA")))
            pagina = t.text;
    }
    // Page 1, row 4 is the header: each label with the column it is anchored at, branches 3 and 7
    // at 81 and 113.
    QCOMPARE(linha4, QStringList({"CÓDIGO@1", "DESCRIÇÃO@10", "UND@50", "   ESTOQUE@55", " FILIAL 03@81", " FILIAL 07@113"}));
    QCOMPARE(pagina, QStringLiteral("PÁGINA: 2 DE 2"));
    const auto filtro = std::find_if(r.texts().cbegin(), r.texts().cend(),
                                     [](const PageReport::Text &t) { return t.source == QLatin1String("FILTRO DE OLEO"); });
    QVERIFY(filtro != r.texts().cend());
    const auto qt7 = std::find_if(r.texts().cbegin(), r.texts().cend(), [&](const PageReport::Text &t) {
        return t.page == filtro->page && t.row == filtro->row && t.anchor == 113;
    });
    // Branch 7's 2,5 is right-aligned in ten characters with a decimal comma.
    QCOMPARE(qt7->source, QStringLiteral("       2,5"));
    // A product without a row in a shown branch leaves that column blank.
    const auto peca = std::find_if(r.texts().cbegin(), r.texts().cend(),
                                   [](const PageReport::Text &t) { return t.source == QLatin1String("PECA 000"); });
    const auto vazia = std::find_if(r.texts().cbegin(), r.texts().cend(), [&](const PageReport::Text &t) {
        return t.page == peca->page && t.row == peca->row && t.anchor == 81;
    });
    QCOMPARE(vazia->source, QString(10, QLatin1Char(' ')));
    // A PDF copy is written only when TALISCAR_TELAS names a folder.
    if (const QString telas = qEnvironmentVariable("TALISCAR_TELAS"); !telas.isEmpty())
        ReportOutput::writePdf(r, QDir(telas).filePath(QStringLiteral("RelatorioEstoque.pdf")));
}

void TestEstoque::windowKeysAndTheExportThatFails()
{
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 2}, {"codprod", 42}, {"qt", 4}});
    transferencia(1, 2, 4, D, QTime(15, 0));
    PromptsDouble p;
    QTemporaryDir pasta;
    // TALISCAR_HOME points at the temporary folder, whose taliscar.ini sets the work folder to its
    // bkp subfolder.
    qputenv("TALISCAR_HOME", pasta.path().toLocal8Bit());
    QSettings(pasta.filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("pastas/trabalho"), pasta.filePath(QStringLiteral("bkp")));
    QStringList abertas;
    QList<PageReport> vistos;
    // Both hooks capture the local lists by reference, so they are cleared before the function
    // returns.
    setAbridorPlanilha([&](const QString &c) { abertas.append(c); });
    setVisualizadorRelatorio([&](const PageReport &r) { vistos.append(r); });
    {
        TfrmConsultaEstoque w;
        w.show();
        // The list holds one product, 42.
        QCOMPARE(w.modelo->rowCount(), 1);
        QVERIFY(!w.DBGrid1->isColumnHidden(6) && w.DBGrid1->isColumnHidden(5));
        QVERIFY(!w.btnExcel->isEnabled() && !w.btnImprimir->isEnabled());
        fotografa(w, QStringLiteral("TfrmConsultaEstoque"));
        // F2 writes Estoque.xlsx into the work folder and hands its path to the opener.
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(abertas, QStringList{pasta.filePath(QStringLiteral("bkp/Estoque.xlsx"))});
        QVERIFY(w.btnExcel->isEnabled() && w.btnImprimir->isEnabled() && w.Edit1->isEnabled());
        QTest::keyClick(&w, Qt::Key_F3);
        w.ExibirExtrato1Click();
        // By now two reports have reached the viewer, the last being the statement.
        QCOMPARE(vistos.size(), 2);
        QCOMPARE(vistos.last().setup().title, QStringLiteral("EXTRATO DE MOVIMENTAÇÃO"));
        // Laid out as it prints, page by page, it keeps the same pages.
        const QList<Row> transferencias = leExtratoTransferencias(fx->db(), 42);
        // The statement is laid out again page by page through a Destination, and must give as
        // many pages as the one viewed.
        QCOMPARE(PageReport::countPages([&](PageReport::Destination *d) {
                     return extratoTransferencias(transferencias, 42, QString(), {}, d);
                 }).pageCount(),
                 vistos.last().pageCount());

        // An export that cannot write its file gives the controls back.
        QSettings(pasta.filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("pastas/trabalho"), QStringLiteral("/proc/sem-acesso/"));
        try {
            w.btnExcelClick();
        } catch (const PrintError &) {
        }
        QVERIFY(w.btnExcel->isEnabled() && w.Edit1->isEnabled() && w.btnSair->isEnabled());

        p.answer(Prompts::Answer::Yes);
        // With no inventory, branch 2 gets the 4 moved in and branch 1 gets 30 − 4 = 26.
        w.RecalcularEstoquedasFiliais1Click();
        QCOMPARE(p.lastText(), QStringLiteral("Recalcular Estoque entre as filais"));
        QCOMPARE(w.lista().linhas.first().filiais[1].value(), 4.0);
        QCOMPARE(w.lista().linhas.first().filiais[0].value(), 26.0);
    }
    // Cleared after the window is destroyed and before abertas and vistos go out of scope.
    setAbridorPlanilha({});
    setVisualizadorRelatorio({});
    qunsetenv("TALISCAR_HOME");
}

TALISCAR_TEST(TestEstoque)
#include "tst_estoque.moc"
