/*
 * Tests the installment-plan calls that write cadformapag lines for a pending order. divideValor
 * and vencimentosPlano compute the split and the due dates. GeraParcelas and
 * insereParcelaDescontada validate an EntradaPlano and write its lines, and linhasPlano,
 * totaisPlano and limitePlano read them back. LojaPlano refills the store data before each test,
 * and loja.pendente creates the pending total an entry must belong to. Refusals come as Recusa
 * with a message compared verbatim, and most cases also check that a refused entry wrote no row.
 */
#include "DataBr.h"
#include "Falhas.h"
#include "LiberacaoPlano.h"
#include "LojaPlano.h"
#include "Numero.h"
#include "ParcelasPlano.h"
#include "PasswordHash.h"
#include "TestMain.h"

#include <QTest>

// The plan's lines: the split, due dates and numbers, the tenders offered and their rules, the
// release, the credit limit, the tender discount, and an entry that fails half-way.
class TestParcelasPlano : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void split_data();
    void split();
    void dueDates_data();
    void dueDates();
    void entryWritesItsLinesNumbered();
    void badInputWritesNothing_data();
    void badInputWritesNothing();
    void tenderOffers_data();
    void tenderOffers();
    void releases_data();
    void releases();
    void creditLimit();
    void discount_data();
    void discount();
    void lineEditAndDelete();
    void eachStatementOfAnEntryFails();
    void cashAndPointsDueToday_data();
    void cashAndPointsDueToday();
    void pointsLineWithinTheBalance();
    void entryNeedsThePendingTotal();

private:
    // Builds a one-line entry at branch 1 for an existing order, reading the customer from its
    // pedido row. numped must already have been created by loja.pendente or loja.pedido.
    EntradaPlano entrada(qint64 numped, qint64 moeda, const QString &valor, int qt = 1,
                         const QDate &d = QDate(2025, 1, 9)) const;
    std::unique_ptr<DbFixture> fx;
    LojaPlano loja;
};

void TestParcelasPlano::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

void TestParcelasPlano::init()
{
    loja.preenchePlano();
}

EntradaPlano TestParcelasPlano::entrada(qint64 numped, qint64 moeda, const QString &valor, int qt, const QDate &d) const
{
    EntradaPlano e;
    e.plano.numped = numped;
    e.codmoeda = moeda;
    // The amount is parsed from Brazilian text such as "1.234,56".
    e.valor = Money::parse(valor);
    e.qt = qt;
    e.vencimento = d;
    e.codfilial = 1;
    e.codcli = fx->db().scalar(QStringLiteral("SELECT codcli FROM pedido WHERE numped = ?"), {numped}).toLongLong();
    return e;
}

void TestParcelasPlano::split_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("partes"); // empty: refused
    // Each part is the value divided by n, rounded to the cent, and the last part takes the rest.
    // So 33,33 + 33,33 + 33,34 = 100,00, and for six parts 5 × 16,67 = 83,35 leaves 16,65.
    QTest::newRow("100,00 / 3") << "100,00" << 3 << QStringList{"33,33", "33,33", "33,34"};
    QTest::newRow("100,00 / 6") << "100,00" << 6 << QStringList{"16,67", "16,67", "16,67", "16,67", "16,67", "16,65"};
    QTest::newRow("0,05 / 3") << "0,05" << 3 << QStringList{"0,02", "0,02", "0,01"};
    // Rounding 0,20 / 12 gives 0,02, and eleven of those make 0,22, which would leave a negative
    // last part. The split instead drops to 0,01 each, and the last part takes 0,20 − 0,11 = 0,09.
    QTest::newRow("0,20 / 12: the last would be below 0")
        << "0,20" << 12 << QStringList{"0,01", "0,01", "0,01", "0,01", "0,01", "0,01", "0,01", "0,01", "0,01", "0,01", "0,01", "0,09"};
    // Two parts of a single cent cannot both be positive, so the split is refused. Counts of 0 and
    // 13, outside 1 to 12, are refused too.
    QTest::newRow("0,01 / 2") << "0,01" << 2 << QStringList();
    QTest::newRow("one") << "1.234,56" << 1 << QStringList{"1.234,56"};
    QTest::newRow("zero installments") << "100,00" << 0 << QStringList();
    QTest::newRow("thirteen") << "100,00" << 13 << QStringList();
}

void TestParcelasPlano::split()
{
    QFETCH(QString, valor);
    QFETCH(int, n);
    QFETCH(QStringList, partes);
    QStringList obtidas;
    try {
        Money soma;
        // divideValor throws its refusal before any part is appended, so obtidas stays empty and
        // matches the empty expected list.
        for (Money m : divideValor(Money::parse(valor), n)) {
            QVERIFY(m > Money());
            soma += m;
            obtidas << m.toString();
        }
        QCOMPARE(soma, Money::parse(valor));
    } catch (const Recusa &) {
    }
    QCOMPARE(obtidas, partes);
}

void TestParcelasPlano::dueDates_data()
{
    QTest::addColumn<QDate>("d");
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("datas");
    // Each date counts whole months from the first date. 09/02 and 09/03/2025 are Sundays and move
    // to Monday, while April keeps the 9th instead of following the moved day.
    QTest::newRow("3 from 09/01/2025, Sundays moved") << QDate(2025, 1, 9) << 3
                                                   << QStringList{"10/02/2025", "10/03/2025", "09/04/2025"};
    // February 2024 has 29 days, so the 31st clamps to the 29th, and later months keep the 29th
    // instead of going back to the 31st.
    QTest::newRow("31/01/2024 clamps and keeps the 29th") << QDate(2024, 1, 31) << 3
                                                         << QStringList{"29/02/2024", "29/03/2024", "29/04/2024"};
    QTest::newRow("one on a Sunday") << QDate(2025, 2, 9) << 1 << QStringList{"10/02/2025"};
}

void TestParcelasPlano::dueDates()
{
    QFETCH(QDate, d);
    QFETCH(int, n);
    QFETCH(QStringList, datas);
    QStringList obtidas;
    for (const QDate &x : vencimentosPlano(d, n))
        obtidas << DataBr::format(x);
    QCOMPARE(obtidas, datas);
}

void TestParcelasPlano::entryWritesItsLinesNumbered()
{
    loja.pendente(801, 300.0);
    Database &db = fx->db();
    GeraParcelas(db, entrada(801, LojaCaixa::Dinheiro, "100,00", 3));
    const QList<Row> tres = linhasPlano(db, {801, 1});
    QCOMPARE(tres.size(), 3);
    QCOMPARE(tres.at(0).integer("parcela"), 1);
    QCOMPARE(tres.at(2).integer("parcela"), 3);
    // 100,00 in three lines is 33,33, 33,33 and 33,34, while vlbruto keeps the whole typed value
    // on every line.
    QCOMPARE(tres.at(2).number("valor"), 33.34);
    QCOMPARE(tres.at(0).number("vlbruto"), 100.0);
    QCOMPARE(tres.at(0).text("forma"), QStringLiteral("DINHEIRO"));
    QCOMPARE(tres.at(0).integer("codfilial"), 1);
    db.execute(QStringLiteral("DELETE FROM cadformapag"));
    // Single entries are numbered after the lines of the same tender and authorisation.
    EntradaPlano cartao = entrada(801, LojaCaixa::Visa, "10,00");
    cartao.documento = QStringLiteral("DOC01");
    cartao.autorizacao = QStringLiteral("AUT01");
    GeraParcelas(db, cartao);
    cartao.autorizacao = QStringLiteral("AB'12%");
    // A second authorisation, containing a quote and a percent sign, starts its own numbering at 1
    // and is stored as typed. That gives the card parcels "1,1", while the two cash entries number
    // "1,2".
    GeraParcelas(db, cartao);
    GeraParcelas(db, entrada(801, LojaCaixa::Dinheiro, "5,00"));
    GeraParcelas(db, entrada(801, LojaCaixa::Dinheiro, "5,00"));
    QCOMPARE(db.rows(QStringLiteral("SELECT parcela FROM cadformapag WHERE codmoeda = ? ORDER BY codforma"), {LojaCaixa::Visa})
                 .size(),
             2);
    QCOMPARE(db.scalar(QStringLiteral("SELECT GROUP_CONCAT(parcela ORDER BY codforma) FROM cadformapag WHERE codmoeda = ?"),
                       {LojaCaixa::Visa})
                 .toString(),
             QStringLiteral("1,1"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT GROUP_CONCAT(parcela ORDER BY codforma) FROM cadformapag WHERE codmoeda = ?"),
                       {LojaCaixa::Dinheiro})
                 .toString(),
             QStringLiteral("1,2"));
    QCOMPARE(fx->count(QStringLiteral("cadformapag"), QStringLiteral("autorizacao = ?"), {QStringLiteral("AB'12%")}), 1);
    const TotaisPlano t = totaisPlano(db, {801, 1}, Money::fromCents(30000));
    QCOMPARE(t.qtde, 4);
    // Four lines totalling 10 + 10 + 5 + 5 = 30,00 leave 300,00 − 30,00 = 270,00 of the pending
    // total.
    QCOMPARE(t.saldo, Money::fromCents(27000));
}

void TestParcelasPlano::badInputWritesNothing_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensagem"); // "*": any refusal naming the field
    QTest::newRow("QT. PARCELAS 0") << "qt0" << "A quantidade de parcelas deve ser de 1 a 12.";
    QTest::newRow("abc") << "abc" << "*";
    QTest::newRow("1,2,3") << "1,2,3" << "*";
    QTest::newRow("1e3") << "1e3" << "*";
    QTest::newRow("-5") << "-5" << "*";
    QTest::newRow("33,333") << "33,333" << "O campo \"VALOR A PARCELAR\" aceita no máximo 2 casas decimais.";
    // The value arrives as a Money that already holds more than two decimal places, so
    // GeraParcelas itself must refuse it, not only the text parser.
    QTest::newRow("33,333 handed already read")
        << "meio centavo" << "O campo \"VALOR A PARCELAR\" aceita no máximo 2 casas decimais.";
    QTest::newRow("99999999999") << "99999999999" << "O campo \"VALOR A PARCELAR\" aceita no máximo 99.999.999,99.";
    QTest::newRow("31/02/2025") << "data" << "Informe uma data de vencimento válida (dd/mm/aaaa).";
    QTest::newRow("bank 12a") << "banco"
                              << "Nº BANCO aceita só números.";
    QTest::newRow("bank unknown") << "banco999" << "O banco informado não existe.";
    QTest::newRow("card without document") << "cartao" << "Não foi preenchido o campo DOCUMENTO";
    QTest::newRow("cheque number too long") << "cheque" << "*";
    QTest::newRow("walk-in promissory") << "consumidor" << "Não é possível receber esse tido de pagamento para o cliente CONSUMIDOR.";
    QTest::newRow("walk-in bordereau in an exchange")
        << "consumidorbordero"
        << "Não é possível receber esse tido de pagamento para o cliente CONSUMIDOR.";
    QTest::newRow("cheque 12a") << "cheque12a"
                                << "Nº CHEQUE aceita só números.";
}

void TestParcelasPlano::badInputWritesNothing()
{
    QFETCH(QString, caso);
    QFETCH(QString, mensagem);
    loja.pendente(811, 100.0);
    loja.pendente(812, 100.0, {{"codcli", LojaCaixa::Consumidor}});
    QString dito;
    try {
        EntradaPlano e = entrada(811, LojaCaixa::Dinheiro, "10,00");
        if (caso == QLatin1String("qt0"))
            e.qt = 0; // the spin box goes down to 0
        else if (caso == QLatin1String("data"))
            e.vencimento = DataBr::tryParse(QStringLiteral("31/02/2025")).value_or(QDate());
        else if (caso.startsWith(QLatin1String("banco")) || caso == QLatin1String("cheque")) {
            e.codmoeda = LojaCaixa::Cheque;
            e.NumBanco = caso == QLatin1String("banco") ? QStringLiteral("12a") : QStringLiteral("999");
            if (caso == QLatin1String("cheque")) {
                e.NumBanco = QStringLiteral("237");
                e.NumCheque = QStringLiteral("1234567890123456");
            }
        } else if (caso == QLatin1String("cartao")) {
            e.codmoeda = LojaCaixa::Visa;
            e.documento = QStringLiteral("12");
        } else if (caso == QLatin1String("consumidor"))
            e = entrada(812, LojaPlano::Promissoria, "10,00");
        else if (caso == QLatin1String("meio centavo"))
            e.valor = Money::fromRaw(333330);
        else if (caso == QLatin1String("consumidorbordero")) {
            e = entrada(812, LojaCaixa::Bordero, "10,00");
            e.plano.tipo = 2;
        } else if (caso == QLatin1String("cheque12a")) {
            e.codmoeda = LojaCaixa::Cheque;
            e.NumBanco = QStringLiteral("237");
            e.NumCheque = QStringLiteral("12a");
        } else
            e.valor = leNumero(caso, regraValorParcelar());
        GeraParcelas(fx->db(), e);
    } catch (const Recusa &r) {
        dito = r.mensagem;
    }
    if (mensagem == QLatin1String("*"))
        QVERIFY2(dito.contains(QStringLiteral("VALOR A PARCELAR")) || dito.contains(QStringLiteral("CHEQUE")), qPrintable(dito));
    else
        QCOMPARE(dito, mensagem);
    // Whatever the refusal, no cadformapag row may remain.
    QCOMPARE(fx->count(QStringLiteral("cadformapag")), 0);
}

void TestParcelasPlano::tenderOffers_data()
{
    QTest::addColumn<int>("cliente");
    QTest::addColumn<int>("moedaPedido");
    QTest::addColumn<QString>("liberar"); // "S" switch on
    QTest::addColumn<bool>("liberado");
    QTest::addColumn<QString>("tipos");
    QTest::addColumn<bool>("pedeLiberacao");
    // Lists the sorted type codes of every tender offered; duplicate codes appear twice.
    const QString todos = QStringLiteral("BD,CC,CD,CH,CN,D,D,DB,DS,PO,PR,PX");
    QTest::newRow("no tax number") << int(LojaCaixa::AnaMaria) << int(LojaCaixa::Visa) << "N" << false
                                   << "BD,CC,CD,D,D,PX" << false;
    QTest::newRow("walk-in with a tax number") << int(LojaCaixa::Consumidor) << int(LojaCaixa::Visa) << "N" << false << todos
                                               << false;
    // With the switch set to "S" and a cash order, only the cash types are offered until a release
    // is granted, and pedeLiberacao asks for one.
    QTest::newRow("cash order before a release") << int(LojaCaixa::Maria) << int(LojaCaixa::Dinheiro) << "S" << false
                                                 << "D,D" << true;
    QTest::newRow("cash order after a release") << int(LojaCaixa::Maria) << int(LojaCaixa::Dinheiro) << "S" << true << todos
                                                << false;
    QTest::newRow("cash order, switch off") << int(LojaCaixa::Maria) << int(LojaCaixa::Dinheiro) << "N" << false << todos
                                            << false;
}

void TestParcelasPlano::tenderOffers()
{
    QFETCH(int, cliente);
    QFETCH(int, moedaPedido);
    QFETCH(QString, liberar);
    QFETCH(bool, liberado);
    QFETCH(QString, tipos);
    QFETCH(bool, pedeLiberacao);
    fx->db().execute(QStringLiteral("UPDATE paramgerais SET LeberarParcelamento = ?"), {liberar});
    loja.pendente(821, 100.0, {{"codcli", cliente}, {"CodMoeda", moedaPedido}});
    const OfertaMoedas o = moedasDoPlano(fx->db(), cliente, 821, liberado);
    QStringList obtidos;
    for (const Row &m : o.moedas)
        obtidos << m.text("tipo");
    obtidos.sort();
    QCOMPARE(obtidos.join(QLatin1Char(',')), tipos);
    QCOMPARE(o.pedeLiberacao, pedeLiberacao);
}

void TestParcelasPlano::releases_data()
{
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QVariant>("liberaPreco");
    QTest::addColumn<QString>("recusa"); // empty: granted
    QTest::newRow("S") << "segredo" << "S" << QVariant("S") << QString();
    // Only "S" grants the right.
    QTest::newRow("empty right") << "segredo"
                                 << "S" << QVariant("") << "Este usuário não tem permissão para liberação e preços.";
    QTest::newRow("NULL right") << "segredo"
                                << "S" << QVariant() << "Este usuário não tem permissão para liberação e preços.";
    QTest::newRow("wrong password") << "errada" << "S" << QVariant("S") << "Login ou Senha incorreta!";
    QTest::newRow("blocked") << "segredo" << "N" << QVariant("S")
                             << "Este usuário está bloqueado. Procure o administrador do sistema.";
    QTest::newRow("no right") << "segredo" << "S" << QVariant("N")
                              << "Este usuário não tem permissão para liberação e preços.";
}

void TestParcelasPlano::releases()
{
    QFETCH(QString, senha);
    QFETCH(QString, status);
    QFETCH(QVariant, liberaPreco);
    QFETCH(QString, recusa);
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 40},
                                              {"login", "SUPER"},
                                              {"senha", PasswordHash::make(QStringLiteral("segredo"))},
                                              {"status", status},
                                              {"LiberaPreco", liberaPreco}});
    // The login is typed in lower case against the stored "SUPER", so the lookup must not depend
    // on case.
    LiberacaoParcelamento l{QStringLiteral("super"), senha, 831, QStringLiteral("JOSÉ D'ÁVILA"), Money::fromCents(123456)};
    // The release is tried twice: a grant writes one log row per attempt, and a refusal writes
    // none.
    for (int vez = 1; vez <= 2; ++vez) {
        QString dito;
        try {
            liberaParcelamento(fx->db(), l);
        } catch (const Recusa &r) {
            dito = r.mensagem;
        }
        QCOMPARE(dito, recusa);
        QCOMPARE(fx->count(QStringLiteral("log_sistema")), recusa.isEmpty() ? vez : 0);
    }
    if (recusa.isEmpty())
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT log FROM log_sistema WHERE numped = 831 LIMIT 1")).toString(),
                 QStringLiteral("Parcelamento Liberado por: SUPER. Esse Parcelamento pertencia ao cliente JOSE D AVILA e era"
                                " no valor de R$ 1.234,56"));
}

void TestParcelasPlano::creditLimit()
{
    Database &db = fx->db();
    db.execute(QStringLiteral("UPDATE cadparametos SET UsaLimCredCaixa = 'S'"));
    // Sets a limit of 1000,00 against a 6000,00 pending total, with the cash-desk limit switch on.
    db.execute(QStringLiteral("UPDATE cadcliente SET limcred = 1000 WHERE codcli = ?"), {LojaCaixa::Maria});
    loja.pendente(841, 6000.0);
    const auto recusado = [&](const QString &valor, qint64 moeda) {
        try {
            GeraParcelas(db, entrada(841, moeda, valor));
        } catch (const Recusa &r) {
            return r.mensagem == QStringLiteral("Limite de Crédito Ultrapassado.");
        }
        return false;
    };
    QVERIFY(recusado(QStringLiteral("5000,00"), LojaPlano::Promissoria));
    // 600,00 fits. After it, 600,00 + 400,01 = 1000,01 exceeds the limit, while 600,00 + 400,00
    // later lands exactly on it.
    QVERIFY(!recusado(QStringLiteral("600,00"), LojaPlano::Promissoria));
    QVERIFY(recusado(QStringLiteral("400,01"), LojaPlano::Promissoria));
    // Cash after a refused promissory note is not held to the limit.
    QVERIFY(!recusado(QStringLiteral("50,00"), LojaCaixa::Dinheiro));
    // The limit itself may be financed.
    QVERIFY(!recusado(QStringLiteral("400,00"), LojaPlano::Promissoria));
    // Leaving: the limit reached passes; a cent past it keeps the window open.
    verificaLimiteSaida(limitePlano(db, {841, 1}, LojaCaixa::Maria));
    // At 999,99 the same 1000,00 financed is one cent over the limit, so leaving must throw.
    db.execute(QStringLiteral("UPDATE cadcliente SET limcred = 999.99 WHERE codcli = ?"), {LojaCaixa::Maria});
    QVERIFY_THROWS_EXCEPTION(Recusa, verificaLimiteSaida(limitePlano(db, {841, 1}, LojaCaixa::Maria)));
    // Limit 0: a cash-only plan leaves; a financed line keeps it.
    db.execute(QStringLiteral("UPDATE cadcliente SET limcred = 0 WHERE codcli = ?"), {LojaCaixa::Maria});
    db.execute(QStringLiteral("DELETE FROM cadformapag"));
    GeraParcelas(db, entrada(841, LojaCaixa::Dinheiro, "100,00"));
    verificaLimiteSaida(limitePlano(db, {841, 1}, LojaCaixa::Maria));
    // With limit 0, a cheque of 1,00 is held to the limit, unlike the cash line before it.
    QVERIFY(recusado(QStringLiteral("1,00"), LojaCaixa::Cheque));
}

void TestParcelasPlano::discount_data()
{
    QTest::addColumn<double>("percentual");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<double>("liquido");
    QTest::addColumn<double>("desconto");
    // Both rows fit discount = value × p / (100 − p) to the cent. 90 × 10 / 90 = 10,00 leaves
    // 80,00, and 100 × 3 / 97 ≈ 3,09 leaves 96,91.
    QTest::newRow("10 % of 90,00") << 10.0 << "90,00" << 80.0 << 10.0;
    QTest::newRow("3 % of 100,00") << 3.0 << "100,00" << 96.91 << 3.09;
}

void TestParcelasPlano::discount()
{
    QFETCH(double, percentual);
    QFETCH(QString, valor);
    QFETCH(double, liquido);
    QFETCH(double, desconto);
    fx->db().execute(QStringLiteral("UPDATE cadmoeda SET percdesconto = ? WHERE codmoeda = ?"),
                     {percentual, LojaPlano::Promissoria});
    loja.pendente(851, 200.0);
    // The due date 09/02/2025 is a Sunday and is expected to move to 10/02.
    insereParcelaDescontada(fx->db(), entrada(851, LojaPlano::Promissoria, valor, 1, QDate(2025, 2, 9)));
    const Row l = linhasPlano(fx->db(), {851, 1}).first();
    QCOMPARE(l.number("valor"), liquido);
    QCOMPARE(l.number("vldesconto"), desconto);
    QCOMPARE(l.number("vlbruto"), Money::parse(valor).toDouble());
    QCOMPARE(l.number("percdesconto"), percentual);
    QCOMPARE(l.value("dtvencimento").toDate(), QDate(2025, 2, 10));
    // The pending balance falls by the gross value, not by the discounted one.
    QCOMPARE(totaisPlano(fx->db(), {851, 1}, Money::fromCents(20000)).saldo, Money::fromCents(20000) - Money::parse(valor));
}

void TestParcelasPlano::lineEditAndDelete()
{
    loja.pendente(861, 100.0);
    Database &db = fx->db();
    const qint64 cod = GeraParcelas(db, entrada(861, LojaCaixa::Dinheiro, "40,00")).first();
    editaLinhaPlano(db, cod, {QDate(2025, 3, 1), QStringLiteral("123"), QStringLiteral("237"), QStringLiteral("DOC"),
                              QStringLiteral("AUT")});
    const Row l = linhasPlano(db, {861, 1}).first();
    QCOMPARE(l.value("dtvencimento").toDate(), QDate(2025, 3, 1));
    QCOMPARE(l.text("NumCheque"), QStringLiteral("123"));
    QCOMPARE(l.number("valor"), 40.0);
    // Deleting reports whether a row went: true once, and false for a code already gone. Editing
    // the gone line then throws.
    QVERIFY(excluiLinhaPlano(db, cod));
    QVERIFY(!excluiLinhaPlano(db, cod));
    QVERIFY_THROWS_EXCEPTION(Recusa, editaLinhaPlano(db, cod, {QDate(2025, 3, 1), "1", "1", "1", "1"}));
}

void TestParcelasPlano::eachStatementOfAnEntryFails()
{
    loja.pendente(871, 100.0);
    // falhaEmCadaComando makes each statement on cadformapag fail in turn and reports in defeitos
    // any run that broke its rules. A three-line entry takes at least five statements.
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(), {QStringLiteral("cadformapag")}, [&] {
        GeraParcelas(fx->db(), entrada(871, LojaCaixa::Dinheiro, "100,00", 3));
    });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QVERIFY(r.comandos >= 5);
    // Exactly three lines remain, so the failed runs left no lines of their own.
    QCOMPARE(fx->count(QStringLiteral("cadformapag")), 3);
}

void TestParcelasPlano::cashAndPointsDueToday_data()
{
    QTest::addColumn<QString>("escritor");
    QTest::addColumn<qint64>("moeda");
    QTest::addColumn<bool>("hoje");
    QTest::newRow("plan, cash") << "plano" << qint64(LojaCaixa::Dinheiro) << true;
    QTest::newRow("plan, points") << "plano" << qint64(LojaPlano::Pontos) << true;
    QTest::newRow("plan, promissory") << "plano" << qint64(LojaPlano::Promissoria) << false;
    QTest::newRow("plan, discounted cash") << "desconto" << qint64(LojaPlano::AVista) << true;
    QTest::newRow("conciliation, cash") << "conciliacao" << qint64(LojaCaixa::Dinheiro) << true;
    // The exchange keeps every typed date.
    QTest::newRow("exchange, cash") << "troca" << qint64(LojaCaixa::Dinheiro) << false;
}

// A cash or points line of a plan is due today whatever date the entry carried (a second line
// used to be dated a month on, its date field locked).
void TestParcelasPlano::cashAndPointsDueToday()
{
    QFETCH(QString, escritor);
    QFETCH(qint64, moeda);
    QFETCH(bool, hoje);
    loja.pendente(881, 300.0);
    // The typed date is a month after the store's today, moved off Sunday. A line dated today can
    // therefore only come from the writer overriding the typed date.
    const QDate digitada = foraDoDomingo(loja.hoje.addMonths(1));
    EntradaPlano e = entrada(881, moeda, "10,00", 1, digitada);
    if (escritor == QLatin1String("desconto")) {
        insereParcelaDescontada(fx->db(), e);
    } else if (escritor == QLatin1String("conciliacao")) {
        LinhaPlano l;
        l.dtvencimento = digitada;
        l.codmoeda = moeda;
        l.valor = Money::fromCents(1000);
        // insereLinhasPlano takes ready-made lines for order 881, plan 1, and is still expected to
        // date the cash line today.
        insereLinhasPlano(fx->db(), {881, 1}, {l});
    } else {
        if (escritor == QLatin1String("troca"))
            e.plano.tipo = 2;
        GeraParcelas(fx->db(), e);
    }
    const QList<Row> linhas = fx->db().rows(QStringLiteral("SELECT dtvencimento FROM cadformapag"));
    QCOMPARE(linhas.size(), 1);
    QCOMPARE(linhas.first().value("dtvencimento").toDate(), hoje ? loja.hoje : digitada);
}

// A points line of the installment plan fits in the customer's points: their orders that count,
// less what was spent, less the plan's points lines already written.
void TestParcelasPlano::pointsLineWithinTheBalance()
{
    loja.pendente(891, 100.0);
    // 30 points are already spent, and order 892 does not count, so the balance named in the
    // refusal is 70,00.
    fx->insert(QStringLiteral("aprcred"), {{"CodCli", LojaCaixa::Maria}, {"Data", loja.hoje}, {"Pontos", 30.0}});
    loja.pedido(892, {{"vlliquido", 500.0}, {"Estatistica", "N"}}); // does not count
    const QString semSaldo = QStringLiteral("Não posso permitir essa operação por não haver saldo suficiente no CRM\n\n"
                                            "Saldo de pontos: 70,00\nPontos pedidos: 70,01");
    const auto dito = [&](const QString &valor) {
        try {
            GeraParcelas(fx->db(), entrada(891, LojaPlano::Pontos, valor));
        } catch (const Recusa &r) {
            return r.mensagem;
        }
        return QString();
    };
    // 70,01 is one cent over the 70,00 balance.
    QCOMPARE(dito(QStringLiteral("70,01")), semSaldo);
    QCOMPARE(dito(QStringLiteral("70,00")), QString());
    // After the 70,00 line is written, 0,01 more is refused. The message counts the request plus
    // that line as 70,01 against the same 70,00.
    QCOMPARE(dito(QStringLiteral("0,01")), semSaldo);
    QCOMPARE(fx->count(QStringLiteral("cadformapag")), 1);
}

// An entry is written only while the plan's pending total is still pending: one completed at
// another station (its pending row gone) takes no more lines.
void TestParcelasPlano::entryNeedsThePendingTotal()
{
    const qint64 codrec = loja.pendente(895, 100.0);
    // Removing the pending row stands for the plan being completed at another station.
    fx->db().execute(QStringLiteral("DELETE FROM contasreceber WHERE codrec = ?"), {codrec});
    EntradaPlano e = entrada(895, LojaPlano::Promissoria, "10,00");
    e.pendente = codrec;
    // The 10 % rate on the promissory tender is the percdesconto that insereParcelaDescontada
    // reads, as in the discount test.
    fx->db().execute(QStringLiteral("UPDATE cadmoeda SET percdesconto = 10 WHERE codmoeda = ?"),
                     {LojaPlano::Promissoria});
    for (const auto &escreve : QList<std::function<void()>>{[&] { GeraParcelas(fx->db(), e); },
                                                            [&] { insereParcelaDescontada(fx->db(), e); }}) {
        try {
            escreve();
            QFAIL("written");
        } catch (const Recusa &r) {
            QCOMPARE(r.mensagem, QStringLiteral("Este lançamento não está mais pendente. Atualize a lista."));
        }
    }
    // Neither writer may leave a line.
    QCOMPARE(fx->count(QStringLiteral("cadformapag")), 0);
}

TALISCAR_TEST(TestParcelasPlano)
#include "tst_parcelasplano.moc"
