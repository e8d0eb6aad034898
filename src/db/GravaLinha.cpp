/*
 * Writes rows through Database with statement text built from the given table and column names and
 * a "?" for each value, so every value is bound. gravaLinha either updates the named columns of
 * the keyed row or inserts a new one, and insereLinhas appends many rows in batched multi-row
 * INSERTs.
 */
#include "GravaLinha.h"

#include "Database.h"

LinhaGravada gravaLinha(Database &db, const QString &tabela, const QString &colunaChave, std::optional<qint64> chave,
                        const QStringList &colunas, const QVariantList &valores)
{
    if (chave) {
        int linhas = 0;
        // With no columns no UPDATE runs and linhas stays 0, so the locking COUNT(*) alone tells
        // whether the keyed row exists.
        if (!colunas.isEmpty()) {
            QStringList atribuicoes;
            for (const QString &coluna : colunas)
                atribuicoes.append(coluna + QStringLiteral(" = ?"));
            // The bound values follow the columns' order, with the key appended last for the WHERE
            // placeholder.
            linhas = db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                    .arg(tabela, atribuicoes.join(QStringLiteral(", ")), colunaChave),
                                valores + QVariantList{*chave});
        }
        // The server counts only changed rows: one that held the values already is still there.
        if (linhas == 0)
            linhas = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? FOR UPDATE").arg(tabela, colunaChave), {*chave})
                         .toInt();
        return {*chave, linhas};
    }
    return {db.insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(tabela, colunas.join(QStringLiteral(", ")),
                               QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                      valores),
            1};
}

int insereLinhas(Database &db, const QString &tabela, const QStringList &colunas, const QList<QVariantList> &linhas)
{
    const QString tupla =
        QStringLiteral("(") + QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString inicio = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(tabela, colunas.join(QStringLiteral(", ")));
    int escritas = 0;
    // Batches of LinhasPorInsercao rows: 450 rows go as statements of 200, 200 and 50 rows; an
    // empty list runs none and returns 0.
    for (qsizetype i = 0; i < linhas.size(); i += LinhasPorInsercao) {
        const qsizetype n = qMin(LinhasPorInsercao, linhas.size() - i);
        QVariantList valores;
        valores.reserve(n * colunas.size());
        for (qsizetype j = i; j < i + n; ++j)
            valores += linhas.at(j);
        // Each statement repeats the tuple n times, and its count of written rows adds to the
        // total.
        escritas += db.execute(inicio + QStringList(n, tupla).join(QStringLiteral(", ")), valores);
    }
    return escritas;
}
