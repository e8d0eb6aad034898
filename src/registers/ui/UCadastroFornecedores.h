#pragma once

#include "UCadastroSimples.h"

class CampoMascara;
class CampoNumero;
class QFrame;
class QLabel;
class QLineEdit;

// Suppliers of goods, warranty suppliers and card operators. Suppliers are created here, not
// changed or deleted; a warranty supplier may be linked to its customer code.
class TfrmCadastroFornecedores : public TfrmCadastroSimples {
    Q_OBJECT
public:
    explicit TfrmCadastroFornecedores(QWidget *parent = nullptr);

    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtFornecedor = nullptr;
    QLineEdit *edtFantasia = nullptr;
    CampoMascara *edtCnpj = nullptr;
    QLineEdit *edtIe = nullptr;
    CampoMascara *edtCpf = nullptr;
    QLineEdit *edtEndereco = nullptr;
    QLineEdit *edtBairro = nullptr;
    QLineEdit *edtCidade = nullptr;
    QLineEdit *edtUf = nullptr;
    CampoMascara *edtCep = nullptr;
    CampoMascara *edtTel1 = nullptr;
    CampoMascara *edtTel2 = nullptr;
    CampoMascara *edtTel3 = nullptr;
    QLineEdit *edtContato = nullptr;
    CampoMascara *edtTelContato = nullptr;
    GrupoOpcoes rgGarantia{};
    QFrame *Panel5 = nullptr;
    CampoNumero *edtDiasEntregPecas = nullptr;
    CampoNumero *edtCodCli = nullptr;
    QLabel *lblCliente = nullptr;
    CampoNumero *edtDiasPagamento = nullptr;
    QLineEdit *edtPesquisa = nullptr;

public slots:
    void rgGarantiaChange();
    void edtCodCliExit();
    void TabSheet1Show();

protected:
    Tabela leLista() override;
    std::optional<Row> leRegistro(qint64 codigo) override;
    qint64 grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &valores) override;
    QString mensagemSalvou() override { return QStringLiteral("Alteração gravada com sucesso"); }
    // A new supplier starts as no warranty supplier.
    bool mostraGravado() override { return false; }
    QWidget *campoInicial() override;
    QHash<QString, QVariant> valoresNovos() override { return {{QStringLiteral("fornecgarantia"), QStringLiteral("N")}}; }
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *criaDados();
    // The customer's name beside the code; false when no customer has it.
    bool mostraCliente();
    bool m_verificando = false;
};
