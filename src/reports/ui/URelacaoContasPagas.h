#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QLabel;
class QTabWidget;
class QTableView;

// The payables paid in a period: by account, one line a payable, and by supplier or employee.
class TfrmRelacaoContasPagas : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelacaoContasPagas(QWidget *parent = nullptr);

    CampoData *edtDt1 = nullptr;
    CampoData *edtDt2 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr; // Sintético, Analítico, Por Fornecedor
    ModeloLista *qrySintetico = nullptr;
    ModeloLista *qryAnalitico = nullptr;
    ModeloLista *qryPorFornecedor = nullptr;
    QLabel *lblTotal = nullptr; // under each tab, the total of its list
    QLabel *lblTotalAnalitico = nullptr;
    QLabel *lblTotalPorFornecedor = nullptr;

    // False (lists left as they were) on a period that is not one.
    bool btnPesquisarClick();
};
