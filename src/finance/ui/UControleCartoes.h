#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;

// "Controle de Cartões": open credit-card receivables of a period, by tender and rate and one by
// one; settling one books its net in the card bank and its fee as a paid payable.
class TfrmControleCartoes : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmControleCartoes(QWidget *parent = nullptr);

    CampoData *edtPeriodo1 = nullptr;
    CampoData *edtPeriodo2 = nullptr;
    QPushButton *SpeedButton3 = nullptr; // "Pesquisar"
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTableView *DBGrid1 = nullptr; // summary
    QTableView *DBGrid2 = nullptr; // detail
    ModeloLista *qryResumo = nullptr;
    ModeloLista *qryDetalhe = nullptr;
    QPushButton *btnQuitarSelecao = nullptr;
    QMenu *PopupMenu1 = nullptr;

public slots:
    void SpeedButton3Click();
    void btnQuitarSelecaoClick();
    void btnSairClick();
};
