/*
 * Declares the bank and cash account form on the simple register base, with five line edits for
 * its fields and the four overrides the base calls to list rows, read one row, store values and
 * pick the first field to focus.
 */
#pragma once

#include "UCadastroSimples.h"

class QLineEdit;

// The shop's banks and cash accounts; created here, never changed or deleted.
class TfrmCadastroBanco : public TfrmCadastroSimples {
    Q_OBJECT
public:
    explicit TfrmCadastroBanco(QWidget *parent = nullptr);

    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtBanco = nullptr;
    QLineEdit *edtAgencia = nullptr;
    QLineEdit *edtConta = nullptr;
    QLineEdit *edtNumBanco = nullptr;

protected:
    Tabela leLista() override;
    std::optional<Row> leRegistro(qint64 codigo) override;
    qint64 grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &valores) override;
    QWidget *campoInicial() override;
};
