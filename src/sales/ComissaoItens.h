#pragma once

#include "ComissaoRegras.h"
#include "Money.h"
#include "PageReport.h"
#include "Spreadsheet.h"
#include "Tabela.h"

#include <QDate>
#include <QDateTime>
#include <functional>

class Database;

// What the items window of one salesperson lists.
struct ConsultaItensVendedor {
    qint64 codfunc = 0;
    QDate de, ate;
    SituacaoComissao situacao = SituacaoComissao::Todos; // by confirmation date
    FiltroPromissoria promissoria = FiltroPromissoria::Todos;
    QString pedido; // as typed: its digits narrow to one order; none or 0, every order
};

// The salesperson's items: those where he is seller 1 or 2. Code 0 stands for the analysis's
// row of items without a salesperson: the items whose seller 1 is none (0 or empty).
TrechoSql regraItensDoVendedor(qint64 codfunc);

// The items that count in the period in which the salesperson is seller 1 or 2, with his
// share (`vlcomissao`), by order date and customer.
Tabela itensDoVendedor(Database &db, const ConsultaItensVendedor &c);
struct SomaItensVendedor {
    Money venda, comissao;
};
SomaItensVendedor somaItensVendedor(const Tabela &itens);

// Saves a new value in the slot the salesperson holds on the item (seller 1's value, seller
// 2's, or both when he is both). Refuses a value that is not a number and an item paid, also
// one paid meanwhile on another workstation ("Comissão já paga.").
void salvaComissaoVendedor(Database &db, qint64 coditem, qint64 codfunc, const QString &valor);

// The list as a spreadsheet: the salesperson in row 1, the grid's titles in row 2, one row per
// item from row 3 with the grid's texts.
Spreadsheet planilhaItensVendedor(const QString &vendedor, const QStringList &titulos, const QList<QStringList> &linhas,
                                  const std::function<void(int)> &progresso = {});

struct CabecalhoRelatorioVendedor {
    QString de, ate; // as typed
    QString vendedor;
    QString filtro; // the promissory filter's entry
    QString usuario;
    QDateTime impressoEm;
};
// "Itens Vendidos por Período": the list by order with its sums. Refuses an empty list with
// "Não há informações a serem impressas".
PageReport relatorioItensVendidos(const Tabela &itens, const CabecalhoRelatorioVendedor &c,
                                  PageReport::Destination *destino = nullptr);
// "ITENS POR DIA": per day its items; the sales and commission totals; the summaries by
// product and by section. `progresso` is told of each day (done, total).
PageReport relatorioItensPorDia(Database &db, const ConsultaItensVendedor &c, const SomaItensVendedor &soma,
                                const CabecalhoRelatorioVendedor &cab, const std::function<void(int, int)> &progresso = {});
// "VENDAS EM PROMISSÓRIA QUE NÃO CONSTA NA COMISSÃO": per day, the unreleased goods of the
// salesperson's promissory-note orders in the period, whatever the switch day.
PageReport relatorioPromissoriasForaDaComissao(Database &db, const ConsultaItensVendedor &c, const CabecalhoRelatorioVendedor &cab);

// The days of the per-day report (release day, else order day; from the switch on, invoicing
// day, else order day) and one day's lines, for the report and its tests.
QList<QDate> diasItensPorDia(Database &db, const ConsultaItensVendedor &c);
Tabela itensDoDia(Database &db, const ConsultaItensVendedor &c, const QDate &dia);
Tabela resumoPorProduto(Database &db, const ConsultaItensVendedor &c);
Tabela resumoPorSecao(Database &db, const ConsultaItensVendedor &c);
