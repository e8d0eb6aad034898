#include "ContasReceber.h"
#include "Falhas.h"
#include "ListasCaixa.h"
#include "LojaCaixa.h"
#include "PosicaoCaixa.h"
#include "TestMain.h"

#include <QSet>
#include <QTest>

// The receivables ledger: its labels as the server compares them, its new rows and their keys.
class TestContasReceber : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void labelsAsTheServerReadsThem_data();
    void labelsAsTheServerReadsThem();
    void writesDoNotFailOnARenumberedLabel();
    void anInstallmentLabelIsNoPendingTotal();
    void newRows();
    void keysOfStationsWritingAtOnce();
    void tenderlessRowsBecomePending();

private:
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
    bool m_pronta = false;
};

void TestContasReceber::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    LojaCaixa::leituraCausal(fx->db());
}

void TestContasReceber::init()
{
    // Made again only after a case wrote to it: the label table only reads.
    if (m_pronta)
        return;
    m_pronta = true;
    loja.preenche();
}

void TestContasReceber::labelsAsTheServerReadsThem_data()
{
    QTest::addColumn<QString>("parcela");
    for (const char *p : {"0",  "1",   "12",  "02/03", "01/03", "",    "abc", " 0", "00", "0.5",
                          "-1", "1e2", "0e5", "-0",    ".5",    "0/3", "\t2", "3x", "+4", "0.0.5"})
        QTest::newRow(p) << QString::fromLatin1(p);
    QTest::newRow("NULL") << QString();
}

void TestContasReceber::labelsAsTheServerReadsThem()
{
    QFETCH(QString, parcela);
    // The server's own numeric comparisons, the text forms every statement uses, and the program's.
    const Row r =
        fx->db()
            .row(QStringLiteral("SELECT ? = 0 z, ? <> 0 nz, ? > 0 pos, ") + Parcela::zero(QStringLiteral("?")) +
                     QStringLiteral(" tz, ") + Parcela::naoZero(QStringLiteral("?")) + QStringLiteral(" tnz, ") +
                     Parcela::positivo(QStringLiteral("?")) + QStringLiteral(" tpos"),
                 {parcela, parcela, parcela, parcela, parcela, parcela})
            .value();
    const auto como = [&r](const char *c) {
        return r.isNull(QString::fromLatin1(c)) ? -1 : int(r.integer(QString::fromLatin1(c)));
    };
    QCOMPARE(como("tz"), como("z"));
    QCOMPARE(como("tnz"), como("nz"));
    QCOMPARE(como("tpos"), como("pos"));
    if (parcela.isNull())
        return;
    QCOMPARE(int(Parcela::pendente(parcela)), como("z"));
    QCOMPARE(int(Parcela::numerada(parcela)), como("nz"));
    QCOMPARE(int(Parcela::positiva(parcela)), como("pos"));
    QCOMPARE(Parcela::comoNumero(parcela),
             fx->db().scalar(QStringLiteral("SELECT CAST(? AS DOUBLE) + 0"), {parcela}).toDouble());
}

void TestContasReceber::writesDoNotFailOnARenumberedLabel()
{
    m_pronta = false;
    // A renumbered installment in the table: a write that compares the labels numerically is
    // refused by the server in strict mode; the ledger's forms are not.
    loja.receber({{"parcela", "02/03"}});
    const qint64 pendente = loja.receber({{"parcela", "0"}, {"vlliq", 0.0}, {"acertado", "N"}});
    QVERIFY_THROWS_EXCEPTION(
        DbError, fx->db().execute(QStringLiteral("UPDATE contasreceber SET historico = 'x' WHERE parcela = 0")));
    QCOMPARE(fx->db().execute(QStringLiteral("UPDATE contasreceber SET historico = 'x' WHERE ") + Receber::pendente()),
             1);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT codrec FROM contasreceber WHERE historico = 'x'")).toLongLong(),
             pendente);
}

void TestContasReceber::anInstallmentLabelIsNoPendingTotal()
{
    m_pronta = false;
    // "02/03" is not a pending total, and it is an installment of the open till.
    loja.pedido(300, {{"dtfatura", loja.hoje}});
    loja.receber({{"numped", 300}, {"parcela", "02/03"}, {"acertado", "N"}, {"NossoNumero", "0"}});
    FiltrosPendentesCaixa f;
    f.filial = 1;
    QCOMPARE(AtualizaListaPendentes(fx->db(), f).tamanho(), 0);
    FiltrosPosicao p;
    p.filial = 1;
    const PosicaoCaixa posicao = btnAtualizarClick(fx->db(), p);
    QCOMPARE(posicao.analiticos.tamanho(), 1);
    QCOMPARE(posicao.analiticos.valor(0, QStringLiteral("parcela")).toString(), QStringLiteral("02/03"));
    // No collection number: the grid shows nothing rather than "0".
    QVERIFY(posicao.analiticos.valor(0, QStringLiteral("NossoNumero")).isNull());
    QCOMPARE(posicao.TotalFaturamentoCaixa, Money::fromCents(5000));
}

void TestContasReceber::newRows()
{
    m_pronta = false;
    LancamentoReceber l;
    l.define(QStringLiteral("numped"), 55);
    l.define(QStringLiteral("codcli"), int(LojaCaixa::Maria));
    l.define(QStringLiteral("parcela"), QStringLiteral("1"));
    l.define(QStringLiteral("vlliq"), Money::fromCents(1999));
    l.define(QStringLiteral("moeda"), int(LojaCaixa::Visa));
    l.define(QStringLiteral("codfilial"), 1);
    const qint64 k = insereLancamento(fx->db(), l);
    const Row r = fx->db().row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {k}).value();
    QCOMPARE(r.integer("numped"), 55);
    QCOMPARE(r.number("vlliq"), 19.99);
    // Created with a tender, the row records it as its tender of origin too; the flags keep their
    // defaults.
    QCOMPARE(r.text("moedaorig"), QStringLiteral("3"));
    QCOMPARE(r.text("avulso") + r.text("Acerto"), QStringLiteral("NN"));

    // Without its installment label or its branch a row is refused.
    for (const QString &presente : {QStringLiteral("codfilial"), QStringLiteral("parcela")}) {
        LancamentoReceber incompleto;
        incompleto.define(QStringLiteral("vlliq"), Money::fromCents(100));
        incompleto.define(presente, 1);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, insereLancamento(fx->db(), incompleto));
    }
    QCOMPARE(fx->count(QStringLiteral("contasreceber")), 1);
}

void TestContasReceber::keysOfStationsWritingAtOnce()
{
    m_pronta = false;
    // Eight stations each write rows and take the key the server gave their own row; reading
    // back the highest key would hand one station another's row.
    const int estacoes = 8;
    const int porEstacao = 10;
    QList<QList<qint64>> chaves(estacoes);
    const QStringList erros = emParalelo(fx->settings(), estacoes, [&chaves](Database &db, int estacao) {
        for (int i = 0; i < porEstacao; ++i) {
            LancamentoReceber l;
            l.define(QStringLiteral("numped"), estacao * 1000 + i);
            l.define(QStringLiteral("parcela"), QStringLiteral("1"));
            l.define(QStringLiteral("codfilial"), 1);
            l.define(QStringLiteral("vlliq"), Money::fromCents(100 + i));
            chaves[estacao].append(retryOnDeadlock(db, [&db, &l] { return insereLancamento(db, l); }));
        }
    });
    QCOMPARE(erros.join(QString()), QString());
    QSet<qint64> todas;
    for (int estacao = 0; estacao < estacoes; ++estacao)
        for (int i = 0; i < porEstacao; ++i) {
            const qint64 k = chaves.at(estacao).at(i);
            todas.insert(k);
            QCOMPARE(
                fx->db().scalar(QStringLiteral("SELECT numped FROM contasreceber WHERE codrec = ?"), {k}).toLongLong(),
                qint64(estacao * 1000 + i));
        }
    QCOMPARE(todas.size(), estacoes * porEstacao);
}

void TestContasReceber::tenderlessRowsBecomePending()
{
    m_pronta = false;
    const qint64 aberta = loja.receber({{"moeda", QVariant()}, {"moedaorig", QVariant()}});
    const qint64 fechada = loja.receber({{"moeda", QVariant()}, {"moedaorig", QVariant()}, {"cxencerrado", loja.hoje}});
    const qint64 comMoeda = loja.receber();
    QCOMPARE(reclassificaSemMoeda(fx->db()), 1);
    QCOMPARE(reclassificaSemMoeda(fx->db()), 0);
    const auto parcela = [this](qint64 k) {
        return fx->db().scalar(QStringLiteral("SELECT parcela FROM contasreceber WHERE codrec = ?"), {k}).toString();
    };
    QCOMPARE(parcela(aberta), QStringLiteral("0"));
    QCOMPARE(parcela(fechada), QStringLiteral("1"));
    QCOMPARE(parcela(comMoeda), QStringLiteral("1"));
}

TALISCAR_TEST(TestContasReceber)
#include "tst_contasreceber.moc"
