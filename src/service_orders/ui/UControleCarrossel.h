#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QScrollArea;
class QTabWidget;
class QTableView;
class QWidget;

// The workshop queue: vehicles in service, waiting for a mechanic and paused, with counts.
class TfrmControleCarrossel : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmControleCarrossel(QWidget *parent = nullptr);

    QPushButton *btnSair = nullptr;
    QPushButton *btnAnalise = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnPausa = nullptr;
    QWidget *DBCtrlGrid1 = nullptr;  // the in-service cards, 3 across
    QScrollArea *DBCtrlGrid2 = nullptr; // the waiting vehicles
    QLabel *lblAtendimento = nullptr;
    QLabel *lblAguardando = nullptr;
    QLabel *lblPausados = nullptr;
    QLabel *lblConcluidos = nullptr;
    ModeloLista *qryAtendimento = nullptr;
    ModeloLista *qryAguardando = nullptr;
    ModeloLista *qryPausados = nullptr;
    ModeloLista *qryItensPausa = nullptr;
    QTableView *grdPausados = nullptr;

    void btnPesquisarClick();
    void btnPausaClick();
    void RETIRARDAPAUSA1Click();
    // Opens the start dialog for a waiting order (the board's current waiting row).
    void Image2Click(int linha);
    int cartoes() const;
    int linhaAguardando = -1; // the waiting row last clicked

private:
    void mostraCartoes();
    void mostraAguardando();
    void releItensPausa(qint64 numped);
};

// Starts an order's waiting services by giving each a mechanic.
class TfrmManipuladorServico : public TfrmModelo {
    Q_OBJECT
public:
    TfrmManipuladorServico(qint64 numped, const QString &cliente, QWidget *parent = nullptr);

    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryServicos = nullptr;
    QWidget *pnlManipula = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnFechaPainel = nullptr;
    QPushButton *btnSair = nullptr;

    void relista();
    void DBGrid1DblClick();
    void btnSalvarClick();

private:
    qint64 m_numped;
};
