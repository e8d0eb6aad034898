/*
 * Declares the goods-receipt window together with three pick-list dialogs it can open, for
 * suppliers, products and CFOP codes. Each pick list derives from TfrmEscolha and supplies only
 * leLista, which turns the typed text into the table the dialog shows. The supplier and product
 * lists also expose a QButtonGroup named filtro. The receipt window gets its widgets from two
 * private builders that return widgets, and has exit slots for the supplier, product and CFOP
 * fields next to an eventFilter override. The number of the entry being worked on lives in
 * m_numtransent, which the public entradaAberta reads back.
 */
#pragma once

#include "Entradas.h"
#include "ModeloLista.h"
#include "UEscolha.h"
#include "UModelo.h"

#include <optional>

class CampoData;
class CampoNumero;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// The goods receipt's look-ups.
class TfrmProcuraFornecedorNota : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmProcuraFornecedorNota(QWidget *parent = nullptr);
    QButtonGroup *filtro = nullptr;

protected:
    // Receives the text typed in the dialog and returns the rows to list; each of the three
    // dialogs gives its own version.
    Tabela leLista(const QString &texto) override;
};

class TfrmProduraProdutosNF : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmProduraProdutosNF(QWidget *parent = nullptr);
    QButtonGroup *filtro = nullptr;

protected:
    Tabela leLista(const QString &texto) override;
};

class TfrmProcuraCFOP : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmProcuraCFOP(QWidget *parent = nullptr);

protected:
    Tabela leLista(const QString &texto) override;
};

// A supplier's invoice of resale goods: its header, its items, and on saving the products'
// stock raised by what was received.
class TfrmEntradaMercadorias : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmEntradaMercadorias(QWidget *parent = nullptr);

    QPushButton *btnNovo = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl2 = nullptr;
    CampoNumero *edtCodFornec = nullptr;
    QPushButton *btnPesquisaFornecedor = nullptr;
    QLabel *lblFornecedor = nullptr;
    QLineEdit *edtNumNota = nullptr;
    QLineEdit *edtSerie = nullptr;
    CampoData *edtDtEmissao = nullptr;
    QLineEdit *edtNfCFOP = nullptr;
    QLabel *lblCfop = nullptr;
    QLabel *lblTransacao = nullptr;
    QLineEdit *edtVlTotalNF = nullptr;
    QLineEdit *edtBsIcms = nullptr;
    QLineEdit *edtVlIcms = nullptr;
    QLineEdit *edtBsIpi = nullptr;
    QLineEdit *edtVlIpi = nullptr;
    CampoNumero *edtCodProd = nullptr;
    QPushButton *btnPesquisaProduto = nullptr;
    QLabel *lblProduto = nullptr;
    QLineEdit *edtQt = nullptr;
    QLineEdit *edtPrUnit = nullptr;
    QLineEdit *edtIcms = nullptr;
    QLineEdit *edtIpi = nullptr;
    QLineEdit *edtPisCofins = nullptr;
    QLineEdit *edtFrete = nullptr;
    QLineEdit *edtCfop = nullptr;
    QLineEdit *edtDesc = nullptr;
    QPushButton *btnAdicionaItem = nullptr;
    QTableView *grdItens = nullptr;
    ModeloLista *itens = nullptr;

    // Returns m_numtransent exactly as stored, so an empty optional means no entry number is held.
    std::optional<qint64> entradaAberta() const { return m_numtransent; }

public slots:
    void btnNovoClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnAdicionaItemClick();
    void Excluiritemdanotafiscal1Click();
    void edtCodFornecExit();
    void edtCodProdExit();
    void edtNfCFOPExit();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *criaFornecedor();
    QWidget *criaItens();
    void habilita(bool aberta);
    void carregaItens();
    void largaEntradaFechada();
    NotaEntrada nota() const;
    bool verificaCampo(QObject *campo);

    void mostraTransacao();
    void congelaNumeroNota();
    void retomaEntradaGuardada();
    // Empty until an entry number is assigned; callers outside the class see it only through
    // entradaAberta.
    std::optional<qint64> m_numtransent;
    QList<QWidget *> m_campos;
    bool m_verificando = false;
};
