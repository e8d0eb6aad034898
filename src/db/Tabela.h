#pragma once

#include <QStringList>
#include <QVariantList>

class Database;

// The rows of a list as the server sent them, column by position: what the list windows show.
// Lighter than a Row per line, which matters on lists of a hundred thousand customers.
struct Tabela {
    QStringList colunas;
    QList<QVariantList> linhas;

    // Position of a column, found without regard to letter case; -1 when absent.
    int coluna(const QString &nome) const;
    QVariant valor(int linha, const QString &nomeColuna) const;
    int tamanho() const { return int(linhas.size()); }
};

Tabela leTabela(Database &db, const QString &sql, const QVariantList &values = {});
