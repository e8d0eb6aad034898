/*
 * Command-line entry of the bench. It either runs as one of the start-up children, or parses
 * options, builds a Bench and prints one row of timings per chosen scenario. For each scenario it
 * sets the scenario's best statement, calls its measure and can print the statements it ran. It
 * times the best statement when the result lacks that figure, then prints the row. An error in one
 * scenario is printed on that scenario's row and sets status 1. Errors outside the loop, such as a
 * failed connection, go to stderr with status 1, and bad options end with status 2.
 */
#include "Bench.h"
#include "ListagemPdf.h"
#include "Startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <cstring>

namespace {

void printRow(QTextStream &out, const QStringList &cells)
{
    // Negative widths mean left-aligned, positive right-aligned. The name column takes 22
    // characters on the left and the six figure columns 9 to 11 on the right.
    static const int widths[] = {-22, 11, 11, 11, 9, 9, 9};
    for (int i = 0; i < 7; ++i) {
        const int w = widths[i];
        // cells.value gives an empty string past the list's end, so the seven-cell header row
        // leaves the last column blank.
        out << qSetFieldWidth(qAbs(w)) << (w < 0 ? Qt::left : Qt::right) << cells.value(i)
            << qSetFieldWidth(0) << (i == 0 ? "" : " ");
    }
    // The eighth cell, the reference text, goes unpadded at the end of the line.
    out << cells.value(7) << Qt::endl;
}

QString figure(double ms)
{
    // A negative value marks a figure that was not measured and prints as a dash. Other values
    // print with one decimal, e.g. 12.345 prints 12.3.
    return ms < 0 ? QStringLiteral("-") : QString::number(ms, 'f', 1);
}

// A ratio is shown only over a reference that took measurable time.
QString ratio(double programMs, double referenceMs)
{
    // For example, 30 over 12 prints 2.50x. Any reference under 0.05 ms, including the negative
    // unmeasured value, prints a dash.
    return referenceMs < 0.05 ? QStringLiteral("-") : QString::number(programMs / referenceMs, 'f', 2) + QLatin1Char('x');
}

void printResult(QTextStream &out, const QString &name, const Result &r, int runs)
{
    QString reference = r.reference;
    // Verdict results put their run count and both minimums ahead of the reference text.
    if (r.verdict)
        reference = QStringLiteral("%1 runs; min %2 / %3 ms; ").arg(runs).arg(figure(r.programMinMs), figure(r.bestMinMs)) +
                    reference;
    // The fastest runs against the best's, or the client's where the scenario has no best.
    const double fastest = r.bestMinMs >= 0 ? r.bestMinMs : r.clientMinMs;
    // x min is printed only when both fastest figures were measured.
    const bool mins = r.programMinMs >= 0 && fastest >= 0;
    printRow(out, {name, figure(r.programMs), figure(r.clientMs), figure(r.bestMs), ratio(r.programMs, r.clientMs),
                   ratio(r.programMs, r.bestMs), mins ? ratio(r.programMinMs, fastest) : QStringLiteral("-"),
                   reference});
}

} // namespace

int main(int argc, char *argv[])
{
    // A child makes its own application object, as the program it stands for does.
    if (argc > 1 && std::strcmp(argv[1], "--child-startup") == 0)
        return childStartup(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--child-bare") == 0)
        return childBare(argc, argv);

    // Set before the QApplication is built, since the platform is chosen then; a value already in
    // the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times the program's code paths on a generated shop (scripts/gen-data) against the mariadb client, "
        "and its start-up against a bare Qt program. Connection: TALISCAR_DB_SOCKET or TALISCAR_DB_HOST and "
        "TALISCAR_DB_PORT, TALISCAR_DB_USER, TALISCAR_DB_PASSWORD."));
    parser.addHelpOption();
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("Generated database."),
                                      QStringLiteral("name"), QStringLiteral("taliscar_gen"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Runs of each side; the median counts."),
                                  QStringLiteral("n"), QStringLiteral("7"));
    const QCommandLineOption verdictRuns(
        QStringLiteral("verdict-runs"),
        QStringLiteral("Runs of the start-up and the till closing, whose median and fastest run both count."),
        QStringLiteral("n"), QStringLiteral("15"));
    const QCommandLineOption only(QStringLiteral("scenario"), QStringLiteral("Run only this scenario."),
                                  QStringLiteral("name"));
    const QCommandLineOption list(QStringLiteral("list"), QStringLiteral("Print the scenario names."));
    const QCommandLineOption statements(QStringLiteral("statements"),
                                        QStringLiteral("Print the statements each scenario ran, to write its best one."));
    const QCommandLineOption pdf(
        QStringLiteral("pdf-listagem-simples"),
        QStringLiteral("Save the desk's simple listing of every open title to this PDF, and time nothing else."),
        QStringLiteral("file"));
    parser.addOptions({database, runs, verdictRuns, only, list, statements, pdf});
    // process handles --help and unknown options itself, ending the program before any connection.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    if (parser.isSet(list)) {
        for (const Scenario &s : scenarios())
            out << s.name << Qt::endl;
        return 0;
    }
    QList<Scenario> chosen;
    // Without --scenario every scenario is chosen. With it, only an exact name match is chosen, so
    // a misspelt name leaves the list empty and ends with status 2.
    for (const Scenario &s : scenarios())
        if (!parser.isSet(only) || s.name == parser.value(only))
            chosen.append(s);
    if (chosen.isEmpty()) {
        err << "unknown scenario: " << parser.value(only) << Qt::endl;
        return 2;
    }

    // Connection settings come from the environment variables named in the description; the
    // options then override the database name and the run counts.
    BenchSettings settings = BenchSettings::fromEnvironment();
    settings.db.database = parser.value(database);
    bool ok = false;
    settings.runs = parser.value(runs).toInt(&ok);
    // toInt leaves ok false on text such as "abc". Non-numbers and numbers below 1 are both
    // rejected before any connection is made.
    if (!ok || settings.runs < 1) {
        err << "--runs takes a number from 1 up" << Qt::endl;
        return 2;
    }
    settings.verdictRuns = parser.value(verdictRuns).toInt(&ok);
    if (!ok || settings.verdictRuns < 1) {
        err << "--verdict-runs takes a number from 1 up" << Qt::endl;
        return 2;
    }

    try {
        Bench bench(settings);
        // The PDF option replaces the timing table entirely and prints no header.
        if (parser.isSet(pdf)) {
            salvaListagemSimplesPdf(bench, parser.value(pdf), out);
            return 0;
        }
        out << "database " << settings.db.database << ", median of " << settings.runs << " runs; the mariadb client "
            << "is timed by the server's clock in its session, its start and connection left out (it reads "
            << QString::number(bench.clientEmptyMs(), 'f', 1) << " ms with no statement)" << Qt::endl;
        out << "client: the mariadb client running the program's statements; best: the best statement for the same "
               "rows; x: the program's median time over each; x min: the program's fastest run over the best's (the "
               "client's where there is no best). "
               "The sides take turns run by run, each run on a connection of its own"
            << Qt::endl;
        printRow(out, {QStringLiteral("scenario"), QStringLiteral("program ms"), QStringLiteral("client ms"),
                       QStringLiteral("best ms"), QStringLiteral("x client"), QStringLiteral("x best"),
                       QStringLiteral("x min")});
        int status = 0;
        for (const Scenario &s : std::as_const(chosen)) {
            try {
                // The best statement is set before measure runs, so each scenario sees its own
                // best rather than the previous scenario's.
                bench.setBest(s.best);
                Result r = s.measure(bench);
                if (parser.isSet(statements))
                    for (const QString &sql : bench.lastStatements())
                        out << "    " << sql << ';' << Qt::endl;
                if (!s.best.isEmpty()) {
                    // A negative bestMs means the scenario did not time the best itself, so it is
                    // timed here.
                    if (r.bestMs < 0)
                        r.bestMs = bench.bestMs(s.best);
                    // bestExtraMs goes on the median and, when measured, on the minimum. For
                    // example, a best of 4.0 ms with 1.5 extra shows 5.5.
                    r.bestMs += r.bestExtraMs;
                    if (r.bestMinMs >= 0)
                        r.bestMinMs += r.bestExtraMs;
                }
                // The run count is printed only on verdict rows, which ran verdictRuns times.
                printResult(out, s.name, r, r.verdict ? settings.verdictRuns : settings.runs);
            } catch (const std::exception &e) {
                // One broken scenario does not hide the others' figures.
                out << qSetFieldWidth(22) << Qt::left << s.name << qSetFieldWidth(0) << "error: " << e.what()
                    << Qt::endl;
                // Remembered so the program still exits with 1 after printing the remaining
                // scenarios.
                status = 1;
            }
        }
        return status;
    } catch (const std::exception &e) {
        err << e.what() << Qt::endl;
        return 1;
    }
}
