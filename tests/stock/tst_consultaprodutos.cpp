/*
 * Qt Test cases for the product query: the buscaProdutos search, the TfrmConsultaProdutos window
 * with its stock-out note, sorting and key shortcuts, and arquivoImagemProduto, which resolves a
 * product picture file. initTestCase builds the fixture database, sets it as the application
 * database and registers the stock windows. init clears the database before each case, sets a
 * session for company 2 and user 5 JOAO, and inserts one section and eight products. Only four of
 * them are live (12, 112, 1203 and 7); the others are deleted, raw material, outside the price
 * table or without a section. The expected lists follow description order.
 */
#include "ConsultaProdutos.h"
#include "DbFixture.h"
#include "Modal.h"
#include "PromptsDouble.h"
#include "RegistroEstoque.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UConsultaEstoque.h"
#include "UConsultaProdutos.h"

#include "Campos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

class TestConsultaProdutos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void searchModes_data();
    void searchModes();
    void stockOutNote();
    void windowModesSortAndStockPerBranch();
    void productPicture();

private:
    std::unique_ptr<DbFixture> fx;
};

void TestConsultaProdutos::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
    // The stock windows must be registered before F7 can open the stock-per-branch window.
    registraJanelasEstoque();
}

void TestConsultaProdutos::init()
{
    fx->clear();
    sessao() = Sessao();
    // The company code becomes CodFilial in the stock-out row written by stockOutNote.
    sessao().CodEmpresaAtual = QStringLiteral("2");
    sessao().CodUsuarioLogado = QStringLiteral("5");
    sessao().UsuarioLogado = QStringLiteral("JOAO");
    fx->insert(QStringLiteral("cadsecao"), {{"codsecao", 1}, {"secao", "PEÇAS"}});
    // Builds a live, resold product in section 1 priced 10 + its code, so 1203 costs 1213 and 7
    // costs 17; QVariantMap::insert lets extra override any default.
    const auto produto = [&](int cod, const char *descricao, double qt, QVariantMap extra = {}) {
        QVariantMap v{{"codprod", cod}, {"descricao", descricao}, {"codsecao", 1}, {"excluido", "N"},
                      {"materiaprima", "N"}, {"TabPreco", "S"}, {"qtestoque", qt}, {"punit", 10.0 + cod}, {"revenda", "S"}};
        v.insert(extra);
        fx->insert(QStringLiteral("cadprod"), v);
    };
    produto(12, "ARRUELA", 5, {{"codfabricante", "AR-1"}, {"ean13", "789100"}, {"aplicacao", "GOL"}});
    produto(112, "BUCHA D'AGUA", 0, {{"referencia", "REF-9"}});
    produto(1203, "CORREIA", 2);
    produto(7, "TROCA DE ÓLEO", 0, {{"revenda", "N"}});
    produto(8, "PARAFUSO EXCLUÍDO", 3, {{"excluido", "S"}});
    produto(9, "MATÉRIA-PRIMA", 3, {{"materiaprima", "S"}});
    produto(10, "FORA DA TABELA", 3, {{"TabPreco", "N"}});
    // Inserted without the helper, so it has no section, stock or price; no search returns it.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 11}, {"descricao", "SEM SEÇÃO"}, {"excluido", "N"},
                                           {"materiaprima", "N"}, {"TabPreco", "S"}});
}

void TestConsultaProdutos::searchModes_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("comEstoque");
    QTest::addColumn<QList<int>>("codigos");
    // Empty text lists every live product, including 7, which has revenda 'N'.
    QTest::newRow("everything live, services too") << int(ModoBusca::Descricao) << "" << false << QList<int>{12, 112, 1203, 7};
    // Code search matches a substring: 12, 112 and 1203 all contain "12".
    QTest::newRow("code contains 12") << int(ModoBusca::CodInterno) << "12" << false << QList<int>{12, 112, 1203};
    // A quote in the text must still find BUCHA D'AGUA.
    QTest::newRow("a quote") << int(ModoBusca::Descricao) << "D'A" << false << QList<int>{112};
    // "r" matches ARRUELA, CORREIA and TROCA DE ÓLEO, ignoring case; BUCHA D'AGUA has no R.
    QTest::newRow("typed text in any case, by description")
        << int(ModoBusca::Descricao) << "r" << false << QList<int>{12, 1203, 7};
    // With nothing typed, maker's-code mode lists only products that have a maker's code.
    QTest::newRow("maker's code, nothing typed") << int(ModoBusca::CodFabricante) << "" << false << QList<int>{12};
    // Only positive stock: 12 holds 5 and 1203 holds 2, while 112 and 7 hold 0.
    QTest::newRow("only with stock") << int(ModoBusca::Descricao) << "" << true << QList<int>{12, 1203};
    QTest::newRow("maker's code") << int(ModoBusca::CodFabricante) << "R-" << false << QList<int>{12};
    // Bar codes also match a substring: "910" lies inside "789100".
    QTest::newRow("bar code") << int(ModoBusca::CodBarras) << "910" << false << QList<int>{12};
    QTest::newRow("reference") << int(ModoBusca::Referencia) << "F-9" << false << QList<int>{112};
    QTest::newRow("application") << int(ModoBusca::Aplicacao) << "OL" << false << QList<int>{12};
}

void TestConsultaProdutos::searchModes()
{
    QFETCH(int, modo);
    QFETCH(QString, texto);
    QFETCH(bool, comEstoque);
    QFETCH(QList<int>, codigos);
    const Tabela t = buscaProdutos(fx->db(), ModoBusca(modo), texto, comEstoque);
    QList<int> achados;
    for (int i = 0; i < t.tamanho(); ++i)
        achados.append(t.valor(i, QStringLiteral("codprod")).toInt());
    QCOMPARE(achados, codigos);
}

void TestConsultaProdutos::stockOutNote()
{
    // The clock is pinned so that the note's date and hour can be compared exactly.
    fx->pinClock(QDateTime(QDate(2026, 12, 1), QTime(9, 15)));
    PromptsDouble p;
    TfrmConsultaProdutos w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The label shows the number of listed products in two digits: four live products give "04".
    QCOMPARE(w.Label5->text(), QStringLiteral("04"));
    // The index is taken from the sorting model ordem, whose row 2 follows description order.
    w.DBGrid1->setCurrentIndex(w.ordem->index(2, 0)); // CORREIA
    w.INFORMARFALTANOESTOQUE1Click();
    // While the panel is open, the grid and Panel1 are disabled.
    QVERIFY(w.pnlFalta->isVisible() && !w.DBGrid1->isEnabled() && !w.Panel1->isEnabled());
    fotografa(w, QStringLiteral("TfrmConsultaProdutos"));
    // A decimal comma is typed; the note stores it as 2.5.
    QTest::keyClicks(w.edtQtdeFalta, QStringLiteral("2,5"));
    QTest::keyClick(w.edtQtdeFalta, Qt::Key_Return);
    QVERIFY(!w.pnlFalta->isVisible() && w.DBGrid1->isEnabled());
    const Row r = fx->db().row(QStringLiteral("SELECT * FROM ruptura")).value();
    // Branch 2 comes from the session company, user 5 and JOAO from the session user, and customer
    // and order are 0.
    QCOMPARE(r.text("CodFilial") + "|" + r.text("CodProd") + "|" + r.text("CodCli") + "|" + r.text("CodUsur") + "|" +
                 r.text("Usuario") + "|" + r.text("NumPed"),
             QStringLiteral("2|1203|0|5|JOAO|0"));
    QCOMPARE(r.number("Qt"), 2.5);
    // The unit value is the product price, 10 + 1203.
    QCOMPARE(r.number("VLUNIT"), 1213.0);
    QCOMPARE(r.value("Data").toDate(), QDate(2026, 12, 1));
    QCOMPARE(r.value("Hora").toTime().hour(), 9);
    // "X" closes without writing.
    w.INFORMARFALTANOESTOQUE1Click();
    w.AdvGlowButton2Click();
    // Still the single note from before.
    QCOMPARE(fx->count(QStringLiteral("ruptura")), 1);
}

void TestConsultaProdutos::windowModesSortAndStockPerBranch()
{
    PromptsDouble p;
    TfrmConsultaProdutos w;
    w.show();
    // Button 1 switches to internal-code mode, and the prompt label changes with it.
    w.RadioGroup1->button(1)->click();
    QCOMPARE(w.Label1->text(), QStringLiteral("Digite o Código Inteno do Produto desejado:"));
    QTest::keyClicks(w.Edit1, QStringLiteral("12"));
    // Typing filters at once: three codes contain "12".
    QCOMPARE(w.lista->rowCount(), 3);
    // Changing the mode empties the text and lists every product again.
    w.RadioGroup1->button(0)->click();
    QVERIFY(w.Edit1->text().isEmpty());
    QCOMPARE(w.lista->rowCount(), 4);
    // A title click sorts by that column, a second one the other way.
    w.DBGrid1TitleClick(7); // PREÇO
    QCOMPARE(w.valorAtual(QStringLiteral("codprod")).toInt(), 7);
    w.DBGrid1TitleClick(7);
    QCOMPARE(w.valorAtual(QStringLiteral("codprod")).toInt(), 1203);
    QVERIFY(w.DBGrid1->isColumnHidden(8));
    QTest::keyClick(&w, Qt::Key_F5);
    // F5 shows column 8 and F6 hides it again.
    QVERIFY(!w.DBGrid1->isColumnHidden(8));
    QTest::keyClick(&w, Qt::Key_F6);
    QVERIFY(w.DBGrid1->isColumnHidden(8));
    // F7: the stock per branch, and this window closes after it.
    bool abriu = false;
    // noModal hands the lambda the TfrmConsultaEstoque opened from w, so the case does not wait on
    // that window.
    noModal<TfrmConsultaEstoque>(&w, [&](TfrmConsultaEstoque *) { abriu = true; });
    QTest::keyClick(&w, Qt::Key_F7);
    QVERIFY(abriu);
    QVERIFY(!w.isVisible());
}

void TestConsultaProdutos::productPicture()
{
    QTemporaryDir pasta;
    QImage(4, 4, QImage::Format_RGB32).save(pasta.filePath(QStringLiteral("arruela.png")));
    // The photo folder comes from the parameter row and ends with a slash, so file names are
    // appended directly.
    fx->insert(QStringLiteral("cadparametos"), {{"fotos", pasta.path() + QLatin1Char('/')}});
    // Cases: no photo, a missing file, a relative path that climbs out of the folder through "..",
    // and an absolute path; each must be refused with its message.
    const QList<std::pair<QString, QString>> casos = {
        {QString(), "Não há imagem de produto cadastrado para esse produto"},
        {QStringLiteral("nao-existe.png"), "Não foi encontrada essa imagem"},
        {QStringLiteral("../") + QDir(pasta.path()).dirName() + QStringLiteral("/../etc/passwd"), "Não foi encontrada essa imagem"},
        {QStringLiteral("/etc/passwd"), "Não foi encontrada essa imagem"},
    };
    for (const auto &[foto, mensagem] : casos) {
        fx->db().execute(QStringLiteral("UPDATE cadprod SET foto = ? WHERE codprod = 12"), {foto});
        try {
            arquivoImagemProduto(fx->db(), 12);
            // Reaching this line means nothing was refused; the failure names the photo.
            QFAIL(qPrintable(foto));
        } catch (const Recusa &r) {
            QCOMPARE(r.mensagem, mensagem);
        }
    }
    fx->db().execute(QStringLiteral("UPDATE cadprod SET foto = 'arruela.png' WHERE codprod = 12"));
    // A plain file name inside the folder resolves to its full path there.
    QCOMPARE(arquivoImagemProduto(fx->db(), 12), pasta.filePath(QStringLiteral("arruela.png")));
}

TALISCAR_TEST(TestConsultaProdutos)
#include "tst_consultaprodutos.moc"
