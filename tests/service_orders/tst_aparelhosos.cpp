/*
 * Tests the device statement, which lists orders by serial number, and the list of a technician's
 * pending orders, each as a query function, a printed PageReport and a window. init clears the
 * database, resets the session and inserts one company, two customers, two device types (only type
 * 5 has a warranty supplier) and three technicians. ordem() adds orders on top of defaults:
 * customer 41, technician 12, device 5 and serial "AB 12 34". Windows print through a viewer set
 * with setVisualizadorRelatorio, which each test empties again when done.
 */
#include "DbFixture.h"
#include "ExtratoAparelhos.h"
#include "PromptsDouble.h"
#include "ReportOutput.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UExtratoAparelhos.h"
#include "URelPendencias.h"
#include "Visualizacao.h"

#include "Campos.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// A device's history by its serial number, and a technician's pending orders.
class TestAparelhosOS : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void deviceStatement();
    void deviceStatementReport();
    void deviceWindow();
    void pendencies();
    void pendencyWindows();

private:
    qint64 ordem(const QVariantMap &extra);
    std::unique_ptr<DbFixture> fx;
};

void TestAparelhosOS::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
}

void TestAparelhosOS::init()
{
    fx->clear();
    // The session is replaced by a default one, so an earlier test's session does not carry over.
    sessao() = Sessao();
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}, {"fantasia", "OFICINA MODELO"}, {"razaosocial", "OFICINA MODELO LTDA"},
                                              {"cidade", "CURITIBA"}, {"uf", "PR"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 41}, {"cliente", "ABEL"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 42}, {"cliente", "CABO BRANCO"}});
    fx->insert(QStringLiteral("cadfornec"), {{"codfornec", 7}, {"fantasia", "ASSISTENCIA SUL"}});
    fx->insert(QStringLiteral("cadmarcas"), {{"codmarca", 1}, {"marca", "SONY"}});
    fx->insert(QStringLiteral("cadaparelho"), {{"codaparelho", 5}, {"aparelho", "TV"}, {"codfornec", 7}});
    fx->insert(QStringLiteral("cadaparelho"), {{"codaparelho", 6}, {"aparelho", "RADIO"}}); // no warranty supplier
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 12}, {"nome", "CARLOS"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 13}, {"nome", "CAIO"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 14}, {"nome", "CELSO"}}); // technician of no order
}

qint64 TestAparelhosOS::ordem(const QVariantMap &extra)
{
    QVariantMap v{{"codcli", 41},   {"status", "A"},      {"tipoos", "S"},         {"dtpedido", QDate::currentDate()},
                  {"codmarca", 1},  {"cadaparelho", 5},   {"osgarantia", "N"},     {"tecnico", 12},
                  {"modelo", "KDL"}, {"numeroserie", "AB 12 34"}};
    // Each extra key replaces the default of the same name, as QVariantMap::insert does.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        v.insert(it.key(), it.value());
    return fx->insert(QStringLiteral("pedido"), v);
}

void TestAparelhosOS::deviceStatement()
{
    const QDate d(2026, 11, 2);
    // Three orders dated 2/11 and due 7/11: one still open, one invoiced on 5/11, one invoiced on
    // 9/11.
    const qint64 aberta = ordem({{"dtpedido", d}, {"dtprevisao", d.addDays(5)}});
    const qint64 adiantada = ordem({{"dtpedido", d}, {"dtprevisao", d.addDays(5)}, {"dtfatura", d.addDays(3)}, {"status", "F"}});
    const qint64 atrasada = ordem({{"dtpedido", d}, {"dtprevisao", d.addDays(5)}, {"dtfatura", d.addDays(7)}, {"status", "F"}});
    // This serial is not found by "AB12" below, unlike the stored "AB 12 34". The orders with no
    // serial and with device 6 are left out as well.
    ordem({{"numeroserie", "XAB12"}});
    ordem({{"cadaparelho", 6}});     // a device type without warranty supplier is not listed
    ordem({{"numeroserie", QVariant()}});
    const Tabela t = extratoAparelhos(fx->db(), QStringLiteral("AB12"));
    QCOMPARE(t.tamanho(), 3);
    // diasentrega counts the days from order to invoice, and atraso compares the invoice with the
    // forecast. 5/11 is 3 days after 2/11 and 2 days before 7/11, giving 3 and -2. 9/11 gives 7
    // and 2. The open order gives 0 and 0.
    const QList<std::tuple<qint64, int, int>> esperado = {{aberta, 0, 0}, {adiantada, 3, -2}, {atrasada, 7, 2}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(t.valor(i, "numped").toLongLong(), std::get<0>(esperado.at(i)));
        QCOMPARE(t.valor(i, "diasentrega").toInt(), std::get<1>(esperado.at(i)));
        QCOMPARE(t.valor(i, "atraso").toInt(), std::get<2>(esperado.at(i)));
    }
    QCOMPARE(t.valor(0, "marca").toString(), QStringLiteral("SONY"));
    QCOMPARE(extratoAparelhos(fx->db(), QStringLiteral("AB 12")).tamanho(), 0); // the typed text as typed
    // A quote and a leading % are taken literally and match nothing.
    QCOMPARE(extratoAparelhos(fx->db(), QStringLiteral("AB'")).tamanho(), 0);
    QCOMPARE(extratoAparelhos(fx->db(), QStringLiteral("%12")).tamanho(), 0);
}

void TestAparelhosOS::deviceStatementReport()
{
    // Four orders, each with a 270-character defect, so the fourth block goes on to page 2.
    for (int i = 0; i < 4; ++i)
        ordem({{"defeito", QStringLiteral("NAO LIGA ").repeated(30)}, {"obs1", "CLIENTE AGUARDA"}});
    const Tabela t = extratoAparelhos(fx->db(), QStringLiteral("AB"));
    const PageReport r = relatorioExtratoAparelhos(t, primeiraEmpresa(fx->db()).value_or(Row()));
    QCOMPARE(r.pageCount(), 2); // three blocks a page
    QStringList paginas, titulos, empresas, defeitos;
    // Gathers the page footers and the page of each title and company name, both of which must
    // appear on every page.
    for (const PageReport::Text &x : r.texts()) {
        if (x.text.startsWith(QStringLiteral("Página")))
            paginas << x.text;
        if (x.text == QStringLiteral("Relatório de Extrato de Aparelho"))
            titulos << QString::number(x.page);
        if (x.text == QStringLiteral("OFICINA MODELO"))
            empresas << QString::number(x.page);
        if (x.text.startsWith(QStringLiteral("NAO LIGA")))
            defeitos << x.text;
    }
    QCOMPARE(paginas, QStringList({"Página 1 de 2", "Página 2 de 2"}));
    QCOMPARE(titulos, QStringList({"1", "2"}));
    QCOMPARE(empresas, QStringList({"1", "2"}));
    QCOMPARE(defeitos.size(), 8); // 270 characters in two lines of each block
    for (const QString &l : defeitos)
        QVERIFY(l.size() <= 134);
    // The PDF is written only when TALISCAR_TELAS names a folder; otherwise only the layout is
    // checked.
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    if (!pasta.isEmpty())
        ReportOutput::writePdf(r, QDir(pasta).filePath(QStringLiteral("extrato-aparelhos.pdf")));
}

void TestAparelhosOS::deviceWindow()
{
    const qint64 aprovada = ordem({{"dtprevisao", QDate::currentDate()}});
    ordem({{"status", "C"}});
    ordem({{"numeroserie", "ZZ9"}});
    // The window takes its first search from the clipboard. "AB12" fills the text and lists the
    // order due today and the cancelled order, but not serial ZZ9.
    QApplication::clipboard()->setText(QStringLiteral("AB12"));
    QList<int> impressos;
    // The viewer records each printed report's page count instead of showing the report.
    setVisualizadorRelatorio([&impressos](const PageReport &r) { impressos << r.pageCount(); });
    {
        TfrmExtratoAparelhos w;
        w.show();
        QCOMPARE(w.Edit1->text(), QStringLiteral("AB12"));
        QCOMPARE(w.qryOS->rowCount(), 2);
        w.DBGrid1->setCurrentIndex(w.qryOS->index(0, 0));
        fotografa(w, QStringLiteral("extrato-aparelhos"));
        QCOMPARE(w.qryOS->valor(0, "numped").toLongLong(), aprovada);
        // Clicking a row describes its delivery: the first row is due today. Clicking the
        // cancelled row leaves that text as the previous row set it.
        w.DBGrid1CellClick(w.qryOS->index(0, 0));
        QCOMPARE(w.Label6->text(), QStringLiteral("Esta 'OS' deverá ser entregue hoje."));
        QCOMPARE(w.lblMarca->text(), QStringLiteral("SONY"));
        // A cancelled order keeps the previous situation.
        w.DBGrid1CellClick(w.qryOS->index(1, 0));
        QCOMPARE(w.Label6->text(), QStringLiteral("Esta 'OS' deverá ser entregue hoje."));
        w.btnImprimir->click();
        QCOMPARE(impressos, QList<int>({1}));
    }
    // With an empty clipboard the window opens with no text and no rows.
    QApplication::clipboard()->clear();
    TfrmExtratoAparelhos vazia;
    QVERIFY(vazia.Edit1->text().isEmpty());
    QCOMPARE(vazia.qryOS->rowCount(), 0);
    // The viewer is removed so that later prints do not write into impressos, which goes out of
    // scope here.
    setVisualizadorRelatorio({});
}

void TestAparelhosOS::pendencies()
{
    const QDate hoje(2026, 11, 20);
    const QDate d(2026, 11, 10);
    // Technician 12's orders in states A, O and P are pending. R, F and C are not, nor is
    // technician 13's order, nor the one 40 days before 10/11, which is before the start of d
    // minus 30 days.
    ordem({{"dtpedido", d}, {"status", "A"}, {"dtprevisao", hoje.addDays(-3)}, {"osgarantia", "S"}});
    ordem({{"dtpedido", d.addDays(1)}, {"status", "O"}, {"dtprevisao", hoje.addDays(3)}, {"codcli", 42}});
    ordem({{"dtpedido", d.addDays(2)}, {"status", "P"}});
    for (const char *s : {"R", "F", "C"})
        ordem({{"dtpedido", d}, {"status", s}});
    ordem({{"dtpedido", d}, {"tecnico", 13}});
    ordem({{"dtpedido", d.addDays(-40)}});
    // Row 0 is the A order, row 1 the O order and row 2 the P order, with their states spelled
    // out.
    const Tabela t = pendenciasTecnico(fx->db(), 12, TipoGarantia::Todos, QString(), d.addDays(-30), hoje, hoje);
    QCOMPARE(t.tamanho(), 3);
    QCOMPARE(t.valor(0, "status").toString(), QStringLiteral("AGUARDANDO ORÇAMENTO"));
    QCOMPARE(t.valor(0, "GARANTIA").toString(), QStringLiteral("EM GARANTIA"));
    QCOMPARE(t.valor(1, "status").toString(), QStringLiteral("AGUARDANDO APROVAÇÃO DO CLIENTE"));
    QCOMPARE(t.valor(2, "status").toString(), QStringLiteral("AGUARDANDO PEÇA"));
    // atraso is today minus the forecast, printed with two digits: a forecast of 17/11 gives 03,
    // 23/11 gives -03, and no forecast gives empty text.
    QCOMPARE(textoAtraso(t.valor(0, "atraso")), QStringLiteral("03"));
    QCOMPARE(textoAtraso(t.valor(1, "atraso")), QStringLiteral("-03"));
    QCOMPARE(textoAtraso(t.valor(2, "atraso")), QString());
    // Warranty filter: one order is marked S and two are not. "CA" matches CABO BRANCO only, and a
    // quote followed by % matches nothing.
    QCOMPARE(pendenciasTecnico(fx->db(), 12, TipoGarantia::EmGarantia, QString(), d, hoje, hoje).tamanho(), 1);
    QCOMPARE(pendenciasTecnico(fx->db(), 12, TipoGarantia::ForaDeGarantia, QString(), d, hoje, hoje).tamanho(), 2);
    QCOMPARE(pendenciasTecnico(fx->db(), 12, TipoGarantia::Todos, QStringLiteral("CA"), d, hoje, hoje).tamanho(), 1);
    QCOMPARE(pendenciasTecnico(fx->db(), 12, TipoGarantia::Todos, QStringLiteral("'%"), d, hoje, hoje).tamanho(), 0);
    // Only technicians of some order are offered.
    const Tabela tecnicos = tecnicosComOS(fx->db(), QStringLiteral("C"));
    QCOMPARE(tecnicos.tamanho(), 2);
    QCOMPARE(tecnicos.valor(0, "nome").toString(), QStringLiteral("CAIO"));
    QCOMPARE(tecnicosComOS(fx->db(), QStringLiteral("CE")).tamanho(), 0);

    // The header values are passed in as text; the report prints them in landscape with the
    // period, the type, the page count and the -03 delay.
    const PageReport r = relatorioPendencias(t, {QStringLiteral("CARLOS"), QStringLiteral("10/11/2026"), QStringLiteral("20/11/2026"),
                                                 TipoGarantia::Todos});
    QVERIFY(r.setup().landscape);
    QStringList textos;
    for (const PageReport::Text &x : r.texts())
        textos << x.text;
    QVERIFY(textos.contains(QStringLiteral("Período: 10/11/2026 a 20/11/2026")));
    QVERIFY(textos.contains(QStringLiteral("Tipo: Todos")));
    QVERIFY(textos.contains(QStringLiteral("Página: 1 de 1")));
    QVERIFY(textos.contains(QStringLiteral("-03")));
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    if (!pasta.isEmpty())
        ReportOutput::writePdf(r, QDir(pasta).filePath(QStringLiteral("pendencias.pdf")));
}

void TestAparelhosOS::pendencyWindows()
{
    PromptsDouble p;
    // Six orders over the last six days, one warranty order for customer 42 today, and one 31 days
    // back, outside the list's default period.
    for (int i = 0; i < 6; ++i)
        ordem({{"dtpedido", QDate::currentDate().addDays(-i)}});
    ordem({{"codcli", 42}, {"osgarantia", "S"}});
    ordem({{"dtpedido", QDate::currentDate().addDays(-31)}});
    TfrmRelPendencias picker;
    picker.show();
    // Only technician 12 has orders, so the picker lists one name, and "x" matches none.
    QCOMPARE(picker.qryLista->rowCount(), 1);
    QTest::keyClicks(picker.Edit1, QStringLiteral("x"));
    QCOMPARE(picker.qryLista->rowCount(), 0);

    TfrmListaPendencias w(12, QStringLiteral("CARLOS"));
    w.show();
    QCOMPARE(w.lblTecnico->text(), QStringLiteral("CARLOS"));
    // Seven orders fall in the period, and the count is shown with two digits.
    QCOMPARE(w.qryPendencias->rowCount(), 7);
    QCOMPARE(w.lblQuantidade->text(), QStringLiteral("07"));
    fotografa(w, QStringLiteral("lista-pendencias"));
    w.rgGarantia->button(int(TipoGarantia::EmGarantia))->click();
    QCOMPARE(w.lblQuantidade->text(), QStringLiteral("01"));
    w.rgGarantia->button(int(TipoGarantia::Todos))->click();
    QTest::keyClicks(w.Edit1, QStringLiteral("cabo"));
    QCOMPARE(w.qryPendencias->rowCount(), 1);
    // Bad dates: told, the list unchanged.
    for (const char *data : {"31/02/2024", "ab/cd/efgh"}) {
        w.D1->setText(QString::fromLatin1(data));
        // pesquisa returns false for an impossible date and for non-digits, shows the message and
        // keeps the "cabo" list.
        QVERIFY(!w.pesquisa());
        QCOMPARE(p.lastText(), QStringLiteral("Informe um período válido (dd/mm/aaaa)."));
        QCOMPARE(w.qryPendencias->rowCount(), 1);
    }
    // A valid date is put back so that the print can run.
    w.D1->setData(QDate::currentDate().addDays(-30));
    // Printing clears the customer and covers every customer.
    QList<int> linhas;
    // Records, for each print, how many texts pass the row and anchor test.
    setVisualizadorRelatorio([&linhas](const PageReport &r) {
        int n = 0;
        for (const PageReport::Text &x : r.texts())
            n += x.row >= 8 && x.anchor == 1;
        linhas << n;
    });
    w.SpeedButton1->click();
    QVERIFY(w.Edit1->text().isEmpty());
    // Seven, the whole period list, even though "cabo" had narrowed the window to one row.
    QCOMPARE(linhas, QList<int>({7}));
    setVisualizadorRelatorio({});
}

TALISCAR_TEST(TestAparelhosOS)
#include "tst_aparelhosos.moc"
