#pragma once

#include <QString>

// Installation settings of the connection (taliscar.ini beside the program, section [banco]):
// read by the program and by the database update, which connect alike.
struct ConfigConexao {
    QString usuario = QStringLiteral("root");
    QString senha;
    // Tried once when the server refuses the first; kept for the rest of the run. None unless the
    // settings name one.
    QString senhaAlternativa;

    static ConfigConexao ler(const QString &settingsFile);
};
