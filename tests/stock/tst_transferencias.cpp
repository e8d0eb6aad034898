/*
 * Tests stock transfers between branches: the item rules of insereItem, finishing, removing items
 * and cancelling, receiving item by item, the thermal and page slips, and the
 * TfrmTransferenciaEstoque window. Every test starts from init's two branches, products 42 and 43,
 * and product 42's stock of 5 in branch 1 and 1 in branch 2. transferenciaCom builds a pending
 * transfer of product 42 from branch 1 to branch 2. falhaEmCadaComando drives an action through
 * failures on the listed tables and collects defeitos, which each test requires to be empty.
 * emParalelo runs stations on their own connections. Refusals arrive as Recusa carrying the user's
 * message.
 */
#include "DbFixture.h"
#include "Falhas.h"
#include "ReportOutput.h"
#include "Sessao.h"
#include "TestMain.h"
#include "PromptsDouble.h"
#include "Telas.h"
#include "UBuscasTransferencia.h"
#include "UTransferenciaEstoque.h"
#include "Modal.h"
#include "Visualizacao.h"

#include "Campos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include "Transferencias.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestTransferencias : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void itemRefusals_data();
    void itemRefusals();
    void finishingMovesTheStock_data();
    void finishingMovesTheStock();
    void finishingIsAllOrNothingAndCanBeRetried();
    void cancellingRemovesTheTransfer();
    void removingAnItemWhileAnotherStationFinishes();
    void receivingItemByItem();
    void slip_data();
    void slip();
    void pageReports();
    void windowMakesSavesAndFinishes();
    void anEmptyNewTransferIsNotKept();
    void barCodesAndATransferFinishedMeanwhile();

private:
    qint64 transferenciaCom(double qt);
    std::unique_ptr<DbFixture> fx;
    // The acting user, code 5; the finishing stamps checked later carry this name and code.
    const Usuario quem{QStringLiteral("5"), QStringLiteral("JOAO")};
};

void TestTransferencias::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
}

void TestTransferencias::init()
{
    fx->clear();
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}, {"fantasia", "MATRIZ"}});
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 2}, {"fantasia", "LOJA CENTRO"}, {"apelido", "CENTRO"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 42}, {"descricao", "FILTRO DE OLEO"}, {"und", "UN"},
                                           {"Referencia", "PH5548"}, {"pcusto", 10}, {"punit", 25}, {"excluido", "N"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 43}, {"descricao", "VELA"}, {"und", "PC"}, {"excluido", "N"}});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 1}, {"codprod", 42}, {"qt", 5}});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 2}, {"codprod", 42}, {"qt", 1}});
}

// Builds a pending transfer of product 42 from branch 1 to branch 2 with one item of qt units, and
// returns its key.
qint64 TestTransferencias::transferenciaCom(double qt)
{
    // The creation time is fixed, so slips and reports built from this transfer compare equal
    // across runs.
    const qint64 t = novaTransferencia(fx->db(), quem, QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
    salvaCabecalho(fx->db(), t, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("REPOSIÇÃO DA LOJA"));
    // Fields in order are origin, destination, product, quantity as text with a decimal comma, and
    // observation; 2.5 becomes 2,5.
    insereItem(fx->db(), t, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("42"), QString::number(qt).replace('.', ','),
                             QStringLiteral("caixa amassada, não abrir")},
               quem);
    return t;
}

void TestTransferencias::itemRefusals_data()
{
    QTest::addColumn<QString>("origem");
    QTest::addColumn<QString>("destino");
    QTest::addColumn<QString>("produto");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<QString>("mensagem"); // empty: accepted
    QTest::newRow("the whole stock") << "1" << "2" << "42" << "5" << "";
    // Exactly 5 is allowed, but 5,01 exceeds branch 1's stock of 5 by a hundredth.
    QTest::newRow("a hundredth more") << "1" << "2" << "42" << "5,01" << "Não há estoque suficiente na filial de origem";
    // Product 43 has no estoquef row in branch 1, and the test expects it to be accepted at any
    // quantity.
    QTest::newRow("no stock row in the origin") << "1" << "2" << "43" << "100" << "";
    QTest::newRow("no origin") << "" << "2" << "42" << "1" << "Escolha a Filial de origem ante de continuar!";
    QTest::newRow("no destination") << "1" << "" << "42" << "1" << "Escolha a filial de destino!";
    QTest::newRow("no product") << "1" << "2" << "" << "1" << "Selecione um produto antes de continuar!";
    QTest::newRow("no quantity") << "1" << "2" << "42" << "" << "Informe a quantidade do produto antes de continuar";
    QTest::newRow("negative quantity") << "1" << "2" << "42" << "-3" << "Informe a quantidade do produto antes de continuar";
    QTest::newRow("same branches") << "2" << "2" << "42" << "1" << "As filiais escolhidas são iguais, isso não é permitido!";
}

void TestTransferencias::itemRefusals()
{
    QFETCH(QString, origem);
    QFETCH(QString, destino);
    QFETCH(QString, produto);
    QFETCH(QString, quantidade);
    QFETCH(QString, mensagem);
    const qint64 t = novaTransferencia(fx->db(), quem, QDateTime::currentDateTime());
    // Both paths are checked. An accepted item adds one transfitens row. A refusal adds none and
    // must carry exactly this row's message.
    try {
        insereItem(fx->db(), t, {origem, destino, produto, quantidade, QString()}, quem);
        QVERIFY2(mensagem.isEmpty(), "accepted");
        QCOMPARE(fx->count(QStringLiteral("transfitens")), 1);
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(fx->count(QStringLiteral("transfitens")), 0);
    }
}

void TestTransferencias::finishingMovesTheStock_data()
{
    // The branches' quantities before; an empty one (an imported or older row) counts as 0.
    QTest::addColumn<QVariant>("origem");
    QTest::addColumn<QVariant>("destino");
    QTest::addColumn<double>("origemDepois");
    QTest::addColumn<double>("destinoDepois");
    // A null QVariant of type double, written to qt as SQL NULL.
    const QVariant vazio(QMetaType(QMetaType::Double));
    // 2,5 units go: the product is sold by fractions.
    QTest::newRow("both counted") << QVariant(5.0) << QVariant(1.0) << 2.5 << 3.5;
    // A null destination counts as 0, so it ends at 0 + 2,5 = 2,5.
    QTest::newRow("empty destination") << QVariant(5.0) << vazio << 2.5 << 2.5;
    // A null origin also counts as 0 and goes to -2,5, since finishing does not refuse on stock.
    QTest::newRow("empty origin") << vazio << QVariant(1.0) << -2.5 << 3.5;
}

void TestTransferencias::finishingMovesTheStock()
{
    QFETCH(QVariant, origem);
    QFETCH(QVariant, destino);
    QFETCH(double, origemDepois);
    QFETCH(double, destinoDepois);
    // Writes the case's starting quantities to branch 1 (origem) and branch 2 (destino).
    for (const auto &[filial, valor] : {std::pair{1, origem}, std::pair{2, destino}})
        fx->db().execute(QStringLiteral("UPDATE estoquef SET qt = ? WHERE codprod = 42 AND codfilial = ?"), {valor, filial});
    // Pins the clock so dtbaixa lands on a known day.
    fx->pinClock(QDateTime(QDate(2026, 12, 2), QTime(16, 30)));
    const qint64 t = transferenciaCom(2.5);
    // The stored observation has lost its accent: não was written as nao.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT obs FROM transfitens")).toString(), QStringLiteral("caixa amassada, nao abrir"));
    // Finishing moves the item's 2,5 units out of branch 1 and into branch 2.
    finalizaTransferencia(fx->db(), t, quem);
    auto qt = [&](int filial) {
        return fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 42 AND codfilial = ?"), {filial}).toDouble();
    };
    QCOMPARE(qt(1), origemDepois);
    QCOMPARE(qt(2), destinoDepois);
    const Row h = transferencia(fx->db(), t).value();
    QCOMPARE(h.value("dtbaixa").toDate(), QDate(2026, 12, 2));
    // The transfer header records the finishing user's name and code.
    QCOMPARE(h.text("usurbaixa") + h.text("codusurbaixa"), QStringLiteral("JOAO5"));
    // Each item is marked too, with baixado S and the same day and user code.
    QCOMPARE(fx->count(QStringLiteral("transfitens"), QStringLiteral("baixado = 'S' AND dtbaixa = '2026-12-02' AND codusurbaixa = 5")), 1);
    try {
        finalizaTransferencia(fx->db(), t, quem);
        QFAIL("finished twice");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Essa transferencia já foi Finalizada"));
    }
    // The refused second finish moves nothing, and branch 1 keeps its quantity.
    QCOMPARE(qt(1), origemDepois);
    // A finished transfer takes no more items and cannot be cancelled.
    QVERIFY_THROWS_EXCEPTION(Recusa, insereItem(fx->db(), t, {"1", "2", "42", "1", ""}, quem));
    QVERIFY_THROWS_EXCEPTION(Recusa, cancelaTransferencia(fx->db(), t));
}

void TestTransferencias::finishingIsAllOrNothingAndCanBeRetried()
{
    const qint64 t = transferenciaCom(3);
    // The second product has no stock rows yet: finishing makes them, fractions kept.
    insereItem(fx->db(), t, {"1", "2", "43", "1,25", ""}, quem);
    const QStringList tabelas = {QStringLiteral("estoquef"), QStringLiteral("tabtransferencia"), QStringLiteral("transfitens")};
    // The stock table is included so that a failed command leaves neither branch moved halfway.
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(), tabelas, [&] { finalizaTransferencia(fx->db(), t, quem); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    // At least eight commands were exercised under failure, so the action was more than a trivial
    // path.
    QVERIFY(r.comandos >= 8);
    // The second item was 1,25 of product 43, which had no estoquef rows. After the retries both
    // rows exist with the fraction kept: +1,25 at branch 2 and -1,25 at branch 1.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 43 AND codfilial = 2")).toDouble(), 1.25);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 43 AND codfilial = 1")).toDouble(), -1.25);
}

void TestTransferencias::cancellingRemovesTheTransfer()
{
    const qint64 t = transferenciaCom(1);
    // An item of a pending transfer is removed alone, all or nothing.
    insereItem(fx->db(), t, {"1", "2", "43", "2", ""}, quem);
    const qint64 vela = fx->db().scalar(QStringLiteral("SELECT coditem FROM transfitens WHERE codprod = 43")).toLongLong();
    const QStringList tabelas = {QStringLiteral("tabtransferencia"), QStringLiteral("transfitens")};
    // Removing product 43's item under failures must finish with product 42's item alone
    // remaining.
    ResultadoFalhas r = falhaEmCadaComando(fx->db(), tabelas, [&] { excluiItem(fx->db(), vela); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QCOMPARE(fx->count(QStringLiteral("transfitens"), QStringLiteral("codprod = 42")), 1);
    QCOMPARE(fx->count(QStringLiteral("transfitens")), 1);
    // Cancelling then removes the header and its remaining item together.
    r = falhaEmCadaComando(fx->db(), tabelas, [&] { cancelaTransferencia(fx->db(), t); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QCOMPARE(fx->count(QStringLiteral("tabtransferencia")), 0);
    QCOMPARE(fx->count(QStringLiteral("transfitens")), 0);
}

void TestTransferencias::removingAnItemWhileAnotherStationFinishes()
{
    // Whichever station goes first, an item is either removed and moves nothing, or finished with
    // the others and moved: never both, never neither.
    const qint64 t = transferenciaCom(3);
    insereItem(fx->db(), t, {"1", "2", "43", "2", ""}, quem);
    const qint64 vela = fx->db().scalar(QStringLiteral("SELECT coditem FROM transfitens WHERE codprod = 43")).toLongLong();
    QString recusa;
    // Station 0 finishes while station 1 removes product 43's item. A Recusa on station 1 is kept
    // rather than reported as an error.
    const QStringList erros = emParalelo(fx->settings(), 2, [&](Database &d, int estacao) {
        if (estacao == 0) {
            finalizaTransferencia(d, t, quem);
            return;
        }
        try {
            excluiItem(d, vela);
        } catch (const Recusa &r) {
            recusa = r.mensagem;
        }
    });
    QCOMPARE(erros, QStringList(2));
    // Product 42's item is finished in every ordering.
    QCOMPARE(fx->count(QStringLiteral("transfitens"), QStringLiteral("codprod = 42 AND baixado = 'S'")), 1);
    const double destino =
        fx->db().scalar(QStringLiteral("SELECT IFNULL(SUM(qt), 0) FROM estoquef WHERE codprod = 43 AND codfilial = 2")).toDouble();
    // If the removal went first, the item is gone and nothing reaches branch 2. Otherwise the
    // finish went first, the removal is refused, and the item is finished with 2 units at branch
    // 2.
    if (recusa.isEmpty()) {
        QCOMPARE(fx->count(QStringLiteral("transfitens"), QStringLiteral("codprod = 43")), 0);
        QCOMPARE(destino, 0.0);
    } else {
        QCOMPARE(recusa, QStringLiteral("Não posso editar essa transferência JÁ ESTÁ FINALIZADA"));
        QCOMPARE(fx->count(QStringLiteral("transfitens"), QStringLiteral("codprod = 43 AND baixado = 'S'")), 1);
        QCOMPARE(destino, 2.0);
    }
}

void TestTransferencias::receivingItemByItem()
{
    const qint64 t = transferenciaCom(3);
    insereItem(fx->db(), t, {"1", "2", "43", "2", ""}, quem);
    // Item codes in creation order, so product 42's item comes first.
    const QList<Row> itens = fx->db().rows(QStringLiteral("SELECT coditem FROM transfitens ORDER BY coditem"));
    // Receives only the first item, with failures on the history, item and header tables.
    const ResultadoFalhas r = falhaEmCadaComando(
        fx->db(), {QStringLiteral("estoquefilial"), QStringLiteral("transfitens"), QStringLiteral("tabtransferencia")},
        [&] { recebeItem(fx->db(), itens.at(0).integer("coditem"), quem); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    // With one item of two received, the transfer stays open.
    QVERIFY(transferencia(fx->db(), t)->isNull("dtbaixa"));
    const QList<Row> historico = fx->db().rows(QStringLiteral("SELECT * FROM estoquefilial ORDER BY codestoque"));
    QCOMPARE(historico.size(), 2);
    // Receiving writes two history rows: -3 leaving the origin, then the arrival at branch 2,
    // naming the origin MATRIZ.
    QCOMPARE(historico.at(0).number("qt"), -3.0);
    QCOMPARE(historico.at(0).text("historico"), QStringLiteral("TRANSFERENCIA DE ESTOQUE PARA FILIAL "));
    QCOMPARE(historico.at(1).text("historico"), QStringLiteral("PRODUTO TRANSFERIDO DA FILIAL MATRIZ"));
    // The arrival row carries branch 2, the transfer code as numped and tipo S.
    QCOMPARE(historico.at(1).text("codfilial") + historico.at(1).text("numped") + historico.at(1).text("tipo"),
             QStringLiteral("2%1S").arg(t));
    recebeItem(fx->db(), itens.at(1).integer("coditem"), quem);
    // Receiving the last item closes the transfer, and receiving it again is refused.
    QVERIFY(!transferencia(fx->db(), t)->isNull("dtbaixa"));
    QVERIFY_THROWS_EXCEPTION(Recusa, recebeItem(fx->db(), itens.at(1).integer("coditem"), quem));
}

void TestTransferencias::slip_data()
{
    QTest::addColumn<int>("largura");
    QTest::newRow("48") << 48;
    QTest::newRow("40") << 40;
}

void TestTransferencias::slip()
{
    QFETCH(int, largura);
    const qint64 t = transferenciaCom(3);
    insereItem(fx->db(), t, {"1", "2", "43", "2", ""}, quem);
    const CabecalhoTransferencia c{t, QStringLiteral("MATRIZ"), QStringLiteral("CENTRO"),
                                   QStringLiteral("LEVAR NA SEGUNDA-FEIRA PELA MANHÃ, ENTREGAR AO GERENTE DA LOJA CENTRO")};
    // The code is whatever key the server gave (on a cluster, not 1): the golden text has 1.
    const QString texto =
        romaneioTermico(fx->db(), c, QStringLiteral("JOAO"), QDateTime(QDate(2026, 12, 1), QTime(9, 5, 7)), largura)
            .join('\n')
            .replace(QStringLiteral("CÓDIGO TRANSF.: %1\n").arg(t), QStringLiteral("CÓDIGO TRANSF.: 1\n")) +
        '\n';
    // There is one golden file per width, kept beside the sources.
    const QString golden = DbFixture::sourcePath(QStringLiteral("tests/stock/golden/romaneio-%1.txt").arg(largura));
    // With this variable set, the golden file is rewritten from this run before the comparison, so
    // the check then matches by construction.
    if (qEnvironmentVariableIsSet("TALISCAR_UPDATE_GOLDEN")) {
        QFile f(golden);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
    }
    QFile f(golden);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(golden));
    QCOMPARE(texto, QString::fromUtf8(f.readAll()));
    // Without the second parameters table the slip is 48 wide in font 7.
    QCOMPARE(larguraCupomTransferencia(fx->db()), std::make_pair(48, 7));
    // One cadparametros row (40, 8) changes both the width and the font.
    fx->db().execute(QStringLiteral("INSERT INTO cadparametros VALUES (40, 8)"));
    QCOMPARE(larguraCupomTransferencia(fx->db()), std::make_pair(40, 8));
}

void TestTransferencias::pageReports()
{
    const qint64 t = transferenciaCom(3);
    const Row h = transferencia(fx->db(), t).value();
    const CabecalhoTransferencia c{t, h.text("nmorigem"), h.text("nmdestino"), h.text("historico")};
    const Impressao quando{QString(), QStringLiteral("JOAO"), QDateTime(QDate(2026, 12, 1), QTime(9, 5))};
    // false builds the list form and true the saved form; their titles, anchors and page text
    // differ.
    const PageReport lista = romaneio(fx->db(), c, quando, false);
    const PageReport salvo = romaneio(fx->db(), c, quando, true);
    // Laid out as it prints, page by page, it keeps the same pages.
    const Tabela itens = itensTransferencia(fx->db(), t);
    // countPages lays the items out through a destination, and the test requires the same page
    // count as the built report.
    QCOMPARE(PageReport::countPages([&](PageReport::Destination *d) {
                 return romaneio(itens, c, quando, false, d);
             }).pageCount(),
             lista.pageCount());
    QCOMPARE(lista.setup().title, QStringLiteral("ROMANEIO DE TRANSFERÊNCIA DE MERCADORIA"));
    QCOMPARE(salvo.setup().title, QStringLiteral("TRANSFERÊNCIA DE MERCADORIA"));
    auto acha = [](const PageReport &r, const QString &inicio) {
        for (const PageReport::Text &x : r.texts())
            if (x.source.startsWith(inicio))
                return x;
        return PageReport::Text{};
    };
    QCOMPARE(acha(lista, QStringLiteral("FILIAL DESTINO")).source, QStringLiteral("FILIAL DESTINO: CENTRO"));
    // OBSERVAÇÃO is anchored at 40 in the list form but at 1 in the saved form.
    QCOMPARE(acha(lista, QStringLiteral("OBSERVAÇÃO:")).anchor, 40);
    QCOMPARE(acha(salvo, QStringLiteral("OBSERVAÇÃO:")).anchor, 1);
    // The page text differs in case: DE in the list form, de in the saved one.
    QCOMPARE(acha(lista, QStringLiteral("PÁGINA")).text, QStringLiteral("PÁGINA: 1 DE 1"));
    QCOMPARE(acha(salvo, QStringLiteral("PÁGINA")).text, QStringLiteral("PÁGINA: 1 de 1"));
    // The item count is padded to two digits.
    QCOMPARE(acha(lista, QStringLiteral("QUANTIDADE DE ITENS")).source, QStringLiteral("QUANTIDADE DE ITENS: 01"));
    // The quantity 3, padded with six leading spaces, is anchored at 80.
    QCOMPARE(acha(lista, QStringLiteral("      3")).anchor, 80);
    // When TALISCAR_TELAS names a directory, the list form is also written there as a PDF.
    if (const QString telas = qEnvironmentVariable("TALISCAR_TELAS"); !telas.isEmpty())
        ReportOutput::writePdf(lista, QDir(telas).filePath(QStringLiteral("RomaneioTransferencia.pdf")));
}

void TestTransferencias::windowMakesSavesAndFinishes()
{
    // The window takes its origin branch and user from the session: branch 1 and user 5.
    sessao() = Sessao();
    sessao().CodEmpresaAtual = QStringLiteral("1");
    sessao().CodUsuarioLogado = QStringLiteral("5");
    sessao().UsuarioLogado = QStringLiteral("JOAO");
    PromptsDouble p;
    QList<PageReport> vistos;
    setVisualizadorRelatorio([&](const PageReport &r) { vistos.append(r); });
    {
        TfrmTransferenciaEstoque w;
        w.show();
        w.activateWindow();
        // The window must be active so the focus changes below fire the destination field's exit
        // check.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Before New, the header is locked and only New is available.
        QVERIFY(!w.pnlCabecalho->isEnabled() && w.btnNovoProduto->isEnabled() && !w.btnSalvarProduto->isEnabled());
        // New fills the origin from the session's branch and unlocks the header.
        w.btnNovoProduto->click();
        QCOMPARE(w.edtCodOrigem->text(), QStringLiteral("1"));
        QCOMPARE(w.lblOrigem->text(), QStringLiteral("MATRIZ"));
        QVERIFY(w.pnlCabecalho->isEnabled() && !w.btnNovoProduto->isEnabled() && w.btnSalvarProduto->isEnabled());
        // The same branch on both sides is refused as the field is left.
        w.edtCodDestino->setFocus();
        QTest::keyClicks(w.edtCodDestino, QStringLiteral("1"));
        // Moving focus away from the destination triggers the equal-branch refusal.
        w.edtCodProd->setFocus();
        QCOMPARE(p.lastText(), QStringLiteral("As filiais escolhidas são iguais, isso não é permitido!"));
        w.edtCodDestino->setText(QStringLiteral("2"));
        // Exit handlers are called directly to look up the branch and product without depending on
        // focus.
        w.edtCodDestinoExit();
        QCOMPARE(w.lblDestino->text(), QStringLiteral("CENTRO"));
        w.edtCodProd->setText(QStringLiteral("42"));
        w.edtCodProdExit();
        QCOMPARE(w.produtoAtual(), 42);
        w.edtQt->setText(QStringLiteral("6"));
        // 6 exceeds branch 1's 5 and is refused. The later 3 is accepted and locks both branch
        // fields.
        w.btnInserirClick();
        QCOMPARE(p.lastText(), QStringLiteral("Não há estoque suficiente na filial de origem"));
        w.edtQt->setText(QStringLiteral("3"));
        w.btnInserirClick();
        QCOMPARE(w.itens->rowCount(), 1);
        QVERIFY(!w.edtCodOrigem->isEnabled() && !w.edtCodDestino->isEnabled());
        fotografa(w, QStringLiteral("TfrmTransferenciaEstoque"));
        // Saving prints the saved form through the viewer and returns the window to its idle
        // state.
        w.btnSalvarProduto->click();
        QCOMPARE(vistos.size(), 1);
        QCOMPARE(vistos.first().setup().title, QStringLiteral("TRANSFERÊNCIA DE MERCADORIA"));
        QVERIFY(!w.pnlCabecalho->isEnabled() && w.btnNovoProduto->isEnabled());

        // The saved transfer appears in the pending list.
        QCOMPARE(w.lista->rowCount(), 1);
        w.DBGrid1->setCurrentIndex(w.lista->index(0, 0));
        // Printed from the list, it is the list's form of the same transfer.
        w.ImprimirRelao1Click();
        QCOMPARE(vistos.size(), 2);
        QCOMPARE(vistos.last().setup().title, QStringLiteral("ROMANEIO DE TRANSFERÊNCIA DE MERCADORIA"));
        QStringList textos;
        for (const PageReport::Text &t : vistos.last().texts())
            textos << t.text;
        QVERIFY(textos.contains(QStringLiteral("FILIAL DESTINO: CENTRO")));
        QVERIFY(textos.contains(QStringLiteral("QUANTIDADE DE ITENS: 01")));
        // Answers the confirmation with yes. Finishing moves 3 units to branch 2, so 1 + 3 = 4.
        p.answer(Prompts::Answer::Yes);
        w.FinalizarTransferncia1Click();
        QCOMPARE(p.lastText(), QStringLiteral("Transferencia FINALIZADA COM SUCESSO"));
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 42 AND codfilial = 2")).toDouble(), 4.0);
        QCOMPARE(w.lista->rowCount(), 0); // pending only
        // With finished transfers listed too, opening this one for editing by double-click is
        // refused.
        w.cbPendentes->setChecked(false);
        w.btnPesquisaListaClick();
        w.DBGrid1->setCurrentIndex(w.lista->index(0, 0));
        w.DBGrid1DblClick();
        QCOMPARE(p.lastText(), QStringLiteral("Não posso editar essa transferência JÁ ESTÁ FINALIZADA"));
        QVERIFY(!w.pnlCabecalho->isEnabled());
    }
    setVisualizadorRelatorio({});
}

void TestTransferencias::anEmptyNewTransferIsNotKept()
{
    sessao() = Sessao();
    sessao().CodEmpresaAtual = QStringLiteral("1");
    PromptsDouble p;
    TfrmTransferenciaEstoque w;
    w.show();
    w.btnNovoProduto->click();
    // New creates the header row at once, and Escape discards it because it has no items.
    QCOMPARE(fx->count(QStringLiteral("tabtransferencia")), 1);
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(fx->count(QStringLiteral("tabtransferencia")), 0);
}

void TestTransferencias::barCodesAndATransferFinishedMeanwhile()
{
    fx->db().execute(QStringLiteral("UPDATE cadprod SET ean13 = '7891000' WHERE codprod = 42"));
    // Sets bar-code search for branch 1, which the window shows as the combo's index 2.
    fx->insert(QStringLiteral("cadparametos"), {{"CodFilial", 1}, {"TipoPesqPedido", "BARRAS"}});
    sessao() = Sessao();
    sessao().CodEmpresaAtual = QStringLiteral("1");
    PromptsDouble p;
    TfrmTransferenciaEstoque w;
    w.show();
    QCOMPARE(w.ComboBox2->currentIndex(), 2);
    w.btnNovoProduto->click();
    w.edtCodDestino->setText(QStringLiteral("2"));
    w.edtCodDestinoExit();
    // Not a bar code of any product: the look-up, whose choice comes back as the bar code.
    w.edtCodProd->setText(QStringLiteral("FILTRO"));
    // FILTRO is no product's bar code, so leaving the field opens the look-up, and its choice
    // comes back as product 42's EAN.
    noModal<TfrmBuscaProdTrans>(&w, [](TfrmBuscaProdTrans *b) {
        b->edtFiltro->setText(QStringLiteral("FILTRO"));
        b->DBGrid1DblClick();
    });
    w.edtCodProdExit();
    QCOMPARE(w.edtCodProd->text(), QStringLiteral("7891000"));
    w.edtQt->setText(QStringLiteral("1"));
    w.btnInserirClick();
    QCOMPARE(w.itens->rowCount(), 1);
    // Finished from elsewhere while still open here: Salvar says so and prints no slip, and
    // removing its item and Cancelar say so and remove nothing.
    finalizaTransferencia(fx->db(), *w.transferenciaAtual(), quem);
    QList<PageReport> vistos;
    setVisualizadorRelatorio([&vistos](const PageReport &r) { vistos << r; });
    // The transfer was just finished on the fixture's connection while the window still holds it
    // as open, so this save is refused.
    w.memHistorico->setPlainText(QStringLiteral("PARA A VITRINE"));
    w.btnSalvarProdutoClick();
    setVisualizadorRelatorio({});
    QCOMPARE(p.lastText(), QStringLiteral("Não posso editar essa transferência JÁ ESTÁ FINALIZADA"));
    QVERIFY(vistos.isEmpty());
    // The refusal came before any write: the new historico text was not stored.
    QVERIFY(fx->db().scalar(QStringLiteral("SELECT historico FROM tabtransferencia")).isNull());
    // Its item removed from here: said so, and the item stays.
    const qsizetype avisos = p.texts().size();
    w.grdItens->setCurrentIndex(w.itens->index(0, 0));
    w.excluiItemClick();
    // Exactly one new message, so the removal warned once and changed nothing.
    QCOMPARE(p.texts().size(), avisos + 1);
    QCOMPARE(p.lastText(), QStringLiteral("Não posso editar essa transferência JÁ ESTÁ FINALIZADA"));
    QCOMPARE(fx->count(QStringLiteral("transfitens")), 1);
    QCOMPARE(w.itens->rowCount(), 1);
    // Confirms the cancel; the refusal still comes and the item remains.
    p.answer(Prompts::Answer::Yes);
    w.btnCancelarProdutoClick();
    QCOMPARE(p.lastText(), QStringLiteral("Não posso editar essa transferência JÁ ESTÁ FINALIZADA"));
    QCOMPARE(fx->count(QStringLiteral("transfitens")), 1);
}

TALISCAR_TEST(TestTransferencias)
#include "tst_transferencias.moc"
