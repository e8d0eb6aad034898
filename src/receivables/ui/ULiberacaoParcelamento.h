#pragma once

#include "LiberacaoPlano.h"
#include "UModelo.h"

#include <functional>

class QLineEdit;
class QPushButton;

// "Liberação de Parcelamento": a user with the release right types his login and password so a
// cash order may be split into other tenders. The window stays open after a release.
class TfrmLiberacaoParcelamento : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmLiberacaoParcelamento(QWidget *parent = nullptr);

    QLineEdit *edtLogin = nullptr;
    QLineEdit *edtSenha = nullptr;
    QPushButton *btnSalvar = nullptr;   // "Liberar"
    QPushButton *btnCancelar = nullptr; // "Cancelar [ESC]"

    // The plan's order, customer and amount; the login and password are read from the fields.
    LiberacaoParcelamento dados;
    // What the plan does once released.
    std::function<void()> aoLiberar;

    void btnSalvarClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
