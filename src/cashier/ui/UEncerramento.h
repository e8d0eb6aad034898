#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class QCalendarWidget;
class QLabel;
class QPushButton;
class QTableView;

// The till-closing report of one day ("Encerramento do Caixa"), analytic or synthetic. No control
// of the program opens it yet.
class TfrmEncerramento : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmEncerramento(QWidget *parent = nullptr);

    QLabel *Label3 = nullptr; // the branch code
    QLabel *Label4 = nullptr; // the branch's tax number
    QCalendarWidget *MonthCalendar1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryLista = nullptr;
    QPushButton *btnAtualizar = nullptr, *btnImprimir = nullptr, *AdvGlowButton1 = nullptr, *btnSair = nullptr;

public slots:
    void btnAtualizarClick();
    void SpeedButton3Click(); // "Imprimir Analítico"
    void SpeedButton4Click(); // "Imprimir Sintético"

private:
    void imprime(bool analitico);
};
