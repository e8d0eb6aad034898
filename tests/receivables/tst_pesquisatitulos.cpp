/*
 * Tests the desk's title search against a DbFixture database. Each case fills a FiltroTitulos,
 * turns it into a Consulta with pesquisaTitulos, and runs its SQL and parameters through leTabela.
 * It then maps each row's codrec back to the label init recorded when it inserted that title.
 * initTestCase creates the fixture once and lends it to the LojaRecebimento helper. Before each
 * test, init calls loja.preenche and inserts the labelled titles again. Further tests cover the
 * parsing of a typed order selection, corrigeTitulosAbertura filling titles that lack a till, bank
 * or order, and the bank bancoDaBaixa picks for a settlement.
 */
#include "Database.h"
#include "LojaRecebimento.h"
#include "PesquisaTitulos.h"
#include "Recusa.h"
#include "Tabela.h"
#include "TestMain.h"

#include <QScopeGuard>
#include <QTest>

// The desk's list: which titles each search, filter and switch lists and in which order; the
// order selection; the opening fixes and the receiving bank.
class TestPesquisaTitulos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void composerLists_data();
    void composerLists();
    void groupedOneRowPerCustomer();
    void orderSelection();
    void orderSelectionRefusesAnythingButNumbers_data();
    void orderSelectionRefusesAnythingButNumbers();
    void openingFixesAndReceivingBank();

private:
    // Runs the query and returns, in the rows' order, the label of each codrec. A row that init
    // did not label shows as "?", so an unexpected title makes the comparison fail instead of
    // being dropped.
    QStringList lista(const Consulta &c);
    // Owned here and created once for the whole run; loja only receives the raw pointer, so fx
    // must live as long as loja uses it.
    std::unique_ptr<DbFixture> fx;
    LojaRecebimento loja;
    // Maps codrec to the label given in init. It is rebuilt before every test.
    QHash<qint64, QString> rotulos;
};

void TestPesquisaTitulos::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // loja inserts and reads through this fixture from now on; nothing works before initTestCase
    // has run.
    loja.fx = fx.get();
}

void TestPesquisaTitulos::init()
{
    loja.preenche();
    // Cleared so codrecs from an earlier test cannot resolve to stale labels.
    rotulos.clear();
    using L = LojaRecebimento;
    // Inserts a title with loja.titulo, overriding only the given columns, and records the
    // returned codrec under the label. Columns not given keep loja.titulo's defaults.
    const auto t = [&](const QString &rotulo, const QVariantMap &extra) { rotulos.insert(loja.titulo(extra), rotulo); };
    // Its NossoNumero is what the "bank-slip number" row finds by typing 777.
    t("maria", {{"dtvencimento", QDate(2026, 11, 29)}, {"NossoNumero", "NN-777"}});
    t("jose-boleto", {{"codcli", L::Jose}, {"numped", 12}, {"moeda", L::Boleto}, {"dtvencimento", QDate(2026, 12, 10)},
                      {"historico", "BOLETO JOSE"}});
    t("davila", {{"codcli", L::Davila}, {"numped", 15}, {"moeda", L::Carne}, {"dtvencimento", QDate(2026, 12, 1)},
                 {"historico", "CARNE"}});
    t("cinquenta", {{"codcli", L::Cinquenta}, {"numped", 1500}, {"dtvencimento", QDate(2026, 12, 5)},
                    {"historico", "PECAS"}});
    t("cheque", {{"moeda", L::Cheque}, {"dtvencimento", QDate(2026, 11, 20)}, {"historico", "CHEQUE"}});
    // A null cxencerrado is a till not yet closed, so this title appears only when
    // somenteForaDoCaixa is false.
    t("caixa-aberto", {{"cxencerrado", QVariant()}, {"dtvencimento", QDate(2026, 11, 25)}, {"historico", "ABERTO"}});
    // Also on an open till, but stand-alone; the installation switch lets it through while still
    // hiding "caixa-aberto".
    t("avulso-aberto", {{"cxencerrado", QVariant()}, {"avulso", "S"}, {"numped", 0},
                        {"dtvencimento", QDate(2026, 11, 24)}, {"historico", "AVULSO"}});
    // Settled, so it is listed only when mostrarQuitados is set, and then alone.
    t("quitado", {{"dtquitacao", QDate(2026, 12, 1)}, {"dtvencimento", QDate(2026, 11, 28)}, {"historico", "PAGO"}});
    // Never listed: a pending total, cash, cards, a deposit, an allowance, a title of 0,00, one not invoiced.
    t("x-parcela0", {{"parcela", "0"}});
    t("x-dinheiro", {{"moeda", L::Dinheiro}});
    t("x-credito", {{"moeda", L::Visa}});
    t("x-debito", {{"moeda", L::Debito}});
    t("x-deposito", {{"moeda", L::Deposito}});
    t("x-verba", {{"moeda", L::Verba}});
    t("x-zero", {{"vlliq", 0.0}});
    // Kept apart from the exact 0.0 so that a value showing as 0,00 at cents is covered too.
    t("x-quase-zero", {{"vlliq", 0.001}});
    t("x-sem-fatura", {{"dtfaturamento", QVariant()}});
}

QStringList TestPesquisaTitulos::lista(const Consulta &c)
{
    QStringList r;
    const Tabela t = leTabela(fx->db(), c.sql, c.valores);
    for (int i = 0; i < t.tamanho(); ++i)
        r << rotulos.value(t.valor(i, QStringLiteral("codrec")).toLongLong(), QStringLiteral("?"));
    return r;
}

void TestPesquisaTitulos::composerLists_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("moeda");
    QTest::addColumn<bool>("quitados");
    QTest::addColumn<bool>("foraDoCaixa");
    QTest::addColumn<bool>("cheques");
    QTest::addColumn<bool>("chaveInstalacao");
    QTest::addColumn<QStringList>("esperado");
    // Name search with no currency filter is the baseline of most rows. The enums are cast to int
    // because the columns are declared as int.
    const int nome = int(TipoPesquisa::Nome), todos = int(FiltroMoedaTitulos::Todos);
    // Closed, open titles by due date, latest first: 2026-12-10, 12-05, 12-01, 11-29, 11-20. The
    // open-till and settled titles are missing because foraDoCaixa is true and quitados false.
    const QStringList padrao{"jose-boleto", "cinquenta", "davila", "maria", "cheque"};
    // Columns in order: tipo, texto, moeda, quitados, foraDoCaixa, cheques, chaveInstalacao,
    // expected labels.
    QTest::newRow("everything closed, newest due first") << nome << "" << todos << false << true << false << false << padrao;
    // Lower-case text still matches. The cheque follows maria because both belong to the default
    // customer.
    QTest::newRow("name in lower case") << nome << "maria" << todos << false << true << false << false
                                        << QStringList{"maria", "cheque"};
    // The apostrophe must be matched as a character, neither ending the SQL string nor being
    // dropped.
    QTest::newRow("quote literal") << nome << "D'ÁVILA" << todos << false << true << false << false << QStringList{"davila"};
    // "%" is matched as itself rather than as a wildcard, so only the one customer whose name
    // holds "50%" is found.
    QTest::newRow("percent literal") << nome << "50%" << todos << false << true << false << false
                                     << QStringList{"cinquenta"};
    // "_" is not a single-character wildcard either. No name holds it, so nothing is listed.
    QTest::newRow("underscore literal") << nome << "_" << todos << false << true << false << false << QStringList{};
    // Text made only of quote characters must give an empty list, not an SQL error.
    QTest::newRow("quotes only") << nome << "''\"" << todos << false << true << false << false << QStringList{};
    QTest::newRow("cpf typed part") << int(TipoPesquisa::CPF) << "123.456" << todos << false << true << false << false
                                    << QStringList{"maria", "cheque"};
    // A CPF is matched from its start, so a middle part finds nothing.
    QTest::newRow("cpf not from the start") << int(TipoPesquisa::CPF) << "456" << todos << false << true << false << false
                                            << QStringList{};
    QTest::newRow("alphanumeric cnpj, lower case") << int(TipoPesquisa::CNPJ) << "ab.cde" << todos << false << true
                                                   << false << false << QStringList{"jose-boleto"};
    // An order number matches a part anywhere in it: 1500 holds "50".
    QTest::newRow("order number part") << int(TipoPesquisa::Pedido) << "50" << todos << false << true << false << false
                                       << QStringList{"cinquenta", "maria", "cheque"};
    QTest::newRow("history") << int(TipoPesquisa::Historico) << "pedido 500" << todos << false << true << false << false
                             << QStringList{"maria"};
    QTest::newRow("bank-slip number") << int(TipoPesquisa::NossoNumero) << "777" << todos << false << true << false
                                      << false << QStringList{"maria"};
    QTest::newRow("customer code") << int(TipoPesquisa::CodCliente) << "11" << todos << false << true << false << false
                                   << QStringList{"jose-boleto"};
    // Unlike an empty name, which lists everything, an empty customer code lists nothing.
    QTest::newRow("empty customer code lists nothing") << int(TipoPesquisa::CodCliente) << "" << todos << false << true
                                                       << false << false << QStringList{};
    QTest::newRow("bank slips") << nome << "" << int(FiltroMoedaTitulos::Boleto) << false << true << false << false
                                << QStringList{"jose-boleto"};
    // Only the titles left at loja.titulo's default currency.
    QTest::newRow("promissory notes") << nome << "" << int(FiltroMoedaTitulos::Promissoria) << false << true << false
                                      << false << QStringList{"cinquenta", "maria"};
    QTest::newRow("cheque control hides cheques") << nome << "" << todos << false << true << true << false
                                                  << QStringList{"jose-boleto", "cinquenta", "davila", "maria"};
    // Without the out-of-till restriction, the two open-till titles join in their due-date places,
    // 11-25 and 11-24, between maria and the cheque.
    QTest::newRow("open till too") << nome << "" << todos << false << false << false << false
                                   << QStringList{"jose-boleto", "cinquenta", "davila", "maria", "caixa-aberto",
                                                  "avulso-aberto", "cheque"};
    QTest::newRow("installation: closed tills or stand-alone")
        << nome << "" << todos << false << false << false << true
        << QStringList{"jose-boleto", "cinquenta", "davila", "maria", "avulso-aberto", "cheque"};
    QTest::newRow("settled ones") << nome << "" << todos << true << true << false << false << QStringList{"quitado"};
}

void TestPesquisaTitulos::composerLists()
{
    QFETCH(int, tipo);
    QFETCH(QString, texto);
    QFETCH(int, moeda);
    QFETCH(bool, quitados);
    QFETCH(bool, foraDoCaixa);
    QFETCH(bool, cheques);
    QFETCH(bool, chaveInstalacao);
    QFETCH(QStringList, esperado);
    FiltroTitulos f;
    f.tipo = TipoPesquisa(tipo);
    f.texto = texto;
    f.moeda = FiltroMoedaTitulos(moeda);
    f.mostrarQuitados = quitados;
    f.somenteForaDoCaixa = foraDoCaixa;
    f.controleCheques = cheques;
    f.caixaFechadoOuAvulso = chaveInstalacao;
    // The whole ordered list is compared, so both which titles appear and their order are checked.
    QCOMPARE(lista(pesquisaTitulos(f)), esperado);
}

void TestPesquisaTitulos::groupedOneRowPerCustomer()
{
    FiltroTitulos f;
    f.agrupar = true;
    const Consulta c = pesquisaTitulos(f);
    const Tabela t = leTabela(fx->db(), c.sql, c.valores);
    // Keyed by customer. insert would overwrite a repeated key, so the count check below is what
    // proves one line per customer.
    QMap<qint64, Money> somas;
    for (int i = 0; i < t.tamanho(); ++i)
        somas.insert(t.valor(i, QStringLiteral("codcli")).toLongLong(),
                     Money::fromDoubleCents(t.valor(i, QStringLiteral("vlliq")).toDouble()));
    // Maria, José, Davila and the "50%" customer; Maria's title and cheque fold into one line.
    QCOMPARE(t.tamanho(), 4);
    QCOMPARE(somas.value(LojaRecebimento::Maria), Money::fromCents(20000)); // its title and its cheque
    QCOMPARE(somas.value(LojaRecebimento::Jose), Money::fromCents(10000));
    // Each line shows the customer's earliest-due title, the lines by that date, latest first.
    QStringList linhas;
    for (int i = 0; i < t.tamanho(); ++i)
        linhas << t.valor(i, QStringLiteral("historico")).toString() + QLatin1Char(' ') +
                      t.valor(i, QStringLiteral("dtvencimento")).toDate().toString(Qt::ISODate);
    // Maria's line shows the CHEQUE of 11-20, her earliest due date, not her 11-29 title.
    QCOMPARE(linhas, (QStringList{"BOLETO JOSE 2026-12-10", "PECAS 2026-12-05", "CARNE 2026-12-01", "CHEQUE 2026-11-20"}));

    // A title without a due date is the earliest.
    loja.titulo({{"codcli", LojaRecebimento::Davila}, {"dtvencimento", QVariant()}, {"historico", "SEM VENCIMENTO"}});
    // The same Consulta is run again. Davila's line now carries the undated title, sorts last, and
    // sums the carnê and the new title.
    const Tabela d = leTabela(fx->db(), c.sql, c.valores);
    QCOMPARE(d.tamanho(), 4);
    QCOMPARE(d.valor(3, QStringLiteral("historico")).toString(), QStringLiteral("SEM VENCIMENTO"));
    QCOMPARE(d.valor(3, QStringLiteral("codcli")).toLongLong(), qint64(LojaRecebimento::Davila));
    QCOMPARE(Money::fromDoubleCents(d.valor(3, QStringLiteral("vlliq")).toDouble()), Money::fromCents(20000));

    // The line sums its titles as each one shows, at its cents: two 10,005 make 20,02, open or settled.
    for (const bool quitados : {false, true}) {
        FiltroTitulos g;
        g.agrupar = true;
        g.mostrarQuitados = quitados;
        // A null settlement date leaves the pass's two titles open.
        const QVariant quitacao = quitados ? QVariant(QDate(2026, 12, 1)) : QVariant();
        for (int i = 0; i < 2; ++i)
            loja.titulo({{"codcli", LojaRecebimento::Jose}, {"vlliq", 10.005}, {"dtquitacao", quitacao}});
        const Consulta cg = pesquisaTitulos(g);
        const Tabela tg = leTabela(fx->db(), cg.sql, cg.valores);
        Money jose;
        for (int i = 0; i < tg.tamanho(); ++i)
            if (tg.valor(i, QStringLiteral("codcli")).toLongLong() == LojaRecebimento::Jose)
                jose = Money::fromDoubleCents(tg.valor(i, QStringLiteral("vlliq")).toDouble());
        QCOMPARE(jose, Money::fromCents(quitados ? 2002 : 10000 + 2002));
    }

    // A typed name groups the titles of the customers it picks alone.
    f.texto = QStringLiteral("maria");
    // f still has agrupar set and now includes the undated Davila title. The name filter keeps
    // only Maria's line, headed by the cheque.
    const Consulta porNome = pesquisaTitulos(f);
    const Tabela m = leTabela(fx->db(), porNome.sql, porNome.valores);
    QCOMPARE(m.tamanho(), 1);
    QCOMPARE(m.valor(0, QStringLiteral("codcli")).toLongLong(), qint64(LojaRecebimento::Maria));
    QCOMPARE(Money::fromDoubleCents(m.valor(0, QStringLiteral("vlliq")).toDouble()), Money::fromCents(20000));
    QCOMPARE(m.valor(0, QStringLiteral("historico")).toString(), QStringLiteral("CHEQUE"));
}

void TestPesquisaTitulos::orderSelection()
{
    // Spaces around the list and around each number are ignored.
    const QList<qint64> pedidos = lePedidosSelecao(QStringLiteral(" 12, 15 "));
    QCOMPARE(pedidos, (QList<qint64>{12, 15}));
    // The rows come in the query's own order, which here puts order 15's title before order 12's.
    QCOMPARE(lista(selecaoPedidos(pedidos, false, false)), (QStringList{"davila", "jose-boleto"}));
    // Blank text yields an empty list, not a refusal.
    QVERIFY(lePedidosSelecao(QStringLiteral("  ")).isEmpty());
}

void TestPesquisaTitulos::orderSelectionRefusesAnythingButNumbers_data()
{
    QTest::addColumn<QString>("texto");
    // Rows cover a statement separator, an empty part between commas, a sign and a quote; each
    // must be refused.
    QTest::newRow("statement") << "12;DROP";
    QTest::newRow("empty part") << "12,,15";
    QTest::newRow("sign") << "-12";
    QTest::newRow("quote") << "12'";
}

void TestPesquisaTitulos::orderSelectionRefusesAnythingButNumbers()
{
    QFETCH(QString, texto);
    // A return without throwing fails the test; a refusal must carry exactly this message.
    try {
        lePedidosSelecao(texto);
        QFAIL("accepted");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Digite somente números de pedidos separados por vírgulas."));
    }
}

void TestPesquisaTitulos::openingFixesAndReceivingBank()
{
    // A title with no till, no bank and no order at all.
    const qint64 semNada = loja.titulo({{"codcaixa", QVariant()}, {"codbanco", QVariant()}, {"numped", QVariant()}});
    // One pass fills only what is missing: a title with its till and order keeps them.
    const qint64 semBanco = loja.titulo({{"codcaixa", 3}, {"codbanco", QVariant()}, {"numped", 77}});
    // Another station holding a complete title does not hold up the opening: only the titles
    // missing something are read and locked.
    const qint64 completo = loja.titulo({{"codcaixa", 2}, {"codbanco", 2}, {"numped", 78}});
    {
        // A second named connection takes a row lock on the complete title inside its transaction.
        // The lock holds until t is destroyed at the end of the block.
        Database outra(QStringLiteral("outra-estacao"));
        outra.open(fx->settings());
        Transaction t(outra);
        outra.execute(QStringLiteral("SELECT codrec FROM contasreceber WHERE codrec = ? FOR UPDATE"), {completo});
        // This connection waits at most one second for a lock. If corrigeTitulosAbertura tried to
        // lock the complete title, it would fail quickly rather than hang.
        fx->db().execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        // Restores the default wait when the block exits, even when the call throws.
        const auto restaura =
            qScopeGuard([&] { fx->db().execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = DEFAULT")); });
        // Called while the other station still holds its lock.
        corrigeTitulosAbertura(fx->db());
    }
    const auto s = fx->db().row(QStringLiteral("SELECT codcaixa, codbanco, numped FROM contasreceber WHERE codrec = ?"),
                                {semBanco});
    // semBanco keeps till 3 and order 77 and gets only bank 1.
    QCOMPARE(s->integer("codcaixa"), 3);
    QCOMPARE(s->integer("codbanco"), 1);
    QCOMPARE(s->integer("numped"), 77);
    const auto r = fx->db().row(QStringLiteral("SELECT codcaixa, codbanco, numped FROM contasreceber WHERE codrec = ?"),
                                {semNada});
    // semNada gets till 1, bank 1 and an order of 0 stored as a value, not as null.
    QCOMPARE(r->integer("codcaixa"), 1);
    QCOMPARE(r->integer("codbanco"), 1);
    QCOMPARE(r->integer("numped"), 0);
    QCOMPARE(r->isNull("numped"), false);

    // A parameter row whose CodCaixaTesouraria is stored as text.
    Row par;
    par.set(QStringLiteral("CodCaixaTesouraria"), QStringLiteral("2"));
    QCOMPARE(bancoDaBaixa(fx->db(), par), std::optional<qint64>(LojaRecebimento::Itau));
    par.set(QStringLiteral("CodCaixaTesouraria"), QStringLiteral("9"));
    // "9" names no bank, so the first by name is used.
    QCOMPARE(bancoDaBaixa(fx->db(), par), std::optional<qint64>(LojaRecebimento::Caixa)); // first by name
    // Removing bank 1 removes the bank chosen by name before, leaving Itaú.
    fx->db().execute(QStringLiteral("DELETE FROM cadbanco WHERE codbanco = 1"));
    par.set(QStringLiteral("CodCaixaTesouraria"), QStringLiteral("9"));
    QCOMPARE(bancoDaBaixa(fx->db(), par), std::optional<qint64>(LojaRecebimento::Itau)); // the only one
}

TALISCAR_TEST(TestPesquisaTitulos)
#include "tst_pesquisatitulos.moc"
