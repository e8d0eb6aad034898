#pragma once

#include "Recusa.h"
#include "Tabela.h"

#include <QStringList>
#include <QVariant>

class Database;

// The product search's six ways of matching the typed text, each anywhere in its column.
enum class ModoBusca { Descricao, CodInterno, CodFabricante, CodBarras, Referencia, Aplicacao };
const QStringList &promptsBusca();

// The live products (in a section, not deleted, not raw material, in the price lists) whose
// column holds the text, by description, services included; only those with stock when asked.
Tabela buscaProdutos(Database &db, ModoBusca modo, const QString &texto, bool somenteComEstoque);

// Who notes a stock-out.
struct QuemAnota {
    QString codFilial;  // the session branch
    QString codUsuario;
    QString usuario;
};

// Notes that a customer asked for a quantity of a product the shop lacks: one `ruptura` row
// with the server's date and time and the product's price (or the price charged on the order's
// item, when given). From the product search the customer and the order are 0.
void informaFalta(Database &db, const QuemAnota &quem, qint64 codprod, double qt, qint64 codcli = 0, qint64 numped = 0,
                  const QVariant &precoCobrado = QVariant());

// The file of a product's picture: the photos folder of the parameters joined with the
// product's picture name. Refuses an empty name ("Não há imagem de produto cadastrado para esse
// produto") and a file that is not there, or that would lie outside the folder ("Não foi
// encontrada essa imagem").
QString arquivoImagemProduto(Database &db, qint64 codprod);
