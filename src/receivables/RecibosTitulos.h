#pragma once

#include "ContextoRecebimento.h"
#include "PageReport.h"
#include "Row.h"

#include <QDateTime>
#include <QStringList>

class Database;
class Tabela;

// The desk's receipt on the receipt printer: 48 columns for this receipt alone, whatever the
// width of the other text receipts.
QStringList reciboTermicoTitulo(const ReciboTitulo &recibo, const Row &empresa, const QString &usuario,
                                const QDateTime &agora);
// The receipt on a 33-line page (the desk's settlements and the settlement with interest).
PageReport reciboPaginaTitulo(const ReciboTitulo &recibo, const Row &empresa, const QString &usuario,
                              const QDateTime &agora);

// The promissory note of a title; refused ("Este pedido não é promissória") unless its tender is
// a promissory one.
PageReport promissoriaTitulo(Database &db, qint64 codrec);

// The listings of the desk: the list as loaded (into the destination, when given one); every
// open invoiced title by customer with its order's items and a block per customer; the open
// amount per customer. The last two read their lines once (le...) and lay them out into a
// destination as often as they are printed; the detailed one reads its orders' items a block of
// titles at a time as it lays them out. Given the database alone, they read and record the whole.
PageReport listagemSimples(const Tabela &titulos, const QString &usuario, const QDateTime &agora,
                           PageReport::Destination *destino = nullptr);
Tabela leListagemDetalhada(Database &db);
PageReport listagemDetalhada(Database &db, const Tabela &titulos, const QString &usuario, const QDateTime &agora,
                             PageReport::Destination *destino = nullptr);
PageReport listagemDetalhada(Database &db, const QString &usuario, const QDateTime &agora);
Tabela leListagemResumida(Database &db);
PageReport listagemResumida(const Tabela &clientes, const QString &usuario, const QDateTime &agora,
                            PageReport::Destination *destino = nullptr);
PageReport listagemResumida(Database &db, const QString &usuario, const QDateTime &agora);

// The customer sheet of a title's order ("Ficha de Cliente"): the order with its customer and each
// order's items, read once, then laid out (into the destination, when given one, as often as it is
// printed). Given the database, it reads and records the whole.
struct LeituraFichaCliente {
    QList<Row> pedidos;
    QList<QList<Row>> itens; // of each order, in its place
};
LeituraFichaCliente leFichaCliente(Database &db, qint64 numped);
PageReport fichaCliente(const LeituraFichaCliente &ficha, const QString &usuario, const QDateTime &agora,
                        PageReport::Destination *destino = nullptr);
PageReport fichaCliente(Database &db, qint64 numped, const QString &usuario, const QDateTime &agora);
