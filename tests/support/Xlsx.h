#pragma once

#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// One part of an .xlsx package (a zip file), as text.
inline QString parteXlsx(const QString &xlsx, const QString &nome)
{
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys,zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))"),
             xlsx, nome});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One cell of the first sheet of an .xlsx as the file holds it: its kind ("s" shared text, "n"
// a number, "" no value), its stored value and the number format of its style.
struct CelulaXlsx {
    QString tipo;
    QString valor;
    QString formato;
};

inline CelulaXlsx celulaXlsx(const QString &xlsx, const QString &referencia)
{
    const QString folha = parteXlsx(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString estilos = parteXlsx(xlsx, QStringLiteral("xl/styles.xml"));
    CelulaXlsx c;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<c r=\"%1\"([^>]*?)(/>|>(.*?)</c>)").arg(referencia)).match(folha);
    if (!m.hasMatch())
        return c;
    const QString atributos = m.captured(1);
    const auto atributo = [&atributos](const char *nome) {
        return QRegularExpression(QStringLiteral(" %1=\"([^\"]*)\"").arg(QLatin1String(nome)))
            .match(atributos)
            .captured(1);
    };
    c.valor = QRegularExpression(QStringLiteral("<v>(.*?)</v>")).match(m.captured(3)).captured(1);
    c.tipo = c.valor.isEmpty() ? QString() : atributo("t").isEmpty() ? QStringLiteral("n") : atributo("t");
    const QString xfs = QRegularExpression(QStringLiteral("<cellXfs[^>]*>(.*?)</cellXfs>"),
                                           QRegularExpression::DotMatchesEverythingOption)
                            .match(estilos)
                            .captured(1);
    QStringList formatos;
    auto it = QRegularExpression(QStringLiteral("<xf [^>]*numFmtId=\"(\\d+)\"")).globalMatch(xfs);
    while (it.hasNext())
        formatos << it.next().captured(1);
    const QString id = formatos.value(atributo("s").toInt(), QStringLiteral("0"));
    const QMap<QString, QString> embutidos{{QStringLiteral("0"), QStringLiteral("General")},
                                           {QStringLiteral("1"), QStringLiteral("0")},
                                           {QStringLiteral("2"), QStringLiteral("0.00")},
                                           {QStringLiteral("3"), QStringLiteral("#,##0")},
                                           {QStringLiteral("4"), QStringLiteral("#,##0.00")}};
    c.formato = embutidos.value(
        id, QRegularExpression(QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\"").arg(id))
                .match(estilos)
                .captured(1));
    return c;
}
