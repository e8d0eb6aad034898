#pragma once

#include "UModelo.h"

class CampoData;
class ModeloCalculado;
class QChartView;
class QTabWidget;
class QTableView;

// What was billed in a period by tender at billing: count and amount, as a grid and a pie.
class TfrmRelatorioVendasTipoPagamento : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelatorioVendasTipoPagamento(QWidget *parent = nullptr);

    CampoData *dt1 = nullptr;
    CampoData *dt2 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr; // Detalhes, Gráfico
    QTableView *DBGrid1 = nullptr;
    ModeloCalculado *qryVendas = nullptr;
    QChartView *Chart1 = nullptr;

    // False (grid and chart left as they were) on a period that is not one.
    bool btnPesquisarClick();
};
