#pragma once

#include "UCadastro.h"

#include <optional>

class CampoData;
class CampoMascara;
class CampoNumero;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The customers: listed by name, CPF or CNPJ, created with a generated code and edited; each
// CPF and CNPJ is checked against the other customers and its check digits.
class TfrmCadastroClientes : public TfrmCadastro {
    Q_OBJECT
public:
    explicit TfrmCadastroClientes(QWidget *parent = nullptr);

    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtDtCadastro = nullptr;
    GrupoOpcoes rgTipoFJ{};
    QLabel *lblCpf = nullptr;
    CampoMascara *edtCpf = nullptr;
    QLabel *lblCnpj = nullptr;
    CampoMascara *edtCnpj = nullptr;
    QLineEdit *edtNome = nullptr;
    QLineEdit *edtApelido = nullptr;
    QLineEdit *edtFantasia = nullptr;
    QLineEdit *edtEndereco = nullptr;
    QLineEdit *edtNumero = nullptr;
    QLineEdit *edtBairro = nullptr;
    QLineEdit *edtCidade = nullptr;
    QLineEdit *edtUf = nullptr;
    CampoMascara *edtCep = nullptr;
    CampoMascara *edtTel1 = nullptr;
    CampoMascara *edtTel2 = nullptr;
    CampoMascara *edtTel3 = nullptr;
    CampoData *edtNascimento = nullptr;
    QComboBox *dbSexo = nullptr;
    QLineEdit *edtContato = nullptr;
    CampoMascara *edtTelContato = nullptr;
    GrupoOpcoes rgTpVenda{};
    QComboBox *cbxCaptacao = nullptr;
    QComboBox *rgVendedor = nullptr;
    CampoNumero *edtPeriodicidade = nullptr;
    QPlainTextEdit *memo = nullptr;
    GrupoOpcoes RadioGroup1{}; // "Filtros"
    QLabel *Label16 = nullptr;
    QLineEdit *edt = nullptr;
    QLabel *Label20 = nullptr;

public slots:
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();
    void DBGrid1DblClick() override;
    void RadioGroup1Click();
    void edtChange();
    // The list for the search typed, the grid then put on `localizar` when given.
    void pesquisaClientes(std::optional<qint64> localizar = std::nullopt);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *criaDetalhes();
    void criaFiltros();
    void FormCreate();
    void rgTipoFJChange();
    void mostraCliente(std::optional<qint64> codcli);
    // Leaving the CPF or CNPJ field: false when it was refused and the focus went back.
    bool verificaDocumento(CampoMascara *campo);

    EstadoRegistro m_estado = EstadoRegistro::Navegando;
    std::optional<qint64> m_codigo;   // the customer in the record
    QHash<QString, QVariant> m_novo;  // a new customer's values that no control holds
    bool m_verificando = false;
};
