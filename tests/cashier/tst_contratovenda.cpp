/*
 * Checks the sale contract report. Each case writes an order with installments and items through
 * the fixture. It then either calls ImprimeContrato, whose reports init routes into the impressos
 * list instead of a viewer, or calls contratoVenda directly for the PageReport. Checks read the
 * report's texts by row, either joining a row's texts with '|' or listing their column anchors.
 * The contract holds two copies, one based on row 1 and one on row 47, so most checks run for both
 * bases. When TALISCAR_TELAS names a folder, chosen reports are also written there as PDF.
 */
#include "ContratoVenda.h"
#include "LojaCaixa.h"
#include "ReportOutput.h"
#include "TestMain.h"
#include "Visualizacao.h"

#include <QDir>
#include <QTest>

// The sale contract: printed only for promissory notes, trade bills and booklets; the
// installments dealt into two blocks, the items listed while they fit, the fixed lines of both
// copies, and what the cashier's contract and the plan's contract do differently.
class TestContratoVenda : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void onlyForDebtTenders();
    void installmentBlocks_data();
    void installmentBlocks();
    void itemsWhileTheyFit_data();
    void itemsWhileTheyFit();
    void buyerAndOrder();
    void cashierAndPlanForms();

private:
    // Writes order numped with n installments of 100,00 each in the given tender, by default the
    // promissory tender inserted in init.
    void parcelas(qint64 numped, int n, int moeda = Promissoria);
    void itens(qint64 numped, int k);
    static QString linha(const PageReport &r, int linha);
    static QList<int> colunasDaLinha(const PageReport &r, int linha);
    void guardaPdf(const PageReport &r, const QString &nome);
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
    // Filled by the viewer hook set in init and cleared before each case.
    QList<PageReport> impressos;
    // Code of the promissory tender that init registers with type PR.
    static constexpr int Promissoria = 6;
};

void TestContratoVenda::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

void TestContratoVenda::init()
{
    loja.preenche();
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", Promissoria}, {"moeda", "PROMISSORIA"}, {"tipo", "PR"}});
    fx->db().execute(QStringLiteral("UPDATE cadempresa SET razaosocial = 'MATRIZ PEÇAS LTDA', endereco = 'RUA A',"
                                    " numero = '10', bairro = 'CENTRO', cidade = 'SÃO PAULO', uf = 'SP'"));
    fx->db().execute(QStringLiteral("UPDATE cadcliente SET cpf = '123.456.789-09', cnpj = '123', endereco = 'RUA B',"
                                    " numero = '5', cep = '01000-000'"));
    // Cleared so the count of printed reports starts at zero in every case.
    impressos.clear();
    // Every report ImprimeContrato shows lands in impressos, so a case can count them and inspect
    // their texts.
    setVisualizadorRelatorio([this](const PageReport &r) { impressos << r; });
    LojaCaixa::entraNoCaixa();
}

void TestContratoVenda::cleanup()
{
    // Removes the hook that captures this object, so reports shown after the case are not appended
    // to its list.
    setVisualizadorRelatorio({});
}

void TestContratoVenda::parcelas(qint64 numped, int n, int moeda)
{
    // Order totals scale with n: liquid 100,00, gross 110,00 and discount 10,00 per installment.
    loja.pedido(numped, {{"dtfatura", loja.hoje}, {"vlliquido", 100.0 * n}, {"vltotal", 110.0 * n},
                         {"vldesconto", 10.0 * n}, {"placa", "ABC1D23"}, {"Marca", "FIAT"}, {"modelo", "UNO"}});
    // Installment i falls due i months after a fixed base date, so due dates rise one month per
    // installment.
    for (int i = 1; i <= n; ++i)
        loja.receber({{"numped", numped}, {"parcela", QString::number(i)}, {"vlliq", 100.0}, {"moeda", moeda},
                      {"moedaorig", QString::number(moeda)}, {"dtvencimento", QDate(2025, 1, 10).addMonths(i)}});
}

void TestContratoVenda::itens(qint64 numped, int k)
{
    // Item i uses product code i, quantity 1,5 at 10,00 for 15,00, which itemsWhileTheyFit expects
    // as the first item row.
    for (int i = 1; i <= k; ++i) {
            fx->insert(QStringLiteral("cadprod"), {{"codprod", i}, {"descricao", QStringLiteral("PEÇA %1").arg(i)}, {"und", "UN"}});
        fx->insert(QStringLiteral("pedidoitens"),
                   {{"numped", numped}, {"codprod", i}, {"qt", 1.5}, {"punit", 10.0}, {"vlliq", 15.0}, {"ptabela", 10.0}});
    }
}

// Joins the texts of one row with '|' in the order texts() returns them; a row with no text gives
// an empty string.
QString TestContratoVenda::linha(const PageReport &r, int linha)
{
    QStringList t;
    for (const PageReport::Text &x : r.texts())
        if (x.row == linha)
            t << x.text;
    return t.join(QLatin1Char('|'));
}

// Lists the anchor column of each text on the row, in the order texts() returns them.
QList<int> TestContratoVenda::colunasDaLinha(const PageReport &r, int linha)
{
    QList<int> c;
    for (const PageReport::Text &x : r.texts())
        if (x.row == linha)
            c << x.anchor;
    return c;
}

void TestContratoVenda::guardaPdf(const PageReport &r, const QString &nome)
{
    // Without the variable set, nothing is written.
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    if (!pasta.isEmpty())
        ReportOutput::writePdf(r, QDir(pasta).filePath(nome + QStringLiteral(".pdf")));
}

void TestContratoVenda::onlyForDebtTenders()
{
    // Two card installments and one row in the fixture's default tender: with no promissory row,
    // nothing is printed.
    parcelas(301, 2, LojaCaixa::Visa);
    loja.receber({{"numped", 301}, {"parcela", "3"}});
    ImprimeContrato(fx->db(), 301, contratoDoCaixa(), nullptr);
    QVERIFY(impressos.isEmpty());
    // A single promissory row is enough for a one-page contract.
    loja.receber({{"numped", 301}, {"parcela", "4"}, {"moeda", Promissoria}, {"moedaorig", QString::number(Promissoria)}});
    ImprimeContrato(fx->db(), 301, contratoDoCaixa(), nullptr);
    QCOMPARE(impressos.size(), 1);
    QCOMPARE(impressos.first().pageCount(), 1);
}

void TestContratoVenda::installmentBlocks_data()
{
    QTest::addColumn<int>("n");
    // esquerda is how many installments the left block should hold; the rest go to the right
    // block, so 7 installments give 4 left and 3 right.
    QTest::addColumn<int>("esquerda");
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("3") << 3 << 2;
    QTest::newRow("5") << 5 << 2;
    QTest::newRow("6") << 6 << 3;
    QTest::newRow("7") << 7 << 4;
}

void TestContratoVenda::installmentBlocks()
{
    QFETCH(int, n);
    QFETCH(int, esquerda);
    parcelas(311, n);
    itens(311, 2);
    const PageReport r = *contratoVenda(fx->db(), 311, *primeiraEmpresa(fx->db()), contratoDoCaixa());
    for (int b : {1, 47}) {
        // The heading row b + 15 has six anchors when a right block exists and three when a single
        // installment fills only the left.
        QCOMPARE(colunasDaLinha(r, b + 15), n > 1 ? QList<int>({1, 15, 35, 60, 76, 96}) : QList<int>({1, 15, 35}));
        int naEsquerda = 0, naDireita = 0;
        // Installment rows are the 17-pitch, non-bold texts in the n rows from b + 16, told apart
        // by anchor: 1 for the left block, 60 for the right.
        for (const PageReport::Text &x : r.texts())
            if (x.row >= b + 16 && x.row < b + 16 + n && x.style.pitch == 17 && !x.style.bold) {
                naEsquerda += x.anchor == 1;
                naDireita += x.anchor == 60;
            }
        QCOMPARE(naEsquerda, esquerda);
        QCOMPARE(naDireita, n - esquerda);
        // The total follows the left block: with 3 installments esquerda is 2, so the total stands
        // on b + 19 and reads 300,00.
        QCOMPARE(linha(r, b + 17 + esquerda), QStringLiteral("VALOR TOTAL: %1").arg(Money::fromCents(10000 * n).toString()));
        QVERIFY(linha(r, b + 19 + esquerda).startsWith(QStringLiteral("EXTENSO....: ")));
        // The first row holds installment 1 and, with two blocks, installment esquerda + 1, due
        // esquerda + 1 months after the base date.
        QCOMPARE(linha(r, b + 16), n > 1 ? QStringLiteral("PROMISSORIA|10/02/2025|100,00|PROMISSORIA|%1|100,00")
                                                 .arg(QDate(2025, 1, 10).addMonths(esquerda + 1).toString("dd/MM/yyyy"))
                                         : QStringLiteral("PROMISSORIA|10/02/2025|100,00"));
        // The signature labels stand 41 rows below each base whatever the number of installments.
        QCOMPARE(linha(r, b + 41), QStringLiteral("ASSINATURA DO SACADO|ASSINATURA DO AVALISTA"));
    }
    guardaPdf(r, QStringLiteral("contrato-%1-parcelas").arg(n));
}

void TestContratoVenda::itemsWhileTheyFit_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    QTest::addColumn<bool>("lista");
    QTest::newRow("9 items") << 1 << 9 << true;
    // Ten items with one installment would end on b + 36, yet the list is left out, so the item
    // count limits the list as well as the rows left.
    QTest::newRow("10 items") << 1 << 10 << false;
    QTest::newRow("7 installments, 9 items: ends on b + 38") << 7 << 9 << true;
    // Twelve installments put 6 on the left, so nine items would end on b + 40, the signature row,
    // and the list is dropped.
    QTest::newRow("12 installments, 9 items: would reach b + 40") << 12 << 9 << false;
}

void TestContratoVenda::itemsWhileTheyFit()
{
    QFETCH(int, n);
    QFETCH(int, k);
    QFETCH(bool, lista);
    parcelas(321, n);
    itens(321, k);
    const PageReport r = *contratoVenda(fx->db(), 321, *primeiraEmpresa(fx->db()), contratoDoCaixa());
    // Left-block sizes for the installment counts of the data rows: 1 gives 1, 7 gives 4, 12 gives
    // 6.
    const int esquerda = n == 1 ? 1 : (n == 7 ? 4 : 6);
    for (int b : {1, 47}) {
        const int I = b + 16 + esquerda;
        QCOMPARE(linha(r, I + 7).startsWith(QStringLiteral("CÓDIGO|DESCRIÇÃO")), lista);
        QCOMPARE(linha(r, I + 9 + k).startsWith(QStringLiteral("VL.BRUTO: ")), lista);
        if (lista)
            QCOMPARE(linha(r, I + 8), QStringLiteral("1|PEÇA 1|UN|1,5|10,00|15,00"));
        // b + 40 holds the two 53-underscore signature lines whether or not the items were listed.
        QCOMPARE(linha(r, b + 40), QString(53, '_') + QLatin1Char('|') + QString(53, '_'));
    }
    // Nothing of the variable part reaches the signature lines.
    for (const PageReport::Text &x : r.texts())
        if (x.row == 41 || x.row == 87)
            QVERIFY(x.text.startsWith(QLatin1Char('_')));
    QCOMPARE(linha(r, 87), QString(53, '_') + QLatin1Char('|') + QString(53, '_'));
    QCOMPARE(linha(r, 88), QStringLiteral("ASSINATURA DO SACADO|ASSINATURA DO AVALISTA"));
    guardaPdf(r, QStringLiteral("contrato-%1-itens-%2-parcelas").arg(k).arg(n));
}

void TestContratoVenda::buyerAndOrder()
{
    parcelas(331, 1);
    itens(331, 1);
    // Plate and maker are cleared, so their labels on rows 3 and 4 stand with nothing after them.
    fx->db().execute(QStringLiteral("UPDATE pedido SET placa = NULL, Marca = NULL WHERE numped = 331"));
    const PageReport r = *contratoVenda(fx->db(), 331, *primeiraEmpresa(fx->db()), contratoDoCaixa());
    QCOMPARE(linha(r, 1), QStringLiteral("EMITIDO EM: %1|CONTRATO DE COMPRA E VENDA").arg(loja.hoje.toString("dd/MM/yyyy")));
    QCOMPARE(linha(r, 2), QStringLiteral("PEDIDO: 331"));
    QCOMPARE(linha(r, 3), QStringLiteral("PLACA: |MATRIZ"));
    QCOMPARE(linha(r, 4), QStringLiteral("FABRICANTE: |MATRIZ PEÇAS LTDA"));
    QCOMPARE(linha(r, 8), QStringLiteral("CNPJ: 11.111.111/0001-11"));
    // A CNPJ of 9 characters or fewer gives way to the CPF; the label stands just before it.
    QCOMPARE(linha(r, 12), QStringLiteral("NOME DO SACADO....:|MARIA SILVA|CPF/CNPJ: ") + QString(14, ' ') + QStringLiteral("|123.456.789-09"));
    // The CEP label is padded the same way, with 9 spaces before the value.
    QCOMPARE(linha(r, 13), QStringLiteral("ENDEREÇO..........:|RUA B, 5|CEP: ") + QString(9, ' ') + QStringLiteral("|01000-000"));
    QCOMPARE(linha(r, 14), QStringLiteral("PRAÇA DE PAGAMENTO:|SÃO PAULO - SP"));
    // Every text of the report is flagged plainLetters.
    QVERIFY(std::all_of(r.texts().cbegin(), r.texts().cend(), [](const PageReport::Text &t) { return t.plainLetters; }));
    guardaPdf(r, QStringLiteral("contrato-sem-placa"));
}

void TestContratoVenda::cashierAndPlanForms()
{
    parcelas(341, 1);
    itens(341, 1);
    // The session's company differs from the register's first company, so the two forms can be
    // told apart by their CNPJ.
    sessao().CodEmpresaAtual = QStringLiteral("2");
    ImprimeContrato(fx->db(), 341, contratoDoCaixa(), nullptr);
    ImprimeContrato(fx->db(), 341, contratoDoPlano(), nullptr);
    QCOMPARE(impressos.size(), 2);
    const PageReport &caixa = impressos.at(0);
    const PageReport &plano = impressos.at(1);
    // The cashier names the session's branch; the plan the register's first company.
    QCOMPARE(linha(caixa, 8), QStringLiteral("CNPJ: 22.222.222/0001-22"));
    QCOMPARE(linha(plano, 8), QStringLiteral("CNPJ: 11.111.111/0001-11"));
    QCOMPARE(plano.setup().title, QStringLiteral("Nota Promissória"));
    // 92 rows hold the two copies of 46 rows each, based on rows 1 and 47.
    QCOMPARE(caixa.setup().rows, 92);
    QCOMPARE(linha(caixa, 17), QStringLiteral("PROMISSORIA|10/02/2025|100,00"));
    // The plan's form pads amounts on the left to a fixed width, ten characters for 100,00; the
    // cashier's form does not.
    QCOMPARE(linha(plano, 17), QStringLiteral("PROMISSORIA|10/02/2025|    100,00"));
    QCOMPARE(linha(plano, 26), QStringLiteral("1|PEÇA 1|    UN|   1,5| 10,00| 15,00"));
}

TALISCAR_TEST(TestContratoVenda)
#include "tst_contratovenda.moc"
