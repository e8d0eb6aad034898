#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class QMenu;
class QPushButton;
class QTableView;

// Order cancelling ("Cancelamento de Pedidos"): orders not yet invoiced, deleted with their items.
class TfrmCancelPedidos : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCancelPedidos(QWidget *parent = nullptr);

    QPushButton *SpeedButton1 = nullptr; // "Atualizar"
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryLista = nullptr;
    QMenu *PopupMenu1 = nullptr;

    void SpeedButton1Click();
    void ExcluirPedido1Click();
};
