/*
 * Checks the desk's printed documents by building orders with items in a database fixture, reading
 * them through leDocumentoMesa with operator ANA and a fixed timestamp, and rendering them into
 * PageReport objects. Assertions address text by page and row. linha joins every text placed on
 * one row with '|' in the order the report stores them. The permission checks podeOrcarComValor
 * and podeEmitirRecibo throw Recusa and are tested apart from the renderers. When TALISCAR_TELAS
 * names a folder, guardaPdf also writes each report there as a PDF.
 */
#include "DbFixture.h"
#include "DocumentosMesa.h"
#include "Extenso.h"
#include "Recusa.h"
#include "ReportOutput.h"
#include "TestMain.h"

#include <QDir>
#include <QTest>

// The desk's page documents: the two quote forms and the receipt or warranty protocol.
class TestDocumentosMesa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void blankQuote();
    void quoteWithValue();
    void receipt();
    void warrantyProtocol();

private:
    qint64 ordemComItens(int itens, const QVariantMap &extra = {});
    QString linha(const PageReport &r, int pagina, int linha);
    void guardaPdf(const PageReport &r, const QString &nome);
    std::unique_ptr<DbFixture> fx;
    // Fixed clock for every document, so the print stamp reads 10/12/2026 às 14:05:09 and the
    // receipt's guarantee date lands on 10/03/2027.
    const QDateTime agora{QDate(2026, 12, 10), QTime(14, 5, 9)};
};

void TestDocumentosMesa::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestDocumentosMesa::init()
{
    fx->clear();
    // Company 1 supplies the city used in the place-and-date line; customer 40 has no
    // neighbourhood or phone, so those fields print empty.
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}, {"fantasia", "AUTO CENTER"}, {"cnpj", "11.222.333/0001-81"},
                                              {"ie", "123"}, {"telefone", "(19)3232-1000"}, {"fax", ""}, {"cidade", "CAMPINAS"},
                                              {"mensagem", "O MELHOR SERVIÇO DA CIDADE"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "MARIA SOUZA"}, {"endereco", "RUA A"}, {"cidade", "CAMPINAS"},
                                              {"uf", "SP"}});
    // Supplier 3 names the manufacturer on warranty protocols by its fantasia.
    fx->insert(QStringLiteral("cadfornec"), {{"codfornec", 3}, {"fornecedor", "MONTADORA"}, {"fantasia", "MONTADORA SA"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "PASTILHA"}, {"revenda", "S"}});
}

// Every item is one unit of product 10 at 10,00, and the order's vlliquido is set to 10 per item
// to match. Entries in extra override any field, such as numped or osgarantia. The first item
// points at technician 99, which has no employee row.
qint64 TestDocumentosMesa::ordemComItens(int itens, const QVariantMap &extra)
{
    QVariantMap v{{"codcli", 40}, {"status", "A"}, {"tipoos", "S"}, {"placa", "ABC1234"}, {"marca", "FIAT"}, {"modelo", "UNO"},
                  {"vlliquido", 10.0 * itens}, {"dtpedido", QDate(2026, 12, 1)}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        v.insert(it.key(), it.value());
    const qint64 n = fx->insert(QStringLiteral("pedido"), v);
    for (int i = 0; i < itens; ++i)
        fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codprod", 10}, {"qt", 1}, {"punit", 10}, {"vlliq", 10},
                                                   {"codfunc", i == 0 ? 99 : 0}});
    return n;
}

// Returns an empty string when nothing sits on that row, which lets a test assert that a row is
// blank.
QString TestDocumentosMesa::linha(const PageReport &r, int pagina, int linha)
{
    QStringList t;
    for (const PageReport::Text &x : r.texts())
        if (x.page == pagina && x.row == linha)
            t << x.text;
    return t.join('|');
}

void TestDocumentosMesa::guardaPdf(const PageReport &r, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    // Without the variable no file is written, so ordinary runs only check the texts.
    if (!pasta.isEmpty())
        ReportOutput::writePdf(r, QDir(pasta).filePath(nome + QStringLiteral(".pdf")));
}

void TestDocumentosMesa::blankQuote()
{
    const qint64 n = ordemComItens(1, {{"numped", 123}});
    PageReport r = orcamentoEmBranco(leDocumentoMesa(fx->db(), n, QStringLiteral("ANA"), agora));
    QCOMPARE(r.pageCount(), 1);
    QCOMPARE(linha(r, 1, 1), QStringLiteral("ORÇAMENTO"));
    QCOMPARE(linha(r, 1, 3), QStringLiteral("NÚMERO DA OS: 123"));
    QCOMPARE(linha(r, 1, 5), QStringLiteral("CLIENTE: MARIA SOUZA|BAIRRO: |FONE: "));
    QCOMPARE(linha(r, 1, 10), QStringLiteral("Impresso em: 10/12/2026 às 14:05:09."));
    for (const PageReport::Text &x : r.texts())
        if (x.text == QStringLiteral("DADOS DO VEÍCULO:"))
            QCOMPARE(x.column, 1.0);
    QCOMPARE(r.lines().size(), 1);
    QVERIFY(r.lines().first().kind == PageReport::Line::Kind::Box && r.lines().first().doubled);
    guardaPdf(r, QStringLiteral("orcamento_branco"));
    // The same order, read again with osgarantia 'S', gets the factory-warranty title in place of
    // ORÇAMENTO.
    fx->db().execute(QStringLiteral("UPDATE pedido SET osgarantia = 'S'"));
    r = orcamentoEmBranco(leDocumentoMesa(fx->db(), n, QStringLiteral("ANA"), agora));
    QCOMPARE(linha(r, 1, 1), QStringLiteral("GARANTIA DE FÁBRICA"));
}

void TestDocumentosMesa::quoteWithValue()
{
    // Returns the refusal text, or an empty string when the order may be quoted with value.
    const auto recusa = [&](qint64 n) {
        try {
            podeOrcarComValor(leDocumentoMesa(fx->db(), n, QStringLiteral("ANA"), agora));
            return QString();
        } catch (const Recusa &r) {
            return r.mensagem;
        }
    };
    // An order with no items and warranty set gets the no-items message, so emptiness is checked
    // before the warranty.
    QCOMPARE(recusa(ordemComItens(0, {{"osgarantia", "S"}})),
             QStringLiteral("Esta \"OS\" está sem produtos ou serviços informados, por favor, introduza-os e depois tente de novo"));
    QCOMPARE(recusa(ordemComItens(1, {{"osgarantia", "S"}})),
             QStringLiteral("Esta \"OS\" está em garantia, portanto, não posso impimir um orçamento"));

    // Ten items fit above the signatures, the total on row 31; an eleventh goes on on a new page.
    const qint64 dez = ordemComItens(10, {{"vlliquido", 101}});
    // vlliquido 101 replaces the 100 from ten items, and both the total and the amount in words
    // follow it, not the sum of the items.
    const PageReport r = orcamentoComValor(leDocumentoMesa(fx->db(), dez, QStringLiteral("ANA"), agora));
    QCOMPARE(r.pageCount(), 1);
    // Money in the item table is right-aligned to nine characters: "   101,00" has three leading
    // spaces.
    QCOMPARE(linha(r, 1, 31), QStringLiteral("TOTAL:|   101,00"));
    QCOMPARE(linha(r, 1, 13), QStringLiteral("CUSTARÁ A IMPORTÂNCIA DE: R$ 101,00"));
    QCOMPARE(linha(r, 1, 9), QStringLiteral("INFORMAMOS QUE O ORÇAMENTO DO(A) SR(A): MARIA SOUZA"));
    QCOMPARE(linha(r, 1, 14).toLower(), QStringLiteral("extenso: cento e um reais."));
    QCOMPARE(linha(r, 1, 33), QStringLiteral("ANA"));
    guardaPdf(r, QStringLiteral("orcamento_valor"));
    const qint64 onze = ordemComItens(11);
    const PageReport s = orcamentoComValor(leDocumentoMesa(fx->db(), onze, QStringLiteral("ANA"), agora));
    // Eleven items spill onto page 2. There the table header repeats on row 9, the eleventh item
    // takes row 10 and the total of 110,00 takes row 11. The city-and-date line prints only on the
    // last page.
    QCOMPARE(s.pageCount(), 2);
    QCOMPARE(linha(s, 2, 9), QStringLiteral("CÓDIGO|PRODUTO/SERVIÇO|PR.UNIT|QTDE|TOTAL"));
    QCOMPARE(linha(s, 2, 10), QStringLiteral("10|PASTILHA|    10,00|1|    10,00"));
    QCOMPARE(linha(s, 2, 11), QStringLiteral("TOTAL:|   110,00"));
    QVERIFY(linha(s, 2, 32).startsWith(QStringLiteral("CAMPINAS, 10/12/2026")));
    QCOMPARE(linha(s, 1, 32), QString());
    // 100000000 cents is one million reais, spelled out in words.
    QCOMPARE(ValorPorExtenso(Money::fromCents(100000000)).toLower(), QStringLiteral("um milhão de reais"));
}

void TestDocumentosMesa::receipt()
{
    // Not invoiced: refused by what is stored now, whatever the list showed.
    const qint64 n = ordemComItens(5);
    QVERIFY_THROWS_EXCEPTION(Recusa, podeEmitirRecibo(fx->db(), n));
    fx->db().execute(QStringLiteral("UPDATE pedido SET dtfatura = '2026-12-09' WHERE numped = ?"), {n});
    // Once dtfatura is stored, the same check passes without a throw.
    podeEmitirRecibo(fx->db(), n);
    // Invoiced without receivables (a bonus order): R$ 0,00.
    PageReport r = reciboOS(leDocumentoMesa(fx->db(), n, QStringLiteral("ANA"), agora));
    // The receipt's amount comes from the receivables, not from the order's vlliquido of 50: with
    // none it reads 0,00, and with parcels of 60 and 41 it reads 101,00 and its words.
    QVERIFY(linha(r, 1, 13).startsWith(QStringLiteral("A IMPORTÂNCIA DE: R$ 0,00")));
    QCOMPARE(r.pageCount(), 1);
    QCOMPARE(linha(r, 1, 30), QStringLiteral("G A R A N T I A   A T É  10/03/2027"));
    QCOMPARE(linha(r, 1, 33), QStringLiteral("ANA"));
    fx->insert(QStringLiteral("contasreceber"), {{"numped", n}, {"codcli", 40}, {"vlliq", 60}, {"parcela", 1}});
    fx->insert(QStringLiteral("contasreceber"), {{"numped", n}, {"codcli", 40}, {"vlliq", 41}, {"parcela", 2}});
    r = reciboOS(leDocumentoMesa(fx->db(), n, QStringLiteral("ANA"), agora));
    QVERIFY(linha(r, 1, 13).toLower().contains(QStringLiteral("r$ 101,00  (cento e um reais)")));
    guardaPdf(r, QStringLiteral("recibo"));
    // Six items: the closing rows go to a new page.
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codprod", 10}, {"qt", 1}, {"punit", 10}, {"vlliq", 10}});
    // With six items, page 1 carries item rows down to row 27 and the guarantee text moves to row
    // 11 of page 2.
    r = reciboOS(leDocumentoMesa(fx->db(), n, QStringLiteral("ANA"), agora));
    QCOMPARE(r.pageCount(), 2);
    QCOMPARE(linha(r, 1, 27), QStringLiteral("10|PASTILHA|10,00|1|10,00"));
    QVERIFY(linha(r, 2, 11).startsWith(QStringLiteral("GARANTIA - SÓ É VÁLIDA")));
}

void TestDocumentosMesa::warrantyProtocol()
{
    // An invoiced warranty order with supplier 3 turns reciboOS into a delivery protocol printed
    // as two copies.
    const qint64 n = ordemComItens(4, {{"osgarantia", "S"}, {"codfornecgarantia", 3}, {"dtfatura", QDate(2026, 12, 9)}});
    const PageReport r = reciboOS(leDocumentoMesa(fx->db(), n, QStringLiteral("ANA"), agora));
    QCOMPARE(r.pageCount(), 2);
    QCOMPARE(linha(r, 1, 7), QStringLiteral("MONTADORA SA - SERVIÇO EM GARANTIA"));
    QCOMPARE(linha(r, 1, 33), QStringLiteral("PROTOCOLO DE ENTREGA DO PRODUTO - 1ª VIA FABRICANTE"));
    QCOMPARE(linha(r, 2, 33), QStringLiteral("PROTOCOLO DE ENTREGA DO PRODUTO - 2ª VIA CLIENTE"));
    // Rows 1 to 32 of both copies match; only the copy label on row 33 differs.
    for (int l = 1; l < 33; ++l)
        QCOMPARE(linha(r, 2, l), linha(r, 1, l));
    guardaPdf(r, QStringLiteral("protocolo"));
}

TALISCAR_TEST(TestDocumentosMesa)
#include "tst_documentosmesa.moc"
