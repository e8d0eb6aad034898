#pragma once

#include "Money.h"
#include "Numero.h"
#include "Row.h"
#include "Tabela.h"

#include <QString>
#include <optional>

class Database;

// What decides the price of an item of the order: the customer's sale type, the order's tender
// and the shop's switches.
struct ContextoPrecoOS {
    qint64 codcli = 0;
    QString tipovenda;         // "T" taxi driver, "R" vehicle reseller, others
    qint64 codMoeda = 0;       // the order's tender
    QString tipoMoeda;         // its kind ("D" cash)
    QString UsaTabDesconto;    // "S": prices by tender
    QString AltPrecoUnitVenda; // "S": the unit price may be typed
};
ContextoPrecoOS contextoPrecoOS(Database &db, const std::optional<Row> &cliente, qint64 codMoeda);

// The entry as the price rules leave it for the product loaded.
struct PrecoItemOS {
    Money unitario;
    Money desconto; // percent
    bool descontoLivre = true;
    bool precoLivre = true;
    Money ComissaoTabela;      // a fraction of the subtotal ("S") or a value per unit ("N")
    QString TipoComissaoTabela;
};

// The products found by the code typed or by the bar code (at most two: one is a match).
QList<Row> localizaItemOS(Database &db, const QString &texto);
// The product of the code typed (the live look-up; no bar code).
std::optional<Row> produtoPeloCodigo(Database &db, const QString &texto);

// The item search of the service order: goods (tipo 0), services (1) or both (2) whose
// description, bar code, reference or maker's code (coluna 0 to 3) holds the text, by
// description, at most 500 lines; goods only with stock when asked.
Tabela procuraProdutosOS(Database &db, int coluna, const QString &texto, int tipo, bool somenteComEstoque);

// The price of the product: the list price, then the taxi drivers' section-1 discount (10 % in
// cash, 5 % otherwise), the sale-type table, the customer's own table, and the tender's price;
// each later rule wins. A table row's commission stays whatever price wins.
PrecoItemOS regrasDePrecoOS(Database &db, const Row &produto, const ContextoPrecoOS &contexto);

// The price of a sale-type or customer table for the product, with its commission; the
// customer's table wins over the sale type's.
struct PrecoTabelaOS {
    Money punit;
    Money ComissaoTabela;
    QString TipoComissaoTabela;
};
std::optional<PrecoTabelaOS> precoDeTabelaOS(Database &db, qint64 codprod, const ContextoPrecoOS &contexto);

// base less the discount percent, to four places (ties to even).
Money precoComDesconto(Money base, Money descontoPercentual);
// The discount percent that brings the list price down to the price typed; 0 without a list price.
Money descontoDoPreco(Money lista, Money preco);
// The item entry's quantity field: above 0, in whole units for a product sold whole.
RegraNumero regraQuantidadeOS(const std::optional<Row> &produto);

// The price of the largest quantity tier not above the quantity; 0 for a quantity not above
// zero; nothing when no tier applies (the price stays).
std::optional<Money> precoPorQuantidade(Database &db, qint64 codprod, double quantidade);

// A product counted by an inventory updated after the order was opened cannot be added to it
// ("Este produto está contido em um invetário. Não posso prosseguir."); quotes are never locked.
// Throws Recusa.
void VerificaInventario(Database &db, qint64 numped, qint64 codprod);

// What the item costs the shop per unit at the typed price, and the profit.
struct LucroItemOS {
    Money CustoTotalItem;
    Money LucroItem;
    Money PercLucroItem;
    Money LucroRealItem;
    Money PercLucroRealItem;
    Money PercComissaoItem;
};
// tipovendedor: the technician's kind ("I" internal seller earns the product's internal percent).
LucroItemOS calculaLucroItem(const Row &produto, const QString &tipovendedor, Money preco, double quantidade);

// The price floor: below the full unit cost, or below the product's lowest price, the user is
// asked whether to release it.
enum class PisoPreco { Aceito, AbaixoDoCusto, AbaixoDoMenorPreco };
PisoPreco pisoDePreco(const Row &produto, const LucroItemOS &lucro, Money preco);
