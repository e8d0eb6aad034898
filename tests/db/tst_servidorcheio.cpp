#include "DbFixture.h"
#include "TestMain.h"

#include <QSqlError>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>

// A server whose prepared statements are all taken by other connections. The limit is the whole
// server's, so this class runs alone and gives the limit back at its end.
class TestServidorCheio : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aWriteIsStoredOnAFullServer();

private:
    std::unique_ptr<DbFixture> fx;
    qint64 limiteAntes = 0;
};

void TestServidorCheio::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    limiteAntes = fx->db().scalar(QStringLiteral("SELECT @@GLOBAL.max_prepared_stmt_count")).toLongLong();
    fx->db().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS cheio (id INT AUTO_INCREMENT PRIMARY KEY,"
                                    " texto VARCHAR(40), valor DOUBLE, dia DATE, dados VARBINARY(8), hora TIME(3), momento DATETIME(3),"
                                    " inteiro INT)"));
}

void TestServidorCheio::cleanupTestCase()
{
    if (fx && limiteAntes > 0)
        fx->db().execute(QStringLiteral("SET GLOBAL max_prepared_stmt_count = ?"), {limiteAntes});
}

// Other connections hold every prepared statement the server allows (kept ones of stations, and
// statements prepared by name): a connection opened now keeps nothing it could let go, and its
// writes and reads still go through, each value as it was given.
void TestServidorCheio::aWriteIsStoredOnAFullServer()
{
    const int limite = 300;
    const QString grava = QStringLiteral("INSERT INTO cheio (texto, valor, dia, dados, hora, momento, inteiro)"
                                         " VALUES (?, ?, ?, ?, ?, ?, ?)");
    // A double with a fraction into a whole-number column, a moment with milliseconds.
    const QVariantList valores{QStringLiteral("D'ÁVILA \\ ? ç"), 1235.5678, QDate(2024, 2, 29), QByteArray("\0\x01'\xff", 4),
                               QTime(23, 59, 58, 123), QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5, 678)), 2.5};
    const qint64 antes = fx->db().insert(grava, valores);
    fx->db().execute(QStringLiteral("SET GLOBAL max_prepared_stmt_count = ?"), {limite});
    // The limit is given back, and the statements taken let go, also when a check fails here.
    int tomados = 0;
    Database outro(QStringLiteral("outro"));
    const auto devolve = qScopeGuard([&] {
        QSqlQuery solta(outro.handle());
        for (int i = 0; i < tomados; ++i)
            solta.exec(QStringLiteral("DEALLOCATE PREPARE p%1").arg(i));
        fx->db().execute(QStringLiteral("SET GLOBAL max_prepared_stmt_count = ?"), {limiteAntes});
    });
    // Stations that keep what they run, each its share of the small limit.
    std::vector<std::unique_ptr<Database>> estacoes;
    for (int i = 0; i < 3; ++i) {
        estacoes.push_back(std::make_unique<Database>(QStringLiteral("estacao%1").arg(i)));
        estacoes.back()->open(fx->settings());
        estacoes.back()->scalar(QStringLiteral("SELECT COUNT(*) FROM cheio WHERE id > ?"), {i});
    }
    // Another program takes every statement left.
    outro.open(fx->settings());
    QSqlQuery enche(outro.handle());
    while (enche.exec(QStringLiteral("PREPARE p%1 FROM 'SELECT 1'").arg(tomados)))
        ++tomados;
    QCOMPARE(enche.lastError().nativeErrorCode(), QStringLiteral("1461"));
    QVERIFY(tomados > 0);

    Database novo(QStringLiteral("novo"));
    novo.open(fx->settings());
    const QString texto = valores.at(0).toString();
    const QByteArray dados = valores.at(3).toByteArray();
    QVariantList agora = valores;
    agora[1] = 1234.5678;
    const qint64 id = novo.insert(grava, agora);
    QVERIFY(id > 0);
    novo.insert(grava, {QString(), QVariant(), QDate(), QByteArray(), QTime(), QDateTime(), QVariant()});
    QCOMPARE(novo.execute(QStringLiteral("UPDATE cheio SET valor = valor + ? WHERE id = ?"), {1, id}), 1);
    const std::optional<Row> lido = novo.row(QStringLiteral("SELECT texto, valor, dia, dados FROM cheio WHERE id = ?"), {id});
    QVERIFY(lido.has_value());
    QCOMPARE(lido->text(QStringLiteral("texto")), texto);
    QCOMPARE(lido->number(QStringLiteral("valor")), 1235.5678);
    QCOMPARE(lido->value(QStringLiteral("dia")).toDate(), QDate(2024, 2, 29));
    QCOMPARE(lido->value(QStringLiteral("dados")).toByteArray(), dados);
    QCOMPARE(novo.scalar(QStringLiteral("SELECT COUNT(*) FROM cheio WHERE texto IS NULL AND valor IS NULL AND dia IS NULL"
                                        " AND dados IS NULL AND hora IS NULL AND momento IS NULL AND inteiro IS NULL AND id <> ?"), {id}).toInt(), 1);
    // Stored as a connection with room stores it.
    const QString junto = QStringLiteral("SELECT CONCAT_WS('|', texto, valor, dia, HEX(dados), hora, momento, inteiro) FROM cheio WHERE id = ?");
    QCOMPARE(novo.scalar(junto, {id}).toString(), novo.scalar(junto, {antes}).toString());
    // The stations that keep statements go on too, letting go of theirs where they must.
    for (auto &estacao : estacoes)
        QVERIFY(estacao->insert(grava, valores) > 0);
    QCOMPARE(fx->count(QStringLiteral("cheio")), 3 + int(estacoes.size()));
}

TALISCAR_TEST(TestServidorCheio)
#include "tst_servidorcheio.moc"
