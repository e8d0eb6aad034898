#pragma once

#include "UEscolha.h"

class QButtonGroup;

// The customer search of the administrator credit ("Procura Cliente"): customers whose name,
// trade name, CPF or CNPJ begins with the text. The code chosen is handed back by `escolhido()`.
class TfrmProcCli7 : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmProcCli7(QWidget *parent = nullptr);
    QButtonGroup *RadioGroup1 = nullptr; // "Filtro:": Cliente, Fantasia, CPF, CNPJ

protected:
    Tabela leLista(const QString &texto) override;
};
