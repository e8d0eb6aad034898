/*
 * Declares the window that searches one order by number and releases it for commission, keeping
 * the found row between the search and the save.
 */
#pragma once

#include "Row.h"
#include "UModelo.h"

#include <optional>

class QLabel;
class QLineEdit;

// Looks up one order and releases all its items for commission.
class TfrmIncluirPedido : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmIncluirPedido(QWidget *parent = nullptr);

    QLineEdit *edtPedido = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnSair = nullptr;
    QLabel *lblCliente = nullptr;
    QLabel *lblFantasia = nullptr;
    QLabel *lblCnpj = nullptr;
    QLabel *lblCpf = nullptr;
    QLabel *lblValor = nullptr;

    void btnPesquisarClick();
    void btnSalvarClick();

private:
    // Empty until a search finds an order; each later search replaces or clears it.
    std::optional<Row> m_pedido;
};
