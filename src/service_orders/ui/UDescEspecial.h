#pragma once

#include "Money.h"
#include "UModelo.h"

class CampoValor;

// The special discount: order value, percent, discount and net value, each worked out from the
// one typed. Leaving it, by any way, hands its discount to the order.
class TfrmDescEspecial : public TfrmModelo {
    Q_OBJECT
public:
    TfrmDescEspecial(Money valorPedido, Money desconto, Money percentual, Money liquido, QWidget *parent = nullptr);

    CampoValor *edtVlPedido = nullptr;
    CampoValor *edtPecDesc = nullptr;
    CampoValor *edtVlDesc = nullptr;
    CampoValor *edtVlLiq = nullptr;
    QPushButton *btnSair = nullptr;

    // The discount the window shows.
    Money desconto() const;

private:
    void mostra(const struct DescontoEspecial &d, const CampoValor *digitado);
};
