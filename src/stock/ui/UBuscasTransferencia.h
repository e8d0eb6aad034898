#pragma once

#include "UEscolha.h"

class QComboBox;

// The transfer window's branch look-up: nickname, trade name or CNPJ containing the text.
class TfrmBuscaFilial : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmBuscaFilial(QWidget *parent = nullptr);
    QComboBox *cbFiltro = nullptr;

protected:
    Tabela leLista(const QString &texto) override;
};

// The transfer window's product look-up: description or reference containing the text, with
// the stock of the chosen branch (the transfer's origin at first).
class TfrmBuscaProdTrans : public TfrmEscolha {
    Q_OBJECT
public:
    TfrmBuscaProdTrans(const QString &filial, QWidget *parent = nullptr);
    QComboBox *cbFilial = nullptr;

protected:
    Tabela leLista(const QString &texto) override;
};
