#pragma once

#include "DbFixture.h"

#include <QFile>
#include <QString>

// The golden text kept in the source tree at `relativo`: rewritten with `texto` first when
// TALISCAR_UPDATE_GOLDEN is set (after a deliberate change), then read back for the comparison.
inline QString textoDourado(const QString &relativo, const QString &texto)
{
    const QString caminho = DbFixture::sourcePath(relativo);
    if (qEnvironmentVariableIsSet("TALISCAR_UPDATE_GOLDEN")) {
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly))
            f.write(texto.toUtf8());
    }
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(sem o arquivo %1)").arg(caminho);
}
