#pragma once

#include "Money.h"
#include "Row.h"
#include "UModelo.h"

#include <QList>

class CampoNumero;
class CampoValor;
class ModeloLista;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableView;

// "Troca de Numerários / Negociação": the titles picked at the receivables desk replaced by new
// payment lines, with a discount on their sum, and the receipt of the exchange.
class TfrmTrocaNumerarios : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmTrocaNumerarios(QWidget *parent = nullptr);

    QLabel *lblCliente = nullptr;
    QLabel *lblValor = nullptr;
    QLabel *lblPedido = nullptr;
    CampoValor *edtDesconto = nullptr;
    QComboBox *DBLookupComboBanco = nullptr;
    QLabel *lblBanco = nullptr;
    QPushButton *btnSair = nullptr;
    QLineEdit *edtParcela = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr;
    QDateEdit *edtVencimento = nullptr;
    CampoValor *edtValor = nullptr;
    QSpinBox *edtQtParcelas = nullptr;
    QLineEdit *edtDocumento = nullptr;
    QLineEdit *edtAutorizacao = nullptr;
    CampoNumero *edtNumCheque = nullptr;
    CampoNumero *edtNumBanco = nullptr;
    QLineEdit *edtNossoNumero = nullptr;
    QLineEdit *edtHistorico = nullptr;
    QPushButton *Button1 = nullptr;
    QLabel *lblValorParcelas = nullptr;
    QLabel *lblQtde = nullptr;
    QLabel *lblSaldo = nullptr;
    ModeloLista *qryParcelas = nullptr;
    QTableView *DBGrid1 = nullptr;
    QMenu *PopupMenu1 = nullptr;

    bool edtDescontoExit();
    void DBLookupComboBox1CloseUp();
    bool edtNumBancoExit();
    void Button1Click();
    void Excluir1Click();
    void btnSairClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostraTotal();
    void atualizaParcelas();
    void carregaMoedas();

    Row m_atual;               // the desk's current title
    QList<qint64> m_titulos;   // the selection, in the desk's order
    Row m_parametros;
    Money m_soma;              // the titles' sum as read
    Money m_desconto;
    Money m_total;             // T
    qint64 m_numped = 0;
    qint64 m_codcli = 0;
    int m_linhas = 0;
};
