/*
 * Declares the order search dialog, whose filter buttons and text field drive pesquisa to refill
 * qryBuscaOS.
 */
#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QTableView;

// A customer's orders found by name, CPF or CNPJ.
class TfrmBuscaOS : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmBuscaOS(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *edt = nullptr;
    QButtonGroup *Filtros = nullptr;
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryBuscaOS = nullptr;

    void pesquisa();
};
