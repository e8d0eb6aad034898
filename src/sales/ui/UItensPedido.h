#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class QLabel;
class QTableView;

// One order's items with their salesperson, and its totals by goods and services. The opener
// writes the order number into `lblPedido` before showing it.
class TfrmItensPedido : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmItensPedido(QWidget *parent = nullptr);

    QLabel *lblPedido = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryItensPedido = nullptr;
    QLabel *lblProdutos = nullptr;
    QLabel *lblServicos = nullptr;
    QLabel *lblBruto = nullptr;
    QLabel *lblDesconto = nullptr;
    QLabel *lblLiquido = nullptr;
    QPushButton *btnSair = nullptr;

    // Reads the order of `lblPedido`.
    void carrega();

protected:
    void showEvent(QShowEvent *event) override;
};
