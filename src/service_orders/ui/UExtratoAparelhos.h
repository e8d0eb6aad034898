#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class QLabel;
class QLineEdit;
class QTableView;

// The orders of a device found by its serial number, with a printed statement.
class TfrmExtratoAparelhos : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmExtratoAparelhos(QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *SpeedButton6 = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryOS = nullptr;
    QLabel *lblModelo = nullptr;
    QLabel *lblMarca = nullptr;
    QLabel *lblAparelho = nullptr;
    QLabel *Label6 = nullptr;

    void pesquisa();
    void DBGrid1CellClick(const QModelIndex &indice);
    void btnImprimirClick();
};
