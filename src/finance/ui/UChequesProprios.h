#pragma once

#include "ContasPagar.h"
#include "ModeloLista.h"
#include "UModelo.h"

#include <optional>

class CampoValor;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class TfrmCadastroContasAPagar;

// "Relação de Cheques Disponíveis": the blank own cheques of one bank or of all, one of which is
// filled in for the payable the register is paying. Leaving saves and pays that payable.
class TfrmCHDisponiveis : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCHDisponiveis(TfrmCadastroContasAPagar *registro);

    QComboBox *DBLookupComboBox1 = nullptr; // "BANCO DO CHEQUE"
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryCheques = nullptr;
    QPushButton *btnSair = nullptr;

public slots:
    void DBLookupComboBox1CloseUp();
    void DBGrid1DblClick();
    void btnSairClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TfrmCadastroContasAPagar *m_registro;
};

// "Lançamentos de Cheques": one cheque filled in from the register's payable. What it saves is
// written with the payable's payment.
class TfrmLancContasPagar : public TfrmModelo {
    Q_OBJECT
public:
    TfrmLancContasPagar(QWidget *parent, TfrmCadastroContasAPagar *registro, qint64 codcheque);

    QPushButton *btnAlterar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnSair = nullptr;
    QLineEdit *edtNumCheque = nullptr;
    QLineEdit *edtDtPagamento = nullptr;
    QLineEdit *edtUsuario = nullptr;
    CampoValor *edtValor = nullptr;
    QLineEdit *edtHistorico = nullptr;
    QLineEdit *edtFavorecido = nullptr;

    // The cheque saved, once "Salvar" was answered Yes.
    const std::optional<ChequePreenchido> &preenchido() const { return m_preenchido; }

public slots:
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();

private:
    void editando(bool sim);

    TfrmCadastroContasAPagar *m_registro;
    qint64 m_codcheque;
    QDate m_dtpagamento;
    std::optional<ChequePreenchido> m_preenchido;
};
