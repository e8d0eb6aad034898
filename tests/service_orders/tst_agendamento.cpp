/*
 * Exercises the visit agenda through its free functions and its window, against a database cleared
 * before each test, filled with three customers and given a clock pinned to 10:00 on a fixed
 * Friday. The pure rules (row colours, choice of photo path, next service date) are called
 * directly. The window tests drive TfrmAgendamento by clicks and key presses, answer its questions
 * through a PromptsDouble, and read results from both its widgets and the cadagenda table.
 * agenda() seeds rows with defaults and linhaDe() finds them in the grid. The photos folder and
 * its two images are made once and shared by every test, so a test that damages them restores
 * them.
 */
#include "AgendaRapida.h"
#include "Agendamento.h"
#include "Campos.h"
#include "DbFixture.h"
#include "PromptsDouble.h"
#include "Recusa.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UAgendamento.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The shop's agenda of customer visits: the list, its colours, the state changes and the window.
class TestAgendamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void colours_data();
    void colours();
    void photoRule_data();
    void photoRule();
    void dayCountAndSearches();
    void quickAppointmentsListed();
    void stateChangesAndRescheduling();
    void newAppointmentAndBadHour();
    void saveKeepsWhatAnotherStationChanged();
    void newInstallationWithoutPictures();

private:
    qint64 agenda(qint64 codcli, const QDate &dia, const QString &status, const QVariantMap &extra = {});
    int linhaDe(TfrmAgendamento &w, qint64 codagenda);
    std::unique_ptr<DbFixture> fx;
    // Made once for the whole class and kept across tests: initTestCase writes the default picture
    // ORVANE.BMP and the customer picture ana.png into it, and init stores its path as the photos
    // folder in cadparametos.
    QTemporaryDir fotos;
    // A Friday, as the day label checked in dayCountAndSearches shows. init pins the clock to
    // 10:00 on this day, so dates the code takes from now, such as dtagendamento of a new
    // appointment, equal it.
    const QDate hoje{2026, 11, 20};
};

// The database is built once; each test then starts from the clear in init. A failed image save
// here stops the whole class before any test runs.
void TestAgendamento::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
    QImage padrao(40, 40, QImage::Format_RGB32);
    padrao.fill(Qt::gray);
    QVERIFY(padrao.save(fotos.filePath(QStringLiteral("ORVANE.BMP")), "BMP"));
    QImage ana(40, 40, QImage::Format_RGB32);
    ana.fill(Qt::darkCyan);
    QVERIFY(ana.save(fotos.filePath(QStringLiteral("ana.png")), "PNG"));
}

void TestAgendamento::init()
{
    // Rows are cleared before each test, so the codes and counts a test sees come only from what
    // it inserts itself.
    fx->clear();
    fx->pinClock(QDateTime(hoje, QTime(10, 0)));
    fx->insert(QStringLiteral("cadparametos"), {{"fotos", fotos.path()}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "ANA SOUZA"}, {"tel1", "(41)3333-1111"}, {"cidade", "CURITIBA"},
                                              {"endereco", "RUA XV"}, {"numero", "120"}, {"foto", "ana.png"}});
    // Customer 41's photo names a file one folder up, which the photo rule must not follow.
    // Customer 42's name holds a % sign for the search checks.
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 41}, {"cliente", "JOAO D'AVILA"}, {"foto", "../ana.png"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 42}, {"cliente", "100% PNEUS"}});
}

void TestAgendamento::cleanupTestCase()
{
    fx->pinClock(QDateTime());
}

qint64 TestAgendamento::agenda(qint64 codcli, const QDate &dia, const QString &status, const QVariantMap &extra)
{
    QVariantMap v{{"codcli", codcli}, {"dtagendamento", dia}, {"status", status}, {"placa", "ABC1D23"}, {"servico", "REVISAO"}};
    // QVariantMap::insert replaces an existing key, so an extra entry overrides the default of the
    // same name; a null value, as used for customer 43, stores no plate.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        v.insert(it.key(), it.value());
    return fx->insert(QStringLiteral("cadagenda"), v);
}

int TestAgendamento::linhaDe(TfrmAgendamento &w, qint64 codagenda)
{
    // A linear scan of the grid's model. It returns -1 when the appointment is not listed, which
    // the tests use to check that a row has left the list.
    for (int l = 0; l < w.qryServicos->rowCount(); ++l)
        if (w.qryServicos->valor(l, QStringLiteral("codagenda")).toLongLong() == codagenda)
            return l;
    return -1;
}

void TestAgendamento::colours_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("dias"); // agenda day relative to today; 99 for none
    QTest::addColumn<QColor>("fundo");
    QTest::addColumn<QColor>("texto"); // invalid: the grid's own
    QTest::addColumn<bool>("riscado");
    const QColor verde(0, 128, 0), vermelho(255, 0, 0), azul(0, 0, 255);
    // An open visit is red once its day has passed or when it has no day, and green from today on.
    // A confirmed visit is black and struck through whatever its day. A discarded visit is blue
    // and keeps the grid's own text colour.
    QTest::newRow("open yesterday") << "A" << -1 << vermelho << QColor(Qt::white) << false;
    QTest::newRow("open today") << "A" << 0 << verde << QColor(Qt::white) << false;
    QTest::newRow("open tomorrow") << "A" << 1 << verde << QColor(Qt::white) << false;
    QTest::newRow("open without a day") << "A" << 99 << vermelho << QColor(Qt::white) << false;
    QTest::newRow("confirmed") << "C" << 0 << QColor(Qt::black) << QColor(Qt::white) << true;
    QTest::newRow("confirmed, day past") << "C" << -5 << QColor(Qt::black) << QColor(Qt::white) << true;
    QTest::newRow("discarded") << "D" << -1 << azul << QColor() << false;
}

void TestAgendamento::colours()
{
    QFETCH(QString, status);
    QFETCH(int, dias);
    QFETCH(QColor, fundo);
    QFETCH(QColor, texto);
    QFETCH(bool, riscado);
    // Example: "open yesterday" passes 19/11/2026 against today, 20/11/2026, and expects red. The
    // empty QDate that 99 maps to must also give red, not green.
    const CorAgenda c = corDaAgenda(status, dias == 99 ? QDate() : hoje.addDays(dias), hoje);
    // value_or maps an absent colour to an invalid QColor, so an unset text colour compares equal
    // to the QColor() in the "discarded" row.
    QCOMPARE(c.fundo.value_or(QColor()), fundo);
    QCOMPARE(c.texto.value_or(QColor()), texto);
    QCOMPARE(c.riscado, riscado);
}

void TestAgendamento::photoRule_data()
{
    QTest::addColumn<QString>("foto");
    QTest::addColumn<QString>("arquivo");
    // Only a bare file name that exists in the folder is used. An empty name, a missing file, or
    // any name with a folder part, a drive letter or a leading slash falls back to ORVANE.BMP.
    QTest::newRow("the customer's") << "ana.png" << "ana.png";
    QTest::newRow("none") << "" << "ORVANE.BMP";
    QTest::newRow("missing") << "bia.png" << "ORVANE.BMP";
    QTest::newRow("parent folder") << "../ana.png" << "ORVANE.BMP";
    QTest::newRow("dots only") << ".." << "ORVANE.BMP";
    QTest::newRow("sub folder") << "sub/ana.png" << "ORVANE.BMP";
    QTest::newRow("windows path") << "C:\\fotos\\ana.png" << "ORVANE.BMP";
    QTest::newRow("absolute") << "/etc/passwd" << "ORVANE.BMP";
}

void TestAgendamento::photoRule()
{
    QFETCH(QString, foto);
    QFETCH(QString, arquivo);
    // Run both with and without a trailing slash on the folder. Both must give exactly the path
    // filePath builds, so the separator is never doubled.
    QCOMPARE(fotoDoCliente(fotos.path(), foto), fotos.filePath(arquivo));
    QCOMPARE(fotoDoCliente(fotos.path() + QLatin1Char('/'), foto), fotos.filePath(arquivo));
}

void TestAgendamento::dayCountAndSearches()
{
    // Seven rows over four days. Four are today: open at 14:00, confirmed at 9:00, discarded with
    // no hour, and customer 43 with neither name nor plate. The others fall yesterday, 10 days on
    // and 31 days on, the last past the 30-day period.
    const qint64 aberta = agenda(40, hoje, "A", {{"hrservico", QTime(14, 0)}});
    agenda(41, hoje, "C", {{"hrservico", QTime(9, 0)}, {"placa", "XYZ9A87"}});
    agenda(42, hoje, "D");
    agenda(40, hoje.addDays(-1), "A");
    agenda(41, hoje.addDays(10), "A");
    agenda(40, hoje.addDays(31), "A");
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 43}});
    agenda(43, hoje, "A", {{"placa", QVariant()}}); // neither name nor plate
    // A day's list holds every state, by hour.
    const Tabela dia = agendaDoDia(fx->db(), hoje);
    QCOMPARE(dia.tamanho(), 4);
    // Untimed rows sort before timed ones: the discarded row and customer 43's row come first,
    // then 9:00, so the 14:00 open row is last, at index 3.
    QCOMPARE(dia.valor(3, "codagenda").toLongLong(), aberta); // no hour first

    PromptsDouble p;
    TfrmAgendamento w;
    w.show();
    QCOMPARE(w.PageControl1->currentWidget(), w.tabCalendario);
    QCOMPARE(w.Label16->text(), QStringLiteral("sexta-feira, 20 de novembro de 2026"));
    // Label18's count comes from the same day list, so the confirmed and discarded visits are
    // counted too.
    QCOMPARE(w.Label18->text(), QStringLiteral("temos:\n\n4 compromissos\nagendados"));
    QCOMPARE(w.d1->data(), hoje);
    // Thirty days on from 20/11/2026 is 20/12/2026.
    QCOMPARE(w.d2->data(), hoje.addDays(30));
    QVERIFY(!w.d1->isEnabled());
    fotografa(w, QStringLiteral("agenda-calendario"));

    w.PageControl1->setCurrentWidget(w.tabListagem);
    QTest::keyClicks(w.Edit1, QStringLiteral("ana"));
    // Typed text is upper-cased as it is entered, and each key press searches at once: "ana"
    // already narrows today's list to ANA SOUZA's single row.
    QCOMPARE(w.Edit1->text(), QStringLiteral("ANA"));
    QCOMPARE(w.qryServicos->rowCount(), 1);
    // Quotes and LIKE signs are searched as typed.
    const QList<QPair<QString, int>> buscas = {{"D'AV", 1}, {"'", 1}, {"XYZ9", 1}, {"100%", 1}, {"%", 1}, {"_", 0},
                                               {"' OR '1'='1", 0}, {"\\", 0}, {"", 4}};
    // Each entry pairs a search with the rows expected from today's four. % and _ are matched
    // literally, so "%" finds only 100% PNEUS and "_" finds nothing. An empty text raises no key
    // event, so the button is clicked to search with it, and all four rows come back.
    for (const auto &b : buscas) {
        w.Edit1->clear();
        QTest::keyClicks(w.Edit1, b.first);
        if (b.first.isEmpty())
            w.btnPesquisar->click();
        QVERIFY2(w.qryServicos->rowCount() == b.second, qPrintable(b.first));
    }
    // None of these searches may bring up a message.
    QVERIFY(p.shown.isEmpty());
    // The count ignores what is typed.
    QTest::keyClicks(w.Edit1, QStringLiteral("ANA"));
    w.MonthCalendar1Click();
    QCOMPARE(w.Label18->text(), QStringLiteral("temos:\n\n4 compromissos\nagendados"));
    // The period: today to 30 days ahead, narrowed by the text.
    w.CheckBox1->click();
    QVERIFY(w.d1->isEnabled());
    // Period mode keeps the typed ANA. Of her three rows, only today's falls between 20/11 and
    // 20/12; yesterday's row and the one 31 days on are outside.
    QCOMPARE(w.qryServicos->rowCount(), 1);
    w.Edit1->clear();
    w.btnPesquisar->click();
    // With an empty text over the period: today's four rows plus the one 10 days on. Yesterday and
    // day 31 stay out.
    QCOMPARE(w.qryServicos->rowCount(), 5);
    w.DBGrid1->setCurrentIndex(w.qryServicos->index(0, 0));
    fotografa(w, QStringLiteral("agenda-listagem"));
    // A bad period is told and leaves the list as it was.
    w.d2->setText(QStringLiteral("31/02/2026"));
    w.btnPesquisar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Informe um período válido (dd/mm/aaaa)."));
    QCOMPARE(w.qryServicos->rowCount(), 5);

    // A double click on a day of the calendar lists that day.
    w.MonthCalendar1->setSelectedDate(hoje.addDays(-1));
    // A double click switches to the list tab and replaces the period results with that single
    // day, and the day label follows the selected date.
    w.MonthCalendar1DblClick();
    QCOMPARE(w.PageControl1->currentWidget(), w.tabListagem);
    QCOMPARE(w.qryServicos->rowCount(), 1);
    QCOMPARE(w.Label16->text(), QStringLiteral("quinta-feira, 19 de novembro de 2026"));
}

void TestAgendamento::quickAppointmentsListed()
{
    // As the order editor books the next service: 30 days ahead, a Sunday moved to Monday.
    const QDate proximo = dataProximoServico(hoje);
    // 20/11/2026 plus 30 days is Sunday 20/12/2026, which moves on to Monday 21/12/2026.
    QCOMPARE(proximo, QDate(2026, 12, 21));
    // With std::nullopt in the first place, the save creates a row and returns its code. The
    // window, created after the save, must find that row on that day with status A.
    const qint64 cod = gravaAgendamento(fx->db(), {std::nullopt, 40, QStringLiteral("ABC1D23"), proximo, QStringLiteral("TROCA DE OLEO")});
    TfrmAgendamento w;
    w.MonthCalendar1->setSelectedDate(proximo);
    w.MonthCalendar1Click();
    QCOMPARE(w.Label18->text(), QStringLiteral("temos:\n\n1 compromissos\nagendados"));
    QCOMPARE(w.qryServicos->valor(0, "codagenda").toLongLong(), cod);
    QCOMPARE(w.qryServicos->valor(0, "cliente").toString(), QStringLiteral("ANA SOUZA"));
    QCOMPARE(w.qryServicos->valor(0, "status").toString(), QStringLiteral("A"));
    QCOMPARE(w.qryServicos->valor(0, "placa").toString(), QStringLiteral("ABC1D23"));
}

void TestAgendamento::stateChangesAndRescheduling()
{
    const qint64 a = agenda(40, hoje, "A");
    const qint64 d = agenda(41, hoje, "D", {{"placa", "DDD0D00"}});
    PromptsDouble p;
    TfrmAgendamento w;
    w.show();
    // Nothing opened yet: the bar has no appointment to act on.
    QVERIFY(!w.btnConfServico->isEnabled());
    QVERIFY(!w.btnCanServico->isEnabled());
    QVERIFY(!w.btnAlterar->isEnabled());
    QVERIFY(!w.btnReabrir->isEnabled());
    // Calling the handler directly, past the disabled button, must still do nothing and ask
    // nothing.
    w.btnConfServicoClick();
    QVERIFY(p.shown.isEmpty());

    w.PageControl1->setCurrentWidget(w.tabListagem);
    // Opening a row by double click fills the detail tab with the customer's data and photo and
    // enables the bar. Reabrir stays off for an open visit.
    w.DBGrid1->setCurrentIndex(w.qryServicos->index(linhaDe(w, a), 0));
    w.DBGrid1DblClick();
    QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
    QCOMPARE(w.edtCliente->text(), QStringLiteral("ANA SOUZA"));
    QCOMPARE(w.edtNumero->text(), QStringLiteral("120"));
    QCOMPARE(w.fotoCarregada(), fotos.filePath(QStringLiteral("ana.png")));
    QVERIFY(w.btnConfServico->isEnabled() && w.btnCanServico->isEnabled() && w.btnAlterar->isEnabled());
    QVERIFY(!w.btnReabrir->isEnabled());
    fotografa(w, QStringLiteral("agenda-detalhes"));

    // Reads the state straight from the table, so each check sees what was written rather than
    // what the window shows.
    const auto status = [this](qint64 cod) {
        return fx->db().scalar(QStringLiteral("SELECT status FROM cadagenda WHERE codagenda = ?"), {cod}).toString();
    };
    // The double gives the answer to the next question. No must leave the visit open; Yes confirms
    // it, turning A into C, and the detail field follows.
    p.answer(Prompts::Answer::No);
    w.btnConfServico->click();
    QCOMPARE(status(a), QStringLiteral("A"));
    QCOMPARE(p.shown.last().title, QStringLiteral("Pergunta."));
    QCOMPARE(p.lastText(), QStringLiteral("Tem certeza de que quer confirmar a visita desse cliente?"));
    p.answer(Prompts::Answer::Yes);
    w.btnConfServico->click();
    QCOMPARE(status(a), QStringLiteral("C"));
    QCOMPARE(w.edtStatus->text(), QStringLiteral("C"));
    p.answer(Prompts::Answer::Yes);
    // Discarding works straight from confirmed: the visit goes from C to D.
    w.btnCanServico->click();
    QCOMPARE(p.lastText(), QStringLiteral("Tem certeza de que quer descartar esse agendamento?"));
    QCOMPARE(status(a), QStringLiteral("D"));

    // The list's menu acts on the grid's row, not on the one opened.
    QMenu *menu = w.PopupMenu1;
    // Finds a menu action by its exact text; returns nullptr when no action matches.
    const auto item = [menu](const QString &texto) {
        for (QAction *act : menu->actions())
            if (act->text() == texto)
                return act;
        return static_cast<QAction *>(nullptr);
    };
    // The grid points at the discarded d while a is still the opened visit. Reabrir must change d
    // only, leaving a as D, and make d the current appointment.
    w.DBGrid1->setCurrentIndex(w.qryServicos->index(linhaDe(w, d), 0));
    p.answer(Prompts::Answer::Yes);
    item(QStringLiteral("Reabrir"))->trigger();
    QCOMPARE(p.lastText(), QStringLiteral("Tem certeza de que quer reabrir a visita desse cliente?"));
    QCOMPARE(status(d), QStringLiteral("A"));
    QCOMPARE(status(a), QStringLiteral("D"));
    QCOMPARE(w.atual()->codagenda, d);

    // A discarded appointment rescheduled is open under its new day; it leaves today's list.
    w.PageControl1->setCurrentWidget(w.tabListagem);
    w.DBGrid1->setCurrentIndex(w.qryServicos->index(linhaDe(w, a), 0));
    // REMARCAR shows Panel6 over the list, locks the grid and starts the planner on the visit's
    // own day, which is today.
    item(QStringLiteral("REMARCAR"))->trigger();
    QVERIFY(w.Panel6->isVisible());
    QVERIFY(!w.DBGrid1->isEnabled());
    QCOMPARE(w.lblRemCliente->text(), QStringLiteral("ANA SOUZA"));
    QCOMPARE(w.PlannerCalendar1->selectedDate(), hoje);
    fotografa(w, QStringLiteral("agenda-remarcar"));
    w.PlannerCalendar1->setSelectedDate(hoje.addDays(3));
    // Closing writes nothing.
    w.lblFechar->click();
    QVERIFY(!w.Panel6->isVisible());
    QVERIFY(w.DBGrid1->isEnabled());
    QCOMPARE(status(a), QStringLiteral("D"));
    item(QStringLiteral("REMARCAR"))->trigger();
    w.PlannerCalendar1->setSelectedDate(hoje.addDays(3));
    // Saving writes the new day and reopens the discarded visit as A. Since the list shows only
    // today, the row leaves it until that day is selected on the calendar.
    w.lblSalvar->click();
    QVERIFY(!w.Panel6->isVisible());
    QVERIFY(w.DBGrid1->isEnabled());
    QCOMPARE(status(a), QStringLiteral("A"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT dtagendamento FROM cadagenda WHERE codagenda = ?"), {a}).toDate(), hoje.addDays(3));
    QCOMPARE(linhaDe(w, a), -1);
    w.MonthCalendar1->setSelectedDate(hoje.addDays(3));
    w.MonthCalendar1Click();
    QCOMPARE(linhaDe(w, a), 0);
    // Rescheduled to a day still listed, the grid stays on it.
    w.Edit1->clear();
    // Period mode covers today to 30 days ahead, so moving the visit from day 3 to day 5 keeps it
    // listed, and the grid must stay on its row after the reload.
    w.CheckBox1->click();
    w.DBGrid1->setCurrentIndex(w.qryServicos->index(linhaDe(w, a), 0));
    item(QStringLiteral("REMARCAR"))->trigger();
    w.PlannerCalendar1->setSelectedDate(hoje.addDays(5));
    w.lblSalvar->click();
    QCOMPARE(w.DBGrid1->currentIndex().row(), linhaDe(w, a));
    QVERIFY(linhaDe(w, a) >= 0);
}

void TestAgendamento::newAppointmentAndBadHour()
{
    PromptsDouble p;
    TfrmAgendamento w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Before Novo the detail fields are locked, except the plate field.
    QVERIFY(!w.edtCodCli->isEnabled() && !w.edtHsServico->isEnabled() && !w.edtServico->isEnabled() && !w.edtDtServico->isEnabled());
    QVERIFY(w.edtPlaca->isEnabled());
    // Novo starts editing on the detail tab and disables the bar's other buttons. The record day
    // is today from the pinned clock, and the state starts as A.
    w.btnNovo->click();
    QVERIFY(w.editando());
    QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
    QVERIFY(!w.btnNovo->isEnabled() && !w.btnSair->isEnabled() && !w.btnConfServico->isEnabled() && !w.btnCanServico->isEnabled());
    QCOMPARE(w.edtDtAgenda->data(), hoje);
    QCOMPARE(w.edtStatus->text(), QStringLiteral("A"));
    QVERIFY(!w.edtDtAgenda->isEnabled());
    // No customer yet: the default picture.
    QCOMPARE(w.fotoCarregada(), fotos.filePath(QStringLiteral("ORVANE.BMP")));

    // An empty customer code becomes 0 when it is left.
    w.edtCodCli->setFocus();
    // Leaving the field is what converts it; moving focus to another field does that.
    w.edtHsServico->setFocus();
    QCOMPARE(w.edtCodCli->text(), QStringLiteral("0"));
    w.edtCodCli->setFocus();
    w.edtCodCli->clear();
    // Leaving the code field looks up the customer, so 41 fills in the name.
    QTest::keyClicks(w.edtCodCli, QStringLiteral("41"));
    w.edtDtServico->setFocus();
    QCOMPARE(w.edtCliente->text(), QStringLiteral("JOAO D'AVILA"));
    // Its photo names a file outside the folder: the default one is shown.
    QCOMPARE(w.fotoCarregada(), fotos.filePath(QStringLiteral("ORVANE.BMP")));
    w.edtDtServico->setText(QStringLiteral("22/11/2026"));
    w.edtHsServico->setFocus();
    // The cursor is put at 0 so the typed digits fill the hour from its start. The refusal quotes
    // them as '25:99'.
    w.edtHsServico->setCursorPosition(0);
    QTest::keyClicks(w.edtHsServico, QStringLiteral("2599"));
    QTest::keyClicks(w.edtPlaca, QStringLiteral("abc1d23"));
    w.edtServico->setPlainText(QStringLiteral("ALINHAMENTO"));
    fotografa(w, QStringLiteral("agenda-novo"));
    // An invalid hour stops the save before any write: editing goes on and cadagenda stays empty.
    w.btnSalvar->click();
    QCOMPARE(p.lastText(), QStringLiteral("'25:99' não é uma hora válida (hh:mm)."));
    QVERIFY(w.editando());
    QCOMPARE(fx->count(QStringLiteral("cadagenda")), 0);
    w.edtHsServico->clear();
    w.edtHsServico->setCursorPosition(0);
    QTest::keyClicks(w.edtHsServico, QStringLiteral("0930"));
    // 09:30 is valid, so the row is written. The plate is upper-cased, the record day comes from
    // the pinned clock, and the service day and hour come from the fields.
    w.btnSalvar->click();
    QVERIFY(!w.editando());
    const std::optional<Row> r = fx->db().row(QStringLiteral("SELECT * FROM cadagenda"));
    QVERIFY(r);
    QCOMPARE(r->integer("codcli"), 41);
    QCOMPARE(r->text("placa"), QStringLiteral("ABC1D23"));
    QCOMPARE(r->text("status"), QStringLiteral("A"));
    QCOMPARE(r->value("dtagendamento").toDate(), hoje);
    QCOMPARE(r->value("dtservico").toDate(), QDate(2026, 11, 22));
    QCOMPARE(r->value("hrservico").toTime(), QTime(9, 30));
    QCOMPARE(r->text("servico"), QStringLiteral("ALINHAMENTO"));
    // The saved one is the current appointment; the list shows it.
    QVERIFY(w.btnConfServico->isEnabled());
    QCOMPARE(w.qryServicos->rowCount(), 1);

    // Editing and cancelling leaves the row as it was; an empty hour is no hour.
    w.DBGrid1->setCurrentIndex(w.qryServicos->index(0, 0));
    // DBGrid1Enter is what enables Alterar for the grid's row. After Cancelar it is off again, so
    // the grid must be entered again.
    w.DBGrid1Enter();
    w.btnAlterar->click();
    QVERIFY(w.editando());
    w.edtPlaca->setText(QStringLiteral("ZZZ0Z00"));
    // Cancel puts back the saved values and writes nothing.
    w.btnCancelar->click();
    QCOMPARE(w.edtPlaca->text(), QStringLiteral("ABC1D23"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT placa FROM cadagenda")).toString(), QStringLiteral("ABC1D23"));
    QVERIFY(!w.btnAlterar->isEnabled());
    w.DBGrid1Enter();
    w.btnAlterar->click();
    // A cleared hour is saved as NULL rather than refused, and the state is left alone.
    w.edtHsServico->clear();
    w.btnSalvar->click();
    QVERIFY(!w.editando());
    QVERIFY(fx->db().scalar(QStringLiteral("SELECT hrservico FROM cadagenda")).isNull());
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT status FROM cadagenda")).toString(), QStringLiteral("A"));

    // A row being typed is not left for another one of the list.
    w.btnNovo->click();
    w.DBGrid1->setCurrentIndex(w.qryServicos->index(0, 0));
    w.DBGrid1DblClick();
    QCOMPARE(p.lastText(), QStringLiteral("Salve ou cancele o agendamento em edição antes de abrir outro."));
    QVERIFY(w.editando());
    QVERIFY(w.edtCodAgenda->text().isEmpty());
    w.btnCancelar->click();

    // Without the default picture the frame is left empty and nothing is said.
    const QStringList ditos = p.texts();
    // Switching tabs away and back reloads the picture. The default file is hidden only for that
    // reload and put back before the checks, so a failing check cannot leave the shared folder
    // without it.
    QFile::rename(fotos.filePath(QStringLiteral("ORVANE.BMP")), fotos.filePath(QStringLiteral("x.bmp")));
    w.PageControl1->setCurrentWidget(w.tabListagem);
    w.PageControl1->setCurrentWidget(w.tabDetalhes);
    QFile::rename(fotos.filePath(QStringLiteral("x.bmp")), fotos.filePath(QStringLiteral("ORVANE.BMP")));
    QCOMPARE(p.texts(), ditos);
    QVERIFY(w.fotoCarregada().isEmpty());
    // A picture that is there but does not read is still reported.
    QFile estragada(fotos.filePath(QStringLiteral("ana.png")));
    const QString guardada = fotos.filePath(QStringLiteral("ana.guardada"));
    QVERIFY(QFile::copy(estragada.fileName(), guardada));
    // A copy is kept, then ana.png is overwritten with bytes that are no image. Customer 40 is set
    // so that the reload picks up that file.
    QVERIFY(estragada.open(QIODevice::WriteOnly | QIODevice::Truncate));
    estragada.write("nada");
    estragada.close();
    w.edtCodCli->setText(QStringLiteral("40"));
    w.PageControl1->setCurrentWidget(w.tabListagem);
    w.PageControl1->setCurrentWidget(w.tabDetalhes);
    // Restored before the check, for the same reason as the default picture.
    QVERIFY(QFile::remove(estragada.fileName()) && QFile::rename(guardada, estragada.fileName()));
    QVERIFY(p.lastText().startsWith(QStringLiteral("Não foi possível abrir a imagem")));
}

void TestAgendamento::saveKeepsWhatAnotherStationChanged()
{
    const qint64 a = agenda(40, hoje, "A");
    // Holds the row as an editing screen would, before another station changes it.
    Agendamento editado = leAgendamento(fx->db(), a).value(); // "Editar"
    // Meanwhile another workstation moves the visit two days on and confirms it.
    remarcaAgendamento(fx->db(), a, hoje.addDays(2));
    mudaStatusAgenda(fx->db(), a, MudancaAgenda::Confirmar);
    editado.servico = QStringLiteral("TROCA DE OLEO");
    editado.hrservico = QTime(14, 0);
    // The save of the stale copy returns the same code and writes only service and hour, so the
    // state C and the day set meanwhile survive.
    QCOMPARE(gravaAgendamento(fx->db(), editado), a);
    const Row r = fx->db().row(QStringLiteral("SELECT * FROM cadagenda WHERE codagenda = ?"), {a}).value();
    QCOMPARE(r.text("status"), QStringLiteral("C"));
    QCOMPARE(r.value("dtagendamento").toDate(), hoje.addDays(2));
    QCOMPARE(r.text("servico"), QStringLiteral("TROCA DE OLEO"));
    QCOMPARE(r.value("hrservico").toTime(), QTime(14, 0));
    // Deleted meanwhile: the save is refused, not made into a new row or reported as done.
    fx->db().execute(QStringLiteral("DELETE FROM cadagenda"));
    try {
        gravaAgendamento(fx->db(), editado);
        QFAIL("saved");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Este registro foi excluído em outra estação e não foi gravado."));
    }
    // The refused save recreated no row.
    QCOMPARE(fx->count(QStringLiteral("cadagenda")), 0);
}

// A new installation has no photos folder and no default picture: the agenda works without a word.
void TestAgendamento::newInstallationWithoutPictures()
{
    // No photos folder is set, so neither the customer picture nor the default can be found.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET fotos = NULL"));
    PromptsDouble p;
    TfrmAgendamento w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.btnNovo->click();
    QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
    w.edtCodCli->setFocus();
    w.edtCodCli->clear();
    QTest::keyClicks(w.edtCodCli, QStringLiteral("42"));
    w.edtDtServico->setFocus();
    QCOMPARE(w.edtCliente->text(), QStringLiteral("100% PNEUS"));
    w.PageControl1->setCurrentWidget(w.tabListagem);
    w.PageControl1->setCurrentWidget(w.tabDetalhes);
    fotografa(w, QStringLiteral("TfrmAgendamento_instalacao_nova"));
    // Any message shown is printed in the failure text, joined by |.
    QVERIFY2(p.shown.isEmpty(), qPrintable(p.texts().join(QLatin1Char('|'))));
    QVERIFY(w.fotoCarregada().isEmpty());
}

TALISCAR_TEST(TestAgendamento)
#include "tst_agendamento.moc"
