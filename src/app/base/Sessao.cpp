/*
 * Holds the program-wide singletons as function-local statics built on first use, plus a pointer
 * to the one installed connection, which bancoDados() refuses to return until setBancoDados has
 * set it.
 */
#include "Sessao.h"

#include "Database.h"

#include <stdexcept>

Sessao &sessao()
{
    static Sessao instance;
    return instance;
}

Contexto &contexto()
{
    static Contexto instance;
    return instance;
}

LayoutImpressao &layoutImpressao()
{
    static LayoutImpressao instance;
    return instance;
}

namespace {
Database *principal = nullptr;
}

Database &bancoDados()
{
    if (!principal)
        throw std::logic_error("no database connection installed");
    return *principal;
}

void setBancoDados(Database *db)
{
    // Only the pointer is stored, and nothing here deletes it; passing nullptr makes bancoDados()
    // throw again.
    principal = db;
}

std::optional<Row> primeiraEmpresa(Database &db)
{
    return db.row(QStringLiteral("SELECT * FROM cadempresa ORDER BY codempresa LIMIT 1"));
}
