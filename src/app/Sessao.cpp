/*
 * Each accessor returns a function-local static, created on its first call. bancoDados asserts
 * that setBancoDados has already stored a database.
 */
#include "Sessao.h"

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
// Holds a pointer only and never owns the database; the caller keeps it alive.
Database *principal = nullptr;
}

Database &bancoDados()
{
    Q_ASSERT(principal);
    return *principal;
}

void setBancoDados(Database *db)
{
    principal = db;
}
