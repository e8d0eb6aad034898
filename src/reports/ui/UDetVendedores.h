#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class QLabel;
class QTableView;

// The products and services one mechanic sold in a period, with their listing.
class TfrmDetVendedores : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmDetVendedores(QWidget *parent = nullptr);

    QLabel *Label2 = nullptr; // the mechanic
    QLabel *Label4 = nullptr; // first day, as typed in the opener
    QLabel *Label5 = nullptr; // last day
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryListaPedido = nullptr;

    void btnImprimirClick();
};
