#pragma once

#include "PageReport.h"
#include "Tabela.h"

#include <QDateTime>
#include <QStringList>
#include <utility>

// A stored report of one line per row under column titles: the listing page with the shared
// header ("Página x de y", when and by whom), the column titles on line 4 and a rule under them,
// and a closing band of labelled totals after the last line.
struct ColunaRelatorio {
    QString titulo;
    int coluna;           // where the column starts, or where it ends when right-aligned
    int largura;          // a longer text is cut to it
    bool direita = false; // amounts and numbers
};

struct RelatorioColunas {
    QString titulo;
    QString periodo; // under the title; empty for none
    QList<ColunaRelatorio> colunas;
    QList<QStringList> linhas;                     // one text per column
    QList<std::pair<QString, QString>> fechamento; // label and value
    QString usuario;
    QDateTime impressoEm;
};

PageReport relatorioEmColunas(const RelatorioColunas &r, PageReport::Destination *destino = nullptr);

// A cell of a list as the report prints it: dates as dd/mm/yyyy, amounts with their cents.
QString celula(const Tabela &t, int linha, const char *coluna);
// A total as the report windows show it ("R$ 1.234,56"); empty when the list is.
QString totalDaLista(bool vazia, Money total);
