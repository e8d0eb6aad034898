#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QLabel;
class QTableView;

// Every customer's title settled in a period, with the period's total and a report.
class TfrmTitulosLiquidadosPeriodo : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmTitulosLiquidadosPeriodo(QWidget *parent = nullptr);

    CampoData *edtDt1 = nullptr;
    CampoData *edtDt2 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryTitulos = nullptr;
    QLabel *lblTotal = nullptr;

    // False (list left as it was) on a period that is not one.
    bool btnPesquisarClick();
    void btnImprimirClick();

private:
    QString m_de, m_ate; // the period of the list shown
};
