#pragma once

#include "URanking.h"

// The products and services invoiced in a period, ranked by quantity or by amount.
class TfrmABCProdutos : public TfrmRanking {
    Q_OBJECT
public:
    explicit TfrmABCProdutos(QWidget *parent = nullptr);

    ModeloLista *qryABC = nullptr;
    QPushButton *btnPesquisa = nullptr;

protected:
    Tabela ranking(const QDate &de, const QDate &ate) override;
};
