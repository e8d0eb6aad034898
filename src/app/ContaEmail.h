#pragma once

#include <QString>
#include <QStringList>

// An SMTP account and the message being prepared on it.
struct ContaEmail {
    QString servidor = QStringLiteral("127.0.0.1");
    int porta = 25;
    bool ssl = false;
    bool tls = false;
    QString usuario;
    QString senha;
    QString remetente;
    QString nomeRemetente;
    QString responderPara;
    bool prioridadeAlta = false;
    bool confirmacaoLeitura = false;

    QStringList para;
    QString assunto;
    QString corpo;
    QStringList anexos;

    // The support account of the installation settings ([suporte] in taliscar.ini).
    static ContaEmail suporte(const QString &settingsFile, const QString &nomeRemetente);
};
