#pragma once

#include "Money.h"
#include "Numero.h"
#include "PageReport.h"
#include "Portador.h"
#include "Recusa.h"
#include "Row.h"
#include "Tabela.h"

#include <QDate>
#include <optional>

class Database;

// Stand-alone receivables: titles that come from no order (`avulso` "S", kind "V"), typed with
// their customer, value, due date, tender and account; a title in the cash tender is settled the
// moment it is saved.

// A title as the window holds it: typed texts as typed, choices as codes.
struct TituloAvulso {
    qint64 codrec = 0; // 0 while it is a new title
    QString codcli;
    QString valor;
    QString dtvencimento;
    bool contraApresentacao = false; // "Pgto. Contra Apresentação": no due date needed
    QString codconta;
    QString codContaN4;
    QString moedaMostrada; // the tender as the list shows it
    qint64 moeda = 2;      // the tender the row holds
    QString moedaorig;     // kept from the stored row; a new title takes its tender
    QString statusCH;      // kept from the stored row
    QString comanda;
    QString numcheque;
    QString numbanco;
    QString nossoNumero;
    QString documento;
    QString historico;
    qint64 codvendedor = 0;
    QString formaPag = QStringLiteral("P");
    qint64 codfilial = 1;
};

// Who saves: the session's user, employee and cash account.
struct QuemLancaAvulso {
    QuemPorta porta;
    QString codCaixaUsuario;
};

// A new title: the sales account of the parameters with its chart-of-accounts code (when it is
// longer than five characters), tender 2, branch 1, "A Prazo".
TituloAvulso novoTituloAvulso(Database &db);
// The title stored under the key; nothing when it is gone.
std::optional<TituloAvulso> leTituloAvulso(Database &db, qint64 codrec);

// The value field's rule.
RegraNumero regraValorAvulso();

// The save's checks, in order: customer, due date, account, tender shown, value, tender stored;
// then the typed codes (digits only) and the texts' lengths. The first that fails, or nothing.
std::optional<Recusa> recusaTituloAvulso(const TituloAvulso &t);

// Saves the title and returns its key. A new one is written with its audit row (keyed by the
// insert) and its cheque state in one transaction; a customer code of no registered customer
// ("Cliente não cadastrado. ...") and a user other than "1" without an employee code are refused
// before anything is written. An edit is written only while the title is still
// an open stand-alone one. A cheque title with a due date and no state gets "CP" (due after
// today) or "CA"; one in the cash tender of the parameters is settled today in the user's cash
// account; the dates are the server's.
qint64 salvaTituloAvulso(Database &db, const TituloAvulso &t, const QuemLancaAvulso &quem);

// Deletes the title while it is still an open stand-alone one ("Este lançamento não está mais em
// aberto e não foi excluído." otherwise). No audit row.
void excluiTituloAvulso(Database &db, qint64 codrec);

// The list's filters, in the order of "Filtro:".
enum class FiltroAvulso { Cliente, Historico, NumCheque, NossoNumero };
// Open stand-alone titles whose column of the filter holds the text.
Tabela titulosAvulsos(Database &db, FiltroAvulso filtro, const QString &texto);
// The label over the search text for the filter.
QString rotuloFiltroAvulso(FiltroAvulso filtro);

// The pick lists: customers whose name, CPF, CNPJ or nickname holds the text, by name;
// accounts and banks whose name begins with it.
Tabela clientesAvulso(Database &db, const QString &texto);
Tabela contasGerenciaisAvulso(Database &db, const QString &texto);
Tabela bancosAvulso(Database &db, const QString &texto);
std::optional<Row> clienteAvulso(Database &db, const QString &codigo);
std::optional<Row> contaGerencialAvulso(Database &db, const QString &codigo);
std::optional<Row> bancoAvulso(Database &db, const QString &codigo);
// The tender list: tenders that are neither own cheques nor bordereaux, by name.
QList<Row> moedasAvulso(Database &db);

// The simple receipt of a listed title: 33 lines by 96 columns, the value boxed, in figures and in
// words, the date in words and the company's name and CNPJ under the signature line.
PageReport reciboTituloAvulso(const QString &cliente, Money valor, const Row &empresa, const QDate &hoje);

// The seller list: every employee by nickname or name.
QList<Row> vendedoresAvulso(Database &db);
// The companies of the branch list.
QList<Row> empresasAvulso(Database &db);
