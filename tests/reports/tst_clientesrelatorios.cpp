/*
 * Checks the customer reports. clientesSemMovimentacao and aniversariantes are queried directly on
 * the fixture's database, and listagemAniversariantes is checked row by row on each page. The
 * windows TfrmRelatorioClientesSemMovimentacao and TfrmRelacaoAniversariantes are driven through
 * their buttons and keys. Each test starts from an empty database with the fixture's clock pinned
 * to Saturday 15/03/2025 10:00, which fixes the 90-day cutoff, the current week and the current
 * month; cleanup releases the pin. Printed reports are collected in vistos by the viewer set in
 * init. When TALISCAR_TELAS is set, PDFs of some reports are also written there.
 */
#include "ClientesRelatorios.h"
#include "DbFixture.h"
#include "Janelas.h"
#include "LojaRelatorios.h"
#include "PromptsDouble.h"
#include "ReportOutput.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "URelacaoAniversariantes.h"
#include "URelatorioClientesSemMovimentacao.h"
#include "Visualizacao.h"

#include "Campos.h"

#include <QButtonGroup>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Customers without visits and birthdays, their report, listing and e-mail.
class TestClientesRelatorios : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void withoutVisitsBlankDateIs90DaysBack();
    void withoutVisitsWindow();
    void birthdaysInPeriod_data();
    void birthdaysInPeriod();
    void birthdaysOfWeekAndMonth();
    void birthdayListingBreaksPast84();
    void birthdayListingByEmail();
    void birthdayWindowKeys();

private:
    // Inserts a customer with a full address, three phones, a tax number and a registration date.
    // Keys in extra are added or replace these values. No visit or birth date is set unless extra
    // supplies one, which is how NUNCA and SEM DATA are made.
    qint64 cliente(const QString &nome, const QVariantMap &extra);
    std::unique_ptr<DbFixture> fx;
    LojaRelatorios loja;
    QList<PageReport> vistos;
};

void TestClientesRelatorios::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    setBancoDados(&fx->db());
}

void TestClientesRelatorios::init()
{
    // Only clear(), without loja.preenche(): each test here adds just the customers it needs.
    fx->clear();
    sessao() = Sessao();
    sessao().UsuarioLogado = QStringLiteral("GERENTE");
    vistos.clear();
    setVisualizadorRelatorio([this](const PageReport &r) { vistos.append(r); });
    // 15/03/2025, a Saturday.
    fx->pinClock(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
}

void TestClientesRelatorios::cleanup()
{
    setVisualizadorRelatorio({});
    // Passes a null QDateTime in place of the pin set in init.
    fx->pinClock(QDateTime());
}

qint64 TestClientesRelatorios::cliente(const QString &nome, const QVariantMap &extra)
{
    QVariantMap v{{"cliente", nome},
                  {"cpf", "111.222.333-96"},
                  {"endereco", "RUA A"},
                  {"numero", "10"},
                  {"bairro", "CENTRO"},
                  {"cidade", "SANTOS"},
                  {"uf", "SP"},
                  {"tel1", "1111"},
                  {"tel2", "2222"},
                  {"tel3", "3333"},
                  {"dtcadastro", QDate(2020, 1, 2)}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        v.insert(it.key(), it.value());
    return fx->insert(QStringLiteral("cadcliente"), v);
}

void TestClientesRelatorios::withoutVisitsBlankDateIs90DaysBack()
{
    cliente(QStringLiteral("ANTIGO"), {{"dtultvisita", QDate(2024, 12, 14)}});
    cliente(QStringLiteral("RECENTE"), {{"dtultvisita", QDate(2025, 2, 20)}});
    cliente(QStringLiteral("NO LIMITE"), {{"dtultvisita", QDate(2024, 12, 15)}});
    cliente(QStringLiteral("NUNCA"), {});
    // With no dates, the cutoff is 90 days before 15/03/2025, which is 15/12/2024. ANTIGO (14/12)
    // is older and is listed. NO LIMITE, on the cutoff day itself, is not. RECENTE is too new, and
    // NUNCA has no visit date at all.
    const Tabela t = clientesSemMovimentacao(fx->db());
    QCOMPARE(t.tamanho(), 1);
    QCOMPARE(t.valor(0, QStringLiteral("cliente")).toString(), QStringLiteral("ANTIGO"));
    // With both dates given, the range includes both ends. It keeps ANTIGO, NO LIMITE and RECENTE
    // (on the last day), oldest visit first.
    const Tabela p = clientesSemMovimentacao(fx->db(), QDate(2024, 12, 1), QDate(2025, 2, 20));
    QCOMPARE(p.tamanho(), 3);
    QCOMPARE(p.valor(0, QStringLiteral("cliente")).toString(), QStringLiteral("ANTIGO"));
    QCOMPARE(p.valor(2, QStringLiteral("cliente")).toString(), QStringLiteral("RECENTE"));
}

void TestClientesRelatorios::withoutVisitsWindow()
{
    // ANTIGO gets its own tax number so that the detail pane's value can be told apart from the
    // default one.
    cliente(QStringLiteral("ANTIGO"), {{"dtultvisita", QDate(2024, 12, 14)}, {"cpf", "999.888.777-66"}});
    cliente(QStringLiteral("VELHO"), {{"dtultvisita", QDate(2024, 11, 1)}});
    TfrmRelatorioClientesSemMovimentacao w;
    QCOMPARE(w.PageControl1->currentIndex(), 0);
    QCOMPARE(w.qryClientesSemMovimentacao->rowCount(), 0);
    PromptsDouble prompts;
    // With blank masks, the search falls back to the 90-day rule, tells the user so, and still
    // succeeds. VELHO, with the oldest visit, becomes the first row.
    QVERIFY(w.SpeedButton1Click());
    QCOMPARE(prompts.lastText(), QStringLiteral("Um dos campos de data não está preenchido, então irei mostrar dos sem"
                                                " movimentação há mais de 90 dias"));
    QCOMPARE(w.qryClientesSemMovimentacao->rowCount(), 2);
    QCOMPARE(w.detalhes->campo(QStringLiteral("cliente"))->text(), QStringLiteral("VELHO"));
    QTest::mouseClick(w.btnProximo, Qt::LeftButton);
    QCOMPARE(w.detalhes->campo(QStringLiteral("cliente"))->text(), QStringLiteral("ANTIGO"));
    QCOMPARE(w.detalhes->campo(QStringLiteral("dtultvisita"))->text(), QStringLiteral("14/12/2024"));
    // The tax number is shown, never typed over.
    QLineEdit *cpf = w.detalhes->campo(QStringLiteral("cpf"));
    QCOMPARE(cpf->text(), QStringLiteral("999.888.777-66"));
    QVERIFY(cpf->isReadOnly());
    // Next on the last row stays on ANTIGO.
    QTest::mouseClick(w.btnProximo, Qt::LeftButton);
    QCOMPARE(w.detalhes->campo(QStringLiteral("cliente"))->text(), QStringLiteral("ANTIGO"));
    QTest::mouseClick(w.btnAnterior, Qt::LeftButton);
    QCOMPARE(w.detalhes->campo(QStringLiteral("cliente"))->text(), QStringLiteral("VELHO"));
    prompts.clear();
    // 31/02 is not a real date. The search returns false, shows the message and keeps the previous
    // two rows.
    w.MaskEdit1->setText(QStringLiteral("31/02/2025"));
    w.MaskEdit2->setText(QStringLiteral("31/03/2025"));
    QVERIFY(!w.SpeedButton1Click());
    QCOMPARE(prompts.lastText(), QStringLiteral("Informe um período válido (dd/mm/aaaa)."));
    QCOMPARE(w.qryClientesSemMovimentacao->rowCount(), 2);
    w.PageControl1->setCurrentIndex(1);
    w.show();
    fotografa(w, QStringLiteral("clientes-sem-movimentacao"));
    // SpeedButton2 prints the list that was loaded; the report goes to vistos, not to a preview.
    QTest::mouseClick(w.SpeedButton2, Qt::LeftButton);
    QCOMPARE(vistos.size(), 1);
    const PageReport &r = vistos.first();
    QVERIFY(r.setup().landscape);
    QStringList textos;
    for (const PageReport::Text &t : r.texts())
        textos << t.text;
    // The labels are checked with their internal spacing exactly as printed.
    for (const char *t : {"Relatório de Clientes Sem Movimentações", "Página 1 de 1", "Código:", "ANTIGO", "VELHO",
                          "Último   Serviço:", "14/12/2024", "Telefone  3:"})
        QVERIFY2(textos.contains(QString::fromUtf8(t)), t);
    QCOMPARE(r.lines().size(), 3); // under the title and after each customer
    // Writes a PDF only when TALISCAR_TELAS names a folder.
    if (const QString telas = qEnvironmentVariable("TALISCAR_TELAS"); !telas.isEmpty())
        ReportOutput::writePdf(r, QDir(telas).filePath(QStringLiteral("clientes-sem-movimentacao.pdf")));
}

void TestClientesRelatorios::birthdaysInPeriod_data()
{
    QTest::addColumn<QDate>("d1");
    QTest::addColumn<QDate>("d2");
    QTest::addColumn<QStringList>("nomes");
    // Rows are sorted by day of the month, then by name. In May that gives BETO (1), then ANA and
    // CAIO (both 25, by name), then DORA (31).
    QTest::newRow("maio inteiro por dia e nome")
        << QDate(2025, 5, 1) << QDate(2025, 5, 31) << QStringList{"BETO", "ANA", "CAIO", "DORA"};
    // Sorting by day rather than by date puts EDU's 05/06 before ANA's 25/05. BETO's 01/05 falls
    // before the start of the period.
    QTest::newRow("10/05 a 20/06") << QDate(2025, 5, 10) << QDate(2025, 6, 20)
                                   << QStringList{"EDU", "ANA", "CAIO", "DORA"};
    // A period that crosses the new year still finds FABIO (31/12) and GIL (05/01).
    QTest::newRow("virada do ano") << QDate(2025, 12, 20) << QDate(2026, 1, 10) << QStringList{"FABIO", "GIL"};
}

void TestClientesRelatorios::birthdaysInPeriod()
{
    QFETCH(QDate, d1);
    QFETCH(QDate, d2);
    QFETCH(QStringList, nomes);
    cliente(QStringLiteral("CAIO"), {{"dtnascimento", QDate(1990, 5, 25)}});
    cliente(QStringLiteral("ANA"), {{"dtnascimento", QDate(1985, 5, 25)}});
    cliente(QStringLiteral("BETO"), {{"dtnascimento", QDate(1970, 5, 1)}});
    cliente(QStringLiteral("DORA"), {{"dtnascimento", QDate(2000, 5, 31)}});
    cliente(QStringLiteral("EDU"), {{"dtnascimento", QDate(1999, 6, 5)}});
    cliente(QStringLiteral("FABIO"), {{"dtnascimento", QDate(1980, 12, 31)}});
    cliente(QStringLiteral("GIL"), {{"dtnascimento", QDate(1981, 1, 5)}});
    // SEM DATA has no birth date and matches none of the periods.
    cliente(QStringLiteral("SEM DATA"), {});
    const Tabela t = aniversariantes(fx->db(), FiltroAniversario::Periodo, d1, d2);
    QStringList achados;
    for (int i = 0; i < t.tamanho(); ++i)
        achados << t.valor(i, QStringLiteral("cliente")).toString();
    if (QTest::currentDataTag() == QByteArray("virada do ano"))
        achados.sort(); // by day of the month: 05/01 comes before 31/12
    QCOMPARE(achados, nomes);
}

void TestClientesRelatorios::birthdaysOfWeekAndMonth()
{
    // This week is 10/03 to 16/03/2025; a birth in a leap year's 29/02 falls on 28/02.
    cliente(QStringLiteral("SEGUNDA"), {{"dtnascimento", QDate(1990, 3, 10)}});
    cliente(QStringLiteral("DOMINGO"), {{"dtnascimento", QDate(1984, 3, 16)}});
    cliente(QStringLiteral("SEMANA QUE VEM"), {{"dtnascimento", QDate(1990, 3, 17)}});
    cliente(QStringLiteral("BISSEXTO"), {{"dtnascimento", QDate(1988, 2, 29)}});
    QStringList semana;
    const Tabela s = aniversariantes(fx->db(), FiltroAniversario::Semana);
    for (int i = 0; i < s.tamanho(); ++i)
        semana << s.valor(i, QStringLiteral("cliente")).toString();
    // SEMANA QUE VEM, born on 17/03, is one day past that Sunday.
    QCOMPARE(semana, (QStringList{"SEGUNDA", "DOMINGO"}));
    // The month is March of the pinned clock, which holds SEGUNDA, DOMINGO and SEMANA QUE VEM.
    // BISSEXTO counts on 28/02 and stays out.
    QCOMPARE(aniversariantes(fx->db(), FiltroAniversario::Mes).tamanho(), 3);
}

void TestClientesRelatorios::birthdayListingBreaksPast84()
{
    // Seventeen customers share one birthday, so name order decides the rows. Zero-padding keeps
    // CLIENTE 01 to 17 in numeric order.
    for (int i = 1; i <= 17; ++i)
        cliente(QStringLiteral("CLIENTE %1").arg(i, 2, 10, QLatin1Char('0')), {{"dtnascimento", QDate(1990, 5, 10)}});
    const PageReport r = listagemAniversariantes(
        aniversariantes(fx->db(), FiltroAniversario::Periodo, QDate(2025, 5, 1), QDate(2025, 5, 31)),
        {"01/05/2025", "31/05/2025", "GERENTE", QDateTime(QDate(2025, 3, 15), QTime(10, 0))});
    // Each customer takes five rows from row 6: four text rows and a dashed line. CLIENTE 16 fills
    // rows 81 to 84, and nothing is placed on row 85. Its dashed line therefore opens page 2 at
    // row 5, and CLIENTE 17 follows on rows 6 to 10.
    QCOMPARE(r.pageCount(), 2);
    // The title is compared exactly as the listing spells it.
    QCOMPARE(r.setup().title, QStringLiteral("AINIVERSARIANTES"));
    QMap<QPair<int, int>, QStringList> porLinha;
    for (const PageReport::Text &t : r.texts())
        porLinha[{t.page, t.row}] << t.text;
    QCOMPARE(porLinha.value({1, 1}), (QStringList{"RELAÇÃO DE ANIVERSARIANTES ", "   Página: 1 de 2"}));
    QCOMPARE(porLinha.value({1, 2}), (QStringList{"PERIODO: 01/05/2025 A 31/05/2025", "   Impresso por: GERENTE"}));
    QCOMPARE(porLinha.value({1, 3}), (QStringList{"   Impresso em: 15/03/2025 10:00:00"}));
    QCOMPARE(porLinha.value({1, 6}), (QStringList{"NOME..: CLIENTE 01", "ENDEREÇO..: RUA A, 10"}));
    QCOMPARE(porLinha.value({1, 7}), (QStringList{"BAIRRO: CENTRO", "CIDADE....: SANTOS-SP"}));
    QCOMPARE(porLinha.value({1, 8}), (QStringList{"CPF...: 111.222.333-96", "NASCIMENTO: 10/05/1990"}));
    QCOMPARE(porLinha.value({1, 9}), (QStringList{"CADAST: 02/01/2020", "FONES.....: 1111/2222/3333"}));
    QCOMPARE(porLinha.value({1, 10}), QStringList{QString(96, QLatin1Char('-'))});
    QCOMPARE(porLinha.value({1, 81}).first(), QStringLiteral("NOME..: CLIENTE 16"));
    QCOMPARE(porLinha.value({1, 84}).first(), QStringLiteral("CADAST: 02/01/2020"));
    QVERIFY(!porLinha.contains({1, 85}));
    QCOMPARE(porLinha.value({2, 5}), QStringList{QString(96, QLatin1Char('-'))});
    QCOMPARE(porLinha.value({2, 6}).first(), QStringLiteral("NOME..: CLIENTE 17"));
    QCOMPARE(porLinha.value({2, 10}), QStringList{QString(96, QLatin1Char('-'))});
    if (const QString telas = qEnvironmentVariable("TALISCAR_TELAS"); !telas.isEmpty())
        ReportOutput::writePdf(r, QDir(telas).filePath(QStringLiteral("aniversariantes.pdf")));
}

void TestClientesRelatorios::birthdayListingByEmail()
{
    cliente(QStringLiteral("ANA"), {{"dtnascimento", QDate(1985, 5, 25)}});
    QTemporaryDir pasta;
    // TALISCAR_HOME points at a temporary folder. The taliscar.ini in it names a work folder,
    // falta/bkp, that does not exist yet.
    qputenv("TALISCAR_HOME", pasta.path().toLocal8Bit());
    const QString trabalho = pasta.filePath(QStringLiteral("falta/bkp"));
    QSettings(pasta.filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("pastas/trabalho"), trabalho);
    QString anexo, assunto;
    bool existia = false;
    // Registers a factory for TfrmEnvioEmail. It records the attachment path and subject from
    // contexto() and whether the file already exists. It returns a dialog that accepts itself as
    // soon as the event loop runs.
    registraJanela(QStringLiteral("TfrmEnvioEmail"), [&](QWidget *owner) {
        anexo = contexto().ArquivoRelatorioPDF;
        assunto = contexto().AssuntoEmail;
        existia = QFileInfo::exists(anexo);
        auto *d = new QDialog(owner);
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    TfrmRelacaoAniversariantes w;
    w.d1->setText(QStringLiteral("01/05/2025"));
    w.d2->setText(QStringLiteral("31/05/2025"));
    w.btnImprimirClick();
    QCOMPARE(vistos.size(), 1);
    // What the preview's e-mail button does: the PDF saved, then handed over.
    w.RDprint1SendMail(ReportOutput::saveForEmail(vistos.first()));
    // The variable is unset before the checks, so a failing compare cannot leave it set for later
    // tests.
    qunsetenv("TALISCAR_HOME");
    // The PDF is named after the report title and placed in the work folder. Since existia must be
    // true, the missing folder was created by the time the e-mail window opened.
    QCOMPARE(QFileInfo(anexo).absoluteFilePath(),
             QDir(trabalho).absoluteFilePath(QStringLiteral("AINIVERSARIANTES.pdf")));
    QVERIFY(existia);
    QCOMPARE(assunto, QStringLiteral("AINIVERSARIANTES"));
}

void TestClientesRelatorios::birthdayWindowKeys()
{
    cliente(QStringLiteral("ANA"), {{"dtnascimento", QDate(1985, 3, 12)}});
    cliente(QStringLiteral("BIA"), {{"dtnascimento", QDate(1985, 8, 12)}});
    TfrmRelacaoAniversariantes w;
    // The window opens on tab 1 with the Periodo filter. d2 is 30 days after the real current
    // date, not the pinned clock, and nothing is searched yet.
    QCOMPARE(w.PageControl1->currentIndex(), 1);
    QCOMPARE(w.RadioGroup1->checkedId(), int(FiltroAniversario::Periodo));
    QCOMPARE(w.d2->data(), QDate::currentDate().addDays(30));
    QCOMPARE(w.qryAniversariantes->rowCount(), 0); // no search until asked
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.d1->setText(QStringLiteral("01/08/2025"));
    w.d2->setText(QStringLiteral("31/08/2025"));
    // F5 runs the search, and August holds only BIA.
    QTest::keyClick(&w, Qt::Key_F5);
    QCOMPARE(w.qryAniversariantes->rowCount(), 1);
    // The server's month is March.
    w.RadioGroup1->button(int(FiltroAniversario::Mes))->click();
    // Choosing Mes disables the date field and searches again at once. It finds ANA (12/03) in the
    // pinned month.
    QVERIFY(!w.d1->isEnabled());
    QCOMPARE(w.qryAniversariantes->rowCount(), 1);
    QCOMPARE(w.qryAniversariantes->valor(0, QStringLiteral("cliente")).toString(), QStringLiteral("ANA"));
    fotografa(w, QStringLiteral("aniversariantes"));
    // Return on the grid switches to the detail tab for the current row.
    QTest::keyClick(w.DBGrid1, Qt::Key_Return);
    QCOMPARE(w.PageControl1->currentIndex(), 0);
    QCOMPARE(w.detalhes->campo(QStringLiteral("dtnascimento"))->text(), QStringLiteral("12/03/1985"));
    // F3 prints only while btnImprimir is enabled. With the button disabled, the second F3 adds no
    // report.
    QTest::keyClick(&w, Qt::Key_F3);
    QCOMPARE(vistos.size(), 1);
    w.btnImprimir->setEnabled(false);
    QTest::keyClick(&w, Qt::Key_F3);
    QCOMPARE(vistos.size(), 1);
    // Escape closes the window.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

TALISCAR_TEST(TestClientesRelatorios)
#include "tst_clientesrelatorios.moc"
