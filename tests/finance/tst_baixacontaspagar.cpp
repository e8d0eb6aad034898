/*
 * Tests quitaTitulo, the pay-off of a payable, against the shared finance shop. init rebuilds the
 * shop before each test, contaAPagar adds the payable, and baixa() builds the default pay-off for
 * it. The refusal cases spoil one field or one database state at a time. Each refusal must leave
 * contaspagar byte for byte as it was. A concurrent run on four connections must pay the payable
 * exactly once, and the open list is checked for what it filters and how it orders.
 */
#include "BaixaContasPagar.h"
#include "Database.h"
#include "Falhas.h"
#include "LojaFinanceiro.h"
#include "Recusa.h"
#include "TestMain.h"

#include <QTest>

// Paying off a payable: the paid amount worked out exactly from the stored value, the checks in
// the window's order, and one payment however many stations try.
class TestBaixaContasPagar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void paidWithDiscountAndInterest();
    void refusals_data();
    void refusals();
    void paidOnceFromTwoStations();
    void openList();

private:
    BaixaTitulo baixa(qint64 coddebito) const;
    // Created once in initTestCase and reused; init resets its contents before every test function
    // and every data row.
    std::unique_ptr<DbFixture> fx;
};

void TestBaixaContasPagar::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestBaixaContasPagar::init()
{
    montaLojaFinanceiro(*fx);
}

// Default pay-off: 5,00 discount and 2,50 interest as comma-decimal text, cash tender 1, and bank
// 3 from the fixture. With these, a 100,00 payable pays 100,00 − 5,00 + 2,50 = 97,50.
BaixaTitulo TestBaixaContasPagar::baixa(qint64 coddebito) const
{
    BaixaTitulo b;
    b.coddebito = coddebito;
    b.desconto = QStringLiteral("5,00");
    b.juros = QStringLiteral("2,50");
    b.codmoeda = 1;
    b.codbanco = QStringLiteral("3");
    b.codUsuario = QStringLiteral("3");
    return b;
}

void TestBaixaContasPagar::paidWithDiscountAndInterest()
{
    const qint64 k = contaAPagar(*fx, {{"codfornec", 10}, {"valor", 100.0}});
    QCOMPARE(quitaTitulo(fx->db(), baixa(k), hojeFinanceiro).toString(), QStringLiteral("97,50"));
    // leTituloAPagar returns an optional row; value() relies on the paid payable still being
    // there.
    const Row r = leTituloAPagar(fx->db(), k).value();
    // Stored columns come back with dot decimals and no trailing zeros (2.5, 97.5), unlike the
    // comma text that quitaTitulo returns.
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                 .arg(r.text("quitado"), r.text("moeda"), r.text("codbanco"), r.text("codusurbaixa"), r.text("vldesconto"),
                      r.text("vljuros"), r.text("vlpago")),
             QStringLiteral("S 1 3 3 5 2.5 97.5"));
    QCOMPARE(r.value("dtpagamento").toDate(), hojeFinanceiro);
    // Empty amounts count as 0; cents that a double would lose stay exact. While payments are
    // held, a released payable is paid.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET BloqueioPagamentos = 'S'"));
    // liberado 'S' lets this payable through while BloqueioPagamentos is 'S'. The "waiting for
    // release" refusal sets it to 'N' instead.
    const qint64 j = contaAPagar(*fx, {{"codfornec", 10}, {"valor", 0.7}, {"liberado", "S"}});
    BaixaTitulo b = baixa(j);
    b.desconto.clear();
    b.juros = QStringLiteral("0,1");
    // 0,70 with no discount plus 0,10 interest gives exactly 0,80.
    QCOMPARE(quitaTitulo(fx->db(), b, hojeFinanceiro).toString(), QStringLiteral("0,80"));
    // A value and a discount that are equal, with zero interest, pay 0,00 rather than a negative
    // amount.
    QCOMPARE(valorPagoBaixa(Money::fromCents(10000), Money::fromCents(10000), Money()).toString(), QStringLiteral("0,00"));
}

void TestBaixaContasPagar::refusals_data()
{
    // campo names what to spoil, joined by '+' when there is more than one. texto is the text put
    // into a field. mensagem is the exact refusal, or, when it ends in ':', a field label the
    // refusal must contain.
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("no tender, no bank")
        << "moeda+codbanco" << "" << "Por favor, selecione uma moeda para ser possível executar a baixa do título.";
    QTest::newRow("no bank") << "codbanco" << "" << "Por favor, selecione um banco para ser possível executar a baixa do título.";
    QTest::newRow("bank 12a") << "codbanco" << "12a"
                              << "Você tem que digitar um código válido para o banco em que vai baixar";
    QTest::newRow("bank 3a") << "codbanco" << "3a" << "Você tem que digitar um código válido para o banco em que vai baixar";
    QTest::newRow("unknown bank") << "codbanco" << "99"
                                  << "Você tem que digitar um código válido para o banco em que vai baixar";
    QTest::newRow("discount abc") << "desconto" << "abc" << "Valor Desconto:";
    QTest::newRow("interest 1,2,3") << "juros" << "1,2,3" << "Valor Juros:";
    // A pay-off discount under a cent used to pay 99,9951.
    QTest::newRow("discount under a cent") << "desconto" << "0,0049"
                                           << "O campo \"Valor Desconto:\" aceita no máximo 2 casas decimais.";
    QTest::newRow("interest of half a cent") << "juros" << "0,005"
                                             << "O campo \"Valor Juros:\" aceita no máximo 2 casas decimais.";
    // 102,51 is one cent above the 100,00 value plus the 2,50 interest from baixa(), which makes
    // 102,50 the largest discount allowed.
    QTest::newRow("discount above all") << "desconto" << "102,51"
                                        << "O desconto não pode ser maior que o valor do título com os juros.";
    // bloqueio, pago and excluido change the database rather than a field, so their texto is
    // empty.
    QTest::newRow("waiting for release") << "bloqueio"
                                         << ""
                                         << "Título não pode ser baixado por não estar liberado";
    QTest::newRow("already paid") << "pago" << "" << "Esse título já está quitado";
    QTest::newRow("gone") << "excluido" << "" << "Esse título não existe mais: foi excluído em outra estação.";
}

void TestBaixaContasPagar::refusals()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    const qint64 k = contaAPagar(*fx, {{"codfornec", 10}, {"valor", 100.0}});
    BaixaTitulo b = baixa(k);
    // The first row both drops the tender and empties the bank, and it expects the tender message,
    // so the tender is checked before the bank.
    for (const QString &c : campo.split(QLatin1Char('+'))) {
        if (c == QLatin1String("moeda"))
            b.codmoeda.reset();
        else if (c == QLatin1String("codbanco"))
            b.codbanco = texto;
        else if (c == QLatin1String("desconto"))
            b.desconto = texto;
        else if (c == QLatin1String("juros"))
            b.juros = texto;
        else if (c == QLatin1String("bloqueio")) {
            // Holding payments alone is not enough: the payable must also be marked not released
            // for the refusal to come.
            fx->db().execute(QStringLiteral("UPDATE cadparametos SET BloqueioPagamentos = 'S'"));
            fx->db().execute(QStringLiteral("UPDATE contaspagar SET liberado = 'N'"));
        } else if (c == QLatin1String("pago"))
            fx->db().execute(QStringLiteral("UPDATE contaspagar SET dtpagamento = '2025-03-10', quitado = 'S', vlpago = 100"));
        else
            fx->db().execute(QStringLiteral("DELETE FROM contaspagar"));
    }
    // The snapshot is taken after the spoiling, so the comparison at the end proves the refused
    // pay-off itself wrote nothing.
    const QString antes = impressaoDigital(fx->db(), {QStringLiteral("contaspagar")});
    try {
        quitaTitulo(fx->db(), b, hojeFinanceiro);
        // Reached only if quitaTitulo returns. A refusal must arrive as a Recusa; any other
        // exception fails the test.
        QFAIL("aceito");
    } catch (const Recusa &r) {
        // Parse refusals are matched by their field label alone, through contains, instead of by
        // their full text.
        QVERIFY2(r.mensagem == mensagem || (mensagem.endsWith(QLatin1Char(':')) && r.mensagem.contains(mensagem)),
                 qPrintable(r.mensagem));
    }
    QCOMPARE(impressaoDigital(fx->db(), {QStringLiteral("contaspagar")}), antes);
}

void TestBaixaContasPagar::paidOnceFromTwoStations()
{
    const qint64 k = contaAPagar(*fx, {{"codfornec", 10}, {"valor", 100.0}});
    const BaixaTitulo b = baixa(k);
    // Four connections pay the same payable at once. The counts below read one result per client:
    // an empty string when the call returned, and the message when it threw. Rethrowing the Recusa
    // as runtime_error carries its text there.
    const QStringList erros = emParalelo(fx->settings(), 4, [&](Database &db, int cliente) {
        BaixaTitulo minha = b;
        // Each client pays as a different codUsuario, 10 plus its number.
        minha.codUsuario = QString::number(10 + cliente);
        try {
            quitaTitulo(db, minha, hojeFinanceiro);
        } catch (const Recusa &r) {
            throw std::runtime_error(r.mensagem.toStdString());
        }
    });
    QCOMPARE(erros.count(QString()), 1);
    QCOMPARE(erros.count(QStringLiteral("Esse título já está quitado")), 3);
    // Exactly one row is paid, at 97,50: the losers neither pay again nor change the amount.
    QCOMPARE(fx->count(QStringLiteral("contaspagar"), QStringLiteral("quitado = 'S' AND vlpago = 97.5")), 1);
}

void TestBaixaContasPagar::openList()
{
    // Of these four payables only two are expected in the list, with the earlier due date first.
    // The other two differ by a set dtpagamento and by naming an employee instead of a supplier.
    contaAPagar(*fx, {{"codfornec", 10}, {"dtvencimento", QDate(2025, 4, 1)}});
    const qint64 primeira = contaAPagar(*fx, {{"codfornec", 11}, {"dtvencimento", QDate(2025, 3, 1)}});
    contaAPagar(*fx, {{"codfornec", 10}, {"dtpagamento", hojeFinanceiro}});
    contaAPagar(*fx, {{"codfunc", 21}});
    const Tabela t = debitosEmAberto(fx->db());
    QCOMPARE(t.tamanho(), 2);
    QCOMPARE(t.valor(0, QStringLiteral("coddebito")).toLongLong(), primeira);
    QCOMPARE(t.valor(0, QStringLiteral("fornecedor")).toString(), QStringLiteral("O'REILLY"));
    // Given a coddebito, debitosEmAberto narrows the list to that single payable.
    QCOMPARE(debitosEmAberto(fx->db(), primeira).tamanho(), 1);
}

TALISCAR_TEST(TestBaixaContasPagar)
#include "tst_baixacontaspagar.moc"
