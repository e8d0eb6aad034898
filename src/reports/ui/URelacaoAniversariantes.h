#pragma once

#include "FichaCliente.h"
#include "ModeloLista.h"
#include "ReportOutput.h"
#include "UModelo.h"

#include <memory>

class CampoData;
class QButtonGroup;
class QTabWidget;
class QTableView;

// The customers whose birthday falls this week, this month or in a period, with a detail tab,
// a listing and the listing sent by e-mail.
class TfrmRelacaoAniversariantes : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelacaoAniversariantes(QWidget *parent = nullptr);
    ~TfrmRelacaoAniversariantes() override;

    QTabWidget *PageControl1 = nullptr; // Detalhes, Listagem
    QPushButton *btnSair = nullptr;
    QPushButton *btnAnterior = nullptr;
    QPushButton *btnProximo = nullptr;
    QPushButton *btnImprimir = nullptr;
    QButtonGroup *RadioGroup1 = nullptr; // Semana, Mês, Período
    CampoData *d1 = nullptr;
    CampoData *d2 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryAniversariantes = nullptr;
    std::unique_ptr<FichaCliente> detalhes;

    void RadioGroup1Click();
    // False (list left as it was) on a period that is not one.
    bool btnPesquisarClick();
    void btnImprimirClick();
    // The preview's e-mail button: the PDF it saved handed to the e-mail window.
    void RDprint1SendMail(const ReportOutput::RelatorioEmail &email);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *obj, QEvent *event) override;
};
