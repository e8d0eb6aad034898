#pragma once

#include "Money.h"
#include "PrecosOS.h"
#include "Row.h"

#include <QString>
#include <optional>

class Database;

// What the item entry holds when "INSERIR" is pressed, for the checks that come first.
struct EntradaItemOS {
    QString codCli;   // the customer code typed
    QVariant CodMoeda; // the order's tender
    QVariant CodForma; // the order's payment form
    QString codFunc;  // the technician code typed
};
// Refuses an item without a customer (never the anonymous one), tender, payment form or
// technician, with the message and the field to go back to. Throws Recusa.
void verificaEntradaItemOS(Database &db, const EntradaItemOS &entrada);

// The stock check (when the shop checks stock, for goods): a shortfall of more than half a
// unit is refused ("Não há estoque suficiente."), a smaller one is asked about. A changed item
// checks only what it adds.
enum class EstoqueItemOS { Suficiente, Perguntar };
EstoqueItemOS verificaEstoqueItemOS(Database &db, const Row &produto, double quantidade, double quantidadeAnterior = 0);

// The item's commissions: the product's fixed value or percents, a price table's commission,
// and who earns it.
struct ComissaoItemOS {
    Money interna;
    Money externa;
    Money taxaInterna;
    Money taxaExterna;
    qint64 CodFuncItem = 0;
};
// tecnico: the technician of the entry (the product's own employee replaces it: see
// tecnicoDoItem). subtotal: the quantity times the price shown.
ComissaoItemOS comissaoItemOS(Database &db, const Row &produto, double quantidade, Money totalItem, Money subtotal,
                              Money comissaoTabela, const QString &tipoComissaoTabela, qint64 tecnico);
// The product's own employee when it has one, else the technician typed.
qint64 tecnicoDoItem(const Row &produto, qint64 tecnico);
// The commission a supervisor's release writes: the internal one alone, at the rate the price
// floor worked out for the technician (percComissaoItem), and only when the product pays one
// (percomis above 0); the technician typed earns it.
ComissaoItemOS comissaoLiberacaoOS(const Row &produto, Money preco, double quantidade, Money percComissaoItem,
                                   qint64 tecnico);

// An item to write.
struct ItemOS {
    qint64 numped = 0;
    qint64 codcli = 0;
    Row produto;
    double qt = 0;
    Money punit;
    LucroItemOS lucro;
    ComissaoItemOS comissao;
    std::optional<Money> vldesc;   // the discount per unit, when a release gives one
    std::optional<qint64> coditem; // a changed item
    qint64 codEmpresa = 1;         // the session branch, for an order that names none
    bool liberacao = false;        // a supervisor's release: no external commission nor rates
};
// Writes the item, moves the stock of goods (the product's total and the share of the order's
// branch, filialDoPedido; a changed item by the difference from the quantity stored), stamps the
// product's last sale and rewrites the order's totals, all or nothing, on the order locked first
// (travaPedido: an order invoiced, cancelled or gone is refused). A changed item is refused when
// it was deleted meanwhile, when its commission is paid (recusaComissaoPaga) and when it names
// another product than the one stored. Returns the item's key.
qint64 gravaItemOS(Database &db, const ItemOS &item);
// A change refused by the item as stored (deleted meanwhile, its commission paid, another product
// under its key): typing it again cannot make it pass, so the editor drops the change.
struct RecusaDoItem : Recusa {
    using Recusa::Recusa;
};

// Locks the order's item for the rest of the caller's transaction, after travaPedido, and returns
// its stored codprod and qt; an item deleted meanwhile is refused (RecusaDoItem "O item não existe
// mais nesta OS."), and so is one whose commission is paid (recusaComissaoPaga): every change of an item
// takes this lock first.
Row travaItemOS(Database &db, qint64 numped, qint64 coditem);

// The supervisor's release of a price below the floor: the supervisor's login and password,
// checked as at the login, and the right to release prices. Writes the audit row, the
// customer's last visit and the item as gravaItemOS does, all or nothing. Refusals throw Recusa;
// a user whose right is neither "S" nor "N" releases nothing (nullopt).
struct LiberacaoPrecoOS {
    QString login;
    QString senha;
    QString CodUsuarioLogado;
    QString UsuarioLogado;
    QString hora; // the workstation's time
};
std::optional<qint64> liberaPrecoOS(Database &db, const LiberacaoPrecoOS &quem, const ItemOS &item);

// Refuses (RecusaDoItem "A comissão do item <code> - <description> já foi paga. <consequencia>") when
// the commission of the order's item `coditem`, or of any of its items, is paid: the salesperson
// was paid for the sale as it stood, so it is neither changed nor taken back.
void recusaComissaoPaga(Database &db, qint64 numped, std::optional<qint64> coditem, const QString &consequencia);

// Deleting an item. From an order opened from the desk it takes the user's right to delete
// items ("Usuario sem permissão para excluir itens"). Throws Recusa.
void podeExcluirItemOS(Database &db, const QString &codUsuario, bool abertaPelaMesa);
bool itemNaFilaDeServicosOS(Database &db, qint64 coditem);
// Deletes the item and returns its goods to the stock of the order's branch (filialDoPedido;
// `codEmpresa` for an order that names none). For an order that was not created in this window,
// it tells the print queue and, when asked, takes the item out of the workshop queue and releases
// the order's next sector. All or nothing, on the order locked first; an order invoiced,
// cancelled or gone, an item deleted meanwhile and one whose commission is paid are refused.
struct ExclusaoItemOS {
    qint64 numped = 0;
    qint64 coditem = 0;
    bool ordemNova = false;
    bool tiraDaFila = false;
    qint64 codEmpresa = 1;
};
void excluiItemOS(Database &db, const ExclusaoItemOS &exclusao);

// Every item's total rewritten as quantity times price (the save runs it).
void RecalculaValoresItens(Database &db, qint64 numped);
