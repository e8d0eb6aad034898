#pragma once

#include "OrdemServico.h"

#include <QHash>
#include <QVariant>

class Database;

// The order open in the editor, apart from the widgets: its row as the window edits it (the
// values reach the database when the order is saved or an item is added), its items and totals
// as last read, and each product's quantity as the order was opened.
class EditorOS {
public:
    qint64 NumOSAtual = 0;
    int OSNovaAberta = 0; // 1 once "Novo" created the order in this window
    int LinhaOS = 0;
    bool encerrada = false; // saved in this window: its items are no longer changed here
    QList<ProdAntigo> cdsProdAntigo;
    // Each item's quantity as the order was opened (the print queue's change rows).
    QHash<qint64, double> qtAbertaPorItem;

    bool aberta() const { return NumOSAtual > 0; }
    const Row &pedido() const { return m_pedido; }
    QVariant valor(const QString &coluna) const { return m_pedido.value(coluna); }
    QString texto(const QString &coluna) const { return m_pedido.text(coluna); }
    // A change typed in the window, kept until the row is written.
    void poe(const QString &coluna, const QVariant &valor);
    // The columns changed since the row was read or written, with their values.
    const QHash<QString, QVariant> &alterados() const { return m_alterados; }

    // "Novo": inserts the order and opens it.
    void novo(Database &db, const AberturaOS &quem);
    // An order handed over by the desk; status goes back to "A" (written with the order).
    // False when the order does not exist.
    bool carrega(Database &db, qint64 numped);
    // Writes what was typed into the order's row, locked first: an order invoiced, cancelled or
    // deleted meanwhile is refused (PedidoEncerrado) and keeps what it holds.
    void grava(Database &db);
    // Marks the columns as typed again, after a write that was rolled back.
    void devolveAlterados(const QHash<QString, QVariant> &alterados);
    // Closes the order without writing what was typed.
    void fecha();

    // Rereads the items and the three totals of the open order.
    void AtualizaItensETotais(Database &db);
    // Rewrites the order's totals from its items and takes them into the row.
    void gravaTotais(Database &db);
    // Takes the totals another unit wrote into the row, keeping what was typed.
    void recarregaTotais(Database &db);

    const Tabela &itens() const { return m_itens; }
    const std::optional<TotaisOS> &total() const { return m_total; }
    const std::optional<TotaisOS> &totalServicos() const { return m_servicos; }
    const std::optional<TotaisOS> &totalProdutos() const { return m_produtos; }
    double peso() const { return m_peso; }

private:
    Row m_pedido;
    QHash<QString, QVariant> m_alterados;
    Tabela m_itens;
    std::optional<TotaisOS> m_total, m_servicos, m_produtos;
    double m_peso = 0;
};
