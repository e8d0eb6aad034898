#pragma once

#include "BaixaTitulo.h"
#include "UModelo.h"

#include <optional>

class CampoValor;
class QComboBox;
class QLabel;

// "Baixa com Juros": a late title settled in full with interest, arrears and fine, a discount
// where the profile grants it, and the amount actually received.
class TfrmBaixaComJuros : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmBaixaComJuros(QWidget *parent = nullptr);

    QLabel *lblCliente = nullptr, *lblVencimento = nullptr, *lblValor = nullptr, *lblMoeda = nullptr,
           *lblAtraso = nullptr, *lblJuros = nullptr, *lblMora = nullptr, *lblMulta = nullptr,
           *lblPercJuros = nullptr, *lblPercMora = nullptr, *lblPercMulta = nullptr, *lblTaxas = nullptr,
           *lblTotal = nullptr, *lblSaldo = nullptr, *lblVencimento2 = nullptr;
    CampoValor *edtVlDesconto = nullptr;
    CampoValor *edtVlRecebido = nullptr;
    QComboBox *DBLookupComboBanco = nullptr;
    QPushButton *btnProcessar = nullptr;
    QPushButton *btnSair = nullptr;

    void CalculaEncargos();
    bool edtVlDescontoExit();
    void btnProcessarClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    qint64 m_codrec = 0;
    Money m_valor;
    int m_dias = 0;
    Encargos m_encargos;
    std::optional<Money> m_descontoConfirmado; // the discount above interest and arrears the user agreed to
};
