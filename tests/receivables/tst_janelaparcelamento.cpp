/*
 * Tests the caixa installment window, with its release dialog, against a fixture database of a
 * store plan. `init` refills the plan, opens the caixa as user caixa 5, and routes every printed
 * report into `impressos` instead of a viewer. `abreNoCaixa` points the cash context at one
 * receivable and counts each refresh of the pending list. The tests choose tenders by typing into
 * the closed combo, add lines with `Button1`, and leave with ESC or `close`. They then check
 * messages, `cadformapag` lines, the resulting receivables, the printed contract and the
 * supervisor release.
 */
#include "Campos.h"
#include "LojaPlano.h"
#include "Modal.h"
#include "PageReport.h"
#include "PasswordHash.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "ULiberacaoParcelamento.h"
#include "UParcelamentoCaixa.h"
#include "Visualizacao.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

// The installment window offscreen: a tender chosen by keyboard, an amount split and the plan
// left with ESC; a cash order released by a supervisor.
class TestJanelaParcelamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void splitByKeyboardAndLeave();
    void linesPastCentsOrTheMaximumAreRefused();
    void promissoryPlanPrintsTheContract();
    void cashOrderReleased();

private:
    // Makes `codrec`'s row the current pending item and counts each `atualizaPendentes` call in
    // `releituras`.
    void abreNoCaixa(qint64 codrec);
    static void escolhe(TfrmParcelamentoCaixa &w, const QString &inicio);
    std::unique_ptr<DbFixture> fx;
    LojaPlano loja;
    // Reports the window sends to the viewer, in order.
    QList<PageReport> impressos;
    // How many times the window asked for the pending list to be reloaded.
    int releituras = 0;
};

void TestJanelaParcelamento::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    setBancoDados(&fx->db());
}

void TestJanelaParcelamento::init()
{
    loja.preenchePlano();
    LojaCaixa::entraNoCaixa();
    sessao().CodCaixaUsuario = QStringLiteral("5");
    impressos.clear();
    releituras = 0;
    // The lambda captures `this`, so `cleanup` installs an empty viewer to keep it from being
    // called after the test.
    setVisualizadorRelatorio([this](const PageReport &r) { impressos << r; });
}

void TestJanelaParcelamento::cleanup()
{
    setVisualizadorRelatorio({});
    contexto() = Contexto();
}

void TestJanelaParcelamento::abreNoCaixa(qint64 codrec)
{
    contexto().caixa = ContextoCaixa();
    contexto().caixa->pendenteAtual = fx->db().row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {codrec});
    contexto().caixa->atualizaPendentes = [this] { ++releituras; };
}

// The tender typed on the closed list, as the keyboard chooses it.
void TestJanelaParcelamento::escolhe(TfrmParcelamentoCaixa &w, const QString &inicio)
{
    w.DBLookupComboBox1->setFocus();
    // A new search, not the continuation of the last one typed.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(w.DBLookupComboBox1, inicio);
    // A failure here returns from `escolhe` only; the calling test records the failure and
    // continues.
    QVERIFY2(w.DBLookupComboBox1->currentText().startsWith(inicio), qPrintable(w.DBLookupComboBox1->currentText()));
}

void TestJanelaParcelamento::splitByKeyboardAndLeave()
{
    const qint64 codrec = loja.pendente(1001, 100.0);
    abreNoCaixa(codrec);
    PromptsDouble p;
    TfrmParcelamentoCaixa w;
    w.show();
    // Showing the window narrows the pending list to this receivable; leaving clears the filter
    // again.
    QCOMPARE(contexto().caixa->filtroCodrec, std::optional<qint64>(codrec));
    QCOMPARE(w.Label4->text(), QStringLiteral("MARIA SILVA"));
    QCOMPARE(w.Label3->text(), QStringLiteral("100,00"));
    QCOMPARE(w.edtValor->text(), QStringLiteral("100,00"));
    escolhe(w, QStringLiteral("DI"));
    // A cash tender takes no due date.
    QVERIFY(!w.edtVencimento->isEnabled());
    // 100 in 3 parts is 33.33 + 33.33, and the last part takes the rest: 100 − 66.66 = 33.34.
    w.edtQtParcelas->setValue(3);
    w.Button1->click();
    QVERIFY2(p.shown.isEmpty(), qPrintable(p.texts().join('|')));
    QCOMPARE(w.lblQtde->text(), QStringLiteral("3"));
    QCOMPARE(w.lblSaldo->text(), QStringLiteral("0,00"));
    // After a line is added, the count resets to 1 and the next installment number moves to 4.
    QCOMPARE(w.edtQtParcelas->value(), 1);
    QCOMPARE(w.edtParcela->text(), QStringLiteral("4"));
    fotografa(w, QStringLiteral("TfrmParcelamentoCaixa"));
    // ESC closes the window and writes the receivables. No `cadformapag` line remains, nothing is
    // printed for cash, and the pending list is reloaded at least twice.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT GROUP_CONCAT(vlliq ORDER BY parcela) FROM contasreceber WHERE numped = 1001"))
                 .toString(),
             QStringLiteral("33.33,33.33,33.34"));
    QCOMPARE(fx->count(QStringLiteral("cadformapag")), 0);
    QVERIFY(impressos.isEmpty());
    QVERIFY(!contexto().caixa->filtroCodrec);
    QVERIFY(releituras >= 2);
}

void TestJanelaParcelamento::linesPastCentsOrTheMaximumAreRefused()
{
    // "33,333" three times used to become receivables of 33,333.
    const qint64 codrec = loja.pendente(1001, 100.0);
    abreNoCaixa(codrec);
    PromptsDouble p;
    TfrmParcelamentoCaixa w;
    w.show();
    escolhe(w, QStringLiteral("DI"));
    // Each bad value must give exactly its own message and add no line.
    for (const auto &[digitado, mensagem] :
         {std::pair{QStringLiteral("33,333"), QStringLiteral("O campo \"VALOR A PARCELAR\" aceita no máximo 2 casas decimais.")},
          std::pair{QStringLiteral("99999999999"),
                    QStringLiteral("O campo \"VALOR A PARCELAR\" aceita no máximo 99.999.999,99.")}}) {
        p.clear();
        w.edtValor->selectAll();
        QTest::keyClicks(w.edtValor, digitado);
        // The field keeps what was typed, so the refusal comes from the check behind `Button1`.
        QCOMPARE(w.edtValor->text(), digitado);
        w.Button1->click();
        QCOMPARE(p.texts(), QStringList{mensagem});
        QCOMPARE(fx->count(QStringLiteral("cadformapag")), 0);
    }
    w.edtValor->selectAll();
    QTest::keyClicks(w.edtValor, QStringLiteral("33,33"));
    w.Button1->click();
    // Two decimals are accepted and stored as 33.33.
    QCOMPARE(fx->count(QStringLiteral("cadformapag"), QStringLiteral("valor = 33.33")), 1);
}

void TestJanelaParcelamento::promissoryPlanPrintsTheContract()
{
    const qint64 codrec = loja.pendente(1011, 100.0);
    abreNoCaixa(codrec);
    PromptsDouble p;
    TfrmParcelamentoCaixa w;
    w.show();
    escolhe(w, QStringLiteral("DI"));
    // A cash line of 60, then a promissory of 40 in 4 installments, gives 1 + 4 = 5 lines.
    w.edtValor->setText(QStringLiteral("60,00"));
    w.Button1->click();
    escolhe(w, QStringLiteral("PR"));
    QVERIFY(w.edtVencimento->isEnabled());
    w.edtValor->setText(QStringLiteral("40,00"));
    w.edtQtParcelas->setValue(4);
    w.Button1->click();
    QCOMPARE(w.lblQtde->text(), QStringLiteral("5"));
    // Bad input stops with a message and writes nothing.
    w.edtValor->setText(QStringLiteral("5,00"));
    // 31 February does not exist, so the date is invalid.
    w.edtVencimento->setText(QStringLiteral("31/02/2025"));
    w.Button1->click();
    QCOMPARE(p.lastText(), QStringLiteral("Informe uma data de vencimento válida (dd/mm/aaaa)."));
    // Zero is outside the allowed range of 1 to 12 installments.
    w.edtQtParcelas->setValue(0);
    w.edtVencimento->setData(QDate::currentDate());
    w.Button1->click();
    QCOMPARE(p.lastText(), QStringLiteral("A quantidade de parcelas deve ser de 1 a 12."));
    // Neither bad attempt added a line; the count stays at 5.
    QCOMPARE(fx->count(QStringLiteral("cadformapag")), 5);
    p.clear();
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY2(p.shown.isEmpty(), qPrintable(p.texts().join('|')));
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("numped = 1011")), 5);
    // The promissory plan prints exactly one report when the window is left.
    QCOMPARE(impressos.size(), 1);
    int direita = 0;
    // Counts non-bold texts with anchor 60 in rows 17 to 21 of the first printed report.
    for (const PageReport::Text &t : impressos.first().texts())
        direita += t.row >= 17 && t.row < 22 && t.anchor == 60 && !t.style.bold;
    QCOMPARE(direita, 3);
}

void TestJanelaParcelamento::cashOrderReleased()
{
    // Requires a supervisor release for installments on this order.
    fx->db().execute(QStringLiteral("UPDATE paramgerais SET LeberarParcelamento = 'S'"));
    // Supervisor whose stored password is the hash of "chefe" and who has `LiberaPreco` set.
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 40},
                                              {"login", "SUPER"},
                                              {"senha", PasswordHash::make(QStringLiteral("chefe"))},
                                              {"LiberaPreco", "S"}});
    const qint64 codrec = loja.pendente(1021, 100.0);
    abreNoCaixa(codrec);
    PromptsDouble p;
    TfrmParcelamentoCaixa w;
    w.show();
    QVERIFY(w.btnAutorizar->isVisible());
    // Before release only 2 tenders are offered; after release there are 12.
    QCOMPARE(w.DBLookupComboBox1->count(), 2);
    // Drives the dialog `btnAutorizar` opens. The wrong password gives one message; the right one,
    // confirmed with Return, releases the order even though the login is typed as "super" against
    // the stored "SUPER".
    noModal<TfrmLiberacaoParcelamento>(this, [](TfrmLiberacaoParcelamento *l) {
        QTest::keyClicks(l->edtLogin, QStringLiteral("super"));
        QTest::keyClicks(l->edtSenha, QStringLiteral("errada"));
        l->btnSalvar->click();
        l->edtSenha->clear();
        QTest::keyClicks(l->edtSenha, QStringLiteral("chefe"));
        QTest::keyClick(l->edtSenha, Qt::Key_Return);
        fotografa(*l, QStringLiteral("TfrmLiberacaoParcelamento"));
    });
    w.btnAutorizar->click();
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Login ou Senha incorreta!")});
    QVERIFY(w.ParcelamentoLiberado());
    QVERIFY(!w.btnAutorizar->isVisible());
    QCOMPARE(w.DBLookupComboBox1->count(), 12);
    // The release writes one system log row.
    QCOMPARE(fx->count(QStringLiteral("log_sistema")), 1);
    // Closing without adding lines leaves the original receivable in place.
    w.close();
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec = ?"), {codrec}), 1);
}

TALISCAR_TEST(TestJanelaParcelamento)
#include "tst_janelaparcelamento.moc"
