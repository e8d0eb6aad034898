#pragma once

#include "DescontosOS.h"
#include "EditorOS.h"
#include "ItensOS.h"
#include "PrecosOS.h"
#include "ModeloLista.h"
#include "Money.h"
#include "UModelo.h"

#include <functional>
#include <optional>

class CampoData;
class CampoNumero;
class CampoValor;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
class QTimer;

// The service-order editor: a new order (main window) or one handed over by the desk
// (NumOSEdicao), its customer with the credit check, its vehicle, technicians and items.
class TfrmOsParticular : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmOsParticular(QWidget *parent = nullptr);

    EditorOS os;
    bool usaChassi = false;     // paramgerais.UsaChassi: vehicles by chassis number
    bool semDesconto = false;   // the installation gives no order discount here
    bool EditandoItem = false;  // an item of the grid is being changed
    bool EditandoProduto = false; // ... and it is a good
    bool DigitandoPreco = false;  // the price field was entered since the last look-up
    std::optional<Row> qryProcuraItens; // the product of the item entry
    PrecoItemOS preco;                  // what the price rules left for it
    LucroItemOS lucro;                  // the profit worked out when the price was left
    QString CampoAutoCompleta;  // the column the suggestion list belongs to
    std::optional<Row> qryClientes; // the customer shown

    // Button bar
    QPushButton *btnNovo = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnSair = nullptr;
    QPushButton *btnCalculadora = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *AdvGlowButton1 = nullptr; // "Agendar Próximo Serviço"
    QPushButton *AdvGlowButton2 = nullptr; // "HISTÓRICO DO VEÍCULO"
    QPushButton *btnCliente = nullptr;
    // Order panel
    QLabel *lblNumPed = nullptr;
    QLabel *lblDtPedido = nullptr;
    QLabel *lblHrPedido = nullptr;
    CampoData *edtDtPrevisao = nullptr;
    QLineEdit *edtHrPrev = nullptr;
    QLabel *lblCliente = nullptr;
    // Customer panel
    CampoNumero *edtCodCli = nullptr;
    QPushButton *btnPesquisaCliente = nullptr;
    QLabel *lblNomeCliente = nullptr;
    QLabel *lblEndereco = nullptr;
    QLabel *lblCidade = nullptr;
    QLabel *lblUF = nullptr;
    QLabel *lblBairro = nullptr;
    QLabel *DBText11 = nullptr; // "Fone 1:"
    QLabel *DBText8 = nullptr;  // "Fone 2:"
    QLabel *lblUltVisita = nullptr;
    // Vehicle
    QLabel *lblPlaca = nullptr;
    QLineEdit *edtPlaca = nullptr;
    QLineEdit *edtChassi = nullptr;
    QLineEdit *edtMarca = nullptr;
    QLineEdit *edtModelo = nullptr;
    QLineEdit *edtAno = nullptr;
    QLineEdit *edtCor = nullptr;
    QLineEdit *edtKm = nullptr;
    QListWidget *ListBox1 = nullptr;
    // Order fields
    QComboBox *LcPgto = nullptr;
    QComboBox *LcCodPgto = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr;
    QGroupBox *grpAtendimento = nullptr;
    QButtonGroup *DBRadioGroup1 = nullptr;
    // Tabs
    QTabWidget *PageControl1 = nullptr;
    QTabWidget *PageControl2 = nullptr;
    QTableView *grdConsumo = nullptr;
    QTableView *grdFinanceiro = nullptr;
    ModeloLista *qryConsumo = nullptr;
    ModeloLista *qryDebitosEmAtraso = nullptr;
    QPlainTextEdit *memObs = nullptr;
    // Items
    CampoNumero *edtCodfunc = nullptr;
    QPushButton *btnFunc = nullptr;
    QLabel *Nome = nullptr;
    QLineEdit *edtCodProd = nullptr;
    QLineEdit *edtQTDE = nullptr;
    CampoValor *edtDesconto = nullptr;
    CampoValor *edtUNIT = nullptr;
    QPushButton *btnInserir = nullptr;
    QLineEdit *edtSUBTOTAL = nullptr;
    QPushButton *btnImprimir = nullptr; // "ORÇAMENTO RÁPIDO"
    QLabel *lblDescricao = nullptr;
    QLabel *lblPUnit = nullptr;
    QLabel *lblEstoque = nullptr;
    QLabel *lblMenorPreco = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryItensPedido = nullptr;
    QMenu *PopupMenu1 = nullptr;
    // Totals
    QLabel *lblTotalBruto = nullptr;
    QLabel *lblDesconto = nullptr;
    QLabel *lblTotalLiquido = nullptr;
    QLabel *lblTotalProdutos = nullptr;
    QLabel *lblTotalServicos = nullptr;
    QLabel *lblDica = nullptr; // the hint of the control under the mouse
    CampoValor *edtPercDesc = nullptr;
    CampoValor *edtDescs = nullptr;
    QTimer *Timer2 = nullptr;

    void btnNovoClick();
    void btnSairClick();
    void btnCalculadoraClick();
    void btnPesquisarClick();
    void btnPesquisaClienteClick();
    void CarregaClienteEVeiculos();
    void BuscaUltimaOSPelaPlaca();
    void buscaPeloChassi();
    void btnFuncClick();
    void DIRECIONARTCNICO1Click();
    void AdvGlowButton1Click();
    void AdvGlowButton2Click();
    void alteraTelefone(int qual);
    // The customer query reopened for the code typed, as each change of the code does.
    void edtCodCliChange();
    // The tender chosen for the order, and the credit check it runs.
    void LcCodPgtoCloseUp(int indice);
    // A product picked in the price-by-tender window, with its price for the order's tender.
    void recebePrecoFormaPgto(qint64 codprod, Money preco);
    // A product picked in the item search.
    void recebeProcuraItem(qint64 codprod);

    // The item entry.
    void LocalizaItem();
    void qryProcuraItensAfterOpen(std::optional<Row> produto);
    void edtDescontoChange();
    void edtUNITChange();
    void AplicaPrecoPorQuantidade();
    // The price floor on leaving the price field; false when the price was not accepted.
    bool VerificaPrecoMinimo();
    void btnInserirClick();
    void DBGrid1DblClick();
    void ExcluirItem2Click();
    void INFORMARFALTA2Click();

    // Closing, cancelling and the order discount.
    void btnSalvarClick();
    void btnCancelarClick();
    // Each stores the discount typed; false when it was refused (and the save must stop).
    bool edtDescsExit();
    bool edtPercDescExit();
    void DBText12Click();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *criaCabecalho();
    QWidget *criaCliente();
    QWidget *criaVeiculo();
    QWidget *criaCamposPedido();
    QWidget *criaDetalhesCliente();
    QWidget *criaItens();
    QWidget *criaTotais();
    void ligaVeiculo();
    void carregaExistente(qint64 numped);
    // Enables the controls of an open order ("Novo" or an order handed over).
    void habilitaEdicao(bool nova);
    void habilitaDescontos();
    void mostraPedido();
    void mostraItensETotais();
    void qryItensPedidoAfterOpen();
    void limpaEntrada();
    // A change or delete the stored item refused (RecusaDoItem) is dropped: the entry as before the
    // change began, the items read again with item `coditem` current while it is still there.
    void voltaAoItemGravado(const RecusaDoItem &recusa, qint64 coditem);
    // After a save or a cancel: only "Novo", "Sair" and what does not change the order.
    void travaJanela();
    // Runs a write of the open order. When the cashier invoiced it, or another workstation
    // cancelled or deleted it, meanwhile, says so and lets the order go, so that the window can
    // be left; returns whether the write went through.
    bool escreveNaOS(const std::function<void()> &escrita);
    void mostraDescontos();
    // Reads a discount field by the rule and has `grava` store it; false when refused.
    bool aplicaDesconto(QLineEdit *campo, const RegraNumero &regra,
                        std::optional<DescontoOS> (*grava)(Database &, qint64, Money));
    // The receipts of the order, each in the text-print window: with values for the items of
    // numpedItens and, when asked, the one without values.
    void imprimeComandas(qint64 numpedItens, bool semValoresTambem);
    ContextoPrecoOS contextoPreco();
    // The item as the entry holds it, with its commission and profit worked out.
    ItemOS itemDaEntrada();
    void criaTeclasItens();
    // The promised date as typed, into the order; a date that does not read is refused.
    bool confereDataPrevisao();
    bool m_saindo = false;        // "Sair [ESC]" is closing the window
    bool m_pisoVerificado = false; // the price was just checked by Enter; leaving skips it
    enum class DescontoPendente { Nenhum, Percentual, Valor };
    DescontoPendente m_descontoPendente = DescontoPendente::Nenhum; // typed and not yet left
    bool m_calculando = false;     // the entry fields are being set by the program
    std::optional<int> m_linhaEdicao; // the grid line of the item being changed
    qint64 m_coditemEdicao = 0;
    double m_qtEdicao = 0;
    void recarregaListas();
    // The customer query opened: panel, sale-type label, blinking and the arrears warning.
    void qryClientesAfterOpen(std::optional<Row> cliente, bool avisaAtraso = true);
    void mostraCliente();
    void passoVeiculo();
    void copiaVeiculo(const Row &veiculo, bool comCor);
    void sugestoes(QLineEdit *campo, const QString &coluna);
    void escolheSugestao(bool peloEnter);
    QLineEdit *campoDaColuna(const QString &coluna) const;
    void tecnicoChange();
    void edtCodfuncEnter();
    qint64 codigoCliente() const;
};
