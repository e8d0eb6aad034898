/*
 * Resolves the program's folders and its settings file: programFolder picks the base, settingsFile
 * sits in it, and folderSetting reads that file anew on each call, with workFolder and
 * monitorFolder adding per-platform defaults.
 */
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace Paths {

namespace {

QString withSeparator(QString folder)
{
    // Either separator counts, so a Windows path keeps its backslash ending.
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

#ifndef Q_OS_WIN
// A folder of the data home ($XDG_DATA_HOME/taliscar/<name>/).
QString dataFolder(const QString &name)
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset or empty XDG_DATA_HOME falls back to ~/.local/share.
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/taliscar/") + name + QLatin1Char('/');
}
#endif

} // namespace

QString programFolder()
{
    const QString home = qEnvironmentVariable("TALISCAR_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    // applicationDirPath needs an application object; without one the current folder is used.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString settingsFile()
{
    return QDir(programFolder()).filePath(QStringLiteral("taliscar.ini"));
}

QString folderSetting(const QString &key, const QString &defaultValue)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    const QString value = settings.value(key).toString();
    // An empty value counts as absent, so a blank setting still gets the default.
    return value.isEmpty() ? defaultValue : value;
}

QString workFolder()
{
#ifdef Q_OS_WIN
    const QString fallback = QStringLiteral("C:\\bkp\\");
#else
    const QString fallback = dataFolder(QStringLiteral("bkp"));
#endif
    return withSeparator(folderSetting(QStringLiteral("pastas/trabalho"), fallback));
}

QString monitorFolder()
{
#ifdef Q_OS_WIN
    const QString fallback = QStringLiteral("C:\\DJSYSTEM\\MONITOR\\");
#else
    const QString fallback = dataFolder(QStringLiteral("monitor"));
#endif
    return withSeparator(folderSetting(QStringLiteral("pastas/monitor"), fallback));
}

} // namespace Paths
