#pragma once

#include "ContasPagar.h"
#include "UCadastro.h"
#include "UEscolha.h"

#include <optional>

class CampoData;
class CampoNumero;
class CampoValor;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;

// The shop's payables: bills typed by hand with their due date, value, account and documents;
// the list of every payable of a supplier or an employee; the payment authorisation and the
// pay-off of a listed payable.
class TfrmCadastroContasAPagar : public TfrmCadastro {
    Q_OBJECT
public:
    explicit TfrmCadastroContasAPagar(QWidget *parent = nullptr);

    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtDtLancamento = nullptr;
    QLabel *lblFornecedor = nullptr;
    CampoNumero *edtCodFornec = nullptr;
    QLineEdit *edtCodFunc = nullptr;
    QPushButton *btnPesquisarFornecedor = nullptr;
    QLineEdit *edtNomeFornecedor = nullptr;
    CampoData *edtDtVenc = nullptr;
    QLabel *lblDataMenor = nullptr;
    CampoValor *edtValor = nullptr;
    QPlainTextEdit *memHistorico = nullptr;
    CampoNumero *edtContaGerencial = nullptr;
    QPushButton *btnPesquisaConta = nullptr;
    QLineEdit *edtDescricaoConta = nullptr;
    QLineEdit *edtNumNota = nullptr;
    CampoData *edtDtEmissao = nullptr;
    QLineEdit *edtDuplicata = nullptr;
    QCheckBox *cbNotaEletronica = nullptr;
    QCheckBox *cbDocRecebido = nullptr;
    QLineEdit *edtBarras = nullptr;
    QComboBox *cbxFilial = nullptr;
    QLineEdit *edtUsuario = nullptr;
    QLineEdit *edtCodUsuario = nullptr;
    QPushButton *btnImagem = nullptr;
    QLabel *lblFotos = nullptr;
    QGroupBox *gbMoeda = nullptr; // "Moeda a ser utilizada para pagamento:", kept hidden
    QComboBox *lkMoeda = nullptr;
    QMenu *PopupMenu1 = nullptr; // the detail page's registers
    QMenu *PopupMenu2 = nullptr; // the list's authorisation and pay-off

    QLineEdit *MaskEdit1 = nullptr; // "DIGITE O FILTRO"
    QComboBox *ComboBox1 = nullptr; // "FILTRO"
    QComboBox *ComboBox2 = nullptr; // "SITUAÇÃO"
    CampoData *D1 = nullptr;
    CampoData *D2 = nullptr;
    QCheckBox *CheckBox2 = nullptr; // "Todos sem filtrar por data"
    QLabel *lblQuantidade = nullptr;

    // The own-cheque list's way back: the cheque filled in for the payment, or none.
    void defineCheque(const std::optional<ChequePreenchido> &cheque) { m_cheque = cheque; }
    // The payee's name as shown, the typed due date, history and value, for the cheque.
    QString nomePagadorMostrado() const;
    QDate vencimentoDigitado() const;
    QString historicoDigitado() const;
    std::optional<Money> valorDigitado() const;
    // After the cheque list: browsing again, the list rebuilt.
    void voltaANavegar();

public slots:
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnSairClick();
    void DBGrid1DblClick() override;
    void DBGrid1TitleClick(int coluna);
    void MaskEdit1Change();
    void edtCodFornecKeyPress();
    void edtValorExit();
    void edtDtVencExit();
    void edtDtEmissaoExit();
    void edtContaGerencialExit();
    void btnPesquisarFornecedorClick();
    void btnPesquisaContaClick();
    void btnImagemClick();
    void ImpressodeAutoriodePagamento1Click();
    void BaixadeContasaPagar1Click();
    void lkMoedaClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *criaDetalhes();
    void criaFiltros();
    void momento(Momento m);
    void mostraConta(const std::optional<Row> &conta);
    void mostraFornecedor(const QString &codigo);
    void mostraContaGerencial();
    ContaPagar contaDigitada() const;
    void destacaObrigatorios(bool destaca);
    bool grava();
    std::optional<qint64> debitoDaLista() const;

    EstadoRegistro m_estado = EstadoRegistro::Navegando;
    std::optional<qint64> m_codigo;
    std::optional<qint64> m_codfunc;
    bool m_pago = false; // the loaded payable has a payment date
    std::optional<ChequePreenchido> m_cheque;
    QString m_ordem;
    bool m_decrescente = false;
};

// "Pesquisa Conta Gerencial": accounts whose description begins with the text.
class TfrmPesquisaContaGerencial : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmPesquisaContaGerencial(QWidget *parent = nullptr);

protected:
    Tabela leLista(const QString &texto) override;
};
