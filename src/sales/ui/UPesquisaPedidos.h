#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

// The order search ("Consulta de Pedidos"): the orders of a period by customer type and name,
// with one order's receipt and the page list of them all.
class TfrmConsultaPedidos : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmConsultaPedidos(QWidget *parent = nullptr);

    CampoData *dt1 = nullptr;
    CampoData *dt2 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryEst = nullptr;

    void btnPesquisarClick();
    void btnImprimirClick();
    void DBGrid1DblClick();
    // Composes the order's receipt and shows it in the print window.
    void ImprimeComandaPedido(qint64 numped);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
