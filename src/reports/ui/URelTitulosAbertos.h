#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QLabel;
class QTableView;

// The open receivables due in a period, credit cards left out, with their total, count and report.
class TfrmRelTitulosAbertos : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelTitulosAbertos(QWidget *parent = nullptr);

    CampoData *d1 = nullptr;
    CampoData *d2 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *SpeedButton2 = nullptr; // Imprimir
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryInadimplencia = nullptr;
    QLabel *lblTotal = nullptr;
    QLabel *lblQuantidade = nullptr;

    // False (list left as it was) on a period that is not one.
    bool btnPesquisarClick();
    void SpeedButton2Click();
};
