/*
 * Declares the management account form: its code, group combo and group code fields, description
 * and expense choice, the list filter, and the sync from a typed group code to the combo. The
 * overrides supply the list, the row, storage, the first field, and the texts shown after saving
 * and cancelling.
 */
#pragma once

#include "UCadastroSimples.h"

class CampoNumero;
class QComboBox;
class QLineEdit;

// Management accounts, each in a group and marked as expense or not.
class TfrmCadastroContaGerencial : public TfrmCadastroSimples {
    Q_OBJECT
public:
    explicit TfrmCadastroContaGerencial(QWidget *parent = nullptr);

    QLineEdit *edtCodigo = nullptr;
    QComboBox *lkGrupoConta = nullptr;
    // Holds the group code that is stored; the combo only mirrors it.
    CampoNumero *DBEdit5 = nullptr; // "Cód. Grupo:"
    QLineEdit *edtDescricao = nullptr;
    GrupoOpcoes rgDespesa{};
    QLineEdit *Edit1 = nullptr;

public slots:
    void DBEdit5Change();

protected:
    Tabela leLista() override;
    std::optional<Row> leRegistro(qint64 codigo) override;
    qint64 grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &valores) override;
    QWidget *campoInicial() override;
    // The texts shown after saving and cancelling are specific to this form.
    QString mensagemSalvou() override { return QStringLiteral("Registro salvo com sucesso."); }
    QString mensagemCancelou() override { return QStringLiteral("Operação cancelada com sucesso."); }
};
