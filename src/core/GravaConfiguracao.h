#pragma once

#include <QString>
#include <functional>

class QSettings;

// Every write of a settings file (INI) goes through here: taliscar.ini holds the database's
// password, so the file is readable and writable by its owner alone before anything is written
// into it (a new one is made empty with those permissions, an older one is narrowed to them),
// and `grava` then sets its values. False when the file cannot be made, protected or written.
bool gravaConfiguracao(const QString &arquivo, const std::function<void(QSettings &)> &grava);
