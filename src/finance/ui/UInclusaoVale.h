#pragma once

#include "ModeloLista.h"
#include "UEscolha.h"
#include "UModelo.h"

class CampoData;
class CampoValor;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// "Inclusão de Vales": cash advanced to an employee, recorded with its paid payable; the open
// vouchers of employees by name on the second page.
class TfrmInclusaoVale : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmInclusaoVale(QWidget *parent = nullptr);

    QPushButton *btnNovo = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QLineEdit *edtCodVale = nullptr;
    QLineEdit *edtCodFunc = nullptr;
    QPushButton *btnPesquisa = nullptr;
    QLineEdit *edtNome = nullptr;
    QLineEdit *edtDtVale = nullptr;
    CampoData *edtDtVenc = nullptr;
    CampoValor *edtValor = nullptr;
    QPlainTextEdit *memHistorico = nullptr;
    QLineEdit *edtBusca = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryVales = nullptr;

public slots:
    void btnNovoClick();
    void btnSalvarClick();
    void btnCancelClick();
    void btnSairClick();
    void btnPesquisaClick();
    void edtBuscaChange();
    void DBGrid1DblClick();
    // The check of the employee code on leaving it; false when it refused.
    bool edtCodFuncExit();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void entrada(bool sim);
    void destaca(bool sim);
    bool m_entrando = false;
};

// "Pesquisar Funcionário": employees whose name begins with the text.
class TfrmPesquisaFuncionarioVale : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmPesquisaFuncionarioVale(QWidget *parent = nullptr);

protected:
    Tabela leLista(const QString &texto) override;
};
