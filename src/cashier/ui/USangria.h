#pragma once

#include "UMovimentoCaixa.h"

class QCheckBox;

// A till withdrawal ("Lancamento de Sangria do Caixa"): its row is posted at the opening, so the
// cheques tagged by code or through the picker point to it until it is saved or given up.
class TfrmSangria : public TfrmMovimentoCaixa {
    Q_OBJECT
public:
    explicit TfrmSangria(QWidget *parent = nullptr);

    CampoValor *edtValor = nullptr;
    QCheckBox *chkCheque = nullptr;
    QLineEdit *edtCodRec = nullptr; // "LANÇAMENTO DE CHEQUES", initially "0"
    QTableView *DBGrid2 = nullptr;  // "CHEQUES LANÇADOS"
    ModeloLista *qryCheque = nullptr;
    qint64 codSangria() const { return m_codsangria; }

public slots:
    void chkChequeClick();
    void edtCodRecExit();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    qint64 salva(const DadosMovimento &d) override;
    void descarta() override;

private:
    void atualizaCheques();
    qint64 m_codsangria = 0;
};
