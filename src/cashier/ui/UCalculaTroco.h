#pragma once

#include "UModelo.h"

#include "Money.h"

class CampoValor;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The change calculator ("Orvane - Cálculo de Troco"): the change of a cash payment and the notes
// and coins that make it. It stores nothing.
class TfrmCalculaTroco : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCalculaTroco(QWidget *parent = nullptr);

    CampoValor *edtVlDivida = nullptr;
    CampoValor *edtVlPago = nullptr;
    QLabel *lblTroco = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLabel *relogio = nullptr;
    QTimer *Timer1 = nullptr;
    QPushButton *btnSair = nullptr;

public slots:
    void edtVlDividaExit();
    void edtVlPagoExit();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    Money m_divida;
};
