#pragma once

#include "UModelo.h"

class CampoData;
class ModeloLista;
class QChartView;
class QLabel;
class QTableView;

// What was billed on each day of a period (rows of a registered management account), as a
// grid, a line chart and the period's total.
class TfrmProjecaoVendas : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmProjecaoVendas(QWidget *parent = nullptr);

    CampoData *d1 = nullptr;
    CampoData *d2 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryReceitas = nullptr;
    QLabel *lblTotal = nullptr;
    QChartView *Chart1 = nullptr;

    // False (grid, chart and total left as they were) on a period that is not one.
    bool btnPesquisarClick();
};
