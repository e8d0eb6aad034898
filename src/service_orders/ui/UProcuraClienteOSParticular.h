#pragma once

#include "UEscolha.h"

class QButtonGroup;
class QComboBox;

// The editor's customer search by name, trade name, CPF or CNPJ and sale type.
class TfrmProcuraClienteOSParticular : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmProcuraClienteOSParticular(QWidget *parent = nullptr);

    QComboBox *ComboBox1 = nullptr; // the field searched
    QComboBox *ComboBox2 = nullptr; // the sale type
    QLabel *Label2 = nullptr;       // "QUANTIDADE: nn"

    void PesquisaClientes();

protected:
    std::function<Tabela(Database &)> leituraEmFundo(const QString &texto) override;
    void listaMostrada() override;
};

// The customers with the plates and chassis numbers of their earlier service orders.
class TfrmBuscaClienteChassi : public TfrmEscolha {
    Q_OBJECT
public:
    // usaChassi: the shop identifies vehicles by chassis number instead of plate.
    TfrmBuscaClienteChassi(bool usaChassi, QWidget *parent = nullptr);

    QButtonGroup *RadioGroup1 = nullptr; // "Filtro:"

    // The plate or chassis number of the chosen line (whichever the shop uses).
    QString veiculoEscolhido() const;

protected:
    std::function<Tabela(Database &)> leituraEmFundo(const QString &texto) override;

private:
    bool m_usaChassi;
};
