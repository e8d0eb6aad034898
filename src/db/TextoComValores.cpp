#include "TextoComValores.h"

#include "Database.h"
#include "ExecucaoDireta.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace {

QString literalDoValor(const QVariant &v, MYSQL *mysql)
{
    if (nuloComoQt(v))
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toULongLong());
    case QMetaType::Double: {
        // With an exponent the server reads a double, as it reads a bound one: 2.5 written into a
        // whole-number column is then stored as a bound 2.5 is (2), not rounded as a decimal (3).
        QString texto = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        if (!texto.contains(QLatin1Char('e')))
            texto += QLatin1String("e0");
        return texto;
    }
    case QMetaType::QByteArray:
        return QStringLiteral("X'") + QString::fromLatin1(v.toByteArray().toHex()) + QLatin1Char('\'');
    case QMetaType::QDate:
        return QLatin1Char('\'') + v.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
    case QMetaType::QTime:
        return QLatin1Char('\'') + v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char('\'');
    case QMetaType::QDateTime: {
        // The date and time as they read, milliseconds too, as Qt's driver binds them.
        const QDateTime momento = v.toDateTime();
        return QLatin1Char('\'') + momento.date().toString(Qt::ISODate) + QLatin1Char(' ')
            + momento.time().toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char('\'');
    }
    default: {
        // Quoted by the client library, for the link's character set and quoting rules.
        const QByteArray bytes = v.toString().toUtf8();
        QByteArray escapado(bytes.size() * 2 + 1, Qt::Uninitialized);
        if (!mysql)
            throw DbError(QString(), QStringLiteral("o servidor não aceita mais comandos preparados"));
        escapado.truncate(qsizetype(mysql_real_escape_string(mysql, escapado.data(), bytes.constData(), bytes.size())));
        return QLatin1Char('\'') + QString::fromUtf8(escapado) + QLatin1Char('\'');
    }
    }
}

} // namespace

QString comValores(const QString &sql, const QVariantList &values, MYSQL *mysql)
{
    QString texto;
    texto.reserve(sql.size() + 16 * values.size());
    qsizetype proximo = 0;
    QChar aspa;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!aspa.isNull()) {
            // Inside a quoted name or text a "?" is no placeholder; a backslash hides the next one.
            if (c == QLatin1Char('\\') && aspa != QLatin1Char('`') && i + 1 < sql.size())
                texto.append(c).append(sql.at(++i));
            else {
                if (c == aspa)
                    aspa = QChar();
                texto.append(c);
            }
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            aspa = c;
            texto.append(c);
        } else if (c == QLatin1Char('?')) {
            if (proximo >= values.size())
                throw DbError(sql, QStringLiteral("faltam valores para o comando"));
            texto.append(literalDoValor(values.at(proximo++), mysql));
        } else {
            texto.append(c);
        }
    }
    if (proximo != values.size())
        throw DbError(sql, QStringLiteral("sobram valores para o comando"));
    return texto;
}

