/*
 * Reads the connection user and passwords from an INI file, keeping each field's default when its
 * key under banco is absent.
 */
#include "ConfigConexao.h"

#include <QSettings>

ConfigConexao ConfigConexao::ler(const QString &settingsFile)
{
    QSettings ini(settingsFile, QSettings::IniFormat);
    ConfigConexao c;
    c.usuario = ini.value(QStringLiteral("banco/usuario"), c.usuario).toString();
    c.senha = ini.value(QStringLiteral("banco/senha"), c.senha).toString();
    c.senhaAlternativa = ini.value(QStringLiteral("banco/senhaAlternativa"), c.senhaAlternativa).toString();
    return c;
}
