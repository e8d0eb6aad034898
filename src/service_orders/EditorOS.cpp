/*
 * Keeps the service order that is open in the editor: its row, the columns typed since the last
 * read or write, its items and totals, and the quantities as the order was opened. `novo` or
 * `carrega` opens an order and refreshes items and totals through AtualizaItensETotais. `poe`
 * collects changes, `grava` writes them under a lock on the order, and `fecha` drops everything
 * without writing.
 */
#include "EditorOS.h"

#include "Database.h"
#include "GravaLinha.h"

// Updates the row shown in the window and records the change. Typing the same column twice keeps
// only the latest value.
void EditorOS::poe(const QString &coluna, const QVariant &valor)
{
    m_pedido.set(coluna, valor);
    m_alterados.insert(coluna, valor);
}

void EditorOS::novo(Database &db, const AberturaOS &quem)
{
    const qint64 numped = abreOS(db, quem);
    // The new order is marked as opened here and starts with no product list or opening
    // quantities. Both are filled from the freshly read items.
    OSNovaAberta = 1;
    encerrada = false;
    NumOSAtual = numped;
    m_pedido = leOS(db, numped).value_or(Row());
    m_alterados.clear();
    cdsProdAntigo.clear();
    qtAbertaPorItem.clear();
    AtualizaItensETotais(db);
}

bool EditorOS::carrega(Database &db, qint64 numped)
{
    const std::optional<Row> r = leOS(db, numped);
    if (!r)
        return false;
    NumOSAtual = numped;
    encerrada = false;
    m_pedido = *r;
    m_alterados.clear();
    // The status is set through `poe`, so it is stored only on the next `grava`, together with
    // what is typed.
    poe(QStringLiteral("status"), QStringLiteral("A"));
    LinhaOS = 0;
    AtualizaItensETotais(db);
    cdsProdAntigo = produtosAntigos(m_itens);
    qtAbertaPorItem.clear();
    // Records each item's quantity at opening, keyed by coditem. A later coditem that matches an
    // earlier one replaces its quantity.
    for (int i = 0; i < m_itens.tamanho(); ++i)
        qtAbertaPorItem.insert(m_itens.valor(i, QStringLiteral("coditem")).toLongLong(),
                               m_itens.valor(i, QStringLiteral("qt")).toDouble());
    return true;
}

void EditorOS::grava(Database &db)
{
    // Does nothing when no order is open or nothing was typed, so no lock or transaction is taken.
    if (!aberta() || m_alterados.isEmpty())
        return;
    QStringList colunas;
    QVariantList valores;
    for (auto it = m_alterados.cbegin(); it != m_alterados.cend(); ++it) {
        colunas << it.key();
        valores << it.value();
    }
    // The whole lock-and-write transaction runs again if it hits a deadlock. Because a throw
    // leaves this lambda before `clear`, the typed values are kept if the write fails.
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        travaPedido(db, NumOSAtual);
        gravaLinha(db, QStringLiteral("pedido"), QStringLiteral("numped"), NumOSAtual, colunas, valores);
        t.commit();
    });
    m_alterados.clear();
}

void EditorOS::devolveAlterados(const QHash<QString, QVariant> &alterados)
{
    // Restores only the columns that were not typed again since, so a newer value is never
    // replaced by the rolled-back one.
    for (auto it = alterados.cbegin(); it != alterados.cend(); ++it)
        if (!m_alterados.contains(it.key()))
            m_alterados.insert(it.key(), it.value());
}

void EditorOS::fecha()
{
    NumOSAtual = 0;
    m_pedido = Row();
    m_alterados.clear();
    m_itens = Tabela();
    m_total.reset();
    m_servicos.reset();
    m_produtos.reset();
}

// The items, the overall totals, the weight, and separate totals for services and for products are
// all read again from the database for the current order number.
void EditorOS::AtualizaItensETotais(Database &db)
{
    m_itens = itensOS(db, NumOSAtual);
    m_total = totaisOS(db, NumOSAtual);
    m_peso = pesoOS(db, NumOSAtual);
    m_servicos = totaisOS(db, NumOSAtual, ParteOS::Servicos);
    m_produtos = totaisOS(db, NumOSAtual, ParteOS::Produtos);
}

namespace {

const QStringList &colunasTotais()
{
    static const QStringList colunas = {
        QStringLiteral("vltotal"),    QStringLiteral("vlliquido"),    QStringLiteral("vldesconto"),
        QStringLiteral("vlcusto"),    QStringLiteral("vlcomissao"),   QStringLiteral("PercComiss"),
        QStringLiteral("perlucro"),   QStringLiteral("perlucroreal"), QStringLiteral("vlpcustovenda"),
        QStringLiteral("vlpcustovendareal")};
    return colunas;
}

} // namespace

void EditorOS::gravaTotais(Database &db)
{
    // Removes the freshly stored totals from the pending changes. Otherwise the next `grava` would
    // overwrite them with older typed values.
    const Row gravado = gravaTotaisOS(db, NumOSAtual);
    for (const QString &c : colunasTotais()) {
        m_pedido.set(c, gravado.value(c));
        m_alterados.remove(c);
    }
}

void EditorOS::recarregaTotais(Database &db)
{
    // Reads back the totals and also percdesconto, which the discount functions change alongside
    // them.
    const QStringList colunas = colunasTotais() + QStringList{QStringLiteral("percdesconto")};
    const Row lido = db.row(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
                                QStringLiteral(" FROM pedido WHERE numped = ?"),
                            {NumOSAtual})
                         .value_or(Row());
    for (const QString &c : colunas) {
        m_pedido.set(c, lido.value(c));
        m_alterados.remove(c);
    }
}
