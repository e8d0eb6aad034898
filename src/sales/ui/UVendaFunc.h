#pragma once

#include "UVendaBase.h"

class QLabel;
class QPushButton;

// The employee sale ("Venda Para Funcionários"): an order for one employee, settled on finishing
// against the employee's vouchers.
class TfrmVendaFunc : public TfrmVendaBase {
    Q_OBJECT
public:
    explicit TfrmVendaFunc(QWidget *parent = nullptr);

    QPushButton *btnCancelar = nullptr;
    QLabel *lblFuncionario = nullptr;

    void edtCodfuncExit();
    void btnFuncClick();
    void edtPrExit();
    void btnCancelarClick();

protected:
    QList<QWidget *> camposDoPedido() const override;
    qint64 abrePedido() override;
    std::optional<qint64> escolheProduto() override;
    TotaisVenda incluiItem() override;
    void itemIncluido() override;
    void finalizaPedido() override;
    bool largaPedidoFechado() override;
};
