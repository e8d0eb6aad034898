#pragma once

#include "ModeloLista.h"
#include "Row.h"
#include "UModelo.h"
#include "Vendas.h"

#include <optional>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;

// The counter sale ("Venda de Produtos e Serviços"): one order built item by item for a customer,
// with an attendant per item; the cashier invoices it later.
class TfrmVendas : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmVendas(QWidget *parent = nullptr);
    ~TfrmVendas() override;

    QPushButton *btnNovo = nullptr;
    QPushButton *btnFinalizar = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnSair = nullptr;
    QLabel *lblHora = nullptr;
    QTimer *Timer1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr; // "Detalhes"
    QWidget *TabSheet2 = nullptr; // "Itens"

    QLineEdit *edtCodCli = nullptr;
    QPushButton *btnPesquisaCliente = nullptr;
    QLabel *lblCliente = nullptr;
    QLabel *lblEndereco = nullptr, *lblBairro = nullptr, *lblCidade = nullptr, *lblUF = nullptr, *lblCep = nullptr;
    QLabel *lblFone1 = nullptr, *lblFone2 = nullptr, *lblFone3 = nullptr, *lblUltVisita = nullptr, *lblObs = nullptr;
    QTableView *DBGrid2 = nullptr;
    ModeloLista *qryAbertos = nullptr;

    QLineEdit *edtCodigo = nullptr;
    QPushButton *btnProd = nullptr;
    QLineEdit *edtQt = nullptr;
    QLineEdit *edtCodfunc = nullptr;
    QPushButton *btnFunc = nullptr;
    QLabel *lblAtendente = nullptr;
    QLineEdit *edtPr = nullptr;
    QLineEdit *edtPerDesc = nullptr;
    QLabel *lblItem = nullptr, *lblPunit = nullptr, *lblEstoque = nullptr, *lblMenorPreco = nullptr,
           *lblPedido = nullptr;
    QPushButton *btnIncluir = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryItens = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QLabel *lblTotalBruto = nullptr, *lblDesconto = nullptr, *lblTotalLiquido = nullptr;

    qint64 numped() const { return m_numped; }
    const TotaisVenda &totais() const { return m_totais; }

    void btnNovoClick();
    void edtCodCliExit();
    void btnPesquisaClienteClick();
    void TabSheet2Show();
    void edtCodigoExit();
    void edtQtExit();
    void edtCodfuncExit();
    void btnFuncClick();
    void edtPrExit();
    void btnProdClick();
    void btnIncluirClick();
    void ExcluirItem1Click();
    void btnFinalizarClick();
    void btnCancelClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void estadoOcioso();
    void mostraCliente(const std::optional<Row> &cliente);
    void mostraProduto(const std::optional<Row> &produto);
    void mostraTotais();
    // Back to the customer field, on the first tab, to give the customer the order lacks.
    void voltaAoCliente();
    void limpaItem();
    void recarregaItens();

    qint64 m_numped = 0;
    qint64 m_codcli = 0;
    std::optional<Row> m_produto;
    TotaisVenda m_totais;
    bool m_verificando = false;
};
