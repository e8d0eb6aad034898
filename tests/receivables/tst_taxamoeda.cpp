/*
 * Each data row sets the Visa tender's txadministrativa to one fee and creates order 700 with a
 * pending title and a second title. It then fills one EntradaPlano and drives one of four write
 * paths, chosen by caminho. If the path returns, the row must have an empty mostrada and the fee
 * it wrote must equal the one set. If the path throws Recusa, the row must have a mostrada, the
 * message must embed that text, and the impressaoDigital of the four tables must match the one
 * taken before the call.
 */
#include "BaixaTitulo.h"
#include "Falhas.h"
#include "LojaRecebimento.h"
#include "ParcelasPlano.h"
#include "Recusa.h"
#include "TestMain.h"

#include <QTest>

// A tender's card fee saved outside 0..100 % before the register bounded it, as an older database
// holds it: every line that would copy it (an installment plan's, a discounted one, a
// conciliation's, the rest of a partial settlement) is refused before anything is written, naming
// the tender and where to correct it. A fee of exactly 100 is still copied.
class TestTaxaMoeda : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void aLineNeverCopiesAFeeOutsideAPercent_data();
    void aLineNeverCopiesAFeeOutsideAPercent();

private:
    std::unique_ptr<DbFixture> fx;
    // Declared after fx, so it is destroyed first. Its fx pointer, set in initTestCase, never
    // outlives the fixture.
    LojaRecebimento loja{nullptr};
};

namespace {

// Carried through the data table as an int, because the caminho column is int, and cast back in
// the switch.
enum class Caminho { Parcelas, Descontada, Conciliacao, SaldoParcial };

// The tables compared before and after a refusal. Any row a refused path wrote to them would
// change the impressaoDigital.
const QStringList tabelas{"cadformapag", "contasreceber", "cadmovimento", "portador"};

} // namespace

void TestTaxaMoeda::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

void TestTaxaMoeda::init()
{
    // Runs before every data row, so each of the sixteen rows (four paths times four fees) calls
    // preenche afresh.
    loja.preenche();
}

void TestTaxaMoeda::aLineNeverCopiesAFeeOutsideAPercent_data()
{
    QTest::addColumn<int>("caminho");
    QTest::addColumn<double>("taxa");
    QTest::addColumn<QString>("mostrada"); // empty: the line is written with the fee
    const QList<std::pair<const char *, Caminho>> caminhos{{"installments", Caminho::Parcelas},
                                                           {"discounted installment", Caminho::Descontada},
                                                           {"conciliation line", Caminho::Conciliacao},
                                                           {"partial settlement's rest", Caminho::SaldoParcial}};
    for (const auto &[nome, caminho] : caminhos) {
        // 250 typed for 2,50 before the register refused it.
        QTest::addRow("%s, 250", nome) << int(caminho) << 250.0 << "250,00";
        QTest::addRow("%s, 100,0001", nome) << int(caminho) << 100.0001 << "100,0001";
        QTest::addRow("%s, negative", nome) << int(caminho) << -0.5 << "-0,50";
        // 100 is the upper bound itself. mostrada stays empty, so every path must write the line
        // and copy 100.
        QTest::addRow("%s, 100", nome) << int(caminho) << 100.0 << "";
    }
}

void TestTaxaMoeda::aLineNeverCopiesAFeeOutsideAPercent()
{
    QFETCH(int, caminho);
    QFETCH(double, taxa);
    QFETCH(QString, mostrada);
    Database &db = fx->db();
    db.execute(QStringLiteral("UPDATE cadmoeda SET txadministrativa = ?, percdesconto = 10 WHERE codmoeda = ?"),
               {taxa, LojaRecebimento::Visa});
    fx->insert(QStringLiteral("pedido"),
               {{"numped", 700}, {"codcli", LojaRecebimento::Maria}, {"dtfatura", loja.hoje}});
    const qint64 pendente = loja.titulo({{"numped", 700},
                                         {"parcela", "0"},
                                         {"acertado", "N"},
                                         {"dtvencimento", QVariant()},
                                         {"cxencerrado", QVariant()}});
    // Default title. Only the SaldoParcial path uses it, as the codrec that is settled partly.
    const qint64 titulo = loja.titulo();

    EntradaPlano e;
    e.plano = {700, 1};
    e.codmoeda = LojaRecebimento::Visa;
    e.valor = Money::fromCents(10000);
    e.qt = 2;
    e.vencimento = QDate(2027, 1, 11);
    e.documento = QStringLiteral("12345");
    e.autorizacao = QStringLiteral("67890");
    e.codfilial = 1;
    e.codcli = LojaRecebimento::Maria;
    e.pendente = pendente;

    // Taken before any path runs and compared only in the refusal branch, where nothing may have
    // changed.
    const QString antes = impressaoDigital(db, tabelas);
    QVariant gravada; // the fee the written line took
    try {
        switch (Caminho(caminho)) {
        case Caminho::Parcelas:
            GeraParcelas(db, e);
            // e.qt is 2, so cadformapag can hold more than one row. MAX reduces them to one value
            // for the comparison.
            gravada = db.scalar(QStringLiteral("SELECT MAX(txadministrativa) FROM cadformapag"));
            break;
        case Caminho::Descontada:
            insereParcelaDescontada(db, e);
            gravada = db.scalar(QStringLiteral("SELECT txadministrativa FROM cadformapag"));
            break;
        case Caminho::Conciliacao: {
            // The window's line, as typed: the tender's fee is the logic's to take.
            LinhaPlano l;
            l.codmoeda = LojaRecebimento::Visa;
            l.forma = QStringLiteral("VISA");
            l.valor = Money::fromCents(10000);
            l.dtvencimento = QDate(2027, 1, 11);
            l.documento = QStringLiteral("12345");
            l.autorizacao = QStringLiteral("67890");
            insereLinhasPlano(db, e.plano, {l});
            gravada = db.scalar(QStringLiteral("SELECT txadministrativa FROM cadformapag"));
            break;
        }
        case Caminho::SaldoParcial: {
            PedidoParcial p;
            p.codrec = titulo;
            p.valorVisto = Money::fromCents(10000);
            // 30,00 received out of 100,00 seen leaves a rest. Its title, r.codRecSaldo, is where
            // the fee is read back.
            p.recebido = Money::fromCents(3000);
            p.moedaRecebimento = LojaRecebimento::Visa;
            p.banco = LojaRecebimento::Itau;
            const ResultadoParcial r = quitaParcial(db, p, LojaRecebimento::ana());
            gravada = db.scalar(QStringLiteral("SELECT txadministrativa FROM contasreceber WHERE codrec = ?"),
                                {r.codRecSaldo});
            break;
        }
        }
        // Reaching here means no Recusa was thrown, which only the rows with a fee of 100 allow.
        QVERIFY2(mostrada.isEmpty(), "a fee outside 0..100 % was copied");
        QCOMPARE(gravada.toDouble(), taxa);
    } catch (const Recusa &r) {
        QVERIFY2(!mostrada.isEmpty(), qPrintable(r.mensagem));
        // The message embeds mostrada, so the number's comma, decimals and sign are checked along
        // with the wording.
        QCOMPARE(r.mensagem,
                 QStringLiteral("A taxa administrativa da moeda VISA é de %1 %, fora do limite de 0 a 100 %."
                                " Corrija-a em Cadastros > Contas Gerenciais > Cadastro de Moedas e faça o"
                                " lançamento de novo. Nada foi gravado.")
                     .arg(mostrada));
        // The refusal must come before any write, so the four tables' impressaoDigital is
        // unchanged.
        QCOMPARE(impressaoDigital(db, tabelas), antes);
    }
}

TALISCAR_TEST(TestTaxaMoeda)
#include "tst_taxamoeda.moc"
