/*
 * Tests the two conciliation windows against a fixture database. Each test starts from the same
 * state: the store data, a points currency, a points limit of 30, and two open receivables of 60
 * and 40 for orders 600 and 601. The first receivable is set as the cash context's current pending
 * item, and both receivables are selected. The tests type tenders into the windows, then check the
 * messages shown and the rows written to `cadformapag`, `contasreceber`, `pedido` and `aprcred`.
 */
#include "Campos.h"
#include "LojaRecebimento.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UParcelamentoConciliacao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The conciliation windows offscreen: the customer's pending totals replaced by the typed plan;
// the points limit of the selected-orders window.
class TestJanelaConciliacao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void customerConciliated();
    void pointsLimitOfTheSelection();

private:
    // Inserts order `numped` for customer Maria, then adds its installment-0 receivable of
    // `valor`, left unsettled, and returns that receivable's `codrec`.
    qint64 pendente(qint64 numped, double valor);
    std::unique_ptr<DbFixture> fx;
    LojaRecebimento loja{nullptr};
    qint64 r1 = 0, r2 = 0;
};

void TestJanelaConciliacao::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    setBancoDados(&fx->db());
}

qint64 TestJanelaConciliacao::pendente(qint64 numped, double valor)
{
    fx->insert(QStringLiteral("pedido"), {{"numped", numped}, {"codcli", LojaRecebimento::Maria}, {"dtfatura", QDate(2026, 12, 1)},
                                          {"tipopedido", "P"}, {"dtpedido", QDate(2026, 12, 1)}, {"pontos", 100.0}});
    // `acertado` is 'N' and `cxencerrado` is null, so the receivable counts as still pending.
    return loja.titulo({{"numped", numped}, {"parcela", "0"}, {"acertado", "N"}, {"vlliq", valor}, {"cxencerrado", QVariant()}});
}

void TestJanelaConciliacao::init()
{
    loja.preenche();
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 20}, {"moeda", "PONTOS"}, {"tipo", "PO"}});
    // The limit of 30 is what `pointsLimitOfTheSelection` hits: 30,01 is refused and 30,00 is
    // accepted.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET limiteMaxParaTroca = 30, CodCliConsumidor = 99"));
    // 60 + 40 gives the 100,00 both windows show in `lblValor`.
    r1 = pendente(600, 60.0);
    r2 = pendente(601, 40.0);
    // Session and context are rebuilt on every run so a previous test's user, company or caixa
    // does not leak in.
    sessao() = Sessao();
    sessao().CodEmpresaAtual = QStringLiteral("1");
    sessao().CodUsuarioLogado = QStringLiteral("21");
    sessao().UsuarioLogado = QStringLiteral("ANA");
    contexto() = Contexto();
    contexto().caixa = ContextoCaixa();
    // The current pending item is r1's row joined with the customer name; `customerConciliated`
    // expects its order, 600, in `lblPedido`.
    contexto().caixa->pendenteAtual =
        fx->db().row(QStringLiteral("SELECT contasreceber.*, cadcliente.cliente FROM contasreceber"
                                    " JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli WHERE codrec = ?"),
                     {r1});
    // The seller is set only on this in-memory row; the new receivable must carry it as
    // `CodVendedor = 9`.
    contexto().caixa->pendenteAtual->set(QStringLiteral("codvendedor"), 9);
    // Both receivables are selected, so the window totals 100.
    contexto().CodRecSelecionados = {r1, r2};
}

void TestJanelaConciliacao::cleanup()
{
    contexto() = Contexto();
}

void TestJanelaConciliacao::customerConciliated()
{
    // Collects every message the window shows; the test requires none.
    PromptsDouble p;
    TfrmParcelamentoConciliacao j;
    j.show();
    QCOMPARE(j.lblValor->text(), QStringLiteral("100,00"));
    QCOMPARE(j.lblPedido->text(), QStringLiteral("600"));
    j.DBLookupComboBox1->setCurrentIndex(j.DBLookupComboBox1->findText(QStringLiteral("PROMISSORIA")));
    j.DBLookupComboBox1CloseUp();
    j.edtVencimento->setDate(QDate(2027, 1, 10)); // a Sunday, kept
    j.edtValor->setText(QStringLiteral("100,00"));
    // One line of 100,00 covers the whole total, so the balance drops to 0,00.
    j.Button1Click();
    QVERIFY2(p.texts().isEmpty(), qPrintable(p.texts().join('|')));
    QCOMPARE(j.lblSaldo->text(), QStringLiteral("0,00"));
    fotografa(j, QStringLiteral("parcelamento_conciliacao"));
    // Leaving commits the plan, so both original receivables are gone. They are replaced by one
    // 'F' receivable for order 600 with the typed due date and seller 9, and two 'E' orders
    // pointing back to 600.
    j.btnSairClick();
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec IN (?, ?)"), {r1, r2}), 0);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"),
                       QStringLiteral("tipo = 'F' AND numped = 600 AND dtvencimento = '2027-01-10' AND CodVendedor = 9")),
             1);
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("tipopedido = 'E' AND NumPedOrig = 600")), 2);
}

void TestJanelaConciliacao::pointsLimitOfTheSelection()
{
    PromptsDouble p;
    TfrmParcelamentoConciliacaoSelecionado j;
    j.show();
    QCOMPARE(j.lblValor->text(), QStringLiteral("100,00"));
    j.DBLookupComboBox1->setCurrentIndex(j.DBLookupComboBox1->findText(QStringLiteral("PONTOS")));
    j.DBLookupComboBox1CloseUp();
    // One cent over the limit of 30 set in `init`.
    j.edtValor->setText(QStringLiteral("30,01"));
    j.Button1Click();
    QCOMPARE(p.lastText(), QStringLiteral("O percentual autorizado está ultraprassado"));
    // A refused line writes nothing.
    QCOMPARE(fx->count(QStringLiteral("cadformapag")), 0);
    j.edtValor->setText(QStringLiteral("30,00"));
    j.Button1Click();
    QCOMPARE(fx->count(QStringLiteral("cadformapag")), 1);
    // A cash line after the points: the limit counts points lines only.
    j.DBLookupComboBox1->setCurrentIndex(j.DBLookupComboBox1->findText(QStringLiteral("DINHEIRO")));
    j.DBLookupComboBox1CloseUp();
    j.edtValor->setText(QStringLiteral("70,00"));
    // Clears earlier messages so only the cash line's messages are checked.
    p.clear();
    j.Button1Click();
    QVERIFY2(p.texts().isEmpty(), qPrintable(p.texts().join('|')));
    QCOMPARE(fx->count(QStringLiteral("cadformapag")), 2);
    // Points and cash lines are due today, the second as the first.
    QCOMPARE(fx->count(QStringLiteral("cadformapag"), QStringLiteral("dtvencimento = ?"), {loja.hoje}), 2);
    QCOMPARE(j.edtVencimento->date(), loja.hoje);
    fotografa(j, QStringLiteral("conciliacao_selecionados"));
    j.btnSairClick();
    // Closing turns the points line and the cash line into two 'F' receivables for order 600, and
    // credits Maria with exactly the 30 points.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("tipo = 'F' AND numped = 600")), 2);
    QCOMPARE(fx->db()
                 .scalar(QStringLiteral("SELECT SUM(Pontos) FROM aprcred WHERE CodCli = ?"), {LojaRecebimento::Maria})
                 .toDouble(),
             30.0);
}

TALISCAR_TEST(TestJanelaConciliacao)
#include "tst_janelaconciliacao.moc"
