#pragma once

#include "UModelo.h"

class ModeloCalculado;
class QButtonGroup;
class QLabel;
class QTableView;

// The products for resale with their stock, price and stock value: all of them, those with
// stock or those without, with the total and the report.
class TfrmRelEstoque : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelEstoque(QWidget *parent = nullptr);

    QPushButton *SpeedButton1 = nullptr; // Sair
    QPushButton *SpeedButton2 = nullptr; // Imprimir
    QButtonGroup *RadioGroup1 = nullptr; // Todos, Com Estoque, Sem Estoque (ids of FiltroEstoque)
    QTableView *DBGrid1 = nullptr;
    ModeloCalculado *qryEst = nullptr;
    QLabel *lblTotal = nullptr;

    void RadioGroup1Click();
    void SpeedButton2Click();
};
