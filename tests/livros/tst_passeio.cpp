#include "ControleCartoes.h"
#include "Falhas.h"
#include "LojaLivros.h"
#include "Orcamento.h"
#include "Prompts.h"
#include "Recusa.h"
#include "TestMain.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>
#include <array>
#include <functional>

// A random walk over the shop's operations from three stations at once: sales, invoicing, plans,
// points, reversals, settlements, withdrawals, supplies, credits, vouchers, card settlements and
// payables, drawn from a seed. The tills close every few rounds, and the books are checked after
// each closing and at the end. Refusals are part of the walk; a broken ledger fails with the seed
// and the steps that led to it. TALISCAR_PASSEIO_SEMENTE replays one seed,
// TALISCAR_PASSEIO_PASSOS sets the length.
class TestPasseio : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void walk_data();
    void walk();

private:
    std::unique_ptr<DbFixture> fx;
};

void TestPasseio::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

namespace {

using L = LojaLivros;

constexpr quint64 sementeFixa = 20261214;
constexpr int rodadasPorDia = 25;

Money reais(qint64 centavos)
{
    return Money::fromCents(centavos);
}

// One key of the rows a query lists, drawn at random; 0 when there is none.
qint64 sorteia(Database &db, QRandomGenerator &rng, const QString &sql, const QVariantList &v = {})
{
    const QList<Row> linhas = db.rows(sql, v);
    if (linhas.isEmpty())
        return 0;
    return linhas.at(int(rng.bounded(quint32(linhas.size())))).value(QStringLiteral("chave")).toLongLong();
}

const qint64 clientes[] = {L::Maria, L::Jose, L::Lia};

// One operation of one station; returns what it did. `passo` is unique to the operation.
QString opera(Database &db, QRandomGenerator &rng, qint64 usuario, const QDate &hoje, int passo)
{
    const qint64 filial = L::filialDe(usuario);
    const qint64 codcli = clientes[rng.bounded(3)];
    const auto pendente = [&] {
        return sorteia(db, rng,
                       QStringLiteral("SELECT codrec chave FROM contasreceber WHERE parcela = '0' AND codfilial = ?"
                                      " AND dtfaturamento IS NOT NULL AND cxencerrado IS NULL AND vlliq > 0"),
                       {filial});
    };
    const auto aberto = [&](qint64 moeda) {
        return sorteia(db, rng,
                       QStringLiteral("SELECT codrec chave FROM contasreceber WHERE moeda = ? AND dtquitacao IS NULL"
                                      " AND parcela <> '0' AND vlliq > 0"),
                       {moeda});
    };
    switch (rng.bounded(18)) {
    case 0:
    case 1: {
        // A sale invoiced and planned in one to three tenders.
        const qint64 numped =
            L::venda(db, usuario, codcli, {{rng.bounded(2) ? L::Filtro : L::Pastilha, 1 + int(rng.bounded(3))}});
        const qint64 codrec = L::fatura(db, numped, usuario);
        Money resto = Money::fromDoubleCents(
            db.scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {codrec}).toDouble());
        QList<L::Linha> linhas;
        const qint64 moedas[] = {L::Dinheiro, L::Cheque, L::Visa, L::Promissoria};
        const int n = 1 + int(rng.bounded(3));
        for (int i = 0; i < n && resto > Money(); ++i) {
            const Money parte =
                i == n - 1 ? resto : Money::fromCents(qint64(rng.bounded(quint32(resto.raw() / 100))) + 1);
            const qint64 moeda = moedas[rng.bounded(4)];
            linhas << L::Linha{moeda, parte, moeda == L::Promissoria ? hoje.addDays(int(rng.bounded(3)) - 2) : hoje,
                               QString::number(1000 + rng.bounded(9000))};
            resto -= parte;
        }
        L::plano(db, numped, codrec, linhas, usuario);
        return QStringLiteral("venda %1 faturada e parcelada em %2 linhas").arg(numped).arg(linhas.size());
    }
    case 2: {
        const qint64 numped = L::venda(db, usuario, codcli, {{L::Pastilha, 1}});
        // A discount granted at the counter, now and then one above the order, which the invoicing
        // must refuse.
        if (rng.bounded(2))
            db.execute(QStringLiteral("INSERT INTO caddescconcedido (numped, Valor) VALUES (?, ?)"),
                       {numped, rng.bounded(4) ? 5.0 : 100.0});
        L::fatura(db, numped, usuario);
        return QStringLiteral("venda %1 faturada, pendente").arg(numped);
    }
    case 3: {
        const qint64 codrec = pendente();
        if (!codrec)
            return QStringLiteral("nada a parcelar");
        const qint64 numped =
            db.scalar(QStringLiteral("SELECT numped FROM contasreceber WHERE codrec = ?"), {codrec}).toLongLong();
        const Money valor = Money::fromDoubleCents(
            db.scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {codrec}).toDouble());
        L::plano(db, numped, codrec, {{L::Dinheiro, valor, hoje}}, usuario);
        return QStringLiteral("pendente %1 parcelado em dinheiro").arg(codrec);
    }
    case 4: {
        const qint64 codrec = pendente();
        if (!codrec)
            return QStringLiteral("nenhum pendente para pontos");
        aproveitaPontos(db, codrec, reais(100), filial, usuario, L::login(usuario));
        return QStringLiteral("1,00 de pontos no pendente %1").arg(codrec);
    }
    case 5: {
        const qint64 codrec = pendente();
        if (!codrec)
            return QStringLiteral("nada a estornar");
        const qint64 numped =
            db.scalar(QStringLiteral("SELECT numped FROM contasreceber WHERE codrec = ?"), {codrec}).toLongLong();
        EstornarLancamento(db, numped, codrec);
        if (rng.bounded(2))
            L::fatura(db, numped, usuario);
        return QStringLiteral("pedido %1 estornado").arg(numped);
    }
    case 6: {
        PedidoBaixa b;
        b.codrec = aberto(L::Promissoria);
        b.banco = 1;
        if (!b.codrec)
            return QStringLiteral("nenhuma promissória");
        baixaTitulo(db, b, L::quemBaixa(usuario));
        return QStringLiteral("título %1 quitado").arg(b.codrec);
    }
    case 7: {
        PedidoParcial p;
        p.codrec = aberto(L::Promissoria);
        if (!p.codrec)
            return QStringLiteral("nenhuma promissória");
        p.valorVisto = Money::fromDoubleCents(
            db.scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {p.codrec}).toDouble());
        p.recebido = Money::fromCents(std::max<qint64>(1, p.valorVisto.raw() / 200));
        p.moedaRecebimento = rng.bounded(2) ? L::Cheque : L::Dinheiro;
        p.banco = 1;
        quitaParcial(db, p, L::quemBaixa(usuario));
        return QStringLiteral("título %1 quitado em parte").arg(p.codrec);
    }
    case 8: {
        const qint64 codrec = sorteia(db, rng,
                                      QStringLiteral("SELECT codrec chave FROM contasreceber WHERE moeda = ?"
                                                     " AND dtquitacao IS NULL AND dtvencimento < ? AND parcela <> '0'"
                                                     " AND vlliq > 0"),
                                      {int(L::Promissoria), hoje});
        if (!codrec)
            return QStringLiteral("nenhum título em atraso");
        const Row t =
            *db.row(QStringLiteral("SELECT vlliq, dtvencimento FROM contasreceber WHERE codrec = ?"), {codrec});
        const Row par = *db.row(QStringLiteral("SELECT * FROM cadparametos WHERE CodFilial = ?"), {filial});
        PedidoBaixaJuros j;
        j.codrec = codrec;
        j.valorVisto = Money::fromDoubleCents(t.number(QStringLiteral("vlliq")));
        j.recebido =
            encargosDoTitulo(par, j.valorVisto, int(t.value(QStringLiteral("dtvencimento")).toDate().daysTo(hoje)))
                .total();
        // Now and then a tenth typed for the whole, which must not settle the title.
        if (rng.bounded(3) == 0)
            j.recebido = Money::fromCents(std::max<qint64>(1, j.recebido.raw() / 1000));
        j.banco = 1;
        baixaComJuros(db, j, L::quemBaixa(usuario));
        return QStringLiteral("título %1 quitado com juros").arg(codrec);
    }
    case 9: {
        DadosMovimento d = L::movimento(usuario, reais(500), QStringLiteral("SANGRIA"));
        const qint64 s = abreSangria(db, L::quemLanca(usuario), QDateTime(hoje, QTime(12, 0)));
        if (rng.bounded(2)) {
            const qint64 cheque = sorteia(db, rng,
                                          QStringLiteral("SELECT codrec chave FROM contasreceber WHERE moeda = ?"
                                                         " AND codfilial = ? AND cxencerrado IS NULL"
                                                         " AND IFNULL(codsangria, 0) = 0"),
                                          {int(L::Cheque), filial});
            d.cheque = true;
            if (!cheque || !marcaCheque(db, s, cheque)) {
                // Saved with no cheque taken: refused, and the entry given up.
                try {
                    salvaSangria(db, s, d, filial);
                } catch (const Recusa &) {
                    descartaSangria(db, s);
                    throw;
                }
                return QStringLiteral("sangria de cheque %1 sem cheque").arg(s);
            }
            d.valor = Money();
        }
        salvaSangria(db, s, d, filial);
        return d.cheque ? QStringLiteral("sangria de cheque %1").arg(s) : QStringLiteral("sangria de 5,00");
    }
    case 10: {
        salvaAbastecimento(db, L::movimento(usuario, reais(2000), QStringLiteral("TROCO")), L::quemLanca(usuario),
                           QDateTime(hoje, QTime(12, 0)));
        return QStringLiteral("abastecimento de 20,00");
    }
    case 11: {
        if (rng.bounded(2)) {
            gravaCredito(db, {QString::number(codcli), QStringLiteral("10,00"), QStringLiteral("ADIANTAMENTO")}, filial,
                         usuario);
            return QStringLiteral("crédito de 10,00 ao cliente %1").arg(codcli);
        }
        const qint64 cred = sorteia(db, rng,
                                    QStringLiteral("SELECT CodCred chave FROM credcli WHERE DtBaixaCredito IS NULL"
                                                   " AND valor > 0 AND codcli = ?"),
                                    {codcli});
        const qint64 codrec =
            sorteia(db, rng,
                    QStringLiteral("SELECT codrec chave FROM contasreceber WHERE codcli = ? AND moeda = ?"
                                   " AND dtquitacao IS NULL AND vlliq >= 10 AND parcela <> '0'"),
                    {codcli, int(L::Promissoria)});
        if (!cred || !codrec)
            return QStringLiteral("nenhum crédito a usar");
        aproveitaCredito(db, codrec, cred, L::quemBaixa(usuario));
        return QStringLiteral("crédito %1 usado no título %2").arg(cred).arg(codrec);
    }
    case 12: {
        const QuemVale q{QString::number(usuario), L::login(usuario), QStringLiteral("1")};
        const qint64 vale = sorteia(db, rng, QStringLiteral("SELECT codvale chave FROM vale WHERE quitado = 'N'"));
        if (vale && rng.bounded(2)) {
            quitaVale(db, vale, q);
            return QStringLiteral("vale %1 quitado").arg(vale);
        }
        incluiVale(db,
                   {QString::number(L::Pedro), hoje.addDays(5).toString(QStringLiteral("dd/MM/yyyy")),
                    QStringLiteral("25,00"), QStringLiteral("VALE")},
                   q, hoje);
        return QStringLiteral("vale de 25,00");
    }
    case 13: {
        const qint64 codrec = aberto(L::Visa);
        if (!codrec)
            return QStringLiteral("nenhum cartão");
        quitaCartao(db, codrec, L::quemPorta(usuario));
        return QStringLiteral("cartão %1 baixado").arg(codrec);
    }
    case 15: {
        const qint64 numped =
            L::ordemServico(db, usuario, codcli, {{L::Filtro, 1}, {L::Pastilha, 1 + int(rng.bounded(2))}});
        const qint64 codrec = L::fatura(db, numped, usuario);
        const Money valor = Money::fromDoubleCents(
            db.scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {codrec}).toDouble());
        L::plano(db, numped, codrec, {{rng.bounded(2) ? L::Dinheiro : L::Visa, valor, hoje}}, usuario);
        return QStringLiteral("ordem de serviço %1 faturada").arg(numped);
    }
    case 16: {
        // The customer brings goods in trade (recorded by the trade-in desk), then buys.
        db.execute(QStringLiteral("INSERT INTO pedidotroca (codcli, valor, NumPedUsado) VALUES (?, ?, ?)"),
                   {codcli, 5.0 * (1 + rng.bounded(4)), 100000 + passo});
        const qint64 numped = L::venda(db, usuario, codcli, {{L::Filtro, 1}});
        const qint64 codrec = L::fatura(db, numped, usuario);
        if (codrec) {
            const Money valor = Money::fromDoubleCents(
                db.scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {codrec}).toDouble());
            L::plano(db, numped, codrec, {{L::Dinheiro, valor, hoje}}, usuario);
        }
        return QStringLiteral("venda %1 com troca").arg(numped);
    }
    case 17: {
        // A quote the workshop left becomes an order.
        const qint64 numped = L::venda(db, usuario, codcli, {{L::Pastilha, 1 + int(rng.bounded(2))}});
        db.execute(QStringLiteral("UPDATE pedido SET tipopedido = 'O' WHERE numped = ?"), {numped});
        transformaOrcamento(db, numped, filial);
        return QStringLiteral("orçamento %1 virou pedido").arg(numped);
    }
    default: {
        if (rng.bounded(2)) {
            L::contaAPagar(db, usuario, hoje, QStringLiteral("15,00"), QStringLiteral("DESPESA"), true);
            return QStringLiteral("conta de 15,00 paga no registro");
        }
        BaixaTitulo b;
        b.coddebito = L::contaAPagar(db, usuario, hoje, QStringLiteral("15,00"), QStringLiteral("DESPESA"), false);
        b.desconto = QStringLiteral("0,00");
        b.juros = QStringLiteral("0,50");
        b.codmoeda = L::Dinheiro;
        b.codbanco = QStringLiteral("1");
        b.codUsuario = QString::number(usuario);
        quitaTitulo(db, b, hoje);
        return QStringLiteral("conta %1 paga com 0,50 de juros").arg(b.coddebito);
    }
    }
}

} // namespace

void TestPasseio::walk_data()
{
    QTest::addColumn<quint64>("semente");
    bool ok = false;
    const quint64 pedida = qEnvironmentVariable("TALISCAR_PASSEIO_SEMENTE").toULongLong(&ok);
    if (ok) {
        QTest::newRow("pedida") << pedida;
        return;
    }
    QTest::newRow("fixa") << sementeFixa;
    QTest::newRow("nova") << QRandomGenerator::global()->generate64();
}

void TestPasseio::walk()
{
    QFETCH(quint64, semente);
    bool ok = false;
    int passos = qEnvironmentVariable("TALISCAR_PASSEIO_PASSOS").toInt(&ok);
    if (!ok || passos <= 0)
        passos = 300;
    LojaLivros::preenche(*fx);
    Database &db = fx->db();
    const QDate inicio(2026, 12, 14);
    QDate hoje = inicio;
    QStringList historico;
    QElapsedTimer relogio;
    relogio.start();
    const auto falha = [&](const QStringList &erros) {
        QFAIL(qPrintable(QStringLiteral("semente %1 (TALISCAR_PASSEIO_SEMENTE=%1 para repetir), %2 passos:\n  %3\n"
                                        "passos:\n  %4")
                             .arg(semente)
                             .arg(historico.size())
                             .arg(erros.join(QStringLiteral("\n  ")), historico.join(QStringLiteral("\n  ")))));
    };
    const qint64 estacoes[] = {L::Ana, L::Bia, L::Caio};
    int rodada = 0;
    for (int passo = 0; passo < passos; passo += 3, ++rodada) {
        std::array<QString, 3> feito;
        const QStringList erros = emParalelo(fx->settings(), 3, [&](Database &c, int cliente) {
            QRandomGenerator rng(semente * 1000003 + quint64(passo + cliente));
            L::relogio(c, hoje, QTime(9, 0).addSecs(rodada % rodadasPorDia * 60));
            try {
                feito[cliente] = opera(c, rng, estacoes[cliente], hoje, passo + cliente);
            } catch (const Recusa &r) {
                feito[cliente] = QStringLiteral("recusado: ") + r.mensagem;
            } catch (const Abort &) {
                feito[cliente] = QStringLiteral("interrompido");
            }
        });
        for (int i = 0; i < 3; ++i)
            historico << QStringLiteral("%1 %2 %3: %4")
                             .arg(passo + i)
                             .arg(hoje.toString(QStringLiteral("dd/MM")), L::login(estacoes[i]),
                                  erros.at(i).isEmpty() ? feito.at(i) : QStringLiteral("ERRO ") + erros.at(i));
        for (const QString &e : erros)
            if (!e.isEmpty())
                return falha({QStringLiteral("uma operação falhou: ") + e});
        if ((rodada + 1) % rodadasPorDia == 0 || passo + 3 >= passos) {
            // The day ends: each branch closes, by user on even days, then as a whole.
            L::relogio(db, hoje, QTime(19, 0));
            QStringList livros;
            if (hoje.day() % 2 == 0)
                for (qint64 u : estacoes)
                    livros << L::fecha(db, u, true);
            livros << L::fecha(db, L::Ana, false) << L::fecha(db, L::Caio, false);
            // The day's reports; the whole period once at the end.
            livros << confereCaixaVazio(db, 1) << confereCaixaVazio(db, 2)
                   << confereLivros(db, passo + 3 >= passos ? inicio : hoje, hoje);
            historico << QStringLiteral("caixas de %1 fechados").arg(hoje.toString(QStringLiteral("dd/MM")));
            if (!livros.isEmpty())
                return falha(livros);
            hoje = hoje.addDays(1);
        }
    }
    qInfo("semente %llu: %d passos em %lld ms", semente, passos, relogio.elapsed());
}

TALISCAR_TEST(TestPasseio)
#include "tst_passeio.moc"
