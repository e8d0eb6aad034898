#include "ClienteOS.h"
#include "DbFixture.h"
#include "EditorOS.h"
#include "TestMain.h"

#include <QTest>

class TestEditorOS : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void newOrderDefaults();

private:
    std::unique_ptr<DbFixture> fx;
};

void TestEditorOS::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestEditorOS::init()
{
    fx->clear();
}

void TestEditorOS::newOrderDefaults()
{
    EditorOS os;
    os.novo(fx->db(), {QStringLiteral("7"), QStringLiteral("12")});
    QVERIFY(os.NumOSAtual > 0);
}

TALISCAR_TEST(TestEditorOS)
#include "tst_editoros.moc"
