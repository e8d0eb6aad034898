/*
 * Reads parameter rows for the rest of the program: the cadparametos row with the lowest key and
 * its photos folder, the first paramgerais row, and the current company's row. A missing row
 * becomes an empty Row.
 */
#include "LeParametros.h"

#include "Database.h"

std::optional<Row> primeiraLinhaParametros(Database &db)
{
    return db.row(QStringLiteral("SELECT * FROM cadparametos ORDER BY CodParametos LIMIT 1"));
}

QString pastaFotos(Database &db)
{
    return primeiraLinhaParametros(db).value_or(Row()).text(QStringLiteral("fotos"));
}

Row linhaParamGerais(Database &db)
{
    return db.row(QStringLiteral("SELECT * FROM paramgerais LIMIT 1")).value_or(Row());
}

void recarregaParametros(Database &db, Sessao &sessao)
{
    sessao.qryParametros = db.row(QStringLiteral("SELECT * FROM cadparametos WHERE codfilial = ?"),
                                  {sessao.CodEmpresaAtual})
                               .value_or(Row());
}
