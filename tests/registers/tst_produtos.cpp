/*
 * Tests products and sections: the product list filters, the new-product window, moving products
 * between sections in bulk or one by one, the section delete guard, and refreshing section
 * choices. initTestCase also calls registraJanelasCadastros once per run, after the database is
 * set. init seeds two sections and four products: 10 and 11 are goods in section 1, 12 is a
 * service in section 2, and 13 is a service with no section. Move and delete checks count rows by
 * codsecao, so they rely on this seeding.
 */
#include "DbFixture.h"
#include "Falhas.h"
#include "Modal.h"
#include "Produtos.h"
#include "PromptsDouble.h"
#include "RegistroCadastros.h"
#include "Secoes.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UCadSecao.h"
#include "UCadastroProdutos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

class TestProdutos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void filters_data();
    void filters();
    void newProductDefaultsAndRefusals();
    void movingAListIsAllOrNothing();
    void movingTheFilteredListMovesOnlyIt();
    void movingOneProductAndTheSortedChoices();
    void aSectionInUseIsNotDeleted();
    void sectionsMadeMeanwhileAreOffered();

private:
    // Created once per run; the program's database pointer refers into it.
    std::unique_ptr<DbFixture> fx;
};

void TestProdutos::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
    registraJanelasCadastros();
}

void TestProdutos::init()
{
    fx->clear();
    sessao() = Sessao();
    fx->insert(QStringLiteral("cadsecao"), {{"codsecao", 1}, {"secao", "FILTROS"}, {"tpClasse", "FT"}});
    fx->insert(QStringLiteral("cadsecao"), {{"codsecao", 2}, {"secao", "SERVIÇOS"}, {"tpClasse", "SV"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "FILTRO DE OLEO"}, {"codfabricante", "PH-5548"},
                                           {"ean13", "7891234"}, {"revenda", "S"}, {"codsecao", 1}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 11}, {"descricao", "FILTRO D'AR"}, {"revenda", "S"}, {"codsecao", 1}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 12}, {"descricao", "TROCA DE OLEO"}, {"revenda", "N"},
                                           {"ordemAtendimento", 0}, {"codsecao", 2}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 13}, {"descricao", "ALINHAMENTO"}, {"revenda", "N"},
                                           {"ordemAtendimento", 2}});
}

void TestProdutos::filters_data()
{
    QTest::addColumn<int>("filtro");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<int>>("codigos");
    // Type 0 lists everything, 1 only goods and 2 only services; services come sorted by
    // description, so ALINHAMENTO (13) precedes TROCA (12).
    QTest::newRow("description anywhere") << int(FiltroProduto::Descricao) << 0 << "OLEO" << QList<int>{10, 12};
    QTest::newRow("a quote") << int(FiltroProduto::Descricao) << 0 << "D'AR" << QList<int>{11};
    QTest::newRow("goods only") << int(FiltroProduto::Descricao) << 1 << "OLEO" << QList<int>{10};
    QTest::newRow("every service by description") << int(FiltroProduto::Descricao) << 2 << "" << QList<int>{13, 12};
    QTest::newRow("maker's code") << int(FiltroProduto::CodigoFabricante) << 0 << "5548" << QList<int>{10};
    QTest::newRow("bar code") << int(FiltroProduto::Barras) << 0 << "1234" << QList<int>{10};
    // The internal-code filter uses only the digits, so "cod 12" finds 12 and "ABC" finds nothing.
    QTest::newRow("code by its digits") << int(FiltroProduto::CodigoInterno) << 0 << "cod 12" << QList<int>{12};
    QTest::newRow("code of letters only") << int(FiltroProduto::CodigoInterno) << 0 << "ABC" << QList<int>{};
}

void TestProdutos::filters()
{
    QFETCH(int, filtro);
    QFETCH(int, tipo);
    QFETCH(QString, texto);
    QFETCH(QList<int>, codigos);
    const Tabela t = listaProdutos(fx->db(), FiltroProduto(filtro), TipoProduto(tipo), texto);
    QList<int> achados;
    for (int i = 0; i < t.tamanho(); ++i)
        achados.append(t.valor(i, QStringLiteral("codprod")).toInt());
    QCOMPARE(achados, codigos);
    if (codigos.contains(12))
        QCOMPARE(t.valor(achados.indexOf(12), QStringLiteral("ORDE")).toString(), QStringLiteral("MECANICA"));
}

void TestProdutos::newProductDefaultsAndRefusals()
{
    PromptsDouble p;
    TfrmCadastroProdutos w;
    w.show();
    QVERIFY(!w.btnExcluir->isVisible());
    w.btnNovo->click();
    QCOMPARE(w.rdRevenda->currentText(), QStringLiteral("PRODUTO"));
    QCOMPARE(w.cbTipoProduto->currentText(), QStringLiteral("<< NENHUM >>"));
    // Saving without a description is refused and Save stays enabled, so the record is still being
    // edited.
    w.btnSalvar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Informe a descrição do produto."));
    QVERIFY(w.btnSalvar->isEnabled());
    w.edtDescricao->setText(QString(81, QLatin1Char('X')));
    w.btnSalvar->click();
    QCOMPARE(p.lastText(), QStringLiteral("O campo \"DESCRIÇÃO\" aceita no máximo 80 caracteres; foram digitados 81."));
    // Still four products after both refusals.
    QCOMPARE(fx->count(QStringLiteral("cadprod")), 4);

    w.edtDescricao->setText(QStringLiteral("MÃO DE OBRA"));
    // Index 1 picks the service kind, stored as revenda "N" below.
    w.rdRevenda->setCurrentIndex(1);
    w.DBLookupComboBox1->setCurrentIndex(w.DBLookupComboBox1->findText(QStringLiteral("SERVIÇOS")));
    // Choosing the section in one combo also sets RzDBComboBox1.
    QCOMPARE(w.RzDBComboBox1->currentText(), QStringLiteral("SERVIÇOS"));
    fotografa(w, QStringLiteral("TfrmCadastroProdutos"));
    w.btnSalvar->click();
    // Only the two refusals were shown; the successful save added no prompt.
    QCOMPARE(p.shown.size(), 2);
    const Row r = fx->db().row(QStringLiteral("SELECT * FROM cadprod WHERE descricao = 'MÃO DE OBRA'")).value();
    QCOMPARE(w.edtCodigo->text(), r.text("codprod"));
    QCOMPARE(r.text("revenda"), QStringLiteral("N"));
    QCOMPARE(r.text("codsecao"), QStringLiteral("2"));
    // New products default to TabPreco "S" and the other three flags "N".
    QCOMPARE(r.text("TabPreco") + r.text("Alinhamento") + r.text("ImpOS") + r.text("Excluido"), QStringLiteral("SNNN"));
    for (const char *zero : {"iss", "comissao", "pcompra", "percomis", "pcusto", "punit", "percustoop", "perlucro"})
        QCOMPARE(r.value(QString::fromLatin1(zero)).toDouble(), 0.0);
    QCOMPARE(r.value("dtcadastro").toDate(), QDate::currentDate());
    // Saving a product creates no estoquef row.
    QCOMPARE(fx->count(QStringLiteral("estoquef")), 0);
    QVERIFY(w.btnAlterar->isEnabled() && !w.edtDescricao->isEnabled());
}

void TestProdutos::movingAListIsAllOrNothing()
{
    QVariantList valores;
    QStringList linhas;
    // 1100 products go into section 1 in one multi-row insert.
    for (int i = 0; i < 1100; ++i) {
        linhas.append(QStringLiteral("(?, 1)"));
        valores.append(QStringLiteral("PECA %1").arg(i));
    }
    fx->db().execute(QStringLiteral("INSERT INTO cadprod (descricao, codsecao) VALUES ") + linhas.join(QLatin1Char(',')),
                     valores);
    const Tabela t = listaProdutos(fx->db(), FiltroProduto::Descricao, TipoProduto::Todos, QStringLiteral("PECA"));
    QList<qint64> produtos;
    for (int i = 0; i < t.tamanho(); ++i)
        produtos.append(t.valor(i, QStringLiteral("codprod")).toLongLong());
    const ResultadoFalhas r =
        falhaEmCadaComando(fx->db(), {QStringLiteral("cadprod")}, [&] { mudaSecao(fx->db(), 2, produtos); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QVERIFY(r.comandos >= 3);
    // 1100 moved products plus product 12 already in section 2 make 1101.
    QCOMPARE(fx->count(QStringLiteral("cadprod"), QStringLiteral("codsecao = 2")), 1101);
}

void TestProdutos::movingTheFilteredListMovesOnlyIt()
{
    PromptsDouble p;
    TfrmCadastroProdutos w;
    w.show();
    QTest::keyClicks(w.edtLocalizaProduto, QStringLiteral("filtro"));
    QCOMPARE(w.lista->rowCount(), 2);
    w.MudarSeo1Click();
    QVERIFY(w.pnlSecao->isVisible() && !w.DBGrid1->isEnabled());
    w.DBLookupComboBox3->setCurrentIndex(w.DBLookupComboBox3->findText(QStringLiteral("SERVIÇOS")));
    // Answering No moves nothing, leaving only product 12 in section 2; Yes then moves the two
    // filtered FILTRO products, giving 3.
    p.answer(Prompts::Answer::No);
    w.btnLista->click();
    QCOMPARE(fx->count(QStringLiteral("cadprod"), QStringLiteral("codsecao = 2")), 1);
    p.answer(Prompts::Answer::Yes);
    w.btnLista->click();
    QCOMPARE(p.lastText(), QStringLiteral("Alter TODOS OS ITENS?"));
    QVERIFY(!w.pnlSecao->isVisible() && w.DBGrid1->isEnabled());
    QCOMPARE(fx->count(QStringLiteral("cadprod"), QStringLiteral("codsecao = 2")), 3);
    // Product 13 is outside the filtered list and keeps its empty section.
    QCOMPARE(fx->count(QStringLiteral("cadprod"), QStringLiteral("codprod = 13 AND codsecao IS NULL")), 1);
    QCOMPARE(w.lista->valor(0, QStringLiteral("Secao")).toString(), QStringLiteral("SERVIÇOS"));
}

void TestProdutos::movingOneProductAndTheSortedChoices()
{
    fx->insert(QStringLiteral("cadsecao"), {{"codsecao", 3}, {"secao", "ACESSÓRIOS"}, {"tpClasse", "PC"}});
    PromptsDouble p;
    TfrmCadastroProdutos w;
    w.show();
    // The main combo starts with a none item followed by sections sorted by name; the move combo
    // has no none item.
    QCOMPARE(w.DBLookupComboBox1->itemText(0), QStringLiteral(" << NENHUMA >>"));
    QCOMPARE(w.DBLookupComboBox1->itemText(1), QStringLiteral("ACESSÓRIOS"));
    QCOMPARE(w.DBLookupComboBox3->itemText(0), QStringLiteral("ACESSÓRIOS"));
    QVERIFY(w.localiza(QStringLiteral("codprod"), 11));
    w.MudarSeo1Click();
    QCOMPARE(w.edtProdutoSelecionado->text(), QStringLiteral("FILTRO D'AR"));
    w.DBLookupComboBox3->setCurrentIndex(0);
    p.answer(Prompts::Answer::Yes);
    // The single-item move changes only the selected product 11.
    w.btnMudarUmItem->click();
    QCOMPARE(p.lastText(), QStringLiteral("Alter ITEM SELECIONADO?"));
    QCOMPARE(fx->count(QStringLiteral("cadprod"), QStringLiteral("codsecao = 3")), 1);
    QCOMPARE(fx->count(QStringLiteral("cadprod"), QStringLiteral("codprod = 11 AND codsecao = 3")), 1);
    QVERIFY(!w.pnlSecao->isVisible());
}

void TestProdutos::aSectionInUseIsNotDeleted()
{
    PromptsDouble p;
    TfrmCadSecao w;
    w.show();
    QCOMPARE(w.lista->rowCount(), 2);
    // Section 1 holds products 10 and 11, so its delete is refused.
    QVERIFY(w.localiza(QStringLiteral("codsecao"), 1));
    w.DBGrid1DblClick();
    QVERIFY(w.btnExcluir->isEnabled());
    p.answer({Prompts::Answer::Yes});
    w.btnExcluir->click();
    QCOMPARE(p.lastText(), QStringLiteral("Existem produtos cadastrados nessa seção. Não posso excluir."));
    QCOMPARE(fx->count(QStringLiteral("cadsecao")), 2);

    // Once no product uses section 1, the same delete goes through, and with nothing selected
    // delete is disabled again.
    fx->db().execute(QStringLiteral("UPDATE cadprod SET codsecao = 2 WHERE codsecao = 1"));
    p.answer({Prompts::Answer::Yes});
    w.btnExcluir->click();
    QCOMPARE(fx->count(QStringLiteral("cadsecao")), 1);
    QCOMPARE(w.lista->rowCount(), 1);
    QVERIFY(!w.btnExcluir->isEnabled());
}

void TestProdutos::sectionsMadeMeanwhileAreOffered()
{
    PromptsDouble p;
    TfrmCadastroProdutos w;
    w.show();
    const int antes = w.DBLookupComboBox1->count();
    // The section dialog is scripted when the products window opens it; the name is typed
    // lower-case and stored as PNEUS.
    noModal<TfrmCadSecao>(&w, [](TfrmCadSecao *s) {
        s->btnNovo->click();
        QTest::keyClicks(s->edtSecao, QStringLiteral("pneus"));
        s->DBCheckBox2->setChecked(true);
        fotografa(*s, QStringLiteral("TfrmCadSecao"));
        s->btnSalvar->click();
    });
    // Reloads the section choices, which now hold one more item.
    w.AdvGlowButton1->click();
    QCOMPARE(w.DBLookupComboBox1->count(), antes + 1);
    QVERIFY(w.DBLookupComboBox1->findText(QStringLiteral("PNEUS")) >= 0);
    // Three columns are checked at once: Pneu, tpClasse and coddepto concatenated must read "SN1".
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT CONCAT(Pneu, tpClasse, coddepto) FROM cadsecao WHERE secao = 'PNEUS'"))
                 .toString(),
             QStringLiteral("SN1"));
}

TALISCAR_TEST(TestProdutos)
#include "tst_produtos.moc"
