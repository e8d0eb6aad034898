#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QComboBox;
class QLabel;
class QTableView;

// "Lista de Produtos do Pedido": the items of the desk's current title's order, its customer,
// and, where the branch allows it, the title's due date and collector written on the way out.
class TfrmListaProdutos : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmListaProdutos(QWidget *parent = nullptr);

    QLabel *lblPedido = nullptr;
    QLabel *lblCliente = nullptr, *lblEndereco = nullptr, *lblCidade = nullptr, *lblCep = nullptr, *lblUf = nullptr,
           *lblFone = nullptr, *lblDocumento = nullptr, *lblIe = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryGrid = nullptr;
    QComboBox *cbxCobrador = nullptr; // "Cobrador:"
    CampoData *d1 = nullptr;          // "Quitação:"
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnSair = nullptr;

    void btnSairClick();
    void btnImprimirClick();

private:
    qint64 m_codrec = 0;
    qint64 m_numped = 0;
    bool m_modDtQuitacao = false;
};
