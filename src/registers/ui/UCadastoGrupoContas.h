/*
 * Declares the account-group window: its public widgets, the delete slot wired in the constructor,
 * the overrides for list, load, save and first field, and the messages shown after a save or a
 * cancel.
 */
#pragma once

#include "UCadastroSimples.h"

class QLineEdit;

// Groups of management accounts.
class TfrmCadastoGrupoContas : public TfrmCadastroSimples {
    Q_OBJECT
public:
    explicit TfrmCadastoGrupoContas(QWidget *parent = nullptr);

    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtDescricao = nullptr;

public slots:
    void btnExcluirClick();

protected:
    Tabela leLista() override;
    std::optional<Row> leRegistro(qint64 codigo) override;
    qint64 grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &valores) override;
    QWidget *campoInicial() override;
    QString mensagemSalvou() override { return QStringLiteral("Registro salvo com sucesso."); }
    QString mensagemCancelou() override { return QStringLiteral("Operação cancelada com sucesso."); }
};
