#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class QLineEdit;
class QTabWidget;
class QTableView;

// A customer chosen by name, the customer's invoiced orders and the items of one of them.
class TfrmRelHistoricoClientes : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelHistoricoClientes(QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QTableView *DBGrid2 = nullptr;
    QTableView *DBGrid3 = nullptr;
    ModeloLista *qryClientes = nullptr;
    ModeloLista *qryPedidos = nullptr;
    ModeloLista *qryHist = nullptr;
    QPushButton *btnSair = nullptr;

    void Edit1Change();
    // On an empty list nothing happens.
    void DBGrid1DblClick();
    void DBGrid2DblClick();
};
