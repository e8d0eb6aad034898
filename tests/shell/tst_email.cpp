/*
 * Tests the e-mail sending window and the functions behind it against a local SMTP server, which
 * is started for each test from a script written once into a temporary home directory.
 * initTestCase builds the database fixture and that directory. init runs before each test: it
 * reseeds a company and a parameter row, seals the account password, resets the session and
 * rewrites the report PDF named in the shared context. Tests either drive TfrmEnvioEmail by its
 * widgets or call contaDoEnvio, transmite, cabecalhos and EnvioEmail directly. They then check the
 * JSON files the server saved, the prompts PromptsDouble recorded, and the database rows.
 */
#include "DbFixture.h"
#include "Email.h"
#include "Espera.h"
#include "Falhas.h"
#include "Janelas.h"
#include "PromptsDouble.h"
#include "Segredo.h"
#include "ServidorSmtp.h"
#include "Sessao.h"
#include "Smtp.h"
#include "TestMain.h"
#include "UEmail.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

namespace {

// Returns the whole file, or an empty array when the file cannot be opened. A missing attachment
// file therefore compares unequal to the expected bytes instead of stopping the test, though an
// empty file would give the same empty result.
QByteArray le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The e-mail window: a report PDF through a real local SMTP server, failures told, the account kept.
class TestEmail : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void sendsTheReportWithItsPdfIntact();
    void failuresAreToldAndTheWindowStaysUsable_data();
    void failuresAreToldAndTheWindowStaysUsable();
    void nothingIsSentWhenTheMessageCannotBeMade_data();
    void nothingIsSentWhenTheMessageCannotBeMade();
    void accountIsKeptWithThePasswordSealed();
    void providerPresets_data();
    void providerPresets();
    void messageRules_data();
    void messageRules();
    void keysOfTheWindow();
    void htmlAlternativeAndALargeAttachmentArriveIntact();
    void htmlFollowsItsBox();
    void theChosenCharacterSetCarriesTheText_data();
    void theChosenCharacterSetCarriesTheText();
    void aFailureAfterItsWindowClosedIsStillTold();
    void withoutTheThreadTheWindowWaitsForTheServer();
    void quittingCancelsAStalledSend();
    void messageIdTakesAPlainDomainOnly_data();
    void messageIdTakesAPlainDomainOnly();
    void settingsThatDoNotFitAreRefused_data();
    void settingsThatDoNotFitAreRefused();

private:
    void preparaJanela(TfrmEnvioEmail &w, quint16 porta);
    // Database fixture shared by every test; it is created once in initTestCase and cleared and
    // reseeded in init.
    std::unique_ptr<DbFixture> fx;
    // Temporary directory that lives as long as the test object. It holds the server script and
    // the report PDF, and it is the directory the home environment variable points at.
    QTemporaryDir home;
    // Path of the SMTP server script, which every ServidorSmtp in this class runs.
    QString script;
    // Report bytes that init writes to disk for each test and that the tests compare byte for byte
    // with what the server received.
    QByteArray pdf;
};

// Runs once for the class. The home variable and the database are set here, before any test builds
// a window, so every window and helper sees the same temporary directory and fixture.
void TestEmail::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    qputenv("TALISCAR_HOME", home.path().toUtf8());
    setBancoDados(&fx->db());
    script = QDir(home.path()).filePath(QStringLiteral("servidor_smtp.py"));
    QFile f(script);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(ScriptServidorSmtp);
    // Every byte value, as a PDF carries binary streams.
    pdf = "%PDF-1.4\n";
    // 3000 bytes cycling through 0..255: values 0..183 appear twelve times and 184..255 eleven
    // times. With the 9-byte header and 7-byte trailer the file is 3016 bytes.
    for (int i = 0; i < 3000; ++i)
        pdf.append(char(i % 256));
    pdf.append("\n%%EOF\n");
}

// Runs before every test. clear() drops what earlier tests changed, such as the company e-mail
// with a line break, the parameter row moved to filial 2, or a password sealed with a foreign key.
void TestEmail::init()
{
    fx->clear();
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1},
                                              {"fantasia", "OFICINA CENTRAL"},
                                              {"razaosocial", "OFICINA CENTRAL LTDA"},
                                              {"endereco", "RUA DAS FLORES"},
                                              {"numero", "100"},
                                              {"bairro", "CENTRO"},
                                              {"cidade", "SÃO PAULO"},
                                              {"email", "contato@oficina.com.br"},
                                              {"telefone", "(11) 3333-4444"},
                                              {"telefone2", ""}});
    // The one parameter row for filial 1, which the window loads its account from. The SSL and TLS
    // letters are kept as stored codes.
    fx->insert(QStringLiteral("cadparametos"), {{"CodFilial", 1},
                                                {"SMTPMail", "127.0.0.1"},
                                                {"HostEmail", "loja@oficina.com.br"},
                                                {"UsernameEmail", "loja"},
                                                {"PortaEmail", "25"},
                                                {"SSLEmail", "D"},
                                                {"TLSEmail", "I"}});
    // Loads the account and saves it back with a password, so the row holds a sealed password. The
    // send test later sees that password arrive at the server's login, which shows it was
    // unsealed.
    salvaConfigEmail(fx->db(), QStringLiteral("1"), carregaConfigEmail(fx->db(), QStringLiteral("1")),
                     QStringLiteral("segredo"));
    // The session is rebuilt from scratch so no user or company from an earlier test remains; the
    // company row is read after the insert above.
    sessao() = Sessao();
    sessao().UsuarioLogado = QStringLiteral("JOAO");
    sessao().CodEmpresaAtual = QStringLiteral("1");
    sessao().qryEmpresa = *fx->db().row(QStringLiteral("SELECT * FROM cadempresa WHERE codempresa = 1"));
    // The report name has an accent and a space, so the attachment name must survive encoding. The
    // file is rewritten on every test because some tests expect the window to delete it.
    const QString arquivo = QDir(home.path()).filePath(QStringLiteral("Relatório de Vendas.pdf"));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(pdf);
    // The window takes its attachment and subject from this shared context, as the subject check
    // in the send test shows.
    contexto().ArquivoRelatorioPDF = arquivo;
    contexto().AssuntoEmail = QStringLiteral("Relatório de Vendas");
}

// Points a window at the given server port, sends plain SMTP and fills the recipient. The failure
// test calls it a second time to move the same window to a working server.
void TestEmail::preparaJanela(TfrmEnvioEmail &w, quint16 porta)
{
    w.edtPorta->setText(QString::number(porta));
    w.chkTLS->setChecked(false); // the local stand-in speaks plain SMTP
    w.edPara->setText(QStringLiteral("cliente@exemplo.com"));
}

void TestEmail::sendsTheReportWithItsPdfIntact()
{
    // "aceita" makes the server take the login. A port of zero means it did not start, which the
    // next check catches before any window is built.
    ServidorSmtp servidor(script, QStringLiteral("aceita"));
    QVERIFY(servidor.porta);
    // A line break in an address must not start a header of its own.
    fx->db().execute(QStringLiteral("UPDATE cadempresa SET email = 'contato@oficina.com.br\r\nX-Injetado: sim'"));
    PromptsDouble p;
    TfrmEnvioEmail w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Envio de E-Mail"));
    QCOMPARE(w.edAssunto->text(), QStringLiteral("Relatório de Vendas"));
    QCOMPARE(w.edSMTP->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(w.edEMail->text(), QStringLiteral("loja@oficina.com.br"));
    QVERIFY(w.edPassword->text().isEmpty()); // the stored password never comes back
    preparaJanela(w, servidor.porta);
    w.edtCC->setText(QStringLiteral("a@b.c"));
    w.edtBCC->setText(QStringLiteral("chefe@oficina.com.br"));

    // With the thread box ticked the click returns before the send ends, so the button is still
    // disabled right after it. QTRY then polls until the button comes back or the wait runs out.
    w.cbUsarThread->setChecked(true);
    w.btnENVIAR->click();
    QVERIFY(!w.btnENVIAR->isEnabled()); // sending goes on while the window answers
    QTRY_VERIFY_WITH_TIMEOUT(w.btnENVIAR->isEnabled(), EsperaTravada);
    // On failure, the text of the last prompt shown is printed.
    QVERIFY2(p.shown.isEmpty(), qPrintable(p.lastText()));
    QCOMPARE(w.lblSituacao->text(), QStringLiteral("E-mail enviado."));

    // Exactly one message arrived; the server numbers its files from msg0.json.
    QCOMPARE(servidor.mensagens(), QStringList{QStringLiteral("msg0.json")});
    const QJsonObject m = servidor.json(QStringLiteral("msg0.json"));
    QCOMPARE(m[QStringLiteral("de")].toString(), QStringLiteral("loja@oficina.com.br"));
    // A copy of five characters is no address; the blind copy travels in the envelope only.
    QCOMPARE(m[QStringLiteral("para")].toArray(),
             QJsonArray({QStringLiteral("cliente@exemplo.com"), QStringLiteral("chefe@oficina.com.br")}));
    const QJsonObject h = m[QStringLiteral("cabecalhos")].toObject();
    QCOMPARE(h[QStringLiteral("Subject")].toString(), QStringLiteral("Relatório de Vendas"));
    QCOMPARE(h[QStringLiteral("From")].toString(), QStringLiteral("JOAO - OFICINA CENTRAL <loja@oficina.com.br>"));
    QCOMPARE(h[QStringLiteral("To")].toString(), QStringLiteral("cliente@exemplo.com"));
    // Neither copy shows up as a header. The five-character copy was dropped and the blind copy
    // only reaches the envelope.
    QVERIFY(!h.contains(QStringLiteral("Cc")) && !h.contains(QStringLiteral("Bcc")));
    // Only the start of the company address is checked, while the next line checks that the
    // injected line did not become its own header.
    QVERIFY(h[QStringLiteral("Reply-To")].toString().startsWith(QStringLiteral("contato@oficina.com.br")));
    QVERIFY(!h.contains(QStringLiteral("X-Injetado")));
    QCOMPARE(h[QStringLiteral("Disposition-Notification-To")].toString(), QStringLiteral("loja@oficina.com.br"));
    QVERIFY(h[QStringLiteral("X-Priority")].toString().startsWith(QLatin1Char('1')));
    // The window's default character set, which the server reports in lower case.
    QCOMPARE(m[QStringLiteral("charset")].toString(), QStringLiteral("iso-8859-1"));
    // The server reports the body with CRLF line ends. The last three lines are two single-space
    // lines and the user name, the same padding that messageRules expects from contaDoEnvio.
    const QStringList linhas = m[QStringLiteral("texto")].toString().split(QStringLiteral("\r\n"));
    QCOMPARE(linhas.first(), QStringLiteral("Olá"));
    QVERIFY(linhas.contains(QStringLiteral("Segue anexo relatório solicitado em anexo no formato PDF.")));
    QVERIFY(linhas.contains(QStringLiteral("Cidade: SÃO PAULO")));
    QCOMPARE(linhas.mid(linhas.size() - 3),
             QStringList({QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("JOAO")}));
    // "Enviar Mensagem em HTML" is ticked: the same text goes as its HTML alternative.
    QVERIFY(m[QStringLiteral("tipos")].toArray().contains(QStringLiteral("multipart/alternative")));
    QVERIFY(m[QStringLiteral("html")].toString().contains(QStringLiteral("Cidade: SÃO PAULO<br>")));

    // The report is the only attachment. Its saved copy is read back through le and must equal the
    // 3016 bytes written in init.
    const QJsonArray anexos = m[QStringLiteral("anexos")].toArray();
    QCOMPARE(anexos.size(), 1);
    const QJsonObject anexo = anexos[0].toObject();
    QCOMPARE(anexo[QStringLiteral("nome")].toString(), QStringLiteral("Relatório de Vendas.pdf"));
    QCOMPARE(anexo[QStringLiteral("tipo")].toString(), QStringLiteral("application/pdf"));
    QCOMPARE(le(anexo[QStringLiteral("arquivo")].toString()), pdf);

    // The sealed password was opened for the login; sending keeps the report file.
    const QJsonObject login =
        QJsonDocument::fromJson(le(QDir(servidor.pasta.path()).filePath(QStringLiteral("login.json")))).object();
    QCOMPARE(login[QStringLiteral("login")].toString(), QStringLiteral("loja"));
    QCOMPARE(login[QStringLiteral("senha")].toString(), QStringLiteral("segredo"));
    // A successful send leaves the report on disk, unlike leaving with ESC or a failure after the
    // window closed.
    QVERIFY(QFile::exists(contexto().ArquivoRelatorioPDF));
}

// modo picks the server's behaviour, tls whether the window asks for a secure connection, and
// motivo the reason expected after the fixed first line of the error. The accepting server does
// not offer TLS, so asking for it must fail.
void TestEmail::failuresAreToldAndTheWindowStaysUsable_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("login refused") << "recusa" << false << "O servidor de e-mail recusou o usuário ou a senha.";
    // TLS asked for and not offered: nothing goes out in clear.
    QTest::newRow("no TLS on the server")
        << "aceita" << true << "O servidor de e-mail não aceitou a conexão segura (TLS).";
}

// A failing server and a good one are both started up front, so the same window can be retried
// without being rebuilt.
void TestEmail::failuresAreToldAndTheWindowStaysUsable()
{
    QFETCH(QString, modo);
    QFETCH(bool, tls);
    ServidorSmtp falho(script, modo);
    ServidorSmtp bom(script, QStringLiteral("aceita"));
    QVERIFY(falho.porta && bom.porta);
    PromptsDouble p;
    TfrmEnvioEmail w;
    // Shown so the later isVisible check proves the error left the window open rather than closing
    // it.
    w.show();
    preparaJanela(w, falho.porta);
    w.chkTLS->setChecked(tls);
    w.btnENVIAR->click();
    QTRY_VERIFY_WITH_TIMEOUT(!p.shown.isEmpty(), EsperaTravada);
    QCOMPARE(p.shown.size(), 1);
    QCOMPARE(p.shown[0].kind, QStringLiteral("error"));
    QFETCH(QString, motivo);
    QVERIFY2(p.shown[0].text.startsWith(QStringLiteral("Não foi possível enviar o e-mail.\n") + motivo),
             qPrintable(p.shown[0].text));
    // The error text must not echo the password.
    QVERIFY(!p.shown[0].text.contains(QStringLiteral("segredo")));
    // The failing server stored nothing: a refused login or a refused TLS stops the send before
    // any message data.
    QVERIFY(falho.mensagens().isEmpty());

    // The same window sends once the account is put right.
    QVERIFY(w.isVisible() && w.btnENVIAR->isEnabled());
    // preparaJanela also clears the TLS box again, so the retry talks plain SMTP to the accepting
    // server.
    preparaJanela(w, bom.porta);
    w.btnENVIAR->click();
    QTRY_COMPARE_WITH_TIMEOUT(bom.mensagens().size(), 1, EsperaTravada);
    QTRY_VERIFY_WITH_TIMEOUT(w.btnENVIAR->isEnabled(), EsperaTravada);
    // Still one prompt: success is shown in the status label, not as a prompt.
    QCOMPARE(p.shown.size(), 1);
}

// falta names what makes the message impossible: a listed attachment that does not exist, or a
// password sealed with a key that does not open here.
void TestEmail::nothingIsSentWhenTheMessageCannotBeMade_data()
{
    QTest::addColumn<QString>("falta");
    QTest::newRow("attachment gone") << "anexo";
    QTest::newRow("password sealed by another installation") << "chave";
}

void TestEmail::nothingIsSentWhenTheMessageCannotBeMade()
{
    QFETCH(QString, falta);
    ServidorSmtp servidor(script, QStringLiteral("aceita"));
    QVERIFY(servidor.porta);
    // Seals the password with a 32-byte key made of 'z' bytes, so unsealing it with the key the
    // window uses must fail.
    if (falta == QStringLiteral("chave"))
        fx->db().execute(QStringLiteral("UPDATE cadparametos SET PasswordEmail = ?"),
                         {Segredo::sela(QStringLiteral("segredo"), QByteArray(32, 'z'))});
    PromptsDouble p;
    TfrmEnvioEmail w;
    preparaJanela(w, servidor.porta);
    // ListBox1 is the attachment list; a path that was never created is added to it.
    if (falta == QStringLiteral("anexo"))
        w.ListBox1->addItem(QDir(home.path()).filePath(QStringLiteral("sumiu.pdf")));
    // Calling the handler directly lets the test catch the ErroEmail it throws; a click would hand
    // the exception to the event loop instead.
    QVERIFY_THROWS_EXCEPTION(ErroEmail, w.btnENVIARClick());
    QVERIFY(w.btnENVIAR->isEnabled());
    // Gives any stray connection time to deliver before the check that the server stored nothing.
    QTest::qWait(300);
    QVERIFY(servidor.mensagens().isEmpty());
}

void TestEmail::accountIsKeptWithThePasswordSealed()
{
    PromptsDouble p;
    {
        TfrmEnvioEmail w;
        w.edSMTP->setText(QStringLiteral("smtp.oficina.com.br"));
        w.edPOP3->setText(QStringLiteral("pop.oficina.com.br"));
        w.edEMail->setText(QStringLiteral("vendas@oficina.com.br"));
        w.edUserName->setText(QStringLiteral("vendas"));
        w.edtPorta->setText(QStringLiteral("587"));
        // The apostrophe checks quoting on save. The value contains "senha", so the later check
        // that the stored text lacks "senha" shows the plain password was not written.
        w.edPassword->setText(QStringLiteral("n0va'senha"));
        // Radio ids 2 and 1 are stored as "S" and "R", as the row checks below show.
        w.RadioGroup1->button(2)->setChecked(true);
        w.RadioGroup2->button(1)->setChecked(true);
        w.btnSalvarClick();
        QVERIFY(p.shown.isEmpty());
    }
    const Row linha = *fx->db().row(QStringLiteral("SELECT * FROM cadparametos WHERE CodFilial = 1"));
    QCOMPARE(linha.text(QStringLiteral("HostEmail")), QStringLiteral("vendas@oficina.com.br"));
    QCOMPARE(linha.text(QStringLiteral("SMTPMail")), QStringLiteral("smtp.oficina.com.br"));
    QCOMPARE(linha.text(QStringLiteral("POPMail")), QStringLiteral("pop.oficina.com.br"));
    QCOMPARE(linha.text(QStringLiteral("PortaEmail")), QStringLiteral("587"));
    QCOMPARE(linha.text(QStringLiteral("SSLEmail")), QStringLiteral("S"));
    QCOMPARE(linha.text(QStringLiteral("TLSEmail")), QStringLiteral("R"));
    const QString guardada = linha.text(QStringLiteral("PasswordEmail"));
    QVERIFY(Segredo::selado(guardada) && !guardada.contains(QStringLiteral("senha")));

    // A new window loads the saved account; the password box stays empty even though a password is
    // stored.
    TfrmEnvioEmail w;
    QCOMPARE(w.edEMail->text(), QStringLiteral("vendas@oficina.com.br"));
    QCOMPARE(w.edSMTP->text(), QStringLiteral("smtp.oficina.com.br"));
    QVERIFY(w.edPassword->text().isEmpty());
    QCOMPARE(w.RadioGroup1->checkedId(), 2);
    QCOMPARE(w.RadioGroup2->checkedId(), 1);
    // Saving without typing a password keeps the stored one; "Atualizar" drops unsaved edits.
    w.btnSalvarClick();
    // Byte-equal to the earlier sealed text: the blank password box left the stored value as it
    // was.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT PasswordEmail FROM cadparametos")).toString(), guardada);
    w.edSMTP->setText(QStringLiteral("outro"));
    // Atualizar reloads from the database, so the unsaved "outro" is lost.
    w.btnAtualizar->click();
    QCOMPARE(w.edSMTP->text(), QStringLiteral("smtp.oficina.com.br"));
}

// One row per provider entry in ComboBox1: the text to pick, the port it must set and whether it
// turns SSL on.
void TestEmail::providerPresets_data()
{
    QTest::addColumn<QString>("provedor");
    QTest::addColumn<QString>("porta");
    QTest::addColumn<bool>("ssl");
    QTest::newRow("none") << "<< NENHUM >>"
                          << "25" << false;
    QTest::newRow("GMAIL") << "GMAIL"
                           << "587" << true;
    QTest::newRow("OUTLOOK") << "OUTLOOK"
                             << "587" << true;
    QTest::newRow("YAHOO") << "YAHOO"
                           << "465" << true;
}

void TestEmail::providerPresets()
{
    QFETCH(QString, provedor);
    PromptsDouble p;
    TfrmEnvioEmail w;
    const int indice = w.ComboBox1->findText(provedor);
    QVERIFY(indice >= 0);
    w.ComboBox1->setCurrentIndex(indice);
    // The change handler is called with the index just selected, applying the preset for that
    // entry.
    w.ComboBox1Change(indice);
    QTEST(w.edtPorta->text(), "porta");
    QTEST(w.chkSSL->isChecked(), "ssl");
    QFETCH(bool, ssl);
    QCOMPARE(w.chkTLS->isChecked(), !ssl);
    QCOMPARE(w.edSMTP->text() == QStringLiteral("127.0.0.1"), !ssl);
}

void TestEmail::messageRules_data()
{
    QTest::addColumn<QString>("copia");
    QTest::addColumn<QString>("emailEmpresa");
    QTest::addColumn<bool>("enviarTexto");
    QTest::addColumn<QStringList>("copias");
    QTest::addColumn<QString>("responderPara");
    QTest::addColumn<QString>("corpo");
    QTest::newRow("short copy, short company address") << "a@b.c"
                                                       << "a@oficina" << true << QStringList() << ""
                                                       << "Texto\n \n \nJOAO";
    QTest::newRow("copy of six, address of eleven") << "ab@c.d"
                                                    << "a@oficina.c" << true << QStringList{"ab@c.d"} << "a@oficina.c"
                                                    << "Texto\n \n \nJOAO";
    QTest::newRow("text left out") << ""
                                   << "" << false << QStringList() << ""
                                   << " \n \nJOAO";
}

// Builds the send fields without a window. The company row carries only an address and a trade
// name.
void TestEmail::messageRules()
{
    QFETCH(QString, copia);
    QFETCH(QString, emailEmpresa);
    QFETCH(bool, enviarTexto);
    CamposEnvio campos;
    campos.porta = QStringLiteral("25");
    campos.para = QStringLiteral("x@y.z");
    campos.texto = QStringLiteral("Texto");
    campos.copia = copia;
    campos.enviarTexto = enviarTexto;
    Row empresa;
    empresa.set(QStringLiteral("email"), emailEmpresa);
    empresa.set(QStringLiteral("fantasia"), QStringLiteral("OFICINA"));
    const ContaEmail conta = contaDoEnvio(campos, QStringLiteral("JOAO"), empresa);
    QTEST(conta.copia, "copias");
    QTEST(conta.responderPara, "responderPara");
    QTEST(conta.corpo, "corpo");
    // The sender name is the user name, " - " and the company's trade name.
    QCOMPARE(conta.nomeRemetente, QStringLiteral("JOAO - OFICINA"));
    // A port that is not a number makes contaDoEnvio throw rather than build an account.
    campos.porta = QStringLiteral("vinte e cinco");
    QVERIFY_THROWS_EXCEPTION(ErroEmail, contaDoEnvio(campos, QStringLiteral("JOAO"), empresa));
}

void TestEmail::keysOfTheWindow()
{
    PromptsDouble p;
    int consultas = 0;
    // Registers a factory for the product lookup window that counts its calls and returns a dialog
    // that accepts itself on the next event-loop turn, so an opened lookup could not block the
    // test.
    registraJanela(QStringLiteral("TfrmConsultaProdutos"), [&consultas](QWidget *owner) {
        ++consultas;
        auto *d = new QDialog(owner);
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    TfrmEnvioEmail w;
    w.show();
    w.activateWindow();
    // Key clicks need the window active so they reach the focused field.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.edPara->setFocus();
    QVERIFY(w.edPara->hasFocus());
    // Return in the recipient field leaves the focus where it is.
    QTest::keyClick(w.edPara, Qt::Key_Return);
    QVERIFY(w.edPara->hasFocus());
    // F7 does not open the product lookup from this field; the counter stays at zero.
    QTest::keyClick(w.edPara, Qt::Key_F7);
    QCOMPARE(consultas, 0);
    // Typed capitals come out lower case in the recipient field.
    QTest::keyClicks(w.edPara, QStringLiteral("Cliente@Exemplo.COM"));
    QCOMPARE(w.edPara->text(), QStringLiteral("cliente@exemplo.com"));
    // ESC leaves and takes the report's PDF with it.
    QTest::keyClick(w.edPara, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QVERIFY(!QFile::exists(contexto().ArquivoRelatorioPDF));
}

void TestEmail::htmlAlternativeAndALargeAttachmentArriveIntact()
{
    ServidorSmtp servidor(script, QStringLiteral("aceita"));
    QVERIFY(servidor.porta);
    const QString arquivo = QDir(home.path()).filePath(QStringLiteral("Orçamento grande.pdf"));
    // 10 MiB filled by multiplying each index by a constant and shifting, so the bytes vary along
    // the file and a lost or moved chunk would show in the comparison.
    QByteArray grande(10 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < grande.size(); ++i)
        grande[i] = static_cast<char>((i * 2654435761u) >> 13);
    {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(grande), grande.size());
    }
    // The account is filled by hand, which bypasses the window and its stored settings. transmite
    // returns an empty string when the send succeeds.
    ContaEmail conta;
    conta.porta = servidor.porta;
    conta.usuario = QStringLiteral("loja");
    conta.senha = QStringLiteral("segredo");
    conta.remetente = QStringLiteral("loja@oficina.com.br");
    conta.nomeRemetente = QStringLiteral("João - Oficina");
    conta.para = QStringList{QStringLiteral("cliente@exemplo.com")};
    // The subject holds an em dash, which ISO-8859-1 cannot carry, so UTF-8 is set below.
    conta.assunto = QStringLiteral("Orçamento nº 12 — revisão");
    conta.corpo = QStringLiteral("Olá\nSegue o orçamento.");
    conta.html = QStringLiteral("<p>Olá</p><p>Segue o orçamento.</p>");
    conta.charset = QStringLiteral("UTF-8");
    conta.anexos = QStringList{arquivo};
    QCOMPARE(transmite(conta), QString());

    // Polls until the server has written its file.
    QTRY_COMPARE_WITH_TIMEOUT(servidor.mensagens(), QStringList{QStringLiteral("msg0.json")}, EsperaTravada);
    const QJsonObject m = servidor.json(QStringLiteral("msg0.json"));
    const QJsonObject h = m[QStringLiteral("cabecalhos")].toObject();
    QCOMPARE(h[QStringLiteral("Subject")].toString(), QStringLiteral("Orçamento nº 12 — revisão"));
    QCOMPARE(h[QStringLiteral("From")].toString(), QStringLiteral("João - Oficina <loja@oficina.com.br>"));
    // The body's single line break reaches the server as CRLF.
    QCOMPARE(m[QStringLiteral("texto")].toString(), QStringLiteral("Olá\r\nSegue o orçamento."));
    QVERIFY(m[QStringLiteral("html")].toString().startsWith(QStringLiteral("<p>Olá</p>")));
    QVERIFY(m[QStringLiteral("tipos")].toArray().contains(QStringLiteral("multipart/alternative")));
    const QJsonArray anexos = m[QStringLiteral("anexos")].toArray();
    QCOMPARE(anexos.size(), 1);
    QCOMPARE(anexos[0].toObject()[QStringLiteral("nome")].toString(), QStringLiteral("Orçamento grande.pdf"));
    QVERIFY(le(anexos[0].toObject()[QStringLiteral("arquivo")].toString()) == grande);
}

// Without the HTML box the account has no HTML part. With it, <, > and & are escaped, every line
// break becomes "<br>\n" and the result is wrapped in html and body tags, after the same padding
// and user name as the plain text.
void TestEmail::htmlFollowsItsBox()
{
    CamposEnvio campos;
    campos.porta = QStringLiteral("25");
    campos.texto = QStringLiteral("Total <R$ 10> & troco");
    campos.enviarHtml = false;
    QVERIFY(contaDoEnvio(campos, QStringLiteral("JOAO"), Row()).html.isEmpty());
    campos.enviarHtml = true;
    QCOMPARE(contaDoEnvio(campos, QStringLiteral("JOAO"), Row()).html,
             QStringLiteral("<html><body>Total &lt;R$ 10&gt; &amp; troco<br>\n <br>\n <br>\nJOAO</body></html>"));
}

// One row per entry in charsetsEmail(), named by its display name and carrying its MIME name.
void TestEmail::theChosenCharacterSetCarriesTheText_data()
{
    QTest::addColumn<QString>("charset");
    for (const CharsetEmail &c : charsetsEmail())
        QTest::newRow(qPrintable(c.nome)) << c.mime;
}

// Each offered character set must carry an accented subject and body unchanged. The server reports
// the set in lower case, hence toLower.
void TestEmail::theChosenCharacterSetCarriesTheText()
{
    QFETCH(QString, charset);
    ServidorSmtp servidor(script, QStringLiteral("aceita"));
    QVERIFY(servidor.porta);
    ContaEmail conta;
    conta.porta = servidor.porta;
    conta.remetente = QStringLiteral("loja@oficina.com.br");
    conta.para = QStringList{QStringLiteral("cliente@exemplo.com")};
    conta.assunto = QStringLiteral("Revisão de freios");
    conta.corpo = QStringLiteral("Peças e serviços: R$ 1.234,56");
    conta.charset = charset;
    QCOMPARE(transmite(conta), QString());
    QTRY_COMPARE_WITH_TIMEOUT(servidor.mensagens().size(), 1, EsperaTravada);
    const QJsonObject m = servidor.json(QStringLiteral("msg0.json"));
    QCOMPARE(m[QStringLiteral("charset")].toString(), charset.toLower());
    QCOMPARE(m[QStringLiteral("texto")].toString(), conta.corpo);
    QCOMPARE(m[QStringLiteral("cabecalhos")].toObject()[QStringLiteral("Subject")].toString(), conta.assunto);
}

// The server refuses the login and the send runs on the thread, so the window can be closed while
// the send is still going.
void TestEmail::aFailureAfterItsWindowClosedIsStillTold()
{
    ServidorSmtp servidor(script, QStringLiteral("recusa"));
    QVERIFY(servidor.porta);
    PromptsDouble p;
    {
        TfrmEnvioEmail w;
        preparaJanela(w, servidor.porta);
        w.cbUsarThread->setChecked(true);
        w.btnENVIAR->click();
        // Left at once: the report stays while the send reads it.
        w.btnSair->click();
        // The report must outlive its window while the send still reads it.
        QVERIFY(QFile::exists(contexto().ArquivoRelatorioPDF));
    }
    // The failure is still reported after the window is gone; the text names the subject and the
    // reason.
    QTRY_COMPARE_WITH_TIMEOUT(p.texts().size(), 1, EsperaTravada);
    QCOMPARE(p.lastText(), QStringLiteral("O e-mail \"Relatório de Vendas\" não foi enviado.\n"
                                          "O servidor de e-mail recusou o usuário ou a senha."));
    // Once the failed send is over, the report file is removed.
    QVERIFY(!QFile::exists(contexto().ArquivoRelatorioPDF));
}

// The thread box is off by default, so the click returns only after the send has ended.
void TestEmail::withoutTheThreadTheWindowWaitsForTheServer()
{
    ServidorSmtp servidor(script, QStringLiteral("aceita"));
    QVERIFY(servidor.porta);
    PromptsDouble p;
    TfrmEnvioEmail w;
    QVERIFY(!w.cbUsarThread->isChecked());
    preparaJanela(w, servidor.porta);
    w.btnENVIAR->click();
    // Back from the click, the message is already with the server and the cursor is back.
    QCOMPARE(w.lblSituacao->text(), QStringLiteral("E-mail enviado."));
    QTRY_COMPARE_WITH_TIMEOUT(servidor.mensagens().size(), 1, EsperaTravada);
    // The busy cursor set during the send was restored.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(w.btnENVIAR->isEnabled());
    QVERIFY(p.shown.isEmpty());
}

void TestEmail::quittingCancelsAStalledSend()
{
    // A server that takes the connection and never greets.
    QTcpServer mudo;
    QVERIFY(mudo.listen(QHostAddress::LocalHost));
    PromptsDouble p;
    ContaEmail conta;
    conta.porta = mudo.serverPort();
    conta.remetente = QStringLiteral("loja@oficina.com.br");
    conta.para = QStringList{QStringLiteral("cliente@exemplo.com")};
    EnvioEmail envio;
    QString resultado = QStringLiteral("nenhum");
    connect(&envio, &EnvioEmail::concluido, this, [&resultado](const QString &erro) { resultado = erro; });
    envio.envia(conta);
    // Lets the send get under way before checking that it is still running.
    QTest::qWait(300);
    QVERIFY(envio.enviando());
    QElapsedTimer relogio;
    relogio.start();
    // encerraEnviosEmail must end the running send within the wait and report true.
    QVERIFY(encerraEnviosEmail(EsperaTravada));
    // Cancelled, not waited out: the stalled link alone would give up only after a minute.
    QVERIFY2(relogio.elapsed() < 20000, qPrintable(QString::number(relogio.elapsed())));
    QVERIFY(!envio.enviando());
    QVERIFY(p.shown.isEmpty()); // nobody is told of a send the user ended by quitting
}

// Each sender maps to the domain expected after "@" in the Message-ID. A line break, a missing
// "@", or spaces and brackets all fall back to the default domain.
void TestEmail::messageIdTakesAPlainDomainOnly_data()
{
    QTest::addColumn<QString>("remetente");
    QTest::addColumn<QByteArray>("dominio");
    QTest::newRow("plain") << "vendas@oficina.com.br" << QByteArray("oficina.com.br");
    QTest::newRow("a header smuggled in") << "vendas@oficina.com.br>\r\nBcc: todos@exemplo.com"
                                          << QByteArray("taliscar");
    QTest::newRow("no domain") << "vendas" << QByteArray("taliscar");
    QTest::newRow("spaces and brackets") << "v@ofi cina<x>" << QByteArray("taliscar");
}

void TestEmail::messageIdTakesAPlainDomainOnly()
{
    QFETCH(QString, remetente);
    QFETCH(QByteArray, dominio);
    ContaEmail conta;
    conta.remetente = remetente;
    conta.para = QStringList{QStringLiteral("cliente@exemplo.com")};
    conta.charset = QStringLiteral("UTF-8");
    // cabecalhos builds the header lines without sending anything.
    const QByteArrayList linhas = cabecalhos(conta);
    const auto id = std::find_if(linhas.cbegin(), linhas.cend(),
                                 [](const QByteArray &l) { return l.startsWith("Message-ID: <"); });
    QVERIFY(id != linhas.cend());
    QVERIFY2(id->endsWith("@" + dominio + ">"), id->constData());
    // No header line may hold CR or LF, so the smuggled Bcc cannot become its own header.
    for (const QByteArray &linha : linhas)
        QVERIFY2(!linha.contains('\n') && !linha.contains('\r'), linha.constData());
}

// Each row names a field, a value over its limit and the one prompt expected: 100 characters for
// SMTP, 80 for EMail, ports 1..65535. The row with an empty field name removes the parameter row
// instead.
void TestEmail::settingsThatDoNotFitAreRefused_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("smtp") << "edSMTP" << QString(101, QLatin1Char('s'))
                          << "O campo \"SMTP\" aceita no máximo 100 caracteres; foram digitados 101.";
    QTest::newRow("sender") << "edEMail" << QString(81, QLatin1Char('e'))
                            << "O campo \"EMail\" aceita no máximo 80 caracteres; foram digitados 81.";
    QTest::newRow("port too high") << "edtPorta" << "70000" << "O campo \"Porta\" aceita números de 1 a 65535.";
    QTest::newRow("port not a number") << "edtPorta" << "smtp" << "O campo \"Porta\" aceita números de 1 a 65535.";
    QTest::newRow("no parameter row") << "" << ""
                                      << "Esta empresa não tem linha de parâmetros; a configuração do e-mail não "
                                         "foi gravada. Grave os parâmetros da empresa primeiro.";
}

void TestEmail::settingsThatDoNotFitAreRefused()
{
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);
    PromptsDouble p;
    TfrmEnvioEmail w;
    // A valid port, so only the field under test is wrong.
    w.edtPorta->setText(QStringLiteral("587"));
    // Past the field's own limit, as a value set by other means than typing would be.
    if (campo.isEmpty()) {
        // Moving the only parameter row to filial 2 leaves filial 1 with none.
        fx->db().execute(QStringLiteral("UPDATE cadparametos SET CodFilial = 2 WHERE CodFilial = 1"));
    } else {
        // Found by object name; the limit is raised to 200 so setText keeps every character
        // instead of the widget cutting it.
        auto *edit = w.findChild<QLineEdit *>(campo);
        edit->setMaxLength(200);
        edit->setText(valor);
    }
    // The table fingerprint before and after saving must match, so a refused save writes nothing,
    // not even the fields that were valid.
    const QString antes = impressaoDigital(fx->db(), {QStringLiteral("cadparametos")});
    w.btnSalvarClick();
    QCOMPARE(p.texts(), QStringList{mensagem});
    QCOMPARE(impressaoDigital(fx->db(), {QStringLiteral("cadparametos")}), antes);
}

TALISCAR_TEST(TestEmail)
#include "tst_email.moc"
