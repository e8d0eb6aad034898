#include "Suporte.h"

#include <QSettings>
#include <QUrlQuery>

ContatoSuporte contatoSuporte(const QString &settingsFile)
{
    const QSettings ini(settingsFile, QSettings::IniFormat);
    return ContatoSuporte{ini.value(QStringLiteral("suporte/telefones")).toString(),
                          ini.value(QStringLiteral("suporte/financeiro")).toString(),
                          ini.value(QStringLiteral("suporte/contato")).toString()};
}

QUrl linkDeContato(const QString &endereco)
{
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    link.setPath(endereco.trimmed());
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("subject"), QStringLiteral("A respeito do sistema."));
    link.setQuery(consulta);
    return link;
}
