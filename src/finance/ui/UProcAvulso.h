#pragma once

#include "UEscolha.h"

// The pick lists of the stand-alone receivables window; each lists every row on opening and
// again as the text changes.

// "Procura Cliente": customers whose name, CPF, CNPJ or nickname holds the text.
class TfrmProcClienteAvulso : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmProcClienteAvulso(QWidget *parent = nullptr);

protected:
    Tabela leLista(const QString &texto) override;
};

// "Consulta Conta Gerencial": accounts whose description begins with the text.
class TfrmProcContaGerencial : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmProcContaGerencial(QWidget *parent = nullptr);

protected:
    Tabela leLista(const QString &texto) override;
};

// "Procura Banco": banks whose name begins with the text.
class TfrmProcBanco11 : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmProcBanco11(QWidget *parent = nullptr);

protected:
    Tabela leLista(const QString &texto) override;
};
