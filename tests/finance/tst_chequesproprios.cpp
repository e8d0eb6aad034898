/*
 * Tests own cheques: bancosCheques and chequesDisponiveis list the unused blank cheques, and
 * salvaContaPagar saves a payable paid by cheque, filling in that cheque in the same step. init
 * adds three banks and four cheques, one of them already used. conta() builds a 1.234,50 payable
 * due 20/04, and comCheque() builds the cheque payment for it. A refused save must leave both the
 * payable table and the chosen cheque untouched, and falhaEmCadaComando watches the two tables
 * together.
 */
#include "ChequesProprios.h"
#include "ContasPagar.h"
#include "Database.h"
#include "Falhas.h"
#include "LojaFinanceiro.h"
#include "TestMain.h"

#include <QTest>

// Own cheques: the blank ones by bank, and a cheque filled in only together with the payment of
// the payable it pays.
class TestChequesProprios : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void availableCheques();
    void chequeWrittenWithThePayment();
    void refusedSaveLeavesTheChequeAvailable();
    void allOrNothing();

private:
    ContaPagar conta() const;
    PagamentoRegistro comCheque(qint64 codcheque) const;
    QString cheques(qint64 codbanco);
    std::unique_ptr<DbFixture> fx;
    // The cheque's UsuarioPagamento and CodUsuarioPagamento are taken from the name and code given
    // here.
    const QuemPaga quem{QStringLiteral("3"), QStringLiteral("ANA"), QStringLiteral("4")};
};

void TestChequesProprios::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestChequesProprios::init()
{
    montaLojaFinanceiro(*fx);
    fx->insert(QStringLiteral("bancos"), {{"codbanco", 341}, {"banco", "ITAU"}});
    fx->insert(QStringLiteral("bancos"), {{"codbanco", 1}, {"banco", "BRASIL"}});
    fx->insert(QStringLiteral("bancos"), {{"codbanco", 33}, {"banco", "001 SANTANDER"}});
    // Inserts a blank cheque by code, bank and number; a set DtPagamento marks it as used.
    const auto cheque = [&](int cod, int banco, int numero, const QVariant &pago) {
        fx->insert(QStringLiteral("cadchequeproprio"), {{"CodCheque", cod}, {"CodBanco", banco}, {"NumCheque", numero},
                                                        {"DtEmissaoTalao", QDate(2025, 1, 2)}, {"DtPagamento", pago}});
    };
    cheque(1, 341, 20, QVariant());
    cheque(2, 341, 10, QVariant());
    cheque(3, 1, 5, QVariant());
    // Used on 01/03, so it never appears among the available cheques.
    cheque(4, 341, 30, QDate(2025, 3, 1));
}

ContaPagar TestChequesProprios::conta() const
{
    ContaPagar c;
    c.codfornec = QStringLiteral("10");
    c.dtvencimento = QStringLiteral("20/04/2025");
    // Money and dates are typed text, with dot thousands and comma decimals, as in the form.
    c.valor = QStringLiteral("1.234,50");
    c.historico = QStringLiteral("PECAS");
    c.codconta = QStringLiteral("5");
    c.codfilial = 1;
    return c;
}

PagamentoRegistro TestChequesProprios::comCheque(qint64 codcheque) const
{
    // 'CP' is the own-cheque tender type of the fixture. The cheque carries the due date, the
    // history, the payee and 1.234,50 as 123450 cents.
    return PagamentoRegistro{QStringLiteral("CP"), chequeDaConta(codcheque, QDate(2025, 4, 20), QStringLiteral("PECAS"),
                                                                 QStringLiteral("PECAS 100% LTDA"), Money::fromCents(123450))};
}

QString TestChequesProprios::cheques(qint64 codbanco)
{
    const Tabela t = chequesDisponiveis(fx->db(), codbanco);
    QStringList l;
    for (int i = 0; i < t.tamanho(); ++i)
        l << t.valor(i, QStringLiteral("banco")).toString() + QLatin1Char(' ') + t.valor(i, QStringLiteral("NumCheque")).toString();
    return l.join(QLatin1Char(','));
}

void TestChequesProprios::availableCheques()
{
    const Tabela bancos = bancosCheques(fx->db());
    QStringList nomes;
    for (int i = 0; i < bancos.tamanho(); ++i)
        nomes << bancos.valor(i, QStringLiteral("banco")).toString();
    QCOMPARE(nomes.join(QLatin1Char(',')), QStringLiteral("<< TODOS >>,001 SANTANDER,BRASIL,ITAU"));
    // Bank 0 lists all banks. Used cheque 4 is left out, and the cheques come by bank name, then
    // by number.
    QCOMPARE(cheques(0), QStringLiteral("BRASIL 5,ITAU 10,ITAU 20"));
    QCOMPARE(cheques(341), QStringLiteral("ITAU 10,ITAU 20"));
    QCOMPARE(cheques(33), QString());
    // The cheque's valor is text with a comma and no thousands separator.
    QCOMPARE(chequeDaConta(1, QDate(), QString(), QString(), Money::fromCents(123450)).valor, QStringLiteral("1234,50"));
}

void TestChequesProprios::chequeWrittenWithThePayment()
{
    // The returned key is the new payable; cheque 2 is filled in by the same call.
    const qint64 k = salvaContaPagar(fx->db(), conta(), quem, hojeFinanceiro, comCheque(2));
    const Row c = leCheque(fx->db(), 2).value();
    QCOMPARE(QStringLiteral("%1|%2|%3|%4|%5")
                 .arg(c.text("Valor"), c.text("Historico"), c.text("Favorecido"), c.text("UsuarioPagamento"),
                      c.text("CodUsuarioPagamento")),
             QStringLiteral("1234.5|PECAS|PECAS 100% LTDA|ANA|3"));
    // The cheque is dated for payment on the payable's due date and issued today.
    QCOMPARE(c.value("DtPagamento").toDate(), QDate(2025, 4, 20));
    QCOMPARE(c.value("DtEmissaoCheque").toDate(), hojeFinanceiro);
    QCOMPARE(cheques(341), QStringLiteral("ITAU 20"));
    const Row p = leContaPagar(fx->db(), k).value();
    // The payable is saved already paid, for its full value.
    QCOMPARE(p.text("quitado") + p.text("vlpago"), QStringLiteral("S1234.5"));

    // The same cheque for a second payable: refused, and that payable is not written either.
    try {
        // The same cheque a second time: refused, and no second payable is written.
        salvaContaPagar(fx->db(), conta(), quem, hojeFinanceiro, comCheque(2));
        QFAIL("aceito");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Esse cheque já foi utilizado em outro pagamento."));
    }
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 1);
}

void TestChequesProprios::refusedSaveLeavesTheChequeAvailable()
{
    ContaPagar semConta = conta();
    semConta.codconta.clear();
    // With no account the save is refused, and cheque 1 must stay blank.
    QVERIFY_THROWS_EXCEPTION(Recusa, salvaContaPagar(fx->db(), semConta, quem, hojeFinanceiro, comCheque(1)));
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET BloqueioPagamentos = 'S'"));
    try {
        // With payments held, a payable saved and paid at once is refused as not released.
        salvaContaPagar(fx->db(), conta(), quem, hojeFinanceiro, comCheque(1));
        QFAIL("aceito");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Título não pode ser baixado por não estar liberado"));
    }
    // Cheque 1 is still available after both refusals, and its history is still empty.
    QCOMPARE(cheques(341), QStringLiteral("ITAU 10,ITAU 20"));
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 0);
    QVERIFY(leCheque(fx->db(), 1)->isNull(QStringLiteral("Historico")));
}

void TestChequesProprios::allOrNothing()
{
    // Both tables are watched together, and defeitos must come back empty. The save then ends with
    // one paid payable, and bank 1's only cheque is used.
    const ResultadoFalhas r =
        falhaEmCadaComando(fx->db(), {QStringLiteral("contaspagar"), QStringLiteral("cadchequeproprio")},
                           [&] { salvaContaPagar(fx->db(), conta(), quem, hojeFinanceiro, comCheque(3)); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QCOMPARE(fx->count(QStringLiteral("contaspagar"), QStringLiteral("quitado = 'S'")), 1);
    QCOMPARE(cheques(1), QString());
}

TALISCAR_TEST(TestChequesProprios)
#include "tst_chequesproprios.moc"
