#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTimer;

// Parts received with suppliers' invoices and parts gone out in invoiced warranty orders.
class TfrmExtratoPecas : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmExtratoPecas(QWidget *parent = nullptr);

    QLabel *lblRelogio = nullptr;
    QTimer *Timer1 = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr;
    // "In" tab.
    QLabel *Label1 = nullptr;
    QLineEdit *edtEntradas = nullptr;
    QLabel *Label3 = nullptr;
    CampoData *d3 = nullptr;
    CampoData *d4 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QButtonGroup *rg1 = nullptr;
    ModeloLista *qryEntradas = nullptr;
    // "Out" tab.
    QLabel *Label2 = nullptr;
    QLineEdit *edtSaida = nullptr;
    QLabel *Label4 = nullptr;
    CampoData *d1 = nullptr;
    CampoData *d2 = nullptr;
    QPushButton *btnPesqSaida = nullptr;
    QButtonGroup *rg2 = nullptr;
    ModeloLista *qrySaidas = nullptr;

    void rg1Click(int filtro);
    void rg2Click(int filtro);
    // Each list re-run with its tab's filter; false (list unchanged) on a bad period.
    bool atualizaEntradas();
    bool atualizaSaidas();
};
