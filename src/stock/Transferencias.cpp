/*
 * Keeps stock transfers between branches: a header in tabtransferencia and its items in
 * transfitens, edited only while the header's dtbaixa is null. A transfer is either finished
 * whole, which moves estoquef quantities, or received item by item at the destination, which
 * writes estoquefilial movements and closes the header once no item is left. Every write runs
 * inside retryOnDeadlock and a Transaction and starts with exigePendente, which locks the header
 * and takes the transfer's turn. The rest looks up branches and products, and lays out the
 * transfer slip as a page report or as thermal-printer lines.
 */
#include "Transferencias.h"

#include "Cupom.h"
#include "Database.h"
#include "Estoque.h"
#include "EstoqueFiliais.h"
#include "Money.h"
#include "TextHelpers.h"

#include <cmath>

namespace {

// The digits of a typed code; empty when it has none.
QString digitosDe(const QString &texto)
{
    // Keeps only the digits, in order: "F-2" gives "2".
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d.append(c);
    return d;
}

// The refusal shared by the actions that edit a transfer.
const QString finalizada = QStringLiteral("Não posso editar essa transferência JÁ ESTÁ FINALIZADA");

// Locks a pending transfer for the rest of the transaction; refuses a finished or missing one.
// Every write of a transfer also takes its turn: on the nodes of a cluster the row lock holds
// only on its own node, and an item removed there while another node finishes the transfer
// would otherwise be both removed and moved.
void exigePendente(Database &db, qint64 codtransferencia, const QString &mensagem)
{
    // FOR UPDATE holds the header row until commit; no row means the transfer is missing or
    // already finished, and the refusal leaves before any write.
    if (!db.row(QStringLiteral("SELECT codtransferencia FROM tabtransferencia WHERE codtransferencia = ? "
                               "AND dtbaixa IS NULL FOR UPDATE"),
                {codtransferencia}))
        throw Recusa(mensagem, QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    // The turn is named after the transfer, so transfer 7 takes "transferencia:7" and units on
    // different transfers do not wait for each other.
    tomaVez(db, QStringLiteral("transferencia:%1").arg(codtransferencia));
}

// No digits give a null integer: "" or "abc" store null; "03" stores 3.
QVariant codigoOuNulo(const QString &texto)
{
    const QString digitos = digitosDe(texto);
    return digitos.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(digitos.toLongLong());
}

} // namespace

// Only the branch's REFERENCIA and BARRAS settings change the mode; any other value, or no
// parameter row, searches by code.
PesquisaProduto pesquisaDaFilial(Database &db, const QString &codEmpresa)
{
    const QString tipo = db.scalar(QStringLiteral("SELECT TipoPesqPedido FROM cadparametos WHERE CodFilial = ?"),
                                   {SoNumeros(codEmpresa).toLongLong()})
                             .toString();
    if (tipo == QLatin1String("REFERENCIA"))
        return PesquisaProduto::Referencia;
    if (tipo == QLatin1String("BARRAS"))
        return PesquisaProduto::Barras;
    return PesquisaProduto::Codigo;
}

// Creates the header with the given date, time and user, the name cut to 20 characters; branches
// and history are set later by salvaCabecalho.
qint64 novaTransferencia(Database &db, const Usuario &quem, const QDateTime &agora)
{
    return db.insert(QStringLiteral("INSERT INTO tabtransferencia (dttransferencia, hrtransferencia, codusur, usurario) "
                                    "VALUES (?, ?, ?, ?)"),
                     {agora.date(), agora.time(), SoNumeros(quem.codigo).toLongLong(), quem.nome.left(20)});
}

// Left joins keep a header whose branches are not yet chosen; its names then come back null. Each
// name is the nickname, or the trade name when there is none.
std::optional<Row> transferencia(Database &db, qint64 codtransferencia)
{
    return db.row(QStringLiteral("SELECT tabtransferencia.*, IFNULL(a.apelido, a.fantasia) AS nmorigem, "
                                 "IFNULL(b.apelido, b.fantasia) AS nmdestino FROM tabtransferencia "
                                 "LEFT JOIN cadempresa a ON a.codempresa = tabtransferencia.codfilialorigem "
                                 "LEFT JOIN cadempresa b ON b.codempresa = tabtransferencia.codfilialdestino "
                                 "WHERE codtransferencia = ?"),
                  {codtransferencia});
}

// Length and equal-branch checks run before the transaction, so a refusal there takes no lock.
void salvaCabecalho(Database &db, qint64 codtransferencia, const QString &origem, const QString &destino,
                    const QString &historico)
{
    if (auto r = recusaTamanho(QStringLiteral("OBSERVAÇÃO DA TRANSFERÊNCIA"), historico, 100, QStringLiteral("historico")))
        throw *r;
    if (auto r = recusaFiliaisIguais(origem, destino))
        throw *r;
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        exigePendente(db, codtransferencia, finalizada);
        db.execute(QStringLiteral("UPDATE tabtransferencia SET codfilialorigem = ?, codfilialdestino = ?, historico = ? "
                                  "WHERE codtransferencia = ?"),
                   {codigoOuNulo(origem), codigoOuNulo(destino),
                    historico.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : historico, codtransferencia});
        t.commit();
    });
}

// A code with no digits gives nothing without querying.
std::optional<Row> filial(Database &db, const QString &codigo)
{
    const QString digitos = digitosDe(codigo);
    if (digitos.isEmpty())
        return std::nullopt;
    return db.row(QStringLiteral("SELECT codempresa, cnpj, IFNULL(apelido, fantasia) AS apelido FROM cadempresa "
                                 "WHERE codempresa = ?"),
                  {digitos.toLongLong()});
}

// Refuses only when both codes have the same non-empty digits: "F-2" against "2" is refused; an
// empty first code never is.
std::optional<Recusa> recusaFiliaisIguais(const QString &esta, const QString &outra)
{
    if (digitosDe(esta).isEmpty() || digitosDe(esta) != digitosDe(outra))
        return std::nullopt;
    return Recusa{QStringLiteral("As filiais escolhidas são iguais, isso não é permitido!"), QStringLiteral("Atenção!"),
                  Recusa::Icone::Aviso};
}

Tabela buscaFiliais(Database &db, FiltroFilial filtro, const QString &texto)
{
    // The filter's integer value picks the column: 0 apelido, 1 fantasia, 2 cnpj.
    static const char *colunas[] = {"apelido", "fantasia", "cnpj"};
    return leTabela(db,
                    QStringLiteral("SELECT codempresa, apelido, razaosocial, fantasia, cnpj FROM cadempresa WHERE %1 LIKE ? "
                                   "ORDER BY codempresa")
                        .arg(QString::fromLatin1(colunas[int(filtro)])),
                    {Database::likeContains(texto)});
}

// Code 0 stands for every branch; listaTransferencias takes filial 0 as no branch filter.
QList<QPair<qint64, QString>> filiaisComTodas(Database &db)
{
    QList<QPair<qint64, QString>> lista{{0, QStringLiteral("<< TODAS >>")}};
    for (const Row &r : db.rows(QStringLiteral("SELECT codempresa, IFNULL(apelido, fantasia) nome FROM cadempresa "
                                               "ORDER BY codempresa")))
        lista.append({r.integer(QStringLiteral("codempresa")), r.text(QStringLiteral("nome"))});
    return lista;
}

QList<Row> filiaisPorCnpj(Database &db)
{
    // The CNPJ comes back under "nome", the same key as the branch names elsewhere.
    return db.rows(QStringLiteral("SELECT codempresa, cnpj AS nome FROM cadempresa ORDER BY codempresa"));
}

// Reference and barcode are matched exactly against the field as typed; code mode keeps its digits
// and gives an empty list without querying when there are none. Deleted products are never
// returned.
QList<Row> produtosDoCampo(Database &db, PesquisaProduto modo, const QString &campo)
{
    const QString base = QStringLiteral("SELECT codprod, qtestoque AS estoquereal, descricao, punit, pcusto, "
                                        "estoqueminimo, ean13, Referencia, und, TipoFracionamento FROM cadprod WHERE ");
    switch (modo) {
    case PesquisaProduto::Referencia:
        return db.rows(base + QStringLiteral("referencia = ? AND excluido = 'N'"), {campo});
    case PesquisaProduto::Barras:
        return db.rows(base + QStringLiteral("ean13 = ? AND excluido = 'N'"), {campo});
    case PesquisaProduto::Codigo:
        break;
    }
    const QString digitos = digitosDe(campo);
    if (digitos.isEmpty())
        return {};
    return db.rows(base + QStringLiteral("codprod = ? AND excluido = 'N'"), {digitos.toLongLong()});
}

// The join keeps only products with a row in that branch; MAX gives one stock figure per product
// even when the branch holds several rows.
Tabela buscaProdutosTransferencia(Database &db, const QString &texto, const QString &filial)
{
    const QString padrao = Database::likeContains(texto);
    return leTabela(db,
                    QStringLiteral("SELECT cadprod.codprod, cadprod.descricao, cadprod.referencia, cadprod.ean13, "
                                   "MAX(estoquef.qt) AS estoquereal FROM cadprod JOIN estoquef ON estoquef.codprod = cadprod.codprod "
                                   "WHERE (cadprod.descricao LIKE ? OR cadprod.referencia LIKE ?) AND estoquef.codfilial = ? "
                                   "AND cadprod.excluido = 'N' GROUP BY cadprod.codprod ORDER BY cadprod.descricao"),
                    {padrao, padrao, SoNumeros(filial).toLongLong()});
}

RegraNumero regraQuantidadeTransferencia(const std::optional<Row> &produto)
{
    // Whole-number quantities only when the product is found and its fracioning asks for it; with
    // no product fractions are accepted.
    RegraNumero r = RegraNumero::quantidade(QStringLiteral("Quantidade"), produto && quantidadeInteira(*produto));
    r.mensagem = QStringLiteral("Informe a quantidade do produto antes de continuar");
    r.coluna = QStringLiteral("quantidade");
    return r;
}

// Checks run in a fixed order: origin, destination, product, equal branches, quantity,
// observation; each refusal names the field it concerns. Only then is the transaction opened.
void insereItem(Database &db, qint64 codtransferencia, const ItemTransferencia &item, const Usuario &quem)
{
    if (item.origem.trimmed().isEmpty())
        throw Recusa(QStringLiteral("Escolha a Filial de origem ante de continuar!"), QStringLiteral("Atenção!"),
                     Recusa::Icone::Aviso, QStringLiteral("origem"));
    if (item.destino.trimmed().isEmpty())
        throw Recusa(QStringLiteral("Escolha a filial de destino!"), QStringLiteral("Atenção!"), Recusa::Icone::Aviso,
                     QStringLiteral("destino"));
    if (digitosDe(item.produto).isEmpty())
        throw Recusa(QStringLiteral("Selecione um produto antes de continuar!"), QStringLiteral("Atenção!"),
                     Recusa::Icone::Aviso, QStringLiteral("produto"));
    if (auto r = recusaFiliaisIguais(item.origem, item.destino))
        throw *r;
    // A quantity that is no number, zero or negative is no quantity: a negative one would move
    // stock the other way.
    const double qt =
        leNumero(item.quantidade,
                 regraQuantidadeTransferencia(db.row(QStringLiteral("SELECT TipoFracionamento FROM cadprod WHERE codprod = ?"),
                                                     {SoNumeros(item.produto).toLongLong()})))
            .toDouble();
    // Accents are removed before the length check, so the 255 limit counts the text as it is
    // stored.
    const QString obs = RemoveAcentos(item.obs);
    if (auto r = recusaTamanho(QStringLiteral("OBSERVAÇÃO"), obs, 255, QStringLiteral("obs")))
        throw *r;
    const qint64 codprod = SoNumeros(item.produto).toLongLong();
    const qint64 origem = SoNumeros(item.origem).toLongLong();
    // A commit refused by a cluster of servers runs the whole unit again.
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        exigePendente(db, codtransferencia, finalizada);
        // Without a stock row in the origin there is nothing to check against.
        const QVariant saldo = db.scalar(QStringLiteral("SELECT qt - ? FROM estoquef WHERE codprod = ? AND codfilial = ? "
                                                        "ORDER BY codestfil LIMIT 1"),
                                         {qt, codprod, origem});
        // saldo is stock minus the requested quantity; the small tolerance lets an exact match
        // pass: stock 5 and qt 5 give 0, accepted; stock 4.5 and qt 5 give -0.5, refused. With
        // several rows the first by codestfil is used.
        if (saldo.isValid() && !saldo.isNull() && saldo.toDouble() < -1e-9)
            throw Recusa(QStringLiteral("Não há estoque suficiente na filial de origem"), QStringLiteral("Atenção"),
                         Recusa::Icone::Aviso, QStringLiteral("quantidade"));
        // An item only records the quantity; stock moves when the transfer is finished or the item
        // received.
        db.insert(QStringLiteral("INSERT INTO transfitens (codtransferencia, codfilialorigem, codfilialdestino, codprod, qt, "
                                 "historico, obs, dttransferencia, hrtransferencia, codusur, usuario) "
                                 "VALUES (?, ?, ?, ?, ?, 'TRANFERENCIA DE MERCADORIA', ?, CURRENT_DATE, CURRENT_TIME, ?, ?)"),
                  {codtransferencia, origem, SoNumeros(item.destino).toLongLong(), codprod, qt, obs,
                   SoNumeros(quem.codigo).toLongLong(), quem.nome.left(20)});
        t.commit();
    });
}

void excluiItem(Database &db, qint64 coditem)
{
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        // The item's transfer is read first, so that exigePendente can lock that transfer before
        // the delete.
        const QVariant codtransferencia =
            db.scalar(QStringLiteral("SELECT codtransferencia FROM transfitens WHERE coditem = ?"), {coditem});
        // An item already gone leaves nothing to do.
        if (!codtransferencia.isValid())
            return;
        exigePendente(db, codtransferencia.toLongLong(), finalizada);
        // Matching the transfer as well deletes the item only when it still belongs to the
        // transfer just locked.
        db.execute(QStringLiteral("DELETE FROM transfitens WHERE coditem = ? AND codtransferencia = ?"),
                   {coditem, codtransferencia});
        t.commit();
    });
}

// Lists items not yet received of transfers bound for the branch, whether or not their header is
// closed, grouped by transfer in item order.
Tabela itensAReceber(Database &db, qint64 codfilial)
{
    return leTabela(db,
                    QStringLiteral("SELECT i.coditem, i.codtransferencia, i.codprod, p.descricao, i.qt, i.obs, "
                                   "IFNULL(c.apelido, c.fantasia) AS empresa, i.dttransferencia FROM transfitens i "
                                   "JOIN tabtransferencia t ON t.codtransferencia = i.codtransferencia "
                                   "JOIN cadprod p ON p.codprod = i.codprod "
                                   "LEFT JOIN cadempresa c ON c.codempresa = t.codfilialorigem "
                                   "WHERE t.codfilialdestino = ? AND IFNULL(i.baixado, '') <> 'S' "
                                   "ORDER BY i.codtransferencia, i.coditem"),
                    {codfilial});
}

Tabela itensTransferencia(Database &db, qint64 codtransferencia)
{
    return leTabela(db,
                    QStringLiteral("SELECT transfitens.*, cadprod.descricao, cadprod.und, cadprod.punit, cadprod.referencia "
                                   "FROM transfitens JOIN cadprod ON cadprod.codprod = transfitens.codprod "
                                   "WHERE transfitens.codtransferencia = ? ORDER BY transfitens.coditem"),
                    {codtransferencia});
}

// Items go before the header, so none is left pointing to a deleted transfer; a finished transfer
// is refused.
void cancelaTransferencia(Database &db, qint64 codtransferencia)
{
    // A commit refused by a cluster of servers runs the whole unit again.
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        exigePendente(db, codtransferencia, finalizada);
        db.execute(QStringLiteral("DELETE FROM transfitens WHERE codtransferencia = ?"), {codtransferencia});
        db.execute(QStringLiteral("DELETE FROM tabtransferencia WHERE codtransferencia = ?"), {codtransferencia});
        t.commit();
    });
}

// Closes the header, then moves each item's quantity in estoquef from origin to destination and
// marks the item received, all in one unit.
void finalizaTransferencia(Database &db, qint64 codtransferencia, const Usuario &quem)
{
    const qint64 codusur = SoNumeros(quem.codigo).toLongLong();
    // A commit refused by a cluster of servers runs the whole unit again.
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        exigePendente(db, codtransferencia, QStringLiteral("Essa transferencia já foi Finalizada"));
        db.execute(QStringLiteral("UPDATE tabtransferencia SET dtbaixa = CURRENT_DATE, hrbaixa = CURRENT_TIME, codusurbaixa = ?, "
                                  "usurbaixa = ? WHERE codtransferencia = ?"),
                   {codusur, quem.nome.left(20), codtransferencia});
        const QList<Row> itens = db.rows(QStringLiteral("SELECT coditem, qt, codprod, codfilialorigem, codfilialdestino "
                                                        "FROM transfitens WHERE codtransferencia = ? ORDER BY coditem"),
                                         {codtransferencia});
        // CriaEstoqueFiliais runs once per product even when several items carry it.
        QSet<qint64> comLinhas;
        for (const Row &i : itens) {
            const qint64 codprod = i.integer(QStringLiteral("codprod"));
            // Both branches get a stock row if they lack one, so no quantity is dropped.
            if (!comLinhas.contains(codprod)) {
                // Inside this transaction it takes the estoquef turn after the transfer's own, and
                // finds the missing rows as they are now.
                CriaEstoqueFiliais(db, QString::number(codprod));
                comLinhas.insert(codprod);
            }
            const double qt = i.number(QStringLiteral("qt"));
            // Destination first, then origin: an item of qt 3 adds 3 to the destination's row and
            // takes 3 from the origin's; only the first row by codestfil changes.
            for (const auto &[coluna, sinal] : {std::pair{"codfilialdestino", 1.0}, std::pair{"codfilialorigem", -1.0}})
                // An empty quantity counts as 0, as in every other stock write.
                db.execute(QStringLiteral("UPDATE estoquef SET qt = IFNULL(qt, 0) + ? WHERE codprod = ? AND codfilial = ? "
                                          "ORDER BY codestfil LIMIT 1"),
                           {sinal * qt, codprod, i.value(QString::fromLatin1(coluna))});
            db.execute(QStringLiteral("UPDATE transfitens SET dtbaixa = CURRENT_DATE, hrbaixa = CURRENT_TIME, baixado = 'S', "
                                      "codusurbaixa = ? WHERE coditem = ?"),
                       {codusur, i.value(QStringLiteral("coditem"))});
        }
        t.commit();
    });
}

// Both dates are included. Filial 0 keeps every branch; otherwise porOrigem picks whether the
// origin or the destination is matched. Names fall back to the company name here.
Tabela listaTransferencias(Database &db, const QDate &de, const QDate &ate, bool somentePendentes, qint64 filial,
                           bool porOrigem)
{
    QString sql = QStringLiteral("SELECT tabtransferencia.*, IFNULL(a.apelido, a.razaosocial) AS nmorigem, "
                                 "IFNULL(b.apelido, b.razaosocial) AS nmdestino FROM tabtransferencia "
                                 "LEFT JOIN cadempresa a ON a.codempresa = tabtransferencia.codfilialorigem "
                                 "LEFT JOIN cadempresa b ON b.codempresa = tabtransferencia.codfilialdestino "
                                 "WHERE tabtransferencia.dttransferencia BETWEEN ? AND ?");
    QVariantList valores{de, ate};
    if (somentePendentes)
        sql += QStringLiteral(" AND tabtransferencia.dtbaixa IS NULL");
    if (filial != 0) {
        sql += porOrigem ? QStringLiteral(" AND tabtransferencia.codfilialorigem = ?")
                         : QStringLiteral(" AND tabtransferencia.codfilialdestino = ?");
        valores.append(filial);
    }
    sql += QStringLiteral(" ORDER BY tabtransferencia.codtransferencia");
    return leTabela(db, sql, valores);
}

// Receives one item at its destination: it locks the item while not yet received, writes two
// estoquefilial movements, marks the item, and closes the header once no item is left. A second
// receive of the same item finds no row and is refused.
void recebeItem(Database &db, qint64 coditem, const Usuario &quem)
{
    const qint64 codusur = SoNumeros(quem.codigo).toLongLong();
    // A commit refused by a cluster of servers runs the whole unit again.
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        const auto item = db.row(QStringLiteral("SELECT i.codtransferencia, i.codprod, i.qt, t.codfilialorigem, t.codfilialdestino, "
                                                "IFNULL(c.apelido, c.fantasia) AS empresa, p.pcusto, p.punit FROM transfitens i "
                                                "JOIN tabtransferencia t ON t.codtransferencia = i.codtransferencia "
                                                "JOIN cadprod p ON p.codprod = i.codprod "
                                                "LEFT JOIN cadempresa c ON c.codempresa = t.codfilialorigem "
                                                "WHERE i.coditem = ? AND IFNULL(i.baixado, '') <> 'S' FOR UPDATE"),
                                 {coditem});
        if (!item)
            throw Recusa(QStringLiteral("Esse item já foi recebido."), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
        const qint64 transf = item->integer(QStringLiteral("codtransferencia"));
        // The absolute value lets the two inserts set the signs themselves.
        const double qt = std::abs(item->number(QStringLiteral("qt")));
        const QString insere = QStringLiteral("INSERT INTO estoquefilial (codprod, numped, pcusto, punit, qt, historico, "
                                              "dtestoque, hrestoque, codusur, tipo, usuario, codfilial) "
                                              "VALUES (?, ?, ?, ?, ?, ?, CURRENT_DATE, CURRENT_TIME, ?, 'S', ?, ?)");
        // Product, transfer code as numped, cost and price are the same for both movements;
        // quantity, history, user, name and branch follow each.
        const QVariantList comum{item->value(QStringLiteral("codprod")), transf, item->value(QStringLiteral("pcusto")),
                                 item->value(QStringLiteral("punit"))};
        // These two histories are the ones the stock history leaves out of the order match, so the
        // transfer code in numped is not read as an order.
        db.insert(insere, comum + QVariantList{-qt, QStringLiteral("TRANSFERENCIA DE ESTOQUE PARA FILIAL "), codusur,
                                               quem.nome.left(30), item->value(QStringLiteral("codfilialorigem"))});
        // The destination's movement is positive and names the origin branch.
        db.insert(insere, comum + QVariantList{qt, QStringLiteral("PRODUTO TRANSFERIDO DA FILIAL ") + item->text("empresa"),
                                               codusur, quem.nome.left(30), item->value(QStringLiteral("codfilialdestino"))});
        db.execute(QStringLiteral("UPDATE transfitens SET dtbaixa = CURRENT_DATE, hrbaixa = CURRENT_TIME, baixado = 'S', "
                                  "codusurbaixa = ? WHERE coditem = ?"),
                   {codusur, coditem});
        // No row means no unreceived item is left: with three items, the third receive closes the
        // header with the same user.
        if (!db.scalar(QStringLiteral("SELECT 1 FROM transfitens WHERE codtransferencia = ? AND IFNULL(baixado, '') <> 'S' LIMIT 1"),
                       {transf})
                 .isValid())
            db.execute(QStringLiteral("UPDATE tabtransferencia SET dtbaixa = CURRENT_DATE, hrbaixa = CURRENT_TIME, codusurbaixa = ?, "
                                      "usurbaixa = ? WHERE codtransferencia = ?"),
                       {codusur, quem.nome.left(20), transf});
        t.commit();
    });
}

PageReport romaneio(Database &db, const CabecalhoTransferencia &t, const Impressao &impressao, bool aposSalvar)
{
    // Reads the transfer's items and lays them out.
    return romaneio(itensTransferencia(db, t.codigo), t, impressao, aposSalvar);
}

PageReport romaneio(const Tabela &itens, const CabecalhoTransferencia &t, const Impressao &impressao, bool aposSalvar,
                    PageReport::Destination *destino)
{
    // aposSalvar picks the title, the case of " de " in the page line and the column of each
    // observation.
    const PageReport::Setup s = PageReport::dense(aposSalvar ? QStringLiteral("TRANSFERÊNCIA DE MERCADORIA")
                                                             : QStringLiteral("ROMANEIO DE TRANSFERÊNCIA DE MERCADORIA"));
    PageReport r(s, destino);
    r.setPlainLetters(true);
    const QString de = aposSalvar ? QStringLiteral(" de ") : QStringLiteral(" DE ");
    // Everything the header prints is captured by value, including the title.
    r.onPageStart = [t, impressao, de, titulo = s.title](PageReport &rel, int pagina) {
        rel.printCenter(1, 48, titulo, estilo(12, true));
        rel.print(1, 1, QStringLiteral("CÓDIGO TRANSF.: %1").arg(t.codigo), estilo(17, true));
        rel.print(2, 1, QStringLiteral("FILIAL ORIGEM.: ") + t.origem, estilo(17, true));
        rel.print(3, 1, QStringLiteral("FILIAL DESTINO: ") + t.destino, estilo(17, true));
        rel.printRight(1, 96, QStringLiteral("PÁGINA: %1").arg(pagina) + de + QStringLiteral("&page&"), estilo(20));
        rel.printRight(2, 96, QStringLiteral("IMPRESSO EM: ") + impressao.quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                       estilo(20));
        rel.printRight(3, 96, QStringLiteral("IMPRESSO POR: ") + impressao.usuario, estilo(20));
        rel.print(4, 1, QStringLiteral("CÓDIGO"), estilo(17, true));
        rel.print(4, 10, QStringLiteral("DESCRIÇÃO"), estilo(17, true));
        rel.print(4, 75, QStringLiteral("UND"), estilo(17, true));
        rel.print(4, 82, QStringLiteral("QTDE."), estilo(17, true));
        rel.print(5, 1, Cupom::LinhaTracejada());
    };
    r.open();
    int linha = 6;
    const auto proxima = [&] {
        if (++linha > 88) {
            r.newPage();
            linha = 6;
        }
    };
    const PageReport::Style corpo = estilo(17);
    for (int i = 0; i < itens.tamanho(); ++i) {
        r.print(linha, 1, itens.valor(i, QStringLiteral("codprod")).toString(), corpo);
        r.print(linha, 10, itens.valor(i, QStringLiteral("descricao")).toString(), corpo);
        r.print(linha, 75, itens.valor(i, QStringLiteral("und")).toString(), corpo);
        r.print(linha, 80, textoQtde(itens.valor(i, QStringLiteral("qt")).toDouble()).rightJustified(7), corpo);
        const QString obs = itens.valor(i, QStringLiteral("obs")).toString().trimmed();
        // An observation of one character or none is skipped; a longer one takes its own line
        // below the item.
        if (obs.size() > 1) {
            proxima();
            r.print(linha, aposSalvar ? 1 : 40, QStringLiteral("OBSERVAÇÃO: ") + obs, corpo);
        }
        proxima();
    }
    // The footer follows the last item directly, crossing onto a new page through proxima when it
    // runs past 88.
    r.print(linha, 1, Cupom::LinhaTracejada());
    proxima();
    // The count is zero-padded to two digits: 7 items give "07".
    r.print(linha, 1, QStringLiteral("QUANTIDADE DE ITENS: %1").arg(itens.tamanho(), 2, 10, QLatin1Char('0')), estilo(17, true));
    proxima();
    proxima();
    r.print(linha, 1, QStringLiteral("OBS: ") + t.historico, corpo);
    proxima();
    proxima();
    r.print(linha, 1, QStringLiteral("RECEBIDO: __/__/____   -  POR: ________________________________________"), corpo);
    r.close();
    return r;
}

std::pair<int, int> larguraCupomTransferencia(Database &db)
{
    try {
        // Both values must be positive to be used; otherwise, and on a failed read, the width is
        // 48 columns with font size 7.
        if (const auto p = db.row(QStringLiteral("SELECT QtColunasImpressao, TamanhoFonte FROM cadparametros LIMIT 1")))
            if (p->integer(QStringLiteral("QtColunasImpressao")) > 0 && p->integer(QStringLiteral("TamanhoFonte")) > 0)
                return {int(p->integer(QStringLiteral("QtColunasImpressao"))), int(p->integer(QStringLiteral("TamanhoFonte")))};
    } catch (const DbError &) {
        // An installation without the second parameters table prints at the usual width.
    }
    return {48, 7};
}

QStringList romaneioTermico(Database &db, const CabecalhoTransferencia &t, const QString &usuario, const QDateTime &quando,
                            int largura)
{
    // Every separator and blank line is exactly W characters long.
    const int W = largura;
    const QString traco(W, QLatin1Char('-'));
    const QString branco(W, QLatin1Char(' '));
    QStringList l;
    l << traco << Cupom::Centralizado(QStringLiteral("ROMANEIO DE TRANSFERÊNCIA DE MERCADORIA"), W) << traco
      << QStringLiteral("IMPRESSO POR: ") + usuario
      << QStringLiteral("IMPRESSO EM.: ") + quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) << traco
      << QStringLiteral("CÓDIGO TRANSF.: %1").arg(t.codigo) << QStringLiteral("FILIAL ORIGEM.: ") + t.origem
      << QStringLiteral("FILIAL DESTINO: ") + t.destino << traco << QStringLiteral("CÓDIGO UND DESCRIPCION")
      << QStringLiteral("REFERENCIA                                  CTD.") << traco;
    const Tabela itens = itensTransferencia(db, t.codigo);
    for (int i = 0; i < itens.tamanho(); ++i) {
        // Code zero-padded to 6, then the unit and two spaces: code 42, unit "UN" give "000042 UN
        // ".
        const QString prefixo = QStringLiteral("%1 %2  ")
                                    .arg(itens.valor(i, QStringLiteral("codprod")).toLongLong(), 6, 10, QLatin1Char('0'))
                                    .arg(itens.valor(i, QStringLiteral("und")).toString());
        // The joined line is cut to W minus the prefix length: at width 48 with an 11-character
        // prefix, 37 characters.
        l << (prefixo + itens.valor(i, QStringLiteral("descricao")).toString().trimmed()).left(W - prefixo.size());
        const QString referencia = itens.valor(i, QStringLiteral("referencia")).toString();
        const QString qt = textoQtde(itens.valor(i, QStringLiteral("qt")).toDouble());
        // Reference on the left, quantity on the right, at least one space between: W 48, "AB-10"
        // and "2,5" get 40 spaces and fill exactly 48.
        l << referencia + QString(qMax(1, W - int(referencia.size()) - int(qt.size())), QLatin1Char(' ')) + qt;
        const QString obs = itens.valor(i, QStringLiteral("obs")).toString().trimmed();
        // Only observations longer than two characters are printed.
        if (obs.size() > 2)
            l << QStringLiteral("OBSERVACIÓN:") << obs;
        l << QStringLiteral(" ");
    }
    if (!t.historico.isEmpty()) {
        l << QStringLiteral("OBSERVACIÓN:");
        // The whole observation, in lines of the slip's width.
        for (int i = 0; i < t.historico.size(); i += W)
            l << t.historico.mid(i, W);
        l << branco;
    }
    // Closes with the item count, a date line and a signature line of W underscores.
    l << traco << QStringLiteral("CANTIDAD DE ITENS: %1").arg(itens.tamanho(), 2, 10, QLatin1Char('0')) << branco << branco
      << QStringLiteral("RECEBIDO: _______/_______/___________") << branco << branco << QString(W, QLatin1Char('_'))
      << Cupom::Centralizado(QStringLiteral("RESPONSABLE"), W) << branco << branco << traco;
    return l;
}
