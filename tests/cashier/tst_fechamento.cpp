/*
 * Exercises encerraCaixa, the till closing, against a store that init seeds through LojaCaixa
 * before every test: a day of branch 1 with named receivables, withdrawals, supplies, payables and
 * a credit, plus branch 2's movements, all at a clock pinned to 18:00. A closing stamps the
 * branch's rows, copies them once into extratocaixa, writes one portador audit row per receivable
 * it changed and returns a FechamentoCaixa that the tests compare with the tables. The file also
 * checks refusals that leave the fingerprint of tabelasFechamento unchanged, a failure at each
 * statement, closings racing eight stations, and parcel renumbering. Further tests cover the
 * reprint of a closed day, the closing mail sent to a local SMTP server and the cashier window's
 * Encerrar button.
 */
#include "Caixa.h"
#include "CaixaAntigo.h"
#include "Campos.h"
#include "Database.h"
#include "Dourado.h"
#include "Email.h"
#include "EmailFechamento.h"
#include "EnvioEmailEmpresa.h"
#include "Espera.h"
#include "Falhas.h"
#include "Faturamento.h"
#include "FechamentoCaixa.h"
#include "LojaCaixa.h"
#include "PosicaoCaixa.h"
#include "PromptsDouble.h"
#include "Recusa.h"
#include "RegistroVendas.h"
#include "RelatorioCaixa.h"
#include "ReportOutput.h"
#include "Row.h"
#include "ServidorSmtp.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UFaturamento.h"
#include "UImpCaixaAntigo.h"
#include "Visualizacao.h"

#include <QAtomicInt>
#include <QCheckBox>
#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <tuple>

// The till closing: what a day of two branches looks like afterwards, a closing that finds
// nothing, refusals, a failure at every statement, closings racing the stations, renumbering.
class TestFechamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void closesOneBranchsDay_data();
    void closesOneBranchsDay();
    void secondClosingWritesNothing();
    void creditsGoToTheirOrdersBranchOnce();
    void tradeInAndPaidAmountsBalanceTheExtract();
    void userClosingTakesItsOwnTradeIn();
    void tradeInCopiedOnALaterDayIsNotCopiedAgain();
    void earlierTillsSettleByTenderType();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void everyStatementFails();
    void stationsRaceTwoClosings();
    void renumbersByTenderAndDueDate();
    void mailsTheTillAfterClosing();
    void reprintsTheClosedDay();
    void reprintAddsTheCentsOfItsLines_data();
    void reprintAddsTheCentsOfItsLines();
    void closingAndMailAddTheCentsOfTheirLines();
    void mailServerDownStillCloses();
    void theWindowClosesTheTill();

private:
    // Branch 1's closing request, with FuncCaixa1, Caixa1 and CAIXA1 as the closer. With filtro
    // the closing is limited to that same user; without it the closing takes the whole branch.
    PedidoFechamento pedido(bool filtro = false) const;
    // Invoices an order of 100 for Maria with a 30 trade-in at till 5 and returns the codrec of
    // its parcela 1 trade-in row, or 0 if none was written.
    qint64 vendaComTroca(qint64 numped, int usado, int codusur, const QString &login);
    // Renders the named receivables sorted by name, days only, so one string comparison checks
    // every row the closing may touch.
    QString estadoReceber();
    EmailFechamento compoeEmail();
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
    QHash<QString, qint64> rec; // the day's receivables by name
};

namespace {
// With TALISCAR_TELAS set, a report is left there as PDF for a person to look at.
void guardaPdf(const PageReport &r, const QString &nome)
{
    // An empty or unset variable means no file is written.
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    if (!pasta.isEmpty())
        ReportOutput::writePdf(r, QDir(pasta).filePath(nome + QStringLiteral(".pdf")));
}

// Every date in init and in the expected strings derives from this day, the 15th. The clock at
// 18:00 is what the extract's HrLancamento and the audit history show.
const QDate dia(2025, 3, 15);
const QDateTime relogio(dia, QTime(18, 0));
// Tender codes that init and the tests create. Pontos is also the literal 6 in the refusal updates
// and in the window test's filter.
enum { Pontos = 6, Deposito = 7, Debito = 8, CartaoMinusculo = 9 };
// The tables a closing writes; their fingerprint proves that a refused or repeated closing wrote
// nothing.
const QStringList tabelasFechamento{
    QStringLiteral("contasreceber"), QStringLiteral("cadsangria"),  QStringLiteral("cadabastecimento"),
    QStringLiteral("contaspagar"),   QStringLiteral("credcli"),     QStringLiteral("extratocaixa"),
    QStringLiteral("portador")};
} // namespace

void TestFechamento::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    // The fixture's connection is also handed to setBancoDados, and the sales windows are
    // registered, before the window tests open TfrmImpCaixaAntigo and TfrmFaturamento.
    LojaCaixa::leituraCausal(fx->db());
    setBancoDados(&fx->db());
    registraJanelasVendas();
}

// Branch 1's day: receipts of every kind the closing handles, of two users, cheques and cards of
// two days, a points redemption; withdrawals, supplies, a payable and a credit; branch 2's till.
void TestFechamento::init()
{
    // loja.hoje is reset here because creditsGoToTheirOrdersBranchOnce moves it a day ahead.
    loja.hoje = dia;
    loja.preenche();
    // Pinned at 18:00 of the day; the tests that need the server's own clock release it first.
    fx->pinClock(relogio);
    fx->insert(QStringLiteral("cadperfil"), {{"codperfil", 1}, {"perfil", "CAIXA"}});
    fx->db().execute(QStringLiteral("UPDATE cadusuario SET perfil = 1"));
    fx->db().execute(QStringLiteral("UPDATE cadusuario SET login = 'CAIXA1' WHERE codusur = 21"));
    // Accounts 300 and 400 are the codconta values the expected strings and the points payable
    // show. Cards are settled at the closing and cheques are not, which is why the cheques'
    // dtquitacao stays empty.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET contavendamerc = 300, ContaCRM = 400, moedadinheiro = 1,"
                                    " BaixaCartEncerramento = 'S', BaixaCHEncerramento = 'N'"));
    fx->insert(QStringLiteral("cadfornec"), {{"codfornec", 90}, {"fornecedor", "PONTOS LTDA"}});
    // The points tender's supplier 90 and bank 5 become the points payable's codfornec and
    // codbanco; removing either one is a refusal case.
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", Pontos}, {"moeda", "PONTOS"}, {"tipo", "PO"}, {"codfornec", 90}, {"codbanco", 5}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", Deposito}, {"moeda", "DEPOSITO"}, {"tipo", "DB"}});
    const QDate ontem = dia.addDays(-1);
    // Keeps each receivable's codrec under its name in rec, which is cleared just below so a test
    // sees only this run's rows.
    const auto r = [&](const char *nome, const QVariantMap &extra) { rec.insert(QString::fromLatin1(nome), loja.receber(extra)); };
    rec.clear();
    // Settled yesterday and named with accents; the extract receives its history as PEDIDO SAO
    // JOAO.
    r("dinheiroQuitado", {{"dtquitacao", ontem}, {"numped", 501}, {"historico", "PEDIDO SÃO JOÃO"}});
    r("dinheiroAberto", {{"vlliq", 70.1}, {"numped", 502}});
    // Two cheques of Caixa2: the one due tomorrow ends with StatusCH CP and today's with CA. Only
    // today's was settled by Caixa1, so the user filter takes it and not the other.
    r("chequeAmanha", {{"moeda", LojaCaixa::Cheque}, {"dtvencimento", dia.addDays(1)}, {"codusur", LojaCaixa::Caixa2}});
    r("chequeHoje", {{"moeda", LojaCaixa::Cheque}, {"codusurbaixa", LojaCaixa::Caixa1}, {"codusur", LojaCaixa::Caixa2}});
    r("cartaoHoje", {{"moeda", LojaCaixa::Visa}, {"vlliq", 33.33}});
    // A card of Caixa2 invoiced yesterday; the whole-branch closing settles it at its invoicing
    // day, the 14th.
    r("cartaoOntem", {{"moeda", LojaCaixa::Visa}, {"dtfaturamento", ontem}, {"codusur", LojaCaixa::Caixa2}});
    // Not settled by the cashier: the closing settles it today without stamping it, so it lands in
    // quitadas.
    r("naoAcertado", {{"moeda", LojaCaixa::Visa}, {"acertado", "N"}});
    // A loose cheque is stamped but never copied into the extract.
    r("avulso", {{"avulso", "S"}, {"moeda", LojaCaixa::Cheque}});
    r("pontos", {{"moeda", Pontos}, {"vlliq", 5.0}, {"numped", 503}});
    r("deposito", {{"moeda", Deposito}, {"acertado", "N"}});
    // Branch 2's row is never touched. jaFechado, closed yesterday and invoiced the day before,
    // only gets settled at its invoicing day, the 13th.
    r("filial2", {{"codfilial", 2}, {"dtquitacao", dia}});
    r("jaFechado", {{"cxencerrado", ontem}, {"moeda", LojaCaixa::Visa}, {"dtfaturamento", ontem.addDays(-1)}});
    // The same withdrawal and supply go to both branches, so branch 1's closing must leave branch
    // 2's copies unstamped.
    for (int filial : {1, 2}) {
        // The withdrawal belongs to FuncCaixa1, the employee the user filter keeps; its time of
        // 10:15:42 is copied to the minute.
        fx->insert(QStringLiteral("cadsangria"), {{"DtSangria", dia}, {"HrSangria", QTime(10, 15, 42)}, {"CodUsuario", 21},
                                                  {"Usuario", "CAIXA1"}, {"CodCaixa", 3}, {"codfilial", filial},
                                                  {"cheque", "N"}, {"Valor", 20.0}, {"Historico", "SANGRIA MANHÃ"},
                                                  {"CodFuncCaixa", LojaCaixa::FuncCaixa1}});
        // The supply belongs to FuncCaixa2, so the user-filtered closing leaves it out.
        fx->insert(QStringLiteral("cadabastecimento"), {{"DtAbastecimento", dia}, {"HrAbastecimento", QTime(8, 5, 9)},
                                                        {"CodUsuario", 21}, {"Usuario", "JOÃO"}, {"CodCaixa", 3},
                                                        {"codfilial", filial}, {"Valor", 100.0},
                                                        {"CodFuncCaixa", LojaCaixa::FuncCaixa2}});
    }
    // A paid payable goes into the extract; the open one of 9,00 below stays out.
    fx->insert(QStringLiteral("contaspagar"), {{"codfornec", 90}, {"dtvencimento", dia}, {"dtpagamento", dia}, {"valor", 12.5},
                                               {"vlpago", 12.5}, {"historico", "ÁGUA"}, {"codusur", 21},
                                               {"nomeusur", "CAIXA1"}, {"codfilial", 1}, {"moeda", "1"}});
    fx->insert(QStringLiteral("contaspagar"), {{"codfornec", 90}, {"dtvencimento", dia}, {"valor", 9.0}, {"codfilial", 1}});
    // A credit of no order, left with cxencerrado N; the closing copies it but never changes that
    // flag.
    fx->insert(QStringLiteral("credcli"), {{"codcli", LojaCaixa::Maria}, {"valor", 15.0}, {"dtlancamento", dia},
                                           {"hrlancamento", QTime(11, 12, 13)}, {"Historico", "CRÉDITO"}, {"cxencerrado", "N"}});
    LojaCaixa::entraNoCaixa();
}

PedidoFechamento TestFechamento::pedido(bool filtro) const
{
    PedidoFechamento p;
    p.filial = 1;
    p.filtrarPorUsuario = filtro;
    if (filtro)
        p.usuario = UsuarioCaixa{LojaCaixa::Caixa1, QStringLiteral("CAIXA1"), LojaCaixa::FuncCaixa1};
    p.quem = {LojaCaixa::FuncCaixa1, LojaCaixa::Caixa1, QStringLiteral("CAIXA1")};
    return p;
}

// Each named receivable as "closing day|settlement day|StatusCH|account".
QString TestFechamento::estadoReceber()
{
    QStringList l;
    QStringList nomes = rec.keys();
    nomes.sort();
    for (const QString &nome : nomes) {
        const Row r = *fx->db().row(QStringLiteral("SELECT cxencerrado, dtquitacao, StatusCH, codconta FROM contasreceber"
                                                   " WHERE codrec = ?"),
                                    {rec.value(nome)});
        // Dates print as the day of the month alone, and a null date prints as empty, which is how
        // the expected strings read.
        const auto d = [&](const char *c) { return r.value(QString::fromLatin1(c)).toDate().toString(QStringLiteral("dd")); };
        l << nome + QLatin1Char('=') + d("cxencerrado") + QLatin1Char('|') + d("dtquitacao") + QLatin1Char('|') +
                 r.text(QStringLiteral("StatusCH")) + QLatin1Char('|') + r.text(QStringLiteral("codconta"));
    }
    return l.join(QLatin1Char(' '));
}

void TestFechamento::closesOneBranchsDay_data()
{
    QTest::addColumn<bool>("filtro");
    QTest::addColumn<QString>("estado");
    QTest::addColumn<int>("sangrias");
    QTest::addColumn<int>("abastecimentos");
    // In the expected strings, CA and CP are the cheques' StatusCH, 300 is the account
    // contavendamerc from init, and an empty first field is a row left unstamped.
    QTest::newRow("whole branch")
        << false
        << "avulso=15||CA|300 cartaoHoje=15|15||300 cartaoOntem=15|14||300 chequeAmanha=15||CP|300 chequeHoje=15||CA|300 "
           "deposito=||| dinheiroAberto=15|15||300 dinheiroQuitado=15|15|| filial2=|15|| jaFechado=14|13|| "
           "naoAcertado=|15|| pontos=15|15||"
        << 1 << 1;
    // The user's rows: created or settled by CAIXA1, the withdrawals of the user's employee code.
    QTest::newRow("user filter")
        << true
        << "avulso=15||CA|300 cartaoHoje=15|15||300 cartaoOntem=||| chequeAmanha=||| chequeHoje=15||CA|300 "
           "deposito=||| dinheiroAberto=15|15||300 dinheiroQuitado=15|15|| filial2=|15|| jaFechado=14|13|| "
           "naoAcertado=|15|| pontos=15|15||"
        << 1 << 0;
}

void TestFechamento::closesOneBranchsDay()
{
    QFETCH(bool, filtro);
    QFETCH(QString, estado);
    QFETCH(int, sangrias);
    QFETCH(int, abastecimentos);
    const FechamentoCaixa f = encerraCaixa(fx->db(), pedido(filtro));
    QCOMPARE(estadoReceber(), estado);

    // Every stamped receivable of the position once in the extract, with its amount and nothing else.
    const QList<Row> extrato = fx->db().rows(QStringLiteral(
        "SELECT CodRec, Valor, Historico, parcela, dtmov, DtLancamento, HrLancamento, codusuario FROM extratocaixa"
        " WHERE CodRec IS NOT NULL ORDER BY CodRec"));
    QList<qint64> esperadas;
    // Of the seven names below, those the closing stamped are the ones the extract must hold.
    // avulso, though stamped, is never among them.
    for (const char *n : {"dinheiroQuitado", "dinheiroAberto", "chequeAmanha", "chequeHoje", "cartaoHoje",
                             "cartaoOntem", "pontos"})
        if (!fx->db().scalar(QStringLiteral("SELECT cxencerrado FROM contasreceber WHERE codrec = ?"), {rec.value(n)}).isNull())
            esperadas << rec.value(n);
    std::sort(esperadas.begin(), esperadas.end());
    QList<qint64> copiadas;
    Money soma;
    // Every copied row carries the pinned day and 18:00, and their sum must equal the closing's
    // totalRecebimentos.
    for (const Row &r : extrato) {
        copiadas << r.integer(QStringLiteral("CodRec"));
        soma += Money::fromDouble(r.number(QStringLiteral("Valor")));
        QCOMPARE(r.value(QStringLiteral("DtLancamento")).toDate(), dia);
        QCOMPARE(r.value(QStringLiteral("HrLancamento")).toTime(), QTime(18, 0));
    }
    // Equal sorted lists mean each stamped receivable was copied exactly once and nothing else was
    // copied.
    QCOMPARE(copiadas, esperadas);
    QCOMPARE(f.recebimentos.size(), esperadas.size());
    QCOMPARE(soma, f.totalRecebimentos);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT Historico FROM extratocaixa WHERE CodRec = ?"), {rec.value("dinheiroQuitado")})
                 .toString(),
             QStringLiteral("PEDIDO SAO JOAO"));

    // One audit row per receivable the closing changed, at the pinned clock: the copied ones and
    // the ones only settled (the card not settled by the cashier, the earlier till's card).
    QList<qint64> quitadas = f.quitadas;
    // Only naoAcertado and jaFechado are settled without being copied.
    std::sort(quitadas.begin(), quitadas.end());
    QList<qint64> soQuitadas{rec.value("naoAcertado"), rec.value("jaFechado")};
    std::sort(soQuitadas.begin(), soQuitadas.end());
    QCOMPARE(quitadas, soQuitadas);
    // One audit row per copied receivable plus one per settled receivable, all carrying the same
    // history of day, time and closer.
    QCOMPARE(fx->count(QStringLiteral("portador")), int(esperadas.size() + quitadas.size()));
    QCOMPARE(fx->count(QStringLiteral("portador"),
                       QStringLiteral("Historico = 'Fechamento de caixa dia 15/03/2025 às 18:00:00 por CAIXA1'")),
             int(esperadas.size() + quitadas.size()));
    for (qint64 c : quitadas)
        QCOMPARE(fx->count(QStringLiteral("portador"), QStringLiteral("CodRec = ?"), {c}), 1);

    // Branch 2 is untouched; branch 1's movements are stamped and copied once.
    QCOMPARE(fx->count(QStringLiteral("cadsangria"), QStringLiteral("codfilial = 2 AND DtEncerramentoCaixa IS NULL")), 1);
    // Branch 2's supply is left unstamped too, and no extract row is written for branch 2.
    QCOMPARE(fx->count(QStringLiteral("cadabastecimento"), QStringLiteral("codfilial = 2 AND DtEncerramentoCaixa IS NULL")), 1);
    QCOMPARE(fx->count(QStringLiteral("extratocaixa"), QStringLiteral("CodFilial = 2")), 0);
    // With the user filter, FuncCaixa1's withdrawal is copied and FuncCaixa2's supply is not,
    // giving 1 and 0.
    QCOMPARE(fx->count(QStringLiteral("extratocaixa"), QStringLiteral("codsangria IS NOT NULL")), sangrias);
    QCOMPARE(fx->count(QStringLiteral("cadsangria"), QStringLiteral("codfilial = 1 AND DtEncerramentoCaixa = ?"), {dia}), sangrias);
    QCOMPARE(fx->count(QStringLiteral("extratocaixa"), QStringLiteral("CodAbastecimento IS NOT NULL")), abastecimentos);
    QCOMPARE(fx->count(QStringLiteral("cadabastecimento"), QStringLiteral("codfilial = 1 AND DtEncerramentoCaixa = ?"), {dia}),
             abastecimentos);
    // The withdrawal's time is copied to the minute: 10:15:42 becomes 10:15.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT hrsangria FROM extratocaixa WHERE codsangria IS NOT NULL")).toTime(),
             QTime(10, 15));
    // The paid payable and the points payable, not the open one; the credit once, left as it was.
    QCOMPARE(fx->count(QStringLiteral("extratocaixa"), QStringLiteral("coddebito IS NOT NULL")), 2);
    // Two payables are closed today: the paid one of 12,50, and the payable the closing writes for
    // the points redemption of 5,00, paid to supplier 90 on account 400.
    QCOMPARE(fx->count(QStringLiteral("contaspagar"), QStringLiteral("cxencerrado = ?"), {dia}), 2);
    QCOMPARE(fx->count(QStringLiteral("extratocaixa"), QStringLiteral("codcred IS NOT NULL AND hrcredito = '11:12:13'")), 1);
    QCOMPARE(fx->count(QStringLiteral("credcli"), QStringLiteral("cxencerrado = 'N'")), 1);
    // The points redemption became a payable paid to the points supplier.
    QCOMPARE(fx->count(QStringLiteral("contaspagar"),
                       QStringLiteral("codfornec = 90 AND codbanco = 5 AND codconta = 400 AND valor = 5 AND quitado = 'S'"
                                      " AND historico = 'LANÇAMENTO REF. DESCONTO CONCEDIDO EM PONTOS (CRM) DO PEDIDO503"
                                      " POR 31 - CAIXA1' AND dtpagamento = ? AND cxencerrado = dtpagamento"),
                       {dia}),
             1);
}

void TestFechamento::secondClosingWritesNothing()
{
    // The first closing must find something, so the second closing's emptiness is not trivially
    // true.
    QVERIFY(!encerraCaixa(fx->db(), pedido()).vazio());
    const QString depois = impressaoDigital(fx->db(), tabelasFechamento);
    // Ten minutes later, so any row the second closing stamped would carry a new time and change
    // the fingerprint.
    fx->pinClock(relogio.addSecs(600));
    const FechamentoCaixa f = encerraCaixa(fx->db(), pedido());
    QVERIFY(f.vazio());
    QCOMPARE(impressaoDigital(fx->db(), tabelasFechamento), depois);
}

// Each credit goes once into the extract of the branch of its order (a credit of no order into the
// first closing's), and stays as it was: granted one day and used the next, it still counts in the
// next day's "TOTAL CRÉDITOS".
void TestFechamento::creditsGoToTheirOrdersBranchOnce()
{
    // Order 601 belongs to branch 1 and 602 to branch 2; the credits below take their branch from
    // these orders.
    loja.pedido(601);
    loja.pedido(602, {{"CodFilial", 2}});
    const qint64 daFilial1 = fx->insert(QStringLiteral("credcli"), {{"NumPedOrig", 601},
                                                                    {"codcli", LojaCaixa::Maria},
                                                                    {"valor", 15.0},
                                                                    {"dtlancamento", dia},
                                                                    {"cxencerrado", "N"}});
    const qint64 daFilial2 = fx->insert(QStringLiteral("credcli"), {{"NumPedOrig", 602},
                                                                    {"codcli", LojaCaixa::Jose},
                                                                    {"valor", 7.0},
                                                                    {"dtlancamento", dia},
                                                                    {"cxencerrado", "N"}});
    const auto copias = [&](qint64 codcred, int filial) {
        return fx->count(QStringLiteral("extratocaixa"), QStringLiteral("codcred = ? AND CodFilial = ?"),
                         {codcred, filial});
    };
    // Branch 1 takes init's credit of no order and daFilial1, while daFilial2 waits for branch 2's
    // closing.
    QCOMPARE(encerraCaixa(fx->db(), pedido()).creditos, 2); // the one of no order and branch 1's
    QCOMPARE(copias(daFilial1, 1), 1);
    QCOMPARE(fx->count(QStringLiteral("extratocaixa"), QStringLiteral("codcred = ?"), {daFilial2}), 0);
    PedidoFechamento filial2 = pedido();
    filial2.filial = 2;
    // Branch 2's closing takes daFilial2 alone, under branch 2.
    QCOMPARE(encerraCaixa(fx->db(), filial2).creditos, 1);
    QCOMPARE(copias(daFilial2, 2), 1);
    // Repeated closings of either branch copy no credit again, even though every credcli row is
    // still N: 3 extract rows for 3 credits.
    QCOMPARE(encerraCaixa(fx->db(), pedido()).creditos, 0);
    QCOMPARE(encerraCaixa(fx->db(), filial2).creditos, 0);
    QCOMPARE(fx->count(QStringLiteral("extratocaixa"), QStringLiteral("codcred IS NOT NULL")), 3);
    QCOMPARE(fx->count(QStringLiteral("credcli"), QStringLiteral("cxencerrado = 'N'")), 3);

    // The next day the credit pays part of an order of the open till.
    fx->pinClock(relogio.addDays(1));
    loja.hoje = dia.addDays(1);
    loja.pedido(603, {{"dtfatura", loja.hoje}});
    loja.receber({{"numped", 603}, {"vlliq", 85.0}});
    fx->db().execute(
        QStringLiteral("UPDATE credcli SET NumPedDest = 603, DtBaixaCredito = CURRENT_DATE WHERE CodCred = ?"),
        {daFilial1});
    FiltrosPosicao f;
    f.filial = 1;
    f.contasPagas = false;
    SomasCaixa somas;
    // The next day's position still counts the spent credit, so its credits sum is 15,00.
    relatorioCaixa(fx->db(), btnAtualizarClick(fx->db(), f), f, LojaCaixa::Dinheiro,
                   {QStringLiteral("MATRIZ"), QStringLiteral("CAIXA1"), QStringLiteral("TODOS"), relogio.addDays(1)},
                   &somas);
    QCOMPARE(somas.creditos, Money::fromCents(1500));
    // Used on a branch-1 order, it was copied once already: the next closing leaves it.
    QCOMPARE(encerraCaixa(fx->db(), pedido()).creditos, 0);
}

// Maria's sale `numped` with her trade-in `usado`, invoiced at branch 1's till by `codusur`;
// returns the trade-in row its invoicing wrote already closed.
qint64 TestFechamento::vendaComTroca(qint64 numped, int usado, int codusur, const QString &login)
{
    // With a value of 100 and a 30 trade-in, the invoicing leaves 70 pending and writes a 30
    // trade-in row.
    loja.pedido(numped, {{"vlliquido", 100.0}});
    fx->insert(QStringLiteral("pedidotroca"), {{"NumPedUsado", usado}, {"codcli", LojaCaixa::Maria}, {"valor", 30.0}});
    fx->insert(QStringLiteral("pedidousadoitens"), {{"NumPedUsado", usado}});
    QuemFatura q;
    q.filial = 1;
    q.codusur = codusur;
    q.login = login;
    q.codCaixa = 5;
    btnGeraFaturamento(fx->db(), numped, q);
    return fx->db()
        .scalar(QStringLiteral("SELECT codrec FROM contasreceber WHERE numped = ? AND parcela = '1'"), {numped})
        .toLongLong();
}

// A sale with a trade-in: the trade-in's payable leaves the till in the extract and the trade-in row
// its invoicing closed comes in beside it, so they cancel out; a payable paid with interest goes in
// at what was paid.
void TestFechamento::tradeInAndPaidAmountsBalanceTheExtract()
{
    // This file's init does not set the trade-in account. 9 is the account the extract query below
    // filters payables by.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET codcontatroca = 9"));
    const qint64 linhaTroca = vendaComTroca(610, 75, LojaCaixa::Caixa1, QStringLiteral("CAIXA1"));
    QVERIFY(linhaTroca != 0);
    // Owed 250,75 but paid 252,90 with interest; the extract must carry 252,90.
    const qint64 juros = fx->insert(QStringLiteral("contaspagar"), {{"codfornec", 90},
                                                                    {"dtvencimento", dia},
                                                                    {"dtpagamento", dia},
                                                                    {"valor", 250.75},
                                                                    {"vlpago", 252.90},
                                                                    {"historico", "ALUGUEL"},
                                                                    {"codusur", 21},
                                                                    {"codfilial", 1}});
    const FechamentoCaixa f = encerraCaixa(fx->db(), pedido());
    // trocas lists the trade-in rows the closing copied: exactly the one the invoicing wrote.
    QCOMPARE(f.trocas, QList<qint64>{linhaTroca});
    const auto valor = [&](const QString &condicao, const QVariantList &v) {
        return Money::fromDouble(
            fx->db()
                .scalar(QStringLiteral("SELECT IFNULL(SUM(Valor), 0) FROM extratocaixa WHERE ") + condicao, v)
                .toDouble());
    };
    // The trade-in row enters as credit C for 30,00 and Maria's account-9 payable leaves for
    // 30,00, so the two cancel out.
    QCOMPARE(valor(QStringLiteral("CodRec = ? AND tipo = 'C'"), {linhaTroca}), Money::fromCents(3000));
    QCOMPARE(valor(QStringLiteral("coddebito IN (SELECT coddebito FROM contaspagar WHERE codcli = ? AND codconta = 9)"),
                   {LojaCaixa::Maria}),
             Money::fromCents(3000));
    QCOMPARE(valor(QStringLiteral("coddebito = ?"), {juros}), Money::fromCents(25290));
    // Once: the next closing copies neither again.
    QCOMPARE(encerraCaixa(fx->db(), pedido()).trocas.size(), 0);
    QCOMPARE(fx->count(QStringLiteral("extratocaixa"), QStringLiteral("CodRec = ?"), {linhaTroca}), 1);
}

// A sale with a trade-in whose till is closed the next day, and another payable of that customer,
// user and sale day closed the day after: the trade-in row went into the extract once, dated the
// first of those closings, and stays there once.
void TestFechamento::tradeInCopiedOnALaterDayIsNotCopiedAgain()
{
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET codcontatroca = 9"));
    const qint64 linhaTroca = vendaComTroca(610, 75, LojaCaixa::Caixa1, QStringLiteral("CAIXA1"));
    QVERIFY(linhaTroca != 0);

    // The sale's till is first closed one day later, and the copied row is dated that day, not the
    // sale day.
    fx->pinClock(relogio.addDays(1));
    QCOMPARE(encerraCaixa(fx->db(), pedido()).trocas, QList<qint64>{linhaTroca});
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT DtLancamento FROM extratocaixa WHERE CodRec = ?"), {linhaTroca}).toDate(),
             dia.addDays(1));

    // Same customer, account, user, sale day and branch as the trade-in, paid on the sale day.
    fx->insert(QStringLiteral("contaspagar"), {{"codcli", LojaCaixa::Maria},
                                               {"codconta", 9},
                                               {"dtlancamento", dia},
                                               {"dtvencimento", dia},
                                               {"dtpagamento", dia},
                                               {"valor", 5.0},
                                               {"vlpago", 5.0},
                                               {"codusur", LojaCaixa::Caixa1},
                                               {"codfilial", 1}});
    // Two days on, the closing takes the new payable and leaves the already-copied trade-in row
    // alone.
    fx->pinClock(relogio.addDays(2));
    const FechamentoCaixa f = encerraCaixa(fx->db(), pedido());
    QCOMPARE(f.contasPagas, 1);
    QCOMPARE(f.trocas.size(), 0);
    QCOMPARE(fx->count(QStringLiteral("extratocaixa"), QStringLiteral("CodRec = ?"), {linhaTroca}), 1);
}

// Two cashiers each invoice a sale with a trade-in of one customer on one day: a closing of one
// user's till takes that user's trade-in row beside its payable, never the other's.
void TestFechamento::userClosingTakesItsOwnTradeIn()
{
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET codcontatroca = 9"));
    QHash<qint64, qint64> linhaDe; // user -> trade-in row
    // Sales 610 and 611 with trade-ins 75 and 76, invoiced by Caixa1 as ANA and by Caixa2 as BIA.
    for (const auto &[numped, usado, codusur] : {std::tuple{610, 75, int(LojaCaixa::Caixa1)},
                                                 std::tuple{611, 76, int(LojaCaixa::Caixa2)}}) {
        linhaDe[codusur] = vendaComTroca(numped, usado, codusur,
                                         codusur == LojaCaixa::Caixa1 ? QStringLiteral("ANA") : QStringLiteral("BIA"));
        QVERIFY(linhaDe[codusur] != 0);
    }
    // The filtered closing for Caixa1 takes only Caixa1's trade-in row; the whole-branch closing
    // that follows takes Caixa2's.
    QCOMPARE(encerraCaixa(fx->db(), pedido(true)).trocas, QList<qint64>{linhaDe[LojaCaixa::Caixa1]});
    QCOMPARE(fx->count(QStringLiteral("extratocaixa"), QStringLiteral("CodRec = ?"), {linhaDe[LojaCaixa::Caixa2]}), 0);
    QCOMPARE(encerraCaixa(fx->db(), pedido()).trocas, QList<qint64>{linhaDe[LojaCaixa::Caixa2]});
}

// Earlier tills' unsettled rows of the branch are settled at their invoicing day by their tender's
// type, compared as the server compares texts ("cc " is a credit card); cheques wait (their switch
// is off) and branch 2's rows are not this closing's.
void TestFechamento::earlierTillsSettleByTenderType()
{
    // A tender type written in lower case with a trailing space.
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", CartaoMinusculo}, {"moeda", "CARTAO"}, {"tipo", "cc "}});
    const QDate anteontem = dia.addDays(-2);
    const QDate ontem = dia.addDays(-1);
    // A receivable of the given tender and branch, closed yesterday and invoiced two days ago.
    const auto fechado = [&](int moeda, int filial) {
        return loja.receber({{"moeda", moeda}, {"codfilial", filial}, {"cxencerrado", ontem}, {"dtfaturamento", anteontem}});
    };
    const qint64 minusculo = fechado(CartaoMinusculo, 1);
    const qint64 cheque = fechado(LojaCaixa::Cheque, 1);
    const qint64 outraFilial = fechado(LojaCaixa::Visa, 2);
    // Settled rows take their invoicing day, anteontem, as settlement date, and init's jaFechado
    // is settled the same way.
    encerraCaixa(fx->db(), pedido(false));
    const auto quitacao = [&](qint64 codrec) {
        return fx->db().scalar(QStringLiteral("SELECT dtquitacao FROM contasreceber WHERE codrec = ?"), {codrec}).toDate();
    };
    QCOMPARE(quitacao(minusculo), anteontem);
    QCOMPARE(quitacao(rec.value(QStringLiteral("jaFechado"))), anteontem);
    QVERIFY(quitacao(cheque).isNull());
    QVERIFY(quitacao(outraFilial).isNull());
}


void TestFechamento::refusalsWriteNothing_data()
{
    // preparo is SQL run before the closing. caso 1 clears the closer's employee code, and caso 2
    // turns on the user filter with no user chosen.
    QTest::addColumn<QString>("preparo");
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("no employee") << QString() << 1
                                 << "Usuário cadastrado de forma incorreta. Não tem o código de funcionário. Vá até a "
                                    "rotina de Cadastro de Usuário e preencha os campos vazios (FUNCIONÁRIO).";
    QTest::newRow("filter without user") << QString() << 2
                                         << "Escolha o usuário do caixa em \"Filtrar por USUÁRIO\" ou desmarque o filtro.";
    QTest::newRow("right taken away") << "UPDATE cadusuario SET FechaCaixa = 'N' WHERE codusur = 21" << 0
                                      << "Usuário sem permissão para fechar o caixa.";
    QTest::newRow("points without supplier")
        << "UPDATE cadmoeda SET codfornec = 0 WHERE codmoeda = 6" << 0
        << "Não há fornecedor informado para a moeda tipo PONTOS (CRM) no cadastro de moedas.";
    QTest::newRow("points without bank") << "UPDATE cadmoeda SET codbanco = NULL WHERE codmoeda = 6" << 0
                                         << "Não há banco informado para a moeda tipo PONTOS (CRM) no cadastro de moedas.";
    QTest::newRow("no points account")
        << "UPDATE cadparametos SET ContaCRM = 0" << 0
        << "Não foi encontrado a conta de Conta de Aproveitamento de Pontos CRM no cadastro de parametros do sistema";
}

void TestFechamento::refusalsWriteNothing()
{
    QFETCH(QString, preparo);
    QFETCH(int, caso);
    QFETCH(QString, mensagem);
    if (!preparo.isEmpty())
        fx->db().execute(preparo);
    PedidoFechamento p = pedido();
    if (caso == 1)
        p.quem.codFunc = 0;
    if (caso == 2)
        p.filtrarPorUsuario = true;
    const QString antes = impressaoDigital(fx->db(), tabelasFechamento);
    // Both the check alone, confereFechamento, and the full closing must refuse with the same
    // message.
    for (int vez = 0; vez < 2; ++vez) {
        try {
            if (vez == 0)
                confereFechamento(fx->db(), p);
            else
                encerraCaixa(fx->db(), p);
            QFAIL("not refused");
        } catch (const Recusa &r) {
            QCOMPARE(r.mensagem, mensagem);
        }
    }
    // Compared after both calls, so neither call may write before refusing.
    QCOMPARE(impressaoDigital(fx->db(), tabelasFechamento), antes);
}

void TestFechamento::everyStatementFails()
{
    // falhaEmCadaComando is given the closing and the tables it writes. Its defeitos must be
    // empty, and it must report more than 15 statements.
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(), tabelasFechamento, [&] { encerraCaixa(fx->db(), pedido()); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QVERIFY(r.comandos > 15);
    // In the end the closing went through: the seven copyable receivables of init are in the
    // extract, once each.
    QCOMPARE(fx->count(QStringLiteral("extratocaixa"), QStringLiteral("CodRec IS NOT NULL")), 7);
}

// Stations invoice, settle, withdraw and supply while two of them close the branch, round after
// round: every movement is in exactly one extract or still open, nothing is stamped without its
// extract row, and each closing's receipt rows add up to what it stamped. A station may give up
// waiting for another's locks; what it gave up wrote nothing.
void TestFechamento::stationsRaceTwoClosings()
{
    // Released, as in the invoicing tests, so the CURRENT_DATE the stations write follows the
    // server.
    fx->pinClock({});
    fx->db().execute(QStringLiteral("DELETE FROM contasreceber WHERE codfilial = 1 AND moeda = ?"), {Pontos});
    loja.pedido(8001);
    // 8001 and 8002 are the origins of the credits stations 2 and 6 write, one per branch.
    loja.pedido(8002, {{"CodFilial", 2}});
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET codcontatroca = 9"));
    // Twenty-four orders of Jose, numbered 9000 + 10·round + unit, one for each sale station 4
    // invoices.
    for (int rodada = 0; rodada < 4; ++rodada)
        for (int i = 0; i < 6; ++i)
            loja.pedido(9000 + rodada * 10 + i, {{"codcli", LojaCaixa::Jose}});
    // Guards every list and counter below, which the eight station threads share.
    QMutex trava;
    QList<FechamentoCaixa> fechamentos;
    // What each closing mailed (the position read under its locks), in the order the closings ran.
    struct Fechou {
        // The order in which this closing read its position, taken under the lock inside
        // antesDeGravar.
        int vez = 0;
        qint64 filial = 0;
        QSet<qint64> enviadas;
        FechamentoCaixa f;
    };
    QList<Fechou> fechou;
    int vezes = 0;
    // A unit of work a station gave up on, and what names its rows: the mark in their history,
    // the sale it invoiced, the title it settled.
    struct Desistencia {
        // Written into the history of every row the unit inserts, so the leftovers of an abandoned
        // unit can be searched for.
        QString marca;
        qint64 numped = 0;
        qint64 titulo = 0;
        // Error code of the DbError that made the station give up.
        QString erro;
    };
    QList<Desistencia> desistencias;
    QSet<qint64> faturados; // sales invoiced
    QSet<qint64> quitados;  // titles the receipt desk settled
    int creditos = 0;       // credits written
    // A station waits for a closing's locks, or a closing for another's, as long as the server
    // lets it: on a loaded machine the server may end the wait (1205), and on a cluster a unit may
    // lose the conflict check to other nodes' writes more often than it tries again. The user is
    // told it failed; a single server ends a deadlock with one try more.
    const auto desiste = [](Database &db, const DbError &e) {
        // Any other DbError is rethrown and ends up in emParalelo's error list, which must stay
        // empty.
        return e.code() == QLatin1String("1205") || (db.noDeCluster() && e.isDeadlock());
    };
    // Closes one branch as the usual closer. Only branch 1's results go into fechamentos for the
    // receipt sums.
    const auto fecha = [&](Database &db, qint64 filial) {
        PedidoFechamento p = pedido();
        p.filial = filial;
        Fechou r;
        r.filial = filial;
        // Runs inside encerraCaixa before it writes. It records the CodRec of every analytic row
        // the position shows at that moment, and the order number of this read.
        p.antesDeGravar = [&](Database &d) {
            FiltrosPosicao pf;
            pf.filial = filial;
            const Tabela a = btnAtualizarClick(d, pf).analiticos;
            r.enviadas.clear();
            for (int i = 0; i < a.tamanho(); ++i)
                r.enviadas.insert(a.valor(i, QStringLiteral("CodRec")).toLongLong());
            QMutexLocker l(&trava);
            r.vez = ++vezes;
        };
        // r is added to fechou only when the closing returns, so a closing that gave up has no
        // entry.
        r.f = encerraCaixa(db, p);
        QMutexLocker l(&trava);
        fechou << r;
        if (filial == 1)
            fechamentos << r.f;
    };
    // Four rounds, each with eight stations started together.
    for (int rodada = 0; rodada < 4; ++rodada) {
        const QStringList erros = emParalelo(fx->settings(), 8, [&](Database &db, int estacao) {
            // Stations 0 and 1 close branch 1 and station 7 closes branch 2, after 3 or 8 ms, so
            // the closings overlap the other stations' units.
            if (estacao < 2 || estacao == 7) {
                QThread::msleep(5 * (estacao % 2) + 3);
                try {
                    fecha(db, estacao == 7 ? 2 : 1);
                } catch (const DbError &e) {
                    // It wrote nothing, and the last closings below take its till.
                    if (!desiste(db, e))
                        throw;
                }
                return;
            }
            // Each other station runs six units: station 4 invoices sales, 5 settles titles, 2 and
            // 6 write a withdrawal and a credit, and 3 writes a supply.
            for (int i = 0; i < 6; ++i) {
                Desistencia d;
                // For example, E2 R0 U3 is station 2, round 0, unit 3.
                d.marca = QStringLiteral("E%1 R%2 U%3").arg(estacao).arg(rodada).arg(i);
                try {
                    if (estacao == 4) {
                        // A sale with a trade-in: its payable paid out and its trade-in row written closed.
                        d.numped = 9000 + rodada * 10 + i;
                        // The trade-in of 2,50 and its item row are committed in their own
                        // transaction before the invoicing, under a NumPedUsado equal to the sale
                        // number.
                        retryOnDeadlock(db, [&] {
                            Transaction t(db);
                            db.execute(QStringLiteral(
                                           "INSERT INTO pedidotroca (NumPedUsado, codcli, valor) VALUES (?, ?, 2.5)"),
                                       {d.numped, LojaCaixa::Jose});
                            db.execute(QStringLiteral("INSERT INTO pedidousadoitens (NumPedUsado) VALUES (?)"),
                                       {d.numped});
                            t.commit();
                        });
                        QuemFatura q;
                        q.filial = 1;
                        q.codusur = LojaCaixa::Caixa1;
                        q.login = QStringLiteral("CAIXA1");
                        q.codCaixa = 5;
                        // Only a sale whose invoicing returns is added to faturados.
                        btnGeraFaturamento(db, d.numped, q);
                        QMutexLocker l(&trava);
                        faturados << d.numped;
                        continue;
                    }
                    // Each unit commits in one transaction retried by retryOnDeadlock; a DbError
                    // that escapes it is judged by desiste.
                    retryOnDeadlock(db, [&] {
                        Transaction t(db);
                        switch (estacao % 4) {
                        case 1: { // the receipt desk settles an open title into the till
                            // Picks the lowest open, unsettled title of branch 1. The result is 0
                            // when none is left, and then only the new title is written.
                            d.titulo = db.scalar(QStringLiteral("SELECT codrec FROM contasreceber WHERE codfilial = 1"
                                                                " AND cxencerrado IS NULL AND acertado = 'N'"
                                                                " ORDER BY codrec LIMIT 1"))
                                           .toLongLong();
                            if (d.titulo != 0)
                                db.execute(
                                    QStringLiteral("UPDATE contasreceber SET dtquitacao = CURRENT_DATE, acertado = 'S',"
                                                   " codusurbaixa = 21 WHERE codrec = ?"),
                                    {d.titulo});
                            // Every desk unit adds an open title of 0,07, so later units always
                            // have something to settle.
                            db.execute(QStringLiteral(
                                           "INSERT INTO contasreceber (numped, codcli, parcela, vlliq, dtfaturamento,"
                                           " dtvencimento, acertado, avulso, moeda, moedaorig, codfilial, codusur,"
                                           " historico) VALUES (0, 10, '1', 0.07, CURRENT_DATE, CURRENT_DATE, 'N',"
                                           " 'N', 1, '1', 1, 21, ?)"),
                                       {d.marca});
                            break;
                        }
                        // A withdrawal of 1,50 and a credit of 3,50 whose origin alternates: 8002
                        // for odd units and 8001 for even ones.
                        case 2:
                            db.execute(
                                QStringLiteral("INSERT INTO cadsangria (DtSangria, codfilial, Valor, CodFuncCaixa,"
                                               " cheque, Historico) VALUES (CURRENT_DATE, 1, 1.5, 31, 'N', ?)"),
                                {d.marca});
                            // A credit from an order of either branch.
                            db.execute(QStringLiteral(
                                           "INSERT INTO credcli (NumPedOrig, codcli, valor, dtlancamento, cxencerrado,"
                                           " Historico) VALUES (?, 10, 3.5, CURRENT_DATE, 'N', ?)"),
                                       {i % 2 ? 8002 : 8001, d.marca});
                            break;
                        // Station 3: a supply of 2,25.
                        default:
                            db.execute(
                                QStringLiteral("INSERT INTO cadabastecimento (DtAbastecimento, codfilial, Valor,"
                                               " CodFuncCaixa, Historico) VALUES (CURRENT_DATE, 1, 2.25, 31, ?)"),
                                {d.marca});
                        }
                        t.commit();
                    });
                    // Counted only after the commit returned, so the tallies hold just what was
                    // written.
                    QMutexLocker l(&trava);
                    if (estacao % 4 == 1 && d.titulo != 0)
                        quitados << d.titulo;
                    if (estacao % 4 == 2)
                        ++creditos;
                } catch (const DbError &e) {
                    // A unit that gave up is recorded with what names its rows, and the checks
                    // after the race must find none of them.
                    if (!desiste(db, e))
                        throw;
                    d.erro = e.code();
                    QMutexLocker l(&trava);
                    desistencias << d;
                }
            }
        });
        // An unexpected error at any station fails the round with its message.
        for (const QString &e : erros)
            QVERIFY2(e.isEmpty(), qPrintable(e));
    }
    Database &db = fx->db();
    // A last closing of each branch takes what came in after the race.
    fecha(db, 1);
    fecha(db, 2);
    // What a station gave up on left no row behind: the sale is not invoiced and has no receivable,
    // payable or trade-in credit taken; the title it was settling is open unless a later unit of
    // the desk settled it; no movement carries its mark.
    if (!desistencias.isEmpty())
        qInfo("%d unidades desistiram de esperar", int(desistencias.size()));
    for (const Desistencia &d : std::as_const(desistencias)) {
        const QByteArray onde = (d.marca + QStringLiteral(" (") + d.erro + QLatin1Char(')')).toUtf8();
        if (d.numped != 0) {
            QVERIFY2(db.scalar(QStringLiteral("SELECT dtfatura FROM pedido WHERE numped = ?"), {d.numped}).isNull(),
                     onde.constData());
            QVERIFY2(fx->count(QStringLiteral("contasreceber"), QStringLiteral("numped = ?"), {d.numped}) == 0,
                     onde.constData());
            // The trade-in payable's history contains DO PEDIDO n DE, as in the invoicing's
            // payable text.
            QVERIFY2(fx->count(QStringLiteral("contaspagar"), QStringLiteral("historico LIKE ?"),
                               {QStringLiteral("%DO PEDIDO %1 DE %").arg(d.numped)}) == 0,
                     onde.constData());
            QVERIFY2(fx->count(QStringLiteral("pedidotroca"), QStringLiteral("numped = ?"), {d.numped}) == 0,
                     onde.constData());
        }
        // A title the unit touched is accepted if a later desk unit settled it; otherwise it must
        // still be N.
        if (d.titulo != 0)
            QVERIFY2(quitados.contains(d.titulo) ||
                         db.scalar(QStringLiteral("SELECT acertado FROM contasreceber WHERE codrec = ?"), {d.titulo})
                                 .toString() == QLatin1String("N"),
                     onde.constData());
        for (const char *tabela : {"contasreceber", "cadsangria", "cadabastecimento", "credcli"})
            QVERIFY2(fx->count(QString::fromLatin1(tabela), QStringLiteral("historico = ?"), {d.marca}) == 0,
                     onde.constData());
    }
    // The extract holds the lines the closings that went through told, and none of one that failed.
    int linhasContadas = 0;
    // Summing linhasExtrato over the closings that returned, the final two included, must give
    // every extract row there is.
    for (const Fechou &r : std::as_const(fechou))
        linhasContadas += r.f.linhasExtrato;
    QCOMPARE(fx->count(QStringLiteral("extratocaixa")), linhasContadas);
    // Stamped exactly when copied, and copied once.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"),
                       QStringLiteral("codfilial = 1 AND cxencerrado IS NOT NULL AND avulso <> 'S' AND parcela <> '0'"
                                      " AND codrec NOT IN (SELECT CodRec FROM extratocaixa WHERE CodRec IS NOT NULL)"
                                      " AND codrec <> ?"),
                       {rec.value("jaFechado")}),
             0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT CodRec FROM extratocaixa WHERE CodRec IS NOT NULL"
                                      " GROUP BY CodRec HAVING COUNT(*) > 1) x")).toInt(),
             0);
    QCOMPARE(fx->count(QStringLiteral("extratocaixa"),
                       QStringLiteral("CodRec IS NOT NULL AND NOT EXISTS (SELECT 1 FROM contasreceber c WHERE"
                                      " c.codrec = extratocaixa.CodRec AND c.cxencerrado IS NOT NULL)")),
             0);
    for (const char *tabela : {"cadsangria", "cadabastecimento"}) {
        const QString t = QString::fromLatin1(tabela);
        const QString chave = t == QLatin1String("cadsangria") ? QStringLiteral("codsangria") : QStringLiteral("CodAbastecimento");
        // Counts the rows whose unstamped state equals their being copied, that is rows stamped
        // but not copied, or copied but not stamped; there must be none.
        QCOMPARE(fx->count(t, QStringLiteral("codfilial = 1 AND (DtEncerramentoCaixa IS NULL) = (%1 IN (SELECT %1 FROM"
                                             " extratocaixa WHERE %1 IS NOT NULL))")
                                  .arg(chave)),
                 0);
        // None of them is copied twice either.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 FROM extratocaixa WHERE %1 IS NOT NULL GROUP BY %1"
                                          " HAVING COUNT(*) > 1) x")
                               .arg(chave))
                     .toInt(),
                 0);
    }
    // Each closing's receipt rows are exactly what it stamped.
    Money total;
    // Only branch 1's closings are checked: the vlliq of each listed receivable must add up to
    // that closing's total.
    for (const FechamentoCaixa &f : std::as_const(fechamentos)) {
        Money soma;
        for (qint64 c : f.recebimentos)
            soma += Money::fromDouble(db.scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {c}).toDouble());
        QCOMPARE(soma, f.totalRecebimentos);
        total += soma;
    }
    const QString linhasTroca = QStringLiteral("SELECT codrec FROM contasreceber WHERE codconta = 9");
    // All of branch 1's receipt rows in the extract, trade-in rows set aside, add up to the sum of
    // those totals.
    QCOMPARE(Money::fromDouble(
                 db.scalar(QStringLiteral("SELECT IFNULL(SUM(Valor), 0) FROM extratocaixa WHERE CodRec IS NOT NULL"
                                          " AND CodFilial = 1 AND CodRec NOT IN (") +
                           linhasTroca + QLatin1Char(')'))
                     .toDouble()),
             total);
    // Each invoiced sale's trade-in payable and its row once in the extract: they cancel out.
    const int vendas = int(faturados.size());
    // Every invoiced sale, and no other, has its invoicing date and one trade-in row on account 9,
    // with both that row and its payable copied once.
    QCOMPARE(
        fx->count(QStringLiteral("pedido"), QStringLiteral("numped BETWEEN 9000 AND 9099 AND dtfatura IS NOT NULL")),
        vendas);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codconta = 9")), vendas);
    QCOMPARE(fx->count(QStringLiteral("extratocaixa"), QStringLiteral("CodRec IN (") + linhasTroca + QLatin1Char(')')),
             vendas);
    QCOMPARE(fx->count(QStringLiteral("extratocaixa"),
                       QStringLiteral("coddebito IN (SELECT coddebito FROM contaspagar WHERE codconta = 9)")),
             vendas);
    // The signed sum over the trade-in rows and their payables, C rows counted plus and others
    // minus, is exactly 0.
    QCOMPARE(db.scalar(QStringLiteral("SELECT SUM(IF(tipo = 'C', Valor, -Valor)) FROM extratocaixa WHERE CodRec IN (") +
                       linhasTroca +
                       QStringLiteral(") OR coddebito IN (SELECT coddebito FROM contaspagar WHERE codconta = 9)"))
                 .toDouble(),
             0.0);
    // More than 10 copied receipts, so the checks above ran over real data.
    QVERIFY(fx->count(QStringLiteral("extratocaixa"), QStringLiteral("CodRec IS NOT NULL")) > 10);

    // Each closing mailed what it closed, and never what an earlier one had closed.
    std::sort(fechou.begin(), fechou.end(), [](const Fechou &a, const Fechou &b) { return a.vez < b.vez; });
    int auditadas = 0;
    for (qsizetype k = 0; k < fechou.size(); ++k) {
        // A closing copied only what its own read showed.
        for (qint64 c : fechou.at(k).f.recebimentos)
            QVERIFY(fechou.at(k).enviadas.contains(c));
        // Later closings, ordered by vez, never saw a receivable that an earlier closing copied.
        for (qsizetype j = k + 1; j < fechou.size(); ++j)
            for (qint64 c : fechou.at(k).f.recebimentos)
                QVERIFY2(!fechou.at(j).enviadas.contains(c), qPrintable(QString::number(c)));
        auditadas += int(fechou.at(k).f.recebimentos.size() + fechou.at(k).f.quitadas.size());
    }
    // One audit row per receivable each closing stamped or settled.
    QCOMPARE(fx->count(QStringLiteral("portador")), auditadas);
    // Every copied receipt other than a trade-in row has its audit row.
    QCOMPARE(fx->count(QStringLiteral("extratocaixa"),
                       QStringLiteral("CodRec IS NOT NULL AND CodRec NOT IN (SELECT CodRec FROM portador)"
                                      " AND CodRec NOT IN (") +
                           linhasTroca + QStringLiteral(")")),
             0);

    // Every credit is in the extract once, under its order's branch.
    QCOMPARE(fx->count(QStringLiteral("credcli"), QStringLiteral("NumPedOrig IN (8001, 8002)")), creditos);
    // Counts the credits whose extract rows under their order's branch are not exactly one; 8002's
    // belong to branch 2 and 8001's to branch 1.
    QCOMPARE(fx->count(QStringLiteral("credcli"),
                       QStringLiteral(
                           "NumPedOrig IN (8001, 8002) AND (SELECT COUNT(*) FROM extratocaixa e WHERE"
                           " e.codcred = credcli.CodCred AND e.CodFilial = IF(credcli.NumPedOrig = 8002, 2, 1)) <> 1")),
             0);
    // No credit appears twice in the extract under any branch.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT codcred FROM extratocaixa WHERE codcred IS NOT NULL"
                                      " GROUP BY codcred HAVING COUNT(*) > 1) x"))
                 .toInt(),
             0);
    // The credit of no order went with one of the closings.
    QCOMPARE(fx->count(QStringLiteral("extratocaixa"), QStringLiteral("codcred IS NOT NULL")), creditos + 1);
}

void TestFechamento::renumbersByTenderAndDueDate()
{
    // Starts from an empty database with only LojaCaixa's rows, so init's receivables do not enter
    // the renumbering.
    fx->clear();
    loja.preenche();
    const QDate d(2025, 3, 1);
    const auto parcela = [&](qint64 numped, const char *rotulo, int moeda, int dias) {
        return loja.receber({{"numped", numped}, {"parcela", rotulo}, {"moeda", moeda}, {"moedaorig", QString::number(moeda)},
                             {"dtvencimento", d.addDays(dias)}});
    };
    // Order 700: the cash row due on day 0 is alone in its tender, so it becomes 01/01. The two
    // Visa rows are ordered by due date, 30 days to 01/02 and 60 days to 02/02, whatever their old
    // labels.
    const qint64 dinheiro = parcela(700, "1", LojaCaixa::Dinheiro, 0);
    const qint64 cartao2 = parcela(700, "2", LojaCaixa::Visa, 60);
    const qint64 cartao1 = parcela(700, "01/05", LojaCaixa::Visa, 30);
    // The pending parcela 0, a row of no order and a row already labelled are left as they are.
    const qint64 pendente = parcela(700, "0", LojaCaixa::Visa, 10);
    const qint64 avulsa = parcela(0, "1", LojaCaixa::Visa, 5);
    const qint64 jaRotulada = parcela(701, "01/01", LojaCaixa::Dinheiro, 0);
    // Returns how many labels changed, here 3; the second run returns 0.
    QCOMPARE(RenumeraParcelas(fx->db()), 3);
    const auto rotulo = [&](qint64 codrec) {
        return fx->db().scalar(QStringLiteral("SELECT parcela FROM contasreceber WHERE codrec = ?"), {codrec}).toString();
    };
    QCOMPARE(rotulo(dinheiro), QStringLiteral("01/01"));
    QCOMPARE(rotulo(cartao1), QStringLiteral("01/02"));
    QCOMPARE(rotulo(cartao2), QStringLiteral("02/02"));
    QCOMPARE(rotulo(pendente), QStringLiteral("0"));
    QCOMPARE(rotulo(avulsa), QStringLiteral("1"));
    QCOMPARE(rotulo(jaRotulada), QStringLiteral("01/01"));
    QCOMPARE(RenumeraParcelas(fx->db()), 0);
}

// The earlier day's conference reads what the closing copied: the same receipts and sums.
void TestFechamento::reprintsTheClosedDay()
{
    const FechamentoCaixa f = encerraCaixa(fx->db(), pedido());
    // A CARNE receipt of order 999, added after the closing, must not appear among the collected
    // texts, and t.recebimentos still equals the closing's total.
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 30}, {"moeda", "CARNE"}, {"tipo", "CN"}});
    fx->insert(QStringLiteral("extratocaixa"), {{"DtLancamento", dia}, {"dtmov", dia}, {"Valor", 99.0}, {"Codmoeda", 30},
                                                {"CodRec", 999}, {"codcli", LojaCaixa::Maria}, {"numped", 999}});
    // A withdrawal bigger than the cash: the balance in words is negative.
    fx->insert(QStringLiteral("extratocaixa"), {{"DtLancamento", dia}, {"dtmov", dia}, {"Valor", 500.0}, {"codsangria", 77}});
    TotaisCaixaAntigo t;
    const PageReport p = relatorioCaixaAntigo(fx->db(), dia, QStringLiteral("15/03/2025"), QStringLiteral("CAIXA1"),
                                              relogio, LojaCaixa::Dinheiro, &t);
    QCOMPARE(t.recebimentos, f.totalRecebimentos);
    guardaPdf(p, QStringLiteral("ConferenciaCaixaAntigo"));
    // Laid out as it prints, page by page, it keeps the same pages.
    const LeituraCaixaAntigo lido = leCaixaAntigo(fx->db(), dia);
    // Rendering the read data page by page into a destination must give as many pages as the
    // report built at once.
    QCOMPARE(PageReport::countPages([&](PageReport::Destination *d) {
                 return relatorioCaixaAntigo(lido, QStringLiteral("15/03/2025"), QStringLiteral("CAIXA1"), relogio,
                                             LojaCaixa::Dinheiro, nullptr, d);
             }).pageCount(),
             p.pageCount());
    QStringList pedidos;
    QString dinheiro;
    // Collects into pedidos the short page-1 texts at anchor 1 in pitch 17 below row 6 that do not
    // start with a dash, at most one more than the receipts.
    for (const PageReport::Text &x : p.texts()) {
        if (x.anchor == 1 && x.style.pitch == 17 && x.row > 6 && !x.text.startsWith(QLatin1Char('-')) &&
            x.text.size() <= 6 && x.page == 1 && pedidos.size() < f.recebimentos.size() + 1)
            pedidos << x.text;
        if (x.source.startsWith(QLatin1String("DINHEIRO...........: ")))
            dinheiro = x.source;
    }
    QVERIFY2(pedidos.contains(QStringLiteral("*0")), qPrintable(pedidos.join(QLatin1Char(','))));
    QVERIFY(!pedidos.contains(QStringLiteral("999")));
    QVERIFY2(dinheiro.contains(QStringLiteral("menos")), qPrintable(dinheiro));
    // Cash balance = cash + supplies − withdrawals − payments, which is below zero here.
    QCOMPARE(t.saldoDinheiro(), t.dinheiro + t.abastecimentos - t.sangrias - t.pagamentos);
    QVERIFY(t.saldoDinheiro() < Money());

    // What the window reads: yesterday on the server's clock, the cash tender, the clock itself.
    QCOMPARE(diaPadraoCaixaAntigo(fx->db()), dia.addDays(-1));
    // With the clock pinned at relogio, the default day is the 14th and the clock the window reads
    // is relogio itself.
    QCOMPARE(moedaDinheiroCaixaAntigo(fx->db()), qint64(LojaCaixa::Dinheiro));
    QCOMPARE(agoraDoCaixa(fx->db()), relogio);
    // The window prints the day typed into it, the same report.
    sessao().UsuarioLogado = QStringLiteral("CAIXA1");
    // Printed reports are captured instead of shown, and the guard restores the viewer even when a
    // check fails.
    QList<PageReport> impressos;
    setVisualizadorRelatorio([&impressos](const PageReport &r) { impressos << r; });
    const auto repoe = qScopeGuard([] { setVisualizadorRelatorio({}); });
    {
        TfrmImpCaixaAntigo w;
        w.show();
        w.d1->clear();
        w.d1->home(false);
        // Typed as digits from the field's start, 15032025 becomes 15/03/2025.
        QTest::keyClicks(w.d1, QStringLiteral("15032025"));
        w.btnImprimir->click();
    }
    QCOMPARE(impressos.size(), 1);
    const auto textos = [](const PageReport &r) {
        QStringList l;
        for (const PageReport::Text &x : r.texts())
            l << QStringLiteral("%1 %2 %3 %4").arg(x.page).arg(x.row).arg(x.anchor).arg(x.text);
        return l;
    };
    // The page, row, anchor and text of every printed item equal those of the report built
    // directly.
    QCOMPARE(textos(impressos.first()), textos(p));

    // The reference day itself is accepted; the day after it is refused.
    confereDiaCaixaAntigo(dia, dia);
    try {
        confereDiaCaixaAntigo(dia.addDays(1), dia);
        QFAIL("tomorrow not refused");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Data inválida"));
    }
}

// An older shop's extract holds amounts past their cents: every total of the reprint is the sum
// of the lines it prints.
void TestFechamento::reprintAddsTheCentsOfItsLines_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QList<double>>("valores");
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("total");
    // Two receipts of 10,005 each print as 10,01 apiece and must total 20,02, the sum of the
    // printed lines, rather than 20,01 from 20,010.
    QTest::newRow("receipts") << "CodRec" << QList<double>{10.005, 10.005} << "10,01"
                              << "20,02";
    // Three lines of 33,3333 print as 33,33 each and total 99,99, not 100,00.
    QTest::newRow("withdrawals") << "codsangria" << QList<double>{33.3333, 33.3333, 33.3333} << "33,33"
                                 << "99,99";
    QTest::newRow("supplies") << "CodAbastecimento" << QList<double>{10.005, 10.005} << "10,01"
                              << "20,02";
    QTest::newRow("payments") << "coddebito" << QList<double>{33.3333, 33.3333, 33.3333} << "33,33"
                              << "99,99";
}

void TestFechamento::reprintAddsTheCentsOfItsLines()
{
    QFETCH(QString, coluna);
    QFETCH(QList<double>, valores);
    QFETCH(QString, linha);
    QFETCH(QString, total);
    const QDate d = dia.addDays(-3);
    // Bank 5 is the codbanco every extract line below carries.
    fx->insert(QStringLiteral("cadbanco"), {{"codbanco", 5}, {"banco", "CAIXA LOJA"}});
    for (int i = 0; i < valores.size(); ++i) {
        // Each line has a distinct id, 900 + i, in the column under test, three days before the
        // day.
        QVariantMap r{{"DtLancamento", d}, {"dtmov", d}, {"Valor", valores.at(i)}, {"codbanco", 5}, {coluna, 900 + i}};
        // A receipt line also needs the cash tender, a customer and an order.
        if (coluna == QLatin1String("CodRec"))
            r = LojaCaixa::com(r, {{"Codmoeda", LojaCaixa::Dinheiro}, {"codcli", LojaCaixa::Maria}, {"numped", 900}});
        fx->insert(QStringLiteral("extratocaixa"), r);
    }
    TotaisCaixaAntigo t;
    const PageReport p = relatorioCaixaAntigo(fx->db(), d, d.toString(QStringLiteral("dd/MM/yyyy")),
                                              QStringLiteral("CAIXA1"), relogio, LojaCaixa::Dinheiro, &t);
    int linhas = 0;
    // Lines are the texts at anchor 90 equal to the printed amount, one per stored value.
    for (const PageReport::Text &x : p.texts())
        if (x.anchor == 90 && x.text.trimmed() == linha)
            ++linhas;
    QCOMPARE(linhas, valores.size());
    const Money soma = coluna == QLatin1String("CodRec")             ? t.recebimentos
                       : coluna == QLatin1String("codsangria")       ? t.sangrias
                       : coluna == QLatin1String("CodAbastecimento") ? t.abastecimentos
                                                                     : t.pagamentos;
    QCOMPARE(soma, Money::parse(total));
    // The receipts' summary by tender adds the same cents.
    if (coluna == QLatin1String("CodRec"))
        QCOMPARE(t.dinheiro, Money::parse(total));
}

// Two receipts stored past their cents: the closing tells the sum of the cents its extract lines
// show, and the closing mail's total is the sum of its tenders' lines.
void TestFechamento::closingAndMailAddTheCentsOfTheirLines()
{
    // Two receipts stored with a half cent: 10,005 each.
    fx->db().execute(QStringLiteral("UPDATE contasreceber SET vlliq = 10.005 WHERE codrec IN (?, ?)"),
                     {rec.value("dinheiroAberto"), rec.value("cartaoHoje")});
    FiltrosPosicao filtros;
    filtros.filial = 1;
    const EmailFechamento e = EnviaEmailFechamento(fx->db(), btnAtualizarClick(fx->db(), filtros), false, 1,
                                                   QStringLiteral("CAIXA1"), relogio);
    Money moedas;
    QString total;
    // Adds up every tender line starting with R$ until the Total line, whose amount must equal
    // that sum.
    for (const QString &l : e.corpo.split(QLatin1Char('\n'))) {
        if (l.startsWith(QStringLiteral("\rTotal"))) {
            total = l.section(QStringLiteral("R$ "), 1);
            break;
        }
        if (l.startsWith(QStringLiteral("R$ ")))
            moedas += Money::parse(l.mid(3));
    }
    QCOMPARE(total, moedas.toString());

    const FechamentoCaixa f = encerraCaixa(fx->db(), pedido());
    Money linhas;
    // Each copied value is rounded to cents before it is added, and the closing's total and its
    // message must show that sum.
    for (const Row &r : fx->db().rows(QStringLiteral("SELECT Valor FROM extratocaixa WHERE CodRec IS NOT NULL")))
        linhas += Money::fromDouble(r.number(QStringLiteral("Valor"))).round2();
    QCOMPARE(f.totalRecebimentos, linhas);
    QVERIFY2(mensagemFechamento(f).contains(QStringLiteral("(R$ ") + linhas.toString() + QLatin1Char(')')),
             qPrintable(mensagemFechamento(f)));
}

// Two orders of the open till with their items, the company's address, the branch's mail account.
EmailFechamento TestFechamento::compoeEmail()
{
    // Picks the company account as the mail sender, then sets the company address and an e-mail
    // with spaces around it.
    defineEnvioEmailEmpresa(enviaComContaDaEmpresa);
    fx->db().execute(QStringLiteral("UPDATE cadempresa SET email = ' caixa@loja.example ', endereco = 'RUA SÃO JOSÉ',"
                                    " numero = '10', bairro = 'CENTRO', cidade = 'JOÃO PESSOA', telefone = '3333-0000'"
                                    " WHERE codempresa = 1"));
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 1}, {"descricao", "ÓLEO 5W30 SINTÉTICO LITRO"}, {"und", "LT"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 2}, {"descricao", "FILTRO"}, {"und", "UN"}});
    loja.pedido(501, {{"dtfatura", dia}});
    // Order 502 and its receivable belong to ANA O'HARA, whose apostrophe must survive into the
    // mail body.
    loja.pedido(502, {{"dtfatura", dia}, {"codcli", LojaCaixa::AnaOHara}});
    fx->db().execute(QStringLiteral("UPDATE contasreceber SET codcli = ? WHERE numped = 502"), {LojaCaixa::AnaOHara});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 501}, {"codprod", 1}, {"qt", 4}, {"punit", 0.7}, {"vlliq", 2.8}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 502}, {"codprod", 2}, {"qt", 1}, {"punit", 70.1}, {"vlliq", 70.1}});
    FiltrosPosicao f;
    f.filial = 1;
    return EnviaEmailFechamento(fx->db(), btnAtualizarClick(fx->db(), f), true, 1, QStringLiteral("CAIXA1"), relogio);
}

void TestFechamento::mailsTheTillAfterClosing()
{
    const EmailFechamento e = compoeEmail();
    // The recipient is the company address with its surrounding spaces removed.
    QCOMPARE(e.destinatario, QStringLiteral("caixa@loja.example"));
    // The body is compared with the golden text file under tests/cashier/golden.
    QCOMPARE(e.corpo, textoDourado(QStringLiteral("tests/cashier/golden/email_fechamento.txt"), e.corpo));
    // Every order of the open till, the quote in a name intact.
    QVERIFY(e.corpo.contains(QStringLiteral("MARIA SILVA")));
    QVERIFY(e.corpo.contains(QStringLiteral("ANA O'HARA")));

    QTemporaryDir pasta;
    // A local SMTP server run from a script in a temporary folder and told to accept; port 0 means
    // it did not start.
    ServidorSmtp servidor(escreveScriptSmtp(pasta.path()), QStringLiteral("aceita"));
    QVERIFY(servidor.porta != 0);
    // Branch 1's mail settings point at that server, plain, with no SSL or TLS.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET SMTPMail = '127.0.0.1', PortaEmail = ?, SSLEmail = 'N',"
                                    " TLSEmail = 'N', HostEmail = 'loja@loja.example' WHERE CodFilial = 1"),
                     {QString::number(servidor.porta)});
    encerraCaixa(fx->db(), pedido());
    // An empty string from enviaEmailFechamento means the message was sent.
    QCOMPARE(enviaEmailFechamento(fx->db(), QStringLiteral("1"), e), QString());
    // Waits up to EsperaTravada for the server to record one message.
    QTRY_COMPARE_WITH_TIMEOUT(servidor.mensagens().size(), 1, EsperaTravada);
    const QJsonObject m = servidor.json(servidor.mensagens().constFirst());
    QCOMPARE(m.value(QStringLiteral("para")).toArray().first().toString(), QStringLiteral("caixa@loja.example"));
    QCOMPARE(m.value(QStringLiteral("cabecalhos")).toObject().value(QStringLiteral("Subject")).toString(),
             QStringLiteral("Fechamento de Caixa"));
    // The delivered message has the subject Fechamento de Caixa and contains the PEDIDOS section.
    QVERIFY(m.value(QStringLiteral("texto")).toString().contains(QStringLiteral("* * * PEDIDOS * * *")));
    // The sent mail is logged in cademail with its body, the pinned clock and the user together
    // with the branch name.
    const Row log = *fx->db().row(QStringLiteral("SELECT mensagem, DataHora, assunto, destinatario, Usuario FROM cademail"));
    QCOMPARE(log.text(QStringLiteral("mensagem")), e.corpo);
    QCOMPARE(log.value(QStringLiteral("DataHora")).toDateTime(), relogio);
    QCOMPARE(log.text(QStringLiteral("Usuario")), QStringLiteral("CAIXA1 - MATRIZ"));
    QCOMPARE(log.text(QStringLiteral("destinatario")), QStringLiteral("caixa@loja.example"));
}

void TestFechamento::mailServerDownStillCloses()
{
    const EmailFechamento e = compoeEmail();
    // A port that was free a moment ago and is closed again, so the connection is refused.
    QTcpServer livre;
    QVERIFY(livre.listen(QHostAddress::LocalHost));
    const quint16 porta = livre.serverPort();
    livre.close();
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET SMTPMail = '127.0.0.1', PortaEmail = ?, SSLEmail = 'N',"
                                    " TLSEmail = 'N' WHERE CodFilial = 1"),
                     {QString::number(porta)});
    QVERIFY(!encerraCaixa(fx->db(), pedido()).vazio());
    // The closing is written first; the send then returns an error text and logs nothing.
    QVERIFY(!enviaEmailFechamento(fx->db(), QStringLiteral("1"), e).isEmpty());
    QCOMPARE(fx->count(QStringLiteral("cademail")), 0);
    // Eight of init's receivables carry the day's closing stamp, the same count as in the
    // whole-branch string.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codfilial = 1 AND cxencerrado = ?"), {dia}), 8);
}

// "Encerrar" in the cashier window: the print right "N" stops it before anything; with the right
// empty the report prints, the two questions are answered and the success is told once.
void TestFechamento::theWindowClosesTheTill()
{
    // With the clock released, the open rows of branch 1 are moved to CURRENT_DATE so that they
    // belong to today's till.
    fx->pinClock({});
    fx->db().execute(QStringLiteral("UPDATE contasreceber SET dtfaturamento = CURRENT_DATE, dtvencimento = CURRENT_DATE"
                                    " WHERE codfilial = 1 AND cxencerrado IS NULL"));
    sessao().CodFuncionario = QString::number(LojaCaixa::FuncCaixa1);
    sessao().UsuarioLogado = QStringLiteral("CAIXA1");
    QList<PageReport> impressos;
    setVisualizadorRelatorio([&impressos](const PageReport &r) { impressos << r; });
    // Restores the report viewer when the test leaves, by any path.
    const struct Volta {
        ~Volta() { setVisualizadorRelatorio({}); }
    } volta;
    // Records each prompt's text and gives the queued answers.
    PromptsDouble p;
    TfrmFaturamento w;
    w.show();
    QVERIFY(w.btnEncerrar->isEnabled());
    // Without the print right, the button stops right after the no-user question.
    sessao().PermImpCaixa = QStringLiteral("N");
    const QString antes = impressaoDigital(fx->db(), tabelasFechamento);
    p.answer(Prompts::Answer::Yes); // no user chosen: go on
    w.btnEncerrar->click();
    // The last prompt is the print-right message, and neither a report nor a write happened.
    QCOMPARE(p.lastText(), QStringLiteral("Usuário sem acesso à Impressão do Caixa"));
    QCOMPARE(impressaoDigital(fx->db(), tabelasFechamento), antes);
    QVERIFY(impressos.isEmpty());

    sessao().PermImpCaixa = QStringLiteral("S");
    p.shown.clear();
    // Two answers: go on without a user, and confirm the closing. The third prompt is the success
    // message with the receipt count and sum.
    p.answer({Prompts::Answer::Yes, Prompts::Answer::Yes});
    w.btnEncerrar->click();
    QCOMPARE(impressos.size(), 1);
    QCOMPARE(impressos.constFirst().setup().title, QStringLiteral("Relação de Simples Conferência do Caixa"));
    QCOMPARE(p.texts().mid(0, 2),
             QStringList({QStringLiteral("Não foi selecionado o usuário do caixa. Deseja continuar?"),
                          QStringLiteral("Tem certeza de que quer fechar o caixa?")}));
    QCOMPARE(p.texts().size(), 3);
    QVERIFY2(p.lastText().startsWith(QStringLiteral("Caixa fechado com sucesso.\nRecebimentos: 7 (R$ 308,43)\n")),
             qPrintable(p.lastText()));
    // No settled row of branch 1 is left unstamped, except those of the points tender 6.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codfilial = 1 AND cxencerrado IS NULL AND acertado = 'S'"
                                                                       " AND moeda <> 6")),
             0);
    QVERIFY(fx->count(QStringLiteral("extratocaixa")) > 0);
    // A second closing finds nothing open: it says so and mails nothing.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET EnviaEmailCaixa = 'S'"));
    // With mailing on, a closing that finds nothing still writes nothing and logs no mail.
    const QString depois = impressaoDigital(fx->db(), tabelasFechamento);
    p.shown.clear();
    p.answer({Prompts::Answer::Yes, Prompts::Answer::Yes});
    w.btnEncerrar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Não havia nada em aberto no caixa: nada foi fechado."));
    QCOMPARE(impressaoDigital(fx->db(), tabelasFechamento), depois);
    QCOMPARE(fx->count(QStringLiteral("cademail")), 0);
    fotografa(w, QStringLiteral("TfrmFaturamento_Encerrado"));
    // The tenders' TOTAL is the invoicing's, shown whole once the window has settled (the label
    // was grabbed at the width of its former text).
    QCOMPARE(w.DBText3->text(), QStringLiteral("100,00"));
    // The invoicing label and the tenders' total show the same 100,00, and the label is at least
    // as wide as its text needs.
    QCOMPARE(w.lblFaturamento->text(), w.DBText3->text());
    QVERIFY(w.DBText3->width() >= w.DBText3->sizeHint().width());
    guardaPdf(impressos.constFirst(), QStringLiteral("RelacaoSimplesConferenciaCaixa"));
}

TALISCAR_TEST(TestFechamento)
#include "tst_fechamento.moc"
