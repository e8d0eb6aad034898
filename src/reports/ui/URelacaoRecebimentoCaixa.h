#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QLabel;
class QTabWidget;
class QTableView;

// What the closed tills took in on a day, by tender and itemised.
class TfrmRelacaoRecebimentoCaixa : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelacaoRecebimentoCaixa(QWidget *parent = nullptr);

    CampoData *dt = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr; // Relatório Sintético, Relatório Analítico
    QTableView *grdSintetico = nullptr;
    QTableView *grdAnalitico = nullptr;
    ModeloLista *qrySintetico = nullptr;
    ModeloLista *qryAnalitico = nullptr;
    QLabel *lblTotal = nullptr;
    QLabel *lblCompetencia = nullptr;

    // False (lists left as they were) on a date that is not one.
    bool btnPesquisarClick();
};
