#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QRadioButton;
class QTableView;
class QVBoxLayout;

// What the two ranking windows share: the period typed in two boxes, the ranking order, a
// search and an exit button over the ranked grid. The period starts at the last 90 days and the
// window ranks it at once.
class TfrmRanking : public TfrmModelo {
    Q_OBJECT
public:
    CampoData *dt1 = nullptr;
    CampoData *dt2 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid1 = nullptr;

    // Ranks the period; false (grid left as it was) on a bad period.
    bool pesquisa();

protected:
    TfrmRanking(QWidget *parent, const QString &rotuloPeriodo, const QString &opcao1, const QString &opcao2,
                const QString &pesquisar, ModeloLista *modelo);
    // The ranking of the period in the order chosen.
    virtual Tabela ranking(const QDate &de, const QDate &ate) = 0;
    ModeloLista *modelo() const { return m_modelo; }
    QPushButton *botaoPesquisa = nullptr;
    QVBoxLayout *corpo = nullptr;

private:
    ModeloLista *m_modelo;
};
