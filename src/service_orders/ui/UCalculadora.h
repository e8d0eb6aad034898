#pragma once

#include "UModelo.h"

#include <optional>

class QLabel;
class QLineEdit;

// The value of a sum typed with + - * / and parentheses, "," or "." as the decimal point;
// nothing when the text is not a sum or divides by zero.
std::optional<long double> avaliaConta(const QString &conta);

// A pop-up calculator: the sum typed, its result on Enter.
class TfrmCalculadora : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCalculadora(QWidget *parent = nullptr);
    QLineEdit *edtConta = nullptr;
    QLabel *lblResultado = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void calcula();
};
