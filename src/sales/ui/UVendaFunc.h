#pragma once

#include "ModeloLista.h"
#include "Row.h"
#include "UModelo.h"
#include "Vendas.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

// The employee sale ("Venda Para Funcionários"): an order for one employee, settled on finishing
// against the employee's vouchers.
class TfrmVendaFunc : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmVendaFunc(QWidget *parent = nullptr);

    QPushButton *btnNovo = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnFinalizar = nullptr;
    QPushButton *btnSair = nullptr;
    QLabel *lblHora = nullptr;
    QLabel *lblPedido = nullptr;
    QTimer *Timer1 = nullptr;

    QLineEdit *edtCodfunc = nullptr;
    QPushButton *btnFunc = nullptr;
    QLabel *lblFuncionario = nullptr;
    QLineEdit *edtCodigo = nullptr;
    QPushButton *btnProd = nullptr;
    QLineEdit *edtQt = nullptr;
    QLineEdit *edtPr = nullptr;
    QLineEdit *edtPerDesc = nullptr;
    QLabel *lblItem = nullptr, *lblPunit = nullptr, *lblEstoque = nullptr;
    QPushButton *btnIncluir = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryItens = nullptr;
    QLabel *lblTotalBruto = nullptr, *lblDesconto = nullptr, *lblTotalLiquido = nullptr;

    qint64 numped() const { return m_numped; }

    void btnNovoClick();
    void edtCodfuncExit();
    void btnFuncClick();
    void edtCodigoExit();
    void btnProdClick();
    void edtQtExit();
    void edtPrExit();
    void btnIncluirClick();
    void btnFinalizarClick();
    void btnCancelarClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void estadoOcioso();
    bool largaPedidoFechado();
    void mostraProduto(const std::optional<Row> &produto);

    qint64 m_numped = 0;
    std::optional<Row> m_produto;
    bool m_verificando = false;
};
