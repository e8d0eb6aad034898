#pragma once

#include "UMovimentoCaixa.h"

// A till supply ("Lancamento de Abastecimento do Caixa"): nothing is stored until it is saved.
class TfrmAbastecimento : public TfrmMovimentoCaixa {
    Q_OBJECT
public:
    explicit TfrmAbastecimento(QWidget *parent = nullptr);
    CampoValor *DBEdit1 = nullptr;

protected:
    qint64 salva(const DadosMovimento &d) override;
};
