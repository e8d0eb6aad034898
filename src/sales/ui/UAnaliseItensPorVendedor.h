#pragma once

#include "ComissaoRegras.h"
#include "ModeloLista.h"
#include "Money.h"
#include "UModelo.h"

#include <QDate>

class CampoData;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QTableView;
class QTimer;

// The entry of the commission desk: every salesperson's commission in a period, the grand
// total, the printed list, the release of promissory-note orders, and the ways to the items of
// one salesperson and to the maintenance per item.
class TfrmAnaliseItensPorVendedor : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmAnaliseItensPorVendedor(QWidget *parent = nullptr);
    ~TfrmAnaliseItensPorVendedor() override;

    CampoData *dt1 = nullptr;
    CampoData *dt2 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QComboBox *cbFiltro = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnCorrigir = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnRacalcula = nullptr;
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid3 = nullptr;
    ModeloLista *qryFunc = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *DBText1 = nullptr;
    QLabel *Label4 = nullptr;
    QProgressBar *Gauge1 = nullptr;
    QTimer *Timer2 = nullptr;

    // The list and the grand total for the period; false (nothing changed) on a bad period.
    bool btnPesquisarClick();
    void btnCorrigirClick();
    void btnImprimirClick();
    // Releases the promissory-note orders whose first receivable is settled, then searches.
    // The controls come back on every path, also when the release fails.
    void RecalculaPromissorias();
    void DBGrid3DblClick();

    Money total() const { return m_total; }
    // What the items window of one salesperson works on.
    SituacaoComissao situacao() const;
    qint64 codfuncAtual() const;
    QString nomeAtual() const;

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    void Timer2Timer();
    void perguntaPeriodo(CampoData *campo);
    Money m_total;
    QString m_periodoPesquisado[2];
};

// The analysis window while it is open (the items window reads it).
extern TfrmAnaliseItensPorVendedor *frmAnaliseItensPorVendedor;
