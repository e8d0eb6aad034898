#pragma once

#include "UCadastro.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class CampoNumero;
class CampoValor;

// Sections (groups) of products, with their class, department and commission; a section
// still holding products is not deleted.
class TfrmCadSecao : public TfrmCadastro {
    Q_OBJECT
public:
    explicit TfrmCadSecao(QWidget *parent = nullptr);

    // Section window's public widgets, with comments naming the column each unlabelled one binds.
    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtSecao = nullptr;
    CampoNumero *edtOrdem = nullptr;
    QComboBox *cbTipo = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr; // department
    QCheckBox *DBCheckBox1 = nullptr;       // EnviaTabela
    GrupoOpcoes DBRadioGroup1{};            // DescPedido
    CampoValor *edtComiss = nullptr;
    QCheckBox *DBCheckBox2 = nullptr;       // Pneu
    QLineEdit *Edit1 = nullptr;

public slots:
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnSairClick();
    void DBGrid1DblClick() override;
    void Edit1Change();

private:
    void dscSecaoDataChange();
    void mostraSecao(std::optional<qint64> codsecao);

    // The mode and the shown section's code shared by every handler. `m_codigo` is empty when
    // nothing is shown and during an insert.
    EstadoRegistro m_estado = EstadoRegistro::Navegando;
    std::optional<qint64> m_codigo;
};
