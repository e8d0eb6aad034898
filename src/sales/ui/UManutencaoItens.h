#pragma once

#include "ComissaoManutencao.h"
#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTableView;

// The unpaid commission items of every salesperson in a period: a supervisor changes an
// item's sellers and values, confirms it or makes it pending, sees its order and prints the list.
class TfrmManutencaoItens : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmManutencaoItens(QWidget *parent = nullptr);

    CampoData *dt1 = nullptr;
    CampoData *dt2 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QComboBox *cbFiltro = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *AdvGlowButton1 = nullptr; // "Incluir Pedido", never shown
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid2 = nullptr;
    ModeloLista *QryPedido = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QProgressBar *Gauge1 = nullptr;
    // The editor.
    QFrame *Panel4 = nullptr;
    QFrame *Panel5 = nullptr;
    QPushButton *AdvGlowButton2 = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr;
    QLineEdit *edtComissao = nullptr;
    QComboBox *DBLookupComboBox2 = nullptr;
    QLineEdit *edtComissao2 = nullptr;
    QPushButton *btnSalvar = nullptr;

    // False (list unchanged) on a bad period.
    bool btnPesquisarClick();
    void EDITARCOMISSO1Click();
    void btnSalvarClick();
    void AdvGlowButton2Click();
    void EXIBIRITENSDOPEDIDO1Click();
    void acaoSituacao(AcaoSituacao acao);
    void SpeedButton1Click();
    void AdvGlowButton1Click();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    qint64 coditemAtual() const;
    void voltaAoItem(qint64 coditem);
    void mostraEditor(bool mostra);
    QPoint m_arrasto;
    qint64 m_codfuncLido = 0; // seller 1 of the item in the editor, as stored
};
