#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

// "Baixa de Verba": open supplier allowances by the supplier's name; settling one takes it as
// cash of today into the allowance bank, in the open till.
class TfrmBaixaVerba : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmBaixaVerba(QWidget *parent = nullptr);

    QPushButton *btnSair = nullptr;
    QLineEdit *edtFornecedor = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryVerbas = nullptr;
    QMenu *PopupMenu1 = nullptr;

public slots:
    void edtFornecedorChange();
    void BaixarVerba1Click();
    void btnSairClick();
};
