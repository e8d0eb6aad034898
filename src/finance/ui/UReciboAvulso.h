#pragma once

#include "Money.h"
#include "UEscolha.h"
#include "UModelo.h"

#include <optional>

class CampoValor;
class QLineEdit;
class QPushButton;

// "Pesquisa Cliente Recibo Avulso": customers by the start of the name.
class TfrmPesquisaClienteAvulso : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmPesquisaClienteAvulso(QWidget *parent = nullptr);

protected:
    Tabela leLista(const QString &texto) override;
};

// "Emissão de Recibo Avulso": a receipt for any amount from anyone, typed; nothing is recorded.
class TfrmReciboAvulso : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmReciboAvulso(QWidget *parent = nullptr);

    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnSair = nullptr;
    QLineEdit *edtCliente = nullptr;
    QLineEdit *edtEndereco = nullptr;
    QLineEdit *edtBairro = nullptr;
    QLineEdit *edtCidade = nullptr;
    QLineEdit *edtUF = nullptr;
    CampoValor *edtValor = nullptr;
    QLineEdit *edtReferencia = nullptr;
    QLineEdit *edtVlExtenso = nullptr;

public slots:
    void btnPesquisarClick();
    void btnImprimirClick();
    void btnSairClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Reads the typed value and shows it formatted with its words; false when it does not read.
    bool formataValor();
    std::optional<Money> m_valor;
};
