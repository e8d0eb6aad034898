/*
 * Declares the city form: its code, city and UF fields, the list filter Edit1, a delete slot, a UF
 * check on leaving the field, and the overrides the simple register base calls.
 */
#pragma once

#include "UCadastroSimples.h"

class QLineEdit;

// Cities with their state; a city that a customer has is not deleted.
class TfrmCadastroCidade : public TfrmCadastroSimples {
    Q_OBJECT
public:
    explicit TfrmCadastroCidade(QWidget *parent = nullptr);

    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtCidade = nullptr;
    QLineEdit *edtUf = nullptr;
    // The name filter on the list tab; leLista treats a null Edit1 as an empty filter.
    QLineEdit *Edit1 = nullptr;

public slots:
    void btnExcluirClick();
    void edtUfExit();

protected:
    Tabela leLista() override;
    std::optional<Row> leRegistro(qint64 codigo) override;
    qint64 grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &valores) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    QWidget *campoInicial() override;
};
