#pragma once

#include "Numero.h"
#include "Recusa.h"
#include "Row.h"
#include "Tabela.h"
#include "Transferencias.h"

#include <QDate>

class Database;

// The receipt's number fields, named by their labels: the quantity above 0 (whole units for a
// product sold whole); a CFOP of digits only; the discount percent 0 to 100; every other price,
// amount and rate 0 or more. An empty field other than the quantity is 0.
RegraNumero regraQuantidadeEntrada(const std::optional<Row> &produto);
RegraNumero regraCfopEntrada(const QString &rotulo);
RegraNumero regraDescontoEntrada();
RegraNumero regraValorEntrada(const QString &rotulo);

// The purchase account of the parameters (codconta, descricao); nothing when none is set.
std::optional<Row> contaCompraMercadoria(Database &db);

// Opens an entry: a header dated today with the purchase account and the user. Refuses when
// the parameters have no purchase account. Returns the entry's transaction number.
qint64 abreEntrada(Database &db, const Usuario &quem, const QDate &hoje);

std::optional<Row> fornecedorDaEntrada(Database &db, qint64 codfornec);
std::optional<Row> produtoDaEntrada(Database &db, qint64 codprod);     // resale goods only
std::optional<Row> cfopDaEntrada(Database &db, qint64 cfop);

// "Por favor, digite uma data de emissão válida para a nota de entrada" for an issue date that
// is missing, not a date, or after today.
std::optional<Recusa> recusaEmissao(const QString &texto, const QDate &hoje);

// An item as typed.
struct ItemEntrada {
    qint64 codprod = 0;
    QString quantidade, preco, icms, ipi, frete, desconto, cfop;
};
// (freight + price − discount + IPI) × quantity, the discount and the IPI as rates of the price,
// to four places.
Money totalItemEntrada(double quantidade, Money preco, Money descontoPct, Money ipiPct, Money frete);

// What the header holds for the items.
struct NotaEntrada {
    qint64 numtransent = 0;
    qint64 numnota = 0;
    QDate emissao;
    qint64 codfornec = 0;
};
// Adds an item; refuses a product that is not resale goods and numbers their fields refuse.
void adicionaItemEntrada(Database &db, const NotaEntrada &nota, const ItemEntrada &item, const Usuario &quem);
// Deletes every item of the product in the entry.
void excluiItensEntrada(Database &db, qint64 numtransent, qint64 codprod);
Tabela itensEntrada(Database &db, qint64 numtransent);

// The header as typed at saving.
struct CabecalhoEntrada {
    QString serie, cfop, bsicms, vlicms, bsipi, vlipi, vltotalnf;
};
// Saves the entry in one transaction: the header, each product's stock raised by the sum of its
// items' quantities (the total and the session branch's row, which the stock rebuild then
// counts as a receipt of that branch: `tipo` "B", `CodFilial`, `HrEntrada`), and the last
// purchase date of products with a known supplier. Refuses numbers their fields refuse, and an
// entry already saved ("Esta nota de entrada já foi salva.") or gone, writing nothing.
void salvaEntrada(Database &db, const NotaEntrada &nota, const CabecalhoEntrada &cabecalho, const QString &codFilial,
                  const Usuario &quem);
// Whether the entry still exists and is not saved.
bool entradaEmAberto(Database &db, qint64 numtransent);
// Deletes the entry's items and header, in one transaction. A saved entry is refused, and one
// already cancelled is told ("Esta nota de entrada não existe mais.").
void cancelaEntrada(Database &db, qint64 numtransent);

// The entry kept "para continuar depois" for this supplier and invoice number: not saved (its
// header has no invoice number yet), with items that carry them, other than `exceto`.
std::optional<qint64> entradaGuardada(Database &db, qint64 codfornec, qint64 numnota, qint64 exceto);
// Takes up the kept entry `guardada` in place of `nova`, just opened and still without items,
// which is deleted. False, with nothing changed, when the kept entry was saved or cancelled
// meanwhile or `nova` has items.
bool retomaEntrada(Database &db, qint64 nova, qint64 guardada);

// The look-ups: suppliers by CNPJ, legal name or trade name; resale products by maker's code,
// code or description; incoming CFOPs by description; each beginning with the text.
enum class FiltroFornecedorNota { Cnpj, RazaoSocial, Fantasia };
Tabela buscaFornecedoresNota(Database &db, FiltroFornecedorNota filtro, const QString &texto);
enum class FiltroProdutoNota { CodFabricante, CodProduto, Descricao };
Tabela buscaProdutosNota(Database &db, FiltroProdutoNota filtro, const QString &texto);
Tabela buscaCfopEntrada(Database &db, const QString &texto);
