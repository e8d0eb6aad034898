/*
 * Takes a machine-wide flock on esquema.lock in the cluster's folder, exclusive in Esquema mode
 * and shared in Corrida mode, and holds it until the object is destroyed. When either environment
 * variable is empty or unset, nothing is opened and the destructor has nothing to close.
 */
#include "TravaEsquema.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

TravaEsquema::TravaEsquema(Modo modo)
{
    const QString pasta = qEnvironmentVariable("TALISCAR_TEST_GALERA_DIR");
    if (pasta.isEmpty() || qEnvironmentVariable("TALISCAR_TEST_DB_NODES").isEmpty())
        return;
    const QByteArray caminho = QFile::encodeName(QDir(pasta).filePath(QStringLiteral("esquema.lock")));
    m_arquivo = ::open(caminho.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_arquivo < 0)
        throw std::runtime_error("cannot open " + caminho.toStdString());
    int r;
    // flock is retried when a signal interrupts the wait, so only a real locking error throws.
    do
        r = ::flock(m_arquivo, modo == Modo::Esquema ? LOCK_EX : LOCK_SH);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        ::close(m_arquivo);
        throw std::runtime_error("cannot lock " + caminho.toStdString());
    }
}

TravaEsquema::~TravaEsquema()
{
    if (m_arquivo >= 0)
        ::close(m_arquivo); // closing the file lets the lock go
}
