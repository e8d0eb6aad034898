#pragma once

#include "ModeloLista.h"
#include "Row.h"
#include "UEscolha.h"
#include "UModelo.h"

class QTableView;

// The vehicles of the customer's earlier orders, to copy one into the new order.
class TfrmLocalizarVeiculo : public TfrmEscolha {
    Q_OBJECT
public:
    TfrmLocalizarVeiculo(qint64 codcli, QWidget *parent = nullptr);
    // The chosen line's plate, make, model and year.
    std::optional<Row> veiculoEscolhido() const;

protected:
    Tabela leLista(const QString &texto) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    qint64 m_codcli;
};

// Every order of a plate, and below the parts and services of the order chosen.
class TfrmHistorico : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmHistorico(QWidget *parent = nullptr);

    QLabel *lblPlaca = nullptr;
    QLabel *lblChassi = nullptr;
    QTableView *DBGrid1 = nullptr; // the orders
    QTableView *DBGrid2 = nullptr; // the chosen order's items
    ModeloLista *qryLista = nullptr;
    ModeloLista *qryItens = nullptr;
    QPushButton *btnSair = nullptr;

    // Lists the orders of the plate and takes plate and chassis from the newest.
    void mostraPlaca(const QString &placa);

private:
    void itensDaLinha();
};

// Opens the history of a plate, when the plate has any digit above zero.
void abreHistoricoVeiculo(const QString &placa, QWidget *owner);
