#pragma once

#include "UEscolha.h"

// The counter sale's customer search: customers whose name begins with the text.
class TfrmProcuraClientes : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmProcuraClientes(QWidget *parent = nullptr);

protected:
    Tabela leLista(const QString &texto) override;
};

// The counter sale's attendant search: employees who earn commission, by the start of the name.
class TfrmPesquisaAtendente : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmPesquisaAtendente(QWidget *parent = nullptr);

protected:
    Tabela leLista(const QString &texto) override;
};

// The employee sale's employee search: every employee, by the start of the name.
class TfrmPesqFuncVend : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmPesqFuncVend(QWidget *parent = nullptr);

protected:
    Tabela leLista(const QString &texto) override;
};

// Each opens its search modally and gives back the code chosen.
std::optional<qint64> escolheClienteVenda(QWidget *owner);
std::optional<qint64> escolheAtendenteVenda(QWidget *owner);
std::optional<qint64> escolheFuncionarioVenda(QWidget *owner);
