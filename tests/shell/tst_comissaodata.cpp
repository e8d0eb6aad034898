/*
 * Checks CorrigeDataComissao, which stamps DtPrevComissao with the pinned clock's date on orders
 * that qualify and returns how many it stamped. init builds one qualifying order with one resale
 * and one non-resale item, plus a receivable that belongs to no order. Each data row changes a
 * single thing and says whether the order must still be stamped; a second run then proves nothing
 * more is done. The last case checks that running AnComissao from the main window stamps the date
 * before the analysis window is made.
 */
#include "ComissaoData.h"
#include "Conexao.h"
#include "DbFixture.h"
#include "Janelas.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "TestMain.h"
#include "UPrincipal.h"

#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestComissaoData : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void edgeCases_data();
    void edgeCases();
    void runsBeforeTheAnalysisOpens();

private:
    QDate dataComissao(qint64 numped);
    std::unique_ptr<DbFixture> fx;
};

void TestComissaoData::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
}

void TestComissaoData::init()
{
    fx->clear();
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 1}, {"cliente", "CLIENTE"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"revenda", "S"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 11}, {"revenda", "N"}});
    // Order 100, of 15/06/2021: tender 9, invoiced, counted, one resale item.
    fx->insert(QStringLiteral("pedido"), {{"numped", 100}, {"codcli", 1}, {"dtpedido", QDate(2021, 6, 15)},
                                          {"Estatistica", "S"}, {"CodMoeda", 9}, {"dtfatura", QDate(2021, 6, 15)},
                                          {"tipopedido", "I"}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 100}, {"codprod", 10}, {"vlcomissao", 5.0}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 100}, {"codprod", 11}, {"vlcomissao", 1.0}});
    // A receivable of no order does not keep any order from being corrected.
    fx->insert(QStringLiteral("contasreceber"), {{"dtfatura", QDate(2021, 7, 1)}});
    // The pinned day is the date a corrected order must get.
    fx->pinClock(QDateTime(QDate(2024, 5, 10), QTime(10, 0)));
}

void TestComissaoData::cleanup()
{
    // An invalid date unpins the clock, so the next case starts from the real time.
    fx->pinClock(QDateTime());
}

QDate TestComissaoData::dataComissao(qint64 numped)
{
    // Reads the stamped date; a NULL column gives an invalid QDate, so it compares equal to
    // another unstamped read.
    return fx->db().scalar(QStringLiteral("SELECT DtPrevComissao FROM pedido WHERE numped = ?"), {numped}).toDate();
}

void TestComissaoData::edgeCases_data()
{
    QTest::addColumn<QString>("mudanca");
    QTest::addColumn<QVariantList>("valores");
    QTest::addColumn<bool>("corrigido");
    QTest::newRow("stamped once") << QString() << QVariantList() << true;
    // Each pair straddles a cutoff. A receivable of the order on the later day blocks the
    // correction while one a day earlier does not; for the order's own date, the later day blocks
    // and the earlier one is still corrected.
    QTest::newRow("receivable of 01/03/2021")
        << "INSERT INTO contasreceber (numped, dtfatura) VALUES (100, ?)" << QVariantList{QDate(2021, 3, 1)} << false;
    QTest::newRow("receivable of 28/02/2021 does not count")
        << "INSERT INTO contasreceber (numped, dtfatura) VALUES (100, ?)" << QVariantList{QDate(2021, 2, 28)} << true;
    QTest::newRow("order of 01/04/2022") << "UPDATE pedido SET dtpedido = ?" << QVariantList{QDate(2022, 4, 1)} << false;
    QTest::newRow("order of 31/03/2022") << "UPDATE pedido SET dtpedido = ?" << QVariantList{QDate(2022, 3, 31)} << true;
    QTest::newRow("other tender") << "UPDATE pedido SET CodMoeda = ?" << QVariantList{1} << false;
    QTest::newRow("quote") << "UPDATE pedido SET tipopedido = ?" << QVariantList{"O"} << false;
    QTest::newRow("not invoiced") << "UPDATE pedido SET dtfatura = NULL" << QVariantList() << false;
    // Making every product non-resale leaves the order without a resale item.
    QTest::newRow("no resale item") << "UPDATE cadprod SET revenda = ?" << QVariantList{"N"} << false;
    // An order that already carries a date is left as it is.
    QTest::newRow("already dated") << "UPDATE pedido SET DtPrevComissao = ?" << QVariantList{QDate(2021, 9, 1)} << false;
}

void TestComissaoData::edgeCases()
{
    QFETCH(QString, mudanca);
    QFETCH(QVariantList, valores);
    QFETCH(bool, corrigido);
    // An empty statement leaves the order as init made it.
    if (!mudanca.isEmpty())
        fx->db().execute(mudanca, valores);
    const QDate antes = dataComissao(100);
    // Only one order exists to stamp, so the count is either 1 or 0.
    QCOMPARE(CorrigeDataComissao(fx->db()), corrigido ? 1 : 0);
    QCOMPARE(dataComissao(100), corrigido ? QDate(2024, 5, 10) : antes);
    // A later run finds nothing more to do.
    fx->pinClock(QDateTime(QDate(2024, 5, 11), QTime(9, 0)));
    // A run a day later returns 0 and keeps the first date, so each order is stamped at most once.
    QCOMPARE(CorrigeDataComissao(fx->db()), 0);
    QCOMPARE(dataComissao(100), corrigido ? QDate(2024, 5, 10) : antes);
}

void TestComissaoData::runsBeforeTheAnalysisOpens()
{
    PromptsDouble p;
    QTemporaryDir pasta;
    Conexao conexao(fx->db(), ConfigConexao(), pasta.path(), pasta.path());
    Row login;
    // The login row enables AnComissao, so executaAcao goes ahead with it.
    login.set(QStringLiteral("AnComissao"), QStringLiteral("S"));
    sessao() = Sessao();
    sessao().QueryLogin = login;
    QDate vistaAoAbrir;
    // The factory records the order's date at the moment the window is made, then accepts the
    // dialog on the next event loop pass so that the action returns.
    registraJanela(QStringLiteral("TfrmAnaliseItensPorVendedor"), [&](QWidget *owner) {
        vistaAoAbrir = dataComissao(100);
        auto *d = new QDialog(owner);
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    TfrmPincipal w(conexao, sessao());
    w.executaAcao(QStringLiteral("AnComissao"));
    // The date was already stamped when the window was made, and no message was shown on the way.
    QCOMPARE(vistaAoAbrir, QDate(2024, 5, 10));
    QVERIFY(p.shown.isEmpty());
}

TALISCAR_TEST(TestComissaoData)
#include "tst_comissaodata.moc"
