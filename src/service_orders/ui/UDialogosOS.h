#pragma once

#include "AgendaRapida.h"
#include "Row.h"
#include "UEscolha.h"
#include "UModelo.h"

class CampoData;
class CampoMascara;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

// The technician search of the editor ("Procura Técnico") and of the item reassignment
// ("Alterar Técnico"): employees who earn commission, by the beginning of the name.
class TfrmPesquisaTecnicoOS : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmPesquisaTecnicoOS(QWidget *parent = nullptr);

protected:
    Tabela leLista(const QString &texto) override;
};

class TfrmPesquisaTecnicoOS2 : public TfrmPesquisaTecnicoOS {
    Q_OBJECT
public:
    explicit TfrmPesquisaTecnicoOS2(QWidget *parent = nullptr);
};

// A new number for one of the customer's two phones.
class TfrmAlteraTelefone : public TfrmModelo {
    Q_OBJECT
public:
    // qual: 1 for the first phone, 2 for the second.
    TfrmAlteraTelefone(qint64 codcli, int qual, const QString &telefone, QWidget *parent = nullptr);

    CampoMascara *MaskEdit1 = nullptr;
    QPushButton *AdvGlowButton1 = nullptr; // "SALVAR"
    QPushButton *btnSair = nullptr;
    bool gravado() const { return m_gravado; }

private:
    void AdvGlowButton1Click();
    qint64 m_codcli;
    int m_qual;
    bool m_gravado = false;
};

// The customer's next service booked as an open appointment.
class TfrmAgendaRapida : public TfrmModelo {
    Q_OBJECT
public:
    // The editor's customer row and plate.
    TfrmAgendaRapida(const Row &cliente, const QString &placa, QWidget *parent = nullptr);

    QPushButton *btnNovo = nullptr;
    QPushButton *btnEditar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnSair = nullptr;
    QLineEdit *edtCodAgenda = nullptr;
    CampoData *edtDtAgenda = nullptr;
    QLineEdit *edtPlaca = nullptr;
    QPlainTextEdit *memServico = nullptr;

    void btnNovoClick();
    void btnEditarClick();
    void btnSalvarClick();
    void btnCancelarClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void editando(bool sim);
    void mostra(const Agendamento &a);
    Row m_cliente;
    QString m_placa;
    Agendamento m_atual;  // the appointment being typed
    std::optional<Agendamento> m_gravado; // the last one saved
};
