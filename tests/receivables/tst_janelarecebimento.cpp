#include "Campos.h"
#include "Falhas.h"
#include "LojaRecebimento.h"
#include "Modal.h"
#include "PageReport.h"
#include "PromptsDouble.h"
#include "RegistroReceber.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UBaixaComJuros.h"
#include "URecebimentoCaixa.h"
#include "Visualizacao.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

// The receivables desk offscreen: a found title settled leaves the list; a grouped row is not
// settled; the settlement with interest shows its charges and settles.
class TestJanelaRecebimento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void foundTitleSettledLeavesTheList();
    void groupedRowRefused();
    void settlementWithInterest();
    void everyColumnInSight();

private:
    std::unique_ptr<DbFixture> fx;
    LojaRecebimento loja;
    QList<PageReport> impressos;
};

void TestJanelaRecebimento::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    setBancoDados(&fx->db());
    registraJanelasReceber();
}

void TestJanelaRecebimento::init()
{
    loja.preenche();
    loja.titulo({{"vlliq", 300.0}});
    loja.titulo({{"codcli", LojaRecebimento::Jose}, {"numped", 12}, {"dtvencimento", QDate(2026, 12, 20)}});
    sessao() = Sessao();
    sessao().CodEmpresaAtual = QStringLiteral("1");
    sessao().CodUsuarioLogado = QStringLiteral("21");
    sessao().UsuarioLogado = QStringLiteral("ANA");
    sessao().CodFuncionario = QStringLiteral("31");
    sessao().CaixaAberto = QStringLiteral("S");
    contexto() = Contexto();
    contexto().caixa = ContextoCaixa();
    impressos.clear();
    setVisualizadorRelatorio([this](const PageReport &r) { impressos << r; });
}

void TestJanelaRecebimento::cleanup()
{
    setVisualizadorRelatorio({});
    contexto() = Contexto();
}

void TestJanelaRecebimento::foundTitleSettledLeavesTheList()
{
    PromptsDouble p;
    TfrmRecebimentoCaixa desk;
    desk.show();
    QCOMPARE(desk.qryTitulosAberto->rowCount(), 2);
    QTest::keyClicks(desk.edt, QStringLiteral("maria"));
    QCOMPARE(desk.qryTitulosAberto->rowCount(), 1);
    fotografa(desk, QStringLiteral("recebimento_caixa"));
    p.answer({Prompts::Answer::No, Prompts::Answer::Yes}); // no collector; settle
    desk.ReceberemMos1Click();
    QCOMPARE(p.lastText(), QStringLiteral("Título baixado com sucesso."));
    QCOMPARE(desk.qryTitulosAberto->rowCount(), 0);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("dtquitacao IS NOT NULL AND codcli = ?"),
                       {LojaRecebimento::Maria}),
             1);
    QCOMPARE(impressos.size(), 1); // the page receipt
    QCOMPARE(impressos.first().setup().rows, 33);
    desk.edt->clear();
    QCOMPARE(desk.qryTitulosAberto->rowCount(), 1);
}

void TestJanelaRecebimento::groupedRowRefused()
{
    PromptsDouble p;
    TfrmRecebimentoCaixa desk;
    desk.show();
    desk.CBCliente->setChecked(true);
    desk.PesquisaTitulos();
    const QString antes = impressaoDigital(fx->db(), {"contasreceber"});
    desk.ReceberemMos1Click();
    QVERIFY(p.lastText().startsWith(QStringLiteral("A lista está agrupada por cliente.")));
    QCOMPARE(impressaoDigital(fx->db(), {"contasreceber"}), antes);
}

void TestJanelaRecebimento::settlementWithInterest()
{
    PromptsDouble p;
    TfrmRecebimentoCaixa desk;
    desk.show();
    QTest::keyClicks(desk.edt, QStringLiteral("maria"));
    bool viu = false;
    noModal<TfrmBaixaComJuros>(this, [&](TfrmBaixaComJuros *j) {
        fotografa(*j, QStringLiteral("baixa_com_juros"));
        viu = true;
        QCOMPARE(j->lblPercJuros->text(), QStringLiteral("3,00"));
        QCOMPARE(j->lblPercMora->text(), QStringLiteral("0,00"));
        QCOMPARE(j->lblJuros->text(), QStringLiteral("4,50"));
        QCOMPARE(j->lblMulta->text(), QStringLiteral("3,00"));
        QCOMPARE(j->lblTaxas->text(), QStringLiteral("7,50"));
        QCOMPARE(j->lblTotal->text(), QStringLiteral("307,50"));
        p.answer(Prompts::Answer::Yes);
        j->btnProcessarClick();
    });
    desk.QuitarcomJuros1Click();
    QVERIFY(viu);
    QCOMPARE(p.lastText(), QStringLiteral("Título baixado com sucesso!!!"));
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("vlliq = 307.5 AND vltotal = 300")), 1);
    QCOMPARE(desk.qryTitulosAberto->rowCount(), 0);
}

// At its own size the desk shows every column, HISTÓRICO the last, and tender names whole.
void TestJanelaRecebimento::everyColumnInSight()
{
    fx->db().execute(QStringLiteral("UPDATE cadmoeda SET moeda = 'NOTA PROMISSORIA DA LOJA MATRIZ' WHERE codmoeda = ?"),
                     {LojaRecebimento::Promissoria});
    fx->db().execute(QStringLiteral("UPDATE cadmoeda SET moeda = 'NOTA PROMISSORIA DA FINANCEIRA' WHERE codmoeda = ?"),
                     {LojaRecebimento::Boleto});
    loja.titulo({{"moeda", LojaRecebimento::Boleto},
                 {"moedaorig", QString::number(LojaRecebimento::Boleto)},
                 {"historico", "PARCELA 2 DO PEDIDO 500 COM A FINANCEIRA DA REGIAO METROPOLITANA"}});
    PromptsDouble p;
    TfrmRecebimentoCaixa desk;
    desk.show();
    QVERIFY(QTest::qWaitForWindowExposed(&desk));
    QCOMPARE(desk.qryTitulosAberto->rowCount(), 3);
    QTableView *g = desk.DBGrid1;
    const int moeda = 5;
    const int valor = 8;
    const int historico = 10;
    QCOMPARE(desk.qryTitulosAberto->headerData(historico, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("HISTÓRICO"));
    QTRY_COMPARE(g->horizontalScrollBar()->maximum(), 0);
    fotografa(desk, QStringLiteral("recebimento_caixa_colunas"));
    QVERIFY(g->columnViewportPosition(historico) + g->columnWidth(historico) <= g->viewport()->width());
    QVERIFY(cabeNaColuna(*g, historico, QStringLiteral("HISTÓRICO")));
    QVERIFY(cabeNaColuna(*g, moeda, QStringLiteral("NOTA PROMISSORIA DA LOJA MATRIZ")));
    QVERIFY(cabeNaColuna(*g, valor, QStringLiteral("300,00")));
}

TALISCAR_TEST(TestJanelaRecebimento)
#include "tst_janelarecebimento.moc"
