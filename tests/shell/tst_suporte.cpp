/*
 * Qt Test cases that check the support window, the about box, the shell window registry and the
 * login credits. Each reads its contact details from an INI settings file in a temporary home
 * directory. initTestCase points TALISCAR_HOME at that directory and writes the shared phone,
 * finance and mail keys, so it must run before the other cases. The last case adds name, site and
 * background-image keys, then removes the image key. The about box's mail link is caught by
 * routing the mailto scheme to recebeLink, which records every link in a list.
 */
#include "Acoes.h"
#include "Database.h"
#include "Janelas.h"
#include "RegistroJanelas.h"
#include "Sessao.h"
#include "Suporte.h"
#include "Telas.h"
#include "TestMain.h"
#include "UInformes.h"
#include "ULogin.h"
#include "USuporte.h"

#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

class TestSuporte : public QObject {
    Q_OBJECT
public slots:
    // QDesktopServices calls this by name as the mailto handler, so it must stay a public slot
    // with this exact signature; it receives the link instead of a mail program opening.
    void recebeLink(const QUrl &link) { links.append(link); }

private slots:
    void initTestCase();
    void supportShowsTheSettingsContacts();
    void aboutBoxWritesThroughTheDesktop();
    void windowsAreReachable();
    void makersDetailsComeFromTheSettings();

private:
    // Kept for the whole test object, so the settings file and the background image written in one
    // case are still there in the next.
    QTemporaryDir home;
    QList<QUrl> links;
};

void TestSuporte::initTestCase()
{
    // Set before any window is built, because the windows find the settings file through this
    // variable.
    qputenv("TALISCAR_HOME", home.path().toUtf8());
    // The QSettings object writes its keys when it is destroyed at the end of this function, so
    // they are on disk before the first case reads them.
    QSettings ini(home.filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("suporte/telefones"), QStringLiteral("(11)4000-1234 / (11)98888-7777"));
    ini.setValue(QStringLiteral("suporte/financeiro"), QStringLiteral("(11)4000-5678"));
    ini.setValue(QStringLiteral("suporte/contato"), QStringLiteral("contato@orvane.example"));
}

void TestSuporte::supportShowsTheSettingsContacts()
{
    TfrmSuporte w;
    QCOMPARE(w.windowTitle(), QStringLiteral("SUPORTE ORVANE"));
    // Both numbers appear as the single string stored under suporte/telefones.
    QVERIFY(w.lblTelefone->text().contains(QStringLiteral("(11)4000-1234 / (11)98888-7777")));
    QStringList textos;
    for (const QLabel *l : w.findChildren<QLabel *>())
        textos.append(l->text());
    QVERIFY(textos.contains(QStringLiteral("SUPORTE")) && textos.contains(QStringLiteral("FINANCEIRO")));
    QVERIFY(textos.contains(QStringLiteral("(11)4000-5678")));
    w.show();
    fotografa(w, QStringLiteral("TfrmSuporte"));
    // Escape must close the window.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

void TestSuporte::aboutBoxWritesThroughTheDesktop()
{
    // Removed again right after the click, so no later case sends mail links to this object.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "recebeLink");
    TfrmInformes w;
    w.show();
    fotografa(w, QStringLiteral("TfrmInformes"));
    w.Button1->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    // Exactly one captured link means the button opened mail once.
    QCOMPARE(links.size(), 1);
    QCOMPARE(links[0].scheme(), QStringLiteral("mailto"));
    QCOMPARE(links[0].path(), QStringLiteral("contato@orvane.example"));
    // FullyDecoded lets a percent-encoded subject compare equal to the plain text.
    QCOMPARE(QUrlQuery(links[0]).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("A respeito do sistema."));
}

void TestSuporte::windowsAreReachable()
{
    registraJanelasShell();
    // Each of these actions must name a window that registraJanelasShell registered.
    for (const char *nome : {"CadParametro", "CadEmpresa", "CadPerfil", "CadUsuario"})
        QVERIFY2(janelaExiste(acao(QString::fromLatin1(nome))->janela), nome);
    QVERIFY(janelaExiste(QStringLiteral("TfrmSuporte")) && janelaExiste(QStringLiteral("TfrmInformes")));
}

void TestSuporte::makersDetailsComeFromTheSettings()
{
    const QString ini = home.filePath(QStringLiteral("taliscar.ini"));
    const QString fundo = home.filePath(QStringLiteral("fundo.png"));
    QImage verde(40, 30, QImage::Format_RGB32);
    verde.fill(QColor(0, 160, 0));
    QVERIFY(verde.save(fundo));
    {
        // The braces destroy this QSettings before contatoSuporte reads the file, so the new keys
        // are already written.
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("suporte/nome"), QStringLiteral("Orvane Sistemas"));
        s.setValue(QStringLiteral("suporte/site"), QStringLiteral("www.orvane.example"));
        s.setValue(QStringLiteral("suporte/imagemLogin"), fundo);
    }
    // The credits are the heading, then name, site and phones, one per line.
    QCOMPARE(creditos(contatoSuporte(ini)),
             QStringLiteral("DESENVOLVIDO PELA:\nOrvane Sistemas\nwww.orvane.example\n(11)4000-1234 / (11)98888-7777"));
    ContatoSuporte semNada;
    semNada.nome = QStringLiteral("Equipe Taliscar");
    // Empty fields add no blank lines: only the heading and the name remain.
    QCOMPARE(creditos(semNada), QStringLiteral("DESENVOLVIDO PELA:\nEquipe Taliscar"));

    Database db(QStringLiteral("sem-conexao"));
    Sessao sessao;
    TLogin login(db, sessao);
    // The login window takes its site and phone labels from the same settings file.
    QCOMPARE(login.lblSite->text(), QStringLiteral("www.orvane.example"));
    QCOMPARE(login.lblTelefone->text(), QStringLiteral("(11)4000-1234 / (11)98888-7777"));
    const QImage tela = login.grab().toImage();
    // A corner pixel of the grabbed window has the fill colour, which shows the PNG named in the
    // settings is painted as the background.
    QCOMPARE(tela.pixelColor(2, 2), QColor(0, 160, 0));
    fotografa(login, QStringLiteral("TLogin"));
    // Removes the image key so it does not affect later runs that share this settings file.
    QSettings(ini, QSettings::IniFormat).remove(QStringLiteral("suporte/imagemLogin"));
}

TALISCAR_TEST(TestSuporte)
#include "tst_suporte.moc"
