#pragma once

#include "URanking.h"

// The customers invoiced in a period, ranked by amount or by number of orders.
class TfrmABCClientes : public TfrmRanking {
    Q_OBJECT
public:
    explicit TfrmABCClientes(QWidget *parent = nullptr);

    ModeloLista *qryABCValor = nullptr;
    QPushButton *btnPesquisar = nullptr;

protected:
    Tabela ranking(const QDate &de, const QDate &ate) override;
};
