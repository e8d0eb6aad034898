#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>

// One cell of the first sheet of an .xlsx as the file holds it: its kind ("s" shared text, "n"
// a number, "" no value), its stored value and the number format of its style.
struct CelulaXlsx {
    QString tipo;
    QString valor;
    QString formato;
};

// An .xlsx package (a zip of XML parts) read once, in the test's own process: its parts
// inflated with zlib and the first sheet's cells looked up by reference. A file that cannot be
// read is told with qWarning and has no parts, so every check on it fails.
class Xlsx {
public:
    explicit Xlsx(const QString &arquivo);

    // A part as text ("xl/worksheets/sheet1.xml"); empty when the package has none of that name.
    QString parte(const QString &nome) const;
    // A cell of the first sheet by its reference ("B2"); all empty when the sheet has none.
    CelulaXlsx celula(const QString &referencia) const;

private:
    void leCelulas();

    QMap<QString, QByteArray> m_partes;
    QHash<QString, CelulaXlsx> m_celulas;
};
