#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTest>

#include <functional>

// A file beside the program of a station under test (its connection files, taliscar.ini), written anew.
inline void escreveArquivo(const QString &pasta, const QString &nome, const QString &conteudo)
{
    QFile f(QDir(pasta).filePath(nome));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo.toUtf8());
}

// One of the database commands beside the program (the update, the new shop's database), run as a
// shop runs it: its connection files in `home`, what it reads on its input, what it says.
struct SaidaComando {
    int codigo = -1; // -1: the process did not end by itself
    QString texto;   // its output and errors together
};

// `aoIniciar` learns the process id once it runs. A command still running after two minutes is killed.
inline SaidaComando executaComando(const QString &home, const QString &programa, const QByteArray &entrada = {},
                                   const std::function<void(qint64)> &aoIniciar = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TALISCAR_HOME"), home);
    // The work folder's fall-back connection files are the test's too.
    env.insert(QStringLiteral("XDG_DATA_HOME"), home);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, {});
    if (!p.waitForStarted())
        return {};
    if (aoIniciar)
        aoIniciar(p.processId());
    p.write(entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000))
        p.kill();
    p.waitForFinished();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}
