/*
 * Checks the open and overdue receivable lists, their windows and printed reports, the background
 * reading of long overdue lists, and the stock and price-list filters. The clock is pinned to
 * 15/03/2025 10:00 before each test, the user is GERENTE, and each printed report is collected
 * into vistos. titulo inserts a receivable for a client, tender, due date and amount, on order
 * 500, installment "1", billed 10/01/2025; extra overrides any of these.
 */
#include "DbFixture.h"
#include "Espera.h"
#include "EstoquePrecos.h"
#include "GradeRelatorio.h"
#include "LeituraEmFundo.h"
#include "ListasTitulos.h"
#include "LojaRelatorios.h"
#include "PesquisaEmFundo.h"
#include "PromptsDouble.h"
#include "ReportOutput.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "URelEstoque.h"
#include "URelTitulosAbertos.h"
#include "URelacaoInadimplencia.h"
#include "URelacaoPrecos.h"
#include "Visualizacao.h"

#include "Campos.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

// Open and overdue receivables, the stock and the price lists, and their reports.
class TestListasTitulos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void daysLateAndWhichTitles();
    void overdueByNamePrefix();
    void openTitlesWindow();
    void overdueWindowRefreshBeforeAnySearch();
    void overdueListReadApart();
    void stockFilters_data();
    void stockFilters();
    void priceListPerKind();
    void reportsRecorded();

private:
    qint64 titulo(int codcli, int moeda, const QDate &vencimento, double valor, const QVariantMap &extra = {});
    std::unique_ptr<DbFixture> fx;
    LojaRelatorios loja;
    QList<PageReport> vistos;
};

void TestListasTitulos::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    setBancoDados(&fx->db());
}

void TestListasTitulos::init()
{
    loja.preenche();
    sessao() = Sessao();
    sessao().UsuarioLogado = QStringLiteral("GERENTE");
    vistos.clear();
    setVisualizadorRelatorio([this](const PageReport &r) { vistos.append(r); });
    // The pinned date is also the base of every days-late figure below.
    fx->pinClock(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
}

void TestListasTitulos::cleanup()
{
    setVisualizadorRelatorio({});
    fx->pinClock(QDateTime());
}

qint64 TestListasTitulos::titulo(int codcli, int moeda, const QDate &vencimento, double valor, const QVariantMap &extra)
{
    QVariantMap v{{"codcli", codcli},
                  {"numped", 500},
                  {"parcela", "1"},
                  {"moeda", moeda},
                  {"dtvencimento", vencimento},
                  {"vlliq", valor},
                  {"dtfaturamento", QDate(2025, 1, 10)}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        v.insert(it.key(), it.value());
    return fx->insert(QStringLiteral("contasreceber"), v);
}

void TestListasTitulos::daysLateAndWhichTitles()
{
    // Open cash due 28/02, cash due 01/03 but settled 02/03, card due 10/03, and card due 20/03.
    titulo(1, LojaRelatorios::Dinheiro, QDate(2025, 2, 28), 100.0);
    titulo(1, LojaRelatorios::Dinheiro, QDate(2025, 3, 1), 10.0, {{"dtquitacao", QDate(2025, 3, 2)}});
    titulo(2, LojaRelatorios::Cartao, QDate(2025, 3, 10), 30.0);
    titulo(2, LojaRelatorios::Cartao, QDate(2025, 3, 20), 40.0); // not yet due
    const Tabela abertos = titulosEmAberto(fx->db(), QDate(2025, 2, 1), QDate(2025, 3, 31));
    QCOMPARE(abertos.tamanho(), 1);                                 // the settled one and the cards are not there
    // Days late are whole days from the due date to the pinned today: 28/02 to 15/03 is 15.
    QCOMPARE(abertos.valor(0, QStringLiteral("dias")).toInt(), 15); // not 1503 - 228 = 1275 nor 87
    QCOMPARE(abertos.valor(0, QStringLiteral("moeda")).toString(), QStringLiteral("DINHEIRO"));
    // An empty name means every client.
    const Tabela vencidos = titulosVencidos(fx->db(), QString());
    QCOMPARE(vencidos.tamanho(), 2); // the overdue card among them, the one due on 20/03 not
    QCOMPARE(vencidos.valor(0, QStringLiteral("dias")).toInt(), 15);
    QCOMPARE(vencidos.valor(1, QStringLiteral("cliente")).toString(), QStringLiteral("MARIA"));
    // MARIA's card title, due 10/03, is 5 days late.
    QCOMPARE(vencidos.valor(1, QStringLiteral("dias")).toInt(), 5);
    // Due today is overdue already; the year's turn counts whole days too.
    titulo(1, LojaRelatorios::Dinheiro, QDate(2025, 3, 15), 1.0);
    titulo(1, LojaRelatorios::Dinheiro, QDate(2024, 12, 31), 1.0);
    const Tabela todos = titulosVencidos(fx->db(), QString());
    QCOMPARE(todos.tamanho(), 4);
    // 31/12/2024 to 15/03/2025 is 31 + 28 + 15 = 74 days, listed first; the title due today comes
    // last with 0.
    QCOMPARE(todos.valor(0, QStringLiteral("dias")).toInt(), 74);
    QCOMPARE(todos.valor(3, QStringLiteral("dias")).toInt(), 0);
}

void TestListasTitulos::overdueByNamePrefix()
{
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 3}, {"cliente", "MARCOS"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 4}, {"cliente", "ANA MARIA"}});
    // A client whose name starts with a quote and a percent sign, to check how the typed text is
    // matched.
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 5}, {"cliente", "'%MA"}});
    titulo(2, LojaRelatorios::Dinheiro, QDate(2025, 3, 1), 10.5);
    titulo(3, LojaRelatorios::Cartao, QDate(2025, 3, 2), 20.25);
    titulo(4, LojaRelatorios::Dinheiro, QDate(2025, 3, 3), 40.0);
    titulo(5, LojaRelatorios::Dinheiro, QDate(2025, 3, 4), 80.0);
    TfrmRelacaoInadimplencia w;
    QCOMPARE(w.qryInadimplencia->rowCount(), 0); // nothing until a name is typed
    QTest::keyClicks(w.Edit1, QStringLiteral("ma"));
    // Typed letters are turned to capitals as they go in.
    QCOMPARE(w.Edit1->text(), QStringLiteral("MA"));
    // Only names starting with MA: MARIA and MARCOS, 10,50 + 20,25 = 30,75. ANA MARIA has MA only
    // in the middle.
    QCOMPARE(w.qryInadimplencia->rowCount(), 2);
    QCOMPARE(w.qryInadimplencia->valor(0, QStringLiteral("cliente")).toString(), QStringLiteral("MARIA"));
    QCOMPARE(w.qryInadimplencia->valor(1, QStringLiteral("cliente")).toString(), QStringLiteral("MARCOS"));
    QCOMPARE(w.lblTotal->text(), QStringLiteral("R$ 30,75"));
    // Quotes and "%" are letters of the name, not a pattern.
    w.Edit1->setText(QStringLiteral("'%"));
    // The quote and percent are matched literally, so only client 5 comes back.
    QCOMPARE(w.qryInadimplencia->rowCount(), 1);
    QCOMPARE(w.qryInadimplencia->valor(0, QStringLiteral("codcli")).toInt(), 5);
    w.Edit1->setText(QStringLiteral("%"));
    QCOMPARE(w.qryInadimplencia->rowCount(), 0);
    // No name starts with a bare percent sign, so the list is empty and the total label blank.
    QCOMPARE(w.lblTotal->text(), QString());
    w.Edit1->clear();
    // An empty box lists every overdue title: 10,50 + 20,25 + 40 + 80 = 150,75.
    QCOMPARE(w.qryInadimplencia->rowCount(), 4);
    QCOMPARE(w.lblTotal->text(), QStringLiteral("R$ 150,75"));
    fotografa(w, QStringLiteral("inadimplencia"));
}

void TestListasTitulos::openTitlesWindow()
{
    // Three titles due today (two cash, one card) and one cash title due tomorrow.
    titulo(1, LojaRelatorios::Dinheiro, QDate(2025, 3, 15), 12.34, {{"numped", 77}});
    titulo(2, LojaRelatorios::Dinheiro, QDate(2025, 3, 15), 0.66);
    titulo(2, LojaRelatorios::Cartao, QDate(2025, 3, 15), 99.0);
    titulo(2, LojaRelatorios::Dinheiro, QDate(2025, 3, 16), 5.0);
    PromptsDouble prompts;
    // Opening shows the server's today (pinned), not the machine's.
    TfrmRelTitulosAbertos w;
    QCOMPARE(w.d1->text(), QStringLiteral("15/03/2025"));
    // The default period is today to today, and card titles are left out: 12,34 + 0,66 = 13,00
    // over 2 titles, 0 days late.
    QCOMPARE(w.qryInadimplencia->rowCount(), 2);
    QCOMPARE(w.lblTotal->text(), QStringLiteral("R$ 13,00"));
    QCOMPARE(w.lblQuantidade->text(), QStringLiteral("2"));
    QCOMPARE(w.qryInadimplencia->data(w.qryInadimplencia->index(0, 2), Qt::DisplayRole).toString(),
             QStringLiteral("0"));
    // Both an impossible date and letters are rejected each time, with the same prompt, and the
    // list is kept.
    for (const char *errada : {"31/02/2025", "ab/cd/efgh"}) {
        prompts.clear();
        w.d2->setText(QString::fromLatin1(errada));
        QVERIFY(!w.btnPesquisarClick());
        QCOMPARE(prompts.lastText(), QStringLiteral("Informe um período válido (dd/mm/aaaa)."));
        QCOMPARE(w.qryInadimplencia->rowCount(), 2);
    }
    w.d2->setData(QDate(2025, 3, 16));
    QTest::mouseClick(w.btnPesquisar, Qt::LeftButton);
    QCOMPARE(w.lblQuantidade->text(), QStringLiteral("3"));
    // Extending the end to tomorrow adds the title due 16/03, shown as −1 day late.
    QCOMPARE(w.qryInadimplencia->data(w.qryInadimplencia->index(2, 2), Qt::DisplayRole).toString(),
             QStringLiteral("-1"));
    w.show();
    fotografa(w, QStringLiteral("titulos-em-aberto"));
}

void TestListasTitulos::overdueWindowRefreshBeforeAnySearch()
{
    titulo(1, LojaRelatorios::Dinheiro, QDate(2025, 3, 1), 10.0);
    TfrmRelacaoInadimplencia w;
    // Before any name is typed, the refresh button still reads the whole overdue list.
    QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
    QCOMPARE(w.qryInadimplencia->rowCount(), 1);
    QCOMPARE(w.lblTotal->text(), QStringLiteral("R$ 10,00"));
    // With a name typed: the list is read again and the box emptied, so every name shows.
    titulo(2, LojaRelatorios::Dinheiro, QDate(2025, 3, 2), 5.0);
    w.Edit1->setText(QStringLiteral("JO"));
    QCOMPARE(w.qryInadimplencia->rowCount(), 1);
    QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
    QCOMPARE(w.Edit1->text(), QString());
    QCOMPARE(w.qryInadimplencia->rowCount(), 2);
}

void TestListasTitulos::overdueListReadApart()
{
    // More titles than a first page: the list is read apart, its total and printout only whole.
    for (int i = 0; i < 60; ++i)
        titulo(2, LojaRelatorios::Dinheiro, QDate(2024, 12, 1).addDays(i), 1.01);
    // Reading no longer waits inside the call, so the list fills in the background; the scope
    // guard restores the setting even when a check ends the test early.
    LeituraEmFundo::setAguardaNaChamada(false);
    const auto volta = qScopeGuard([] { LeituraEmFundo::setAguardaNaChamada(true); });
    PromptsDouble p;
    TfrmRelacaoInadimplencia w;
    w.show();
    QTest::keyClicks(w.Edit1, QStringLiteral("m"));
    // Printing while the reading is still under way is refused with a prompt and no report.
    w.SpeedButton2->click();
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Aguarde o fim da pesquisa para imprimir.")});
    QVERIFY(vistos.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(w.qryInadimplencia->rowCount(), 60, EsperaTravada);
    // 60 × 1,01 = 60,60, known only once the whole list is in.
    QTRY_COMPARE_WITH_TIMEOUT(w.lblTotal->text(), QStringLiteral("R$ 60,60"), EsperaTravada);
    w.SpeedButton2->click();
    QCOMPARE(vistos.size(), 1);

    // The next name typed is read by the same readers, in turn: its total comes as well.
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 3}, {"cliente", "MARCOS"}});
    for (int i = 0; i < 60; ++i)
        titulo(3, LojaRelatorios::Dinheiro, QDate(2024, 12, 1).addDays(i), 2.0);
    // The box now reads "MA", which matches MARIA and MARCOS: 120 titles and 60,60 + 60 × 2 =
    // 180,60.
    QTest::keyClicks(w.Edit1, QStringLiteral("a"));
    QTRY_COMPARE_WITH_TIMEOUT(w.qryInadimplencia->rowCount(), 120, EsperaTravada);
    QTRY_COMPARE_WITH_TIMEOUT(w.lblTotal->text(), QStringLiteral("R$ 180,60"), EsperaTravada);
}

void TestListasTitulos::stockFilters_data()
{
    QTest::addColumn<int>("filtro");
    QTest::addColumn<QStringList>("produtos");
    QTest::addColumn<QString>("total");
    // All goods: OLEO 3 × 0,70 = 2,10, FILTRO 40 × 30 = 1200, BATERIA −1 × 200 = −200, and PNEU
    // and VELA at 0 stock, summing to 1002,10.
    QTest::newRow("Todos") << int(FiltroEstoque::Todos) << QStringList{"BATERIA", "FILTRO", "OLEO", "PNEU", "VELA"}
                           << QStringLiteral("R$ 1.002,10");
    // Only positive stock: 1200 + 2,10 = 1202,10.
    QTest::newRow("Com") << int(FiltroEstoque::ComEstoque) << QStringList{"FILTRO", "OLEO"}
                         << QStringLiteral("R$ 1.202,10");
    // Only zero stock. BATERIA, at −1, is in neither the with-stock nor the without-stock list.
    QTest::newRow("Sem") << int(FiltroEstoque::SemEstoque) << QStringList{"PNEU", "VELA"} << QStringLiteral("R$ 0,00");
}

void TestListasTitulos::stockFilters()
{
    QFETCH(int, filtro);
    QFETCH(QStringList, produtos);
    QFETCH(QString, total);
    // Product 30 (PNEU) gets zero stock at 300, so it counts only under no stock.
    fx->db().execute(QStringLiteral("UPDATE cadprod SET qtestoque = 0, punit = 300 WHERE codprod = 30"));
    fx->db().execute(QStringLiteral("UPDATE cadprod SET qtestoque = 9, punit = 50 WHERE codprod = 10")); // a service
    fx->insert(QStringLiteral("cadprod"), {{"descricao", "OLEO"}, {"revenda", "S"}, {"qtestoque", 3}, {"punit", 0.70}});
    fx->insert(QStringLiteral("cadprod"),
               {{"descricao", "FILTRO"}, {"revenda", "S"}, {"qtestoque", 40}, {"punit", 30.0}});
    fx->insert(QStringLiteral("cadprod"),
               {{"descricao", "BATERIA"}, {"revenda", "S"}, {"qtestoque", -1}, {"punit", 200.0}});
    fx->insert(QStringLiteral("cadprod"), {{"descricao", "VELA"}, {"revenda", "S"}, {"qtestoque", 0}, {"punit", 15.0}});
    TfrmRelEstoque w;
    // The window opens on the with-stock filter before the row's filter is clicked.
    QCOMPARE(w.RadioGroup1->checkedId(), int(FiltroEstoque::ComEstoque)); // what it opens with
    w.RadioGroup1->button(filtro)->click();
    QStringList achados;
    Money soma;
    for (int i = 0; i < w.qryEst->rowCount(); ++i) {
        achados << w.qryEst->valor(i, QStringLiteral("descricao")).toString();
        // Column 4 is the stock value, the quantity times the unit price, as displayed.
        soma += Money::parse(w.qryEst->data(w.qryEst->index(i, 4), Qt::DisplayRole).toString());
    }
    QCOMPARE(achados, produtos);
    QCOMPARE(w.lblTotal->text(), total);
    QCOMPARE(soma.toCurrency(), total); // the total is what the list shows
    if (filtro == int(FiltroEstoque::Todos))
        fotografa(w, QStringLiteral("relacao-estoque"));
    if (filtro == int(FiltroEstoque::ComEstoque)) {
        // Row 1 with stock is OLEO: 3,00 × 0,70 = 2,10.
        QCOMPARE(w.qryEst->data(w.qryEst->index(1, 4), Qt::DisplayRole).toString(), QStringLiteral("2,10"));
        QCOMPARE(w.qryEst->data(w.qryEst->index(1, 2), Qt::DisplayRole).toString(), QStringLiteral("3,00"));
    }
}

void TestListasTitulos::priceListPerKind()
{
    fx->db().execute(QStringLiteral("UPDATE cadprod SET punit = 80 WHERE codprod = 10"));
    fx->db().execute(QStringLiteral("UPDATE cadprod SET punit = 350.5 WHERE codprod = 30"));
    // revenda "N" marks a service, so this one is listed under services with ALINHAMENTO.
    fx->insert(QStringLiteral("cadprod"), {{"descricao", "BALANCEAMENTO"}, {"revenda", "N"}, {"punit", 40.0}});
    TfrmRelacaoPrecos w;
    QCOMPARE(w.RadioGroup1->checkedId(), -1);
    QTest::mouseClick(w.btnListar, Qt::LeftButton);
    // With no kind chosen, listing gives nothing.
    QCOMPARE(w.qryListaProdutos->rowCount(), 0); // no kind chosen, nothing listed
    const auto lista = [&w] {
        QStringList l;
        for (int i = 0; i < w.qryListaProdutos->rowCount(); ++i)
            l << w.qryListaProdutos->valor(i, QStringLiteral("descricao")).toString() + QLatin1Char('=') +
                     w.qryListaProdutos->data(w.qryListaProdutos->index(i, 2), Qt::DisplayRole).toString();
        return l;
    };
    // Clicking a kind lists at once, without pressing the list button again.
    w.RadioGroup1->button(int(TabelaPrecos::Servicos))->click();
    QCOMPARE(lista(), (QStringList{"ALINHAMENTO=80,00", "BALANCEAMENTO=40,00"}));
    w.RadioGroup1->button(int(TabelaPrecos::Produtos))->click();
    QCOMPARE(lista(), (QStringList{"PNEU=350,50"}));
    w.RadioGroup1->button(int(TabelaPrecos::Todos))->click();
    // All kinds together, ordered by description.
    QCOMPARE(lista(), (QStringList{"ALINHAMENTO=80,00", "BALANCEAMENTO=40,00", "PNEU=350,50"}));
    fotografa(w, QStringLiteral("relacao-precos"));
}

void TestListasTitulos::reportsRecorded()
{
    // Ninety titles due 01/03 at 1,50 each, alternating client 1 and client 2, on orders 1000 to
    // 1089.
    for (int i = 0; i < 90; ++i)
        titulo(i % 2 + 1, LojaRelatorios::Dinheiro, QDate(2025, 3, 1), 1.5, {{"numped", 1000 + i}});
    TfrmRelTitulosAbertos abertos;
    // The end stays at today, so every title is included and each is 14 days late.
    abertos.d1->setData(QDate(2025, 3, 1));
    QVERIFY(abertos.btnPesquisarClick());
    QTest::mouseClick(abertos.SpeedButton2, Qt::LeftButton);
    QCOMPARE(vistos.size(), 1);
    // takeFirst empties the list, so the next report printed is again the first.
    const PageReport r = vistos.takeFirst();
    QCOMPARE(r.pageCount(), 2);
    QCOMPARE(textosDaLinha(r, 1, 1), (QStringList{"Relação de Títulos em Aberto", "Página 1 de 2"}));
    QCOMPARE(textosDaLinha(r, 2, 1), (QStringList{"Relação de Títulos em Aberto", "Página 2 de 2"}));
    QCOMPARE(textosDaLinha(r, 1, 4),
             (QStringList{"Código", "Cliente", "Pedido", "Vencimento", "Atraso", "Valor", "Moeda"}));
    QCOMPARE(textosDaLinha(r, 1, 6),
             (QStringList{"1", "JOSE DA SILVA", "1000", "01/03/2025", "14", "1,50", "DINHEIRO"}));
    QCOMPARE(textosDaLinha(r, 2, 6).at(2), QStringLiteral("1083")); // 83 lines on the first page
    QCOMPARE(textosDaLinha(r, 2, 14), (QStringList{"Quantidade de Títulos:", "90"}));
    QCOMPARE(textosDaLinha(r, 2, 15), (QStringList{"Total Geral:", "135,00"}));
    if (const QString telas = qEnvironmentVariable("TALISCAR_TELAS"); !telas.isEmpty())
        ReportOutput::writePdf(r, QDir(telas).filePath(QStringLiteral("titulos-em-aberto.pdf")));

    TfrmRelacaoInadimplencia vencidos;
    vencidos.Edit1->setText(QStringLiteral("MARIA"));
    QTest::mouseClick(vencidos.SpeedButton2, Qt::LeftButton);
    const PageReport v = vistos.takeFirst();
    QCOMPARE(textosDaLinha(v, 1, 1), (QStringList{"Relatório de Inadimplencia", "Página 1 de 1"}));
    // MARIA holds the odd orders, starting at 1001, with installment, billing date, due date, days
    // late and amount.
    QCOMPARE(textosDaLinha(v, 1, 6),
             (QStringList{"2", "MARIA", "1001", "1", "10/01/2025", "01/03/2025", "14", "1,50"}));
    QCOMPARE(textosDaLinha(v, 1, 52), (QStringList{"Total:", "67,50"}));

    // PNEU now has stock 4 at 300, so under the opening with-stock filter it shows 4 × 300 =
    // 1.200,00.
    fx->db().execute(QStringLiteral("UPDATE cadprod SET qtestoque = 4, punit = 300 WHERE codprod = 30"));
    TfrmRelEstoque estoque;
    QTest::mouseClick(estoque.SpeedButton2, Qt::LeftButton);
    const PageReport e = vistos.takeFirst();
    QCOMPARE(textosDaLinha(e, 1, 1), (QStringList{"Relação de Estoque", "Página 1 de 1"}));
    QCOMPARE(textosDaLinha(e, 1, 4), (QStringList{"Código", "Descrição", "Qtde", "Pr. Unitário", "Vl Estoque"}));
    QCOMPARE(textosDaLinha(e, 1, 6), (QStringList{"30", "PNEU", "4,00", "300,00", "1.200,00"}));
    QCOMPARE(textosDaLinha(e, 1, 8), (QStringList{"Total:", "1.200,00"}));
    if (const QString telas = qEnvironmentVariable("TALISCAR_TELAS"); !telas.isEmpty())
        ReportOutput::writePdf(e, QDir(telas).filePath(QStringLiteral("estoque.pdf")));
}

TALISCAR_TEST(TestListasTitulos)
#include "tst_listastitulos.moc"
