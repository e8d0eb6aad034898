#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class QButtonGroup;
class QTableView;

// The price list of the services, the products or every item; nothing until a kind is chosen.
class TfrmRelacaoPrecos : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelacaoPrecos(QWidget *parent = nullptr);

    QPushButton *btnListar = nullptr;
    QPushButton *btnSair = nullptr;
    QButtonGroup *RadioGroup1 = nullptr; // Serviços, Produtos, Todos (ids of TabelaPrecos)
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryListaProdutos = nullptr;

    void btnListarClick();
};
