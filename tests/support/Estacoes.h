#pragma once

#include "Falhas.h"
#include "Recusa.h"

#include <QElapsedTimer>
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
// (or after five seconds), the other workstation commits. Returns what `escrita` got, as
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
    QElapsedTimer relogio;
    relogio.start();
    while (!terminou && relogio.elapsed() < 5000) {
        if (conexao != 0 && segunda
                                    .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX"
                                                           " WHERE trx_mysql_thread_id = ? AND trx_state = 'LOCK WAIT'"),
                                            {conexao.load()})
                                    .toInt() > 0)
            break;
        QThread::msleep(20);
    }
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
