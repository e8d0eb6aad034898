#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QTableView;

// The product salespeople of a period and, for the current one, the amounts by tender.
class TfrmAnVendasPorForma : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmAnVendasPorForma(QWidget *parent = nullptr);

    CampoData *dt1 = nullptr;
    CampoData *dt2 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid3 = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryFunc = nullptr;
    ModeloLista *qryMoeda = nullptr;

    bool btnPesquisarClick();
    void dscFuncDataChange();

private:
    QDate m_de, m_ate; // the period of the list shown
};
