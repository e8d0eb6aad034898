/*
 * Tests withdrawals and supplies when a statement fails partway and when several connections write
 * at once, checking the tables afterwards. everyStatementFails runs each operation through
 * falhaEmCadaComando over the four tables and expects no reported defects and at least a minimum
 * number of statements. The other tests run stations on their own connections through emParalelo,
 * where an empty string per station means no error. twoStationsTagOneCheque races two tags on one
 * cheque. savesRaceTheClosing has eight writers saving while a ninth keeps stamping open entries
 * closed; it then checks that each closed entry holds the amount it had when stamped, and that
 * each refused save wrote nothing.
 */
#include "Abastecimento.h"
#include "Database.h"
#include "Falhas.h"
#include "LojaSangria.h"
#include "Recusa.h"
#include "Sangria.h"
#include "TestMain.h"

#include <QAtomicInt>
#include <QMutex>
#include <QTest>
#include <QThread>

// Till withdrawals and supplies when a statement fails midway and when stations and the till
// closing write at once: the tables afterwards.
class TestSangriaParalelo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void everyStatementFails();
    void twoStationsTagOneCheque();
    void savesRaceTheClosing();

private:
    std::unique_ptr<DbFixture> fx;
    LojaSangria loja;
};

void TestSangriaParalelo::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    LojaCaixa::leituraCausal(fx->db());
}

void TestSangriaParalelo::init()
{
    loja.preencheSangria();
}

void TestSangriaParalelo::everyStatementFails()
{
    const QStringList tabelas{QStringLiteral("cadsangria"), QStringLiteral("cadabastecimento"),
                              QStringLiteral("cadmovimento"), QStringLiteral("contasreceber")};
    // The minimum guards against an operation that issued fewer statements than expected, which
    // would leave some failure points unexercised.
    const auto confere = [&](const char *nome, const std::function<void()> &operacao, int minimo) {
        const ResultadoFalhas r = falhaEmCadaComando(fx->db(), tabelas, operacao);
        QVERIFY2(r.defeitos.isEmpty(), qPrintable(QString::fromLatin1(nome) + QLatin1Char(' ') + r.defeitos.join(QLatin1Char('\n'))));
        QVERIFY2(r.comandos >= minimo, nome);
    };
    const qint64 k = abreSangria(fx->db(), loja.quem(), QDateTime::currentDateTime());
    QVERIFY(marcaCheque(fx->db(), k, loja.cheque(QStringLiteral("1"), 10)));
    QVERIFY(marcaCheque(fx->db(), k, loja.cheque(QStringLiteral("2"), 20)));
    const qint64 c3 = loja.cheque(QStringLiteral("3"), 5);
    // Cheques 1 and 2 are already tagged, so only c3's tag is exercised here.
    confere("cheque", [&] { marcaCheque(fx->db(), k, c3); }, 2);
    // Untags c3 so the save below sums only the cheques of 10 and 20, which gives the 30.0 checked
    // next.
    fx->db().execute(QStringLiteral("UPDATE contasreceber SET codsangria = 0 WHERE codrec = ?"), {c3});
    confere("salva cheques", [&] { salvaSangria(fx->db(), k, loja.dados(Money(), true), 1); }, 5);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT Valor FROM cadsangria")).toDouble(), 30.0);
    // Saving as cash must also release the tags, which takes at least one statement more than the
    // cheque save.
    confere("salva e libera", [&] { salvaSangria(fx->db(), k, loja.dados(Money::fromCents(700)), 1); }, 6);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codsangria <> 0")), 0);
    confere("exclui sangria", [&] { excluiMovimento(fx->db(), tipoSangria(), k, LojaCaixa::Caixa1); }, 4);
    const qint64 k2 = abreSangria(fx->db(), loja.quem(), QDateTime::currentDateTime());
    QVERIFY(marcaCheque(fx->db(), k2, loja.cheque(QStringLiteral("4"), 10)));
    confere("descarta", [&] { descartaSangria(fx->db(), k2); }, 3);
    QCOMPARE(fx->count(QStringLiteral("cadsangria")), 0);
    // Captured by reference, so the delete below gets the key from the last run of the save.
    qint64 a = 0;
    confere("salva abastecimento",
            [&] { a = salvaAbastecimento(fx->db(), loja.dados(Money::fromCents(900)), loja.quem(), QDateTime::currentDateTime()); }, 3);
    QCOMPARE(fx->count(QStringLiteral("cadabastecimento")), 1);
    confere("exclui abastecimento", [&] { excluiMovimento(fx->db(), tipoAbastecimento(), a, LojaCaixa::Caixa1); }, 3);
    QCOMPARE(fx->count(QStringLiteral("cadmovimento")), 0);
}

void TestSangriaParalelo::twoStationsTagOneCheque()
{
    const qint64 c = loja.cheque(QStringLiteral("77"), 50);
    QList<qint64> chaves;
    for (int i = 0; i < 2; ++i)
        chaves << abreSangria(fx->db(), loja.quem(), QDateTime::currentDateTime());
    for (int rodada = 0; rodada < 5; ++rodada) {
        // Each round starts with the cheque free, so both stations compete for it again.
        fx->db().execute(QStringLiteral("UPDATE contasreceber SET codsangria = 0"));
        QAtomicInt ganhos(0);
        const QStringList erros = emParalelo(fx->settings(), 2, [&](Database &db, int estacao) {
            if (marcaCheque(db, chaves.at(estacao), c))
                ganhos.fetchAndAddRelaxed(1);
        });
        QCOMPARE(erros, QStringList({QString(), QString()}));
        // Exactly one station's tag succeeds in each round; the loser gets false, not an error.
        QCOMPARE(ganhos.loadRelaxed(), 1);
        QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codsangria <> 0")), 1);
    }
}

void TestSangriaParalelo::savesRaceTheClosing()
{
    // What the closing took: each entry's amount as it stood when stamped.
    QMutex trava;
    // Keyed by entry key, holding the Valor read at stamping time, which may be null for an entry
    // that was never saved.
    QHash<qint64, QVariant> sangriasFechadas, abastecimentosFechados;
    QHash<qint64, Money> sangriasSalvas;
    // Starts at the 8 writers; the closing loop runs until every one has counted itself down.
    QAtomicInt escrevendo(8), recusadas(0);
    const QStringList erros = emParalelo(fx->settings(), 9, [&](Database &db, int estacao) {
        // Station 8 plays the till closing; stations 0 to 7 write.
        if (estacao == 8) {
            do {
                for (const TipoMovimento *t : {&tipoSangria(), &tipoAbastecimento()}) {
                    QHash<qint64, QVariant> lidas;
                    retryOnDeadlock(db, [&] {
                        // The retry may run the body again, so it drops what a failed pass read.
                        lidas.clear();
                        Transaction tr(db);
                        // FOR UPDATE locks the open rows it reads, so a save cannot change Valor
                        // between the read and the stamp.
                        for (const Row &r : db.rows(QStringLiteral("SELECT %1, Valor FROM %2 WHERE DtEncerramentoCaixa IS NULL"
                                                                   " AND codfilial = 1 FOR UPDATE")
                                                        .arg(t->chave, t->tabela)))
                            lidas.insert(r.integer(t->chave), r.value(QStringLiteral("Valor")));
                        for (auto it = lidas.cbegin(); it != lidas.cend(); ++it)
                            db.execute(QStringLiteral("UPDATE %1 SET DtEncerramentoCaixa = CURRENT_DATE WHERE %2 = ?")
                                           .arg(t->tabela, t->chave),
                                       {it.key()});
                        tr.commit();
                    }, 100); // on a cluster every pass meets the writers' commits: it tries until it lands
                    // The lock guards the shared hashes against later passes and the writers'
                    // inserts; insert merges in this pass's keys.
                    QMutexLocker l(&trava);
                    (t == &tipoSangria() ? sangriasFechadas : abastecimentosFechados).insert(lidas);
                }
                QThread::msleep(3);
            } while (escrevendo.loadAcquire() > 0);
            return;
        }
        // The closing stops once every writer is done, whatever ended it.
        struct Fim {
            QAtomicInt &n;
            ~Fim() { n.fetchAndSubRelease(1); }
        } fim{escrevendo};
        // 8 writers × 12 gives the 96 withdrawals and 96 supplies checked at the end.
        for (int i = 0; i < 12; ++i) {
            // A distinct amount per station and pass: station 3, pass 0 saves 301 cents; i stays
            // below 100, so amounts never repeat.
            const Money valor = Money::fromCents(100 * estacao + i + 1);
            const qint64 k = abreSangria(db, loja.quem(), QDateTime::currentDateTime());
            try {
                // Refused if the closing stamped the new row before the save reached it; the tally
                // of refusals feeds the count below.
                salvaSangria(db, k, loja.dados(valor), 1);
                QMutexLocker l(&trava);
                sangriasSalvas.insert(k, valor);
            } catch (const Recusa &) {
                recusadas.fetchAndAddRelaxed(1);
            }
            // A supply is not caught, so any failure here shows up as that station's error.
            salvaAbastecimento(db, loja.dados(valor), loja.quem(), QDateTime::currentDateTime());
        }
    });
    QCOMPARE(erros, QStringList(9, QString()));
    QVERIFY(!sangriasFechadas.isEmpty()); // the closing ran among the saves
    // Each withdrawal is closed with the amount it holds, or stays open; a save refused because the
    // closing came first wrote nothing.
    for (const Row &r : fx->db().rows(QStringLiteral("SELECT * FROM cadsangria"))) {
        const qint64 k = r.integer(QStringLiteral("CodSangria"));
        const QVariant valor = r.value(QStringLiteral("Valor"));
        if (!r.isNull(QStringLiteral("DtEncerramentoCaixa"))) {
            QVERIFY(sangriasFechadas.contains(k));
            QCOMPARE(sangriasFechadas.value(k).isNull(), valor.isNull());
            QCOMPARE(sangriasFechadas.value(k).toDouble(), valor.toDouble());
        }
        const int logs = fx->count(QStringLiteral("cadmovimento"), QStringLiteral("CodSangria = ?"), {k});
        QCOMPARE(logs, sangriasSalvas.contains(k) ? 1 : 0);
        if (sangriasSalvas.contains(k))
            QCOMPARE(Money::fromDouble(valor.toDouble()), sangriasSalvas.value(k));
        else
            QVERIFY(valor.isNull());
    }
    // Every withdrawal either saved or was refused: 8 × 12 = 96.
    QCOMPARE(sangriasSalvas.size() + recusadas.loadRelaxed(), 96);
    for (const Row &r : fx->db().rows(QStringLiteral("SELECT * FROM cadabastecimento"))) {
        const qint64 k = r.integer(QStringLiteral("CodAbastecimento"));
        if (!r.isNull(QStringLiteral("DtEncerramentoCaixa")))
            QCOMPARE(abastecimentosFechados.value(k).toDouble(), r.number(QStringLiteral("Valor")));
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT VlLiquido FROM cadmovimento WHERE CodAbastecimento = ?"), {k}).toDouble(),
                 r.number(QStringLiteral("Valor")));
    }
    QCOMPARE(fx->count(QStringLiteral("cadabastecimento")), 96);
    // One log row per supply plus one per saved withdrawal; refused saves add none.
    QCOMPARE(fx->count(QStringLiteral("cadmovimento")), 96 + int(sangriasSalvas.size()));
}

TALISCAR_TEST(TestSangriaParalelo)
#include "tst_sangriaparalelo.moc"
