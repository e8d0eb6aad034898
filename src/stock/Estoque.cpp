/*
 * Maintains per-branch stock rows (estoquef) next to each product's total in cadprod.
 * carregaListaEstoque reads active resale products and their branch rows in two ordered queries
 * and joins them in memory, and filtraListaEstoque then picks positions out of that list.
 * criaEstoqueFaltante adds the branch rows that are missing. recalculaEstoqueFiliais rebuilds one
 * product's branch quantities from inventory counts, finished transfers and saved supplier
 * entries, then sets branch 1 to the remainder. Both writers work inside transactions that
 * retryOnDeadlock reruns, and each first calls tomaVezEstoqueFiliais.
 */
#include "Estoque.h"

#include "Database.h"
#include "EstoqueFiliais.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <climits>

bool quantidadeInteira(const Row &produto)
{
    // The comparison is exact and case-sensitive. Any other value, or none, means a fractional
    // quantity.
    return produto.text(QStringLiteral("TipoFracionamento")) == QLatin1String("INTEIRO");
}

ListaEstoque carregaListaEstoque(Database &db, const Progresso &progresso)
{
    ListaEstoque lista;
    // Only products not out of line and sold for resale are read, in description order, which
    // becomes the list order.
    QSqlQuery produtos = db.exec(QStringLiteral("SELECT codprod, descricao, und, punit, qtestoque FROM cadprod "
                                                "WHERE foradelinha = 'N' AND revenda = 'S' ORDER BY descricao"));
    // Quantities and prices are shown, not summed: a double straight from the driver, not its text.
    produtos.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    // Each product's place in the list, by code: the branch rows come in code order and are
    // matched walking both.
    QList<std::pair<qint64, int>> porCodigo;
    // size() can be -1 when the driver cannot report it, so capacity is reserved only for a known
    // count.
    if (produtos.size() > 0) {
        lista.linhas.reserve(produtos.size());
        porCodigo.reserve(produtos.size());
    }
    while (produtos.next()) {
        LinhaEstoque &l = lista.linhas.emplace_back();
        l.codprod = produtos.value(0).toLongLong();
        l.descricao = produtos.value(1).toString();
        l.und = produtos.value(2).toString();
        l.preco = produtos.value(3).toDouble();
        l.qtestoque = produtos.value(4).toDouble();
        // Each pair holds the code and the index in linhas. Sorting by code lets the branch rows,
        // which arrive in code order, be matched by walking forward.
        porCodigo.append({l.codprod, int(lista.linhas.size()) - 1});
    }
    std::sort(porCodigo.begin(), porCodigo.end());
    // All branch rows in one reading; a branch with several rows for a product shows one.
    QSqlQuery filiais = db.exec(QStringLiteral("SELECT codprod, codfilial, qt FROM estoquef "
                                               "WHERE codfilial BETWEEN 1 AND 10 ORDER BY codprod, codfilial, codestfil"));
    filiais.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    const int total = int(lista.linhas.size());
    int feito = 0;
    auto produto = porCodigo.cbegin();
    // The loop ends when either the branch rows or the listed products run out. Branch rows past
    // the last listed code are never read.
    while (filiais.next() && produto != porCodigo.cend()) {
        const qint64 codprod = filiais.value(0).toLongLong();
        if (codprod != produto->first) {
            // The search only moves forward from the current product. INT_MIN selects the first
            // pair with that code. With listed codes 5 and 9, a branch row for 7 lands on 9, does
            // not match, and is skipped, as are rows of unlisted products.
            produto = std::lower_bound(produto, porCodigo.cend(), std::pair<qint64, int>{codprod, INT_MIN});
            if (produto == porCodigo.cend())
                break;
            if (codprod != produto->first)
                continue;
            // Progress counts matched products and is reported every 500.
            if (progresso && ++feito % 500 == 0)
                progresso(feito, total);
        }
        const int filial = filiais.value(1).toInt();
        LinhaEstoque &l = lista.linhas[produto->second];
        // The query limits codfilial to 1–10, so the index is 0–9. Rows come in codestfil order,
        // so a branch with several rows keeps the first. A stored 0 still counts as present.
        if (!l.filiais[filial - 1])
            l.filiais[filial - 1] = filiais.value(2).toDouble();
        // The column is shown even when the row's quantity is 0.
        lista.filialVisivel[filial - 1] = true;
    }
    // The final call reports completion even when fewer products had branch rows.
    if (progresso)
        progresso(total, total);
    return lista;
}

QList<int> filtraListaEstoque(const ListaEstoque &lista, const QString &texto, bool somenteComEstoque)
{
    QList<int> posicoes;
    // The result holds indexes into linhas, not product codes. Empty text matches every
    // description.
    for (int i = 0; i < lista.linhas.size(); ++i) {
        const LinhaEstoque &l = lista.linhas.at(i);
        if (!l.descricao.contains(texto, Qt::CaseInsensitive))
            continue;
        // With the flag set, a total of 0 or below is left out.
        if (somenteComEstoque && !(l.qtestoque > 0))
            continue;
        posicoes.append(i);
    }
    return posicoes;
}

int criaEstoqueFaltante(Database &db, const Progresso &progresso)
{
    // Companies are read once, outside the transaction. A retry reuses this list.
    const QList<Row> empresas = db.rows(QStringLiteral("SELECT codempresa FROM cadempresa ORDER BY codempresa"));
    int feitas = 0;
    int empresa = 0;
    // A commit refused by a cluster of servers runs the whole unit again.
    retryOnDeadlock(db, [&] {
        // Both counters restart on each attempt, so a rerun after a deadlock neither double-counts
        // rows nor carries progress over.
        feitas = 0;
        empresa = 0;
        Transaction t(db);
        // The turn of every unit that makes branch rows; the inserts read the rows as they are now.
        tomaVezEstoqueFiliais(db);
        for (const Row &e : empresas) {
            const qint64 codempresa = e.integer(QStringLiteral("codempresa"));
            // The company code serves as the branch code. Branch 1 starts with the product total
            // (NULL read as 0), and every other branch starts at 0. For company 2 and a product
            // holding 12, the new row has 0. NOT EXISTS makes a second run insert nothing.
            feitas += db.execute(QStringLiteral("INSERT INTO estoquef (codprod, codfilial, qt, prunit) "
                                                "SELECT p.codprod, ?, IF(? = 1, IFNULL(p.qtestoque, 0), 0), 0 FROM cadprod p "
                                                "WHERE p.revenda = 'S' AND NOT EXISTS (SELECT 1 FROM estoquef f "
                                                "WHERE f.codprod = p.codprod AND f.codfilial = ?)"),
                                 {codempresa, codempresa, codempresa});
            if (progresso)
                progresso(++empresa, int(empresas.size()));
        }
        t.commit();
    });
    // This is the count from the attempt that committed.
    return feitas;
}

namespace {

// The quantity of the product that finished transfers moved into (or out of) the branch, in a
// window of their finishing date and time.
double transferido(Database &db, qint64 codprod, qint64 filial, bool entrada, const QString &condicao,
                   const QVariantList &valores)
{
    // Incoming transfers match on the destination branch and outgoing ones on the origin.
    const QString lado = entrada ? QStringLiteral("transfitens.codfilialdestino") : QStringLiteral("transfitens.codfilialorigem");
    // condicao is appended after the fixed placeholders, so its values must follow codprod and the
    // branch, in its own placeholder order.
    return db.scalar(QStringLiteral("SELECT IFNULL(SUM(transfitens.qt), 0) FROM transfitens "
                                    "JOIN tabtransferencia ON tabtransferencia.codtransferencia = transfitens.codtransferencia "
                                    "WHERE transfitens.codprod = ? AND ") + lado + QStringLiteral(" = ? AND ") + condicao,
                     QVariantList{codprod, filial} + valores)
        .toDouble();
}

// The quantity of the product that the branch received from suppliers, in a window of dates.
double recebido(Database &db, qint64 codprod, qint64 filial, const QString &condicao, const QVariantList &valores)
{
    // Only saved entries count: those whose tipo ends in B, the opposite of the open test used for
    // entries, and only those stamped with this branch.
    return db.scalar(QStringLiteral("SELECT IFNULL(SUM(nfentradasitens.qtent), 0) FROM nfentradasitens "
                                    "JOIN nfentradas ON nfentradas.numtransent = nfentradasitens.numtransent "
                                    "WHERE nfentradasitens.codprod = ? AND nfentradas.tipo LIKE '%B' "
                                    "AND nfentradas.CodFilial = ? AND ") + condicao,
                     QVariantList{codprod, filial} + valores)
        .toDouble();
}

// The quantity a branch other than 1 should hold.
double quantidadeDaFilial(Database &db, qint64 codprod, qint64 filial)
{
    // Only branches up to 10 look for an inventory. The latest count of the product, by date then
    // time, taken with MultEmpresa 'S', is used.
    const auto inventario =
        filial <= 10 ? db.row(QStringLiteral("SELECT cadinventario.dtatualiza, cadinventario.HrAtualiza, itensinventario.* "
                                             "FROM cadinventario JOIN itensinventario "
                                             "ON itensinventario.codinvent = cadinventario.codinvent "
                                             "WHERE itensinventario.codprod = ? AND itensinventario.MultEmpresa = 'S' "
                                             "ORDER BY cadinventario.dtatualiza DESC, cadinventario.HrAtualiza DESC LIMIT 1"),
                              {codprod})
                     : std::nullopt;
    // Without an inventory, the result is the net of every finished transfer (those with dtbaixa
    // set). Supplier entries are not counted on this path.
    if (!inventario)
        return transferido(db, codprod, filial, true, QStringLiteral("tabtransferencia.dtbaixa IS NOT NULL"), {}) -
               transferido(db, codprod, filial, false, QStringLiteral("tabtransferencia.dtbaixa IS NOT NULL"), {});
    const QDate dia = inventario->value(QStringLiteral("dtatualiza")).toDate();
    const QVariant hora = inventario->value(QStringLiteral("HrAtualiza"));
    // On the inventory's own day, only movements after its time count. Later days count in full.
    const QString mesmoDia = QStringLiteral("tabtransferencia.dtbaixa = ? AND transfitens.hrbaixa > ?");
    const QString depois = QStringLiteral("tabtransferencia.dtbaixa > ?");
    // The count column is named by the branch with two digits, so branch 3 reads qt03. Counted 10,
    // +4 in later on that day, −3 out the next day, +2 received: 13.
    double qt = inventario->number(QStringLiteral("qt%1").arg(filial, 2, 10, QLatin1Char('0')));
    qt += transferido(db, codprod, filial, true, mesmoDia, {dia, hora});
    qt += recebido(db, codprod, filial, QStringLiteral("nfentradas.dtentrada = ? AND nfentradas.HrEntrada > ?"), {dia, hora});
    qt -= transferido(db, codprod, filial, false, mesmoDia, {dia, hora});
    qt += transferido(db, codprod, filial, true, depois, {dia});
    qt -= transferido(db, codprod, filial, false, depois, {dia});
    qt += recebido(db, codprod, filial, QStringLiteral("nfentradas.dtentrada > ?"), {dia});
    return qt;
}

} // namespace

void recalculaEstoqueFiliais(Database &db, qint64 codprod, const Progresso &progresso)
{
    // A commit refused by a cluster of servers runs the whole unit again.
    int total = 0;
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        // The turn of every unit that makes branch rows; the rows are read as they are now.
        tomaVezEstoqueFiliais(db);
        // FOR UPDATE locks the product. If it is missing, not for resale or excluded, the loop
        // only reports progress, but the branch-1 statements below still run for every product.
        const auto produto = db.row(QStringLiteral("SELECT qtestoque FROM cadprod WHERE revenda = 'S' AND excluido = 'N' "
                                                   "AND codprod = ? FOR UPDATE"),
                                    {codprod});
        // Every branch that has a row for any product is included, so this product gains a row in
        // each of them.
        const QList<Row> filiais =
            db.rows(QStringLiteral("SELECT DISTINCT codfilial FROM estoquef WHERE codfilial IS NOT NULL ORDER BY codfilial"));
        int feitas = 0;
        // The extra step stands for the final branch-1 pass.
        total = int(filiais.size()) + 1;
        for (const Row &f : filiais) {
            if (progresso)
                progresso(feitas++, int(filiais.size()) + 1);
            if (!produto)
                continue;
            const qint64 filial = f.integer(QStringLiteral("codfilial"));
            // Branch 1 gets the total for now; the statement at the end of the transaction
            // overwrites it.
            const double qt = filial == 1 ? produto->number(QStringLiteral("qtestoque"))
                                          : quantidadeDaFilial(db, codprod, filial);
            // If several rows exist for the branch, the UPDATE sets them all.
            if (db.row(QStringLiteral("SELECT codestfil FROM estoquef WHERE codprod = ? AND codfilial = ? FOR UPDATE"),
                       {codprod, filial}))
                db.execute(QStringLiteral("UPDATE estoquef SET qt = ? WHERE codprod = ? AND codfilial = ?"), {qt, codprod, filial});
            else
                db.insert(QStringLiteral("INSERT INTO estoquef (codprod, codfilial, qt, prunit) VALUES (?, ?, ?, 0)"),
                          {codprod, filial, qt});
        }
        // Branch 1 of every resale product holds what the other branches do not.
        db.insert(QStringLiteral("INSERT INTO estoquef (codprod, codfilial, qt, prunit) "
                                 "SELECT p.codprod, 1, 0, 0 FROM cadprod p WHERE p.revenda = 'S' AND NOT EXISTS "
                                 "(SELECT 1 FROM estoquef f WHERE f.codprod = p.codprod AND f.codfilial = 1)"));
        // This applies to every resale product, not only codprod. With a total of 20 and branches
        // 2 and 3 holding 5 and 8, branch 1 becomes 7.
        db.execute(QStringLiteral("UPDATE estoquef e JOIN cadprod p ON p.codprod = e.codprod AND p.revenda = 'S' "
                                  "LEFT JOIN (SELECT codprod, SUM(qt) soma FROM estoquef WHERE codfilial <> 1 GROUP BY codprod) o "
                                  "ON o.codprod = e.codprod "
                                  "SET e.qt = IFNULL(p.qtestoque, 0) - IFNULL(o.soma, 0) WHERE e.codfilial = 1"));
        t.commit();
    });
    // The final report comes after the commit, using the total from the last attempt.
    if (progresso)
        progresso(total, total);
}
