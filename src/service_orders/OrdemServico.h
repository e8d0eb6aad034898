#pragma once

#include "Money.h"
#include "Recusa.h"
#include "Row.h"
#include "Tabela.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Database;

// One line of the order's totals: all items, or services or goods only. An order without items
// has none.
struct TotaisOS {
    double qt = 0;
    Money Desconto;
    Money TotalReal;
    Money TotalLiquido;
    Money vlcusto;
    Money vlcomissao;
    Money VLPCUSTOVENDA;
    double PERLUCRO = 0;
    Money VLPCUSTOVENDAREAL;
    std::optional<double> PERLUCROREAL; // none while the items add up to zero
};

// A write refused because the cashier invoiced the order, or another workstation cancelled or
// deleted it, meanwhile: the window that holds the order lets it go.
struct PedidoEncerrado : Recusa {
    using Recusa::Recusa;
};

// Locks the order's row for the rest of the caller's transaction. Every write to an order's
// items, discount or totals (service order or counter sale) starts with it, so it waits for a
// write of another workstation to the same order, for its cancelling and for the cashier's
// invoicing, and reads what they left. Refuses an order invoiced, cancelled or gone with
// PedidoEncerrado "Este pedido já foi faturado/cancelado em outra estação." (an invoiced one
// with `faturado` when given). Returns the row's numped, codcli and CodFilial.
Row travaPedido(Database &db, qint64 numped, const QString &faturado = QString());
// The branch whose stock the order's goods leave and come back to, whichever station writes:
// the order's own (CodFilial), or `semFilial` for an order that names none.
qint64 filialDoPedido(const Row &pedido, qint64 semFilial);

enum class ParteOS { Tudo, Servicos, Produtos };

std::optional<TotaisOS> totaisOS(Database &db, qint64 numped, ParteOS parte = ParteOS::Tudo);

// The order's ten total columns rewritten from its items, summed after travaPedido, in the
// caller's transaction when there is one. Every change of items or discounts and the save call
// it. An order without items
// gets zeros; one whose net total is zero gets a zero commission percent and real profit
// percent, which have nothing to be a percent of. Returns the values written, for the editor's
// copy of the row.
Row gravaTotaisOS(Database &db, qint64 numped);

// The order's items with product, unit and technician. Items whose technician is not an
// employee (deleted, or none) are listed too, with technician 0 and a blank name.
Tabela itensOS(Database &db, qint64 numped);

// Whether an item of the order belongs to the section.
bool temItemDaSecao(Database &db, qint64 numped, qint64 codsecao);

// Total weight of the order's items.
double pesoOS(Database &db, qint64 numped);

// Each product's quantity on the order as it was opened, in the order of the item list; a
// product on several items adds them up and keeps the first item.
struct ProdAntigo {
    qint64 CODPROD = 0;
    double QTDE = 0;
    double QTNOVA = 0;
    qint64 CODITEM = 0;
};
QList<ProdAntigo> produtosAntigos(const Tabela &itens);

// Who opens a new order, and where.
struct AberturaOS {
    QString CodUsuarioLogado;
    QString CodFuncionario;
    QString CodEmpresaAtual; // the order's branch, whose cashier invoices it
};

// Inserts a new service order with the opening values (dates from the server; the promised
// date the configured days ahead; the first payment form when there is one) and returns its
// number.
qint64 abreOS(Database &db, const AberturaOS &quem);

// The order row; nothing when it does not exist.
std::optional<Row> leOS(Database &db, qint64 numped);

// The kinds of attendance of the order, with the one-letter code each stores.
struct TipoAtendimento {
    QString codigo;
    QString texto;
};
const QList<TipoAtendimento> &tiposAtendimento();

// The tenders an order may take, and its payment forms.
Tabela moedasOS(Database &db);
Tabela formasPagamentoOS(Database &db);
Tabela responsaveisOS(Database &db);

// The installation whose company tax number is one of the configured ones (settings
// "ordemServico/cnpjSemDesconto1" and "2") gives no order discount in the editor.
bool semDescontoNaOS(const Row &empresa, const QStringList &cnpjsConfigurados);
