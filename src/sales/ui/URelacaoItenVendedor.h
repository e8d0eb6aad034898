#pragma once

#include "ComissaoItens.h"
#include "ModeloLista.h"
#include "UModelo.h"

class CampoData;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTabWidget;
class QTableView;

// What the analysis window hands to the items window of one salesperson.
struct VendedorComissao {
    QString de, ate; // the period as typed there
    SituacaoComissao situacao = SituacaoComissao::Todos;
    qint64 codfunc = 0;
    QString nome;
};

// One salesperson's commission items in a period: edit his share of an item, confirm or make
// pending, see an order's items, export to a spreadsheet and print three reports.
class TfrmRelacaoItenVendedor : public TfrmModelo {
    Q_OBJECT
public:
    TfrmRelacaoItenVendedor(const VendedorComissao &vendedor, QWidget *parent = nullptr);

    CampoData *dt1 = nullptr;
    CampoData *dt2 = nullptr;
    QLabel *lblVendedor = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QComboBox *cbFiltro = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnImprimirOS = nullptr;
    QPushButton *btnItensPorDia = nullptr;
    QPushButton *btnPromissorias = nullptr;
    QPushButton *btnExcel = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTableView *DBGrid2 = nullptr;
    ModeloLista *QryPedido = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QLabel *DBText1 = nullptr;
    QLabel *DBText2 = nullptr;
    QProgressBar *Gauge1 = nullptr;
    QFrame *Panel4 = nullptr;
    QLineEdit *edtComissao = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *AdvGlowButton2 = nullptr;

    // False (list unchanged) on a bad period.
    bool btnPesquisarClick();
    void EDITARCOMISSO1Click();
    void btnSalvarClick();
    void AdvGlowButton2Click();
    void EXIBIR1Click();
    void acaoSituacao(AcaoSituacao acao);
    void btnExcelClick();
    void btnImprimirOSClick();
    void btnItensPorDiaClick();
    void btnPromissoriasClick();

    const SomaItensVendedor &soma() const { return m_soma; }

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    bool consulta(ConsultaItensVendedor &c);
    CabecalhoRelatorioVendedor cabecalho() const;
    qint64 coditemAtual() const;
    bool somenteLeitura() const { return m_vendedor.codfunc == 0; }
    void voltaAoItem(qint64 coditem);
    void mostraEditor(bool mostra);
    VendedorComissao m_vendedor;
    SomaItensVendedor m_soma;
};
