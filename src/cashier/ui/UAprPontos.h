#pragma once

#include "Money.h"
#include "UModelo.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "APROVEITAMENTO DE PONTOS": part of the customer's loyalty-points balance taken off the pending
// total selected at the cashier, up to 20 % of it.
class TfrmAprPontos : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmAprPontos(QWidget *parent = nullptr);

    QLabel *Label2 = nullptr; // the balance
    QLabel *lblPedido = nullptr;
    QLabel *lblCodCli = nullptr;
    QLabel *lblCliente = nullptr;
    QLabel *lblValorPedido = nullptr;
    QLabel *lblLancamento = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *btnAcerto = nullptr;
    QPushButton *btnSair = nullptr;

    // The 20 % check on the amount typed; false (the operator told) when it fails.
    bool confereValor();
    void btnAcertoClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    qint64 m_codrec = 0;
    Money m_valorPedido;
};
