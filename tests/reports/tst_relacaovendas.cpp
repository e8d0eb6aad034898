/*
 * Tests the invoiced-sales queries by product, customer and employee, their total, the paged
 * listing built by listagemVendas, and the TfrmRelacaoVendas window. init sets the logged user and
 * installs a viewer callback that appends each PageReport shown to vistos, so printouts can be
 * inspected without a display; cleanup removes it after each test. vendasDeMarco seeds the data
 * that the query and window tests share. The listing tests instead build their rows from literal
 * UNION ALL selects, so they do not depend on the seeded orders.
 */
#include "DbFixture.h"
#include "Janelas.h"
#include "LojaRelatorios.h"
#include "Modal.h"
#include "PromptsDouble.h"
#include "RegistroRelatorios.h"
#include "RelacaoVendas.h"
#include "ReportOutput.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "URelacaoVendas.h"
#include "Visualizacao.h"

#include "Campos.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The invoiced sales by product, customer and employee, the total, and the listing page the
// report listings share.
class TestRelacaoVendas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listsAndTotal_data();
    void listsAndTotal();
    void listingFillsPageThenTotals();
    void listingTotalIsThePrintedLines();
    void emptyPeriodPrintsZeroTotals();
    void windowSearchesFiltersAndPrints();
    void badPeriodIsRefused();
    void windowsOpenByName();

private:
    // Items of March 2025: a good and a service of ANA for JOSE, a good without salesperson for
    // MARIA, a service of an employee not registered for MARIA; and one item out of the period.
    void vendasDeMarco();
    std::unique_ptr<DbFixture> fx;
    LojaRelatorios loja;
    // Reports handed to the viewer during the current test; emptied in init.
    QList<PageReport> vistos;
};

void TestRelacaoVendas::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    setBancoDados(&fx->db());
}

void TestRelacaoVendas::init()
{
    loja.preenche();
    sessao() = Sessao();
    sessao().UsuarioLogado = QStringLiteral("GERENTE");
    vistos.clear();
    // The lambda captures this. cleanup resets the viewer so nothing calls it once the test has
    // finished.
    setVisualizadorRelatorio([this](const PageReport &r) { vistos.append(r); });
}

void TestRelacaoVendas::cleanup()
{
    setVisualizadorRelatorio({});
}

void TestRelacaoVendas::vendasDeMarco()
{
    const qint64 jose = loja.pedido(QDate(2025, 3, 10));
    loja.item(jose, LojaRelatorios::Mercadoria, LojaRelatorios::Ana, 100.10, {{"qt", 2.0}});
    loja.item(jose, LojaRelatorios::Servico, LojaRelatorios::Ana, 40.0);
    const qint64 maria = loja.pedido(QDate(2025, 3, 31), {{"codcli", 2}});
    loja.item(maria, LojaRelatorios::Mercadoria, 0, 0.70, {{"qt", 3.0}});
    loja.item(maria, LojaRelatorios::Servico, 99, 9.90);
    const qint64 fora = loja.pedido(QDate(2025, 4, 1));
    loja.item(fora, LojaRelatorios::Mercadoria, LojaRelatorios::Ana, 1000.0);
    const qint64 aberto = loja.pedido(QDate(2025, 3, 15), {{"dtfatura", QVariant(QMetaType(QMetaType::QDate))}});
    loja.item(aberto, LojaRelatorios::Mercadoria, LojaRelatorios::Ana, 1000.0);
}

void TestRelacaoVendas::listsAndTotal_data()
{
    QTest::addColumn<int>("filtro");
    QTest::addColumn<QStringList>("produtos"); // descricao=vlliq
    QTest::addColumn<QStringList>("funcionarios");
    // Expected total in cents, compared through Money::fromCents.
    QTest::addColumn<qint64>("totalCentavos");
    // Traced from vendasDeMarco. PNEU is 100.10 + 0.70 = 100.80 and ALINHAMENTO is 40.00 + 9.90 =
    // 49.90. Employee 0 and unregistered employee 99 drop out of the employee list, so only ANA's
    // 140.10 remains there. The total of 150.70 still counts all four items.
    QTest::newRow("todos") << int(FiltroVendas::Todos) << QStringList{"ALINHAMENTO=49,90", "PNEU=100,80"}
                           << QStringList{"ANA=140,10"} << qint64(15070);
    QTest::newRow("somente serviços") << int(FiltroVendas::SomenteServicos) << QStringList{"ALINHAMENTO=49,90"}
                                      << QStringList{"ANA=40,00"} << qint64(4990);
    QTest::newRow("somente produtos") << int(FiltroVendas::SomenteProdutos) << QStringList{"PNEU=100,80"}
                                      << QStringList{"ANA=100,10"} << qint64(10080);
}

void TestRelacaoVendas::listsAndTotal()
{
    QFETCH(int, filtro);
    QFETCH(QStringList, produtos);
    QFETCH(QStringList, funcionarios);
    QFETCH(qint64, totalCentavos);
    vendasDeMarco();
    // Both bounds are inclusive: the order on the 10th and the one on the 31st both count.
    const ConsultaVendas c{QDate(2025, 3, 10), QDate(2025, 3, 31), FiltroVendas(filtro)};
    // Builds name=value entries, formatting vlliq through Money with a decimal comma.
    const auto lista = [](const Tabela &t, const QString &nome) {
        QStringList l;
        for (int i = 0; i < t.tamanho(); ++i)
            l << t.valor(i, nome).toString() + QLatin1Char('=') +
                     Money::fromDouble(t.valor(i, QStringLiteral("vlliq")).toDouble()).toString();
        return l;
    };
    QCOMPARE(lista(vendasPorProduto(fx->db(), c), QStringLiteral("descricao")), produtos);
    QCOMPARE(lista(vendasPorFuncionario(fx->db(), c), QStringLiteral("nome")), funcionarios);
    // The customers are every item of the period, whatever the filter.
    QCOMPARE(lista(vendasPorCliente(fx->db(), c), QStringLiteral("cliente")),
             (QStringList{"JOSE DA SILVA=140,10", "MARIA=10,60"}));
    // The total is what the product list sums, items without a salesperson included.
    QCOMPARE(totalVendas(fx->db(), c), Money::fromCents(totalCentavos));
    const Tabela p = vendasPorProduto(fx->db(), c);
    QCOMPARE(somaDaColuna(p, QStringLiteral("vlliq")), totalVendas(fx->db(), c));
}

void TestRelacaoVendas::listingFillsPageThenTotals()
{
    Tabela linhas;
    {
        QStringList valores;
        // Each of the 83 rows has code i and vlliq 0.1.
        for (int i = 1; i <= 83; ++i)
            valores << QStringLiteral("SELECT %1 AS codprod, 'P%1' AS descricao, 1.5 AS qt, 0.1 AS vlliq").arg(i);
        linhas = leTabela(fx->db(), valores.join(QStringLiteral(" UNION ALL ")));
    }
    const PageReport r =
        listagemVendas(ListaVendas::Produtos, linhas,
                       {"01/03/2025", "31/03/2025", "GERENTE", QDateTime(QDate(2025, 4, 2), QTime(9, 5, 7))});
    QCOMPARE(r.pageCount(), 2);
    QCOMPARE(r.setup().title, QStringLiteral("Relação por Produto"));
    QCOMPARE(textosDaLinha(r, 1, 1), (QStringList{"Relação Por Produtos", "Página: 1 de 2"}));
    QCOMPARE(textosDaLinha(r, 1, 2), (QStringList{"Impresso em: 02/04/2025 09:05:07"}));
    QCOMPARE(textosDaLinha(r, 1, 3), (QStringList{"PERIODO: 01/03/2025 a 31/03/2025", "Impresso por: GERENTE"}));
    QCOMPARE(textosDaLinha(r, 1, 4), (QStringList{"CÓDIGO", "DESCRIÇÃO", "QUANTIDADE", "VALOR"}));
    QCOMPARE(textosDaLinha(r, 1, 6), (QStringList{"1", "P1", "1,5", "0,10"}));
    QCOMPARE(textosDaLinha(r, 1, 88), (QStringList{"83", "P83", "1,5", "0,10"}));
    QCOMPARE(textosDaLinha(r, 2, 1).last(), QStringLiteral("Página: 2 de 2"));
    QCOMPARE(textosDaLinha(r, 2, 6), QStringList{QString(96, QLatin1Char('-'))});
    // 83 × 0,10 added exactly.
    QCOMPARE(textosDaLinha(r, 2, 7), (QStringList{"Total de Registros: 83", "Valor Total...: ", "8,30"}));
    for (const PageReport::Text &x : r.texts())
        QVERIFY(x.plainLetters);
    // The PDF must be non-empty. When TALISCAR_TELAS names a folder, a copy is also written there.
    QTemporaryDir pasta;
    ReportOutput::writePdf(r, pasta.filePath(QStringLiteral("vendas.pdf")));
    QVERIFY(QFileInfo(pasta.filePath(QStringLiteral("vendas.pdf"))).size() > 0);
    if (const QString telas = qEnvironmentVariable("TALISCAR_TELAS"); !telas.isEmpty())
        ReportOutput::writePdf(r, QDir(telas).filePath(QStringLiteral("relacao-vendas.pdf")));
}

// A service order's item is its price times a quantity at four places, so a line may carry a
// fraction of a cent: the total is what the printed lines add up to.
void TestRelacaoVendas::listingTotalIsThePrintedLines()
{
    struct Caso {
        QString valores; // the lines' vlliq
        QString linha, total;
    };
    // Three rows of 0.3333 print 0,33 each and total 0,99 rather than 1,00. Three of 0.005 print
    // 0,01 and total 0,03 rather than 0,02. Three of 4.995 print 5,00 and total 15,00 rather than
    // 14,99.
    const QList<Caso> casos{{QStringLiteral("0.3333, 0.3333, 0.3333"), QStringLiteral("0,33"), QStringLiteral("0,99")},
                            {QStringLiteral("0.005, 0.005, 0.005"), QStringLiteral("0,01"), QStringLiteral("0,03")},
                            {QStringLiteral("4.995, 4.995, 4.995"), QStringLiteral("5,00"), QStringLiteral("15,00")}};
    for (const Caso &c : casos) {
        QStringList selects;
        int codigo = 0;
        for (const QString &v : c.valores.split(QStringLiteral(", ")))
            selects << QStringLiteral("SELECT %1 AS codcli, 'C%1' AS cliente, %2 AS vlliq").arg(++codigo).arg(v);
        const PageReport r =
            listagemVendas(ListaVendas::Clientes, leTabela(fx->db(), selects.join(QStringLiteral(" UNION ALL "))),
                           {"01/03/2025", "31/03/2025", "GERENTE", QDateTime(QDate(2025, 4, 2), QTime(9, 5, 7))});
        for (int linha = 6; linha <= 8; ++linha)
            QCOMPARE(textosDaLinha(r, 1, linha).last(), c.linha);
        QCOMPARE(textosDaLinha(r, 1, 10), (QStringList{"Total de Registros: 03", "Valor Total...: ", c.total}));
    }
}

void TestRelacaoVendas::emptyPeriodPrintsZeroTotals()
{
    // No sales exist in 2030. The single page puts the separator straight after the headings, with
    // a count of 00 and a total of 0,00.
    const ConsultaVendas c{QDate(2030, 1, 1), QDate(2030, 1, 31), FiltroVendas::Todos};
    const PageReport r = listagemVendas(ListaVendas::Funcionarios, vendasPorFuncionario(fx->db(), c),
                                        {"01/01/2030", "31/01/2030", "GERENTE", QDateTime::currentDateTime()});
    QCOMPARE(r.pageCount(), 1);
    QCOMPARE(textosDaLinha(r, 1, 1).first(), QStringLiteral("Relação Por Funcionários"));
    QCOMPARE(textosDaLinha(r, 1, 4), (QStringList{"CÓDIGO", "FUNCIONÁRIO", "VALOR"}));
    QCOMPARE(textosDaLinha(r, 1, 6), QStringList{QString(96, QLatin1Char('-'))});
    QCOMPARE(textosDaLinha(r, 1, 7), (QStringList{"Total de Registros: 00", "Valor Total...: ", "0,00"}));
}

void TestRelacaoVendas::windowSearchesFiltersAndPrints()
{
    vendasDeMarco();
    TfrmRelacaoVendas w;
    // Defaults: the last 90 days up to today, with no filter.
    QCOMPARE(w.dt1->data(), QDate::currentDate().addDays(-90));
    QCOMPARE(w.dt2->data(), QDate::currentDate());
    QCOMPARE(w.RadioGroup1->checkedId(), int(FiltroVendas::Todos));
    w.dt1->setText(QStringLiteral("01/03/2025"));
    w.dt2->setText(QStringLiteral("31/03/2025"));
    QTest::mouseClick(w.btnPesquisar, Qt::LeftButton);
    QCOMPARE(w.qryProd->rowCount(), 2);
    // R$ 150,70 is the full total of the March items.
    QCOMPARE(w.lblTotal.at(2)->text(), QStringLiteral("R$ 150,70"));
    // Choosing a filter searches again.
    w.RadioGroup1->button(int(FiltroVendas::SomenteServicos))->click();
    QCOMPARE(w.qryProd->rowCount(), 1);
    QCOMPARE(w.qryCli->rowCount(), 2);
    QCOMPARE(w.total(), Money::fromCents(4990));
    w.show();
    // The date boxes show the whole date.
    for (QLineEdit *d : {static_cast<QLineEdit *>(w.dt1), static_cast<QLineEdit *>(w.dt2)})
        QVERIFY(d->fontMetrics().horizontalAdvance(d->text()) < d->width() - 4);
    fotografa(w, QStringLiteral("relacao-vendas"));
    QTest::mouseClick(w.AdvGlowButton3, Qt::LeftButton);
    QCOMPARE(vistos.size(), 1);
    QCOMPARE(vistos.first().setup().title, QStringLiteral("Relação de Clientes"));
    QCOMPARE(textosDaLinha(vistos.first(), 1, 6), (QStringList{"1", "JOSE DA SILVA", "140,10"}));
    QCOMPARE(textosDaLinha(vistos.first(), 1, 9),
             (QStringList{"Total de Registros: 02", "Valor Total...: ", "150,70"}));
}

void TestRelacaoVendas::badPeriodIsRefused()
{
    vendasDeMarco();
    TfrmRelacaoVendas w;
    w.dt1->setText(QStringLiteral("01/03/2025"));
    w.dt2->setText(QStringLiteral("31/03/2025"));
    // Returns true for a valid period.
    QVERIFY(w.AdvGlowButton5Click());
    PromptsDouble prompts;
    w.dt2->setText(QStringLiteral("31/02/2025"));
    // Returns false and keeps the two product rows of the earlier search.
    QVERIFY(!w.AdvGlowButton5Click());
    QCOMPARE(prompts.lastText(), QStringLiteral("Informe um período válido (dd/mm/aaaa)."));
    QCOMPARE(w.qryProd->rowCount(), 2);
    // With the invalid period, this click passes no report to the viewer.
    QTest::mouseClick(w.AdvGlowButton2, Qt::LeftButton);
    QVERIFY(vistos.isEmpty());
}

void TestRelacaoVendas::windowsOpenByName()
{
    // Registration must come before janelaExiste and abreJanela look windows up by class name.
    registraJanelasRelatorios();
    for (const char *classe : {"TfrmRelacaoVendas", "TfrmRelatorioDeOS", "TfrmAnClienteXPlaca", "TfrmABCProdutos",
                               "TfrmABCClientes", "TfrmRelHistoricoClientes", "TfrmAnVendasPorForma", "TfrmRelServico",
                               "TfrmRelatorioClientesSemMovimentacao", "TfrmRelacaoAniversariantes"})
        QVERIFY2(janelaExiste(QString::fromLatin1(classe)), classe);
    vendasDeMarco();
    bool visto = false;
    // Set up before abreJanela, whose window the lambda works on; visto proves the lambda ran.
    noModal<TfrmRelacaoVendas>(this, [&](TfrmRelacaoVendas *w) {
        visto = true;
        w->dt1->setText(QStringLiteral("01/03/2025"));
        w->dt2->setText(QStringLiteral("31/03/2025"));
        QTest::mouseClick(w->btnPesquisar, Qt::LeftButton);
        // Only ANA appears, since employees 0 and 99 are dropped.
        QCOMPARE(w->qryFunc->rowCount(), 1);
        // ESC does not close this window: only "Sair [ESC]" does.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        // This click passes the employee list to the viewer, which yields the single report
        // checked after the window closes; AdvGlowButton1 then closes the window.
        QTest::mouseClick(w->AdvGlowButton4, Qt::LeftButton);
        QTest::mouseClick(w->AdvGlowButton1, Qt::LeftButton);
        QVERIFY(!w->isVisible());
    });
    abreJanela(QStringLiteral("TfrmRelacaoVendas"), nullptr);
    QVERIFY(visto);
    QCOMPARE(vistos.size(), 1);
    QCOMPARE(vistos.first().setup().title, QStringLiteral("Relação de Funcionários"));
}

TALISCAR_TEST(TestRelacaoVendas)
#include "tst_relacaovendas.moc"
