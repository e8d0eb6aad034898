#pragma once

#include "FichaCliente.h"
#include "ModeloLista.h"
#include "UModelo.h"

#include <memory>

class CampoData;
class QTabWidget;
class QTableView;

// The customers whose last visit lies in a period, or more than 90 days back, with a detail tab
// and a landscape report.
class TfrmRelatorioClientesSemMovimentacao : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelatorioClientesSemMovimentacao(QWidget *parent = nullptr);
    ~TfrmRelatorioClientesSemMovimentacao() override;

    QTabWidget *PageControl1 = nullptr; // Detalhes, Listagem
    QPushButton *btnSair = nullptr;
    QPushButton *btnAnterior = nullptr;
    QPushButton *btnProximo = nullptr;
    QPushButton *SpeedButton2 = nullptr; // Imprimir
    QPushButton *SpeedButton1 = nullptr; // Pesquisa
    CampoData *MaskEdit1 = nullptr;
    CampoData *MaskEdit2 = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryClientesSemMovimentacao = nullptr;
    std::unique_ptr<FichaCliente> detalhes;

    // False (list left as it was) on a date that is not one.
    bool SpeedButton1Click();
    void SpeedButton2Click();
};
