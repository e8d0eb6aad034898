#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class QLineEdit;
class QTableView;

// The vehicles of the shop's orders and, under the chosen one, every item of its orders.
class TfrmHistoricoVeiculos : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmHistoricoVeiculos(QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QTableView *DBGrid2 = nullptr;
    ModeloLista *qryVeiculos = nullptr;
    ModeloLista *qryItens = nullptr;
    QPushButton *btnSair = nullptr;

    void pesquisa();

private:
    void itensDaLinha();
};
