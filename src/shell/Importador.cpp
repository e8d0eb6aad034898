/*
 * Imports a price-list spreadsheet into the product register, reading the file's path from the
 * installation's settings. importaProdutos reads a fixed range of rows and inserts one product per
 * filled row inside a single transaction. preco either converts a cell or throws, which leaves the
 * transaction uncommitted.
 */
#include "Importador.h"

#include "ConversionError.h"
#include "Database.h"
#include "Paths.h"
#include "Spreadsheet.h"

#include <QSettings>

namespace {

// An empty price stays empty; a typed one is read as amounts are typed here ("1.234,56", up to
// four decimals), nothing looser: "1e3" or "12,555555" is not a price.
QVariant preco(const QString &texto, int linha)
{
    // The null double is written as NULL into both the sale and purchase price.
    if (texto.trimmed().isEmpty())
        return QVariant(QMetaType::fromType<double>());
    try {
        // The MoneyParseError is rethrown as a ConversionError naming the spreadsheet row. Because
        // this throws inside the open transaction, commit is never reached.
        return Database::value(Money::parse(texto));
    } catch (const MoneyParseError &) {
        throw ConversionError(
            QStringLiteral("Linha %1: '%2' não é um preço válido. Nada foi importado.").arg(linha).arg(texto));
    }
}

} // namespace

QString planilhaDeProdutos()
{
    QSettings ini(Paths::settingsFile(), QSettings::IniFormat);
    return ini.value(QStringLiteral("importacao/planilha"), QStringLiteral("C:\\lista.xls")).toString();
}

int importaProdutos(Database &db, const QString &arquivo, const std::function<void(int)> &aCadaLinha)
{
    const SpreadsheetReader planilha(arquivo);
    Transaction transacao(db);
    int importados = 0;
    // Only rows 2 to 60 are read; anything below row 60 is ignored.
    for (int linha = 2; linha <= 60; ++linha) {
        const QString fabricante = planilha.text(linha, 1).trimmed();
        const QString descricao = planilha.text(linha, 2).trimmed();
        // The price is kept untrimmed; preco trims it only to test for emptiness and hands the raw
        // text to Money::parse.
        const QString valor = planilha.text(linha, 3);
        const QString modelo = planilha.text(linha, 5).trimmed();
        if (fabricante.isEmpty() && descricao.isEmpty() && valor.trimmed().isEmpty() && modelo.isEmpty())
            continue;
        const QVariant punit = preco(valor, linha);
        // Cut to the widths of the product register.
        db.execute(QStringLiteral("INSERT INTO cadprod (codfabricante, descricao, punit, pcompra, modelo, dtcadastro) "
                                  "VALUES (?, ?, ?, ?, ?, CURRENT_DATE)"),
                   {fabricante.left(25), descricao.left(50), punit, punit, modelo.left(50)});
        ++importados;
        // The callback gets the number of products inserted so far, not the row number; skipped
        // rows do not advance it.
        if (aCadaLinha)
            aCadaLinha(importados);
    }
    transacao.commit();
    return importados;
}
