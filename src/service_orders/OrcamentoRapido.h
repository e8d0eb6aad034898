#pragma once

#include "Money.h"
#include "PageReport.h"
#include "Row.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>

class Database;

// One line of a quick quote; nothing of the quote is stored.
struct ItemOrcamento {
    QString codprod;  // as typed
    QString descricao;
    QString und;
    Money ptabela;    // the product's list price
    Money punit;      // the price quoted
    double qt = 0;
    Money pdesc;      // always 0 here
    Money vlliquido;  // quantity times price
};

// Goods and services summed apart (a code that is no product counts as a service).
struct TotaisOrcamento {
    Money produtos;
    Money servicos;
    Money liquido() const { return produtos + servicos; }
};
TotaisOrcamento totaisOrcamento(Database &db, const QList<ItemOrcamento> &itens);

// The three ways of paying the quote: cash takes 7 % off the goods, debit 5 %, on account none.
struct PagamentosOrcamento {
    Money dinheiro;
    Money debito;
    Money aPrazo;
};
PagamentosOrcamento pagamentosOrcamento(const TotaisOrcamento &totais);
// "DINHEIRO 7%", "DÉBITO   5%" and "APRAZO....." each with its amount.
QStringList linhasPagamento(const PagamentosOrcamento &p);

// Who prints the quote, when, for which company.
struct CabecalhoOrcamento {
    Row empresa; // FANTASIA, ENDERECO, numero, CIDADE, UF, telefone, cnpj, ie, fax
    QString usuario;
    QDateTime agora;
    QDate validade; // the proposal holds until then
    QString logo;   // the picture file, used when it exists
};

// The receipt printer's quote, 41 columns.
QStringList orcamentoTexto(const CabecalhoOrcamento &c, const QList<ItemOrcamento> &itens, const PagamentosOrcamento &p);
// The page quote: 88 lines of 96 columns, the header (logo or a dashed line) on every page.
PageReport orcamentoPagina(const CabecalhoOrcamento &c, const QList<ItemOrcamento> &itens, const PagamentosOrcamento &p);
// The A4 proposal with its validity date, laid out by the program; the header repeats on
// every page.
PageReport orcamentoA4(const CabecalhoOrcamento &c, const QList<ItemOrcamento> &itens, const TotaisOrcamento &t,
                       const PagamentosOrcamento &p);
