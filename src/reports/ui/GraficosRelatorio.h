#pragma once

#include "Tabela.h"

#include <QChartView>

// The charts of the analysis windows, drawn from a list's rows.

struct OpcoesPizza {
    bool crescente = false;      // slices in ascending order of value, else in the list's
    bool legendaValores = false; // the legend gives each slice's share and value, else its name
    bool gradiente = false;      // slices shaded from the centre
};
// A pie of the list, one slice a row: the amount of `colunaValor`, named by `colunaNome`, each
// slice labelled with its share of the whole ("25,00 %"). An empty list draws an empty chart.
void mostraPizza(QChartView *grafico, const Tabela &t, const QString &colunaNome, const QString &colunaValor,
                 const OpcoesPizza &opcoes = {});
// A line of the amounts of `colunaValor` over the days of `colunaData`, without point marks
// or legend.
void mostraLinhaDatas(QChartView *grafico, const Tabela &t, const QString &colunaData, const QString &colunaValor);
// An empty chart with its title, ready for the calls above.
QChartView *novoGrafico(const QString &titulo, const QString &nome, QWidget *pai);
