#pragma once

#include "UCadastroSimples.h"

class QGroupBox;
class QLineEdit;

// Departments: the list with the chosen one's code and name, and a panel where a name is typed
// for a new department or a change.
class TfrmCadastroDepartamento : public TfrmCadastroSimples {
    Q_OBJECT
public:
    explicit TfrmCadastroDepartamento(QWidget *parent = nullptr);

    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtDepartamento = nullptr;
    QGroupBox *Panel3 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *SpeedButton1 = nullptr; // the panel's "Salvar"
    QPushButton *SpeedButton2 = nullptr; // the panel's "Cancelar"

public slots:
    void DBGrid1DblClick() override;

protected:
    Tabela leLista() override;
    std::optional<Row> leRegistro(qint64 codigo) override;
    qint64 grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &valores) override;

private:
    void mostraPainel(const QString &titulo);
};
