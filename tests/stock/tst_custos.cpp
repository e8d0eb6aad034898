/*
 * Qt Test cases for the cost calculation: calculaCusto on a fixed example input, and the
 * TfrmCalculoDeCustos window that types, recalculates and saves a product's cost sheet. exemplo is
 * a purchase of 100,00 with ICMS credit, IPI, 10,00 freight with its own credit, and a sale price
 * of 200,00 with four percentage debits. Each window case clears the fixture, inserts one product
 * and logs ANA in with a profile whose OpCalculoCustos is 'S'. The last case writes to the product
 * through the fixture's connection while the sheet is open, to check which concurrent changes a
 * save keeps and which make it refuse.
 */
#include "Custos.h"
#include "DbFixture.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UCalculoDeCustos.h"

#include "Campos.h"
#include "Login.h"
#include "PasswordHash.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

class TestCustos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void thePartsExample();
    void withoutAPriceTheDebitsTakeTheBreakEven();
    void windowTypesSavesAndReadsThousands();
    void aSaveKeepsWhatOthersChangedMeanwhile_data();
    void aSaveKeepsWhatOthersChangedMeanwhile();

private:
    void entraComoAna();
    static EntradaCusto exemplo();
    std::unique_ptr<DbFixture> fx;
};

void TestCustos::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
}

EntradaCusto TestCustos::exemplo()
{
    EntradaCusto e;
    e.pcompra = Money::fromCents(10000);
    e.perccredicms = 12;
    e.percipi = 5;
    e.vlfrete = Money::fromCents(1000);
    e.percredicmsfrete = 12;
    e.punit = Money::fromCents(20000);
    e.percdebicms = 18;
    e.percdebpiscofins = 3;
    e.percustoop = 10;
    e.percomis = 5;
    return e;
}

void TestCustos::thePartsExample()
{
    const ResultadoCusto r = calculaCusto(exemplo());
    // ICMS credit is 12 % of 100,00 = 12,00, freight credit is 12 % of 10,00 = 1,20, and IPI is 5
    // % of 100,00 = 5,00.
    QCOMPARE(r.vlcredicms.toString() + "|" + r.vlcredicmsfrete.toString() + "|" + r.vlipi.toString(),
             QStringLiteral("12,00|1,20|5,00"));
    // 100,00 − 12,00 + 5,00 + 10,00 − 1,20 = 101,80.
    QCOMPARE(r.pcusto.toString(), QStringLiteral("101,80"));
    // The debits add up to 18 + 3 + 10 + 5 = 36 % of the 200,00 price.
    QCOMPARE((r.vldebicms + r.vldebpiscofins + r.vlcustooperacional + r.vlcomissao).toString(), QStringLiteral("72,00"));
    // The break-even price is cost plus debits: 101,80 + 72,00.
    QCOMPARE(r.lucrozero.toString(), QStringLiteral("173,80"));
    QCOMPARE(r.vllucro->toString(), QStringLiteral("26,20"));
    // Profit is 200,00 − 173,80 = 26,20, and 26,20 / 200,00 gives 13,1 %.
    QCOMPARE(*r.perlucro, 13.1);
    // No freight clears its credit.
    EntradaCusto e = exemplo();
    e.vlfrete = Money();
    const ResultadoCusto s = calculaCusto(e);
    // usado holds the inputs as actually applied; with no freight, the freight credit rate used is
    // 0.
    QCOMPARE(s.usado.percredicmsfrete, 0.0);
    QVERIFY(s.vlcredicmsfrete.isZero());
}

void TestCustos::withoutAPriceTheDebitsTakeTheBreakEven()
{
    EntradaCusto e = exemplo();
    e.punit = Money();
    e.lucroZeroAnterior = Money::fromCents(17380);
    const ResultadoCusto r = calculaCusto(e);
    // With no price, the ICMS debit is zero while PIS/COFINS is taken on the previous break-even.
    QVERIFY(r.vldebicms.isZero());
    QCOMPARE(r.vldebpiscofins.toString(), QStringLiteral("5,21")); // 3 % of 173,80 = 5,214
    // Without a price there is no profit value or percentage.
    QVERIFY(!r.vllucro && !r.perlucro);
}

void TestCustos::entraComoAna()
{
    fx->insert(QStringLiteral("cadperfil"), {{"codperfil", 1}, {"perfil", "ADM"}, {"OpCalculoCustos", "S"}});
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 3}, {"login", "ANA"}, {"senha", PasswordHash::make("x")},
                                              {"perfil", 1}, {"status", "S"}});
    sessao() = Sessao();
    QCOMPARE(entrar(fx->db(), sessao(), QStringLiteral("ANA"), QStringLiteral("x")), ResultadoLogin::Ok);
}

void TestCustos::windowTypesSavesAndReadsThousands()
{
    fx->clear();
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 7}, {"descricao", "PNEU ARO 15"}, {"pcompra", 800}, {"qtestoque", 4}});
    entraComoAna();
    PromptsDouble p;
    TfrmCalculoDeCustos w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Editing stays disabled until a product is chosen.
    QVERIFY(!w.btnAlterar->isEnabled());
    w.Edit1->setText(QStringLiteral("PNEU"));
    w.DBGrid1->setCurrentIndex(w.lista->index(0, 0));
    w.DBGrid1DblClick();
    w.btnAlterar->click();
    // Editing puts the focus on the sale price.
    QVERIFY(w.entradas.value("punit")->hasFocus());
    w.entradas.value("punit")->setText(QStringLiteral("1.250,00"));
    // Moving the focus away triggers the recalculation, so fields are read only after the focus
    // leaves them.
    w.entradas.value("percomis")->setFocus();
    QCOMPARE(w.entradas.value("vlmenorpreco")->text(), QStringLiteral("1.250,00"));
    w.entradas.value("percomis")->setText(QStringLiteral("2"));
    w.entradas.value("pcompra")->setFocus();
    // 2 % commission on 1.250,00 is 25,00; profit is 1.250,00 − 800,00 − 25,00 = 425,00.
    QCOMPARE(w.resultados.value("vlcomissao")->text(), QStringLiteral("25,00"));
    QCOMPARE(w.resultados.value("vllucro")->text(), QStringLiteral("425,00"));
    fotografa(w, QStringLiteral("TfrmCalculoDeCustos"));
    w.btnSalvar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Alteração salva com sucesso."));
    const Row r = fx->db().row(QStringLiteral("SELECT * FROM cadprod WHERE codprod = 7")).value();
    QCOMPARE(r.number("punit"), 1250.0);
    QCOMPARE(r.number("vllucro"), 425.0);
    // Commission flag 'S', login ANA and user code 3, joined into one string.
    QCOMPARE(r.text("comissionado") + r.text("loginusuariocusto") + r.text("usuariocusto"), QStringLiteral("SANA3"));
    QCOMPARE(r.value("dtultcusto").toDate(), QDate::currentDate());
    // Saving the cost sheet leaves the stock as it was.
    QCOMPARE(r.number("qtestoque"), 4.0);
}

void TestCustos::aSaveKeepsWhatOthersChangedMeanwhile_data()
{
    QTest::addColumn<QString>("meanwhile"); // what another station writes while the sheet is open
    QTest::addColumn<QString>("campo");     // the field the user changes
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");  // the last message
    QTest::addColumn<QString>("produto");   // qtestoque/punit/percomis afterwards
    const QString salvo = QStringLiteral("Alteração salva com sucesso.");
    const QString alterado =
        QStringLiteral("Este produto foi alterado em outra estação depois de aberto aqui. Cancele e abra-o de novo.");
    // Another station adds 10 to the stock while the user changes only the commission; the save
    // keeps the new stock of 14.
    QTest::newRow("goods received") << "UPDATE cadprod SET qtestoque = qtestoque + 10" << "percomis" << "2" << salvo
                                    << "14/100/2";
    QTest::newRow("stock typed") << "" << "qtestoque" << "6" << salvo << "6/100/0";
    // The user types a stock over a stock that changed elsewhere, so the save is refused and 14
    // remains.
    QTest::newRow("stock typed over goods received") << "UPDATE cadprod SET qtestoque = qtestoque + 10" << "qtestoque"
                                                     << "6" << alterado << "14/100/0";
    // A price changed elsewhere refuses the save even though only the commission was edited.
    QTest::newRow("price changed elsewhere") << "UPDATE cadprod SET punit = 130" << "percomis" << "2" << alterado
                                             << "4/130/0";
    // With the row deleted, the query below finds nothing and the expected text is empty.
    QTest::newRow("product gone") << "DELETE FROM cadprod" << "percomis" << "2"
                                  << "Este produto não existe mais." << "";
}

void TestCustos::aSaveKeepsWhatOthersChangedMeanwhile()
{
    QFETCH(QString, meanwhile);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);
    QFETCH(QString, produto);
    fx->clear();
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 7}, {"descricao", "PNEU"}, {"pcompra", 50}, {"punit", 100},
                                           {"percomis", 0}, {"qtestoque", 4}});
    entraComoAna();
    PromptsDouble p;
    TfrmCalculoDeCustos w;
    w.show();
    w.Edit1->setText(QStringLiteral("PNEU"));
    w.DBGrid1->setCurrentIndex(w.lista->index(0, 0));
    w.DBGrid1DblClick();
    w.btnAlterar->click();
    w.entradas.value(campo)->setText(valor);
    // Runs between opening and saving, through the fixture's own connection.
    if (!meanwhile.isEmpty())
        fx->db().execute(meanwhile);
    w.btnSalvar->click();
    QCOMPARE(p.lastText(), mensagem);
    QString depois;
    // IFNULL makes a NULL commission print as 0.
    if (const auto r = fx->db().row(QStringLiteral("SELECT qtestoque, punit, IFNULL(percomis, 0) percomis FROM cadprod")))
        depois = QStringLiteral("%1/%2/%3").arg(r->number("qtestoque")).arg(r->number("punit")).arg(r->number("percomis"));
    QCOMPARE(depois, produto);
}

TALISCAR_TEST(TestCustos)
#include "tst_custos.moc"
