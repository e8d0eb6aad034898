#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

#include <optional>

struct CabecalhoTransferencia;
class CampoData;
class CampoNumero;
class CampoValor;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// Transfers of stock between branches: a transfer is made, given items (each checked against
// the origin's stock), saved and printed, cancelled, or finished from the list, which moves the
// stock of both branches.
class TfrmTransferenciaEstoque : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmTransferenciaEstoque(QWidget *parent = nullptr);

    QPushButton *btnNovoProduto = nullptr;
    QPushButton *btnSalvarProduto = nullptr;
    QPushButton *btnCancelarProduto = nullptr;
    QPushButton *btnReeber = nullptr;
    QPushButton *AdvGlowButton10 = nullptr; // "ESTOQUE FILIAIS"
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QFrame *pnlCabecalho = nullptr;
    CampoNumero *edtCodOrigem = nullptr;
    QLabel *lblOrigem = nullptr;
    CampoNumero *edtCodDestino = nullptr;
    QLabel *lblDestino = nullptr;
    QPlainTextEdit *memHistorico = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QLineEdit *edtCodProd = nullptr;
    QLabel *lblProduto = nullptr;
    QLabel *lblEstoque = nullptr;
    CampoValor *edtQt = nullptr;
    QLineEdit *edtObservacao = nullptr;
    QPushButton *btnInserir = nullptr;
    QTableView *grdItens = nullptr;
    ModeloLista *itens = nullptr;
    QComboBox *cbFilial = nullptr;
    QComboBox *cbFiltro = nullptr;
    CampoData *dtInicio = nullptr;
    CampoData *dtFim = nullptr;
    QCheckBox *cbPendentes = nullptr;
    QPushButton *btnPesquisaLista = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *lista = nullptr;
    QTableView *grdReceber = nullptr;
    ModeloLista *receber = nullptr;

    // The transfer in the "Fazer Transferência" page, if any.
    std::optional<qint64> transferenciaAtual() const { return m_codigo; }
    // The code of the product the product field names, once checked.
    std::optional<qint64> produtoAtual() const { return m_produto; }

public slots:
    void btnNovoProdutoClick();
    void btnSalvarProdutoClick();
    void btnCancelarProdutoClick();
    void btnReeberClick();
    void btnSairClick();
    void btnInserirClick();
    void btnPesquisaListaClick();
    void DBGrid1DblClick();
    void excluiItemClick();
    void edtCodOrigemExit();
    void edtCodDestinoExit();
    void edtCodProdExit();
    void ImprimirRelao1Click();
    void ImprimirTermica1Click();
    void FinalizarTransferncia1Click();
    void ReceberEsteItemClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *criaTransferencia();
    QWidget *criaListagem();
    QWidget *criaRecebimento();
    void estadoEditando(bool editando);
    void carregaTransferencia(qint64 codigo);
    void carregaItens();
    void verificaFilial(CampoNumero *campo, QLabel *nome, CampoNumero *outro);
    std::optional<qint64> transferenciaDaLista() const;
    void posicionaNaLista(qint64 codigo);
    // The transfer's page report in the preview: from the list, or after saving.
    void imprimeRomaneio(const CabecalhoTransferencia &t, bool aposSalvar);

    std::optional<qint64> m_codigo;
    std::optional<qint64> m_produto;
    bool m_editando = false;     // EditandoTransferencia
    bool m_criadaAqui = false;   // made by "Novo" in this window and not saved yet
    bool m_verificando = false;
};
