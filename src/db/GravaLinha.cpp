#include "GravaLinha.h"

#include "Database.h"

qint64 gravaLinha(Database &db, const QString &tabela, const QString &colunaChave, std::optional<qint64> chave,
                  const QStringList &colunas, const QVariantList &valores)
{
    if (chave) {
        if (colunas.isEmpty())
            return *chave;
        QStringList atribuicoes;
        for (const QString &coluna : colunas)
            atribuicoes.append(coluna + QStringLiteral(" = ?"));
        db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(tabela, atribuicoes.join(QStringLiteral(", ")), colunaChave),
                   valores + QVariantList{*chave});
        return *chave;
    }
    return db.insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(tabela, colunas.join(QStringLiteral(", ")),
                              QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                     valores);
}
