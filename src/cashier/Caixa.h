#pragma once

#include "Row.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <optional>

class Database;

// What the cashier window reads when it opens, and the corrections it runs then.
struct AberturaCaixa {
    bool impCaixaTermica = false; // "IMPRIMIR SINTÉTICA" is offered
    Row paramGerais;              // the branch's general switches
    Row empresa;                  // the branch's company row
    bool fechaCaixa = false;      // the user may close the till
    std::optional<qint64> moedaBordero;
    bool corrigiu = false; // the installation's order-date corrections ran
};

// The tax number of the company whose cashier runs the order-date corrections at opening and
// lists its receipts' pending totals (installation setting "instalacao/cnpjCaixaRecibos";
// empty: none).
QString cnpjCaixaRecibos();
// Whether the installation's setting names this company.
bool caixaComRecibos(const Row &empresa, const QString &cnpjConfigurado);

// The opening: the branch's rows, the user's right to close the till, the bordereau tender; every
// order gets a salesperson code (0 when it has none); and where the setting names the branch's
// company, orders that have receivables but no invoicing date take their order date, and orders
// counted in statistics whose invoicing date has no pending total behind it lose that date. Each
// correction is one statement that changes nothing when run again.
AberturaCaixa abreCaixa(Database &db, qint64 filial, qint64 codUsuario, const QString &cnpjConfigurado);

// The server's date and time, which stamps the cashier's printouts.
QDateTime agoraDoCaixa(Database &db);

// The order a plan or a reprint works on, every column; nothing when it is gone.
std::optional<Row> pedidoDoCaixa(Database &db, qint64 numped);

// What "Acerto de Contas" positions on: the pending row and its customer (nothing for either that
// is gone).
struct AcertoContas {
    std::optional<Row> lancamento;
    std::optional<Row> cliente;
};
AcertoContas leAcertoContas(Database &db, qint64 codrec);

// How a grid row is painted; nothing keeps the grid's own colours.
struct CorLinhaCaixa {
    std::optional<QColor> fundo;
    std::optional<QColor> texto;
};

// The order list: a current-account customer red, a consignment grey, a service green on white, a
// bonus orange, a quote green, a blocked order black; the last rule that holds wins.
CorLinhaCaixa corDaLinhaPedidoCaixa(const QString &contaCorrente, const QString &tipopedido, const QString &bloqueado);
// The pending list: a pending total in the bordereau tender is yellow.
CorLinhaCaixa corDaLinhaPendenteCaixa(const QVariant &moeda, std::optional<qint64> moedaBordero);
// The tender totals: every other row (the first, the third...) white on grey.
CorLinhaCaixa corDaLinhaSinteticaCaixa(int linha);
// The position's rows: an adjustment ("S" in `Acerto`) black on yellow.
CorLinhaCaixa corDaLinhaAnaliticaCaixa(const QString &acerto);

// The colour of bonus orders (the legend's "BONIFICAÇÃO").
QColor corBonificacaoCaixa();
