#pragma once

#include "Estoque.h"
#include "PageReport.h"
#include "Row.h"
#include "Spreadsheet.h"

#include <QDateTime>

// A text style of the stock reports: its pitch, and bold when asked.
PageReport::Style estilo(int pitch, bool negrito = false);

// A quantity as the stock lists print it: no trailing zeros, "," for decimals ("12", "2,5").
QString textoQtde(double qt);

// The stock list as a workbook: a black header in yellow Verdana, code to total, then one
// column per shown branch in its fixed place (branch 1 in F ... branch 10 in O), thin borders
// over the whole range, and the widths of the first four columns.
Spreadsheet planilhaEstoque(const ListaEstoque &lista, const QList<int> &linhas, const Progresso &progresso = {});

// Who prints and when, for the page headers.
struct Impressao {
    QString titulo;
    QString usuario;
    QDateTime quando;
};

// The stock list on 88-line pages: header with page count, printing date and user, the
// column titles and a dashed line, then one line per product.
PageReport relatorioEstoque(const ListaEstoque &lista, const QList<int> &linhas, const Impressao &impressao,
                            PageReport::Destination *destino = nullptr);

// The finished transfers of a product by date and time, read once; laid out as a page report (into
// the destination, when given one, as often as it is printed). Given the database, it reads them and
// records the whole, or gives nothing when the product was never transferred.
QList<Row> leExtratoTransferencias(Database &db, qint64 codprod);
PageReport extratoTransferencias(const QList<Row> &transferencias, qint64 codprod, const QString &descricao,
                                 const Impressao &impressao, PageReport::Destination *destino = nullptr);
std::optional<PageReport> extratoTransferencias(Database &db, qint64 codprod, const QString &descricao,
                                                const Impressao &impressao);
