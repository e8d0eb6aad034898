/*
 * Exercises the tender exchange opened from the receivables desk, and also FinalizaTroca called
 * directly, against the test database. The titles selected on the desk set the dialog's value, and
 * its discount and payment lines build new titles. Leaving with the balance at zero removes the
 * selected titles in favour of those new titles and prints a receipt. Leaving short of the total,
 * choosing settled titles, or refusing the two-customer question writes nothing. The tests check
 * this through row counts and fingerprints of the affected tables, prompt texts recorded by
 * PromptsDouble, and reports captured in impressos.
 */
#include "Campos.h"
#include "Falhas.h"
#include "LojaRecebimento.h"
#include "Modal.h"
#include "PageReport.h"
#include "PromptsDouble.h"
#include "Recusa.h"
#include "RegistroReceber.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "TrocaNumerarios.h"
#include "URecebimentoCaixa.h"
#include "UTrocaNumerarios.h"
#include "Visualizacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

// The tender exchange offscreen, opened from the desk's "Troca de Numerários": the discount and
// the typed values refused where they cannot be read, the lines added, the exchange completed
// and its receipt printed after the commit.
class TestJanelaTroca : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void exchangeFromTheDesk();
    void leavingWithoutLinesWritesNothing();
    void onlyOpenTitlesAreExchanged();
    void standAloneTitleExchanged();
    void twoCustomersAskedFirst();

private:
    // Opens the exchange from the desk over Maria's two titles and runs `acao` on it.
    void abreTroca(const std::function<void(TfrmTrocaNumerarios *)> &acao);
    // Shared by all tests. It is created in initTestCase, and loja and the global database point
    // into it.
    std::unique_ptr<DbFixture> fx;
    // Built without a fixture; initTestCase gives it one before any title is made.
    LojaRecebimento loja{nullptr};
    QList<PageReport> impressos;
    // Maria's two titles from init. Their sum is the 150,00 the exchange opens with.
    qint64 t1 = 0, t2 = 0;
};

void TestJanelaTroca::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    setBancoDados(&fx->db());
    registraJanelasReceber();
}

void TestJanelaTroca::init()
{
    loja.preenche();
    fx->insert(QStringLiteral("bancos"), {{"codbanco", 1}, {"banco", "BANCO DO BRASIL"}});
    // Order 500 for Maria is the order the exchange shows for her titles, both as lblPedido and in
    // the history.
    fx->insert(QStringLiteral("pedido"), {{"numped", 500}, {"codcli", LojaRecebimento::Maria}, {"dtfatura", QDate(2026, 11, 1)}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 500}, {"codcli", LojaRecebimento::Maria}});
    // t1 keeps the default value, which with t2's 50,00 comes to 150,00.
    t1 = loja.titulo({{"VlComissao", 5.0}});
    t2 = loja.titulo({{"parcela", "2"}, {"vlliq", 50.0}, {"VlComissao", 2.5}, {"dtvencimento", QDate(2026, 12, 29)}});
    sessao() = Sessao();
    sessao().CodEmpresaAtual = QStringLiteral("1");
    sessao().CodUsuarioLogado = QStringLiteral("21");
    sessao().UsuarioLogado = QStringLiteral("ANA");
    sessao().CodFuncionario = QStringLiteral("31");
    sessao().CaixaAberto = QStringLiteral("S");
    contexto() = Contexto();
    contexto().caixa = ContextoCaixa();
    impressos.clear();
    // Reports are captured instead of shown; cleanup removes the viewer.
    setVisualizadorRelatorio([this](const PageReport &r) { impressos << r; });
}

void TestJanelaTroca::cleanup()
{
    setVisualizadorRelatorio({});
    contexto() = Contexto();
}

void TestJanelaTroca::abreTroca(const std::function<void(TfrmTrocaNumerarios *)> &acao)
{
    TfrmRecebimentoCaixa desk;
    desk.show();
    QTest::keyClicks(desk.edt, QStringLiteral("maria"));
    // Both of Maria's titles must be listed, or the selection below would not be t1 and t2.
    QCOMPARE(desk.qryTitulosAberto->rowCount(), 2);
    // A current row is set before selectAll, so the exchange has a current title as well as a
    // selection.
    desk.DBGrid1->setCurrentIndex(desk.DBGrid1->model()->index(0, 0));
    desk.DBGrid1->selectAll();
    bool viu = false;
    noModal<TfrmTrocaNumerarios>(this, [&](TfrmTrocaNumerarios *j) {
        viu = true;
        acao(j);
    });
    // The handler returns only after the dialog closes, so callers check the database right after.
    desk.TrocadeNumerarios1Click();
    // Fails the test if the handler refused to open the dialog.
    QVERIFY(viu);
}

void TestJanelaTroca::exchangeFromTheDesk()
{
    PromptsDouble p;
    abreTroca([&](TfrmTrocaNumerarios *j) {
        QCOMPARE(j->lblValor->text(), QStringLiteral("150,00"));
        QCOMPARE(j->lblPedido->text(), QStringLiteral("500"));
        QCOMPARE(j->edtHistorico->text(), QStringLiteral("PARCELA DO PEDIDO 500"));
        // Each bad discount is refused and leaves the value at 150,00: unreadable text, a negative
        // amount, and one cent above the titles' sum.
        for (const QString &ruim : {QStringLiteral("abc"), QStringLiteral("-10"), QStringLiteral("150,01")}) {
            j->edtDesconto->setText(ruim);
            QVERIFY2(!j->edtDescontoExit(), qPrintable(ruim));
            QCOMPARE(j->lblValor->text(), QStringLiteral("150,00"));
        }
        // 10,00 off 150,00 leaves 140,00.
        j->edtDesconto->setText(QStringLiteral("10,00"));
        QVERIFY(j->edtDescontoExit());
        QCOMPARE(j->lblValor->text(), QStringLiteral("140,00"));
        // A second discount counts from the titles' sum, not from what the first left.
        j->edtDesconto->setText(QStringLiteral("145,00"));
        // 150,00 − 145,00 = 5,00. Counting from 140,00 instead would have gone below zero.
        QVERIFY(j->edtDescontoExit());
        QCOMPARE(j->lblValor->text(), QStringLiteral("5,00"));
        j->edtDesconto->setText(QStringLiteral("10,00"));
        QVERIFY(j->edtDescontoExit());
        // Back to 10,00 off, the discount the receipt later reflects in its 140,00.
        QCOMPARE(j->lblSaldo->text(), QStringLiteral("0,00"));

        j->DBLookupComboBox1->setCurrentIndex(j->DBLookupComboBox1->findText(QStringLiteral("DINHEIRO")));
        // CloseUp is called by hand so the dialog applies the chosen tender, as it would when the
        // list closes.
        j->DBLookupComboBox1CloseUp();
        // 1e3 must not be read as a number, and 0 parcels is refused. Each attempt must raise a
        // message and write no line.
        for (const auto &[valor, qt] : {std::pair{QStringLiteral("1e3"), 1}, std::pair{QStringLiteral("100,00"), 0}}) {
            j->edtValor->setText(valor);
            j->edtQtParcelas->setValue(qt);
            p.clear();
            j->Button1Click();
            QVERIFY2(!p.texts().isEmpty(), qPrintable(valor + QLatin1Char('/') + QString::number(qt)));
            QCOMPARE(fx->count(QStringLiteral("cadformapag")), 0);
        }
        j->edtQtParcelas->setValue(1);
        j->edtValor->setText(QStringLiteral("100,00"));
        j->Button1Click();
        // A valid cash line is written to cadformapag at once, tied to order 500.
        QCOMPARE(fx->count(QStringLiteral("cadformapag"), QStringLiteral("tipo = 2 AND numped = 500")), 1);
        // Once a line exists, the discount can no longer be changed.
        QVERIFY(!j->edtDesconto->isEnabled());
        // 140,00 − 100,00 = 40,00 still to cover.
        QCOMPARE(j->lblSaldo->text(), QStringLiteral("40,00"));

        j->DBLookupComboBox1->setCurrentIndex(j->DBLookupComboBox1->findText(QStringLiteral("CHEQUE")));
        j->DBLookupComboBox1CloseUp();
        // Choosing CHEQUE enables the cheque fields.
        QVERIFY(j->edtNumCheque->isEnabled());
        // Cheque and bank numbers take digits only.
        j->edtNumCheque->clear();
        QTest::keyClicks(j->edtNumCheque, QStringLiteral("1a2-3"));
        QCOMPARE(j->edtNumCheque->text(), QStringLiteral("123"));
        j->edtNumBanco->clear();
        QTest::keyClicks(j->edtNumBanco, QStringLiteral("B1"));
        QCOMPARE(j->edtNumBanco->text(), QStringLiteral("1"));
        j->edtVencimento->setDate(QDate(2027, 1, 14));
        j->edtValor->setText(QStringLiteral("40,00"));
        j->Button1Click();
        // The 40,00 cheque line covers the rest, leaving two lines in the grid.
        QCOMPARE(j->lblSaldo->text(), QStringLiteral("0,00"));
        QCOMPARE(j->qryParcelas->rowCount(), 2);
        fotografa(*j, QStringLiteral("troca_numerarios"));
        p.clear();
        // Leaving with the balance at zero completes the exchange without any question.
        j->btnSairClick();
        QVERIFY2(p.texts().isEmpty(), qPrintable(p.texts().join('|')));
    });
    // t1 and t2 are gone. In their place are one title settled today for the cash and one cheque
    // title of 40,00 with StatusCH 'CP'.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec IN (?, ?)"), {t1, t2}), 0);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("tipo = 'R' AND dtquitacao = CURRENT_DATE AND vlliq = 100")), 1);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("tipo = 'R' AND StatusCH = 'CP' AND vlliq = 40")), 1);
    QCOMPARE(fx->count(QStringLiteral("cadmovimento")), 2);
    QCOMPARE(fx->count(QStringLiteral("portador")), 2);
    // One receipt, for the 140,00 after the discount, with the amount in words and the order
    // number.
    QCOMPARE(impressos.size(), 1);
    QStringList textos;
    for (const PageReport::Text &t : impressos.first().texts())
        textos << t.text;
    QVERIFY2(textos.contains(QStringLiteral("140,00 (cento e quarenta Reais)")), qPrintable(textos.join('|')));
    QVERIFY(textos.contains(QStringLiteral("referente ao título 500.")));
}

void TestJanelaTroca::leavingWithoutLinesWritesNothing()
{
    PromptsDouble p;
    // Fingerprint of every table the exchange can touch.
    const QString antes = impressaoDigital(fx->db(), {"contasreceber", "cadformapag", "credcli", "cadmovimento"});
    abreTroca([&](TfrmTrocaNumerarios *j) {
        j->edtDesconto->setText(QStringLiteral("10,00"));
        QVERIFY(j->edtDescontoExit());
        // Leaving with only a discount typed must write and print nothing.
        j->btnSairClick();
    });
    QCOMPARE(impressaoDigital(fx->db(), {"contasreceber", "cadformapag", "credcli", "cadmovimento"}), antes);
    QVERIFY(impressos.isEmpty());
    // Lines short of the total, thrown away on Yes: the titles stay as they were.
    abreTroca([&](TfrmTrocaNumerarios *j) {
        j->DBLookupComboBox1->setCurrentIndex(j->DBLookupComboBox1->findText(QStringLiteral("DINHEIRO")));
        j->DBLookupComboBox1CloseUp();
        j->edtValor->setText(QStringLiteral("100,00"));
        // The line is written to cadformapag while the dialog is still open, so discarding must
        // remove it again.
        j->Button1Click();
        QCOMPARE(fx->count(QStringLiteral("cadformapag")), 1);
        // Yes answers the question checked below and throws the partial lines away.
        p.answer(Prompts::Answer::Yes);
        j->btnSairClick();
        QCOMPARE(p.lastText(), QStringLiteral("Por favor informe o resto das parcelas, caso contrário excluirei todo o parcelamento."
                                              " Deseja realmente fechar esta rotina?"));
    });
    // Everything the line wrote has been undone, cadformapag included.
    QCOMPARE(impressaoDigital(fx->db(), {"contasreceber", "cadformapag", "credcli", "cadmovimento"}), antes);
    QVERIFY(impressos.isEmpty());
}

// With "MOSTRAR QUITADOS" the desk lists settled titles; they are never exchanged (the debt would
// be created again), so the exchange does not open and nothing changes.
void TestJanelaTroca::onlyOpenTitlesAreExchanged()
{
    // A third title for Maria, already settled.
    const qint64 quitado = loja.titulo({{"parcela", "3"}, {"dtquitacao", QDate(2026, 12, 1)}});
    PromptsDouble p;
    const QString antes = impressaoDigital(fx->db(), {"contasreceber", "cadformapag", "cadmovimento", "credcli"});
    TfrmRecebimentoCaixa desk;
    desk.show();
    // With this box checked, the list filtered by maria holds just the settled title.
    desk.CheckBox1->setChecked(true);
    QTest::keyClicks(desk.edt, QStringLiteral("maria"));
    QCOMPARE(desk.qryTitulosAberto->rowCount(), 1);
    desk.DBGrid1->selectAll();
    bool viu = false;
    {
        QObject guarda; // a window that never opens leaves no watcher behind
        noModal<TfrmTrocaNumerarios>(&guarda, [&](TfrmTrocaNumerarios *j) {
            viu = true;
            j->DBLookupComboBox1->setCurrentIndex(j->DBLookupComboBox1->findText(QStringLiteral("DINHEIRO")));
            j->DBLookupComboBox1CloseUp();
            j->edtValor->setText(QStringLiteral("100,00"));
            j->Button1Click();
            j->btnSairClick();
        });
        // The handler refuses before opening the dialog, so the callback never runs.
        desk.TrocadeNumerarios1Click();
    }
    QVERIFY(!viu);
    QCOMPARE(p.lastText(), QStringLiteral("Só títulos em aberto podem ser trocados. Desmarque \"MOSTRAR QUITADOS\" e "
                                          "selecione os títulos de novo."));
    QCOMPARE(impressaoDigital(fx->db(), {"contasreceber", "cadformapag", "cadmovimento", "credcli"}), antes);
    // The completion refuses them as well.
    Troca t;
    t.numped = 500;
    t.codcli = LojaRecebimento::Maria;
    t.codrecs = {quitado};
    // Called directly with the settled title, FinalizaTroca throws Recusa and writes nothing.
    QVERIFY_THROWS_EXCEPTION(Recusa, FinalizaTroca(fx->db(), t, QuemConclui{21, QStringLiteral("ANA"), 1, 1},
                                                   QuemPorta{31, 21, QStringLiteral("ANA")}));
    QCOMPARE(impressaoDigital(fx->db(), {"contasreceber", "cadformapag", "cadmovimento", "credcli"}), antes);
}

// A stand-alone title (no order) is exchanged like any other: its lines are written without an
// order to lock.
void TestJanelaTroca::standAloneTitleExchanged()
{
    // Jose's 80,00 title with numped 0 and avulso "S". The "jose" filter lists only this title.
    const qint64 avulso = loja.titulo({{"codcli", LojaRecebimento::Jose},
                                       {"numped", 0},
                                       {"avulso", "S"},
                                       {"vlliq", 80.0},
                                       {"historico", "TITULO AVULSO"}});
    PromptsDouble p;
    TfrmRecebimentoCaixa desk;
    desk.show();
    QTest::keyClicks(desk.edt, QStringLiteral("jose"));
    QCOMPARE(desk.qryTitulosAberto->rowCount(), 1);
    desk.DBGrid1->selectAll();
    bool viu = false;
    noModal<TfrmTrocaNumerarios>(this, [&](TfrmTrocaNumerarios *j) {
        viu = true;
        // With no order, the dialog shows 0.
        QCOMPARE(j->lblPedido->text(), QStringLiteral("0"));
        j->DBLookupComboBox1->setCurrentIndex(j->DBLookupComboBox1->findText(QStringLiteral("PROMISSORIA")));
        j->DBLookupComboBox1CloseUp();
        j->edtValor->setText(QStringLiteral("80,00"));
        // 80,00 split into two parcels of the promissory tender.
        j->edtQtParcelas->setValue(2);
        j->Button1Click();
        // No message is raised: a title without an order is not treated as an error.
        QVERIFY2(p.texts().isEmpty(), qPrintable(p.texts().join('|')));
        QCOMPARE(j->qryParcelas->rowCount(), 2);
        j->btnSairClick();
    });
    desk.TrocadeNumerarios1Click();
    QVERIFY(viu);
    // The stand-alone title is replaced by two open 40,00 titles for Jose, also without an order.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec = ?"), {avulso}), 0);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"),
                       QStringLiteral("codcli = ? AND numped = 0 AND vlliq = 40 AND dtquitacao IS NULL"),
                       {LojaRecebimento::Jose}),
             2);
    // cadformapag ends empty once the exchange completes.
    QCOMPARE(fx->count(QStringLiteral("cadformapag")), 0);
    QCOMPARE(impressos.size(), 1);
}

// Titles of two customers: the debt goes to the current title's customer, once the user agreed.
void TestJanelaTroca::twoCustomersAskedFirst()
{
    // Jose's 50,00 title joins Maria's two, for 200,00 across two customers.
    loja.titulo(
        {{"codcli", LojaRecebimento::Jose}, {"numped", 12}, {"vlliq", 50.0}, {"dtvencimento", QDate(2026, 12, 20)}});
    const QString pergunta = QStringLiteral("Os títulos selecionados são de clientes diferentes. O débito ficará com "
                                            "JOSE SOUZA. Continuar?");
    PromptsDouble p;
    TfrmRecebimentoCaixa desk;
    desk.show();
    QCOMPARE(desk.qryTitulosAberto->rowCount(), 3);
    // Jose's row is made current. His is the customer the question names and the debt goes to.
    for (int i = 0; i < desk.qryTitulosAberto->rowCount(); ++i)
        if (desk.qryTitulosAberto->valor(i, QStringLiteral("codcli")).toLongLong() == LojaRecebimento::Jose)
            desk.DBGrid1->setCurrentIndex(desk.DBGrid1->model()->index(i, 0));
    desk.DBGrid1->selectAll();
    // First round No: the dialog must not open. Second round Yes: it opens with Jose's name and
    // the full 200,00.
    for (const bool continua : {false, true}) {
        p.clear();
        p.answer(continua ? Prompts::Answer::Yes : Prompts::Answer::No);
        QString valor;
        {
            // A watcher for each round, destroyed at the end of its scope, so the No round's
            // unused watcher cannot catch the Yes round's dialog.
            QObject guarda;
            noModal<TfrmTrocaNumerarios>(
                &guarda, [&](TfrmTrocaNumerarios *j) { valor = j->lblCliente->text() + '|' + j->lblValor->text(); });
            desk.TrocadeNumerarios1Click();
        }
        QVERIFY2(p.texts().contains(pergunta), qPrintable(p.texts().join('|')));
        // An empty valor shows the dialog never opened after No.
        QCOMPARE(valor, continua ? QStringLiteral("JOSE SOUZA|200,00") : QString());
    }
}

TALISCAR_TEST(TestJanelaTroca)
#include "tst_janelatroca.moc"
