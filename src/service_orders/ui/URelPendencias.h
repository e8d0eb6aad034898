#pragma once

#include "ExtratoAparelhos.h"
#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QTableView;

// The technicians of some order, to choose whose pending work is listed.
class TfrmRelPendencias : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelPendencias(QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryLista = nullptr;

    void pesquisa();
    // Opens the list of the grid's current technician.
    void abreLista();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
};

// One technician's orders still open in a period, counted and printed.
class TfrmListaPendencias : public TfrmModelo {
    Q_OBJECT
public:
    TfrmListaPendencias(qint64 codfunc, const QString &nome, QWidget *parent = nullptr);

    QLabel *lblTecnico = nullptr;
    QLineEdit *Edit1 = nullptr;
    CampoData *D1 = nullptr;
    CampoData *D2 = nullptr;
    QButtonGroup *rgGarantia = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryPendencias = nullptr;
    QLabel *lblQuantidade = nullptr;
    QLabel *lblCliente = nullptr;

    // The list re-run; false (list unchanged) on a bad period.
    bool pesquisa();
    void SpeedButton1Click();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    qint64 m_codfunc;
    QString m_nome;
};
