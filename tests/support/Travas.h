#pragma once

#include "Database.h"
#include "Espera.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>

// Until the workstation on connection `conexao` (0 while it connects) waits for a row another
// transaction holds, or for a table another link locked (a LOCK TABLES, a backup's read lock), or
// has `terminou`: the point a test means to race it at. `observador` is a connection of the
// test's; false when neither came within EsperaTravada (the station is stuck).
inline bool esperaTravarOuTerminar(Database &observador, const std::atomic<qint64> &conexao,
                                   const std::atomic<bool> &terminou)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!terminou && relogio.elapsed() < EsperaTravada) {
        if (conexao != 0 && observador
                                    .scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM information_schema.INNODB_TRX"
                                                           " WHERE trx_mysql_thread_id = ? AND trx_state = 'LOCK WAIT')"
                                                           " + (SELECT COUNT(*) FROM information_schema.PROCESSLIST"
                                                           " WHERE ID = ? AND STATE LIKE 'Waiting for % lock')"),
                                            {conexao.load(), conexao.load()})
                                    .toInt() > 0)
            return true;
        // The server fills INNODB_TRX anew only when nobody read it for a tenth of a second: read
        // more often, it keeps showing what it held before the station began to wait.
        QThread::msleep(250);
    }
    return terminou;
}
