#pragma once

#include "Database.h"

// The table the tests of a unit's outcome write in: row 1 of `unidade`, whose value a unit
// changes, beside the marks' table.

inline void criaUnidadeDeTeste(Database &db)
{
    db.execute(QStringLiteral("CREATE TABLE unidade (id INT AUTO_INCREMENT PRIMARY KEY, valor INT NOT NULL)"
                              " ENGINE=InnoDB"));
}

// Row 1 at 0, and no mark.
inline void recomecaUnidadeDeTeste(Database &db)
{
    db.execute(QStringLiteral("DELETE FROM unidade"));
    db.execute(QStringLiteral("DELETE FROM gravacoes"));
    db.execute(QStringLiteral("INSERT INTO unidade (id, valor) VALUES (1, 0)"));
}

inline int valorDaUnidade(Database &db)
{
    return db.scalar(QStringLiteral("SELECT valor FROM unidade WHERE id = 1")).toInt();
}
