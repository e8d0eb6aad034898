#include "RawClient.h"

#include "Bench.h"

#include <QDate>
#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QTime>
#include <stdexcept>

namespace {

QString quoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('\'');
    for (const QChar c : text) {
        if (c == QChar(0)) {
            out += QStringLiteral("\\0");
            continue;
        }
        if (c == QLatin1Char('\\') || c == QLatin1Char('\''))
            out += QLatin1Char('\\');
        out += c;
    }
    out += QLatin1Char('\'');
    return out;
}

} // namespace

QString literal(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        // Every digit, and an exponent so the server reads a DOUBLE as it does a bound one, not a DECIMAL.
        return QString::number(value.toDouble(), 'e', 16);
    case QMetaType::QDate:
        return quoted(value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QMetaType::QTime:
        return quoted(value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")));
    case QMetaType::QDateTime:
        return quoted(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return bytes.isEmpty() ? QStringLiteral("''") : QStringLiteral("X'%1'").arg(QString::fromLatin1(bytes.toHex()));
    }
    default:
        return quoted(value.toString());
    }
}

QString literalSql(const QString &sql, const QVariantList &values)
{
    QString out;
    out.reserve(sql.size() + 16 * values.size());
    QChar quote; // the quote we are inside of, if any
    qsizetype next = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            out += c;
            if (c == QLatin1Char('\\') && quote != QLatin1Char('`') && i + 1 < sql.size())
                out += sql.at(++i);
            else if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            out += c;
        } else if (c == QLatin1Char('?')) {
            if (next >= values.size())
                throw std::runtime_error("more placeholders than values in: " + sql.toStdString());
            out += literal(values.at(next++));
        } else {
            out += c;
        }
    }
    if (next != values.size())
        throw std::runtime_error("more values than placeholders in: " + sql.toStdString());
    return out;
}

void StatementRecorder::aboutToRun(Database &, const QString &sql, const QVariantList &values)
{
    // A unit's mark is a random key of its own: replayed as recorded, the client's second run would
    // repeat the first one's key. The client writes a new one each run, at the same cost.
    if (sql.contains(QLatin1String("INSERT INTO gravacoes"))) {
        static const QRegularExpression marca(QStringLiteral("X'[0-9a-fA-F]*'|\\?"));
        m_statements.append(QString(sql).replace(marca, QLatin1String("RANDOM_BYTES(16)")));
        return;
    }
    m_statements.append(literalSql(sql, values));
}

QString runClient(const BenchSettings &settings, const QString &script)
{
    QStringList args{QStringLiteral("--no-defaults"), QStringLiteral("--batch"),
                     QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("--user=") + settings.db.user,
                     QStringLiteral("--database=") + settings.db.database};
    if (settings.socket.isEmpty())
        args << QStringLiteral("--protocol=TCP") << QStringLiteral("--host=") + settings.db.host
             << QStringLiteral("--port=%1").arg(settings.db.port);
    else
        args << QStringLiteral("--socket=") + settings.socket;
    // A script longer than a command line may hold (a closing's thousands of statements) goes
    // through the standard input.
    const bool pelaEntrada = script.size() > 100000;
    if (!pelaEntrada)
        args << QStringLiteral("-e") << script;

    QProcess client;
    // The password travels in the environment, not on a command line others can read.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MYSQL_PWD"), settings.db.password);
    client.setProcessEnvironment(env);
    client.start(QStringLiteral("mariadb"), args);
    if (!client.waitForStarted(-1))
        throw std::runtime_error("cannot start the mariadb client: " + client.errorString().toStdString());
    if (pelaEntrada) {
        client.write(script.toUtf8());
        client.closeWriteChannel();
    }
    // Only the tail is kept: a long listing's rows are read as they come and dropped.
    constexpr qsizetype guardado = 4096;
    QByteArray fim;
    const auto guarda = [&] {
        fim += client.readAllStandardOutput();
        if (fim.size() > guardado)
            fim = fim.last(guardado);
    };
    while (client.waitForReadyRead(-1))
        guarda();
    client.waitForFinished(-1);
    guarda();
    if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        throw std::runtime_error("mariadb client: " + client.readAllStandardError().trimmed().toStdString());
    const QByteArray linhas = fim.trimmed();
    return QString::fromUtf8(linhas.mid(linhas.lastIndexOf('\n') + 1));
}
