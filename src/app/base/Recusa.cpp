/*
 * Shows a refusal through the prompts, with the dialog kind chosen by its icon. Also builds the
 * common refusals: a save that touched no row, a text longer than its column, and a number outside
 * its range.
 */
#include "Recusa.h"

#include "GravaLinha.h"
#include "Prompts.h"

void Recusa::mostra() const
{
    switch (icone) {
    case Icone::Informacao: prompts().info(mensagem, titulo); break;
    case Icone::Aviso: prompts().warning(mensagem, titulo); break;
    case Icone::Erro: prompts().error(mensagem, titulo); break;
    }
}

qint64 chaveGravada(const LinhaGravada &gravada)
{
    // Zero rows affected means the row was already gone when saved; this refusal is thrown, not
    // returned.
    if (gravada.linhas == 0)
        throw Recusa(QStringLiteral("Este registro foi excluído em outra estação e não foi gravado."), QStringLiteral("Atenção"),
                     Recusa::Icone::Aviso);
    return gravada.chave;
}

std::optional<Recusa> recusaTamanho(const QString &rotulo, const QString &texto, int limite, const QString &coluna)
{
    // Length counts QString units: with a limit of 10, an 11-character text is refused with the
    // message naming 10 and 11.
    if (texto.size() <= limite)
        return std::nullopt;
    return Recusa{QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres; foram digitados %3.")
                      .arg(rotulo)
                      .arg(limite)
                      .arg(texto.size()),
                  QStringLiteral("Atenção"), Recusa::Icone::Aviso, coluna};
}

std::optional<Recusa> recusaFaixa(const QString &rotulo, const QString &texto, qint64 minimo, qint64 maximo,
                                  const QString &coluna)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // A text that does not parse, such as "12a", leaves ok false and gets the same range message.
    if (ok && n >= minimo && n <= maximo)
        return std::nullopt;
    return Recusa{QStringLiteral("O campo \"%1\" aceita números de %2 a %3.").arg(rotulo).arg(minimo).arg(maximo),
                  QStringLiteral("Atenção"), Recusa::Icone::Aviso, coluna};
}
