#pragma once

#include "ConexaoComando.h"
#include "Database.h"
#include "Migracoes.h"

#include <QList>
#include <QString>
#include <QTextStream>

// What a new shop's database is made of: the tables, the migrations (recorded, as the update
// records them) and the first day's rows (which read @senha_admin).
struct ArquivosDaLoja {
    QString esquema;
    QList<Migracao> migracoes;
    QString primeiroDia;
};

// Makes the new shop's database that `conexao` names, with the first user ADMIN holding
// `senhaGuardada` (the stored form of its password); returns the command's exit code.
//
// The mark of an unfinished creation (TabelaCriacaoInacabada) is made with its one row before the
// tables, and that row is deleted in the transaction of the first day's rows: a database is
// complete exactly when it has no mark row. The empty table stays: a run that found the database
// empty a moment before cannot make a mark of its own over a finished shop. The row names the run that makes the
// database (so a second run beside it refuses) and whether the command made the database itself or found it made empty
// (kept across remakes: a failed run drops only what the command made). A marked database whose run is gone, or whose
// row names no run, is made anew, unless it holds rows the set-up does not write: that one is never dropped, whatever
// its row says.
int criaBancoDeLoja(ConexaoComando conexao, const QString &senhaGuardada, const ArquivosDaLoja &arquivos,
                    QTextStream &saida, QTextStream &erro);

// Why the connected database (DATABASE()) is not one to work on yet: a creation that did not
// finish, or runs now, told from what the database holds, with what to do. Empty when it has no
// mark row.
QString criacaoInacabada(Database &db, const QString &onde);
