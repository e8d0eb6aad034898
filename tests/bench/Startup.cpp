/*
 * Times how long the program takes from process spawn to its login window, against a bare Qt
 * program that shows a dialog. compareStartup writes connection files into a temporary folder.
 * timeChild then relaunches this same executable with a child flag and TALISCAR_HOME pointing at
 * that folder, and reads its output until the shown line appears. Inside a child, reportWhenShown
 * polls for the first modal dialog, prints the line if the dialog is the expected type, and
 * rejects it so the child can finish. Warm-up runs come first; the two children then alternate for
 * verdictRuns rounds, and their medians and minimums fill the Result.
 */
#include "Startup.h"

#include "Aplicacao.h"
#include "Bench.h"
#include "ULogin.h"
#include "UPartida.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <stdexcept>

namespace {

// The parent searches for the whole line, newline included, so a partial read such as "sho" never
// matches.
const QByteArray ShownLine = QByteArrayLiteral("shown\n");

// Once a modal window is up: reports it when it is the expected one, and closes it either way.
// Another window first (a connection warning, say) goes to stderr, so the run fails with its text.
template <class Window> void reportWhenShown()
{
    // Parented to qApp, so the application object must already exist. An interval of zero fires on
    // every pass of the event loop, so a modal dialog is seen as soon as it is up.
    auto *poll = new QTimer(qApp);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!modal)
            return;
        // Stopping at the first modal dialog found means only that one window is ever judged.
        poll->stop();
        if (qobject_cast<Window *>(modal)) {
            std::fputs(ShownLine.constData(), stdout);
            std::fflush(stdout);
        } else {
            const auto *box = qobject_cast<QMessageBox *>(modal);
            // A message box is reported by its text and any other dialog by its class name;
            // timeChild puts this stderr text into its error.
            std::fprintf(stderr, "unexpected window: %s\n",
                         qPrintable(box ? box->text() : modal->metaObject()->className()));
        }
        // Rejecting ends the dialog's modal loop whichever window it was, so the child can go on
        // to exit.
        modal->reject();
    });
    poll->start();
}

void writeLine(const QString &path, const QString &text)
{
    QFile file(path);
    // Truncate replaces earlier contents. A failed open or write throws, so no child is spawned
    // against incomplete files.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8() + '\n') < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The files an installation keeps beside the program, pointing at the bench's database.
void writeInstallation(const QString &folder, const BenchSettings &settings)
{
    writeLine(QDir(folder).filePath(QStringLiteral("sys.txt")), settings.db.host);
    writeLine(QDir(folder).filePath(QStringLiteral("porta.txt")), QString::number(settings.db.port));
    writeLine(QDir(folder).filePath(QStringLiteral("banco.txt")), settings.db.database);
    // User, password and a work folder go into an INI file beside the three plain-text files. The
    // work folder is a bkp path inside the same temporary folder.
    QSettings ini(QDir(folder).filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("banco/usuario"), settings.db.user);
    ini.setValue(QStringLiteral("banco/senha"), settings.db.password);
    ini.setValue(QStringLiteral("pastas/trabalho"), QDir(folder).filePath(QStringLiteral("bkp")));
    // sync writes the file now, so status reports a failure here rather than silently at
    // destruction.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw std::runtime_error("cannot write taliscar.ini in " + folder.toStdString());
}

// Milliseconds from spawning a child to its "shown" line.
double timeChild(const QString &mode, const QString &home)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TALISCAR_HOME"), home);
    // Both children get the offscreen platform, so they need no display and pay the same platform
    // cost.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    QElapsedTimer timer;
    // The timer starts before the spawn, so process creation and library loading are counted.
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    QByteArray out;
    double ms = -1;
    // Output arrives in pieces, so it is accumulated before searching. The loop ends at the
    // marker, or when a minute passes with no output.
    while (ms < 0 && child.waitForReadyRead(60000)) {
        out += child.readAllStandardOutput();
        if (out.contains(ShownLine))
            ms = timer.nsecsElapsed() / 1e6;
    }
    // The child is still awaited after the marker so its exit status can be checked; one still
    // running after a minute is killed.
    if (!child.waitForFinished(60000))
        child.kill();
    // A run counts only if the marker came and the child exited normally with code 0. Otherwise
    // the child's stderr becomes the error text.
    if (ms < 0 || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("%1 failed (exit %2): %3")
                                     .arg(mode)
                                     .arg(child.exitCode())
                                     .arg(QString::fromLocal8Bit(child.readAllStandardError().trimmed()))
                                     .toStdString());
    return ms;
}

} // namespace

int childStartup(int &argc, char **argv)
{
    Aplicacao app(argc, argv);
    Partida partida(app);
    // Set up after the application exists and before the login is shown, so the poller fires
    // inside that window's modal loop.
    reportWhenShown<TLogin>();
    // A failed FormCreate returns 1 without the marker, so timeChild throws for this run.
    if (!partida.principal().FormCreate())
        return 1;
    partida.principal().mostraLogin();
    return 0;
}

int childBare(int &argc, char **argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    reportWhenShown<QDialog>();
    // exec runs the event loop the poller needs; the poller rejects the dialog, so exec returns.
    dialog.exec();
    return 0;
}

Result compareStartup(Bench &bench)
{
    // The folder and its files are removed when home goes out of scope, after every child has run.
    QTemporaryDir home;
    if (!home.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    writeInstallation(home.path(), bench.settings());
    const QString program = QStringLiteral("--child-startup");
    const QString bare = QStringLiteral("--child-bare");
    // A first run of each loads the libraries and fonts into the page cache.
    timeChild(program, home.path());
    timeChild(bare, home.path());
    QList<double> programMs;
    QList<double> bareMs;
    // The children alternate each round, so a slow spell on the machine hits both sides alike. For
    // example, 15 verdict runs give 15 timed runs of each, plus one warm-up each.
    for (int i = 0; i < bench.settings().verdictRuns; ++i) {
        programMs.append(timeChild(program, home.path()));
        bareMs.append(timeChild(bare, home.path()));
    }
    Result r;
    r.programMs = median(programMs);
    r.programMinMs = minimum(programMs);
    r.bestMs = median(bareMs);
    r.bestMinMs = minimum(bareMs);
    // verdict makes printResult show the run count and both minimums; the bare dialog's figures
    // fill the best columns.
    r.verdict = true;
    r.reference = QStringLiteral("best: a bare Qt dialog");
    return r;
}
