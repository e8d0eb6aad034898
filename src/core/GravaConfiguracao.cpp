#include "GravaConfiguracao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

constexpr QFile::Permissions SoDoDono = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

bool gravaConfiguracao(const QString &arquivo, const std::function<void(QSettings &)> &grava)
{
    const QFileInfo info(arquivo);
    if (!info.exists()) {
        if (!QDir().mkpath(info.absolutePath()))
            return false;
        // Made with its permissions: it is never readable by others, not even empty.
        QFile novo(arquivo);
        if (!novo.open(QIODevice::WriteOnly | QIODevice::NewOnly, SoDoDono) && !QFile::exists(arquivo))
            return false;
    }
    if (!QFile::setPermissions(arquivo, SoDoDono))
        return false;
    {
        QSettings ini(arquivo, QSettings::IniFormat);
        grava(ini);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    // The settings are saved into a new file put in the old one's place: its permissions again.
    return QFile::setPermissions(arquivo, SoDoDono);
}
