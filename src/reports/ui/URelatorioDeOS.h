#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QProgressBar;
class QTableView;

// The service orders invoiced in a period with the customer's contact data and the vehicle: a
// grid, a listing and a spreadsheet.
class TfrmRelatorioDeOS : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelatorioDeOS(QWidget *parent = nullptr);

    CampoData *dt1 = nullptr;
    CampoData *dt2 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnExcel = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnSair = nullptr;
    QProgressBar *Gauge1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryOS = nullptr;

    // False (list left as it was) on a bad period.
    bool btnPesquisarClick();
    void btnImprimirClick();
    void btnExcelClick();
    // Busy: the buttons and the dates off; they come back when the work ends, by any path.
    void BloqueiaControles(bool ocupado);
};
