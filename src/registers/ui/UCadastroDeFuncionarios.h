/*
 * Declares the employee register form. Its public members point to widgets built in the
 * constructor and in criaDetalhes, and stay null until then. The slots cover the buttons, the grid
 * double click and the search. m_estado, m_codigo and m_novo hold the record state shared by those
 * slots.
 */
#pragma once

#include "UCadastro.h"

#include <optional>

class CampoData;
class CampoMascara;
class QCheckBox;
class QLineEdit;

// Employees, salespeople, mechanics and cashiers, with their commission and workshop skills.
// An employee named on any order item is not deleted: "inactive" takes its place.
class TfrmCadastroDeFuncionarios : public TfrmCadastro {
    Q_OBJECT
public:
    explicit TfrmCadastroDeFuncionarios(QWidget *parent = nullptr);

    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtNome = nullptr;
    QLineEdit *edtEndereco = nullptr;
    QLineEdit *edtBairro = nullptr;
    QLineEdit *edtCidade = nullptr;
    CampoMascara *edtCep = nullptr;
    CampoMascara *edtCpfFuncionario = nullptr;
    QLineEdit *edtIdentidade = nullptr;
    QLineEdit *edtCtps = nullptr;
    QLineEdit *edtPis = nullptr;
    QLineEdit *edtTitulo = nullptr;
    QLineEdit *edtReservista = nullptr;
    QLineEdit *edtSro = nullptr;
    CampoData *edtNascimento = nullptr;
    CampoData *edtAdmissao = nullptr;
    CampoData *edtDemissao = nullptr;
    QLineEdit *edtDtCadastro = nullptr;
    QLineEdit *edtFuncao = nullptr;
    // Option groups pair a box with a button group. The group is what gets bound to a column and
    // read for the checked value.
    GrupoOpcoes rgTipoVendedor{};
    GrupoOpcoes rgRecebeComissao{};
    GrupoOpcoes rgTpComissao{};
    QLineEdit *edtSenha = nullptr; // "SENHA CARROSSEL"
    QCheckBox *cbMEC = nullptr;
    QCheckBox *cbBAL = nullptr;
    QCheckBox *cbALI = nullptr;
    QCheckBox *cbTRO = nullptr;
    QCheckBox *cbAtivo = nullptr;
    QLineEdit *edtBuscaFuncionario = nullptr;
    // The active/inactive/all filter for the list, with id 0 checked when the form is built.
    GrupoOpcoes rgTipo{};

public slots:
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnSairClick();
    void DBGrid1DblClick() override;
    void edtBuscaFuncionarioChange();
    void edtCpfFuncionarioExit();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *criaDetalhes();
    void DataSource1DataChange();
    void mostraFuncionario(std::optional<qint64> codfunc);

    // Starts at browsing. Only the button slots and the grid double click change it.
    EstadoRegistro m_estado = EstadoRegistro::Navegando;
    // The code of the employee loaded in the details. It is empty when the form is blank or a new
    // employee is being typed.
    std::optional<qint64> m_codigo;
    // Defaults produced by btnNovoClick. They are read only when saving an insert.
    QHash<QString, QVariant> m_novo;
};
