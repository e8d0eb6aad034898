/*
 * Reads the support contact from the "suporte" group of an INI file, then builds the credits text
 * and a mailto link with a fixed subject.
 */
#include "Suporte.h"

#include <QSettings>
#include <QUrlQuery>

ContatoSuporte contatoSuporte(const QString &settingsFile)
{
    // Keys that are missing give empty strings, except nome, which falls back to a fixed team
    // name.
    const QSettings ini(settingsFile, QSettings::IniFormat);
    return ContatoSuporte{ini.value(QStringLiteral("suporte/telefones")).toString(),
                          ini.value(QStringLiteral("suporte/financeiro")).toString(),
                          ini.value(QStringLiteral("suporte/contato")).toString(),
                          ini.value(QStringLiteral("suporte/nome"), QStringLiteral("Equipe Taliscar")).toString(),
                          ini.value(QStringLiteral("suporte/site")).toString(),
                          ini.value(QStringLiteral("suporte/imagemLogin")).toString()};
}

QString creditos(const ContatoSuporte &contato)
{
    // Blank values are skipped and the rest are trimmed. For example, nome "A", an empty site and
    // telefones " 1 " give "DESENVOLVIDO PELA:\nA\n1".
    QStringList linhas{QStringLiteral("DESENVOLVIDO PELA:")};
    for (const QString &valor : {contato.nome, contato.site, contato.telefones})
        if (!valor.trimmed().isEmpty())
            linhas.append(valor.trimmed());
    return linhas.join(QLatin1Char('\n'));
}

QUrl linkDeContato(const QString &endereco)
{
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    // The address goes into the path and the subject into the query, and QUrlQuery encodes the
    // subject's spaces.
    link.setPath(endereco.trimmed());
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("subject"), QStringLiteral("A respeito do sistema."));
    link.setQuery(consulta);
    return link;
}
