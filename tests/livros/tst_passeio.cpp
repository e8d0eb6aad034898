#include "Falhas.h"
#include "LojaLivros.h"
#include "OperacoesPasseio.h"
#include "Prompts.h"
#include "Recusa.h"
#include "TestMain.h"

#include <QElapsedTimer>
#include <QMap>
#include <QRandomGenerator>
#include <QTest>
#include <array>
#include <functional>

// A random walk over the shop's money operations from three stations at once (tests/livros/
// OperacoesPasseio.cpp), drawn from a seed, with the parameters that change money paths drawn per
// walk. The tills close at each day's end, and the books are checked against each other and
// against the walk's own account of what it asked (ContaPasseio) after the closings and at the
// end: money, and the goods and commissions that orders, transfers and payments moved
// (MovimentosPasseio.cpp). Refusals are part of the walk, held against the right answer where the walk knows it; a
// broken ledger or a wrong answer fails with the seed and the steps that led to it. The seed comes
// first, so a walk that crashes still says how to replay it. Each operation's count of what went
// through and what was refused comes last; in CI's walk each must have gone through.
// TALISCAR_PASSEIO_SEMENTE replays one seed, TALISCAR_PASSEIO_PASSOS sets the length.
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

// CI's walk: its shop holds payments for release (sorteiaParametros), and it is long enough for
// every operation to go through several times. A new seed's walk is shorter.
constexpr quint64 sementeFixa = 20261216;
constexpr int passosFixa = 900;
constexpr int passosNova = 300;
constexpr int rodadasPorDia = 25;

// A closing of a branch's till, whole or one user's, checked against the cash report read just
// before; the cash in hand the report showed is added to the day's.
QStringList fecha(Database &db, qint64 usuario, bool porUsuario, Money &emMaos)
{
    const qint64 filial = L::filialDe(usuario);
    const std::optional<UsuarioCaixa> u = porUsuario ? std::optional(L::usuarioCaixa(usuario)) : std::nullopt;
    const CaixaAntes antes = leCaixaAntes(db, filial, u);
    PedidoFechamento p;
    p.filial = filial;
    p.filtrarPorUsuario = porUsuario;
    p.usuario = u;
    p.quem = L::quemPorta(usuario);
    encerraCaixa(db, p);
    emMaos += antes.somas.dinheiro + antes.abastecimentos - antes.somas.sangriaDinheiro;
    return confereCaixaFechado(db, antes);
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
        passos = semente == sementeFixa ? passosFixa : passosNova;
    const ParametrosPasseio parametros = sorteiaParametros(semente);
    qInfo("semente %llu (TALISCAR_PASSEIO_SEMENTE=%llu para repetir), %d passos; %s", semente, semente, passos,
          qPrintable(parametros.descricao()));
    LojaLivros::preenche(*fx);
    Database &db = fx->db();
    ContaPasseio conta;
    preparaPasseio(db, parametros, conta);
    const QDate inicio(2026, 12, 14);
    QDate hoje = inicio;
    QStringList historico{parametros.descricao()};
    // Per operation: gone through, refused, nothing to do.
    QMap<QString, std::array<int, 3>> contagem;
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
        struct Feito {
            QString texto, operacao;
            int como = 0; // an index of contagem
            std::optional<Resposta> resposta;
        };
        std::array<Feito, 3> feito;
        const QStringList erros = emParalelo(fx->settings(), 3, [&](Database &c, int cliente) {
            // The steps of a round take the account's turn one after the other, each through its
            // own node on a cluster: a step must read what the one before it committed there.
            if (!qEnvironmentVariableIsEmpty("TALISCAR_TEST_DB_NODES"))
                c.applySession(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
            QRandomGenerator rng(semente * 1000003 + quint64(passo + cliente));
            L::relogio(c, hoje, QTime(9, 0).addSecs(rodada % rodadasPorDia * 60));
            Estacao e{c, rng, conta, estacoes[cliente], hoje, passo + cliente, parametros.bloqueioPagamentos};
            Feito &f = feito[cliente];
            try {
                f.texto = opera(e);
                f.como = e.nada ? 2 : 0;
            } catch (const Recusa &r) {
                f.texto = QStringLiteral("recusado: ") + r.mensagem;
                f.como = 1;
            } catch (const Abort &) {
                f.texto = QStringLiteral("interrompido");
                f.como = 1;
            }
            f.operacao = e.operacao;
            f.resposta = e.resposta;
        });
        QStringList erradas;
        for (int i = 0; i < 3; ++i) {
            const Feito &f = feito.at(i);
            historico << QStringLiteral("%1 %2 %3: %4")
                             .arg(passo + i)
                             .arg(hoje.toString(QStringLiteral("dd/MM")), L::login(estacoes[i]),
                                  erros.at(i).isEmpty() ? f.texto : QStringLiteral("ERRO ") + erros.at(i));
            if (!erros.at(i).isEmpty())
                continue;
            ++contagem[f.operacao][f.como];
            if (f.resposta)
                if (const QString r = respostaErrada(*f.resposta, conta, f.como == 0); !r.isEmpty())
                    erradas << QStringLiteral("passo %1: %2; foi %3").arg(passo + i).arg(r, f.texto);
        }
        for (const QString &e : erros)
            if (!e.isEmpty())
                return falha({QStringLiteral("uma operação falhou: ") + e});
        if (!erradas.isEmpty())
            return falha(erradas);
        if ((rodada + 1) % rodadasPorDia == 0 || passo + 3 >= passos) {
            // The day ends: each branch closes, by user on even days, then as a whole.
            L::relogio(db, hoje, QTime(19, 0));
            QStringList livros;
            std::array<Money, 3> emMaos{};
            if (hoje.day() % 2 == 0) {
                for (qint64 u : estacoes)
                    livros << fecha(db, u, true, emMaos[L::filialDe(u)]);
                livros << confereCaixaVazio(db, 1, true) << confereCaixaVazio(db, 2, true);
            }
            livros << fecha(db, L::Ana, false, emMaos[1]) << fecha(db, L::Caio, false, emMaos[2]);
            livros << confereCaixaVazio(db, 1) << confereCaixaVazio(db, 2);
            for (qint64 f : {1, 2})
                livros << conta.fechado(f, emMaos[f], parametros.baixaCartaoNoFechamento,
                                        parametros.baixaChequeNoFechamento);
            // The day's reports and the account; the whole period once at the end.
            livros << conta.confereDia(db, hoje) << conta.confere(db, inicio, hoje)
                   << confereLivros(db, passo + 3 >= passos ? inicio : hoje, hoje);
            historico << QStringLiteral("caixas de %1 fechados").arg(hoje.toString(QStringLiteral("dd/MM")));
            if (!livros.isEmpty())
                return falha(livros);
            hoje = hoje.addDays(1);
        }
    }
    qInfo("semente %llu: %d passos em %lld ms", semente, passos, relogio.elapsed());
    QStringList nuncaPassou;
    for (const QString &o : operacoes()) {
        const std::array<int, 3> c = contagem.value(o);
        qInfo("  %s: %d passaram, %d recusadas, %d sem nada a fazer", qPrintable(o), c[0], c[1], c[2]);
        if (c[0] == 0)
            nuncaPassou
                << QStringLiteral("%1 nunca passou (%2 recusadas, %3 sem nada a fazer)").arg(o).arg(c[1]).arg(c[2]);
    }
    // CI's walk goes through every operation at least once: one always refused is a fault.
    if (semente == sementeFixa && passos >= passosFixa && !nuncaPassou.isEmpty())
        return falha(nuncaPassou);
}

TALISCAR_TEST(TestPasseio)
#include "tst_passeio.moc"
