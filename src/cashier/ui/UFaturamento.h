#pragma once

#include "Caixa.h"
#include "ContextoCaixa.h"
#include "ListasCaixa.h"
#include "ModeloLista.h"
#include "PosicaoCaixa.h"
#include "UModelo.h"

#include <optional>

class PesquisaEmFundo;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTimer;
class PainelImpressora;
namespace ReportOutput {
struct RelatorioEmail;
}

// The cashier ("Caixa"): the orders waiting to be invoiced, the invoiced totals waiting for their
// installment plans, and the position of the open till. While it is open the session's cashier
// context (contexto().caixa) holds its current rows and values for the windows it opens, and
// sessao().CaixaAberto is "S".
class TfrmFaturamento : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmFaturamento(QWidget *parent = nullptr);
    ~TfrmFaturamento() override;

    QPushButton *btnGeraFaturamento = nullptr;
    QPushButton *btnAcerto = nullptr;
    QPushButton *insereContasPagar = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *AdvGlowButton5 = nullptr;
    QPushButton *btnSair = nullptr;
    QLabel *lblHora = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *TabSheet3 = nullptr;
    QWidget *TabSheet4 = nullptr;

    // "Pedido / Orçamento"
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryProcuraPedido = nullptr;
    QLabel *DBText4 = nullptr;
    QLabel *Label26 = nullptr;
    QLineEdit *edtCliente = nullptr;
    QButtonGroup *RadioGroup1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox5 = nullptr;
    QButtonGroup *RadioGroup3 = nullptr;
    QPushButton *AdvGlowButton1 = nullptr;
    QMenu *PopupMenu1 = nullptr;

    // "Faturados Pendentes"
    QTableView *DBGrid2 = nullptr;
    ModeloLista *qryContasAReceberPendentes = nullptr;
    QLabel *LabelQtde = nullptr;
    QLabel *LabelValorTot = nullptr;
    QLabel *Label27 = nullptr;
    QLineEdit *edtNome = nullptr;
    QButtonGroup *RadioGroup2 = nullptr;
    QCheckBox *CBCliente = nullptr;
    QLineEdit *MaskEdit1 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QGroupBox *gbCupomFiscal = nullptr; // "Dados para impressão do Cupom Fiscal", shown when asked for
    QRadioButton *RBVencimento = nullptr;
    QRadioButton *RBCliente = nullptr;
    QMenu *PopupMenu3 = nullptr;

    // "Valores Recebidos"
    QTableView *DBGrid4 = nullptr;
    ModeloLista *qryValoresAnaliticos = nullptr;
    QTableView *DBGrid3 = nullptr;
    ModeloLista *qryValoresRecebidosSintetico = nullptr;
    QTableView *DBGrid5 = nullptr;
    ModeloLista *qryDespesas = nullptr;
    QLabel *lblFaturamento = nullptr;
    QLabel *DBText3 = nullptr;
    QLabel *lblQuitado = nullptr;
    QLabel *lblAbastecimento = nullptr;
    QLabel *lblSangria = nullptr;
    QLabel *lblPagamentos = nullptr;
    QLabel *LblFolha = nullptr;
    QLabel *LabelValeFuncionario = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr;
    QCheckBox *CBContasPagas = nullptr;
    QCheckBox *CBTesourariaBanco = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    QPushButton *btnAtualizar = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnImpFechamento = nullptr;
    QPushButton *btnEncerrar = nullptr;
    QPushButton *AdvGlowButton3 = nullptr;
    QPushButton *AdvGlowButton4 = nullptr;
    QPushButton *AdvGlowButton8 = nullptr;
    QPushButton *AdvGlowButton7 = nullptr; // opens the receipt printer's settings
    QMenu *PopupMenu4 = nullptr;
    QAction *GerarCupom2 = nullptr; // kept hidden
    PainelImpressora *Panel13 = nullptr;

    QTimer *Timer2 = nullptr;

    // The lists and the position, composed from the tabs' filters.
    void AtualizaListaPedidos();
    void AtualizaListaPendentes();
    void AtualizaTotaisPendentes();
    void btnAtualizarClick();
    // "Imprimir": the cash report of the position; false when the print right refuses it.
    bool btnImprimirClick();
    // "Encerrar": the till closing of the branch (or of the chosen user).
    void btnEncerrarClick();
    // The position as last read (for the cash report and the closing).
    const PosicaoCaixa &posicao() const { return m_posicao; }

    void btnSairClick();
    void btnGeraFaturamentoClick();
    void btnAcertoClick();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void CheckBox1Click();
    void CheckBox3Click();
    void PageControl1Change();
    void Timer2Timer();
    void LanarSangria1Click();
    void LanarAbastecimento1Click();
    void ParcelarPedido1Click();
    void DBGrid2DblClick();
    void APROVEITAPONTOSCRM1Click();
    // Offers the customer's points when there is a balance; false when it did (the caller stops).
    bool VerificaSaldoPontos();

    // Invoicing's neighbours: reversal, quote to order, conciliations, sorting by a title and the
    // order ticket of a received row (UFaturamentoAcoes.cpp).
    void EstornarLanamento1Click();
    void ransformaroramentoempedido1Click();
    void ConciliarPedidosdesteCliente1Click();
    void ConciliarPedidosSelecionados1Click();
    void DBGrid2TitleClick(int coluna);
    void DBGrid4TitleClick(int coluna);
    void DBGrid4DblClick();
    void ImprimirContrato1Click();
    void ImprimeComandaCaixa();

    // Pre-sale files, the receipt printer and the page printouts of the lists
    // (UFaturamentoImpressao.cpp).
    void GerarCupom1Click();
    void GerarCupom2Click();
    void ImprimirPromissria1Click();
    void Imprimiritensdestespedidos1Click();
    // The position as last read, on the receipt printer (switched on first when it is off).
    void ImprimeConferenciaTermica();
    // The order the title clicks sorted each list by ("numped ASC"); empty once the list is read
    // again.
    const QString &ordemPendentes() const { return m_ordemPendentes; }
    const QString &ordemAnaliticos() const { return m_ordemAnaliticos; }

    // Puts the order list on the order; without it there, the list has no current row.
    bool localizaPedido(qint64 numped);
    // Puts the pending list on the order's pending total; false when it is not listed.
    bool localizaPendente(qint64 numped);
    // The rows the "Acerto de Contas" positioned.
    const std::optional<Row> &acertoContasReceber() const { return tblContasReceber; }
    const std::optional<Row> &acertoCliente() const { return tblCliente; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *criaAbaPedidos();
    QWidget *criaAbaPendentes();
    QWidget *criaAbaPosicao();
    void ligaAcao(QPushButton *botao, const QString &acao);
    qint64 filial() const;
    ContextoCaixa &ctx();
    // The lists read again as last composed, the current row kept.
    void releListaPedidos(bool nenhumSeSumir);
    void releListaPendentes();
    void mostraPedidos(const ListaPedidosCaixa &lista, bool nenhumSeSumir);
    void mostraPendentes(const Tabela &pendentes);
    void pedidoAtualMudou();
    void pendenteAtualMudou();
    // The earlier-till guard; false (the user told) when the operation must stop.
    bool VerificaCaixaAnteriorAberto();
    // Opens a till dialog after the guard and reads the position again, also when it fails.
    void abreDialogoDoCaixa(const QString &janela);
    // The popup items, title clicks and keys of the handlers in UFaturamentoAcoes.cpp.
    void ligaAcoesFaturamento();
    void ligaAcoesImpressao();
    void ordena(QTableView *grade, ModeloLista *lista, QString &ordem, int coluna);
    // The preview's "E-mail" of the window's page reports: the saved PDF in the e-mail window.
    void mandaPorEmail(const ReportOutput::RelatorioEmail &email);

    AberturaCaixa m_abertura;
    FiltrosPedidosCaixa m_filtrosPedidos;
    PesquisaEmFundo *m_pesquisaPedidos = nullptr; // the order search, read apart
    FiltrosPendentesCaixa m_filtrosPendentes;
    PosicaoCaixa m_posicao;
    QList<UsuarioCaixa> m_usuarios;
    std::optional<Row> tblContasReceber;
    std::optional<Row> tblCliente;
    bool m_mostrada = false;
    QString m_ordemPendentes;
    QString m_ordemAnaliticos;
    bool m_ordenando = false;
    qint64 m_pedidoDocumento = 0; // the sale the cashier was asked to type a tax number for
};
