#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QTableView;

// The mechanics of a period; a double click or Enter on one opens the detail of what they sold.
class TfrmRelServico : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelServico(QWidget *parent = nullptr);

    CampoData *dt1 = nullptr;
    CampoData *dt2 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryMecanicos = nullptr;

    bool btnPesquisarClick();
    // On an empty list nothing happens.
    void DBGrid1DblClick();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
};
