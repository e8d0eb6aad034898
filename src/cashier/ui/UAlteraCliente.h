#pragma once

#include "UModelo.h"

class ModeloLista;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// "Altera Cliente": moves the order selected in the cashier's order list to another customer
// before it is invoiced.
class TfrmAlteraCliente : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmAlteraCliente(QWidget *parent = nullptr);

    QLabel *lblPedido = nullptr;
    QLineEdit *Edit1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryCliente = nullptr;
    QPushButton *btnSair = nullptr;

    void Edit1Change();
    void DBGrid1DblClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
