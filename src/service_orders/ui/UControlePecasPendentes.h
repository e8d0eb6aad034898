#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;

// The parts of warranty orders, pending and arrived, item by item and summed per part.
class TfrmControlePecasPendentes : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmControlePecasPendentes(QWidget *parent = nullptr);

    QLabel *Label8 = nullptr;
    QLineEdit *edt = nullptr;
    QLabel *Label9 = nullptr;
    CampoData *d1 = nullptr;
    CampoData *d2 = nullptr;
    QPushButton *btnProcurar = nullptr;
    QButtonGroup *Filtros = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr;
    // Pending items, pending summary, arrived items, arrived summary.
    ModeloLista *qryPendentes = nullptr;
    ModeloLista *qryPendentesResumo = nullptr;
    ModeloLista *qryAtendidas = nullptr;
    ModeloLista *qryAtendidasResumo = nullptr;

    void FiltrosClick(int filtro);
    // The four lists re-run with the selected filter; false (lists unchanged) on a bad period.
    bool atualiza();

private:
    bool filtroDeData() const;
    QWidget *aba(ModeloLista *itens, ModeloLista *resumo, const QString &nome);
};
