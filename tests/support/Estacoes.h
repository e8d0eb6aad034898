#pragma once

#include "Espera.h"
#include "Falhas.h"
#include "Recusa.h"
#include "Travas.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <functional>
#include <thread>

// Runs `operacao` from `estacoes` workstations at once (emParalelo) and returns what each one
// got: "" when the operation went through, the message of its refusal, or "erro: " and the
// error for anything else.
inline QStringList resultadosEmParalelo(const DbSettings &settings, int estacoes,
                                        const std::function<void(Database &db, int estacao)> &operacao)
{
    QStringList recusas(estacoes);
    const QStringList erros = emParalelo(settings, estacoes, [&](Database &db, int estacao) {
        try {
            operacao(db, estacao);
        } catch (const Recusa &r) {
            recusas[estacao] = r.mensagem;
        }
    });
    for (int i = 0; i < estacoes; ++i)
        if (!erros.at(i).isEmpty())
            recusas[i] = QStringLiteral("erro: ") + erros.at(i);
    return recusas;
}

// What `estacoes` workstations doing one thing at once should get, in the order emOrdem gives:
// one went through (""), the others were refused with `recusa`.
inline QStringList umFezOsOutrosSouberam(const QString &recusa, int estacoes = 4)
{
    QStringList r(estacoes, recusa);
    r[0] = QString();
    return r;
}
inline QStringList emOrdem(QStringList resultados)
{
    resultados.sort();
    return resultados;
}

// Another workstation begins a transaction with `outra` and keeps it open while this one runs
// `escrita` on a connection of its own; once `escrita` waits for a row that transaction holds
// (or ended without waiting), the other workstation commits. Returns what `escrita` got, as
// resultadosEmParalelo does.
inline QString depoisDaOutraEstacao(const DbSettings &settings, const std::function<void(Database &db)> &outra,
                                    const std::function<void(Database &db)> &escrita)
{
    Database segunda(QStringLiteral("outra-estacao"));
    segunda.open(settings);
    Transaction t(segunda);
    outra(segunda);
    std::atomic<qint64> conexao{0};
    std::atomic<bool> terminou{false};
    QString resultado;
    std::thread estacao([&] {
        Database db(QStringLiteral("esta-estacao"));
        try {
            db.open(settings);
            conexao = db.connectionId();
            escrita(db);
        } catch (const Recusa &r) {
            resultado = r.mensagem;
        } catch (const std::exception &e) {
            resultado = QStringLiteral("erro: ") + QString::fromUtf8(e.what());
        }
        terminou = true;
    });
    // A failure below lets the other workstation's transaction go before the station is waited for.
    const auto junta = qScopeGuard([&] {
        if (!estacao.joinable())
            return;
        segunda.close();
        estacao.join();
    });
    if (!esperaTravarOuTerminar(segunda, conexao, terminou))
        qWarning("a estação ficou %d s sem esperar pela outra nem terminar", EsperaTravada / 1000);
    t.commit();
    estacao.join();
    return resultado;
}

// The refusal of a write to an order that another workstation invoiced, cancelled or deleted.
inline const QString &pedidoEncerradoFora()
{
    static const QString m = QStringLiteral("Este pedido já foi faturado/cancelado em outra estação.");
    return m;
}

// The ways an order can be closed elsewhere while a window holds it, as the rows of a test
// with the column "estado"; encerraPedidoFora closes it so.
inline void linhasPedidoEncerrado()
{
    QTest::addColumn<QString>("estado");
    QTest::newRow("invoiced by the cashier") << QStringLiteral("faturado");
    QTest::newRow("cancelled") << QStringLiteral("cancelado");
    QTest::newRow("deleted") << QStringLiteral("excluido");
}
inline void encerraPedidoFora(Database &db, qint64 numped, const QString &estado)
{
    if (estado == QLatin1String("faturado"))
        db.execute(QStringLiteral("UPDATE pedido SET dtfatura = CURRENT_DATE WHERE numped = ?"), {numped});
    else if (estado == QLatin1String("cancelado"))
        db.execute(QStringLiteral("UPDATE pedido SET dtcancel = CURRENT_DATE WHERE numped = ?"), {numped});
    else
        db.execute(QStringLiteral("DELETE FROM pedido WHERE numped = ?"), {numped});
}

// Runs each named write on an order closed elsewhere: each must be refused with
// pedidoEncerradoFora() and leave `tabelas` as they were. Returns what went otherwise.
inline QStringList escritasNoPedidoEncerrado(Database &db, const QStringList &tabelas,
                                             const QList<std::pair<const char *, std::function<void()>>> &escritas)
{
    QStringList defeitos;
    const QString antes = impressaoDigital(db, tabelas);
    for (const auto &[nome, escrita] : escritas) {
        const QString n = QString::fromLatin1(nome);
        try {
            escrita();
            defeitos << n + QStringLiteral(": gravou");
        } catch (const Recusa &r) {
            if (r.mensagem != pedidoEncerradoFora())
                defeitos << n + QStringLiteral(": ") + r.mensagem;
        }
        if (impressaoDigital(db, tabelas) != antes)
            defeitos << n + QStringLiteral(": as tabelas mudaram");
    }
    return defeitos;
}
