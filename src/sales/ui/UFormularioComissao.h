#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class QComboBox;
class QLabel;
class QMenu;
class QTabWidget;
class QTableView;

// The commission to pay per employee, its detail by order and by product, the printed summary
// and the payment of one employee.
class TfrmFormularioComissao : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmFormularioComissao(QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryRelatorioSintetico = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QLabel *DBText1 = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr;
    QTableView *DBGrid2 = nullptr;
    ModeloLista *qryRelacaoAnalitica = nullptr;
    QComboBox *DBLookupComboBox2 = nullptr;
    QTableView *DBGrid3 = nullptr;
    ModeloLista *qryAnaliticoPorProduto = nullptr;
    QPushButton *btnSair = nullptr;
    QPushButton *btnGerarComissao = nullptr;

    void DBLookupComboBox1Click();
    void DBLookupComboBox2Click();
    // Pays the employee of the summary's current row.
    void btnGerarComissaoClick();
    void SpeedButton3Click();

private:
    void leResumo();
};
