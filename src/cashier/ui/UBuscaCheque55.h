#pragma once

#include "UEscolha.h"

class QButtonGroup;

// The cheque picker of a withdrawal: the open till's cheques no withdrawal took, by customer or by
// cheque number; the one chosen is tagged with the withdrawal it was opened for.
class TfrmBuscaCheque55 : public TfrmEscolha {
    Q_OBJECT
public:
    TfrmBuscaCheque55(QWidget *parent, qint64 codsangria);
    QButtonGroup *RadioGroup1 = nullptr; // "Filtros:": 0 "Cliente", 1 "Nº Cheque"

public slots:
    void DBGrid1DblClick() override;
    void RadioGroup1Click();

protected:
    Tabela leLista(const QString &texto) override;

private:
    qint64 m_codsangria;
};
