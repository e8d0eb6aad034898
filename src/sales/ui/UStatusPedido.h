#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

// The order status ("Status do Pedido"): invoiced orders released for picking and for delivery.
class TfrmStatusPedido : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmStatusPedido(QWidget *parent = nullptr);

    CampoData *dt1 = nullptr;
    CampoData *dt2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryPedidos = nullptr;
    QMenu *PopupMenu1 = nullptr;

    void btnPesquisarClick();
    void LIBERARPEDIDO1Click();
    void LIBERARENTREGA1Click();

private:
    // The list read again with the current row back on the order.
    void recarrega(qint64 numped);
};
