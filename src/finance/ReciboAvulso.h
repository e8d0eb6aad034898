#pragma once

#include "Money.h"
#include "Numero.h"
#include "PageReport.h"
#include "Row.h"
#include "Tabela.h"

#include <QDate>
#include <optional>

class Database;

// The free receipt: a page for any amount received from anyone, typed by the user, with the
// amount in words. Nothing of it is written to the database.

struct ReciboAvulso {
    QString cliente;
    QString endereco;
    QString bairro;
    QString cidade;
    QString uf;
    QString valor; // the value field as shown ("R$ 1.250,50")
    QString extenso;
    QString referencia;
};

// The value field's rule: an amount above 0.
RegraNumero regraValorRecibo();
// The issuer: the first company row.
Row emitenteRecibo(Database &db);
// Customers whose name begins with the text, by name; empty while nothing is typed.
Tabela clientesRecibo(Database &db, const QString &texto);
std::optional<Row> clienteRecibo(Database &db, qint64 codcli);

// The receipt page: 33 lines by 80 columns, the issuer's header in blue and red, the payer, the
// boxed amount in figures and words, the reference, the city and date, the signature line.
PageReport reciboAvulso(const Row &emitente, const ReciboAvulso &recibo, const QString &usuario, const QDate &hoje);
