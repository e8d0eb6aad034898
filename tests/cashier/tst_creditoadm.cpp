/*
 * Checks the administrator credit. gravaCredito takes a customer code, an amount typed in
 * Brazilian format and a note, and stores one receivables row and one credcli row for that
 * customer. init gives only the fixture's first cashier user a profile with cashier access, and
 * sets the session's company, user code and name and the branch's cash tender. The cases check the
 * stored rows and the refusals of bad input and of users without access. They also check that
 * injected command failures leave consistent tables, the customer search by prefix, and the window
 * that drives the same flow.
 */
#include "Campos.h"
#include "CreditoAdministrador.h"
#include "Falhas.h"
#include "LojaCaixa.h"
#include "Modal.h"
#include "PosicaoCaixa.h"
#include "PromptsDouble.h"
#include "Recusa.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UCreditoPeloAdministrador.h"
#include "UProcCli7.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The administrator credit: a cash advance of a customer.
class TestCreditoAdm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void creditInTheCurrentBranch();
    void refusals_data();
    void refusals();
    void bothInsertsOrNone();
    void searchByPrefix();
    void window();

private:
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
};

void TestCreditoAdm::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    // Registers the fixture's database once for all cases; the window built in window() is
    // constructed with no database argument.
    setBancoDados(&fx->db());
}

void TestCreditoAdm::init()
{
    loja.preenche();
    // Each parameter row's company becomes its own branch, and the branch's cash tender is fixed
    // so the credit is written in cash.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET codempresa = CodFilial, moedadinheiro = ?"),
                     {int(LojaCaixa::Dinheiro)});
    fx->insert(QStringLiteral("cadperfil"), {{"codperfil", 1}, {"opcaixa", "S"}});
    fx->insert(QStringLiteral("cadperfil"), {{"codperfil", 2}, {"opcaixa", "N"}});
    // Profile 1 allows cashier operations and profile 2 does not; only the first cashier user gets
    // profile 1, so user 22 in refusals is turned away.
    fx->db().execute(QStringLiteral("UPDATE cadusuario SET perfil = IF(codusur = ?, 1, 2)"), {int(LojaCaixa::Caixa1)});
    // The session is reset every case, then given company 2 and logged user code 21, which the
    // credit and the window read.
    sessao() = Sessao();
    sessao().CodEmpresaAtual = QStringLiteral("2");
    sessao().CodUsuarioLogado = QStringLiteral("21");
    sessao().UsuarioLogado = QStringLiteral("ANA");
}

void TestCreditoAdm::creditInTheCurrentBranch()
{
    // Pins the clock so the settlement and due dates and the entry time can be compared exactly;
    // it is unpinned at the end.
    fx->pinClock(QDateTime(QDate(2026, 12, 1), QTime(10, 20, 30)));
    // Customer code, an amount of "1.234,56" read as 123456 cents, and the note; then branch 2 and
    // the acting user.
    gravaCredito(fx->db(), {QStringLiteral("10"), QStringLiteral("1.234,56"), QStringLiteral("ADIANTAMENTO")}, 2,
                 LojaCaixa::Caixa1);
    const Row r = *fx->db().row(QStringLiteral("SELECT * FROM contasreceber"));
    QCOMPARE(r.integer(QStringLiteral("codfilial")), 2);
    QCOMPARE(r.integer(QStringLiteral("codcli")), qint64(LojaCaixa::Maria));
    QCOMPARE(Money::fromDouble(r.number(QStringLiteral("vlliq"))), Money::fromCents(123456));
    QCOMPARE(r.integer(QStringLiteral("moeda")), qint64(LojaCaixa::Dinheiro));
    // Written in cash, settled and due today, with the till still open, installment 1 and Acerto
    // S.
    QCOMPARE(r.text(QStringLiteral("moedaorig")), QStringLiteral("1"));
    QCOMPARE(r.value(QStringLiteral("dtquitacao")).toDate(), QDate(2026, 12, 1));
    QCOMPARE(r.value(QStringLiteral("dtvencimento")).toDate(), QDate(2026, 12, 1));
    QVERIFY(r.isNull(QStringLiteral("cxencerrado")));
    QCOMPARE(r.text(QStringLiteral("parcela")), QStringLiteral("1"));
    QCOMPARE(r.text(QStringLiteral("avulso")), QStringLiteral("N"));
    QCOMPARE(r.text(QStringLiteral("Acerto")), QStringLiteral("S"));
    // usuario keeps the session's user code as text, codusur the acting user passed in, nomeusur
    // the session user's name.
    QCOMPARE(r.text(QStringLiteral("usuario")), QStringLiteral("21"));
    QCOMPARE(r.integer(QStringLiteral("codusur")), qint64(LojaCaixa::Caixa1));
    QCOMPARE(r.text(QStringLiteral("nomeusur")), QStringLiteral("ANA"));
    QCOMPARE(r.integer(QStringLiteral("codbanco")), 1);
    // The user's receipt: the position filtered by the user counts it as the branch does, and the
    // user list offers the user.
    const QList<UsuarioCaixa> usuarios = usuariosDoCaixa(fx->db());
    // The till's user list offers exactly the user who wrote this receipt.
    QCOMPARE(usuarios.size(), 1);
    QCOMPARE(usuarios.constFirst().codusur, qint64(LojaCaixa::Caixa1));
    FiltrosPosicao f;
    f.filial = 2;
    const Money filial = btnAtualizarClick(fx->db(), f).TotalFaturamentoCaixa;
    f.usuario = usuarios.constFirst();
    // Filtering branch 2's position by that user gives the same billing total, 1.234,56, as the
    // whole branch.
    QCOMPARE(btnAtualizarClick(fx->db(), f).TotalFaturamentoCaixa, filial);
    QCOMPARE(filial, Money::fromCents(123456));
    QCOMPARE(r.text(QStringLiteral("historico")), QStringLiteral("ADIANTAMENTO"));
    const Row c = *fx->db().row(QStringLiteral("SELECT * FROM credcli"));
    // The credcli row has no originating order, holds the amount in reais, its till flag N, and
    // the entry time from the pinned clock.
    QCOMPARE(c.integer(QStringLiteral("NumPedOrig")), 0);
    QCOMPARE(c.integer(QStringLiteral("codcli")), qint64(LojaCaixa::Maria));
    QCOMPARE(c.number(QStringLiteral("valor")), 1234.56);
    QCOMPARE(c.text(QStringLiteral("usuario")), QStringLiteral("21"));
    QCOMPARE(c.text(QStringLiteral("cxencerrado")), QStringLiteral("N"));
    QCOMPARE(c.value(QStringLiteral("hrlancamento")).toTime(), QTime(10, 20, 30));
    // A negative amount corrects an earlier credit.
    gravaCredito(fx->db(), {QStringLiteral("10"), QStringLiteral("-34,56"), QString()}, 2, LojaCaixa::Caixa1);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT SUM(valor) FROM credcli")).toDouble(), 1200.0);
    fx->pinClock(QDateTime());
}

void TestCreditoAdm::refusals_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("usuario");
    QTest::addColumn<QString>("mensagem");
    const QString codigo = QStringLiteral("Código do Cliente inválido");
    QTest::newRow("zero") << "10" << "0" << 21 << "Valor inválido";
    // "0,00" is refused like "0": the check is on the value, not on the text typed.
    QTest::newRow("zero com centavos") << "10" << "0,00" << 21 << "Valor inválido";
    QTest::newRow("letras") << "10" << "abc" << 21 << "\"abc\" não é um valor válido para o campo \"VALOR\".";
    QTest::newRow("duas vírgulas") << "10" << "12,3,4" << 21 << "\"12,3,4\" não é um valor válido para o campo \"VALOR\".";
    QTest::newRow("código vazio") << "" << "10" << 21 << codigo;
    QTest::newRow("código zero") << "0" << "10" << 21 << codigo;
    // A code with extra text is refused as invalid instead of being read as its leading number.
    QTest::newRow("código com texto") << "12 or 1" << "10" << 21 << codigo;
    QTest::newRow("código sem cliente") << "999" << "10" << 21 << codigo;
    QTest::newRow("consumidor") << "1" << "10" << 21 << "Não permitido gerar crédito para o cliente Consumidor";
    // User 22 lacks profile 1, so no Recusa is expected: the call ends in Abort after the access
    // prompt, and the message column stays empty.
    QTest::newRow("sem direito") << "10" << "10" << 22 << "";
}

void TestCreditoAdm::refusals()
{
    QFETCH(QString, codigo);
    QFETCH(QString, valor);
    QFETCH(int, usuario);
    QFETCH(QString, mensagem);
    // Records the prompts shown during the call, so the access message can be checked when the
    // call aborts.
    PromptsDouble p;
    try {
        gravaCredito(fx->db(), {codigo, valor, QString()}, 2, usuario);
        // Reaching this line means the credit was stored, which no data row allows.
        QFAIL("gravado");
    } catch (const Recusa &r) {
        QVERIFY2(r.mensagem.startsWith(mensagem), qPrintable(r.mensagem));
    } catch (const Abort &) {
        QCOMPARE(p.texts(), QStringList{QStringLiteral("Usuário sem acesso")});
    }
    // Whatever the refusal, neither table gains a row.
    QCOMPARE(fx->count(QStringLiteral("contasreceber")), 0);
    QCOMPARE(fx->count(QStringLiteral("credcli")), 0);
}

void TestCreditoAdm::bothInsertsOrNone()
{
    // falhaEmCadaComando runs the credit with failures injected into commands on the two tables;
    // the case expects no defeitos, at least three commands seen, and in the end exactly one row
    // in each table.
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(), {QStringLiteral("contasreceber"), QStringLiteral("credcli")}, [&] {
        gravaCredito(fx->db(), {QStringLiteral("11"), QStringLiteral("50"), QString()}, 2, LojaCaixa::Caixa1);
    });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QVERIFY(r.comandos >= 3);
    QCOMPARE(fx->count(QStringLiteral("credcli")), 1);
    QCOMPARE(fx->count(QStringLiteral("contasreceber")), 1);
}

void TestCreditoAdm::searchByPrefix()
{
    fx->db().execute(QStringLiteral("UPDATE cadcliente SET fantasia = 'ANA PECAS', cpf = '123.456.789-00' WHERE codcli = ?"),
                     {int(LojaCaixa::AnaOHara)});
    // Prefix on the customer name: "ANA" matches two customers and "MARIA" one.
    QCOMPARE(procuraClientesCredito(fx->db(), FiltroCredito::Cliente, QStringLiteral("ANA")).tamanho(), 2);
    QCOMPARE(procuraClientesCredito(fx->db(), FiltroCredito::Cliente, QStringLiteral("MARIA")).tamanho(), 1);
    // A quote in the prefix is matched as a plain character.
    QCOMPARE(procuraClientesCredito(fx->db(), FiltroCredito::Cliente, QStringLiteral("ANA O'")).tamanho(), 1);
    // '%' counts as a literal character: alone it matches no customer, while "100%" matches one.
    QCOMPARE(procuraClientesCredito(fx->db(), FiltroCredito::Cliente, QStringLiteral("%")).tamanho(), 0);
    QCOMPARE(procuraClientesCredito(fx->db(), FiltroCredito::Cliente, QStringLiteral("100%")).tamanho(), 1);
    // The fantasia and CPF filters match the values set just above.
    QCOMPARE(procuraClientesCredito(fx->db(), FiltroCredito::Fantasia, QStringLiteral("ANA P")).tamanho(), 1);
    QCOMPARE(procuraClientesCredito(fx->db(), FiltroCredito::CPF, QStringLiteral("123.")).tamanho(), 1);
}

void TestCreditoAdm::window()
{
    PromptsDouble p;
    TfrmCreditoPeloAdministrador w;
    w.show();
    // Before Novo, save and the code field are disabled, and the note is prefilled with the
    // session user's name.
    QVERIFY(!w.btnSalvar->isEnabled());
    QVERIFY(!w.edtCodCli->isEnabled());
    QCOMPARE(w.edtObservacao->text(), QStringLiteral("CRÉDITO AVULSO GERADO POR ANA"));
    w.btnNovo->click();
    QVERIFY(w.btnSalvar->isEnabled());
    QVERIFY(!w.btnNovo->isEnabled());
    // The walk-in customer locks the entry until "Novo".
    w.edtCodCli->setText(QStringLiteral("1"));
    // Code 1 is the walk-in customer: Return shows the refusal and puts the window back in its
    // state before Novo.
    QTest::keyClick(w.edtCodCli, Qt::Key_Return);
    QCOMPARE(p.lastText(), QStringLiteral("Não permitido gerar crédito para o cliente Consumidor"));
    QVERIFY(!w.btnSalvar->isEnabled());
    QVERIFY(!w.edtCodCli->isEnabled());
    QVERIFY(w.btnNovo->isEnabled());
    w.btnNovo->click();
    // An unknown code opens the search; the customer chosen there comes back.
    w.edtCodCli->setText(QStringLiteral("77"));
    // Code 77 names no customer, so Return opens the search window; the handler is set up before
    // the key press that opens it.
    noModal<TfrmProcCli7>(this, [](TfrmProcCli7 *b) {
        QTest::keyClicks(b->edtFiltro, QStringLiteral("JOSE"));
        QCOMPARE(b->lista->rowCount(), 1);
        fotografa(*b, QStringLiteral("TfrmProcCli7"));
        // The typed filter leaves one row; double-clicking it picks that customer, whose code 11
        // and name come back to the window.
        b->DBGrid1DblClick();
    });
    QTest::keyClick(w.edtCodCli, Qt::Key_Return);
    QCOMPARE(w.edtCodCli->text(), QStringLiteral("11"));
    QCOMPARE(w.lblNome->text(), QStringLiteral("JOSE SOUZA"));
    w.edtValor->setText(QStringLiteral("0"));
    w.btnSalvar->click();
    // Zero is refused on save and nothing is written.
    QCOMPARE(p.lastText(), QStringLiteral("Valor inválido"));
    QCOMPARE(fx->count(QStringLiteral("credcli")), 0);
    w.edtValor->setText(QStringLiteral("150,00"));
    fotografa(w, QStringLiteral("TfrmCreditoPeloAdministrador"));
    w.btnSalvar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Crádito inserido com sucesso"));
    QCOMPARE(fx->count(QStringLiteral("credcli"), QStringLiteral("codcli = 11")), 1);
    // The credit lands in branch 2, the session's company.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codfilial = 2 AND codcli = 11")), 1);
    // Ready for the next one without "Novo".
    QCOMPARE(w.edtCodCli->text(), QStringLiteral("0"));
    QVERIFY(w.btnSalvar->isEnabled());
    w.edtCodCli->setText(QStringLiteral("10"));
    w.edtValor->setText(QStringLiteral("20"));
    // A second save, without Novo, writes a second credcli row.
    w.btnSalvar->click();
    QCOMPARE(fx->count(QStringLiteral("credcli")), 2);
}

TALISCAR_TEST(TestCreditoAdm)
#include "tst_creditoadm.moc"
