#include "Secoes.h"

#include "Database.h"


Tabela listaSecoes(Database &db, const QString &texto)
{
    // The typed text is passed as a bound parameter through `likePrefix`, not spliced into the
    // SQL, so quotes or percent signs in it cannot change the statement.
    return leTabela(db, QStringLiteral("SELECT * FROM cadsecao WHERE secao LIKE ? ORDER BY secao"),
                    {Database::likePrefix(texto)});
}

std::optional<Row> secaoPorCodigo(Database &db, qint64 codsecao)
{
    return db.row(QStringLiteral("SELECT * FROM cadsecao WHERE codsecao = ?"), {codsecao});
}

const QList<QPair<QString, QString>> &classesSecao()
{
    // Entry "N" is the class that `novaSecao` stores by default, so the form's class box can match
    // it on a new section.
    static const QList<QPair<QString, QString>> classes = {{"N", "<< NENHUM >>"}, {"SV", "SERVIÇOS"}, {"FT", "FILTROS"},
                                                           {"OL", "ÓLEOS"},       {"PC", "PEÇAS"},    {"VA", "VÁLVULAS"},
                                                           {"PA", "PASTILHAS"}};
    return classes;
}

QList<QPair<qint64, QString>> departamentos(Database &db)
{
    QList<QPair<qint64, QString>> lista;
    // Columns are read by position, 0 for the code and 1 for the name, following the order of the
    // SELECT.
    const Tabela t = leTabela(db, QStringLiteral("SELECT coddepto, departamento FROM caddepartamento ORDER BY departamento"));
    for (int i = 0; i < t.tamanho(); ++i)
        lista.append({t.linha(i).at(0).toLongLong(), t.linha(i).at(1).toString()});
    return lista;
}

Tabela secoesParaMudar(Database &db)
{
    return leTabela(db, QStringLiteral("SELECT codsecao, secao, tpClasse FROM cadsecao ORDER BY secao"));
}

QHash<QString, QVariant> novaSecao()
{
    // The keys are the column names the section form binds. Here `tpClasse` "N" is the first entry
    // of `classesSecao`.
    return {{"coddepto", 1}, {"tpClasse", "N"}, {"Pneu", "N"}};
}

qint64 salvaSecao(Database &db, std::optional<qint64> codsecao, const QHash<QString, QVariant> &valores)
{
    // The third number is the column's length, which is checked before writing. Fields without
    // one, such as `coddepto`, `OrdemTabela` and `PerComissao`, get no length check.
    static const QList<CampoRegistro> campos = {
        {"secao", "DESCRIÇÃO", 50},       {"coddepto", "DEPARTAMENTO"},          {"tpClasse", "TIPO CLASSIFICAÇÃO", 2},
        {"Pneu", "Seção de Pneus", 1},    {"EnviaTabela", "Envia para Tabela", 1}, {"DescPedido", "Desconto no Pedido", 1},
        {"OrdemTabela", "ORDEM NA TABELA"}, {"PerComissao", "% COMISSÃO"}};
    if (vazio(valores.value(QStringLiteral("secao"))))
        throw Recusa(QStringLiteral("Informe a descrição da seção."), QStringLiteral("Atenção"), Recusa::Icone::Aviso,
                     QStringLiteral("secao"));
    // `OrdemTabela` must read as a number from 0 up to the largest signed 32-bit value.
    // `recusaFaixa` gives back a refusal or nothing, and that refusal is thrown here before
    // anything is written.
    if (auto r = recusaFaixa(QStringLiteral("ORDEM NA TABELA DE PREÇOS"), valores.value("OrdemTabela").toString(), 0,
                             2147483647, QStringLiteral("OrdemTabela")))
        throw *r;
    // An empty `codsecao` inserts a new row and a filled one updates that row; either way the
    // section's code comes back.
    return gravaCadastro(db, QStringLiteral("cadsecao"), QStringLiteral("codsecao"), codsecao, campos, valores);
}

void excluiSecao(Database &db, qint64 codsecao)
{
    // Both placeholders take the same code. The returned count is the number of rows actually
    // deleted.
    const int apagadas = db.execute(QStringLiteral("DELETE FROM cadsecao WHERE codsecao = ? AND NOT EXISTS "
                                                   "(SELECT 1 FROM cadprod WHERE codsecao = ?)"),
                                    {codsecao, codsecao});
    // Zero rows deleted can mean either that no section has this code or that products still use
    // it, and the second query tells the two apart. Code 7 with a product deletes 0 rows, finds a
    // product, and is refused. Code 99, which does not exist, deletes 0 rows, finds nothing, and
    // returns quietly.
    if (apagadas == 0 && db.scalar(QStringLiteral("SELECT 1 FROM cadprod WHERE codsecao = ? LIMIT 1"), {codsecao}).isValid())
        throw Recusa(QStringLiteral("Existem produtos cadastrados nessa seção. Não posso excluir."),
                     QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}
