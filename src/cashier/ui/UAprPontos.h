#pragma once

#include "Money.h"
#include "Pontos.h"
#include "Recusa.h"
#include "UModelo.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// "APROVEITAMENTO DE PONTOS": part of the customer's loyalty-points balance taken off the pending
// total selected at the cashier, up to the balance and to 20 % of the order's pending total.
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

    // The balance and 20 % checks on the amount typed; false (the operator told) when one fails.
    bool confereValor();
    void btnAcertoClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    qint64 m_codrec = 0;
    Money m_valorPedido;
    LimitesPontos m_limites; // read when the window opens; the redemption reads them again
    std::optional<Recusa> m_recusaAbertura; // why the limits could not be read at opening
};
