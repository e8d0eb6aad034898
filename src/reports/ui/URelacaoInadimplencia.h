#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class PesquisaEmFundo;
class QLabel;
class QLineEdit;
class QTableView;

// The overdue receivables of the customers whose names begin with the typed text, most days
// late first, with their total and report. Nothing is listed until a name is typed. The list is
// read apart, its first rows shown at once; the total shows once the whole list is read.
class TfrmRelacaoInadimplencia : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelacaoInadimplencia(QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;
    QPushButton *SpeedButton1 = nullptr; // Atualizar
    QPushButton *SpeedButton2 = nullptr; // Imprimir
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryInadimplencia = nullptr;
    QLabel *lblTotal = nullptr;

    void Edit1Change();
    // Reads the list again for the text typed (also before any search), then empties the box.
    void SpeedButton1Click();
    void SpeedButton2Click();

private:
    PesquisaEmFundo *m_pesquisa = nullptr;
};
