/*
 * Checks test output against a stored golden file, or overwrites that file and passes when
 * TALISCAR_UPDATE_GOLDEN is exactly 1. A mismatch warns with the first differing offset and up to
 * 16 bytes of each side in hex.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// Compares output with a file under tests/printing/golden. With TALISCAR_UPDATE_GOLDEN=1
// the file is written instead, to be reviewed before it is committed.
inline bool matchesGolden(const QString &name, const QByteArray &actual)
{
    const QString path = QStringLiteral(TALISCAR_SOURCE_DIR "/tests/printing/golden/") + name;
    if (qEnvironmentVariableIntValue("TALISCAR_UPDATE_GOLDEN") == 1) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return false;
        out.write(actual);
        return true;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        qWarning("golden file %s missing", qPrintable(path));
        return false;
    }
    const QByteArray expected = in.readAll();
    if (expected == actual)
        return true;
    // i stops at the first unequal byte or at the shorter length, so when one side is a prefix of
    // the other, that side's hex is empty and the other shows its extra bytes.
    qsizetype i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i])
        ++i;
    qWarning("%s differs at byte %lld: expected %s, got %s", qPrintable(name), static_cast<long long>(i),
             expected.mid(i, 16).toHex(' ').constData(), actual.mid(i, 16).toHex(' ').constData());
    return false;
}
