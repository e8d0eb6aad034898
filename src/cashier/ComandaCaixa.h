#pragma once

#include "Tabela.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// The plain ticket of an order reprinted from the cash position ("COMANDA SIMPLES CONFERENCIA").
struct DadosComanda {
    Tabela itens;                 // CarregaDetalhePedido: the order, its customer and items
    QString pagamento;            // the order's payment terms; empty when they cannot be read
    std::optional<QString> moeda; // the order's tender, when it has one
    QString atendente;            // the salesperson's name (`codfunc` not 0)
};

DadosComanda carregaComanda(Database &db, qint64 numped);

// The ticket's lines, 48 columns (LarguraCupomCaixa): the header with who printed it and when,
// the customer (a CPF or CNPJ without a digit other than 0 is left out, as is a telephone), each
// item with its quantity line (quantity × unit price = subtotal, ending at column 48), the note,
// the gross, discount and net amounts, the payment terms, the tender and the salesperson ("VENDA
// DIRETA" without one). An order without items gives no lines.
QStringList ImprimeComandaCaixa(const DadosComanda &d, const QString &usuario, const QDateTime &agora);

// The order a title click sorts a list by: "F ASC" becomes "F DESC", anything else "F ASC".
QString proximaOrdem(const QString &atual, const QString &campo);
