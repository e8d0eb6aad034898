#pragma once

#include "Money.h"
#include "UModelo.h"

class CampoData;
class ModeloCalculado;
class QChartView;
class QLabel;
class QTabWidget;
class QTableView;

// Revenue and expenses of a period by management account, the company's result and the
// operating-cost share, with a pie of each side.
class TfrmResultadoEmpresa : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmResultadoEmpresa(QWidget *parent = nullptr);

    CampoData *edtDt1 = nullptr;
    CampoData *edtDt2 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr; // Totalizadores, Receitas, Despesas
    QTableView *grdReceitas = nullptr;
    QTableView *grdDespesas = nullptr;
    ModeloCalculado *qryReceitas = nullptr;
    ModeloCalculado *qryDespesas = nullptr;
    QLabel *lblReceitas = nullptr;
    QLabel *lblDespesas = nullptr;
    QLabel *lblResultado = nullptr;
    QLabel *lblCustoOperacional = nullptr;
    QChartView *grfReceitas = nullptr;
    QChartView *grfDespesas = nullptr;

    // False (figures left as they were) on a period that is not one.
    bool btnPesquisarClick();

private:
    Money m_totalReceitas, m_totalDespesas;
};
