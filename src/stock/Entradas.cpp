/*
 * Keeps supplier invoice entries as a header row in nfentradas plus item rows in nfentradasitens,
 * both keyed by numtransent. abreEntrada makes the header, items are added or removed one at a
 * time, and then salvaEntrada or cancelaEntrada ends the entry inside a transaction that
 * retryOnDeadlock reruns. Whether an entry is still open depends only on its tipo column, which
 * entradaAbertaSql tests for save, cancel and entradaEmAberto alike. Saving stamps the header and
 * passes each resale product's summed quantity to moveEstoqueFilial. entradaGuardada and
 * retomaEntrada let a fresh, empty entry give way to an unsaved one left with items.
 */
#include "Entradas.h"

#include "Database.h"
#include "EstoqueFiliais.h"
#include "Estoque.h"
#include "TextHelpers.h"

namespace {

// An entry is open until its save stamps it as a receipt of its branch (the stock rebuild counts
// the entries whose type ends in "B").
const QString entradaAbertaSql = QStringLiteral("IFNULL(tipo, '') NOT LIKE '%B'");

// The save or the cancel met an entry that is no longer open.
Recusa recusaEntradaFechada(Database &db, qint64 numtransent)
{
    // Called after the guarded UPDATE or DELETE matched no row. A header that still exists can
    // only have failed the open test, so it was saved. A missing header was cancelled.
    const bool existe =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM nfentradas WHERE numtransent = ?"), {numtransent}).toLongLong() > 0;
    return Recusa(existe ? QStringLiteral("Esta nota de entrada já foi salva.") : QStringLiteral("Esta nota de entrada não existe mais."),
                  QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

} // namespace

// The whole-unit rule applies only when the product was found and quantidadeInteira holds. A
// missing product gets the fractional rule.
RegraNumero regraQuantidadeEntrada(const std::optional<Row> &produto)
{
    return RegraNumero::quantidade(QStringLiteral("Quantidade:"), produto && quantidadeInteira(*produto));
}

RegraNumero regraCfopEntrada(const QString &rotulo)
{
    RegraNumero r = RegraNumero::digitos(rotulo);
    // An empty CFOP field reads as 0 instead of being refused. The quantity rule never sets this,
    // so an empty quantity is refused.
    r.vazioEhZero = true;
    return r;
}

RegraNumero regraDescontoEntrada()
{
    RegraNumero r = RegraNumero::percentual(QStringLiteral("% Desc"));
    r.vazioEhZero = true;
    return r;
}

RegraNumero regraValorEntrada(const QString &rotulo)
{
    RegraNumero r = RegraNumero::valor(rotulo);
    r.vazioEhZero = true;
    return r;
}

std::optional<Row> contaCompraMercadoria(Database &db)
{
    // The inner join drops parameter rows whose account no longer exists. Of the rest, the row
    // with the lowest CodFilial supplies the account.
    return db.row(QStringLiteral("SELECT cadcontagerencial.codconta, cadcontagerencial.descricao FROM cadcontagerencial "
                                 "JOIN cadparametos ON cadcontagerencial.codconta = cadparametos.contcompramercadoria "
                                 "ORDER BY cadparametos.CodFilial LIMIT 1"));
}

qint64 abreEntrada(Database &db, const Usuario &quem, const QDate &hoje)
{
    const auto conta = contaCompraMercadoria(db);
    if (!conta)
        throw Recusa(QStringLiteral("Não está cadastrada uma conta para o campo \"COMPRA DE MERCADORIAS\" no cadastro de "
                                    "parâmetro, por favor, entre em contato com o responsável da empresa por esse tipo de "
                                    "cadastro."),
                     QStringLiteral("Atenção"), Recusa::Icone::Erro);
    // Only the date, account and user are written. tipo stays NULL, so the entry matches
    // entradaAbertaSql until it is saved. The user name is cut to 15 characters. The value
    // db.insert returns is the numtransent every other call uses.
    return db.insert(QStringLiteral("INSERT INTO nfentradas (dtentrada, codconta, codusurent, usurent) VALUES (?, ?, ?, ?)"),
                     {hoje, conta->value(QStringLiteral("codconta")), SoNumeros(quem.codigo).toLongLong(), quem.nome.left(15)});
}

std::optional<Row> fornecedorDaEntrada(Database &db, qint64 codfornec)
{
    return db.row(QStringLiteral("SELECT * FROM cadfornec WHERE codfornec = ?"), {codfornec});
}

std::optional<Row> produtoDaEntrada(Database &db, qint64 codprod)
{
    // The revenda filter makes a product that is not sold for resale look the same as an unknown
    // code.
    return db.row(QStringLiteral("SELECT * FROM cadprod WHERE codprod = ? AND revenda = 'S'"), {codprod});
}

std::optional<Row> cfopDaEntrada(Database &db, qint64 cfop)
{
    return db.row(QStringLiteral("SELECT * FROM cadcfop WHERE cfop = ?"), {cfop});
}

std::optional<Recusa> recusaEmissao(const QString &texto, const QDate &hoje)
{
    // The trimmed text is parsed with the fixed pattern. Empty or malformed text gives an invalid
    // date and is refused, as is any day after hoje. Today itself passes.
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (d.isValid() && d <= hoje)
        return std::nullopt;
    return Recusa{QStringLiteral("Por favor, digite uma data de emissão válida para a nota de entrada"),
                  QStringLiteral("Atenção."), Recusa::Icone::Erro, QStringLiteral("dtemissao")};
}

Money totalItemEntrada(double quantidade, Money preco, Money descontoPct, Money ipiPct, Money frete)
{
    // Freight is added per unit before the multiplication. For quantity 2, price 10.00, discount
    // 10, IPI 5 and freight 1.00: 1 + 10 − 1 + 0.5 = 10.5, and 10.5 × 2 = 21.00. ICMS takes no
    // part in the total.
    return (frete + preco - preco.percent(descontoPct) + preco.percent(ipiPct)).times(quantidade);
}

void adicionaItemEntrada(Database &db, const NotaEntrada &nota, const ItemEntrada &item, const Usuario &quem)
{
    const std::optional<Row> produto = produtoDaEntrada(db, item.codprod);
    if (!produto)
        throw Recusa(QStringLiteral("Não foi encontrado o código do produto digitado, por favor, verifique o código correto"),
                     QStringLiteral("Atenção!"), Recusa::Icone::Erro, QStringLiteral("produto"));
    // Every field is parsed before the insert. A product or number that is refused throws here,
    // and no row is written.
    const double qt = leNumero(item.quantidade, regraQuantidadeEntrada(produto)).toDouble();
    const Money preco = leNumero(item.preco, regraValorEntrada(QStringLiteral("Preço:")));
    const Money icms = leNumero(item.icms, regraValorEntrada(QStringLiteral("% ICMS:")));
    const Money ipi = leNumero(item.ipi, regraValorEntrada(QStringLiteral("% IPI:")));
    const Money frete = leNumero(item.frete, regraValorEntrada(QStringLiteral("Frete:")));
    const Money desconto = leNumero(item.desconto, regraDescontoEntrada());
    // raw() / Scale keeps the integer part of the parsed value, so "5102" gives 5102.
    const qint64 cfop = leNumero(item.cfop, regraCfopEntrada(QStringLiteral("CFOP:"))).raw() / Money::Scale;
    // The item copies numnota, emissao and codfornec from the header, which is what lets
    // entradaGuardada find an unsaved entry by supplier and invoice number. dtentrada is the
    // server's CURRENT_DATE.
    db.insert(QStringLiteral("INSERT INTO nfentradasitens (codprod, qtent, aliqicms, aliqipi, prcompra, numnota, numtransent, "
                             "vltotalnf, cfop, dtentrada, dtemissao, codfornec, codusurent, usurent, aliqdesc) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, CURRENT_DATE, ?, ?, ?, ?, ?)"),
              {item.codprod, qt, Database::value(icms), Database::value(ipi), Database::value(preco), nota.numnota,
               nota.numtransent, Database::value(totalItemEntrada(qt, preco, desconto, ipi, frete)), cfop, nota.emissao,
               nota.codfornec, SoNumeros(quem.codigo).toLongLong(), quem.nome.left(15), Database::value(desconto)});
}

void excluiItensEntrada(Database &db, qint64 numtransent, qint64 codprod)
{
    // A product can have several items in one entry, and all of them go.
    db.execute(QStringLiteral("DELETE FROM nfentradasitens WHERE numtransent = ? AND codprod = ?"), {numtransent, codprod});
}

Tabela itensEntrada(Database &db, qint64 numtransent)
{
    // The inner join leaves out items whose product row is gone. Rows are ordered by codent.
    return leTabela(db, QStringLiteral("SELECT nfentradasitens.*, cadprod.descricao, cadprod.und AS undprod FROM nfentradasitens "
                                       "JOIN cadprod ON cadprod.codprod = nfentradasitens.codprod "
                                       "WHERE nfentradasitens.numtransent = ? ORDER BY nfentradasitens.codent"),
                    {numtransent});
}

void salvaEntrada(Database &db, const NotaEntrada &nota, const CabecalhoEntrada &c, const QString &codFilial,
                  const Usuario &quem)
{
    // The value order must match the placeholders of the header UPDATE, with numtransent last for
    // its WHERE. Parsing happens before the transaction, so a refused field throws before anything
    // is written and is not parsed again on a retry. The series keeps only its first character,
    // uppercased.
    const QVariantList cabecalho = {nota.emissao,
                                    nota.numnota,
                                    c.serie.left(1).toUpper(),
                                    leNumero(c.cfop, regraCfopEntrada(QStringLiteral("CFOP:"))).raw() / Money::Scale,
                                    Database::value(leNumero(c.bsicms, regraValorEntrada(QStringLiteral("Base de Cálculo")))),
                                    Database::value(leNumero(c.vlicms, regraValorEntrada(QStringLiteral("Valor ICMS")))),
                                    Database::value(leNumero(c.bsipi, regraValorEntrada(QStringLiteral("Base de Cálculo")))),
                                    Database::value(leNumero(c.vlipi, regraValorEntrada(QStringLiteral("Valor IPI")))),
                                    Database::value(leNumero(c.vltotalnf, regraValorEntrada(QStringLiteral("Vl Total NF:")))),
                                    nota.codfornec,
                                    SoNumeros(quem.codigo).toLongLong(),
                                    quem.nome.left(15),
                                    SoNumeros(codFilial).toLongLong(),
                                    nota.numtransent};
    // A commit refused by a cluster of servers runs the whole unit again.
    retryOnDeadlock(db, [&] {
        // Checking that the entry is open and stamping it with tipo 'B' happen in one UPDATE. Of
        // two concurrent saves, only one can match the row. The other gets 0 rows and leaves the
        // lambda before any stock is moved.
        Transaction t(db);
        // The header is stamped only while the entry is still open: a second save (another click,
        // the repeat after a lost link) finds it saved and adds nothing.
        if (db.execute(QStringLiteral("UPDATE nfentradas SET dtemissao = ?, numnota = ?, serie = ?, cfop = ?, bsicms = ?, "
                                      "vlicms = ?, bsipi = ?, vlipi = ?, vltotalnf = ?, codfornec = ?, codusurent = ?, "
                                      "usurent = ?, tipo = 'B', CodFilial = ?, HrEntrada = CURRENT_TIME "
                                      "WHERE numtransent = ? AND ") + entradaAbertaSql,
                       cabecalho) == 0)
            throw recusaEntradaFechada(db, nota.numtransent);
        // Every item counts, also several of one product.
        const QList<Row> produtos = db.rows(QStringLiteral("SELECT i.codprod, SUM(i.qtent) qt FROM nfentradasitens i "
                                                           "JOIN cadprod p ON p.codprod = i.codprod AND p.revenda = 'S' "
                                                           "WHERE i.numtransent = ? GROUP BY i.codprod ORDER BY i.codprod"),
                                            {nota.numtransent});
        // The product query joins cadprod with revenda 'S', so items of a product no longer sold
        // for resale move no stock. Items are summed per product: items of 3 and 2 units give a
        // single call with 5.
        const qint64 filial = SoNumeros(codFilial).toLongLong();
        for (const Row &p : produtos)
            moveEstoqueFilial(db, p.integer(QStringLiteral("codprod")), filial, p.number(QStringLiteral("qt")));
        // Only products on items whose codfornec still exists in cadfornec get the server's date.
        // A product that appears on several items is dated once.
        db.execute(QStringLiteral("UPDATE cadprod p JOIN nfentradasitens i ON i.codprod = p.codprod "
                                  "SET p.dtultcompra = CURRENT_DATE WHERE i.numtransent = ? "
                                  "AND EXISTS (SELECT 1 FROM cadfornec f WHERE f.codfornec = i.codfornec)"),
                   {nota.numtransent});
        // The commit comes after the header, the stock and the dates, so they are stored together
        // or not at all.
        t.commit();
    });
}

bool entradaEmAberto(Database &db, qint64 numtransent)
{
    // One count checks both conditions. A deleted entry and a saved one both give 0.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM nfentradas WHERE numtransent = ? AND ") + entradaAbertaSql, {numtransent})
               .toLongLong() > 0;
}

void cancelaEntrada(Database &db, qint64 numtransent)
{
    // A commit refused by a cluster of servers runs the whole unit again.
    retryOnDeadlock(db, [&] {
        // The items are deleted only after the header DELETE proves the entry was open. A refused
        // cancel throws before that, leaving the items in place.
        Transaction t(db);
        // A saved entry stays: its stock was already received. One cancelled meanwhile is told.
        if (db.execute(QStringLiteral("DELETE FROM nfentradas WHERE numtransent = ? AND ") + entradaAbertaSql, {numtransent}) == 0)
            throw recusaEntradaFechada(db, numtransent);
        db.execute(QStringLiteral("DELETE FROM nfentradasitens WHERE numtransent = ?"), {numtransent});
        t.commit();
    });
}

std::optional<qint64> entradaGuardada(Database &db, qint64 codfornec, qint64 numnota, qint64 exceto)
{
    // A header whose numnota is NULL or 0 has not been saved, and the supplier and invoice number
    // come from its items. When several entries match, the lowest numtransent wins. exceto keeps
    // the caller's own entry out of the result.
    const QVariant t = db.scalar(QStringLiteral("SELECT MIN(h.numtransent) FROM nfentradas h "
                                                "JOIN nfentradasitens i ON i.numtransent = h.numtransent "
                                                "WHERE IFNULL(h.numnota, 0) = 0 AND i.codfornec = ? AND i.numnota = ? "
                                                "AND h.numtransent <> ?"),
                                 {codfornec, numnota, exceto});
    // MIN over no rows yields NULL, which means no kept entry.
    if (t.isNull())
        return std::nullopt;
    return t.toLongLong();
}

bool retomaEntrada(Database &db, qint64 nova, qint64 guardada)
{
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        // FOR UPDATE locks the kept header, so a save or cancel running at the same time waits for
        // this transaction. A missing row gives an invalid value and is refused like one with a
        // nonzero invoice number.
        const QVariant numnota = db.scalar(
            QStringLiteral("SELECT IFNULL(numnota, 0) FROM nfentradas WHERE numtransent = ? FOR UPDATE"), {guardada});
        if (!numnota.isValid() || numnota.toLongLong() != 0)
            return false;
        // Returning false before the commit leaves both entries untouched.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM nfentradasitens WHERE numtransent = ?"), {nova}).toLongLong() > 0)
            return false;
        // Only nova's header is deleted. The check above proved it has no items.
        db.execute(QStringLiteral("DELETE FROM nfentradas WHERE numtransent = ?"), {nova});
        t.commit();
        return true;
    });
}

Tabela buscaFornecedoresNota(Database &db, FiltroFornecedorNota filtro, const QString &texto)
{
    // The array is indexed by the enum's value, so its order must follow FiltroFornecedorNota.
    // RazaoSocial, for example, selects the fornecedor column. Only the column name goes into the
    // SQL text, and the search text is bound as a parameter.
    static const char *colunas[] = {"cgc", "fornecedor", "fantasia"};
    return leTabela(db,
                    QStringLiteral("SELECT * FROM cadfornec WHERE %1 LIKE ? ORDER BY fornecedor")
                        .arg(QString::fromLatin1(colunas[int(filtro)])),
                    {Database::likePrefix(texto)});
}

Tabela buscaProdutosNota(Database &db, FiltroProdutoNota filtro, const QString &texto)
{
    // The order follows FiltroProdutoNota, so CodProduto searches codprod as text. As with the
    // product lookup, only resale goods are listed.
    static const char *colunas[] = {"codfabricante", "codprod", "descricao"};
    return leTabela(db,
                    QStringLiteral("SELECT codprod, codfabricante, descricao FROM cadprod WHERE %1 LIKE ? AND revenda = 'S' "
                                   "ORDER BY descricao")
                        .arg(QString::fromLatin1(colunas[int(filtro)])),
                    {Database::likePrefix(texto)});
}

Tabela buscaCfopEntrada(Database &db, const QString &texto)
{
    // Only CFOPs whose tipo starts with E are offered. The text filters the description.
    return leTabela(db, QStringLiteral("SELECT * FROM cadcfop WHERE tipo LIKE 'E%' AND descricao LIKE ? ORDER BY descricao"),
                    {Database::likePrefix(texto)});
}
