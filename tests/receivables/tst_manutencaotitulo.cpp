/*
 * Exercises the title-maintenance calls against a receivables table that the LojaRecebimento
 * helper refills before every test. The calls save the history, due date and bank-slip number, and
 * gravaSaidaItens handles the items window. Refusals arrive as Recusa exceptions whose mensagem is
 * compared word for word. impressaoDigital snapshots of contasreceber prove that a refused call
 * left the table unchanged.
 */
#include "Falhas.h"
#include "LojaRecebimento.h"
#include "ManutencaoTitulo.h"
#include "Recusa.h"
#include "TestMain.h"

#include <QTest>

// Title maintenance from the desk: history, due date, bank-slip number and the order-items
// window's exit; a title gone is told, never reported saved.
class TestManutencaoTitulo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void changesWritten();
    void titleGoneIsTold();
    void settledTitleKeepsItsDueDate();
    void dueDateNeedsTheSwitch();
    void itemsWindowExit_data();
    void itemsWindowExit();

private:
    std::unique_ptr<DbFixture> fx;
    LojaRecebimento loja;
};

void TestManutencaoTitulo::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // The helper writes through this fixture, so it must be set here, before init first calls
    // preenche.
    loja.fx = fx.get();
}

void TestManutencaoTitulo::init()
{
    loja.preenche();
}

void TestManutencaoTitulo::changesWritten()
{
    const qint64 codrec = loja.titulo({{"parcela", "02/03"}});
    // The apostrophe, accented letter and percent sign must be stored exactly as typed, which the
    // reads below confirm.
    salvaHistorico(fx->db(), codrec, QStringLiteral("D'ÁVILA 50%"));
    alteraVencimento(fx->db(), codrec, QDate(2027, 1, 10));
    alteraNossoNumero(fx->db(), codrec, QStringLiteral("0001'2"));
    salvaHistorico(fx->db(), codrec, QStringLiteral("D'ÁVILA 50%")); // the same text again is no fault
    const Row t = *fx->db().row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {codrec});
    QCOMPARE(t.text("historico"), QStringLiteral("D'ÁVILA 50%"));
    QCOMPARE(t.value("dtvencimento").toDate(), QDate(2027, 1, 10));
    QCOMPARE(t.text("NossoNumero"), QStringLiteral("0001'2"));
    try {
        // A 101-character history must be refused, so the call has to throw before returning.
        salvaHistorico(fx->db(), codrec, QString(101, QLatin1Char('A')));
        QFAIL("saved");
    } catch (const Recusa &) {
    }
}

void TestManutencaoTitulo::titleGoneIsTold()
{
    const QString aviso = QStringLiteral("Este título não existe mais: foi excluído em outra estação. Nada foi gravado.");
    // Code 999 is taken to have no title row. Each of the four writers must refuse with the same
    // notice rather than report success on zero rows.
    const QList<std::function<void()>> operacoes{
        [&] { salvaHistorico(fx->db(), 999, QStringLiteral("X")); },
        [&] { alteraVencimento(fx->db(), 999, QDate(2027, 1, 10)); },
        [&] { alteraNossoNumero(fx->db(), 999, QStringLiteral("1")); },
        [&] { gravaSaidaItens(fx->db(), 999, QDate(2027, 1, 10), 40); },
    };
    for (const auto &op : operacoes) {
        try {
            op();
            QFAIL("reported saved");
        } catch (const Recusa &r) {
            QCOMPARE(r.mensagem, aviso);
        }
    }
}

void TestManutencaoTitulo::settledTitleKeepsItsDueDate()
{
    // The title carries a settlement date, which is what makes both due-date writers refuse.
    const qint64 codrec = loja.titulo({{"dtquitacao", QDate(2026, 12, 10)}});
    const QString antes = impressaoDigital(fx->db(), {"contasreceber"});
    const QString aviso =
        QStringLiteral("Este título já está quitado: o vencimento não pode ser mudado. Nada foi gravado.");
    for (const auto &op : QList<std::function<void()>>{
             [&] { alteraVencimento(fx->db(), codrec, QDate(2027, 1, 10)); },
             [&] { gravaSaidaItens(fx->db(), codrec, QDate(2027, 1, 10), 40); }}) {
        try {
            op();
            QFAIL("changed");
        } catch (const Recusa &r) {
            QCOMPARE(r.mensagem, aviso);
        }
    }
    // The unchanged fingerprint shows that the refusals wrote nothing to contasreceber.
    QCOMPARE(impressaoDigital(fx->db(), {"contasreceber"}), antes);
}

void TestManutencaoTitulo::dueDateNeedsTheSwitch()
{
    Row par;
    // Only the parameter value "S" lets the due date be changed; "N" must throw.
    par.set(QStringLiteral("editDtVenda"), QStringLiteral("N"));
    try {
        confereMudaVencimento(par);
        QFAIL("allowed");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Essa operação não é esta liberada"));
    }
    par.set(QStringLiteral("editDtVenda"), QStringLiteral("S"));
    confereMudaVencimento(par);
}

void TestManutencaoTitulo::itemsWindowExit_data()
{
    QTest::addColumn<QDate>("data");
    QTest::addColumn<qint64>("cobrador"); // 0: none picked
    QTest::addColumn<QString>("resultado"); // "grava", "nada" or "recusa"
    // The window may be left with both fields filled or with neither; one without the other is
    // refused.
    QTest::newRow("neither") << QDate() << qint64(0) << "nada";
    QTest::newRow("date only") << QDate(2027, 1, 10) << qint64(0) << "recusa";
    QTest::newRow("employee only") << QDate() << qint64(40) << "recusa";
    QTest::newRow("both") << QDate(2027, 1, 10) << qint64(40) << "grava";
}

void TestManutencaoTitulo::itemsWindowExit()
{
    QFETCH(QDate, data);
    QFETCH(qint64, cobrador);
    QFETCH(QString, resultado);
    const qint64 codrec = loja.titulo();
    const QString antes = impressaoDigital(fx->db(), {"contasreceber"});
    QString obtido;
    try {
        // A cobrador of 0 is passed as no employee. A true return means the change was written,
        // and false means there was nothing to do.
        obtido = gravaSaidaItens(fx->db(), codrec, data,
                                 cobrador ? std::optional<qint64>(cobrador) : std::nullopt)
                     ? QStringLiteral("grava")
                     : QStringLiteral("nada");
    } catch (const Recusa &) {
        obtido = QStringLiteral("recusa");
    }
    QCOMPARE(obtido, resultado);
    if (resultado != QLatin1String("grava")) {
        QCOMPARE(impressaoDigital(fx->db(), {"contasreceber"}), antes);
        return;
    }
    const Row t = *fx->db().row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {codrec});
    QCOMPARE(t.value("dtvencimento").toDate(), data);
    // The one chosen employee fills both CodCobrador and codvendedor.
    QCOMPARE(t.integer("CodCobrador"), 40);
    QCOMPARE(t.integer("codvendedor"), 40);
}

TALISCAR_TEST(TestManutencaoTitulo)
#include "tst_manutencaotitulo.moc"
