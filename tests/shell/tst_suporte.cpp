#include "Acoes.h"
#include "Janelas.h"
#include "RegistroJanelas.h"
#include "Telas.h"
#include "TestMain.h"
#include "UInformes.h"
#include "USuporte.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

class TestSuporte : public QObject {
    Q_OBJECT
public slots:
    void recebeLink(const QUrl &link) { links.append(link); }

private slots:
    void initTestCase();
    void supportShowsTheSettingsContacts();
    void aboutBoxWritesThroughTheDesktop();
    void windowsAreReachable();

private:
    QTemporaryDir home;
    QList<QUrl> links;
};

void TestSuporte::initTestCase()
{
    qputenv("TALISCAR_HOME", home.path().toUtf8());
    QSettings ini(home.filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("suporte/telefones"), QStringLiteral("(11)4000-1234 / (11)98888-7777"));
    ini.setValue(QStringLiteral("suporte/financeiro"), QStringLiteral("(11)4000-5678"));
    ini.setValue(QStringLiteral("suporte/contato"), QStringLiteral("contato@orvane.example"));
}

void TestSuporte::supportShowsTheSettingsContacts()
{
    TfrmSuporte w;
    QCOMPARE(w.windowTitle(), QStringLiteral("SUPORTE ORVANE"));
    QVERIFY(w.lblTelefone->text().contains(QStringLiteral("(11)4000-1234 / (11)98888-7777")));
    QStringList textos;
    for (const QLabel *l : w.findChildren<QLabel *>())
        textos.append(l->text());
    QVERIFY(textos.contains(QStringLiteral("SUPORTE")) && textos.contains(QStringLiteral("FINANCEIRO")));
    QVERIFY(textos.contains(QStringLiteral("(11)4000-5678")));
    w.show();
    fotografa(w, QStringLiteral("TfrmSuporte"));
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

void TestSuporte::aboutBoxWritesThroughTheDesktop()
{
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "recebeLink");
    TfrmInformes w;
    w.show();
    fotografa(w, QStringLiteral("TfrmInformes"));
    w.Button1->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QCOMPARE(links.size(), 1);
    QCOMPARE(links[0].scheme(), QStringLiteral("mailto"));
    QCOMPARE(links[0].path(), QStringLiteral("contato@orvane.example"));
    QCOMPARE(QUrlQuery(links[0]).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("A respeito do sistema."));
}

void TestSuporte::windowsAreReachable()
{
    registraJanelasShell();
    for (const char *nome : {"CadParametro", "CadEmpresa", "CadPerfil", "CadUsuario"})
        QVERIFY2(janelaExiste(acao(QString::fromLatin1(nome))->janela), nome);
    QVERIFY(janelaExiste(QStringLiteral("TfrmSuporte")) && janelaExiste(QStringLiteral("TfrmInformes")));
}

TALISCAR_TEST(TestSuporte)
#include "tst_suporte.moc"
