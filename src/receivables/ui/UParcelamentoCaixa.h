/*
 * Declares the cashier split window. Its widgets are public members grouped by panel: the top
 * panel, the entry panel, three lists, and the floating edit and discount panels. The handlers
 * named after those widgets are public methods, and the working state is private. That state is
 * the plan in m_plano, the keys m_codrec, m_codcli and m_codvendedor, the customer name, the
 * pending total m_total and the flags m_liberado and m_aberta. The overrides of eventFilter and
 * done let the class react to widget events and to every finish that goes through done(int);
 * ParcelamentoLiberado() lets a caller read m_liberado.
 */
#pragma once

#include "Money.h"
#include "ParcelasPlano.h"
#include "Row.h"
#include "UModelo.h"

class CampoData;
class CampoNumero;
class CampoValor;
class ModeloLista;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableView;

// "Parcelamento": what the customer owes for one invoiced order (its pending total at the cashier)
// split into plan lines by tender; leaving with nothing left to split turns the lines into the
// order's receivables and prints the sale contract.
class TfrmParcelamentoCaixa : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmParcelamentoCaixa(QWidget *parent = nullptr);

    // Top panel.
    QLabel *Label4 = nullptr;  // CLIENTE
    QLabel *Label3 = nullptr;  // VALOR
    QLabel *Label10 = nullptr; // PEDIDO
    QLabel *lblMoeda = nullptr;
    QPushButton *btnAutorizar = nullptr;
    QPushButton *btnCredito = nullptr;
    QPushButton *btnDesconto = nullptr;
    QPushButton *btnSair = nullptr;
    // Entry panel.
    QLineEdit *edtParcela = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr; // MOEDA
    CampoData *edtVencimento = nullptr;
    CampoValor *edtValor = nullptr;
    QSpinBox *edtQtParcelas = nullptr;
    QLineEdit *edtDocumento = nullptr;
    QLineEdit *edtAutorizacao = nullptr;
    CampoNumero *edtNumCheque = nullptr;
    CampoNumero *edtNumBanco = nullptr;
    QLineEdit *edtNossoNumero = nullptr;
    QComboBox *DBLookupComboBox2 = nullptr; // BANCO
    QPushButton *Button1 = nullptr;         // INSERIR
    QLabel *lblQtde = nullptr;
    QLabel *lblValorParcelas = nullptr;
    QLabel *lblDescontos = nullptr;
    QLabel *lblSaldo = nullptr;
    QLabel *lblTotalPedido = nullptr;
    // Lists.
    ModeloLista *qryParcelas = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryForma = nullptr;
    QTableView *DBGrid2 = nullptr;
    ModeloLista *qryCredito = nullptr;
    QTableView *DBGrid3 = nullptr;
    // The floating panels.
    QGroupBox *PanelEdicao = nullptr;
    CampoData *edtEdVencimento = nullptr;
    QLineEdit *edtEdCheque = nullptr;
    QLineEdit *edtEdBanco = nullptr;
    QLineEdit *edtEdDocumento = nullptr;
    QLineEdit *edtEdAutorizacao = nullptr;
    QLabel *lblEdForma = nullptr;
    QLabel *lblEdValor = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *AdvGlowButton2 = nullptr; // "X"
    QGroupBox *PanelDesconto = nullptr;
    QLabel *lblDescPedido = nullptr;
    QLabel *lblDescParcela = nullptr;
    QLabel *lblDescPercentual = nullptr;
    QLabel *lblDescValor = nullptr;
    QLabel *lblDescCom = nullptr;
    QPushButton *btnInserir = nullptr;
    QPushButton *btnCancelar = nullptr;

    void DBLookupComboBox1CloseUp();
    void DBLookupComboBox1Exit();
    void Button1Click();
    void EditarLanamento1Click();
    void btnSalvarClick();
    void AdvGlowButton2Click();
    void Excluir1Click();
    void btnDescontoClick();
    void btnInserirClick();
    void btnCancelarClick();
    void btnCreditoClick();
    void AproveitarCrdito1Click();
    void btnAutorizarClick();
    void btnSairClick();

    // Only reads m_liberado, which starts false, so a caller sees false unless the window's own
    // code has set it.
    bool ParcelamentoLiberado() const { return m_liberado; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Overrides the base's virtual done(int), so every finish routed through done reaches this
    // class's code whatever the result code.
    void done(int resultado) override;

private:
    void montaTela();
    void carregaMoedas();
    // An empty optional stands for no usable currency row, so callers must test it before reading
    // fields.
    std::optional<Row> moedaEscolhida() const;
    void aplicaRegraMoeda(bool escolhida);
    void atualizaLinhas();
    // Returns an empty optional when the typed entry cannot become an EntradaPlano, so the caller
    // can stop without inserting anything.
    std::optional<EntradaPlano> leEntrada();
    void mostraRecusa(const Recusa &r);
    void releValor();
    void ConcluiParcelamento(bool aceitaCredito);
    void apagaCreditosSeLigado();
    void restauraCaixa();

    Plano m_plano;
    qint64 m_codrec = 0;
    qint64 m_codcli = 0;
    qint64 m_codvendedor = 0;
    QString m_cliente;
    Money m_total;
    bool m_liberado = false;
    bool m_aberta = false;
    // Currency rows kept on the window itself, beside the combo's item texts.
    QList<Row> m_moedas;
    qint64 m_editando = 0;
    QMenu *m_menuLinhas = nullptr;
};
