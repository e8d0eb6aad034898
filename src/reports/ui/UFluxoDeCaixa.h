#pragma once

#include "FluxoCaixa.h"
#include "UModelo.h"

class CampoData;
class ModeloLista;
class QLabel;
class QTabWidget;
class QTableView;

// The cash-flow movements of a period, their sums by tender and the period's result, with the
// A4 report.
class TfrmFluxoDeCaixa : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmFluxoDeCaixa(QWidget *parent = nullptr);

    CampoData *d1 = nullptr;
    CampoData *d2 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTableView *grdFluxo = nullptr;
    QTableView *grdSinteticos = nullptr;
    ModeloLista *qryFluxo = nullptr;
    ModeloLista *qrySinteticos = nullptr;
    QLabel *lblResultado = nullptr;
    QLabel *lblResultadoSintetico = nullptr;

    // False (lists left as they were) on a period that is not one.
    bool btnPesquisarClick();
    void btnImprimirClick();
    // A movement that takes money out.
    bool negativo(int linha) const;

private:
    FluxoCaixa m_fluxo;
    QString m_de, m_ate;
};
