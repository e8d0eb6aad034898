/*
 * Exercises the payables code against a database fixture that is rebuilt before every test. It
 * covers the filtered and ordered list, row appearance, validation on save, storage of new and
 * edited rows, refusals on paid or vanished rows, payment at save time and the printed payment
 * authorisation. Each test seeds its own rows through contaAPagar or salvaContaPagar. It then
 * checks them with leContaPagar, fx->count or a table fingerprint. valida() supplies one payable
 * that passes every check, and the refusal cases break it one field at a time; every save and
 * appearance call receives the fixed date hojeFinanceiro as today.
 */
#include "AutorizacaoPagamento.h"
#include "ContasPagar.h"
#include "Database.h"
#include "Falhas.h"
#include "LojaFinanceiro.h"
#include "ReportOutput.h"
#include "TestMain.h"

#include <QDir>
#include <QTest>

// The payables register: its list over suppliers and employees, the save with its checks and its
// guard on paid rows, delete, and the payment authorisation.
class TestContasPagar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void listFilters_data();
    void listFilters();
    void rowLooks_data();
    void rowLooks();
    void refusalsSaveNothing_data();
    void refusalsSaveNothing();
    void newPayableStored();
    void paidRowIsNeitherChangedNorDeleted();
    void employeeRowKeepsItsPayee();
    void paymentFromTheRegister();
    void authorisation();

private:
    ContaPagar valida() const;
    QString listados(const FiltrosContasPagar &f, const QList<qint64> &chaves);
    // Created once in initTestCase. init runs montaLojaFinanceiro before every test and every data
    // row, and the tests rely on contaspagar starting empty, as the zero count in
    // refusalsSaveNothing shows.
    std::unique_ptr<DbFixture> fx;
    // User code, user name and a third value; a payment from the register stores that third value
    // as codbanco (see paymentFromTheRegister).
    const QuemPaga quem{QStringLiteral("3"), QStringLiteral("ANA"), QStringLiteral("4")};
};

void TestContasPagar::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestContasPagar::init()
{
    montaLojaFinanceiro(*fx);
}

// Builds the payable every check accepts: supplier 10, account 5 and a value written with a
// decimal comma. Its issue date of 15/03/2025 equals hojeFinanceiro, as the stored row and the
// printed emission line both show.
ContaPagar TestContasPagar::valida() const
{
    ContaPagar c;
    c.codfornec = QStringLiteral("10");
    c.dtvencimento = QStringLiteral("20/03/2025");
    c.valor = QStringLiteral("150,50");
    c.historico = QStringLiteral("ALUGUEL DE MARÇO");
    c.codconta = QStringLiteral("5");
    c.numnota = QStringLiteral("123");
    c.dtemissaonf = QStringLiteral("15/03/2025");
    c.duplicata = QStringLiteral("dup-1");
    c.barras = QStringLiteral("abc");
    c.codfilial = 1;
    return c;
}

// The listed payables by the order they were inserted in (1 the first), as keys on a cluster
// are not consecutive.
QString TestContasPagar::listados(const FiltrosContasPagar &f, const QList<qint64> &chaves)
{
    const Tabela t = listaContasPagar(fx->db(), f);
    QStringList posicoes;
    // Maps each listed coddebito back to its insert position. indexOf yields -1 for a key this
    // test did not insert, so such a row prints as "0" and fails the comparison; with keys [101,
    // 205], listing 205 then 101 gives "2,1".
    for (int i = 0; i < t.tamanho(); ++i)
        posicoes << QString::number(chaves.indexOf(t.valor(i, QStringLiteral("coddebito")).toLongLong()) + 1);
    return posicoes.join(QLatin1Char(','));
}

void TestContasPagar::listFilters_data()
{
    QTest::addColumn<int>("filtro");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("situacao");
    QTest::addColumn<bool>("semData");
    QTest::addColumn<QString>("ordem");
    QTest::addColumn<QString>("esperado");
    // The enums travel through int columns and are cast back in listFilters.
    const int forn = int(FiltroContasPagar::Fornecedor), fant = int(FiltroContasPagar::Fantasia),
              valor = int(FiltroContasPagar::Valor), lanc = int(FiltroContasPagar::Lancamento),
              conta = int(FiltroContasPagar::CodConta);
    const int abertas = int(SituacaoContasPagar::Abertas), quitadas = int(SituacaoContasPagar::Quitadas),
              todas = int(SituacaoContasPagar::Todas);
    // 1 supplier 150.5 open; 2 O'REILLY paid in 2024; 3 employee 150.5 open; 4 nobody's; 5 supplier
    // 1505 open; 6 supplier 150.5 paid.
    QTest::newRow("as opened") << forn << "" << abertas << true << "" << "3,1,5";
    QTest::newRow("all, no period") << forn << "" << todas << true << "" << "2,6,3,1,5";
    // The period is the whole of 2025, so row 2, due and paid in January 2024, drops out once
    // semData is false.
    QTest::newRow("all, in the period") << forn << "" << todas << false << "" << "6,3,1,5";
    QTest::newRow("open, in the period") << forn << "" << abertas << false << "" << "3,1,5";
    QTest::newRow("paid") << forn << "" << quitadas << true << "" << "2,6";
    // Of the two paid rows only 6, paid on 2025-02-01, falls inside the period.
    QTest::newRow("paid, in the period") << forn << "" << quitadas << false << "" << "6";
    // Matches the 150.5 rows that have a payee (6, 3, 1). It matches neither row 5's 1505 nor
    // payee-less row 4.
    QTest::newRow("value 150,5") << valor << "150,5" << todas << true << "" << "6,3,1";
    QTest::newRow("value 150,50 open") << valor << "150,50" << abertas << true << "" << "3,1";
    // The dot is read as a thousands separator, giving 1505 and so row 5 alone.
    QTest::newRow("value 1.505, a thousands dot") << valor << "1.505" << todas << true << "" << "5";
    // Text that is not a number, or that has two commas, lists nothing rather than everything.
    QTest::newRow("value abc") << valor << "abc" << todas << true << "" << "";
    QTest::newRow("value 1,2,3") << valor << "1,2,3" << todas << true << "" << "";
    // "#5" is replaced in listFilters by the real key of the fifth insert.
    QTest::newRow("key of the 5th") << lanc << "#5" << todas << true << "" << "5";
    QTest::newRow("key 5a") << lanc << "5a" << todas << true << "" << "";
    QTest::newRow("account 7") << conta << "7" << todas << true << "" << "2";
    QTest::newRow("employee by nickname") << forn << "PEDRI" << todas << true << "" << "3";
    // An apostrophe in the search text still finds row 2.
    QTest::newRow("quote") << forn << "O'R" << todas << true << "" << "2";
    // Only supplier 10's rows (1, 5, 6) match "100%". A lone "%" gives the same three rather than
    // every row, so the percent sign is searched for as a literal character.
    QTest::newRow("percent") << forn << "100%" << todas << true << "" << "6,1,5";
    QTest::newRow("lone percent") << forn << "%" << todas << true << "" << "6,1,5";
    QTest::newRow("trade name") << fant << "OREI" << todas << true << "" << "2";
    // Descending by value among open rows puts 5 (1505) first, then the 150.5 rows 1 and 3.
    QTest::newRow("by value, descending") << forn << "" << abertas << true << "valor-" << "5,1,3";
    QTest::newRow("by supplier") << forn << "" << todas << true << "fornecedor" << "2,1,5,6,3";
}

void TestContasPagar::listFilters()
{
    QFETCH(int, filtro);
    QFETCH(QString, texto);
    QFETCH(int, situacao);
    QFETCH(bool, semData);
    QFETCH(QString, ordem);
    QFETCH(QString, esperado);
    // Six payables inserted in a fixed order. Their keys are kept because keys are not
    // consecutive, and listados reports positions in this list.
    const QList<qint64> chaves = {
        contaAPagar(*fx, {{"codfornec", 10}, {"valor", 150.5}}),
        contaAPagar(*fx, {{"codfornec", 11}, {"valor", 80.0}, {"dtvencimento", QDate(2024, 1, 10)},
                          {"dtpagamento", QDate(2024, 1, 10)}, {"quitado", "S"}, {"codconta", 7}}),
        contaAPagar(*fx, {{"codfunc", 21}, {"valor", 150.5}, {"dtvencimento", QDate(2025, 3, 1)}}),
        contaAPagar(*fx, {{"valor", 150.5}}),
        contaAPagar(*fx, {{"codfornec", 10}, {"valor", 1505.0}, {"dtvencimento", QDate(2025, 4, 1)}}),
        contaAPagar(*fx, {{"codfornec", 10}, {"valor", 150.5}, {"dtvencimento", QDate(2025, 2, 1)},
                          {"dtpagamento", QDate(2025, 2, 1)}, {"quitado", "S"}})};
    // "#n" stands for the key of the n-th insert, which is only known after inserting: "#5"
    // becomes chaves[4].
    if (texto.startsWith(QLatin1Char('#')))
        texto = QString::number(chaves.at(texto.mid(1).toInt() - 1));
    FiltrosContasPagar f;
    f.filtro = FiltroContasPagar(filtro);
    f.texto = texto;
    f.situacao = SituacaoContasPagar(situacao);
    f.semData = semData;
    // The period only limits the list when semData is false.
    f.de = QDate(2025, 1, 1);
    f.ate = QDate(2025, 12, 31);
    // endsWith must be read before remove strips the '-'. For example, "valor-" gives decrescente
    // true and ordem "valor".
    f.decrescente = ordem.endsWith(QLatin1Char('-'));
    f.ordem = ordem.remove(QLatin1Char('-'));
    QCOMPARE(listados(f, chaves), esperado);
}

void TestContasPagar::rowLooks_data()
{
    QTest::addColumn<QDate>("vencimento");
    QTest::addColumn<QDate>("pagamento");
    QTest::addColumn<QString>("tipo2");
    QTest::addColumn<QString>("cor");
    QTest::addColumn<bool>("riscado");
    // Due dates are relative to hojeFinanceiro, the same today passed to aparenciaContaPagar.
    const QDate ontem = hojeFinanceiro.addDays(-1);
    // An unpaid supplier row due yesterday is red, while one due today has no colour, so overdue
    // means strictly before today.
    QTest::newRow("open, overdue") << ontem << QDate() << "F" << "#ff0000" << false;
    QTest::newRow("open, due today") << hojeFinanceiro << QDate() << "F" << "" << false;
    // Once paid, the row is struck through and loses the red, even when it was paid after its due
    // date.
    QTest::newRow("paid late") << ontem << hojeFinanceiro << "F" << "" << true;
    // Rows with tipo2 "V" are blue whether overdue or paid, and payment still strikes them
    // through.
    QTest::newRow("employee, overdue") << ontem << QDate() << "V" << "#0000ff" << false;
    QTest::newRow("employee, paid") << hojeFinanceiro << hojeFinanceiro << "V" << "#0000ff" << true;
}

void TestContasPagar::rowLooks()
{
    QFETCH(QDate, vencimento);
    QFETCH(QDate, pagamento);
    QFETCH(QString, tipo2);
    QFETCH(QString, cor);
    QFETCH(bool, riscado);
    const AparenciaContaPagar a = aparenciaContaPagar(vencimento, pagamento, tipo2, hojeFinanceiro);
    // A missing colour compares as an empty QString, matching the "" cases.
    QCOMPARE(a.texto ? a.texto->name() : QString(), cor);
    QCOMPARE(a.riscado, riscado);
    // The count label pads to two digits, so 7 becomes "07".
    QCOMPARE(quantidadeContasPagar(7), QStringLiteral("Quantidade: 07"));
}

void TestContasPagar::refusalsSaveNothing_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    // The generic refusal for a missing field; the other cases expect field-specific texts.
    const QString faltando = QStringLiteral("Por favor, verifique se algum campo ficou em sem ser preenchido.");
    // With both supplier and account emptied, the supplier refusal is the one raised.
    QTest::newRow("no supplier, no account") << "codfornec+codconta" << "" << "Não foi encontrado esse fornecedor,";
    QTest::newRow("unknown supplier") << "codfornec" << "99" << "Não foi encontrado esse fornecedor,";
    QTest::newRow("no account") << "codconta" << "" << faltando;
    QTest::newRow("account 0") << "codconta"
                               << "0" << faltando;
    QTest::newRow("unknown account") << "codconta"
                                     << "99"
                                     << "Não foi encontrada essa conta em nossos registros.";
    // "0" counts as missing while "0,00" gets the real-value message; both are refused.
    QTest::newRow("value 0") << "valor" << "0" << faltando;
    QTest::newRow("value 0,00") << "valor" << "0,00" << "Por favor, digite um valor real válido.";
    // "VALOR", "HISTÓRICO" and "CONTA GERENCIAL" are under 20 characters, so any refusal
    // containing them is accepted.
    QTest::newRow("value abc") << "valor" << "abc" << "VALOR";
    QTest::newRow("value 1,2,3") << "valor" << "1,2,3" << "VALOR";
    QTest::newRow("value -5") << "valor" << "-5" << "VALOR";
    QTest::newRow("no history") << "historico" << " " << faltando;
    QTest::newRow("no due date") << "dtvencimento" << "" << faltando;
    QTest::newRow("blank due date") << "dtvencimento" << "  /  /    " << faltando;
    // An impossible date is quoted back in the refusal.
    QTest::newRow("31/02/2025") << "dtvencimento" << "31/02/2025" << "'31/02/2025' não é uma data válida";
    // hojeFinanceiro is 15/03/2025, so 16/03/2025 is one day in the future.
    QTest::newRow("issued tomorrow") << "dtemissaonf" << "16/03/2025"
                                     << "Foi digitada uma data maior que a atual, por favor, corrija";
    // A history of 301 characters is refused.
    QTest::newRow("history too long") << "historico" << QString(301, QLatin1Char('A')) << "HISTÓRICO";
    QTest::newRow("account abc") << "codconta" << "5a" << "CONTA GERENCIAL";
}

void TestContasPagar::refusalsSaveNothing()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    ContaPagar c = valida();
    // "a+b" sets several fields to the same text. The chain's last branch takes "dtemissaonf" and
    // would take any other name too.
    for (const QString &nome : campo.split(QLatin1Char('+'))) {
        QString *alvo = nome == QLatin1String("codfornec")      ? &c.codfornec
                        : nome == QLatin1String("codconta")     ? &c.codconta
                        : nome == QLatin1String("valor")        ? &c.valor
                        : nome == QLatin1String("historico")    ? &c.historico
                        : nome == QLatin1String("dtvencimento") ? &c.dtvencimento
                                                                : &c.dtemissaonf;
        *alvo = texto;
    }
    // The save must throw Recusa; reaching QFAIL means it was accepted.
    try {
        salvaContaPagar(fx->db(), c, quem, hojeFinanceiro);
        QFAIL("aceito");
    } catch (const Recusa &r) {
        // Passes on an exact match, or on containment for a short field label; otherwise the real
        // message is printed.
        QVERIFY2(r.mensagem == mensagem || (mensagem.size() < 20 && r.mensagem.contains(mensagem)), qPrintable(r.mensagem));
    }
    // init leaves contaspagar empty, so a zero count proves the refused save wrote nothing.
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 0);
    // The value field refuses 0 and nothing as it is left, as the save does.
    QCOMPARE(recusaValorContaPagar(QStringLiteral("0"))->mensagem, QStringLiteral("Por favor, digite um valor real válido."));
    QVERIFY(recusaValorContaPagar(QString()).has_value());
    // The value check accepts thousands dots together with a decimal comma.
    QVERIFY(!recusaValorContaPagar(QStringLiteral("1.234,56")).has_value());
}

void TestContasPagar::newPayableStored()
{
    // salvaContaPagar returns the new coddebito; leContaPagar returns an optional row, unwrapped
    // with value().
    const qint64 k = salvaContaPagar(fx->db(), valida(), quem, hojeFinanceiro);
    const Row r = leContaPagar(fx->db(), k).value();
    // "150,50" is stored as 150.5 and Duplicata and Barras are upper-cased ("dup-1" to "DUP-1").
    // liberado is S while payments are not blocked, and Usuario and CodUsuario come from quem.
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                 .arg(r.text("codfornec"), r.text("valor"), r.text("liberado"), r.text("tipo"), r.text("DocRecebido"),
                      r.text("Usuario"), r.text("CodUsuario"), r.text("Duplicata"), r.text("Barras")),
             QStringLiteral("10 150.5 S A S ANA 3 DUP-1 ABC"));
    QCOMPARE(r.value("dtlancamento").toDate(), hojeFinanceiro);
    // The typed issue date, 15/03/2025, equals hojeFinanceiro.
    QCOMPARE(r.value("dtemissaonf").toDate(), hojeFinanceiro);
    QCOMPARE(r.number("vljuros") + r.number("vldesconto"), 0.0);
    QVERIFY(r.isNull("dtpagamento"));
    QCOMPARE(nomePagador(fx->db(), r), QStringLiteral("PECAS 100% LTDA"));

    // With BloqueioPagamentos set, a new payable is still saved, but with liberado N.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET BloqueioPagamentos = 'S'"));
    const qint64 bloqueada = salvaContaPagar(fx->db(), valida(), quem, hojeFinanceiro);
    QCOMPARE(leContaPagar(fx->db(), bloqueada)->text("liberado"), QStringLiteral("N"));

    // An edit changes the typed columns and keeps who created it and its release.
    ContaPagar e = valida();
    e.coddebito = bloqueada;
    e.valor = QStringLiteral("99,90");
    e.dtemissaonf.clear();
    // A different user edits the row. The expected "99.9ANAN" shows that Usuario stays the
    // creator's and liberado stays N.
    salvaContaPagar(fx->db(), e, QuemPaga{QStringLiteral("9"), QStringLiteral("BIA"), QString()}, hojeFinanceiro);
    const Row editada = leContaPagar(fx->db(), bloqueada).value();
    QCOMPARE(editada.text("valor") + editada.text("Usuario") + editada.text("liberado"), QStringLiteral("99.9ANAN"));
    // A cleared issue date is stored as NULL.
    QVERIFY(editada.isNull("dtemissaonf"));
}

void TestContasPagar::paidRowIsNeitherChangedNorDeleted()
{
    const qint64 paga = contaAPagar(*fx, {{"codfornec", 10}, {"dtpagamento", hojeFinanceiro}, {"quitado", "S"}});
    // Fingerprint of the whole contaspagar table, compared after both refused calls to prove
    // neither touched it.
    const QString antes = impressaoDigital(fx->db(), {QStringLiteral("contaspagar")});
    ContaPagar c = valida();
    c.coddebito = paga;
    try {
        salvaContaPagar(fx->db(), c, quem, hojeFinanceiro);
        QFAIL("aceito");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Não posso fazer essa alteração pelo fato desse lançamento já está baixado."));
    }
    try {
        excluiContaPagar(fx->db(), paga);
        QFAIL("aceito");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Este título já está pago, não posso excluir!"));
    }
    QCOMPARE(impressaoDigital(fx->db(), {QStringLiteral("contaspagar")}), antes);

    // A payable deleted at another station is not saved over, nor deleted twice.
    const qint64 aberta = contaAPagar(*fx, {{"codfornec", 10}});
    // The first delete of the open row succeeds.
    excluiContaPagar(fx->db(), aberta);
    const QString excluida = QStringLiteral("Esse lançamento não existe mais: foi excluído em outra estação.");
    try {
        excluiContaPagar(fx->db(), aberta);
        QFAIL("excluído de novo");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, excluida);
    }
    // c still holds valida()'s fields; only its key now points at the deleted row.
    c.coddebito = aberta;
    try {
        salvaContaPagar(fx->db(), c, quem, hojeFinanceiro);
        QFAIL("gravado sobre uma conta excluída");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, excluida);
    }
    // Only the paid row remains: the open one was deleted once and was not re-created by the
    // refused save.
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 1);
}

void TestContasPagar::employeeRowKeepsItsPayee()
{
    const qint64 k = contaAPagar(*fx, {{"codfunc", 21}});
    const Row antes = leContaPagar(fx->db(), k).value();
    // A row seeded with only codfunc counts as an employee's, and its payer name comes from the
    // employee.
    QVERIFY(contaDeFuncionario(antes));
    QCOMPARE(nomePagador(fx->db(), antes), QStringLiteral("PEDRINHO"));
    ContaPagar c = valida();
    c.coddebito = k;
    c.codfunc = 21;
    c.codfornec = QStringLiteral("10"); // typed into a hidden field: never written
    c.valor = QStringLiteral("12,50");
    salvaContaPagar(fx->db(), c, quem, hojeFinanceiro);
    const Row depois = leContaPagar(fx->db(), k).value();
    // Expected "21||12.5": the employee is kept, the supplier column stays empty and the value is
    // updated.
    QCOMPARE(depois.text("codfunc") + QLatin1Char('|') + depois.text("codfornec") + QLatin1Char('|') + depois.text("valor"),
             QStringLiteral("21||12.5"));
}

void TestContasPagar::paymentFromTheRegister()
{
    // Passing a PagamentoRegistro settles the new row within the same save.
    const qint64 k = salvaContaPagar(fx->db(), valida(), quem, hojeFinanceiro, PagamentoRegistro{QStringLiteral("D"), {}});
    const Row r = leContaPagar(fx->db(), k).value();
    // The row is marked paid for the full 150.5. codbanco 4 is quem's third value and codusurbaixa
    // 3 is its user code.
    QCOMPARE(QStringLiteral("%1 %2 %3 %4").arg(r.text("quitado"), r.text("vlpago"), r.text("codbanco"), r.text("codusurbaixa")),
             QStringLiteral("S 150.5 4 3"));
    QCOMPARE(r.value("dtpagamento").toDate(), hojeFinanceiro);

    // Payments blocked: a new payable is not released, so paying it writes nothing at all.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET BloqueioPagamentos = 'S'"));
    try {
        salvaContaPagar(fx->db(), valida(), quem, hojeFinanceiro, PagamentoRegistro{QStringLiteral("D"), {}});
        QFAIL("aceito");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Título não pode ser baixado por não estar liberado"));
    }
    // Only the first, paid row exists, because the blocked save threw before writing the
    // unreleased payable.
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 1);
}

void TestContasPagar::authorisation()
{
    // 85 A's, 180 B's and 5 C's, 270 characters in all, to push the history well past one line.
    const QString historico = QString(85, QLatin1Char('A')) + QString(180, QLatin1Char('B')) + QStringLiteral("CCCCC");
    const qint64 k = contaAPagar(*fx, {{"codfornec", 10}, {"valor", 1234.56}, {"historico", historico}});
    // Joins the texts placed on report row n with '|'; a row with no text yields an empty string,
    // which the employee case checks for.
    const auto linha = [](const PageReport &r, int n) {
        QStringList t;
        for (const PageReport::Text &x : r.texts())
            if (x.row == n)
                t << x.text;
        return t.join(QLatin1Char('|'));
    };
    // A fixed time, so the emission line can be compared to the second.
    const QDateTime agora(hojeFinanceiro, QTime(9, 30, 5));
    const PageReport r = autorizacaoPagamento(leAutorizacao(fx->db(), k).value(), QStringLiteral("ANA"), agora);
    QCOMPARE(r.pageCount(), 1);
    // A single page laid out on 33 rows.
    QCOMPARE(r.setup().rows, 33);
    QCOMPARE(linha(r, 1), QStringLiteral("AUTORIZAÇÃO DE PAGAMENTO"));
    QCOMPARE(linha(r, 2), QStringLiteral("LANÇAMENTO: 01/03/2025"));
    // Code and due date share row 3 as two separate texts.
    QCOMPARE(linha(r, 3), QStringLiteral("CÓDIGO....: %1|VENCIMENTO: 20/03/2025").arg(k));
    QCOMPARE(linha(r, 5), QStringLiteral("FAVORECIDO: PECAS 100% LTDA"));
    QCOMPARE(linha(r, 7), QStringLiteral("HISTÓRICO: ") + QString(85, QLatin1Char('A')));
    // Characters 86 to 265 wrapped within the page; the rest of the form one line further down.
    QCOMPARE(linha(r, 8), QString(96, QLatin1Char('B')));
    QCOMPARE(linha(r, 9), QString(84, QLatin1Char('B')));
    // Every text must end by column 97; the 0.001 allows for floating-point widths.
    for (const PageReport::Text &t : r.texts())
        QVERIFY2(t.column + t.width <= 97.001, qPrintable(t.text));
    QCOMPARE(linha(r, 10), QStringLiteral("DADOS PARA DEPÓSITO 01"));
    QCOMPARE(linha(r, 12), QStringLiteral("BANCO: BANCO A"));
    QCOMPARE(linha(r, 15), QStringLiteral("TIPO CONTA: Conta Corrente"));
    QCOMPARE(linha(r, 21), QStringLiteral("CONTA: 9-9"));
    QCOMPARE(linha(r, 22), QStringLiteral("TIPO CONTA: Conta Poupança"));
    // Here the value sits on row 24 because of the extra wrapped history line; the employee form
    // below, with a short history, is one row higher.
    QCOMPARE(linha(r, 24), QStringLiteral("VALOR.....: 1.234,56"));
    QCOMPARE(linha(r, 25),
             QStringLiteral("EXTENSO...: MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"));
    QCOMPARE(linha(r, 30), QStringLiteral("EMISSÃO...: 15/03/2025 09:30:05"));
    QCOMPARE(linha(r, 31), QStringLiteral("EMISSOR...: ANA"));
    // The form ends with a 96-dash rule on its last row.
    QCOMPARE(linha(r, 33), QString(96, QLatin1Char('-')));
    // Words are kept whole; a short history leaves the form where it is.
    const QString palavras = QString(85, QLatin1Char('A')) + QStringLiteral(" PAGAMENTO").repeated(18);
    // 85 A's followed by " PAGAMENTO" 18 times, 265 characters, to check that lines break at
    // spaces.
    fx->db().execute(QStringLiteral("UPDATE contaspagar SET historico = ? WHERE coddebito = ?"), {palavras, k});
    const PageReport w = autorizacaoPagamento(leAutorizacao(fx->db(), k).value(), QStringLiteral("ANA"), agora);
    // mid(86) skips the 85 A's and the space after them. Rejoining rows 8 and 9 with one space
    // reproduces the text, so the break fell on a space and only that space was dropped.
    QCOMPARE(linha(w, 8) + QLatin1Char(' ') + linha(w, 9), palavras.mid(86));
    QVERIFY(linha(w, 8).endsWith(QStringLiteral("PAGAMENTO")) && linha(w, 8).size() <= 96);
    QCOMPARE(linha(w, 12), QStringLiteral("BANCO: BANCO A"));
    // Checks that the first report's texts are all flagged plainLetters.
    QVERIFY(std::all_of(r.texts().cbegin(), r.texts().cend(), [](const PageReport::Text &t) { return t.plainLetters; }));
    // When TALISCAR_TELAS names a folder, the reports are also written there as PDFs to look at.
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    if (!pasta.isEmpty())
        ReportOutput::writePdf(r, QDir(pasta).filePath(QStringLiteral("autorizacao-pagamento.pdf")));

    // An employee is paid in hand: no supplier's deposit accounts, whatever shares the code.
    fx->insert(QStringLiteral("cadfornec"), {{"codfornec", 21}, {"fornecedor", "OUTRO"}, {"banco", "BANCO X"}});
    const qint64 f = contaAPagar(*fx, {{"codfunc", 21}, {"valor", 50.0}});
    const PageReport e = autorizacaoPagamento(leAutorizacao(fx->db(), f).value(), QStringLiteral("ANA"), agora);
    QCOMPARE(linha(e, 5), QStringLiteral("FAVORECIDO: PEDRO SILVA"));
    QCOMPARE(linha(e, 6), QStringLiteral("FANTASIA: PEDRINHO"));
    // Rows 9 to 21, where the supplier form shows deposit data, stay empty.
    for (int n = 9; n <= 21; ++n)
        QCOMPARE(linha(e, n), QString());
    // With a short history, the amount in words sits on row 24, one row above the supplier case.
    QCOMPARE(linha(e, 24), QStringLiteral("EXTENSO...: CINQUENTA REAIS"));
    if (!pasta.isEmpty())
        ReportOutput::writePdf(e, QDir(pasta).filePath(QStringLiteral("autorizacao-pagamento-funcionario.pdf")));
}

TALISCAR_TEST(TestContasPagar)
#include "tst_contaspagar.moc"
