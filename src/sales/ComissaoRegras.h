#pragma once

#include "Money.h"
#include "Numero.h"
#include "Recusa.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class Database;

// The rules every commission window shares. The sales code stores each item's commission for
// up to two salespeople; these windows only select, sum, edit, confirm, release and pay it.

// A fragment of a statement and the values its "?" take, in order.
struct TrechoSql {
    QString sql;
    QVariantList valores;

    TrechoSql &operator+=(const TrechoSql &outro)
    {
        sql += outro.sql;
        valores += outro.valores;
        return *this;
    }
    TrechoSql &operator+=(const QString &texto)
    {
        sql += texto;
        return *this;
    }
};

// Periods starting before this day are read by order date with the promissory-note rule;
// from this day on, by invoicing date. Only the start date decides.
QDate dataViradaComissao();
bool periodoPorPedido(const QDate &inicio);

// Which orders count: not a quote ("O"), "C", "T" or "X"; in the statistics; not cancelled;
// no initial commission paid on the order. Bonus ("B") and re-planned ("E") orders count.
QString regraPedidosQueContam();
// The four kind conditions alone.
QString regraTiposPedido();

// The order-date form: services and accessories by order date; other goods by order date
// unless the order was paid by promissory note and not yet released, and by release date
// once released. Needs `cadprod` joined (a missing product counts as not a service).
TrechoSql regraPeriodoPorPedido(const QDate &de, const QDate &ate);
// The invoicing form: invoiced in the period, or a zero-value order dated in the period.
TrechoSql regraPeriodoPorFaturamento(const QDate &de, const QDate &ate);
// The form the start date chooses.
TrechoSql regraPeriodo(const QDate &de, const QDate &ate);

// A salesperson's share of an item: seller 1's value when he is seller 1 (also when he is
// both), seller 2's value otherwise. `codigo` is an SQL expression or "?".
QString parteDoVendedor(const QString &codigo);

// The state lists: "CONFIRMADOS", "PENDENTES", "TODOS" (preselected).
enum class SituacaoComissao { Confirmados, Pendentes, Todos };
QStringList situacoesComissao();
SituacaoComissao situacaoDaLista(int indice);

// The promissory filter: "<< TODOS >>" (preselected), "SOMENTE PROMISSÓRIAS",
// "SOMENTE NÃO PROMISSÓRIAS".
enum class FiltroPromissoria { Todos, SomentePromissorias, SomenteNaoPromissorias };
QStringList filtrosPromissoria();
QString regraFiltroPromissoria(FiltroPromissoria filtro);

// Confirms a pending item: state "C" with the server's date and time and who confirmed it. One
// confirmed meanwhile is refused ("Essa comissão já foi confirmada em outra estação.").
void confirmaComissao(Database &db, qint64 coditem, const QString &usuario, qint64 codUsuario);
// Makes a confirmed item pending again: state "P" and no confirmation date; the time and the
// user of the last confirmation stay. One made pending meanwhile is refused ("Essa comissão já
// foi tornada pendente em outra estação.").
void tornaComissaoPendente(Database &db, qint64 coditem);

// The state actions of the item lists, and the state entry each one needs.
enum class AcaoSituacao { Confirmar, ConfirmarTodas, TornarPendente, TornarTodasPendentes };
// The refusal when the state list is on the wrong entry ("TODOS" allows none).
std::optional<Recusa> recusaAcaoSituacao(AcaoSituacao acao, SituacaoComissao filtro);
// The question asked before the action runs.
QString perguntaAcaoSituacao(AcaoSituacao acao);
// Runs the action on the items; `progresso` is told after each item (done, total). Items another
// workstation changed meanwhile are left as they are and counted in the refusal thrown at the
// end (one item alone gets its own refusal).
void aplicaAcaoSituacao(Database &db, AcaoSituacao acao, const QList<qint64> &itens, const QString &usuario,
                        qint64 codUsuario, const std::function<void(int, int)> &progresso = {});

// The commission value fields ("VALOR COMISSÃO"): an amount of 0 or more, empty is 0.
RegraNumero regraValorComissao();

// The item still unpaid, or the refusal "Comissão já paga.".
void exigeComissaoNaoPaga(Database &db, qint64 coditem);
// Runs `escreve`, the updates of an item's commission, each one guarded with
// "AND dtpagcomissao IS NULL", returning the rows they changed, all or nothing. When they changed
// none, an item paid meanwhile is refused ("Comissão já paga.") and nothing is kept; an unpaid
// one simply held those values already.
void gravaComissaoNaoPaga(Database &db, qint64 coditem, const std::function<int()> &escreve);

class PageReport;
// The header the commission reports share: the title centred on line 1 (bold), the period
// centred on line 2, and ending at column 96 on lines 1 to 3 the page, when and by whom it was
// printed, in capitals or not as each report has them.
struct CabecalhoComissao {
    QString titulo;
    QString periodo; // the whole text of line 2
    QString usuario;
    QDateTime impressoEm;
    bool maiusculas = false;
};
void imprimeCabecalhoComissao(PageReport &r, int pagina, const CabecalhoComissao &c);
