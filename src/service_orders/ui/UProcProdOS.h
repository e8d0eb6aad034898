#pragma once

#include "UEscolha.h"

#include <functional>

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
    QCheckBox *CheckBox2 = nullptr; // "INCLUIR SEM FECHAR" (quick quote only)
    QCheckBox *CheckBox3 = nullptr; // "INFORMAR QUANTIDADE" (quick quote only)

    void PesquisaItensOS();
    // Opened from the quick quote: a pick loads the product there and, with "INCLUIR SEM
    // FECHAR", adds it (with the quantity asked when "INFORMAR QUANTIDADE") and stays open.
    void setModoOrcamento(std::function<void(qint64 codprod)> carrega, std::function<void(const QString &qtd)> insere);
    void DBGrid1DblClick() override;

protected:
    std::function<Tabela(Database &)> leituraEmFundo(const QString &texto) override;

private:
    std::function<void(qint64)> m_carrega;
    std::function<void(const QString &)> m_insere;
};
