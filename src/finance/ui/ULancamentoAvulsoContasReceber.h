#pragma once

#include "LancamentoAvulso.h"
#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class CampoNumero;
class CampoValor;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

// "Lancamento Avulso de Contas a Receber": titles that come from no order, typed, listed while
// open, edited, deleted, and a simple receipt of a listed one.
class TfrmLancamentoAvulsoContasReceber : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmLancamentoAvulsoContasReceber(QWidget *parent = nullptr);

    QPushButton *btnNovo = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr;
    CampoNumero *edtCodCli = nullptr;
    QLabel *lblCliente = nullptr;
    CampoValor *edtValor = nullptr;
    CampoData *edtVencimento = nullptr;
    QCheckBox *chkContraApresentacao = nullptr;
    QComboBox *cbxMoeda = nullptr;
    CampoNumero *edtCodConta = nullptr;
    QLabel *lblConta = nullptr;
    CampoNumero *edtOS = nullptr;
    QLineEdit *edtNumCheque = nullptr;
    CampoNumero *edtNumBanco = nullptr;
    QLabel *lblBanco = nullptr;
    QLineEdit *edtNossoNumero = nullptr;
    QLineEdit *edtDocumento = nullptr;
    QPlainTextEdit *edtHistorico = nullptr;
    QRadioButton *rbAVista = nullptr;
    QRadioButton *rbAPrazo = nullptr;
    QComboBox *cbxFilial = nullptr;
    QCheckBox *chkVendedor = nullptr;
    QLabel *lblVendedor = nullptr;
    QComboBox *cbxVendedor = nullptr;
    QLabel *lblPesquisa = nullptr;
    QLineEdit *edtPesquisa = nullptr;
    QButtonGroup *rgFiltro = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryLista = nullptr;
    QMenu *PopupMenu1 = nullptr;

public slots:
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnSairClick();
    void DBGrid1DblClick();
    void EmitirRecibo1Click();
    void releLista();
    // Leaving the fields: a code that finds nothing opens its search.
    void edtCodCliExit();
    void edtCodContaExit();
    void edtNumBancoExit();
    void edtVencimentoExit();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    enum class Estado { Parado, Escolhido, Novo, Edicao };
    void mudaEstado(Estado estado);
    void mostraTitulo(const TituloAvulso &t);
    TituloAvulso tituloDigitado() const;
    void limpa();
    void carregaMoedas();
    void carregaCliente(bool procuraSeFaltar);

    Estado m_estado = Estado::Parado;
    TituloAvulso m_titulo; // the loaded or new title, for what the form does not show
    QList<Row> m_empresas;
    int m_empresaRecibo = -1; // the company row the branch list stands on
};
