#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QTableView;

// The finished services of the workshop queue per order, with their times, and their export.
class TfrmAnPerfServicos : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmAnPerfServicos(QWidget *parent = nullptr);

    CampoData *dt1 = nullptr;
    CampoData *dt2 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnExcel = nullptr;
    QPushButton *btnSair = nullptr;
    QTableView *grdPedidos = nullptr;
    QTableView *grdServicos = nullptr;
    ModeloLista *qryPedidos = nullptr;
    ModeloLista *qryServicos = nullptr; // the services of the current order
    QProgressBar *ProgressBar1 = nullptr;

    void btnPesquisarClick();
    void btnExcelClick();

private:
    bool periodo(QDate &de, QDate &ate);
    void mostraServicos();
};
