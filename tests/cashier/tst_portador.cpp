/*
 * Tests the receivables audit trail. historicoPortador builds the text of each EventoPortador, and
 * registraPortador appends one portador row per CodRec given. Text cases need no database. The two
 * database tests clear the fixture first, and aClosingOfThreeReceiptsAppendsThreeRows pins the
 * fixture's clock so that the stored date and hour can be compared.
 * aLongClosingWritesEveryRowOnceOrNone wraps a closing that spans several insert statements in a
 * Transaction under falhaEmCadaComando. It then checks that the run which goes through wrote each
 * receipt once, all rows sharing one date, hour and text.
 */
#include "DbFixture.h"
#include "Falhas.h"
#include "GravaLinha.h"
#include "Row.h"
#include "Portador.h"
#include "TestMain.h"

#include <QTest>

// The audit trail of receivables: each event's wording, and one server clock for the text and the
// columns of every row an event appends.
class TestPortador : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fx = std::make_unique<DbFixture>(); }
    void eachEventKeepsItsWording_data();
    void eachEventKeepsItsWording();
    void aClosingOfThreeReceiptsAppendsThreeRows();
    void aLongClosingWritesEveryRowOnceOrNone();

private:
    std::unique_ptr<DbFixture> fx;
};

void TestPortador::eachEventKeepsItsWording_data()
{
    QTest::addColumn<int>("evento");
    QTest::addColumn<QString>("texto");
    // Every row is rendered with the same date, hour, user and 77 in eachEventKeepsItsWording. The
    // wording differs per event, including unaccented forms in the exchange text.
    QTest::newRow("closing") << int(EventoPortador::FechamentoCaixa)
                             << "Fechamento de caixa dia 15/03/2025 às 18:00:00 por CAIXA1";
    QTest::newRow("in full") << int(EventoPortador::RecebimentoTotal)
                             << "Recebimento Total de Contas a Receber no dia 15/03/2025 às 18:00:00 por CAIXA1";
    QTest::newRow("partial balance")
        << int(EventoPortador::SaldoParcial)
        << "Lançamento de Saldo do Recebimento Parcial de Contas a Receber - LANÇAMENTO ORIGINAL: 77 no dia "
           "15/03/2025 às 18:00:00 por CAIXA1";
    QTest::newRow("exchange") << int(EventoPortador::TrocaNumerarios)
                              << "Troca de numerarios dia 15/03/2025 as 18:00:00 por CAIXA1";
    QTest::newRow("stand-alone") << int(EventoPortador::InclusaoAvulsa)
                                 << "Inserção de Contas a Receber Avulsa dia 15/03/2025 às 18:00:00 por CAIXA1";
}

void TestPortador::eachEventKeepsItsWording()
{
    QFETCH(int, evento);
    QFETCH(QString, texto);
    // The final 77 is the original entry number. Only the partial balance text shows it.
    QCOMPARE(historicoPortador(EventoPortador(evento), QDate(2025, 3, 15), QTime(18, 0), QStringLiteral("CAIXA1"), 77),
             texto);
}

void TestPortador::aClosingOfThreeReceiptsAppendsThreeRows()
{
    fx->clear();
    fx->pinClock(QDateTime(QDate(2025, 3, 15), QTime(18, 0)));
    // The braced triple lands in CodFunc, CodUsuario and Usuario, as the loop below checks. Three
    // codrecs give three rows.
    registraPortador(fx->db(), EventoPortador::FechamentoCaixa, {12, 7, QStringLiteral("CAIXA1")}, {101, 102, 103});
    // An empty list must append nothing, so the count stays at three.
    registraPortador(fx->db(), EventoPortador::FechamentoCaixa, {12, 7, QStringLiteral("CAIXA1")}, {});
    // The clock is released so later tests read the server's own time.
    fx->pinClock({});
    const QList<Row> linhas = fx->db().rows(QStringLiteral("SELECT DtPorte, HrPorte, CodFunc, Historico, CodUsuario, Usuario,"
                                                        " CodRec FROM portador ORDER BY CodRec"));
    QCOMPARE(linhas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const Row &r = linhas.at(i);
        QCOMPARE(r.value("CodRec").toLongLong(), 101 + i);
        QCOMPARE(r.value("DtPorte").toDate(), QDate(2025, 3, 15));
        QCOMPARE(r.value("HrPorte").toTime(), QTime(18, 0));
        QCOMPARE(r.value("Historico").toString(), QStringLiteral("Fechamento de caixa dia 15/03/2025 às 18:00:00 por CAIXA1"));
        QCOMPARE(r.value("CodFunc").toLongLong(), 12);
        QCOMPARE(r.value("CodUsuario").toLongLong(), 7);
        QCOMPARE(r.value("Usuario").toString(), QStringLiteral("CAIXA1"));
    }
}

// More receipts than one statement takes: a failure at any statement leaves no row, and the
// closing that goes through writes each receipt once, all with one text that tells their clock.
void TestPortador::aLongClosingWritesEveryRowOnceOrNone()
{
    fx->clear();
    QList<qint64> codRecs;
    // 2 × LinhasPorInsercao + 1 receipts need one more statement than two full inserts: three row
    // statements in all.
    for (qint64 c = 1; c <= 2 * LinhasPorInsercao + 1; ++c)
        codRecs << 1000 + c;
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(), {QStringLiteral("portador")}, [&] {
        // With the whole closing in one transaction, a failure at any statement must roll back
        // every row written so far.
        Transaction t(fx->db());
        registraPortador(fx->db(), EventoPortador::FechamentoCaixa, {12, 7, QStringLiteral("CAIXA1")}, codRecs);
        t.commit();
    });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QCOMPARE(r.comandos, 6); // begin, the clock read, three statements of rows, the mark with the commit
    const Row soma = *fx->db().row(
        QStringLiteral("SELECT COUNT(*) n, COUNT(DISTINCT CodRec) recs, MIN(CodRec) primeiro, MAX(CodRec) ultimo,"
                       " COUNT(DISTINCT DtPorte, HrPorte, CodFunc, Historico, CodUsuario, Usuario) textos,"
                       " MAX(Historico) historico, MAX(DtPorte) dia, MAX(HrPorte) hora FROM portador"));
    // n and recs both equal to the list size means no receipt was written twice or skipped.
    QCOMPARE(soma.integer("n"), codRecs.size());
    QCOMPARE(soma.integer("recs"), codRecs.size());
    QCOMPARE(soma.integer("primeiro"), codRecs.first());
    QCOMPARE(soma.integer("ultimo"), codRecs.last());
    // Only one distinct combination of the shared columns exists, so every row got the same clock,
    // employee, user and text.
    QCOMPARE(soma.integer("textos"), 1);
    // The text is rebuilt from the stored date and hour, with no original entry argument, and must
    // match what was written.
    QCOMPARE(soma.text("historico"), historicoPortador(EventoPortador::FechamentoCaixa, soma.value("dia").toDate(),
                                                       soma.value("hora").toTime(), QStringLiteral("CAIXA1")));
}

TALISCAR_TEST(TestPortador)
#include "tst_portador.moc"
