#pragma once

#include "Cadastro.h"
#include "ContextoRecebimento.h"

#include <QList>

class Database;
class Tabela;

// The desk's list of titles: invoiced titles, open or (with "MOSTRAR QUITADOS") settled, of any
// tender but cash, bank deposit, credit and debit card and supplier allowance (and cheque under
// cheque control), above 0,00, never an order's pending total; narrowed by the switches and the
// search, newest due date first; grouped, one row per customer with the summed amount. Every
// typed text is bound: quotes and "%" are searched as they are.
Consulta pesquisaTitulos(const FiltroTitulos &filtro);

// One title read again by its key, with the list's columns and its settlement date; nothing when
// it is gone. A window opened on the desk's row works from this, never from the list's current
// row, which may meanwhile be another title.
std::optional<Row> tituloPorChave(Database &db, qint64 codrec);

// The bank filter ("FILTRO POR BANCO") on the loaded list: only the titles of that bank, so what
// is printed, totalled and selected is what is shown; 0 ("<< TODOS >>") keeps every title.
Tabela filtraPorBanco(const Tabela &titulos, qint64 codbanco);

// A title due today or earlier is drawn in red.
bool tituloVencido(const QDate &vencimento, const QDate &hoje);

// The order numbers typed for the order selection (F10), "12, 15": whole numbers separated by
// commas, anything else refused. Nothing typed gives an empty list.
QList<qint64> lePedidosSelecao(const QString &digitado);
// The open installments of those orders in any listed tender, oldest due date first (grouped per
// customer when `agrupar`).
Consulta selecaoPedidos(const QList<qint64> &pedidos, bool agrupar, bool controleCheques);

// The detailed listing's own rows: every invoiced open title of every customer but bank
// deposits, credit cards and supplier allowances, by customer and due date.
Consulta titulosDetalhados();
// Every open title, invoiced or not, of any tender but credit card and supplier allowance,
// summed per customer, by name.
Consulta titulosResumidos();

// The desk's opening fixes: titles without a till account or a bank get 1, without an order 0.
// Each is one statement that changes nothing when run again.
void corrigeTitulosAbertura(Database &db);

// The receiving bank preselected: the only bank; else the one the treasury parameter names;
// else the first by name. Nothing when there is no bank.
std::optional<qint64> bancoDaBaixa(Database &db, const Row &parametros);
