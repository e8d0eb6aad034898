#pragma once

#include "Row.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class Database;

// A right of a profile that its window offers as a check box: "S" allowed, "N" refused.
struct DireitoPerfil {
    QString coluna;
    QString rotulo;
    int pagina; // 0 "Cadastros", 1 "Operações", 2 "Relatórios", 3 "Análises"
};

const QList<DireitoPerfil> &direitosPerfil();
const QStringList &paginasDireitos();

// Every profile, by code.
QList<Row> listaPerfis(Database &db);
std::optional<Row> perfil(Database &db, qint64 codperfil);

// Saves a profile's name and the offered rights (ticked "S", anything else "N"), into the
// given profile or a new one. Rights the window does not offer are left as they are.
// Returns the profile's code.
qint64 salvaPerfil(Database &db, std::optional<qint64> codperfil, const QString &nome,
                   const QHash<QString, bool> &marcados);
