#pragma once

#include "Money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

class Database;

// Pre-sale files ("DAV") for the outside fiscal-printer monitor, which picks them up from its
// drop folder (Paths::monitorFolder()) and issues the fiscal receipt at the point of sale.

// The header of a pre-sale, as read from the order and its customer.
struct CabecalhoPreVenda {
    qint64 coddav = 0;
    QDate dtpedido;
    QTime hrpedido;
    QString codcli;
    QString cliente;
    QString documento; // CPF or CNPJ, already chosen (documentoPreVenda)
    Money vlliquido;
    Money vltotal;
    QString codfunc;
    QString obs1;
    QString ieOuRg;
    QString endereco;
    QString numero;
    QString complemento;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;
};

// One item of goods (never a service nor a vehicle).
struct ItemPreVenda {
    QString codprod;
    Money qt; // the quantity, to four places
    Money vlliq;
    QString ean13;
    QString descricao;
    QString und;
    QString tributecf;
    QString tipoFracionamento;
    QString producPropria;
    QString quota;
    qint64 codfunc = 0;
    std::optional<QString> nomeFunc; // the item seller's name, when registered
    QString ncm;
    QString cest;
};

// The goods of the order (an item whose customer is gone is left out), in the order they were
// added.
QList<ItemPreVenda> leItensPreVenda(Database &db, qint64 numped);
// The order and its customer, the tax number chosen by documentoPreVenda. Refuses an order that
// is gone or whose customer is.
CabecalhoPreVenda leCabecalhoPreVenda(Database &db, qint64 numped, const QString &documento);

// The file's name: the number with at least eight digits and ".djp" (123 is "00000123.djp").
QString nomeArquivoPreVenda(qint64 coddav);

// The file's bytes: Windows-1252, CR LF after every line, "|" after every field; one "PRE" line,
// then one "PIT" line per item. Decimals are rounded half away from zero and written with "."; the
// header's goods total is the sum of the items' totals as written. "|" and line breaks inside a
// text become blanks, so a customer's name cannot split a field. Every item has a quantity above 0
// (GeraArquivoDAV refuses the others).
QByteArray comporPreVenda(const CabecalhoPreVenda &cabecalho, const QList<ItemPreVenda> &itens);

// Whether a typed tax number holds a digit other than 0 (an edit cleared back to its mask, or
// typed as zeros, holds none).
bool temDocumento(const QString &documento);
// The tax number of the pre-sale: the one typed for it when it has digits, else the customer's
// CPF when it holds 14 characters or more, else the CNPJ.
QString documentoPreVenda(const QString &digitado, const QString &cpf, const QString &cnpj);
// The customer's own tax number for the receipt: the CPF when it has digits, else the CNPJ when
// it has, else empty (the cashier is asked for one).
QString documentoDoCliente(Database &db, qint64 codcli);

// The order's pre-sale number: the one it has, or, for an order without one, the branch's counter,
// every branch's counter then going one up; all in one turn, so that two stations never give two
// numbers to one order nor one number to two. Refuses an order that is gone and a branch without
// its parameter row.
qint64 numeraPreVenda(Database &db, qint64 numped, qint64 filial);

struct ResultadoPreVenda {
    qint64 coddav = 0;
    QString arquivo; // the full path written
};

// Writes the order's pre-sale file into the monitor's folder (made when missing) under the
// order's number, taking one first when it has none. Refuses, before numbering, an order without
// goods ("Não há produtos para este DAV") and an item of quantity 0. The file is written after the
// number is committed, under a temporary name then renamed, so the monitor never reads half a
// file; a file that cannot be written is refused with the reason, and the order keeps its number
// for the next try.
ResultadoPreVenda GeraArquivoDAV(Database &db, qint64 numped, qint64 filial, const QString &documento);
