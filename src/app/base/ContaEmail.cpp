/*
 * Builds the support mail account from the [suporte] group of an INI settings file, with defaults
 * where keys are missing.
 */
#include "ContaEmail.h"

#include <QSettings>

ContaEmail ContaEmail::suporte(const QString &settingsFile, const QString &nomeRemetente)
{
    QSettings ini(settingsFile, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("suporte"));
    ContaEmail conta;
    conta.remetente = ini.value(QStringLiteral("email")).toString();
    // The login name is the sender address itself.
    conta.usuario = conta.remetente;
    conta.nomeRemetente = nomeRemetente;
    conta.servidor = ini.value(QStringLiteral("servidor"), QString()).toString();
    conta.porta = ini.value(QStringLiteral("porta"), 587).toInt();
    conta.senha = ini.value(QStringLiteral("senha")).toString();
    // Without a responderPara key, replies go to the sender address.
    conta.responderPara = ini.value(QStringLiteral("responderPara"), conta.remetente).toString();
    // STARTTLS is required, not TLS from the first byte, which suits the default port 587.
    conta.tls = true;
    conta.ssl = false;
    conta.prioridadeAlta = true;
    conta.confirmacaoLeitura = true;
    return conta;
}
