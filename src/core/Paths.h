#pragma once

#include <QString>

// Where the program keeps and finds its files.
namespace Paths {

// The folder of the running program; TALISCAR_HOME overrides it.
QString programFolder();
// The installation settings file beside the program ("taliscar.ini").
QString settingsFile();
// The work folder (backups, fall-back connection files, report copies): the setting
// "pastas/trabalho" of the installation settings, else "C:\bkp\" on Windows and
// $XDG_DATA_HOME/taliscar/bkp elsewhere. Always ends with a separator.
QString workFolder();
// The fiscal-printer monitor's drop folder for pre-sale files: the setting "pastas/monitor",
// else "C:\DJSYSTEM\MONITOR\" on Windows and $XDG_DATA_HOME/taliscar/monitor elsewhere.
// Always ends with a separator.
QString monitorFolder();
// A folder setting of the installation settings, with its default when absent.
QString folderSetting(const QString &key, const QString &defaultValue);

} // namespace Paths
