#pragma once

#include "Money.h"

#include <QDate>
#include <QMap>
#include <QMutex>
#include <QRecursiveMutex>
#include <QSet>
#include <QStringList>
#include <optional>
#include <tuple>

class Database;

// The walk's own account of what it asked, kept apart from the books: each station records the
// amounts it typed (or read off the screen before typing, as the operator does) for every
// operation that went through, under one lock; a refused operation records nothing. The books
// are then compared with it to the cent.
class ContaPasseio {
public:
    // An order the walk wrote: its customer, the value typed and the discount granted at the
    // counter.
    void pedido(qint64 numped, qint64 codcli, Money valor, Money desconto = {});
    // A trade-in brought by the customer, waiting for an invoicing.
    void troca(qint64 codcli, Money valor);
    Money trocaEsperando(qint64 codcli);
    // The order invoiced into the pending total `codrec` (0 when none was left), the trade-ins
    // of `troca` taken off it.
    void faturado(qint64 numped, qint64 codrec, Money troca);
    // Points or a credit taken off a pending total.
    void pontosNoPendente(qint64 codrec, Money valor);
    void creditoNoPendente(qint64 codrec, qint64 codcli, Money valor);
    // The invoicing reversed: the pending total goes, its points and credits come back.
    void estornado(qint64 codrec);
    // A pending total replaced by a plan (its lines recorded one by one with `aberto`/`caixa`).
    void planejado(qint64 codrec);

    // Open titles of a customer by tender kind; the branch counts for the kinds a closing
    // settles (cheques, cards, points).
    void aberto(qint64 codcli, const QString &tipo, qint64 filial, Money valor);
    // Cash into (negative: out of) the open till of a branch.
    void caixa(qint64 filial, Money valor);
    // A row of the till movement log: 'R' receipts (in the title's tender kind), 'S' withdrawals,
    // 'A' supplies.
    void movimento(qint64 filial, const QDate &dia, QChar tipo, const QString &tipoMoeda, Money valor);
    void credito(qint64 codcli, Money valor);      // a credit granted (negative: used)
    void adiantamento(qint64 codcli, Money valor); // an advance: its cash and its credit
    void pontos(qint64 codcli, Money valor);       // points spent in a plan line
    void estoque(qint64 filial, qint64 codprod, double qt);
    void conta(Money valor, Money pago);           // a payable, and what was paid of it
    void taxaCartao(Money taxa);
    // Revenue of an account whose receipts only the walk's own steps settle: trade-ins,
    // allowances, vouchers paid back.
    void receita(qint64 conta, Money valor);
    void cheque(qint64 codrec, Money valor); // a cheque received, by its title
    Money valorCheque(qint64 codrec);
    // A voucher given to an employee (by hand, or for an employee sale), by its key.
    void vale(qint64 codvale, Money valor);
    Money valorVale(qint64 codvale);

    // An exchange's lines written for the customer, and removed again when it is refused: another
    // exchange of hers on the same order meets them between the two, so each is a change of hers.
    // (One that goes through records its titles and lines after it ends.)
    void linhasDeTroca(qint64 codcli);
    // The walk's turn for what changes which items a commission payment takes or how much a
    // branch's stock moves in an order or transfer (invoicings, reversals, payments, an order's
    // items and deletion, transfers), and for vouchers given and paid back: the write and its
    // record run in it, so the account records them in the order the server applied them. Every
    // other operation still runs alongside.
    template <class F>
    auto naVez(F f)
    {
        QMutexLocker l(&vez);
        return f();
    }

    // An order whose items the walk follows: its branch, and whether its goods left the stock
    // (a service order; a counter sale's items do not move it).
    void pedidoItens(qint64 numped, qint64 filial, bool estoque);
    // An item written or changed: its product, quantity, the commission the typed price and the
    // product's rate give, and the salesperson whose payment takes it (0: the walk pays none).
    // The goods of an order that moves stock leave its branch by the change of quantity.
    void item(qint64 numped, qint64 coditem, qint64 codprod, double qt, Money comissao, qint64 codfunc);
    // A quote turned into an order: its items' goods leave the order's own branch.
    void convertido(qint64 numped);
    // An item deleted, an order deleted: the goods they took come back to the order's branch.
    void itemExcluido(qint64 numped, qint64 coditem);
    void pedidoExcluido(qint64 numped);
    struct ItemPedido {
        qint64 coditem = 0, codprod = 0, codfunc = 0;
        double qt = 0;
        Money comissao;
        bool pago = false;
    };
    // The order's items as the account holds them; nothing when it does not follow the order.
    std::optional<QList<ItemPedido>> itensDe(qint64 numped);
    // The followed orders in the order list (not invoiced, not deleted): service orders, counter
    // sales, quotes turned into orders, as asked.
    QList<qint64> pedidosAbertos(bool ordens, bool vendas, bool convertidos);
    bool ehOrdem(qint64 numped);
    // The salesperson's commission paid: every item of his in an invoiced order not paid yet.
    // Returns its sum; the payable it makes is recorded as paid.
    Money comissaoPaga(qint64 codfunc);
    Money comissaoAPagar(qint64 codfunc);
    // A release for commission, once per order: whether it was released before.
    bool liberado(qint64 numped);

    // Transfers: made from branch to branch, an item put in, removed, the whole finished (its
    // items move from origin to destination).
    void transferencia(qint64 cod, qint64 origem, qint64 destino);
    void itemTransferencia(qint64 cod, qint64 coditem, qint64 codprod, double qt);
    void itemTransferenciaRemovido(qint64 coditem);
    void transferenciaFinalizada(qint64 cod);
    bool finalizada(qint64 cod);

    // How many changes of the customer's titles, pending totals and points were recorded: an
    // operation that read them knows what it read held when no other station's change came since.
    int mudancas(qint64 codcli);

    // A branch closed for the day: what the cash reports of its closings showed in hand against
    // the cash recorded; then the kinds a closing settles leave the customers' open titles.
    QStringList fechado(qint64 filial, Money emMaos, bool baixaCartao, bool baixaCheque);
    // The day's till movement log and its summary, per branch.
    QStringList confereDia(Database &db, const QDate &dia);
    // Customers' open titles, credits, advances and points; every branch's stock rows and each
    // product's total, to the unit; the followed orders item by item and the commissions paid, to
    // the cent; payables and card fees; the company result of the walk's days: its expenses, and
    // its revenue of the accounts recorded.
    QStringList confere(Database &db, const QDate &de, const QDate &ate);

private:
    // Stock rows and totals, the followed orders' items and the commissions paid.
    void confereMovimentos(Database &db, QStringList &erros);
    struct Pedido {
        qint64 codcli = 0;
        Money valor, desconto;
    };
    struct Pendente {
        qint64 numped = 0, codcli = 0;
        Money valor, pontos, creditos;
        bool estornado = false, planejado = false;
    };
    QMutex m;
    QMap<qint64, Pedido> pedidos;
    QMap<qint64, Pendente> pendentes;
    QMap<qint64, Money> trocas;
    QMap<std::tuple<qint64, QString, qint64>, Money> abertos;
    QMap<qint64, Money> caixas;
    QMap<std::tuple<qint64, QDate, QChar, QString>, Money> movimentos;
    QMap<qint64, Money> creditos, adiantamentos, gastos;
    QMap<std::pair<qint64, qint64>, double> estoques;
    Money contasValor, contasPago, taxas;
    QMap<qint64, Money> receitas;
    QMap<qint64, Money> cheques;
    QMap<qint64, Money> vales;
    QMap<qint64, int> mudou;
    QRecursiveMutex vez;
    struct PedidoItens {
        qint64 filial = 0;
        bool estoque = false, ordem = false, convertido = false;
        bool faturado = false, excluido = false, liberado = false;
        QMap<qint64, ItemPedido> itens;
    };
    QMap<qint64, PedidoItens> comItens;
    QMap<qint64, Money> comissoesPagas; // by salesperson
    struct Transferencia {
        qint64 origem = 0, destino = 0;
        bool finalizada = false;
        QMap<qint64, std::pair<qint64, double>> itens; // coditem: product, quantity
    };
    QMap<qint64, Transferencia> transferencias;
    QMap<qint64, qint64> transferenciaDoItem;
};
