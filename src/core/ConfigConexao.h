#pragma once

#include <QString>

// Installation settings of the connection (taliscar.ini beside the program, section [banco]):
// read by the program and by the database update, which connect alike.
struct ConfigConexao {
    QString usuario = QStringLiteral("root");
    QString senha;
    // Tried once when the first connect of a run fails; kept for the rest of the run.
    QString senhaAlternativa = QStringLiteral("4062819");

    static ConfigConexao ler(const QString &settingsFile);
};
