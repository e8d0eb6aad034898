#include "Tabela.h"

#include "Database.h"

#include <QSqlRecord>

int Tabela::coluna(const QString &nome) const
{
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas.at(i).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Tabela::valor(int linha, const QString &nomeColuna) const
{
    const int c = coluna(nomeColuna);
    if (c < 0 || linha < 0 || linha >= linhas.size())
        return {};
    return linhas.at(linha).at(c);
}

Tabela leTabela(Database &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query = db.exec(sql, values);
    Tabela t;
    const QSqlRecord registro = query.record();
    const int n = registro.count();
    for (int i = 0; i < n; ++i)
        t.colunas.append(registro.fieldName(i));
    while (query.next()) {
        QVariantList linha;
        linha.reserve(n);
        for (int i = 0; i < n; ++i)
            linha.append(query.value(i));
        t.linhas.append(std::move(linha));
    }
    return t;
}
