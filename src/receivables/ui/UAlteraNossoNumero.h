#pragma once

#include "UModelo.h"

class QLabel;
class QLineEdit;

// "Alterar Nosso Número": the bank-slip number of the desk's current title.
class TfrmAlteraNossoNumero : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmAlteraNossoNumero(QWidget *parent = nullptr);

    QLabel *lblCliente = nullptr;
    QLabel *lblValor = nullptr;
    QLineEdit *edtNossoNumero = nullptr;
    QPushButton *btnProcessar = nullptr;
    QPushButton *btnSair = nullptr;

    void btnProcessarClick();

private:
    qint64 m_codrec = 0;
};
