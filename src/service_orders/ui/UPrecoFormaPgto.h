#pragma once

#include "Money.h"
#include "UEscolha.h"

class QButtonGroup;
class QCheckBox;

// Products and services with their price for each kind of tender; the one picked goes to the
// editor with the price of the order's tender.
class TfrmPrecoFormaPgto : public TfrmEscolha {
    Q_OBJECT
public:
    // codMoeda: the order's tender, or none when no editor is open ("TODAS").
    TfrmPrecoFormaPgto(std::optional<qint64> codMoeda, QWidget *parent = nullptr);

    QLabel *lblmoeda = nullptr;
    QCheckBox *CheckBox1 = nullptr; // "SOMENTE COM ESTOQUE"
    QButtonGroup *rgTipo = nullptr; // "PRODUTOS", "SERVIÇOS", "TODOS"

    // The product picked and its price for the order's tender.
    std::optional<Money> precoEscolhido() const { return m_preco; }

    void DBGrid1DblClick() override;

protected:
    Tabela leLista(const QString &texto) override;

private:
    std::optional<qint64> m_codMoeda;
    std::optional<Money> m_preco;
};
