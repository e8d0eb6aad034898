/*
 * Declares the tax operation code window. Its widgets are public members, its overrides feed the
 * base's list, load and save, and `m_verificando` stops the code check from re-entering itself.
 */
#pragma once

#include "UCadastroSimples.h"

class CampoNumero;
class QLineEdit;

// Tax operation codes (CFOP), keyed by the typed code.
class TfrmCFOP : public TfrmCadastroSimples {
    Q_OBJECT
public:
    explicit TfrmCFOP(QWidget *parent = nullptr);

    CampoNumero *edtCFOP = nullptr;
    QLineEdit *edtDescricao = nullptr;
    QLineEdit *edtAbreviatura = nullptr;
    GrupoOpcoes rgTipo{};
    QLineEdit *edt = nullptr;

public slots:
    void edtCFOPExit();

protected:
    Tabela leLista() override;
    std::optional<Row> leRegistro(qint64 codigo) override;
    qint64 grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &valores) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool m_verificando = false;
};
