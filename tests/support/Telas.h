#pragma once

#include <QDir>
#include <QWidget>

// With TALISCAR_TELAS naming a folder, window tests leave a picture of the window there, so
// a person can look at how it is laid out.
inline void fotografa(QWidget &janela, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    if (!pasta.isEmpty())
        janela.grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}
