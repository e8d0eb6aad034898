/*
 * Reads the port, database and server names from one-line text files, looking in the program
 * folder first and then in the work folder.
 */
#include "ConnectionFiles.h"

#include "TextHelpers.h"

#include <QDir>
#include <QFile>

std::optional<QString> firstLineOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray line = file.readLine();
    // The newline is dropped first, then a carriage return, so "abc\r\n" gives "abc".
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

ConnectionFiles readConnectionFiles(const QString &programFolder, const QString &workFolder)
{
    const QDir program(programFolder);
    const QDir work(workFolder);
    auto inEither = [&](const QString &name) {
        auto value = firstLineOf(program.filePath(name));
        return value ? value : firstLineOf(work.filePath(name));
    };

    ConnectionFiles files;
    if (auto portText = inEither(QStringLiteral("porta.txt"))) {
        bool ok = false;
        // When no digits are left, or too many for an int, toInt fails and portUnreadable is set
        // instead of port.
        const int port = SoNumeros(*portText).toInt(&ok);
        if (ok)
            files.port = port;
        else
            files.portUnreadable = true;
    }
    files.database = firstLineOf(program.filePath(QStringLiteral("banco.txt")));
    files.server = inEither(QStringLiteral("sys.txt"));
    return files;
}
