/*
 * Exercises the stand-alone receivable functions directly against a fixture, with no windows:
 * creating defaults, saving, reading back, deleting, listing and printing the receipt. Refusals
 * arrive as Recusa exceptions carrying a message and a title. Tests show nothing was written by
 * counting rows in the receivables and audit ("portador") tables, or by comparing impressaoDigital
 * before and after. The fixture's day is 15/03/2025, as the cheque states, audit text and receipt
 * date show. init adds a default account, two tenders, and two customers whose names hold a quote
 * and a percent sign, so searches must take these literally.
 */
#include "Database.h"
#include "Extenso.h"
#include "Falhas.h"
#include "LancamentoAvulso.h"
#include "LojaFinanceiro.h"
#include "ReportOutput.h"
#include "TestMain.h"

#include <QDir>
#include <QTest>

// Stand-alone receivables: the six checks in order, the cash settlement and the cheque state on
// saving, the audit row of a new title written with it, edits and deletes only of open titles.
class TestLancamentoAvulso : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cashTitleSettledAtOnce();
    void chequeState_data();
    void chequeState();
    void refusalsSaveNothing_data();
    void refusalsSaveNothing();
    void employeeCode();
    void editAndDeleteOnlyOpenTitles();
    void listFilters();
    void allOrNothing();
    void receipt();

private:
    // Defaults to customer 40, 1.250,50, tender 4 and a due date five days after the fixture's
    // day, with the shown tender equal to the stored one.
    TituloAvulso titulo(qint64 moeda = 4, const QString &venc = QStringLiteral("20/03/2025")) const;
    std::unique_ptr<DbFixture> fx;
    // The audit row in cashTitleSettledAtOnce shows these as employee 21, user 3, "ANA"; "4"
    // appears as both cash and bank code.
    const QuemLancaAvulso quem{{21, 3, QStringLiteral("ANA")}, QStringLiteral("4")};
    // The two tables fingerprinted and watched in every all-or-nothing check.
    const QStringList tabelas{QStringLiteral("contasreceber"), QStringLiteral("portador")};
};

void TestLancamentoAvulso::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestLancamentoAvulso::init()
{
    montaLojaFinanceiro(*fx);
    // Account 5 with its N4 code is what novoTituloAvulso prefills.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET contavendamerc = 5"));
    fx->db().execute(QStringLiteral("UPDATE cadcontagerencial SET codcontan4 = '3.1.01.001' WHERE codconta = 5"));
    // Tender 3 is of type CH and drives the cheque states; 4 is of type BL.
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 3}, {"moeda", "CHEQUE"}, {"tipo", "CH"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 4}, {"moeda", "BOLETO"}, {"tipo", "BL"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "MARIA D'AJUDA"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 41}, {"cliente", "JOSE 100%"}});
}

TituloAvulso TestLancamentoAvulso::titulo(qint64 moeda, const QString &venc) const
{
    // Starting from novoTituloAvulso keeps the prefilled account.
    TituloAvulso t = novoTituloAvulso(fx->db());
    t.codcli = QStringLiteral("40");
    t.valor = QStringLiteral("1.250,50");
    t.dtvencimento = venc;
    t.moeda = moeda;
    t.moedaMostrada = QString::number(moeda);
    t.historico = QStringLiteral("SERVICO AVULSO");
    return t;
}

// The defaults come with tender 2. A title saved with tender 1 is settled at once, while tender 4
// stays open.
void TestLancamentoAvulso::cashTitleSettledAtOnce()
{
    const TituloAvulso novo = novoTituloAvulso(fx->db());
    QCOMPARE(novo.codconta + QLatin1Char(' ') + novo.codContaN4, QStringLiteral("5 3.1.01.001"));
    QCOMPARE(novo.moeda, 2);

    const qint64 k = salvaTituloAvulso(fx->db(), titulo(1), quem);
    // "1.250,50" is stored as 1250.5. The title is acertado "S" with tender and original tender 1,
    // cash and bank 4, user 3 "ANA", branch 1 and FormaPag "P".
    const Row r = fx->db().row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {k}).value();
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                 .arg(r.text("numped"), r.text("parcela"), r.text("avulso"), r.text("tipo"), r.text("acertado"),
                      r.text("vlliq"), r.text("moeda"), r.text("moedaorig"), r.text("codconta"))
                 + QStringLiteral(" %1 %2 %3 %4 %5 %6 %7 %8")
                       .arg(r.text("codcontan4"), r.text("codcaixa"), r.text("codbanco"), r.text("codusur"),
                            r.text("nomeusur"), r.text("codfilial"), r.text("FormaPag"), r.text("codcli")),
             QStringLiteral("0 1 S V S 1250.5 1 1 5 3.1.01.001 4 4 3 ANA 1 P 40"));
    // Billing, cash closing and settlement dates all fall on the fixture's day.
    for (const char *data : {"dtfaturamento", "cxencerrado", "dtquitacao"})
        QCOMPARE(r.value(QString::fromLatin1(data)).toDate(), hojeFinanceiro);
    QVERIFY(r.isNull(QStringLiteral("StatusCH")));
    const Row a = fx->db().row(QStringLiteral("SELECT * FROM portador")).value();
    QCOMPARE(a.integer("CodRec"), k);
    // Employee, user code and name concatenated: 21, 3, "ANA" give "213ANA".
    QCOMPARE(a.text("CodFunc") + a.text("CodUsuario") + a.text("Usuario"), QStringLiteral("213ANA"));
    QVERIFY2(a.text("Historico").contains(QStringLiteral("Inserção de Contas a Receber Avulsa dia 15/03/2025 às ")),
             qPrintable(a.text("Historico")));
    // A settled title is not listed.
    QCOMPARE(titulosAvulsos(fx->db(), FiltroAvulso::Cliente, QString()).tamanho(), 0);

    // A bank slip stays open and listed.
    const qint64 b = salvaTituloAvulso(fx->db(), titulo(4), quem);
    // The bank slip keeps no settlement date and is listed. Each new title writes one audit row,
    // hence two.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec = ? AND dtquitacao IS NULL"), {b}), 1);
    QCOMPARE(titulosAvulsos(fx->db(), FiltroAvulso::Cliente, QString()).tamanho(), 1);
    QCOMPARE(fx->count(QStringLiteral("portador")), 2);
}

// Cheques due after 15/03/2025 get "CP", and those due that day or earlier get "CA". An empty date
// means on presentation with no state, and a bank slip gets none either.
void TestLancamentoAvulso::chequeState_data()
{
    QTest::addColumn<qint64>("moeda");
    QTest::addColumn<QString>("vencimento");
    QTest::addColumn<QString>("estado");
    QTest::newRow("cheque due tomorrow") << qint64(3) << "16/03/2025" << "CP";
    QTest::newRow("cheque due today") << qint64(3) << "15/03/2025" << "CA";
    QTest::newRow("cheque due yesterday") << qint64(3) << "10/03/2025" << "CA";
    QTest::newRow("cheque on presentation") << qint64(3) << "" << "";
    QTest::newRow("bank slip due tomorrow") << qint64(4) << "16/03/2025" << "";
}

void TestLancamentoAvulso::chequeState()
{
    QFETCH(qint64, moeda);
    QFETCH(QString, vencimento);
    QFETCH(QString, estado);
    TituloAvulso t = titulo(moeda, vencimento);
    // On presentation only when no due date is given.
    t.contraApresentacao = vencimento.isEmpty();
    const qint64 k = salvaTituloAvulso(fx->db(), t, quem);
    // IFNULL turns a missing state into "", so the empty expectations compare.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT IFNULL(StatusCH, '') FROM contasreceber WHERE codrec = ?"), {k}).toString(),
             estado);
}

void TestLancamentoAvulso::refusalsSaveNothing_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    // The six checks, each with the fields before it filled.
    QTest::newRow("1 customer empty") << "codcli" << "" << "Por favor, informe um código para o cliente";
    // "0" is refused like an empty customer.
    QTest::newRow("1 customer 0") << "codcli" << "0" << "Por favor, informe um código para o cliente";
    QTest::newRow("2 no due date") << "dtvencimento" << "" << "Por favor, uma data de vencimento";
    QTest::newRow("3 account empty") << "codconta" << "" << "Por favor, uma conta gerencial";
    QTest::newRow("4 tender shown empty") << "moedaMostrada" << "" << "Por favor, informe uma moeda";
    QTest::newRow("5 value empty") << "valor" << "" << "Por favor, informe um valor para o lançamento";
    QTest::newRow("5 value 0") << "valor" << "0" << "Por favor, informe um valor para o lançamento";
    // The shown tender is filled but the stored one is 0, reaching the sixth check.
    QTest::newRow("6 tender stored 0") << "moeda" << "0" << "Não foi informada a forma de pagamento.";
    // The earlier check wins: no customer and no value tells of the customer.
    QTest::newRow("order") << "codcli+valor" << "" << "Por favor, informe um código para o cliente";
    // Bad input.
    QTest::newRow("customer 99 not registered") << "codcli"
                                                << "99"
                                                << "Cliente não cadastrado. Por favor, informe um cliente cadastrado.";
    // Non-numeric codes name their field in the message.
    QTest::newRow("customer 12a") << "codcli" << "12a" << "O campo \"CÓD. CLIENTE\" aceita apenas números.";
    QTest::newRow("account 5x") << "codconta" << "5x" << "O campo \"Conta Gerencial\" aceita apenas números.";
    QTest::newRow("bank 1'1") << "numbanco" << "1'1" << "O campo \"Nº BANCO\" aceita apenas números.";
    QTest::newRow("comanda 99999999999") << "comanda" << "99999999999" << "O campo \"COMANDA\" aceita números de 0 a 2147483647.";
    // Expected texts under 12 characters are field names, matched by containment in
    // refusalsSaveNothing.
    QTest::newRow("value abc") << "valor" << "abc" << "VALOR";
    QTest::newRow("value 1e3") << "valor" << "1e3" << "VALOR";
    QTest::newRow("value -5") << "valor" << "-5" << "VALOR";
    QTest::newRow("due 31/02/2025") << "dtvencimento" << "31/02/2025" << "'31/02/2025' não é uma data válida";
    // 101 characters of history are refused.
    QTest::newRow("history too long") << "historico" << QString(101, QLatin1Char('H')) << "HISTÓRICO";
}

void TestLancamentoAvulso::refusalsSaveNothing()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    TituloAvulso t = titulo();
    // A "+" in the field name sets several fields to the same text, and any unmatched name sets
    // the history.
    for (const QString &c : campo.split(QLatin1Char('+'))) {
        if (c == QLatin1String("moeda"))
            t.moeda = texto.toLongLong();
        else if (c == QLatin1String("codcli"))
            t.codcli = texto;
        else if (c == QLatin1String("valor"))
            t.valor = texto;
        else if (c == QLatin1String("dtvencimento"))
            t.dtvencimento = texto;
        else if (c == QLatin1String("codconta"))
            t.codconta = texto;
        else if (c == QLatin1String("moedaMostrada"))
            t.moedaMostrada = texto;
        else if (c == QLatin1String("numbanco"))
            t.numbanco = texto;
        else if (c == QLatin1String("comanda"))
            t.comanda = texto;
        else
            t.historico = texto;
    }
    try {
        salvaTituloAvulso(fx->db(), t, quem);
        QFAIL("gravado");
    } catch (const Recusa &r) {
        // Either the whole message matches, or a short expected text is contained in it.
        QVERIFY2(r.mensagem == mensagem || (mensagem.size() < 12 && r.mensagem.contains(mensagem)), qPrintable(r.mensagem));
        QCOMPARE(r.titulo, QStringLiteral("Atenção"));
    }
    // Neither a title nor an audit row is left behind.
    QCOMPARE(fx->count(QStringLiteral("contasreceber")) + fx->count(QStringLiteral("portador")), 0);
}

void TestLancamentoAvulso::employeeCode()
{
    // User "1" saves without an employee code; the audit row carries 0.
    salvaTituloAvulso(fx->db(), titulo(), QuemLancaAvulso{{0, 1, QStringLiteral("ADMIN")}, QStringLiteral("4")});
    // User 1 with employee code 0 is accepted, and the audit row carries 0.
    QCOMPARE(fx->count(QStringLiteral("portador"), QStringLiteral("CodFunc = 0 AND CodUsuario = 1")), 1);
    try {
        // User 3 with code 0 is refused, so only the first save's rows remain.
        salvaTituloAvulso(fx->db(), titulo(), QuemLancaAvulso{{0, 3, QStringLiteral("ANA")}, QStringLiteral("4")});
        QFAIL("gravado");
    } catch (const Recusa &r) {
        QVERIFY(r.mensagem.startsWith(QStringLiteral("No cadastro deste usuário falta colocar o código do funcionário.")));
    }
    QCOMPARE(fx->count(QStringLiteral("contasreceber")), 1);
    QCOMPARE(fx->count(QStringLiteral("portador")), 1);
}

// Edits and deletes succeed only while the title has no settlement date.
void TestLancamentoAvulso::editAndDeleteOnlyOpenTitles()
{
    const qint64 k = salvaTituloAvulso(fx->db(), titulo(3, QStringLiteral("20/03/2025")), quem);
    TituloAvulso t = leTituloAvulso(fx->db(), k).value();
    // Read back as state "CP", value "1250,50" and original tender "3", concatenated.
    QCOMPARE(t.statusCH + t.valor + t.moedaorig, QStringLiteral("CP1250,503"));
    // Filled because an empty shown tender is refused by the fourth check.
    t.moedaMostrada = QString::number(t.moeda);
    t.valor = QStringLiteral("99,9");
    t.historico = QStringLiteral("CORRIGIDO");
    // An edit by a user without an employee code writes, and writes no audit row.
    QCOMPARE(salvaTituloAvulso(fx->db(), t, QuemLancaAvulso{{0, 3, QStringLiteral("ANA")}, QStringLiteral("4")}), k);
    // The cheque state and the avulso flag survive the edit; "99,9" is stored as 99.9.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("vlliq = 99.9 AND historico = 'CORRIGIDO'"
                                                                       " AND StatusCH = 'CP' AND avulso = 'S'")),
             1);
    QCOMPARE(fx->count(QStringLiteral("portador")), 1);

    // Settled meanwhile (another window took it): neither edited nor deleted.
    fx->db().execute(QStringLiteral("UPDATE contasreceber SET dtquitacao = CURRENT_DATE WHERE codrec = ?"), {k});
    // Settled directly in the table, then fingerprinted so both refusals can be shown to change
    // nothing.
    const QString antes = impressaoDigital(fx->db(), tabelas);
    try {
        salvaTituloAvulso(fx->db(), t, quem);
        QFAIL("gravado");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Este lançamento não está mais em aberto e não foi gravado."));
    }
    try {
        excluiTituloAvulso(fx->db(), k);
        QFAIL("excluído");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Este lançamento não está mais em aberto e não foi excluído."));
    }
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);

    // An open one goes, with no audit row; a second delete is told.
    fx->db().execute(QStringLiteral("UPDATE contasreceber SET dtquitacao = NULL WHERE codrec = ?"), {k});
    // Reopened, the title is deleted while its audit row stays.
    excluiTituloAvulso(fx->db(), k);
    QCOMPARE(fx->count(QStringLiteral("contasreceber")), 0);
    QCOMPARE(fx->count(QStringLiteral("portador")), 1);
    // Deleting the same key again is refused.
    QVERIFY_THROWS_EXCEPTION(Recusa, excluiTituloAvulso(fx->db(), k));
}

// Two stand-alone titles are saved, plus one row inserted straight into the table with avulso "N",
// which no filter may list.
void TestLancamentoAvulso::listFilters()
{
    TituloAvulso a = titulo();
    a.numcheque = QStringLiteral("000123");
    a.nossoNumero = QStringLiteral("NN-77");
    a.historico = QStringLiteral("ALUGUEL 50% DO MES");
    const qint64 ka = salvaTituloAvulso(fx->db(), a, quem);
    TituloAvulso b = titulo();
    b.codcli = QStringLiteral("41");
    b.historico = QStringLiteral("PECAS");
    const qint64 kb = salvaTituloAvulso(fx->db(), b, quem);
    fx->insert(QStringLiteral("contasreceber"), {{"codcli", 40}, {"parcela", "1"}, {"codfilial", 1}, {"avulso", "N"},
                                                 {"vlliq", 5.0}, {"historico", "PEDIDO"}}); // from an order
    // Keys are sorted so the comparisons ignore list order.
    const auto chaves = [&](FiltroAvulso f, const QString &texto) {
        QList<qint64> l;
        const Tabela t = titulosAvulsos(fx->db(), f, texto);
        for (int i = 0; i < t.tamanho(); ++i)
            l << t.valor(i, QStringLiteral("codrec")).toLongLong();
        std::sort(l.begin(), l.end());
        return l;
    };
    QCOMPARE(chaves(FiltroAvulso::Cliente, QString()), QList<qint64>({ka, kb}));
    // The quote in "D'AJ" matches literally.
    QCOMPARE(chaves(FiltroAvulso::Cliente, QStringLiteral("D'AJ")), QList<qint64>({ka}));
    // "%" finds only "JOSE 100%", so it is not taken as a wildcard.
    QCOMPARE(chaves(FiltroAvulso::Cliente, QStringLiteral("%")), QList<qint64>({kb}));
    QCOMPARE(chaves(FiltroAvulso::Historico, QStringLiteral("50%")), QList<qint64>({ka}));
    // The history of the order's row is not found, since that row is not avulso.
    QCOMPARE(chaves(FiltroAvulso::Historico, QStringLiteral("PEDIDO")), QList<qint64>());
    // Cheque number and nosso número match on a part of the text: "12" in "000123", "N-7" in
    // "NN-77".
    QCOMPARE(chaves(FiltroAvulso::NumCheque, QStringLiteral("12")), QList<qint64>({ka}));
    QCOMPARE(chaves(FiltroAvulso::NossoNumero, QStringLiteral("N-7")), QList<qint64>({ka}));
    QCOMPARE(rotuloFiltroAvulso(FiltroAvulso::NumCheque), QStringLiteral("Digite o histórico desejado:"));
    QCOMPARE(rotuloFiltroAvulso(FiltroAvulso::Cliente), QStringLiteral("Digite o nome do cliente desejado:"));
}

void TestLancamentoAvulso::allOrNothing()
{
    // A lost link takes the pinned clock with it: a due date far ahead is "CP" on any clock.
    const TituloAvulso cheque = titulo(3, QStringLiteral("20/03/2099"));
    // The defeitos list must come back empty for both the new title and the edit.
    const ResultadoFalhas novo = falhaEmCadaComando(fx->db(), tabelas, [&] { salvaTituloAvulso(fx->db(), cheque, quem); });
    QVERIFY2(novo.defeitos.isEmpty(), qPrintable(novo.defeitos.join(QLatin1Char('\n'))));
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("StatusCH = 'CP'")), 1);
    QCOMPARE(fx->count(QStringLiteral("portador")), 1);
    // The only receivable, so the scalar is its key.
    const qint64 k = fx->db().scalar(QStringLiteral("SELECT codrec FROM contasreceber")).toLongLong();
    TituloAvulso t = leTituloAvulso(fx->db(), k).value();
    t.moedaMostrada = QString::number(t.moeda);
    t.valor = QStringLiteral("10");
    const ResultadoFalhas edicao = falhaEmCadaComando(fx->db(), tabelas, [&] { salvaTituloAvulso(fx->db(), t, quem); });
    QVERIFY2(edicao.defeitos.isEmpty(), qPrintable(edicao.defeitos.join(QLatin1Char('\n'))));
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("vlliq = 10")), 1);
}

// Builds the receipt for 125050 cents, that is 1.250,50, on a single page of 33 rows by 96
// columns, and checks its rows by number.
void TestLancamentoAvulso::receipt()
{
    // Joins every text placed on row n with "|", so labels and values on one row compare as one
    // string.
    const auto linha = [](const PageReport &r, int n) {
        QStringList t;
        for (const PageReport::Text &x : r.texts())
            if (x.row == n)
                t << x.text;
        return t.join(QLatin1Char('|'));
    };
    Row empresa;
    empresa.set(QStringLiteral("razaosocial"), QStringLiteral("OFICINA MODELO LTDA"));
    empresa.set(QStringLiteral("cnpj"), QStringLiteral("12.345.678/0001-90"));
    const Money valor = Money::fromCents(125050);
    const PageReport r = reciboTituloAvulso(QStringLiteral("MARIA D'AJUDA"), valor, empresa, hojeFinanceiro);
    QCOMPARE(r.setup().rows, 33);
    QCOMPARE(r.setup().columns, 96);
    QCOMPARE(r.pageCount(), 1);
    QCOMPARE(linha(r, 4), QStringLiteral("Valor:| R$ 1.250,50")); // right-aligned to the mask's width
    QCOMPARE(linha(r, 8), ValorPorExtenso(valor));
    QVERIFY(linha(r, 8).contains(QStringLiteral("Reais")));
    QCOMPARE(linha(r, 11), QStringLiteral("Recebemos do(a) cliente MARIA D'AJUDA o valor de R$ 1.250,50 (%1).")
                               .arg(ValorPorExtenso(valor)));
    QCOMPARE(linha(r, 20), QStringLiteral("Data:  sábado , 15 de março de 2025."));
    QCOMPARE(linha(r, 26), QStringLiteral("OFICINA MODELO LTDA"));
    QCOMPARE(linha(r, 27), QStringLiteral("CNPJ: 12.345.678/0001-90"));
    QCOMPARE(r.lines().size(), 1);
    const PageReport::Line caixa = r.lines().first();
    // One box, drawn from row 3 to 5 and column 1 to 70, frames the amount row.
    QCOMPARE(QList<int>({caixa.rowTop, caixa.columnLeft, caixa.rowBottom, caixa.columnRight}), QList<int>({3, 1, 5, 70}));
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    // The PDF is written only when TALISCAR_TELAS names a folder.
    if (!pasta.isEmpty())
        ReportOutput::writePdf(r, QDir(pasta).filePath(QStringLiteral("recibo-lancamento-avulso.pdf")));
}

TALISCAR_TEST(TestLancamentoAvulso)
#include "tst_lancamentoavulso.moc"
