#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

#include <QDate>

class CampoData;
class QLabel;
class QTableView;

// The unpaid payables of registered suppliers due in a period; those already overdue in red.
class TfrmRelacaoContasAPagar : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelacaoContasAPagar(QWidget *parent = nullptr);

    CampoData *edtDt1 = nullptr;
    CampoData *edtDt2 = nullptr;
    QPushButton *SpeedButton1 = nullptr; // Pesquisar
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryContas = nullptr;
    QLabel *lblTotal = nullptr;

    // False (list left as it was) on a period that is not one.
    bool SpeedButton1Click();
    // A row due before the server's today of the last search.
    bool vencida(int linha) const;

private:
    QDate m_hoje;
};
