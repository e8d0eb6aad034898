#pragma once

#include "ModeloLista.h"
#include "RelacaoVendas.h"
#include "UModelo.h"

class CampoData;
class QButtonGroup;
class QLabel;
class QTabWidget;
class QTableView;

// The invoiced sales of a period by product, customer and employee, with the period's total,
// each list printed as a listing.
class TfrmRelacaoVendas : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelacaoVendas(QWidget *parent = nullptr);

    QButtonGroup *RadioGroup1 = nullptr; // SOMENTE SERVIÇOS, SOMENTE PRODUTOS, TODOS
    CampoData *dt1 = nullptr;
    CampoData *dt2 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *AdvGlowButton1 = nullptr; // Sair
    QTabWidget *PageControl1 = nullptr;
    ModeloLista *qryProd = nullptr;
    ModeloLista *qryCli = nullptr;
    ModeloLista *qryFunc = nullptr;
    QTableView *DBGrid1 = nullptr;
    QTableView *DBGrid2 = nullptr;
    QTableView *DBGrid3 = nullptr;
    QList<QLabel *> lblTotal;              // the total on each tab
    QPushButton *AdvGlowButton2 = nullptr; // Imprimir, products
    QPushButton *AdvGlowButton3 = nullptr; // customers
    QPushButton *AdvGlowButton4 = nullptr; // employees

    // The four lists again; false (lists left as they were) on a bad period.
    bool AdvGlowButton5Click();
    void imprime(ListaVendas lista);
    Money total() const { return m_total; }

private:
    Money m_total;
};
