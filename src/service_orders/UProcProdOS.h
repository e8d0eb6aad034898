#pragma once

#include "UEscolha.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;

// The item search of the service order: goods and services by description, bar code, reference
// or maker's code, at most 500 lines.
class TfrmProcProdOS : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmProcProdOS(QWidget *parent = nullptr);

    QComboBox *ComboBox1 = nullptr; // the column searched
    QButtonGroup *rgTipo = nullptr; // "PRODUTOS", "SERVIÇOS", "TODOS"
    QCheckBox *CheckBox1 = nullptr; // "SOMENTE COM ESTOQUE"

    void PesquisaItensOS();

protected:
    Tabela leLista(const QString &texto) override;
};
