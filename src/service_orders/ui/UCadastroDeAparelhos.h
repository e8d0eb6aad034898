#pragma once

#include "UCadastroSimples.h"
#include "UEscolha.h"

class QLabel;
class QLineEdit;

// Device types with their warranty supplier and warranty days; a type an order names is not
// deleted.
class TfrmCadastroDeAparelhos : public TfrmCadastroSimples {
    Q_OBJECT
public:
    explicit TfrmCadastroDeAparelhos(QWidget *parent = nullptr);

    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtAparelho = nullptr;
    QLineEdit *edtCodFornec = nullptr;
    QLineEdit *edtGarantia = nullptr;
    QLineEdit *edtFornecedor = nullptr; // the supplier's trade name, shown only
    QLineEdit *Edit1 = nullptr;

public slots:
    void btnExcluirClick();
    // Leaving the supplier code: a warranty supplier, or the offer of the look-up.
    void edtCodFornecExit();

protected:
    Tabela leLista() override;
    std::optional<Row> leRegistro(qint64 codigo) override;
    qint64 grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &valores) override;
    QWidget *campoInicial() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostraFornecedor();
};

// The warranty suppliers by trade name; the choice is handed back to the opener.
class TfrmBuscaFornecGarantiaAparelho : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmBuscaFornecGarantiaAparelho(QWidget *parent = nullptr);

protected:
    Tabela leLista(const QString &texto) override;
};
