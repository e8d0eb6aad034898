/*
 * Exercises the service-order desk functions against a database fixture, one test slot per rule.
 * Before each test or data row, init empties the fixture and seeds three customers and two brands;
 * the ordem helper then inserts orders from a default open service order. Each test calls the desk
 * function under test and compares the rows, strings or thrown Recusa messages it yields, word for
 * word. The _data slots feed rows to their namesakes through QFETCH. Some tests open a second
 * connection or run parallel workers, to show that writes follow the stored state and not what a
 * window last read.
 */
#include "DadosComandaOS.h"
#include "DbFixture.h"
#include "Dourado.h"
#include "Falhas.h"
#include "MarcasAparelhos.h"
#include "MesaOS.h"
#include "PainelOficina.h"
#include "Recusa.h"
#include "TestMain.h"

#include "Cadastro.h"

#include <QFile>
#include <QTest>

// The service-order desk's rules: the list, colours and situation, the editor gate, status
// changes, the queues, the brand and device registers and the vehicle history.
class TestMesaOS : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void listComposer_data();
    void listComposer();
    void listStopsAt1000WithoutText();
    void summaryCountsOrdersNotInvoiced();
    void coloursAndSituation_data();
    void coloursAndSituation();
    void editorGate_data();
    void editorGate();
    void statusChanges_data();
    void statusChanges();
    void historyAndFreshStatus();
    void productionQueue();
    void separationQueue();
    void brandAndDeviceRegisters();
    void vehicleHistory();
    void deskReceipts();

private:
    qint64 ordem(const QVariantMap &valores);
    // One fixture for the whole run, built in initTestCase; tests reach the database only through
    // fx->db(), fx->insert and fx->count.
    std::unique_ptr<DbFixture> fx;
    // Fixed clock handed to mudaStatusOS, so the history lines and stamps it writes can be
    // compared exactly; its time of day gives the "14:05:09" in the expected strings.
    const QDateTime agora{QDate(2026, 12, 10), QTime(14, 5, 9)};
};

void TestMesaOS::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestMesaOS::init()
{
    // QtTest calls init before every test function and every data row, so rows inserted by one
    // case never reach the next.
    fx->clear();
    // Customer 40 has no tipovenda, and listComposer's direct-sale row shows such orders counting
    // as direct sales.
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "MARIA SOUZA"}});
    // Customer 41 is a "T" customer whose name holds a quote and accents; productionQueue expects
    // that name back with both removed.
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 41}, {"cliente", "JOSÉ D'ÁVILA"}, {"tipovenda", "T"}});
    // Customer 42 is an "R" customer whose name holds a percent sign, used to show that '%' in a
    // search is taken literally.
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 42}, {"cliente", "REVENDA 100% CARROS"}, {"tipovenda", "R"}});
    // Brands 1 and 2 serve the brand filter in listComposer; brandAndDeviceRegisters keeps brand 1
    // in use by an order so deleting it is refused.
    fx->insert(QStringLiteral("cadmarcas"), {{"codmarca", 1}, {"marca", "FIAT"}});
    fx->insert(QStringLiteral("cadmarcas"), {{"codmarca", 2}, {"marca", "VW"}});
}

// Starts from codcli 40, status "A" and tipoos "S", then lets each key in valores override or add
// a column; {"status", QVariant()} stores a null status. Returns what fx->insert returns, which
// the tests use as the order number.
qint64 TestMesaOS::ordem(const QVariantMap &valores)
{
    QVariantMap v{{"codcli", 40}, {"status", "A"}, {"tipoos", "S"}};
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        v.insert(it.key(), it.value());
    return fx->insert(QStringLiteral("pedido"), v);
}

// Each row gives the filter fields and the expected order numbers in output order, space
// separated, where "" means no rows; orders 131 to 133 never appear, since a null status, a "N"
// order and a cancelled one are always left out.
void TestMesaOS::listComposer_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("naoFaturadas");
    QTest::addColumn<QVariant>("marca");
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("numeros");
    using F = FiltrosMesaOS;
    // Newest first: 130, 123, 120; 125 is missing because it has a dtfatura, and naoFaturadas true
    // keeps only orders not invoiced.
    QTest::newRow("default: not invoiced, newest first") << int(F::TipoVenda::Todos) << true << QVariant() << 0 << "" << "130 123 120";
    QTest::newRow("invoiced too") << int(F::TipoVenda::Todos) << false << QVariant() << 0 << "" << "130 125 123 120";
    // Direct sale keeps customer 40's orders (no tipovenda) and drops 123 (T) and the invoiced 125
    // anyway.
    QTest::newRow("direct sale") << int(F::TipoVenda::VendaDireta) << true << QVariant() << 0 << "" << "130 120";
    QTest::newRow("taxi drivers") << int(F::TipoVenda::Taxista) << true << QVariant() << 0 << "" << "123";
    // The brand filter uses codmarca: only order 123 has codmarca 2.
    QTest::newRow("brand") << int(F::TipoVenda::Todos) << true << QVariant(2) << 0 << "" << "123";
    // A valid but null variant ticks filtraMarca without setting codmarca, and the list comes out
    // empty rather than unfiltered.
    QTest::newRow("brand ticked, none chosen") << int(F::TipoVenda::Todos) << true << QVariant(QMetaType(QMetaType::LongLong)) << 0
                                               << "" << "";
    QTest::newRow("customer") << int(F::TipoVenda::Todos) << true << QVariant() << int(F::Campo::Cliente) << "MARIA" << "130 120";
    // The number field drops the letters, so "12A3" searches 123; "ABC" leaves no digits and
    // yields no rows.
    QTest::newRow("number with letters") << int(F::TipoVenda::Todos) << true << QVariant() << int(F::Campo::Numero) << "12A3" << "123";
    QTest::newRow("number without digits") << int(F::TipoVenda::Todos) << true << QVariant() << int(F::Campo::Numero) << "ABC" << "";
    // Plate search by text: both plates beginning "XYZ" match once invoiced orders are included.
    QTest::newRow("plate") << int(F::TipoVenda::Todos) << false << QVariant() << int(F::Campo::Placa) << "XYZ" << "125 123";
    QTest::newRow("model") << int(F::TipoVenda::Todos) << true << QVariant() << int(F::Campo::Modelo) << "GOL" << "123";
    QTest::newRow("model, invoiced too") << int(F::TipoVenda::Todos) << false << QVariant() << int(F::Campo::Modelo)
                                         << "GOL" << "125 123";
    // A typed brand matches the Marca text column, not codmarca: "IAT" finds 120 and, when
    // invoiced orders count, 125, which has Marca FIAT but no codmarca.
    QTest::newRow("typed brand") << int(F::TipoVenda::Todos) << true << QVariant() << int(F::Campo::Marca) << "IAT"
                                 << "120";
    QTest::newRow("typed brand, invoiced too")
        << int(F::TipoVenda::Todos) << false << QVariant() << int(F::Campo::Marca) << "IAT" << "125 120";
    // A quote inside the text finds customer 41's order instead of breaking the query.
    QTest::newRow("a quote matches itself") << int(F::TipoVenda::Todos) << true << QVariant() << 0 << "D'ÁVILA" << "123";
    // "100%" finds only customer 42's order, so the percent sign is no wildcard.
    QTest::newRow("a percent matches itself") << int(F::TipoVenda::Todos) << false << QVariant() << 0 << "100%" << "125";
    // 300 quote characters must still run as a search and just match nothing.
    QTest::newRow("a long text with quotes") << int(F::TipoVenda::Todos) << true << QVariant() << 0
                                             << QString(150, QLatin1Char('\'')) + QString(150, QLatin1Char('"')) << "";
}

void TestMesaOS::listComposer()
{
    QFETCH(int, tipo);
    QFETCH(bool, naoFaturadas);
    QFETCH(QVariant, marca);
    QFETCH(int, campo);
    QFETCH(QString, texto);
    QFETCH(QString, numeros);
    // Orders 120 and 130 belong to customer 40; 123 to the "T" customer with brand 2; 125 to the
    // "R" customer and is invoiced; 130 has no brand at all.
    ordem({{"numped", 120}, {"placa", "ABC1234"}, {"codmarca", 1}, {"modelo", "UNO"}, {"Marca", "FIAT"}});
    ordem({{"numped", 123}, {"codcli", 41}, {"placa", "XYZ9876"}, {"codmarca", 2}, {"modelo", "GOL"}, {"Marca", "VW"}});
    ordem({{"numped", 125}, {"codcli", 42}, {"placa", "XYZ0001"}, {"dtfatura", QDate(2026, 12, 1)}, {"modelo", "GOL"},
           {"Marca", "FIAT"}});
    ordem({{"numped", 130}, {"placa", "QWE1111"}});
    ordem({{"numped", 131}, {"status", QVariant()}});          // not a service order's status
    ordem({{"numped", 132}, {"tipoos", "N"}});                 // a counter sale
    ordem({{"numped", 133}, {"dtcancel", QDate(2026, 12, 2)}}); // cancelled
    FiltrosMesaOS f;
    f.tipoVenda = FiltrosMesaOS::TipoVenda(tipo);
    f.soNaoFaturadas = naoFaturadas;
    // filtraMarca follows whether the row holds a valid variant, and codmarca is set only for a
    // non-null one, which gives the "ticked, none chosen" case.
    f.filtraMarca = marca.isValid();
    if (!marca.isNull())
        f.codmarca = marca.toLongLong();
    f.campo = FiltrosMesaOS::Campo(campo);
    f.texto = texto;
    // The numbers are read back row by row from the returned Tabela, so the comparison also checks
    // the order of the list.
    const Tabela t = MontaListaOS(fx->db(), f);
    QStringList n;
    for (int i = 0; i < t.tamanho(); ++i)
        n << t.valor(i, "numped").toString();
    QCOMPARE(n.join(' '), numeros);
}

void TestMesaOS::listStopsAt1000WithoutText()
{
    // Inserts 1001 default open orders of customer 40 in one statement.
    fx->db().execute(QStringLiteral("INSERT INTO pedido (codcli, status, tipoos) SELECT 40, 'A', 'S' FROM seq_1_to_1001"));
    // With no text the list is cut at 1000 rows; with a text matching customer 40 all 1001 come
    // back.
    QCOMPARE(MontaListaOS(fx->db(), FiltrosMesaOS()).tamanho(), 1000);
    FiltrosMesaOS f;
    f.texto = QStringLiteral("MARIA");
    QCOMPARE(MontaListaOS(fx->db(), f).tamanho(), 1001);
    // The count is padded to two digits: 7 prints as "07".
    QCOMPARE(textoQuantidade(7), QStringLiteral("QUANTIDADE: 07"));
    // None of these orders has a Marca, so the summary has no rows.
    QCOMPARE(resumoMesaOS(fx->db()).tamanho(), 0);
}

// Per model and brand: orders not invoiced, with a status, a brand of two letters or more and a
// customer in the register.
void TestMesaOS::summaryCountsOrdersNotInvoiced()
{
    // Order 121 is a "N" order and still counts, giving UNO/FIAT=2 together with 120.
    ordem({{"numped", 120}, {"modelo", "UNO"}, {"Marca", "FIAT"}});
    ordem({{"numped", 121}, {"modelo", "UNO"}, {"Marca", "FIAT"}, {"tipoos", "N"}});
    ordem({{"numped", 122}, {"modelo", "GOL"}, {"Marca", "VW"}});
    // For GOL/VW only 122 counts: 123 is invoiced, 124 has a null status and 127's customer 999 is
    // not in the register.
    ordem({{"numped", 123}, {"modelo", "GOL"}, {"Marca", "VW"}, {"dtfatura", QDate(2026, 12, 1)}});
    ordem({{"numped", 124}, {"modelo", "GOL"}, {"Marca", "VW"}, {"status", QVariant()}});
    // A one-letter brand (125) and a missing brand (126) leave the order out.
    ordem({{"numped", 125}, {"modelo", "GOL"}, {"Marca", "V"}});
    ordem({{"numped", 126}, {"modelo", "GOL"}});
    ordem({{"numped", 127}, {"modelo", "GOL"}, {"Marca", "VW"}, {"codcli", 999}});
    // An order with no model still forms its own group, shown as "/VW=1".
    ordem({{"numped", 128}, {"Marca", "VW"}});
    const Tabela t = resumoMesaOS(fx->db());
    QStringList linhas;
    for (int i = 0; i < t.tamanho(); ++i)
        linhas << t.valor(i, "modelo").toString() + '/' + t.valor(i, "Marca").toString() + '=' +
                      t.valor(i, "QTDE").toString();
    // Rows come ordered by model, the empty model first, then GOL, then UNO.
    QCOMPARE(linhas.join(' '), QStringLiteral("/VW=1 GOL/VW=1 UNO/FIAT=2"));
}

// Each row gives status, warranty flag, due date and invoice date in days around a fixed day, then
// the expected colours and situation text.
void TestMesaOS::coloursAndSituation_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("garantia");
    QTest::addColumn<int>("previsao"); // days from today; 999 = none
    QTest::addColumn<int>("fatura");   // days before today; 999 = none
    QTest::addColumn<QString>("cores"); // background/text[/bold], or "" for the grid's own
    QTest::addColumn<QString>("situacao");
    QTest::newRow("waiting approval") << "O" << "N" << 5 << 999 << "#000000/#ffffff" << "Esta 'OS' está aguardando aprovação do cliente.";
    QTest::newRow("approved, on time") << "A" << "N" << 5 << 999 << "#008000/#ffffff" << "Esta 'OS' está com o orçamento aprovado.";
    // Due date equal to today gives yellow and "deliver today"; a day past or no date at all gives
    // red and "late".
    QTest::newRow("approved, due today") << "A" << "N" << 0 << 999 << "#ffff00/#000000" << "Esta 'OS' deverá ser entregue hoje.";
    QTest::newRow("approved, late") << "A" << "N" << -1 << 999 << "#ff0000/#ffffff" << "Esta 'OS' está atrasada.";
    QTest::newRow("approved, no date") << "A" << "N" << 999 << 999 << "#ff0000/#ffffff" << "Esta 'OS' está atrasada.";
    QTest::newRow("part, warranty") << "P" << "S" << 5 << 999 << "#ff8000/#ffffff" << "Esta 'OS' está aguardando a peça.";
    QTest::newRow("part, no warranty") << "P" << "N" << 5 << 999 << "#bcbcc5/#ffffff" << "Esta 'OS' está aguardando a peça.";
    // An empty warranty flag gives no colour, so the grid keeps its own, unlike "S" (orange) and
    // "N" (grey).
    QTest::newRow("part, warranty unknown") << "P" << "" << 5 << 999 << "" << "Esta 'OS' está aguardando a peça.";
    QTest::newRow("ready") << "R" << "N" << 5 << 999 << "#e3e3e3/#000000" << "Esta 'OS' já está aguardando a retirada do cliente.";
    QTest::newRow("delivered 89 days ago") << "F" << "N" << 5 << 89 << "#0000ff/#ffffff" << "Esta 'OS' já está entregue ao cliente.";
    // Ninety days since invoicing is the turning point: 89 days gives blue, 90 gives olive with
    // black bold text.
    QTest::newRow("delivered 90 days ago") << "F" << "N" << 5 << 90 << "#808000/#000000/bold" << "Esta 'OS' já está entregue ao cliente.";
    // An unknown status gets neither colours nor a situation.
    QTest::newRow("other status") << "X" << "N" << 5 << 999 << "" << "";
}

void TestMesaOS::coloursAndSituation()
{
    QFETCH(QString, status);
    QFETCH(QString, garantia);
    QFETCH(int, previsao);
    QFETCH(int, fatura);
    QFETCH(QString, cores);
    QFETCH(QString, situacao);
    const QDate hoje(2026, 12, 10);
    // 999 maps to an invalid QDate, the "no date" case.
    const QDate p = previsao == 999 ? QDate() : hoje.addDays(previsao);
    const QDate f = fatura == 999 ? QDate() : hoje.addDays(-fatura);
    const CorLinhaOS c = corDaLinhaOS(status, garantia, p, f, hoje);
    // When fundo is set the text colour is read too; QColor::name gives lower-case #rrggbb,
    // matching the table.
    const QString obtido = c.fundo ? c.fundo->name() + "/" + c.texto->name() + (c.negrito ? "/bold" : "") : QString();
    QCOMPARE(obtido, cores);
    // situacaoDaOS takes no warranty or invoice date, so the situation hangs on status and due
    // date alone; an empty optional compares as "".
    QCOMPARE(situacaoDaOS(status, p, hoje).value_or(QString()), situacao);
}

void TestMesaOS::editorGate_data()
{
    QTest::addColumn<QVariantMap>("pedido");
    QTest::addColumn<QString>("mensagem");
    // An empty map leaves the default open order, which may be edited.
    QTest::newRow("open") << QVariantMap{} << QString();
    QTest::newRow("invoiced") << QVariantMap{{"dtfatura", QDate(2026, 12, 1)}}
                              << "Esta \"OS\" não será possível ser editada pelo fato de já ter passada pelo caixa.";
    // StatusServico "A", "P" and "C" each refuse with their own wording.
    QTest::newRow("in service") << QVariantMap{{"StatusServico", "A"}} << "Pedido não pode ser editado ESTÁ EM SERVIÇO";
    QTest::newRow("paused") << QVariantMap{{"StatusServico", "P"}} << "Pedido não pode ser editado ESTÁ EM PAUSA";
    QTest::newRow("concluded") << QVariantMap{{"StatusServico", "C"}} << "Pedido não pode ser editado ESTÁ CONCLUÍDO";
}

void TestMesaOS::editorGate()
{
    QFETCH(QVariantMap, pedido);
    QFETCH(QString, mensagem);
    const qint64 n = ordem(pedido);
    // Turns a thrown Recusa into its message, and a normal return into an empty string.
    const auto gate = [&](qint64 numped) {
        try {
            podeEditarOS(fx->db(), numped);
            return QString();
        } catch (const Recusa &r) {
            return r.mensagem;
        }
    };
    QCOMPARE(gate(n), mensagem);
    // The fixture holds only the one order just inserted, so n + 1000 names no order and gets "not
    // found".
    QCOMPARE(gate(n + 1000), QStringLiteral("Pedido não encontrado"));
}

void TestMesaOS::statusChanges_data()
{
    QTest::addColumn<QString>("de");
    QTest::addColumn<int>("mudanca");
    QTest::addColumn<QString>("resultado"); // the new status, or the refusal
    // The four requested changes as ints, used in the row names; each row is current status,
    // change, then the new status or the refusal text.
    const int R = int(MudancaStatusOS::AguardandoRetirada), O = int(MudancaStatusOS::AguardandoAprovacao),
              A = int(MudancaStatusOS::Aprovada), P = int(MudancaStatusOS::AguardandoPeca);
    const QString fechada = QStringLiteral("Esta \"OS\" já está fechada não posso executar a tarefa solicitada");
    const QString naoAprovacao =
        QStringLiteral("Esta \"OS\" já está fechada ou aguardando peça, portado não posso executar o serviço solicitado.");
    const QString aberta = QStringLiteral("Esta \"OS\" já está aberta, não posso atender à esta solicitação");
    const QString naoPeca =
        QStringLiteral("Esta \"OS\" já está como aguardando peça ou já está fechada, não posso atender à esta solicitação");
    // From the table: asking for approval of an order already "A" or "P" is refused; "waiting for
    // a part" is allowed only from "A"; "waiting for approval" is refused from "P" and "F";
    // closing is refused only from "F". Status "C" accepts every change but the part one.
    const QList<std::tuple<QString, int, QString>> casos = {
        {"A", R, "R"}, {"A", O, "O"}, {"A", A, aberta}, {"A", P, "P"},
        {"O", R, "R"}, {"O", O, "O"}, {"O", A, "A"}, {"O", P, naoPeca},
        {"P", R, "R"}, {"P", O, naoAprovacao}, {"P", A, aberta}, {"P", P, naoPeca},
        {"R", R, "R"}, {"R", O, "O"}, {"R", A, "A"}, {"R", P, naoPeca},
        {"F", R, fechada}, {"F", O, naoAprovacao}, {"F", A, "A"}, {"F", P, naoPeca},
        {"C", R, "R"}, {"C", O, "O"}, {"C", A, "A"}, {"C", P, naoPeca}};
    for (const auto &[de, m, r] : casos)
        QTest::addRow("%s -> %d", qPrintable(de), m) << de << m << r;
}

void TestMesaOS::statusChanges()
{
    QFETCH(QString, de);
    QFETCH(int, mudanca);
    QFETCH(QString, resultado);
    const qint64 n = ordem({{"status", de}});
    const MudancaStatusOS m = MudancaStatusOS(mudanca);
    // The window refuses before asking; the write refuses again by the status stored.
    const std::optional<Recusa> antes = recusaMudancaStatus(m, de);
    try {
        // The user is passed as name and code; both reappear in the history and stamp columns
        // checked below.
        mudaStatusOS(fx->db(), n, m, {QStringLiteral("D'ÁVILA"), QStringLiteral("7")}, agora);
        // The pre-check in the window and the write must agree: a success here means the pre-check
        // found no refusal.
        QVERIFY(!antes);
    } catch (const Recusa &r) {
        QVERIFY(antes);
        QCOMPARE(r.mensagem, resultado);
        QCOMPARE(antes->mensagem, resultado);
        // A refused change writes nothing, so the history column stays empty; IFNULL turns a null
        // column into ''.
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT IFNULL(AlteracoesOS, '') FROM pedido WHERE numped = ?"), {n}).toString(),
                 QString());
        return;
    }
    const Row p = fx->db().row(QStringLiteral("SELECT * FROM pedido WHERE numped = ?"), {n}).value();
    QCOMPARE(p.text("status"), resultado);
    static const QHash<QString, QString> fins = {{"R", " para \"OS Fechada ou Aguardando Retirada\"."},
                                                {"O", " para \"OS Aguardando Aprovação\"."},
                                                {"A", " para \"OS Aprovada para o Conserto\"."},
                                                {"P", " para \"OS Aguardando Peça\"."}};
    // Each change appends "Alterado por <user> dia <date> às <time>", the target status phrase and
    // CRLF.
    QCOMPARE(p.text("AlteracoesOS"), QStringLiteral("Alterado por D'ÁVILA dia 10/12/2026 às 14:05:09") + fins.value(resultado) + "\r\n");
    // Closing also stamps user and time in usuarioaguardaretirada, the user code in
    // codusuarioaguadaretirarada and agora's date as the conclusion date.
    if (resultado == QLatin1String("R")) {
        QCOMPARE(p.text("usuarioaguardaretirada"), QStringLiteral("D'ÁVILA - 10/12/2026 - 14:05:09"));
        QCOMPARE(p.integer("codusuarioaguadaretirarada"), 7);
        QCOMPARE(p.value("dtconclusaoos").toDate(), agora.date());
    }
    // Approving stamps funcreabreos with user code, name and time.
    if (resultado == QLatin1String("A"))
        QCOMPARE(p.text("funcreabreos"), QStringLiteral("Código: 7 Nome Usuário: D'ÁVILA 10/12/2026 14:05:09"));
}

void TestMesaOS::historyAndFreshStatus()
{
    // The order starts with earlier history text, which must survive the appends.
    const qint64 n = ordem({{"status", "A"}, {"AlteracoesOS", "linha antiga"}});
    mudaStatusOS(fx->db(), n, MudancaStatusOS::AguardandoAprovacao, {"ANA", "3"}, agora);
    // One minute later, so the second line reads 14:06:09.
    mudaStatusOS(fx->db(), n, MudancaStatusOS::AguardandoRetirada, {"ANA", "3"}, agora.addSecs(60));
    // The earlier text is followed by CRLF before the new lines, and lines appear in call order.
    QCOMPARE(historicoOS(fx->db(), n), QStringLiteral("linha antiga\r\n"
                                                      "Alterado por ANA dia 10/12/2026 às 14:05:09 para \"OS Aguardando Aprovação\".\r\n"
                                                      "Alterado por ANA dia 10/12/2026 às 14:06:09 para \"OS Fechada ou Aguardando Retirada\".\r\n"));
    // Another workstation puts the order on "waiting for a part" after this one listed it as
    // "R": approving it is refused by what is stored.
    QVERIFY(!recusaMudancaStatus(MudancaStatusOS::Aprovada, QStringLiteral("R")));
    // A second connection with the same settings stands for another workstation writing behind
    // this one's back.
    Database outra(QStringLiteral("outra_estacao"));
    outra.open(fx->settings());
    outra.execute(QStringLiteral("UPDATE pedido SET status = 'P' WHERE numped = ?"), {n});
    // mudaStatusOS reads the stored "P" and refuses, although the pre-check on the listed "R"
    // allowed approval.
    QVERIFY_THROWS_EXCEPTION(Recusa, mudaStatusOS(fx->db(), n, MudancaStatusOS::Aprovada, {"ANA", "3"}, agora));
    QCOMPARE(statusDaOS(fx->db(), n).value(), QStringLiteral("P"));
    // Calling the customer sets chamarcliente to 1; the workshop panel's chamouCliente sets it
    // back to 0.
    chamaClienteOS(fx->db(), n);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT chamarcliente FROM pedido WHERE numped = ?"), {n}).toInt(), 1);
    PainelOficina(fx->db()).chamouCliente(n);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT chamarcliente FROM pedido WHERE numped = ?"), {n}).toInt(), 0);
    // Calling twice is calling; an order deleted meanwhile is no call.
    chamaClienteOS(fx->db(), n);
    // A second call on an already called order does not throw.
    chamaClienteOS(fx->db(), n);
    outra.execute(QStringLiteral("DELETE FROM pedido WHERE numped = ?"), {n});
    try {
        // Once the other connection deletes the order, calling its customer throws "Pedido não
        // encontrado".
        chamaClienteOS(fx->db(), n);
        QFAIL("called");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Pedido não encontrado"));
    }
}

void TestMesaOS::productionQueue()
{
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 12}, {"nome", "JOSÉ D'ÁVILA"}});
    // Services 40 and 42 carry steps 2 and 1, service 43 none; product 10 has revenda "S" and
    // stays out of the production queue.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 40}, {"descricao", "ALINHAMENTO"}, {"revenda", "N"}, {"ordemAtendimento", 2}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 42}, {"descricao", "BALANCEAMENTO"}, {"revenda", "N"}, {"ordemAtendimento", 1}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 43}, {"descricao", "LAVAGEM"}, {"revenda", "N"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "PASTILHA"}, {"revenda", "S"}});
    const qint64 n = ordem({{"codcli", 41}, {"codfunc", 12}, {"placa", "ABC1234"}, {"modelo", "GOL"}, {"Cor", "PRATA"}});
    // This item names technician 99, who is not in cadfunc, yet the queue shows the order's
    // attendant, 12.
    const qint64 a = fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codprod", 40}, {"qt", 1}, {"codfunc", 99}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codprod", 42}, {"qt", 1}, {"codfunc", 12}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codprod", 10}, {"qt", 1}});
    // Returns true when it inserted queue rows.
    QVERIFY(ColocaOSNaFilaProducao(fx->db(), n));
    QStringList linhas;
    for (const Row &r : fx->db().rows(QStringLiteral("SELECT * FROM servicos ORDER BY ordemAtendimento")))
        linhas << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(r.text("codprod"), r.text("ordemAtendimento"), r.text("liberado"),
                                                           r.text("cliente"), r.text("vendedor"), r.text("placa"));
    // One row per service item, ordered by step: step 1 is released ("S"), step 2 is not; names
    // lose accents and the quote becomes a space.
    QCOMPARE(linhas, QStringList({"42 1 S JOSE D AVILA JOSE D AVILA ABC1234", "40 2 N JOSE D AVILA JOSE D AVILA ABC1234"}));
    // The first item's status, OrdemDaFila and pausado, compared as one concatenated string.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT CONCAT(status, OrdemDaFila, pausado) FROM servicos WHERE coditem = ?"), {a}).toString(),
             QStringLiteral("A10N"));
    // Again: nothing inserted, nothing said, the lowest unreleased step released.
    fx->db().execute(QStringLiteral("UPDATE servicos SET liberado = 'N'"));
    // Queuing again inserts nothing and returns false, but releases one row again: the lowest step
    // not yet released.
    QVERIFY(!ColocaOSNaFilaProducao(fx->db(), n));
    QCOMPARE(fx->count(QStringLiteral("servicos")), 2);
    QCOMPARE(fx->count(QStringLiteral("servicos"), QStringLiteral("liberado = 'S'")), 1);

    // No attendant and a service without a step: 0 and an empty name.
    const qint64 m = ordem({{"codcli", 40}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", m}, {"codprod", 43}, {"qt", 1}});
    QVERIFY(ColocaOSNaFilaProducao(fx->db(), m));
    const Row r = fx->db().row(QStringLiteral("SELECT * FROM servicos WHERE numped = ?"), {m}).value();
    // The missing attendant gives code 0 and an empty name, the missing step gives 0, and the
    // single row is released.
    QCOMPARE(r.text("codvendedor") + "|" + r.text("vendedor") + "|" + r.text("ordemAtendimento") + "|" + r.text("liberado"),
             QStringLiteral("0||0|S"));
    // Two workstations queuing at once: one row per item.
    const qint64 k = ordem({{"codcli", 40}});
    for (int i = 0; i < 3; ++i)
        fx->insert(QStringLiteral("pedidoitens"), {{"numped", k}, {"codprod", 42}, {"qt", 1}});
    // Four workers, each with its own Database, queue the same three-item order at once; any error
    // text is collected, and exactly one row per item must result.
    const QStringList erros = emParalelo(fx->settings(), 4, [k](Database &db, int) { ColocaOSNaFilaProducao(db, k); });
    QCOMPARE(erros.join(QString()), QString());
    QCOMPARE(fx->count(QStringLiteral("servicos"), QStringLiteral("numped = ?"), {k}), 3);
}

void TestMesaOS::separationQueue()
{
    // Products 10 to 12 are parts in sections 1 and 2, 13 and 14 are services; ImpOS is "S" only
    // for 11 and 13.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "PASTILHA"}, {"revenda", "S"}, {"codsecao", 1}, {"ImpOS", "N"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 11}, {"descricao", "FILTRO"}, {"revenda", "S"}, {"codsecao", 2}, {"ImpOS", "S"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 12}, {"descricao", "TAPETE"}, {"revenda", "S"}, {"codsecao", 2}, {"ImpOS", "N"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 13}, {"descricao", "MONTAGEM"}, {"revenda", "N"}, {"ImpOS", "S"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 14}, {"descricao", "LAVAGEM"}, {"revenda", "N"}, {"ImpOS", "N"}});
    const qint64 n = ordem({});
    for (const auto &[codprod, qt, codfunc] : {std::tuple{10, 1.5, 0}, std::tuple{11, 2.0, 99}, std::tuple{12, 1.0, 0},
                                               std::tuple{13, 1.0, 0}, std::tuple{14, 1.0, 0}})
        fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codprod", codprod}, {"qt", qt}, {"codfunc", codfunc}});
    // A stale line for product 99 is already queued for this order; the expected queue no longer
    // holds it.
    fx->insert(QStringLiteral("imprimir"), {{"numped", n}, {"codprod", 99}, {"qtde", 1}, {"impressao", "N"}});
    const QStringList tabelas = {QStringLiteral("imprimir")};
    // GeraFilaSeparacao runs through falhaEmCadaComando with the imprimir table listed; its
    // defeitos list must be empty and is printed as the failure text otherwise.
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(), tabelas, [&] { GeraFilaSeparacao(fx->db(), n); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join('\n')));
    QStringList fila;
    for (const Row &l : fx->db().rows(QStringLiteral("SELECT codprod, qtde, impressao FROM imprimir ORDER BY id")))
        fila << l.text("codprod") + ":" + l.text("qtde") + l.text("impressao");
    // The queue keeps 10, 11 and 13 with their quantities (1.5 stays 1.5, 2.0 prints as 2), all
    // unprinted; 12 and 14, both ImpOS "N", are left out, while 10, also "N" but in section 1,
    // stays.
    QCOMPARE(fila, QStringList({"10:1.5N", "11:2N", "13:1N"}));
}

void TestMesaOS::brandAndDeviceRegisters()
{
    // The order uses brand 1 and device 5, which makes both undeletable.
    ordem({{"codmarca", 1}, {"cadaparelho", 5}});
    fx->insert(QStringLiteral("cadaparelho"), {{"codaparelho", 5}, {"aparelho", "CARRO"}});
    fx->insert(QStringLiteral("cadaparelho"), {{"codaparelho", 6}, {"aparelho", "MOTO"}});
    // Same pattern as editorGate: a thrown Recusa becomes its message, a normal return an empty
    // string.
    const auto recusa = [](const std::function<void()> &f) {
        try {
            f();
            return QString();
        } catch (const Recusa &r) {
            return r.mensagem;
        }
    };
    const QString emUso = QStringLiteral("Esse registro não pode ser apagado por conta de estar presente em algum pedido, caso queira "
                                         "ainda excluí-lo deve-se primeiro cancelar o pedido em questão.");
    QCOMPARE(recusa([&] { excluiMarca(fx->db(), 1); }), emUso);
    QCOMPARE(recusa([&] { excluiMarca(fx->db(), 2); }), QString());
    QCOMPARE(recusa([&] { excluiAparelho(fx->db(), 5); }), emUso);
    QCOMPARE(recusa([&] { excluiAparelho(fx->db(), 6); }), QString());
    // Only the two records in use remain: brand 1 and device 5.
    QCOMPARE(fx->count(QStringLiteral("cadmarcas")) + fx->count(QStringLiteral("cadaparelho")), 2);
    QCOMPARE(listaMarcas(fx->db(), QStringLiteral("FI")).tamanho(), 1);
    // "%" is searched literally and finds no brand.
    QCOMPARE(listaMarcas(fx->db(), QStringLiteral("%")).tamanho(), 0);

    // Too long a brand, warranty days that are no number: refused, nothing written.
    QCOMPARE(recusa([&] {
                 // A 25-character brand is refused with a message starting with the field label;
                 // only its first 17 characters are compared.
                 gravaCadastro(fx->db(), QStringLiteral("cadmarcas"), QStringLiteral("codmarca"), std::nullopt, camposMarca(),
                               {{"marca", QString(25, QLatin1Char('X'))}});
             }).left(17),
             QStringLiteral("O campo \"Marca:\" "));
    // Warranty days that are not a number are refused with a message naming that field.
    QVERIFY(recusa([&] { gravaAparelho(fx->db(), std::nullopt, {{"aparelho", "BARCO"}, {"diasdegarantia", "abc"}}); })
                .contains(QStringLiteral("Dias de Garantia:")));
    // Both refusals leave the registers as they were.
    QCOMPARE(fx->count(QStringLiteral("cadmarcas")) + fx->count(QStringLiteral("cadaparelho")), 2);
    // An empty supplier code is stored as 0 next to the 90 warranty days, read back as "0/90".
    const qint64 barco = gravaAparelho(fx->db(), std::nullopt, {{"aparelho", "BARCO"}, {"diasdegarantia", "90"}, {"codfornec", ""}});
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT CONCAT(codfornec, '/', diasdegarantia) FROM cadaparelho WHERE codaparelho = ?"),
                             {barco})
                 .toString(),
             QStringLiteral("0/90"));

    fx->insert(QStringLiteral("cadfornec"), {{"codfornec", 3}, {"fornecedor", "PECAS BRASIL LTDA"}, {"fantasia", "PECAS BRASIL"},
                                             {"fornecgarantia", "S"}});
    fx->insert(QStringLiteral("cadfornec"), {{"codfornec", 4}, {"fornecedor", "PAPELARIA"}, {"fantasia", "PAPEL"}, {"fornecgarantia", "N"}});
    // Only supplier 3, with fornecgarantia "S", counts as a warranty supplier; fornecedor still
    // finds supplier 4.
    QVERIFY(fornecedorGarantia(fx->db(), 3));
    QVERIFY(!fornecedorGarantia(fx->db(), 4));
    QVERIFY(fornecedor(fx->db(), 4));
    QCOMPARE(buscaFornecedoresGarantia(fx->db(), QStringLiteral("PEC")).tamanho(), 1);
    // The warranty-supplier search ignores supplier 4 even though "PAP" matches its names.
    QCOMPARE(buscaFornecedoresGarantia(fx->db(), QStringLiteral("PAP")).tamanho(), 0);
}

void TestMesaOS::vehicleHistory()
{
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "PASTILHA"}, {"revenda", "S"}});
    // Orders 1234 and 1300 share plate, model and brand; 1301 differs only in model; 1400 has a
    // short plate and no brand.
    ordem({{"numped", 1234}, {"placa", "KLM5555"}, {"modelo", "UNO"}, {"Marca", "FIAT"}});
    ordem({{"numped", 1300}, {"placa", "KLM5555"}, {"modelo", "UNO"}, {"Marca", "FIAT"}});
    ordem({{"numped", 1301}, {"placa", "KLM5555"}, {"modelo", "UNO MILLE"}, {"Marca", "FIAT"}});
    ordem({{"numped", 1400}, {"placa", "ABC"}, {"modelo", "UNO"}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 1234}, {"codprod", 10}, {"codcli", 40}, {"qt", 2}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 1300}, {"codprod", 10}, {"codcli", 40}, {"qt", 1}});
    const Tabela todos = historicoVeiculos(fx->db(), QString());
    // The full list holds two vehicles, the first with qtde 2 for its two orders; 1400 appears
    // neither here nor in a search for its own plate.
    QCOMPARE(todos.tamanho(), 2);
    QCOMPARE(todos.valor(0, "qtde").toInt(), 2);
    // The search also matches an order number ("1234") and part of a model ("MILLE").
    QCOMPARE(historicoVeiculos(fx->db(), QStringLiteral("1234")).tamanho(), 1);
    QCOMPARE(historicoVeiculos(fx->db(), QStringLiteral("ABC")).tamanho(), 0);
    QCOMPARE(historicoVeiculos(fx->db(), QStringLiteral("MILLE")).tamanho(), 1);
    // The first vehicle's items come from both of its orders, newest order first, with the
    // customer name taken from each item's codcli.
    const Tabela itens = itensDoVeiculo(fx->db(), todos.valor(0, "placa"), todos.valor(0, "modelo"), todos.valor(0, "marca"));
    QCOMPARE(itens.tamanho(), 2);
    QCOMPARE(itens.valor(0, "numped").toInt(), 1300);
    QCOMPARE(itens.valor(1, "cliente").toString(), QStringLiteral("MARIA SOUZA"));
}

void TestMesaOS::deskReceipts()
{
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 50}, {"cliente", "OFICINA DO VALE"}, {"tipovenda", "V"}, {"cnpj", "11.222.333/0001-81"},
                                              {"endereco", "RUA B"}, {"numero", "7"}, {"bairro", "CENTRO"}, {"cidade", "JUNDIAI"},
                                              {"uf", "SP"}, {"Tel1", "(11)4444-5555"}, {"Tel2", "   "}, {"Tel3", "(00)0000-0000"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 12}, {"nome", "CARLOS"}});
    fx->insert(QStringLiteral("cadformapagamento"), {{"CodForma", 2}, {"Descricao", "30 DIAS"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 3}, {"moeda", "BOLETO"}, {"tipo", "DS"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "PASTILHA"}, {"revenda", "S"}, {"und", "JG"},
                                           {"codfabricante", "BX-22"}, {"ean13", "7891000100103"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 11}, {"descricao", "ALINHAMENTO"}, {"revenda", "N"}, {"und", "SV"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 12}, {"descricao", "BRINDE"}, {"revenda", "S"}, {"und", "UN"}});
    // A 48-character note whose last character differs, so a cut at any width shows in the
    // receipts.
    const QString nota48 = QString(47, QLatin1Char('N')) + QLatin1Char('Z');
    // The number is fixed: a cluster node numbers rows by its own offset, and the receipt prints it.
    const qint64 n = ordem({{"numped", 1}, {"codcli", 50}, {"codfunc", 12}, {"CodForma", 2}, {"CodMoeda", 3}, {"placa", "ABC1234"},
                            {"numchassi", "9BWZZZ377VT004251"}, {"marca", "VW"}, {"modelo", "GOL"}, {"ano", 2019}, {"Cor", "PRATA"},
                            {"kilometragem", 45000}, {"obs1", nota48}, {"vlliquido", 170}});
    // Table price 100 sold at 90 prints as a 10,00% discount on the item line.
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codprod", 10}, {"qt", 1}, {"punit", 90}, {"ptabela", 100}, {"vlliq", 90},
                                               {"codfunc", 12}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codprod", 11}, {"qt", 1}, {"punit", 80}, {"ptabela", 80}, {"vlliq", 80},
                                               {"codfunc", 99}}); // a technician since deleted
    // A gift sold with table price 0.
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codprod", 12}, {"qt", 2}, {"punit", 5}, {"ptabela", 0}, {"vlliq", 10}});
    Row empresa;
    empresa.set("FANTASIA", "AUTO CENTER");
    empresa.set("ENDERECO", "AV. BRASIL");
    empresa.set("numero", "1500");
    empresa.set("CIDADE", "CAMPINAS");
    empresa.set("UF", "SP");
    empresa.set("telefone", "(19)3232-1000");
    const QDateTime quando(QDate(2026, 12, 10), QTime(14, 5, 9));
    // Builds the receipt data from the order, a date, the company row, the user name and the print
    // time; it returns an empty optional when there is nothing to print.
    std::optional<DadosComanda> d = dadosComandaMesa(fx->db(), n, QDate(2026, 12, 9), empresa, QStringLiteral("ANA"), quando);
    QVERIFY(d);
    const QStringList valores = MontaComandaValores(*d);
    QVERIFY(valores.contains(QStringLiteral("  1 x      100,00     10,00%    90,00     90,00")));
    QVERIFY(valores.contains(QStringLiteral("VALOR DESCONTO") + QString(47 - 14 - 6, '.') + QStringLiteral("-10,00")));
    // Only the in-memory data changes, so the receipt without values prints a 45-character note
    // instead.
    d->obs1 = QString(45, QLatin1Char('M'));
    const QStringList semValores = MontaComandaSemValores(*d);
    for (const auto &[nome, linhas] : {std::pair{QStringLiteral("comanda_mesa_valores.txt"), valores},
                                       std::pair{QStringLiteral("comanda_mesa_sem_valores.txt"), semValores}}) {
        const QString texto = linhas.join('\n') + '\n';
        // Each receipt, joined with newlines and ending in one, must equal what textoDourado
        // returns for its file.
        QCOMPARE(texto, textoDourado(QStringLiteral("tests/service_orders/golden/") + nome, texto));
    }
    // Without an order discount the discount line reads 0,00; an order without items prints nothing.
    fx->db().execute(QStringLiteral("UPDATE pedido SET vlliquido = 180 WHERE numped = ?"), {n});
    d = dadosComandaMesa(fx->db(), n, QDate(2026, 12, 9), empresa, QStringLiteral("ANA"), quando);
    // With total 180 and items summing to 180 the discount reads 0,00, and the dots grow to 47 -
    // 14 - 4 = 29.
    QVERIFY(MontaComandaValores(*d).contains(QStringLiteral("VALOR DESCONTO") + QString(47 - 14 - 4, '.') + QStringLiteral("0,00")));
    // A fresh order with no items gives an empty optional, so nothing is printed.
    QVERIFY(!dadosComandaMesa(fx->db(), ordem({}), QDate(), empresa, QString(), quando));
}

TALISCAR_TEST(TestMesaOS)
#include "tst_mesaos.moc"
