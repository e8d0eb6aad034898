#pragma once

#include <QProcess>
#include <QString>

// One part of an .xlsx package (a zip file), as text.
inline QString parteXlsx(const QString &xlsx, const QString &nome)
{
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys,zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))"),
             xlsx, nome});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}
