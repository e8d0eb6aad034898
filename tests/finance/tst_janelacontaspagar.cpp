/*
 * Drives the payables register window, its pay-off dialog and the two voucher windows with
 * simulated keys and clicks against a database fixture. Each test checks three things: the
 * on-screen text, the messages captured by a PromptsDouble, and row counts read back from the
 * tables. initTestCase builds one fixture for the whole run and points the application's database
 * at it. init then rebuilds the store's data and logs in user "3" with three rights before every
 * test. Dialogs that open modally are handled through noModal, whose callback is set up before the
 * call that opens the dialog.
 */
#include "DataBr.h"
#include "Database.h"
#include "Espera.h"
#include "LeituraEmFundo.h"
#include "LojaFinanceiro.h"
#include "Modal.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UBaixaDeTituloAPagar.h"
#include "UBaixaVales.h"
#include "UCadastroContasAPagar.h"
#include "UInclusaoVale.h"

#include "Campos.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// The payables register and the voucher windows, offscreen, on today's date.
class TestJanelaContasPagar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void typedSavedFoundAndPaid();
    void keysFollowTheButtons();
    void documentImageAndPayOffDeclined();
    void voucherWindows();
    void amountsPastCentsOrMaximumWriteNothing_data();
    void amountsPastCentsOrMaximumWriteNothing();
    void aLongSearchShowsItsProgressAndIsCancelled();

private:
    // Built once in initTestCase and shared by every test; init refills its data rather than
    // replacing it.
    std::unique_ptr<DbFixture> fx;
    // Taken when the test object is built and used for every due date typed, so dates stay
    // relative to the day the suite runs.
    const QDate hoje = QDate::currentDate();
};

void TestJanelaContasPagar::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // Must run before any window is constructed, since the windows read and write through this
    // database.
    setBancoDados(&fx->db());
}

void TestJanelaContasPagar::init()
{
    // Rebuilding the store data per test keeps counts such as "Quantidade: 01" starting from the
    // same rows.
    montaLojaFinanceiro(*fx);
    // Re-pins the clock with a null QDateTime before each test, replacing the server day that
    // voucherWindows pins.
    fx->pinClock(QDateTime());
    // Resetting the whole session first keeps a right changed in one test, as voucherWindows does
    // with "opincvale", from reaching the next.
    sessao() = Sessao();
    sessao().CodUsuarioLogado = QStringLiteral("3");
    sessao().UsuarioLogado = QStringLiteral("ANA");
    sessao().CodCaixaUsuario = QStringLiteral("4");
    // The three rights the windows check are all set to "S" on the login row, so refusals in the
    // tests come from the data and not from access.
    Row direitos;
    for (const char *coluna : {"opinccontaspagar", "opincvale", "opbaixavale"})
        direitos.set(QString::fromLatin1(coluna), QStringLiteral("S"));
    sessao().QueryLogin = direitos;
}

// Walks one payable from typing to pay-off: a refused save, a good save, a value search, then a
// pay-off of 250,75 with discount and interest.
void TestJanelaContasPagar::typedSavedFoundAndPaid()
{
    PromptsDouble p;
    contaAPagar(*fx, {{"codfornec", 11}, {"dtvencimento", hoje.addDays(-3)}});
    TfrmCadastroContasAPagar w;
    w.show();
    // Only the payable seeded three days overdue is listed at start, and the count is printed with
    // two digits.
    QCOMPARE(w.lblQuantidade->text(), QStringLiteral("Quantidade: 01"));
    QVERIFY(w.CheckBox2->isChecked());

    QTest::keyClick(&w, Qt::Key_F1);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
    QTest::keyClicks(w.edtCodFornec, QStringLiteral("10"));
    QTest::keyClick(w.edtCodFornec, Qt::Key_Return);
    // Return on the supplier code looks the name up; supplier 10's name carries a percent sign.
    QCOMPARE(w.edtNomeFornecedor->text(), QStringLiteral("PECAS 100% LTDA"));
    w.edtDtVenc->setText(DataBr::format(hoje.addDays(10)));
    QTest::keyClicks(w.edtValor, QStringLiteral("250,75"));
    QTest::keyClicks(w.memHistorico, QStringLiteral("CONTA DE LUZ"));
    // Saved without an account: refused, the five fields marked.
    QTest::keyClick(&w, Qt::Key_F5);
    // The first F5 is refused because no management account is typed; the table still holds only
    // the seeded payable.
    QCOMPARE(p.lastText(), QStringLiteral("Por favor, verifique se algum campo ficou em sem ser preenchido."));
    QVERIFY(w.edtContaGerencial->styleSheet().contains(QStringLiteral("aqua")));
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 1);
    QTest::keyClicks(w.edtContaGerencial, QStringLiteral("5"));
    fotografa(w, QStringLiteral("TfrmCadastroContasAPagar_Detalhes"));
    QTest::keyClick(&w, Qt::Key_F5);
    // The comma-typed "250,75" is stored as 250.75, released and on branch 1.
    QCOMPARE(fx->count(QStringLiteral("contaspagar"), QStringLiteral("codfornec = 10 AND valor = 250.75 AND liberado = 'S' AND codfilial = 1")), 1);
    QVERIFY(w.btnNovo->isEnabled() && !w.btnSalvar->isEnabled() && !w.btnExcluir->isEnabled());
    QVERIFY(w.edtContaGerencial->styleSheet().isEmpty());
    // Both open payables are now listed, the seeded one and the new one.
    QCOMPARE(w.lblQuantidade->text(), QStringLiteral("Quantidade: 02"));

    w.PageControl1->setCurrentWidget(w.TabSheet2);
    w.ComboBox1->setCurrentIndex(int(FiltroContasPagar::Valor));
    // The value filter, typed in Brazilian form, narrows the list to the new payable alone.
    QTest::keyClicks(w.MaskEdit1, QStringLiteral("250,75"));
    QCOMPARE(w.lblQuantidade->text(), QStringLiteral("Quantidade: 01"));
    fotografa(w, QStringLiteral("TfrmCadastroContasAPagar_Listagem"));
    // The key of the only listed row, which the pay-off dialog must open on.
    const qint64 k = w.lista->valor(0, QStringLiteral("coddebito")).toLongLong();

    bool pago = false;
    // The callback runs inside the dialog that BaixadeContasaPagar1Click opens below; the pago
    // flag proves it ran.
    noModal<TfrmBaixaDeTituloAPagar>(this, [&](TfrmBaixaDeTituloAPagar *b) {
        QCOMPARE(b->edtCodigo->text(), QString::number(k));
        b->btnQuitar->click();
        QVERIFY(b->btnSalvar->isEnabled() && !b->btnSair->isEnabled());
        b->edtDesconto->setText(QStringLiteral("5,00"));
        b->edtJuros->setText(QStringLiteral("2,50"));
        // The amount paid is derived from the fields: 250,75 − 5,00 + 2,50 = 248,25.
        QCOMPARE(b->edtValorPago->text(), QStringLiteral("248,25"));
        b->btnSalvar->click();
        // Saving without a tender is refused before any question is asked.
        QCOMPARE(p.lastText(), QStringLiteral("Por favor, selecione uma moeda para ser possível executar a baixa do título."));
        b->lkMoeda->setCurrentIndex(0);
        // Typing bank 3 looks up its name into lblBanco.
        QTest::keyClicks(b->Edit1, QStringLiteral("3"));
        QCOMPARE(b->lblBanco->text(), QStringLiteral("CAIXA DA LOJA"));
        // Yes is queued ahead of the confirmation question that the next save asks.
        p.answer(Prompts::Answer::Yes);
        b->btnSalvar->click();
        QCOMPARE(p.lastText(), QStringLiteral("Baixa concluída com sucesso."));
        pago = true;
        fotografa(*b, QStringLiteral("TfrmBaixaDeTituloAPagar"));
    });
    w.BaixadeContasaPagar1Click();
    QVERIFY(pago);
    QCOMPARE(fx->count(QStringLiteral("contaspagar"), QStringLiteral("coddebito = ? AND vlpago = 248.25 AND quitado = 'S'"), {k}), 1);
    // With the value filter still on and open payables shown, the paid one drops out, leaving 00.
    QCOMPARE(w.lblQuantidade->text(), QStringLiteral("Quantidade: 00"));

    // Paid: listed struck out among the paid ones, and it opens without "Editar".
    w.ComboBox2->setCurrentIndex(int(SituacaoContasPagar::Quitadas));
    // Switching to the paid situation with the same filter lists it again.
    QCOMPARE(w.lblQuantidade->text(), QStringLiteral("Quantidade: 01"));
    w.DBGrid1DblClick();
    // A paid payable opens read-only: neither Alterar nor F2 enables saving.
    QVERIFY(!w.btnAlterar->isEnabled());
    QTest::keyClick(&w, Qt::Key_F2);
    QVERIFY(!w.btnSalvar->isEnabled());
}

// Checks that shortcut keys act only when their buttons would, using a payable owed to employee
// 21.
void TestJanelaContasPagar::keysFollowTheButtons()
{
    PromptsDouble p;
    const qint64 k = contaAPagar(*fx, {{"codfunc", 21}, {"dtvencimento", hoje}});
    TfrmCadastroContasAPagar w;
    w.show();
    w.DBGrid1DblClick();
    QCOMPARE(w.lblFornecedor->text(), QStringLiteral("Funcionário"));
    QCOMPARE(w.edtNomeFornecedor->text(), QStringLiteral("PEDRINHO"));
    // A payable with codfunc set shows the employee code field and hides the supplier one.
    QVERIFY(w.edtCodFunc->isVisibleTo(&w) && !w.edtCodFornec->isVisibleTo(&w));
    // F8 while browsing does nothing; F1 is off while a row is typed.
    QTest::keyClick(&w, Qt::Key_F8);
    QVERIFY(p.shown.isEmpty());
    // F2 enters edit mode: delete on, new off, the supplier code locked.
    QTest::keyClick(&w, Qt::Key_F2);
    QVERIFY(w.btnExcluir->isEnabled() && !w.btnNovo->isEnabled() && !w.edtCodFornec->isEnabled());
    // F1 is ignored while a row is being edited, so save stays enabled.
    QTest::keyClick(&w, Qt::Key_F1);
    QVERIFY(w.btnSalvar->isEnabled());
    QTest::keyClick(&w, Qt::Key_Escape);
    // Escape while editing does not close the window.
    QVERIFY(w.isVisible());
    p.answer(Prompts::Answer::No);
    QTest::keyClick(&w, Qt::Key_F8);
    // Answering No to the delete question aborts and keeps the row.
    QCOMPARE(p.lastText(), QStringLiteral("A operação foi abortada com sucesso."));
    QTest::keyClick(&w, Qt::Key_F2);
    p.answer(Prompts::Answer::Yes);
    QTest::keyClick(&w, Qt::Key_F8);
    QCOMPARE(p.lastText(), QStringLiteral("Registro excluído com sucesso."));
    // The second F8, answered Yes, removes the payable for good.
    QCOMPARE(fx->count(QStringLiteral("contaspagar"), QStringLiteral("coddebito = ?"), {k}), 0);
    QTest::keyClick(&w, Qt::Key_Escape);
    // Once back to browsing, Escape closes the window.
    QVERIFY(!w.isVisible());
}

// Checks that the picture button saves through the same validation as F5, and that a declined or
// blocked pay-off writes nothing.
void TestJanelaContasPagar::documentImageAndPayOffDeclined()
{
    PromptsDouble p;
    TfrmCadastroContasAPagar w;
    w.show();
    QTest::keyClick(&w, Qt::Key_F1);
    QTest::keyClicks(w.edtCodFornec, QStringLiteral("10"));
    w.edtDtVenc->setText(DataBr::format(hoje));
    QTest::keyClicks(w.edtValor, QStringLiteral("80"));
    QTest::keyClicks(w.memHistorico, QStringLiteral("BOLETO"));
    // The picture button writes the payable, with the save's checks first.
    w.btnImagem->click();
    // The picture button refuses with the save's message and writes nothing while the account is
    // empty.
    QCOMPARE(p.lastText(), QStringLiteral("Por favor, verifique se algum campo ficou em sem ser preenchido."));
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 0);
    QTest::keyClicks(w.edtContaGerencial, QStringLiteral("5"));
    w.btnImagem->click();
    // With the account filled it writes the payable and leaves it open for editing.
    QCOMPARE(fx->count(QStringLiteral("contaspagar"), QStringLiteral("valor = 80")), 1);
    QVERIFY(w.btnSalvar->isEnabled() && w.btnExcluir->isEnabled());
    w.edtValor->setText(QStringLiteral("90"));
    QTest::keyClick(&w, Qt::Key_F5);
    // F5 after the picture button updates the same row rather than adding a second one.
    QCOMPARE(fx->count(QStringLiteral("contaspagar"), QStringLiteral("valor = 90")), 1);
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 1);

    // No on the pay-off's question leaves the payable open.
    w.PageControl1->setCurrentWidget(w.TabSheet2);
    // Tender index 1 and bank 3 are chosen, then No is given to the confirmation.
    noModal<TfrmBaixaDeTituloAPagar>(this, [&](TfrmBaixaDeTituloAPagar *b) {
        b->btnQuitar->click();
        b->lkMoeda->setCurrentIndex(1);
        b->Edit1->setText(QStringLiteral("3"));
        p.answer(Prompts::Answer::No);
        b->btnSalvar->click();
        QCOMPARE(p.lastText(), QStringLiteral("O Processo foi abortado com sucesso."));
        // After No, the dialog returns to its starting state, with Quitar on and the discount
        // locked.
        QVERIFY(b->btnQuitar->isEnabled() && !b->edtDesconto->isEnabled());
    });
    w.BaixadeContasaPagar1Click();
    // The payable keeps no payment date or amount.
    QCOMPARE(fx->count(QStringLiteral("contaspagar"), QStringLiteral("dtpagamento IS NULL AND vlpago IS NULL")), 1);

    // While payments are held, a payable waiting for release cannot be paid off.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET BloqueioPagamentos = 'S'"));
    // With payments held in the parameters and the payable not released, Quitar itself is refused.
    fx->db().execute(QStringLiteral("UPDATE contaspagar SET liberado = 'N'"));
    noModal<TfrmBaixaDeTituloAPagar>(this, [&](TfrmBaixaDeTituloAPagar *b) {
        b->btnQuitar->click();
        QCOMPARE(p.lastText(), QStringLiteral("Título não pode ser baixado por não estar liberado"));
        QVERIFY(b->btnQuitar->isEnabled() && !b->btnSalvar->isEnabled());
    });
    w.BaixadeContasaPagar1Click();
    // The blocked attempt also leaves the payable unpaid.
    QCOMPARE(fx->count(QStringLiteral("contaspagar"), QStringLiteral("dtpagamento IS NULL AND vlpago IS NULL")), 1);
}

// Saves a voucher of 150,00 for employee 21, then pays it off on a server day three days ahead of
// the workstation.
void TestJanelaContasPagar::voucherWindows()
{
    PromptsDouble p;
    {
        TfrmInclusaoVale w;
        w.show();
        w.btnNovo->click();
        QTest::keyClicks(w.edtCodFunc, QStringLiteral("21"));
        // Leaving the code field returns true for registered employee 21 and fills the name.
        QVERIFY(w.edtCodFuncExit());
        QCOMPARE(w.edtNome->text(), QStringLiteral("PEDRO SILVA"));
        w.edtDtVenc->setText(DataBr::format(hoje));
        QTest::keyClicks(w.edtValor, QStringLiteral("150,00"));
        // A user whose profile lost the right meanwhile writes nothing.
        sessao().QueryLogin->set(QStringLiteral("opincvale"), QStringLiteral("N"));
        // btnSalvarClick throws Abort once the right is revoked on the session row.
        QVERIFY_THROWS_EXCEPTION(Abort, w.btnSalvarClick());
        QCOMPARE(p.lastText(), QStringLiteral("Usuário sem acesso"));
        sessao().QueryLogin->set(QStringLiteral("opincvale"), QStringLiteral("S"));
        p.answer(Prompts::Answer::Yes);
        // Even with Yes queued, the empty history is refused first and marked in aqua.
        w.btnSalvarClick();
        QCOMPARE(p.lastText(), QStringLiteral("Por favor, verifique os campos em destaques e veja se estão preenchidos"));
        QVERIFY(w.memHistorico->styleSheet().contains(QStringLiteral("aqua")));
        QTest::keyClicks(w.memHistorico, QStringLiteral("ADIANTAMENTO"));
        p.answer(Prompts::Answer::Yes);
        w.btnSalvarClick();
        QCOMPARE(p.lastText(), QStringLiteral("Vale gravado com sucesso!"));
        QVERIFY(w.btnNovo->isEnabled() && !w.btnSalvar->isEnabled());
        fotografa(w, QStringLiteral("TfrmInclusaoVale"));
    }
    // The saved voucher accounts for two rows across the voucher and payable tables.
    QCOMPARE(fx->count(QStringLiteral("vale")) + fx->count(QStringLiteral("contaspagar")), 2);
    TfrmBaixaVales b;
    b.show();
    // The pay-off window lists the one open voucher.
    QCOMPARE(b.qryVales->rowCount(), 1);
    fotografa(b, QStringLiteral("TfrmBaixaVales"));
    // The server's day, whatever the workstation's clock says.
    const QDate servidor = hoje.addDays(3);
    fx->pinClock(QDateTime(servidor, QTime(10, 0)));
    p.answer(Prompts::Answer::Yes);
    b.btnQuitarClick();
    QCOMPARE(p.lastText(), QStringLiteral("Vale quitado com sucesso."));
    QCOMPARE(b.qryVales->rowCount(), 0);
    // Dated by the server's clock, and no tender of sale: a repayment is no sale.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"),
                       QStringLiteral("vlliq = 150 AND dtquitacao = ? AND dtfaturamento = ? AND moedaorig IS NULL"),
                       {servidor, servidor}),
             1);
    // The voucher is marked paid on the server day as well.
    QCOMPARE(fx->count(QStringLiteral("vale"), QStringLiteral("quitado = 'S' AND dtpagamento = ?"), {servidor}), 1);
}

// Two rows pass the cents, with three and four decimals. The other two pass 99.999.999,99: eleven
// digits, and one cent above it.
void TestJanelaContasPagar::amountsPastCentsOrMaximumWriteNothing_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("campo"); // as the payable names it; the voucher's is "Valor"
    QTest::addColumn<QString>("mensagem"); // %1: the field
    QTest::newRow("half a cent") << "10,005" << "VALOR" << "O campo \"%1\" aceita no máximo 2 casas decimais.";
    QTest::newRow("under a cent") << "0,0049" << "VALOR" << "O campo \"%1\" aceita no máximo 2 casas decimais.";
    QTest::newRow("eleven digits") << "99999999999" << "VALOR" << "O campo \"%1\" aceita no máximo 99.999.999,99.";
    QTest::newRow("a cent above the maximum")
        << "100.000.000,00" << "VALOR" << "O campo \"%1\" aceita no máximo 99.999.999,99.";
}

// The same typed amount is tried in the payable window and then in the voucher window.
void TestJanelaContasPagar::amountsPastCentsOrMaximumWriteNothing()
{
    // A payable and a voucher typed with what no one can pay: refused naming the field, and
    // neither a payable nor a voucher is written.
    QFETCH(QString, digitado);
    QFETCH(QString, campo);
    QFETCH(QString, mensagem);
    PromptsDouble p;
    // Counted before either window runs, because the seeded data may already hold payables.
    const qint64 antes = fx->count(QStringLiteral("contaspagar"));
    {
        TfrmCadastroContasAPagar w;
        w.show();
        QTest::keyClick(&w, Qt::Key_F1);
        QTest::keyClicks(w.edtCodFornec, QStringLiteral("10"));
        QTest::keyClick(w.edtCodFornec, Qt::Key_Return);
        w.edtDtVenc->setText(DataBr::format(hoje.addDays(10)));
        QTest::keyClicks(w.edtValor, digitado);
        // The field keeps every typed character, so the refusal comes at save time and not from
        // the input.
        QCOMPARE(w.edtValor->text(), digitado);
        QTest::keyClicks(w.memHistorico, QStringLiteral("CONTA"));
        QTest::keyClicks(w.edtContaGerencial, QStringLiteral("5"));
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(p.lastText(), mensagem.arg(campo));
    }
    {
        // Cleared so the voucher's check is judged only on its own messages.
        p.clear();
        TfrmInclusaoVale w;
        w.show();
        w.btnNovo->click();
        QTest::keyClicks(w.edtCodFunc, QStringLiteral("21"));
        QVERIFY(w.edtCodFuncExit());
        w.edtDtVenc->setText(DataBr::format(hoje));
        QTest::keyClicks(w.edtValor, digitado);
        QTest::keyClicks(w.memHistorico, QStringLiteral("ADIANTAMENTO"));
        // Yes is queued for any confirmation, and an Abort from the save is swallowed so the
        // counts below still run.
        p.answer(Prompts::Answer::Yes);
        try {
            w.btnSalvarClick();
        } catch (const Abort &) {
        }
        // Any shown text may match, not only the last one; on failure all texts are printed joined
        // by "|".
        QVERIFY2(p.texts().contains(mensagem.arg(QStringLiteral("Valor"))), qPrintable(p.texts().join(u'|')));
    }
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), antes);
    QCOMPARE(fx->count(QStringLiteral("vale")), 0);
}

// Loads 5001 payables in the background, then blocks a search with a table lock from a second
// connection. It checks the waiting notice, cancelling, and a result held back while a pop-up menu
// is open.
void TestJanelaContasPagar::aLongSearchShowsItsProgressAndIsCancelled()
{
    LeituraEmFundo::setAguardaNaChamada(false);
    // The scope guard restores waiting at the call even when a failed check leaves the test early.
    const auto volta = qScopeGuard([] { LeituraEmFundo::setAguardaNaChamada(true); });
    // Counts statements from other connections in this database that read from contaspagar, which
    // is the window's search waiting on the server; the test's own connection is excluded.
    const auto esperando = [this] {
        return fx->db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST"
                                   " WHERE DB = DATABASE() AND INFO LIKE '%FROM contaspagar%' AND ID <> CONNECTION_ID()"))
            .toInt();
    };
    PromptsDouble p;
    // Far more payables than a first page; the employee's falls due first, so it heads the list.
    fx->db().execute(QStringLiteral("INSERT INTO contaspagar (codfornec, dtlancamento, dtvencimento, valor, historico,"
                                    " codconta, quitado) SELECT 10, ?, ? + INTERVAL seq DAY, seq, 'CONTA', 5, 'N'"
                                    " FROM seq_1_to_5000"),
                     {hoje, hoje});
    // Due 30 days ago, ahead of the generated payables that fall due from tomorrow, so it sorts
    // first; 5000 plus this one makes 5001.
    const qint64 doFuncionario = contaAPagar(*fx, {{"codfunc", 21}, {"dtvencimento", hoje.addDays(-30)}});
    TfrmCadastroContasAPagar w;
    w.show();
    // The notice frame lives inside the grid and is found by its object name.
    QFrame *aviso = w.DBGrid1->findChild<QFrame *>(QStringLiteral("avisoPesquisa"));
    QVERIFY(aviso);

    // The list may show its first page before the rest, but the count is only ever the whole list's.
    QElapsedTimer relogio;
    // Events are processed in 5 ms slices up to EsperaTravada. While only part of the list has
    // arrived, the label must read "...".
    relogio.start();
    while (w.lista->rowCount() < 5001 && relogio.elapsed() < EsperaTravada) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (w.lista->rowCount() > 0 && w.lista->rowCount() < 5001)
            QCOMPARE(w.lblQuantidade->text(), QStringLiteral("Quantidade: ..."));
    }
    QCOMPARE(w.lista->rowCount(), 5001);
    QCOMPARE(w.lblQuantidade->text(), QStringLiteral("Quantidade: 5001"));
    QCOMPARE(w.lista->valor(0, QStringLiteral("coddebito")).toLongLong(), doFuncionario);

    // Another station holds the payables: the value search waits on the server, and after a
    // moment the window says so over its list, while it still takes keys.
    w.ComboBox1->setCurrentIndex(int(FiltroContasPagar::Valor));
    // The second connection holds WRITE locks on payables and both name tables, so the window's
    // read cannot finish.
    Database outra(QStringLiteral("trava-contaspagar"));
    outra.open(fx->settings());
    outra.execute(QStringLiteral("LOCK TABLES contaspagar WRITE, cadfornec WRITE, cadfunc WRITE"));
    QTest::keyClicks(w.MaskEdit1, QStringLiteral("1"));
    // Typing "1" starts the value search, which blocks, and the notice appears.
    QTRY_VERIFY_WITH_TIMEOUT(aviso->isVisible(), EsperaTravada);
    QTest::keyClicks(w.MaskEdit1, QStringLiteral("5"));
    // Keys still reach the filter while the search waits, giving "15".
    QCOMPARE(w.MaskEdit1->text(), QStringLiteral("15"));
    QVERIFY(esperaAte([&] { return esperando() > 0; }));
    fotografa(w, QStringLiteral("TfrmCadastroContasAPagar_pesquisando"));

    // "Cancelar" kills it on the server (the lock held, it could not end otherwise); the payables
    // shown before stay, with their count.
    aviso->findChild<QPushButton *>(QStringLiteral("btnCancelarPesquisa"))->click();
    // Cancel hides the notice at once; the waiting statement then disappears from the server.
    QVERIFY(!aviso->isVisible());
    QVERIFY(esperaAte([&] { return esperando() == 0; }));
    QCOMPARE(w.lista->rowCount(), 5001);
    QCOMPARE(w.lblQuantidade->text(), QStringLiteral("Quantidade: 5001"));

    // A search that ends while the list's pop-up menu is open waits for it to close: the pay-off
    // chosen there acts on the payable the menu was opened on.
    QTest::keyClick(w.MaskEdit1, Qt::Key_Backspace);
    // Backspace left "1", starting a new search still blocked by the lock; row 0 is selected
    // before the menu opens on it.
    w.DBGrid1->setCurrentIndex(w.lista->index(0, 0));
    emit w.DBGrid1->customContextMenuRequested(QPoint(5, 5));
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() == w.PopupMenu2, EsperaTravada);
    // The search waits on the server, then is let go and read: its answer, held, does not change
    // the list under the menu.
    QVERIFY(esperaAte([&] { return esperando() > 0; }));
    // The lock is released only once the search is waiting, then the test waits for it to finish
    // and a further second.
    outra.execute(QStringLiteral("UNLOCK TABLES"));
    QVERIFY(esperaAte([&] { return esperando() == 0; }));
    QTest::qWait(1000);
    // The finished result is held while the menu is open, so the list is unchanged.
    QCOMPARE(w.lista->rowCount(), 5001);
    // The second menu action is the pay-off.
    QAction *baixa = w.PopupMenu2->actions().at(1);
    QCOMPARE(baixa->text(), QStringLiteral("Baixa de Contas a Pagar"));
    std::optional<qint64> paraBaixa;
    noModal<TfrmBaixaDeTituloAPagar>(this, [&](TfrmBaixaDeTituloAPagar *b) { paraBaixa = b->edtCodigo->text().toLongLong(); });
    QTest::mouseClick(w.PopupMenu2, Qt::LeftButton, {}, w.PopupMenu2->actionGeometry(baixa).center());
    // The dialog opens on the employee's payable, the row the menu was opened on.
    QCOMPARE(paraBaixa.value_or(0), doFuncionario);

    // Then the list is read again for the search typed: the one payable of value 1.
    QTRY_COMPARE_WITH_TIMEOUT(w.lblQuantidade->text(), QStringLiteral("Quantidade: 01"), EsperaTravada);
    // Once the menu closes, the held search runs for "1" and finds the single payable of value 1.
    QCOMPARE(w.lista->valor(0, QStringLiteral("valor")).toDouble(), 1.0);
    QVERIFY(!aviso->isVisible());
    // The whole sequence shows no prompt.
    QVERIFY(p.shown.isEmpty());
}

TALISCAR_TEST(TestJanelaContasPagar)
#include "tst_janelacontaspagar.moc"
