#pragma once

#include "Database.h"

// The workshop panel that runs beside the program: it starts, pauses and finishes the queued
// services and keeps each order's workshop state, writing the columns the desk and the queue
// board read.
class PainelOficina {
public:
    explicit PainelOficina(Database &db) : m_db(db) {}

    void inicia(qint64 coditem, qint64 codmecanico, const QString &mecanico)
    {
        m_db.execute(QStringLiteral("UPDATE servicos SET dtInicioServ = CURRENT_DATE, hrInicioServ = CURRENT_TIME, codmecanico = ?,"
                                    " mecanico = ?, codfunc = ? WHERE coditem = ?"),
                     {codmecanico, mecanico, codmecanico, coditem});
    }
    void pausa(qint64 coditem)
    {
        m_db.execute(QStringLiteral("UPDATE servicos SET pausado = 'S' WHERE coditem = ?"), {coditem});
    }
    void finaliza(qint64 coditem)
    {
        m_db.execute(QStringLiteral("UPDATE servicos SET dtFimServ = CURRENT_DATE, hrFimServ = CURRENT_TIME WHERE coditem = ?"),
                     {coditem});
    }
    // "A" in service, "P" paused, "C" concluded.
    void estadoDaOrdem(qint64 numped, const QString &estado)
    {
        m_db.execute(QStringLiteral("UPDATE pedido SET StatusServico = ? WHERE numped = ?"), {estado, numped});
    }
    // The customer was called: the flag the desk raised is lowered.
    void chamouCliente(qint64 numped)
    {
        m_db.execute(QStringLiteral("UPDATE pedido SET chamarcliente = FALSE WHERE numped = ?"), {numped});
    }

private:
    Database &m_db;
};
