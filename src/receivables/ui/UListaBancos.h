#pragma once

#include "UEscolha.h"

#include <functional>

// "Relação de Bancos": a choice is handed to the opener and the list stays open.
class TfrmListaBancos : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmListaBancos(QWidget *parent = nullptr, std::function<void(qint64)> aoEscolher = {});

public slots:
    void DBGrid1DblClick() override;

protected:
    Tabela leLista(const QString &texto) override;

private:
    std::function<void(qint64)> m_aoEscolher;
};
