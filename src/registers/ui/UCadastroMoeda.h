#pragma once

#include "UCadastroSimples.h"

class CampoNumero;
class CampoValor;
class QLineEdit;

// The tenders orders are paid with: kind, fee, days until the money arrives, installments.
class TfrmCadastroMoeda : public TfrmCadastroSimples {
    Q_OBJECT
public:
    explicit TfrmCadastroMoeda(QWidget *parent = nullptr);

    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtMoeda = nullptr;
    CampoValor *edtTaxa = nullptr;
    CampoNumero *edstPrazo = nullptr;
    GrupoOpcoes rgParcela{};
    GrupoOpcoes rgTipo{};
    QLineEdit *edtTipo = nullptr; // the kind's code, shown

protected:
    Tabela leLista() override;
    std::optional<Row> leRegistro(qint64 codigo) override;
    qint64 grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &valores) override;
    QWidget *campoInicial() override;
};
