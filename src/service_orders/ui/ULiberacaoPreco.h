#pragma once

#include "UModelo.h"

class QLineEdit;

// A supervisor's login and password to release a price below the floor.
class TfrmLiberacaoPreco : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmLiberacaoPreco(QWidget *parent = nullptr);

    QLineEdit *edtLogin = nullptr;
    QLineEdit *edtSenha = nullptr;
    QPushButton *BitBtn1 = nullptr; // "OK"
    QPushButton *BitBtn2 = nullptr; // "Cancelar"
};
