#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QTableView;

// The orders of a period found by customer name or plate and by salesperson, the products and
// services of the current order, and the list as a spreadsheet.
class TfrmAnClienteXPlaca : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmAnClienteXPlaca(QWidget *parent = nullptr);

    QLineEdit *edtPesq = nullptr;
    QComboBox *ComboBox1 = nullptr; // CLIENTE, PLACA
    CampoData *dt1 = nullptr;
    CampoData *dt2 = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr; // the salespeople of qryVendedor
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnExcel = nullptr;
    QPushButton *btnSair = nullptr;
    QProgressBar *Gauge1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QTableView *DBGrid2 = nullptr;
    ModeloLista *qryLista = nullptr;
    ModeloLista *qryItens = nullptr;

    bool btnPesquisarClick();
    void btnExcelClick();
    void dscListaDataChange();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    Tabela m_vendedores;
    // The items follow the current order only once the window is built and not during an export.
    bool ItensLiberados = false;
};
