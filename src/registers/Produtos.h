#pragma once

#include "Cadastro.h"
#include "Row.h"
#include "Tabela.h"

#include <QDate>
#include <QPair>

class Database;

// The product register's list filters: the column searched ("FILTRO") and the kind ("FILTRO 2").
enum class FiltroProduto { Descricao, CodigoFabricante, CodigoInterno, Barras };
enum class TipoProduto { Todos, Produtos, Servicos };

// Description, maker's code or bar code containing the text, or the code equal to the
// text's digits (none: no product); with the section's name and the work sector as "ORDE";
// ordered by description.
Consulta consultaProdutos(FiltroProduto filtro, TipoProduto tipo, const QString &texto);
Tabela listaProdutos(Database &db, FiltroProduto filtro, TipoProduto tipo, const QString &texto);

std::optional<Row> produtoPorCodigo(Database &db, qint64 codprod);

const QList<CampoRegistro> &camposProduto();
// Work sectors (`ordemAtendimento`) and classifications (`Alinhamento`): stored value, caption.
const QList<QPair<QString, QString>> &setoresProduto();
const QList<QPair<QString, QString>> &classificacoesProduto();
// Section and supplier choices, each led by code 0 for none.
QList<QPair<qint64, QString>> secoesProduto(Database &db);
QList<QPair<qint64, QString>> fornecedoresProduto(Database &db);

// A new product: prices, costs and rates at zero, today, in the price lists, no
// classification, and goods ("PRODUTO") unless a service is chosen.
QHash<QString, QVariant> novoProduto(const QDate &hoje);

// Saves a product (`codprod` empty for a new one, which the table numbers) and returns its code.
// Refuses, writing nothing: no description, no choice of product or service, a text longer
// than its column.
qint64 salvaProduto(Database &db, std::optional<qint64> codprod, const QHash<QString, QVariant> &valores);

// Moves the products to the section, all or none.
void mudaSecao(Database &db, qint64 codsecao, const QList<qint64> &produtos);

// The counter sale's pick list: services or goods whose description begins with the text.
Tabela pesquisaProdutosVenda(Database &db, const QString &texto, bool servicos);
