#pragma once

#include "Database.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

// What the commands beside the program (the database update, the new shop's database) connect
// to: the server, database and port of sys.txt, banco.txt and porta.txt beside the program (or
// in the work folder) and the account of [banco] in taliscar.ini, as the program reads them.
struct ConexaoComando {
    DbSettings settings;
    QString senhaAlternativa;
    // "banco em servidor:porta", for messages.
    QString onde() const;
    // For a failed connect to "localhost": that the socket was tried, not the port, and how to use
    // the port. Empty for any other server.
    QString dicaDoSocket() const;
};

// Throws std::runtime_error with the message for the user when the files name no server or an
// unreadable port.
ConexaoComando conexaoDosArquivos();

// Opens the connection; when the server refuses the password (1045) the alternative one, when
// the settings name one, is tried once, and kept for the rest of the run. Throws DbError.
void abreConexao(Database &db, ConexaoComando &conexao);

// The mark of a new shop's database while the new-shop command makes it (see criaBancoDeLoja): a
// database that has a row in it is not finished.
inline const QString TabelaCriacaoInacabada = QStringLiteral("criacao_inacabada");

// Why the connected database is no shop's to update, with what to do, or nothing: one whose
// creation did not finish (told from what it holds), or one without tables.
QString naoEhBancoDeLoja(Database &db, const QString &onde);

// The commands' standard output and error.
QTextStream &saida();
QTextStream &erro();

// How every command starts. It takes no arguments: with --help (or -h), `uso` on the output and 0;
// with anything else, `uso` on the error output and 2. Then the connection files are read into
// `conexao`; where they cannot be, the reason on the error output and 1. Nothing where the
// command goes on.
std::optional<int> inicioDoComando(const QStringList &args, const char *uso, ConexaoComando &conexao);
