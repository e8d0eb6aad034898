#pragma once

#include "UVendaBase.h"

#include <optional>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;

// The counter sale ("Venda de Produtos e Serviços"): one order built item by item for a customer,
// with an attendant per item; the cashier invoices it later.
class TfrmVendas : public TfrmVendaBase {
    Q_OBJECT
public:
    explicit TfrmVendas(QWidget *parent = nullptr);
    ~TfrmVendas() override;

    QPushButton *btnCancel = nullptr;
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

    QLabel *lblAtendente = nullptr;
    QLabel *lblMenorPreco = nullptr;
    QMenu *PopupMenu1 = nullptr;

    void edtCodCliExit();
    void btnPesquisaClienteClick();
    void TabSheet2Show();
    void edtCodfuncExit();
    void btnFuncClick();
    void edtPrExit();
    void ExcluirItem1Click();
    void btnCancelClick();

protected:
    void estadoOcioso() override;
    void mostraProduto(const std::optional<Row> &produto) override;
    QList<QWidget *> camposDoPedido() const override;
    qint64 abrePedido() override;
    std::optional<qint64> escolheProduto() override;
    TotaisVenda incluiItem() override;
    void itemIncluido() override;
    void itemRecusado(const Recusa &recusa) override;
    void finalizaPedido() override;
    void finalizacaoRecusada() override;

private:
    void mostraCliente(const std::optional<Row> &cliente);
    // Back to the customer field, on the first tab, to give the customer the order lacks.
    void voltaAoCliente();
    // The next item's code, when the items are in view.
    void focaCodigo();

    qint64 m_codcli = 0;
};
