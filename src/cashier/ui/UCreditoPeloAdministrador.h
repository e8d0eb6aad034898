#pragma once

#include "UModelo.h"

class CampoValor;
class QLabel;
class QLineEdit;
class QPushButton;

// The administrator credit ("Gerar crédito para Cliente"): a customer's cash advance taken into
// the open till and kept as the customer's credit.
class TfrmCreditoPeloAdministrador : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCreditoPeloAdministrador(QWidget *parent = nullptr);

    QLineEdit *edtCodCli = nullptr;
    QLabel *lblNome = nullptr, *lblFantasia = nullptr, *lblCnpj = nullptr, *lblEndereco = nullptr;
    CampoValor *edtValor = nullptr;
    QLineEdit *edtObservacao = nullptr;
    QPushButton *btnNovo = nullptr, *btnSalvar = nullptr, *btnSair = nullptr;

public slots:
    void btnNovoClick();
    void btnSalvarClick();
    void AchaCliente();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void habilita(bool editando);
    void mostraCliente(const std::optional<qint64> &codcli);
    QString observacaoPadrao() const;
};
