#pragma once

#include "Numero.h"
#include "PageReport.h"
#include "Recusa.h"
#include "RelatoriosEstoque.h"
#include "Row.h"
#include "Tabela.h"

#include <QDateTime>

class Database;

// Who does the work, as the transfer tables record it.
struct Usuario {
    QString codigo; // CodUsuarioLogado
    QString nome;   // UsuarioLogado
};

// How the product field of a transfer is read, as the parameters' TipoPesqPedido choose.
enum class PesquisaProduto { Codigo, Referencia, Barras };
PesquisaProduto pesquisaDaFilial(Database &db, const QString &codEmpresa);

// A new pending transfer, with no branches yet, created at the workstation's date and time.
qint64 novaTransferencia(Database &db, const Usuario &quem, const QDateTime &agora);
std::optional<Row> transferencia(Database &db, qint64 codtransferencia);
// Writes the header's branches and observation; a transfer finished meanwhile (here or on another
// workstation) is refused ("Não posso editar essa transferência JÁ ESTÁ FINALIZADA").
void salvaCabecalho(Database &db, qint64 codtransferencia, const QString &origem, const QString &destino,
                    const QString &historico);

// A branch by code (codempresa, cnpj, and apelido: the nickname, else the trade name).
std::optional<Row> filial(Database &db, const QString &codigo);
// "As filiais escolhidas são iguais, isso não é permitido!" when both are given and equal.
std::optional<Recusa> recusaFiliaisIguais(const QString &esta, const QString &outra);
// The branch look-up: nickname, trade name or CNPJ containing the text.
enum class FiltroFilial { Apelido, Fantasia, Cnpj };
Tabela buscaFiliais(Database &db, FiltroFilial filtro, const QString &texto);
// The branches for the lists: code 0 "<< TODAS >>" first, then each branch by code.
QList<QPair<qint64, QString>> filiaisComTodas(Database &db);
// Every branch (codempresa) with its CNPJ as "nome", as the stock windows show the branches.
QList<Row> filiaisPorCnpj(Database &db);

// The products the product field names (by code, reference or bar code); the field is taken
// only when it names exactly one.
QList<Row> produtosDoCampo(Database &db, PesquisaProduto modo, const QString &campo);
// The product look-up: description or reference containing the text, with the branch's stock.
Tabela buscaProdutosTransferencia(Database &db, const QString &texto, const QString &filial);

// The item's quantity field: above 0, whole units for a product counted whole; any refusal says
// "Informe a quantidade do produto antes de continuar".
RegraNumero regraQuantidadeTransferencia(const std::optional<Row> &produto);

// An item as typed.
struct ItemTransferencia {
    QString origem, destino, produto, quantidade, obs;
};
// Adds an item to a pending transfer. Refuses, writing nothing, and naming the field to go
// back to: no origin, no destination, no product, no quantity (or not a positive number), an
// origin that does not hold the quantity, a finished transfer.
void insereItem(Database &db, qint64 codtransferencia, const ItemTransferencia &item, const Usuario &quem);
// Removes an item of a pending transfer; a transfer finished meanwhile (here or on another
// workstation) is refused ("Não posso editar essa transferência JÁ ESTÁ FINALIZADA").
void excluiItem(Database &db, qint64 coditem);
Tabela itensTransferencia(Database &db, qint64 codtransferencia);
// The items sent to the branch and not received yet, with the sending branch's name.
Tabela itensAReceber(Database &db, qint64 codfilial);

// Deletes a pending transfer with its items, in one transaction.
void cancelaTransferencia(Database &db, qint64 codtransferencia);
// Finishes a pending transfer in one transaction: the header and every item stamped with the
// server's date and time and the user, each item's quantity moved from its origin to its
// destination, the missing stock rows of those branches made first. Refuses a transfer already
// finished ("Essa transferencia já foi Finalizada"). A failure leaves everything as it was, so
// it can be finished again.
void finalizaTransferencia(Database &db, qint64 codtransferencia, const Usuario &quem);

// The list: created in the period, pending only when asked, by origin or destination branch
// (0: every branch).
Tabela listaTransferencias(Database &db, const QDate &de, const QDate &ate, bool somentePendentes, qint64 filial,
                           bool porOrigem);

// Receives one item of a transfer (the receive page): its two history rows, its stamp, and the
// transfer's stamp when no item is left to receive; in one transaction.
void recebeItem(Database &db, qint64 coditem, const Usuario &quem);

// The page report of a transfer: "ROMANEIO DE TRANSFERÊNCIA DE MERCADORIA" from the list, or
// "TRANSFERÊNCIA DE MERCADORIA" after saving.
struct CabecalhoTransferencia {
    qint64 codigo = 0;
    QString origem, destino, historico; // branch names
};
// Laid out from the transfer's items as read (into the destination, when given one, as often as it
// is printed); given the database, it reads them and records the whole.
PageReport romaneio(const Tabela &itens, const CabecalhoTransferencia &t, const Impressao &impressao, bool aposSalvar,
                    PageReport::Destination *destino = nullptr);
PageReport romaneio(Database &db, const CabecalhoTransferencia &t, const Impressao &impressao, bool aposSalvar);
// The receipt-printer slip of a transfer, `largura` characters wide.
QStringList romaneioTermico(Database &db, const CabecalhoTransferencia &t, const QString &usuario,
                            const QDateTime &quando, int largura);
// The slip's width and font size from the second parameters table; 48 and 7 without it.
std::pair<int, int> larguraCupomTransferencia(Database &db);
