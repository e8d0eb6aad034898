/*
 * Product and service register: builds the list query from a filter and a product/service
 * restriction, looks up by code, supplies fields, choice lists and defaults, saves, moves products
 * to a section in bulk, and searches for the sale screens. Across consultaProdutos, novoProduto
 * and pesquisaProdutosVenda, revenda 'S' marks a product and 'N' a service. listaProdutos only
 * runs what consultaProdutos builds, so the window and the list share one query.
 */
#include "Produtos.h"

#include "Database.h"
#include "TextHelpers.h"


namespace {

// Expects the code in column 0 and the caption in column 1 of each row.
QList<QPair<qint64, QString>> paresProduto(Database &db, const QString &sql)
{
    QList<QPair<qint64, QString>> lista;
    const Tabela t = leTabela(db, sql);
    for (int i = 0; i < t.tamanho(); ++i)
        lista.append({t.linha(i).at(0).toLongLong(), t.linha(i).at(1).toString()});
    return lista;
}

} // namespace

Consulta consultaProdutos(FiltroProduto filtro, TipoProduto tipo, const QString &texto)
{
    Consulta c;
    // LEFT JOIN keeps products whose section has no cadsecao row, with a NULL section. ORDE is
    // NULL for setor 10 or any code other than 0, 1 and 2.
    c.sql = QStringLiteral("SELECT cadprod.codprod, cadprod.descricao, cadprod.codfabricante, cadprod.ean13, "
                           "cadprod.revenda, cadprod.codsecao, cadsecao.secao AS Secao, "
                           "CASE cadprod.ordemAtendimento WHEN 0 THEN 'MECANICA' WHEN 1 THEN 'BALANCEAMENTO' "
                           "WHEN 2 THEN 'ALINHAMENTO' END AS ORDE "
                           "FROM cadprod LEFT JOIN cadsecao ON cadprod.codsecao = cadsecao.codsecao WHERE ");
    switch (filtro) {
    case FiltroProduto::Descricao:
        c.sql += QStringLiteral("cadprod.descricao LIKE ?");
        c.valores.append(Database::likeContains(texto));
        break;
    case FiltroProduto::CodigoFabricante:
        c.sql += QStringLiteral("cadprod.codfabricante LIKE ?");
        c.valores.append(Database::likeContains(texto));
        break;
    case FiltroProduto::Barras:
        c.sql += QStringLiteral("cadprod.ean13 LIKE ?");
        c.valores.append(Database::likeContains(texto));
        break;
    // The digits are bound as text. "A-12" looks up 12, and "abc" looks up 0.
    case FiltroProduto::CodigoInterno: {
        // No digits means no product: codes start at 1.
        const QString digitos = SoNumeros(texto);
        c.sql += QStringLiteral("cadprod.codprod = ?");
        c.valores.append(digitos.isEmpty() ? QStringLiteral("0") : digitos);
        break;
    }
    }
    if (tipo == TipoProduto::Produtos)
        c.sql += QStringLiteral(" AND cadprod.revenda = 'S'");
    else if (tipo == TipoProduto::Servicos)
        c.sql += QStringLiteral(" AND cadprod.revenda = 'N'");
    c.sql += QStringLiteral(" ORDER BY cadprod.descricao");
    return c;
}

Tabela listaProdutos(Database &db, FiltroProduto filtro, TipoProduto tipo, const QString &texto)
{
    const Consulta c = consultaProdutos(filtro, tipo, texto);
    return leTabela(db, c.sql, c.valores);
}

std::optional<Row> produtoPorCodigo(Database &db, qint64 codprod)
{
    return db.row(QStringLiteral("SELECT * FROM cadprod WHERE codprod = ?"), {codprod});
}

const QList<CampoRegistro> &camposProduto()
{
    static const QList<CampoRegistro> campos = {
        {"descricao", "DESCRIÇÃO", 80}, {"codfabricante", "CÓD.FABRICANTE", 25}, {"ean13", "BARRAS", 20},
        {"revenda", "PRODUTO / SERVIÇO", 1}, {"codsecao", "SEÇÃO"}, {"codfornec", "FORNECEDOR"},
        {"ordemAtendimento", "SETOR DE EXECUÇÃO"}, {"Alinhamento", "TIPO CLASSIFICAÇÃO", 2},
        {"ImpOS", "IMPRIMIR SEPARAÇÃO", 1}, {"Excluido", "EXCLUÍDO", 1}, {"TabPreco", "TABELA DE PREÇOS", 1},
        {"dtcadastro", "DATA CADASTRO"}, {"iss", "ISS"}, {"comissao", "COMISSÃO"}, {"pcompra", "PREÇO DE COMPRA"},
        {"percomis", "% COMISSÃO"}, {"pcusto", "PREÇO DE CUSTO"}, {"punit", "PREÇO"},
        {"percustoop", "% CUSTO OPERACIONAL"}, {"perlucro", "% LUCRO"}};
    return campos;
}

// Codes are kept as text. "10" has no branch in the list query's CASE, so such products show no
// setor there.
const QList<QPair<QString, QString>> &setoresProduto()
{
    static const QList<QPair<QString, QString>> setores = {
        {"0", "MECANICA"}, {"1", "BALANCEAMENTO"}, {"2", "ALINHAMENTO"}, {"10", "NENHUM"}};
    return setores;
}

const QList<QPair<QString, QString>> &classificacoesProduto()
{
    static const QList<QPair<QString, QString>> classes = {
        {"N", "<< NENHUM >>"},    {"AL", "ALINHAMENTO"},    {"AC", "ALINHAMENTO CAMINHÕES"},
        {"BL", "BALANCEAMENTO"},  {"FA", "FILTRO DE AR"},   {"FC", "FILTRO DE CABINE"},
        {"FO", "FILTRO DE ÓLEO"}, {"TO", "TROCA DE ÓLEO"},  {"TP", "TROCA DE PEÇA"}};
    return classes;
}

// UNION ALL keeps the none row even when a section is named alike. Column 0 is its code 0.
QList<QPair<qint64, QString>> secoesProduto(Database &db)
{
    // The blank that begins "none" sorts it first.
    return paresProduto(db, QStringLiteral("SELECT 0 codsecao, ' << NENHUMA >>' secao UNION ALL "
                                           "SELECT codsecao, secao FROM cadsecao ORDER BY secao"));
}

QList<QPair<qint64, QString>> fornecedoresProduto(Database &db)
{
    return paresProduto(db, QStringLiteral("SELECT 0 codfornec, ' << NENHUM >>' fornecedor UNION ALL "
                                           "SELECT codfornec, fornecedor FROM cadfornec ORDER BY fornecedor"));
}

// Every price and percent starts at 0, and a new item is a product on the price table.
QHash<QString, QVariant> novoProduto(const QDate &hoje)
{
    QHash<QString, QVariant> v;
    for (const char *zero : {"iss", "comissao", "pcompra", "percomis", "pcusto", "punit", "percustoop", "perlucro"})
        v.insert(QString::fromLatin1(zero), 0);
    v.insert(QStringLiteral("dtcadastro"), hoje);
    v.insert(QStringLiteral("TabPreco"), QStringLiteral("S"));
    v.insert(QStringLiteral("Alinhamento"), QStringLiteral("N"));
    v.insert(QStringLiteral("revenda"), QStringLiteral("S"));
    return v;
}

// revenda is refused only when the key is present and empty; a save without the key passes this
// check.
qint64 salvaProduto(Database &db, std::optional<qint64> codprod, const QHash<QString, QVariant> &valores)
{
    if (vazio(valores.value(QStringLiteral("descricao"))))
        throw Recusa(QStringLiteral("Informe a descrição do produto."), QStringLiteral("Atenção"), Recusa::Icone::Aviso,
                     QStringLiteral("descricao"));
    if (valores.contains(QStringLiteral("revenda")) && vazio(valores.value(QStringLiteral("revenda"))))
        throw Recusa(QStringLiteral("Informe se é PRODUTO ou SERVIÇO."), QStringLiteral("Atenção"), Recusa::Icone::Aviso,
                     QStringLiteral("revenda"));
    return gravaCadastro(db, QStringLiteral("cadprod"), QStringLiteral("codprod"), codprod, camposProduto(), valores);
}

// Example: 1200 products run as slices of 500, 500 and 200, meaning three UPDATEs with 501, 501
// and 201 parameters, all in one transaction. An empty list runs no UPDATE.
void mudaSecao(Database &db, qint64 codsecao, const QList<qint64> &produtos)
{
    // A long list goes in slices, each one statement.
    constexpr int fatia = 500;
    // A commit refused by a cluster of servers runs the whole unit again.
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        for (qsizetype inicio = 0; inicio < produtos.size(); inicio += fatia) {
            const QList<qint64> parte = produtos.mid(inicio, fatia);
            QVariantList valores{codsecao};
            for (qint64 codprod : parte)
                valores.append(codprod);
            // One "?" per code in the slice, joined by commas, after the section's own
            // placeholder.
            db.execute(QStringLiteral("UPDATE cadprod SET codsecao = ? WHERE codprod IN (%1)")
                           .arg(QStringList(parte.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                       valores);
        }
        t.commit();
    });
}

// A prefix match on the description; `servicos` true asks for revenda 'N', false for 'S'.
Tabela pesquisaProdutosVenda(Database &db, const QString &texto, bool servicos)
{
    return leTabela(db,
                    QStringLiteral("SELECT codprod, descricao FROM cadprod WHERE descricao LIKE ? AND revenda = ? "
                                   "ORDER BY descricao"),
                    {Database::likePrefix(texto), servicos ? QStringLiteral("N") : QStringLiteral("S")});
}
