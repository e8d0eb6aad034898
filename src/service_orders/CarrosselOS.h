#pragma once

#include "Tabela.h"

#include <QString>

class Database;

// The workshop queue as the board shows it. A queue row is waiting (released, active, not
// paused, not started), in service (started, not paused, not finished), paused (started and
// paused, not finished) or finished.
struct ResumoCarrossel {
    int atendimento = 0;
    int aguardando = 0;
    int pausados = 0;
    int concluidos = 0; // orders with a service finished today
};
ResumoCarrossel resumoCarrossel(Database &db);

// One row per order and mechanic in service, newest order first, at most 15.
Tabela servicosEmAtendimento(Database &db);
// One row per order, newest first.
Tabela servicosAguardando(Database &db);
Tabela servicosPausados(Database &db);
// Every queue row of the order, by description.
Tabela itensServicoPedido(Database &db, qint64 numped);

// Whether the user may start and un-pause services, as stored now (a right taken away on
// another workstation counts at once).
bool podeControlarCarrossel(Database &db, const QString &codUsuario);

struct QuemCarrossel {
    QString codUsuario;     // the logged-in user's code
    QString usuario;        // the logged-in user's name
    QString codFuncionario; // the user's employee code
};
// Takes the order out of pause: every queue row of it is stamped with the return, finished
// rows too. Throws Recusa "Usuário sem acesso à rotina" without the right.
void retiraDaPausa(Database &db, qint64 numped, const QuemCarrossel &quem);

// The start dialog: the order's queue rows with their state ("FINALIZADO", "INICIADO",
// "NAO INICIADO") and the active mechanics who earn commission.
Tabela servicosParaIniciar(Database &db, qint64 numped);
Tabela mecanicosCarrossel(Database &db);
// Starts the item's service with the mechanic: now, unless another workstation started it
// or gave it a mechanic first (then nothing changes). Returns whether it was started. Throws
// Recusa "Usuário sem acesso à rotina" without the right.
bool iniciaServico(Database &db, qint64 coditem, qint64 codfunc, const QString &mecanico, const QString &codUsuario);
