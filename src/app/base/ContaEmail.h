#pragma once

#include <QString>
#include <QStringList>

// An SMTP account and the message being prepared on it.
struct ContaEmail {
    QString servidor = QStringLiteral("127.0.0.1");
    int porta = 25;
    // ssl: the session must be encrypted (TLS from the first byte on port 465, STARTTLS on any
    // other); tls: STARTTLS is required. Neither: plain SMTP.
    bool ssl = false;
    bool tls = false;
    bool autentica = true; // logs in when there is a user name
    QString usuario;
    QString senha;
    QString remetente;
    QString nomeRemetente;
    QString responderPara;
    bool prioridadeAlta = false;
    bool confirmacaoLeitura = false;

    QStringList para;
    QStringList copia;
    QStringList copiaOculta;
    QString assunto;
    QString corpo;
    QString html; // an HTML version of the text, sent as its alternative; none when empty
    QString charset = QStringLiteral("UTF-8"); // of subject and text: "UTF-8" or "ISO-8859-1"
    QStringList anexos;                         // file paths

    // The support account of the installation settings ([suporte] in taliscar.ini).
    static ContaEmail suporte(const QString &settingsFile, const QString &nomeRemetente);
};
