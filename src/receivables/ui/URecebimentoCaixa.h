#pragma once

#include "BaixaTitulo.h"
#include "Cadastro.h"
#include "ContextoRecebimento.h"
#include "ModeloLista.h"
#include "UModelo.h"

#include <optional>

class PesquisaEmFundo;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;

// "Recebimento de Títulos em Aberto": the cashier's desk of open titles, searched and filtered,
// and every operation on a title from the grid's menu.
class TfrmRecebimentoCaixa : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRecebimentoCaixa(QWidget *parent = nullptr);
    ~TfrmRecebimentoCaixa() override;

    QButtonGroup *rgFiltros = nullptr;
    QLabel *lblPesquisa = nullptr;
    QLineEdit *edt = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QCheckBox *CheckBox1 = nullptr; // "MOSTRAR QUITADOS"
    QCheckBox *CheckBox2 = nullptr; // "Somente Títulos que NÃO ESTÃO no caixa"
    QCheckBox *CBCliente = nullptr; // "AGRUPAR POR CLIENTE"
    QComboBox *DBLookupComboBox1 = nullptr; // "FILTRO POR BANCO"
    QComboBox *DBLookupComboBanco = nullptr; // "BANCO / CAIXA DA BAIXA"
    QLabel *lblBanco = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryTitulosAberto = nullptr;
    QLabel *lblCliente = nullptr, *lblValor = nullptr, *lblAtraso = nullptr, *lblVencimento = nullptr,
           *lblHistorico = nullptr;
    QPushButton *btnImprimir = nullptr, *btnImprimirCli = nullptr, *AdvGlowButton1 = nullptr,
                *btnCalculadora = nullptr, *btnSair = nullptr, *btnBaixar = nullptr;
    QMenu *PopupMenu1 = nullptr;

    // The list composed again from the search and the switches.
    void PesquisaTitulos();
    // The current statement read again, back on the key when given.
    void atualizaLista(std::optional<qint64> codrec = std::nullopt);
    void selecaoPedidosF10();
    void ReceberemMos1Click();
    void btnBaixarClick();
    void QuitarParcial1Click();
    void QuitarcomJuros1Click();
    void TrocadeNumerarios1Click();
    void EditarHistrico1Click();
    void ImprimirPromissria1Click();
    void AlterarNossoNmero1Click();
    void MudaraDatadeQuitao1Click();
    void DBGrid1DblClick();
    void btnImprimirClick();
    void btnImprimirCliClick();
    void AdvGlowButton1Click();

    ContextoRecebimento &ctx() { return m_ctx; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rgFiltrosClick();
    void filtraBanco();
    void linhaAtual();
    void carregaBancos();
    QList<int> linhasSelecionadas() const;
    // The four settlements' common checks: one row, not a grouped list. False: refused and told.
    bool umTituloSoltoSelecionado();
    // A title of the list (not a customer's grouped row) is current. False: told.
    bool umTituloDaLista();
    void baixa(ModoBaixa modo);
    bool perguntaCobrador();

    ContextoRecebimento m_ctx;
    Consulta m_consulta;
    Tabela m_carregada; // the list as read (sorted in memory by a heading)
    PesquisaEmFundo *m_pesquisa = nullptr; // the typed search, read apart
    int m_colunaOrdem = -1;
    bool m_decrescente = false;
};
