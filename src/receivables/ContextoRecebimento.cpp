/*
 * Holds the process-wide receiving context pointer and reads installation settings:
 * semicolon-separated tax-number lists that switch behaviour per company, and the collector code
 * typed by the user.
 */
#include "ContextoRecebimento.h"

#include "Paths.h"
#include "Recusa.h"

#include <QRegularExpression>
#include <QSettings>

namespace {
// Not owned here: defineContextoRecebimento only stores the pointer, and nullptr means no context
// is held.
ContextoRecebimento *g_contextoRecebimento = nullptr;

// Splits on ';', trimming each entry and dropping blanks, e.g. "a; ;b" gives two entries; a
// missing key gives an empty list.
QStringList cnpjsDaInstalacao(const QString &chave)
{
    QSettings ini(Paths::settingsFile(), QSettings::IniFormat);
    QStringList cnpjs;
    for (const QString &c : ini.value(QStringLiteral("instalacao/") + chave).toString().split(QLatin1Char(';')))
        if (!c.trimmed().isEmpty())
            cnpjs << c.trimmed();
    return cnpjs;
}
} // namespace

ContextoRecebimento *contextoRecebimento()
{
    return g_contextoRecebimento;
}

void defineContextoRecebimento(ContextoRecebimento *contexto)
{
    g_contextoRecebimento = contexto;
}

QString leCobrador(const QString &digitado)
{
    const QString t = digitado.trimmed();
    // An empty or blank entry means no collector, "0".
    if (t.isEmpty())
        return QStringLiteral("0");
    // One to nine digits only; a sign, an inner space or a tenth digit is refused.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
    if (!digitos.match(t).hasMatch())
        throw Recusa(QStringLiteral("O código do cobrador deve ter somente números."), QStringLiteral("Atenção"),
                     Recusa::Icone::Aviso);
    // Leading zeros are dropped, e.g. "007" returns "7".
    return QString::number(t.toLongLong());
}

bool listaSoCaixaFechado(const Row &empresa)
{
    // Exact match against the company's cnpj as stored, with no reformatting of either side.
    return cnpjsDaInstalacao(QStringLiteral("cnpjTitulosCaixaFechado")).contains(empresa.text(QStringLiteral("cnpj")));
}

bool quitaMantemMoeda(const Row &empresa)
{
    return cnpjsDaInstalacao(QStringLiteral("cnpjQuitaMantemMoeda")).contains(empresa.text(QStringLiteral("cnpj")));
}
