#pragma once

#include "UEscolha.h"

class QRadioButton;

// The payables' supplier pick list: the text anywhere in the name, trade name or CNPJ.
class TfrmPesquisaFornecedores : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmPesquisaFornecedores(QWidget *parent = nullptr);

protected:
    Tabela leLista(const QString &texto) override;
};

// The supplier register's customer pick list, by the start of the name.
class TfrmBuscaClienteFornec : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmBuscaClienteFornec(QWidget *parent = nullptr);

protected:
    Tabela leLista(const QString &texto) override;
};

// The counter sale's product pick list: services or goods by the start of the description.
// Switching the kind takes effect at the next change of the text.
class TfrmPesquisaProdutos : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmPesquisaProdutos(QWidget *parent = nullptr);

    QRadioButton *RadioButton1 = nullptr; // "Serviços"
    QRadioButton *RadioButton2 = nullptr; // "Mercadorias"

protected:
    Tabela leLista(const QString &texto) override;
};
