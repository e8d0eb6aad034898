/*
 * Declares the quick-quote dialog. It holds the quote lines in memory, the product loaded for
 * entry, and the entry, grid and total widgets. The public handlers are the slots the constructor
 * connects.
 */
#pragma once

#include "OrcamentoRapido.h"
#include "UModelo.h"

#include <optional>

class CampoData;
class CampoNumero;
class CampoValor;
class QLabel;
class QLineEdit;
class QTableWidget;

// The quick quote: products and services priced for a customer and printed, nothing stored.
class TfrmLancOrcamento : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmLancOrcamento(QWidget *parent = nullptr);

    // Line i of this list is always row i of DBGrid1. Inserting and deleting change both together.
    QList<ItemOrcamento> ClientDataSet1; // the quote's lines
    // Empty when the code that was typed matches no product. Inserting is refused while it is
    // empty.
    std::optional<Row> qryProcuraItens;  // the product loaded

    CampoNumero *edtCodProd = nullptr;
    QLineEdit *edtQTDE = nullptr;
    CampoValor *edtUNIT = nullptr;
    QLineEdit *edtSUBTOTAL = nullptr;
    CampoValor *edtDesconto = nullptr; // hidden; always 0
    QLabel *lblDescricao = nullptr;
    QLabel *lblPreco = nullptr;
    QLabel *lblMenorPreco = nullptr;
    QLabel *lblEstoque = nullptr;
    QPushButton *btnInserir = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QLabel *lblTotalServicos = nullptr;
    QLabel *lblTotalProdutos = nullptr;
    QLabel *lblTotalLiquido = nullptr;
    QPushButton *btnImprimir = nullptr; // "ORÇAMENTO RÁPIDO"
    QPushButton *btnA4 = nullptr;       // "ORÇAMENTO A4"
    QPushButton *btnSair = nullptr;
    CampoData *edtValidade = nullptr;   // "Validade da Propósta"

    void qryProcuraItensAfterOpen(std::optional<Row> produto);
    void CalculaValorUnitario();
    void CalculaSubTotal();
    void btnInserirClick();
    void Excluir1Click();
    void AtualizaTotaisOrcamento();
    void btnImprimirClick();
    void btnA4Click();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    CabecalhoOrcamento cabecalho() const;
    // Set only while CalculaValorUnitario writes the unit price. While it is set, CalculaSubTotal
    // ignores the change signal that writing causes.
    bool m_calculando = false;
};
