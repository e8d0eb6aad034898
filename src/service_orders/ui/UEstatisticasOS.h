#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QComboBox;
class QLabel;
class QTabWidget;
class QTableView;

// Production statistics of the service orders opened in a period, all together and per
// technician.
class TfrmEstatisticasOS : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmEstatisticasOS(QWidget *parent = nullptr);

    CampoData *D1 = nullptr;
    CampoData *D2 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl2 = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr;
    QHash<QString, QLabel *> valores; // the figures shown, by name
    ModeloLista *qryStatus = nullptr;
    ModeloLista *qryStatusTecnico = nullptr;

    void Pesquisar();
    void pesquisaTecnico();

private:
    QLabel *valor(const QString &nome, QWidget *pai);
};
