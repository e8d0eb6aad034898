#pragma once

#include "Money.h"
#include "UModelo.h"

class CampoValor;

// The special discount: order value, percent, discount and net value, each worked out from the
// one typed (a percent of 0 to 100, a discount and a net value of 0 up to the order value).
// Leaving it, by any way, hands its discount to the order.
class TfrmDescEspecial : public TfrmModelo {
    Q_OBJECT
public:
    TfrmDescEspecial(Money valorPedido, Money desconto, Money percentual, Money liquido, QWidget *parent = nullptr);

    CampoValor *edtVlPedido = nullptr;
    CampoValor *edtPecDesc = nullptr;
    CampoValor *edtVlDesc = nullptr;
    CampoValor *edtVlLiq = nullptr;
    QPushButton *btnSair = nullptr;

    // The discount the window shows. Throws the field's Recusa when the value typed last does not
    // read by its rule, so no discount is guessed from it.
    Money desconto() const;

private:
    void mostra(const struct DescontoEspecial &d, const CampoValor *digitado);
    // Works the others out from the field typed, once it reads.
    void calcula(CampoValor *digitado);

    const CampoValor *m_digitado = nullptr;
};
