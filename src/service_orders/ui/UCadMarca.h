#pragma once

#include "UCadastroSimples.h"

class QLineEdit;

// Brands of the devices and vehicles the orders name; a brand an order names is not deleted.
class TfrmCadMarca : public TfrmCadastroSimples {
    Q_OBJECT
public:
    explicit TfrmCadMarca(QWidget *parent = nullptr);

    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtMarca = nullptr;
    QLineEdit *Edit1 = nullptr;

public slots:
    void btnExcluirClick();

protected:
    Tabela leLista() override;
    std::optional<Row> leRegistro(qint64 codigo) override;
    qint64 grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &valores) override;
    QWidget *campoInicial() override;
};
