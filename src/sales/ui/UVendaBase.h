#pragma once

#include "ModeloLista.h"
#include "Row.h"
#include "UModelo.h"
#include "Vendas.h"

#include <QHash>
#include <functional>
#include <initializer_list>
#include <optional>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
struct Recusa;

// What the counter sale and the employee sale windows share: the bar with its clock, the
// product being added (code, quantity, negotiated price), the person typed for the item, the
// item grid with its totals, and the exit checks of the typed fields. Each window lays the
// pieces out and adds its own.
class TfrmVendaBase : public TfrmModelo {
    Q_OBJECT
public:
    QPushButton *btnNovo = nullptr;
    QPushButton *btnFinalizar = nullptr;
    QPushButton *btnSair = nullptr;
    QLabel *lblHora = nullptr;
    QTimer *Timer1 = nullptr;
    QLabel *lblPedido = nullptr;

    QLineEdit *edtCodigo = nullptr;
    QPushButton *btnProd = nullptr;
    QLineEdit *edtQt = nullptr;
    QLineEdit *edtCodfunc = nullptr;
    QPushButton *btnFunc = nullptr;
    QLineEdit *edtPr = nullptr;
    QLineEdit *edtPerDesc = nullptr;
    QLabel *lblItem = nullptr, *lblPunit = nullptr, *lblEstoque = nullptr;
    QPushButton *btnIncluir = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryItens = nullptr;
    QLabel *lblTotalBruto = nullptr, *lblDesconto = nullptr, *lblTotalLiquido = nullptr;

    qint64 numped() const { return m_numped; }
    const TotaisVenda &totais() const { return m_totais; }

    void btnNovoClick();
    void edtCodigoExit();
    void btnProdClick();
    void edtQtExit();
    void btnIncluirClick();
    void btnFinalizarClick();

protected:
    TfrmVendaBase(QWidget *parent, const QString &nome, const QString &titulo, int largura, int altura);

    // The bar in Panel1: the buttons left to right, then `depois` after a gap, the clock at the
    // right. Novo, Finalizar and Sair answer their clicks; Sair closes only between orders.
    void montaBarra(std::initializer_list<QPushButton *> botoes, std::initializer_list<QWidget *> depois = {});
    // The person's code (attendant or employee) and its search button, made in `pai`.
    void criaCampoPessoa(QWidget *pai, int largura);
    // The group "Identificação do Produto ou Serviço" in `pai`, holding the product's fields and
    // "Incluir Produto"; the window lays them out in it. The person's code is made in it, after
    // the quantity, unless the window made it before.
    QGroupBox *grupoProduto(QWidget *pai);
    // The item grid in `pai` with the window's columns; returns the totals' row to go under it.
    QHBoxLayout *gradeItens(QWidget *pai, const QList<ColunaLista> &colunas);
    // The field's check runs when the focus leaves it, never while another check is running (a
    // message or a search it opens moves the focus too).
    void aoSair(QLineEdit *campo, std::function<void()> saida);
    // A pick list's choice goes into the field and is checked as if typed.
    void escolheESai(QLineEdit *campo, std::optional<qint64> escolhido, const std::function<void()> &saida);

    // Between orders only Novo and Sair; while an order is open its fields and Finalizar.
    void ligaPedido(bool aberto);
    virtual void estadoOcioso();
    void mostraTotais();
    // The product's fields emptied, ready for the next item.
    void limpaItem();
    virtual void mostraProduto(const std::optional<Row> &produto);
    void recarregaItens();

    // What each window adds: its own fields and buttons that open and close with the order,
    virtual QList<QWidget *> camposDoPedido() const = 0;
    // A new order written for the window's own kind of sale; its other fields emptied first.
    virtual qint64 abrePedido() = 0;
    virtual std::optional<qint64> escolheProduto() = 0;
    virtual TotaisVenda incluiItem() = 0;
    virtual void itemIncluido() {}
    virtual void itemRecusado(const Recusa &recusa);
    virtual void finalizaPedido() = 0;
    virtual void finalizacaoRecusada() {}
    // After a refusal: an order no longer open (finished by an earlier try whose answer was
    // lost, or cancelled) is let go. False while it is still open.
    virtual bool largaPedidoFechado() { return false; }

    bool eventFilter(QObject *objeto, QEvent *evento) override;

    qint64 m_numped = 0;
    std::optional<Row> m_produto;
    TotaisVenda m_totais;
    bool m_verificando = false;

private:
    // Runs a write to the open order. A refusal is shown; an order invoiced, cancelled or
    // finished meanwhile is let go, else `recusada` says where to go on. False when refused.
    bool gravaNoPedido(const std::function<void()> &escrita, const std::function<void(const Recusa &)> &recusada);

    QHash<QObject *, std::function<void()>> m_saidas;
};
