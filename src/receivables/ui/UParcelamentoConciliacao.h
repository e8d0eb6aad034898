#pragma once

#include "Conciliacao.h"
#include "Money.h"
#include "Row.h"
#include "UModelo.h"

class CampoValor;
class ModeloLista;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The conciliation windows: the pending totals of the cashier's current customer (all of them,
// or the rows picked in the pending grid) replaced by one plan typed line by line.
class JanelaConciliacao : public TfrmModelo {
    Q_OBJECT
public:
    QLabel *lblCliente = nullptr;
    QLabel *lblValor = nullptr;
    QLabel *lblPedido = nullptr;
    QPushButton *btnSair = nullptr;
    QLineEdit *edtParcela = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr;
    QDateEdit *edtVencimento = nullptr;
    CampoValor *edtValor = nullptr;
    QLineEdit *edtDocumento = nullptr;
    QLineEdit *edtAutorizacao = nullptr;
    QLineEdit *edtNumCheque = nullptr;
    QLineEdit *edtNumBanco = nullptr;
    QLineEdit *edtNossoNumero = nullptr;
    QComboBox *DBLookupComboBanco = nullptr;
    QPushButton *Button1 = nullptr;
    QLabel *lblValorParcelas = nullptr;
    QLabel *lblQtde = nullptr;
    QLabel *lblSaldo = nullptr;
    ModeloLista *qryParcelas = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryFormas = nullptr;
    ModeloLista *qryCredito = nullptr; // the customer conciliation only
    QTableView *gridCreditos = nullptr;

    void DBLookupComboBox1CloseUp();
    void Button1Click();
    void Excluir1Click();
    void AproveitarCrdito1Click();
    void btnSairClick();

protected:
    JanelaConciliacao(bool selecionados, QWidget *parent);

private:
    void atualiza();
    void carregaMoedas();
    bool consumidor() const;

    bool m_selecionados;
    Row m_atual;           // the cashier's current pending row, as the window opened
    Conciliacao m_conc;    // captured at opening
    Money m_total;         // T as now shown (lower after a credit)
    Money m_saldoPontos;   // the customer's points of the last 365 days
};

// "Parcelamento da Conciliação": every pending total of the customer.
class TfrmParcelamentoConciliacao : public JanelaConciliacao {
    Q_OBJECT
public:
    explicit TfrmParcelamentoConciliacao(QWidget *parent = nullptr) : JanelaConciliacao(false, parent) {}
};

// "Conciliação dos Pedidos Selecionados": the pending totals picked at the cashier.
class TfrmParcelamentoConciliacaoSelecionado : public JanelaConciliacao {
    Q_OBJECT
public:
    explicit TfrmParcelamentoConciliacaoSelecionado(QWidget *parent = nullptr) : JanelaConciliacao(true, parent) {}
};
