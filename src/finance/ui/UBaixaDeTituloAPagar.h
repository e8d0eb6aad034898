#pragma once

#include "ModeloLista.h"
#include "Row.h"
#include "UModelo.h"

#include <optional>

class CampoValor;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// "Baixa de Título a Pagar": the payment of one open payable, with its discount, interest,
// tender and the bank it leaves from; the open payables of suppliers on the second page.
class TfrmBaixaDeTituloAPagar : public TfrmModelo {
    Q_OBJECT
public:
    TfrmBaixaDeTituloAPagar(QWidget *parent, qint64 coddebito);

    QPushButton *btnQuitar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtCodFornec = nullptr;
    QLineEdit *edtFornecedor = nullptr;
    QLineEdit *edtDtLancamento = nullptr;
    QLineEdit *edtDtVencimento = nullptr;
    QLineEdit *edtValor = nullptr;
    CampoValor *edtDesconto = nullptr;
    CampoValor *edtJuros = nullptr;
    QLineEdit *edtValorPago = nullptr;
    QPlainTextEdit *memHistorico = nullptr;
    QLineEdit *edtCodConta = nullptr;
    QLineEdit *edtDescricao = nullptr;
    QComboBox *lkMoeda = nullptr;
    QLineEdit *Edit1 = nullptr; // "Banco da Baixa:"
    QLabel *lblBanco = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryDebitosEmAberto = nullptr;

public slots:
    void btnQuitarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();
    void DBGrid1DblClick();
    void edtDescontoChange();
    void Edit1Change();
    void Edit1Exit();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostraTitulo(qint64 coddebito);
    void trava(bool pagando);
    void releLista();

    qint64 m_coddebito = 0;
    Row m_titulo;
    bool m_pagando = false;
};
