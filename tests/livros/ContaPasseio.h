#pragma once

#include "Money.h"

#include <QDate>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QStringList>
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

    // An exchange's lines written for the customer, and removed again when it is refused: another
    // exchange of hers on the same order meets them between the two, so each is a change of hers.
    // (One that goes through records its titles and lines after it ends.)
    void linhasDeTroca(qint64 codcli);
    // How many changes of the customer's titles, pending totals and points were recorded: an
    // operation that read them knows what it read held when no other station's change came since.
    int mudancas(qint64 codcli);

    // A branch closed for the day: what the cash reports of its closings showed in hand against
    // the cash recorded; then the kinds a closing settles leave the customers' open titles.
    QStringList fechado(qint64 filial, Money emMaos, bool baixaCartao, bool baixaCheque);
    // The day's till movement log and its summary, per branch.
    QStringList confereDia(Database &db, const QDate &dia);
    // Customers' open titles, credits, advances and points; stock; payables and card fees; the
    // company result of the walk's days: its expenses, and its revenue of the accounts recorded.
    QStringList confere(Database &db, const QDate &de, const QDate &ate);

private:
    struct Pedido {
        qint64 codcli = 0;
        Money valor, desconto;
    };
    struct Pendente {
        qint64 codcli = 0;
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
    QMap<qint64, int> mudou;
};
