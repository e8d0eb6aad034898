#pragma once

#include "UCadastro.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

// The goods and services that orders sell: listed by description, maker's code, code or bar
// code, created and edited, and moved to another section one by one or a whole list at once.
class TfrmCadastroProdutos : public TfrmCadastro {
    Q_OBJECT
public:
    explicit TfrmCadastroProdutos(QWidget *parent = nullptr);

    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtDtCadastro = nullptr;
    QLineEdit *edtDtUltVenda = nullptr;
    QLineEdit *edtDescricao = nullptr;
    QLineEdit *edtCodFab = nullptr;
    QLineEdit *edtBarras = nullptr;
    QComboBox *rdRevenda = nullptr;        // "PRODUTO" / "SERVIÇO"
    QComboBox *cbTipo = nullptr;           // work sector
    QComboBox *cbTipoProduto = nullptr;    // classification
    QComboBox *DBLookupComboBox1 = nullptr; // section
    QComboBox *RzDBComboBox1 = nullptr;     // the section's class, shown only
    QComboBox *DBLookupComboBox2 = nullptr; // supplier
    QCheckBox *cbImprime = nullptr;
    QCheckBox *cbExcluido = nullptr;
    QPushButton *AdvGlowButton1 = nullptr;  // "CADASTRO DE SEÇÃO"
    QLineEdit *edtLocalizaProduto = nullptr;
    QComboBox *rg = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QFrame *pnlSecao = nullptr;
    QLineEdit *edtProdutoSelecionado = nullptr;
    QComboBox *DBLookupComboBox3 = nullptr;
    QPushButton *btnMudarUmItem = nullptr;
    QPushButton *btnLista = nullptr;

public slots:
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();
    void DBGrid1DblClick() override;
    void edtLocalizaProdutoChange();
    // The list for the search typed, the grid then put on `localizar` when given.
    void pesquisaProdutos(const QVariant &localizar = QVariant());
    void MudarSeo1Click();
    void AdvGlowButton2Click();
    void btnMudarUmItemClick();
    void btnListaClick();
    void AdvGlowButton1Click();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *criaDetalhes();
    void criaListagem();
    void carregaListasSecoes();
    void dscProdDataChange();
    void mostraProduto(std::optional<qint64> codprod);
    void mostraClasseDaSecao();
    void escondePainel();

    EstadoRegistro m_estado = EstadoRegistro::Navegando;
    std::optional<qint64> m_codigo;
    QHash<QString, QVariant> m_novo;
    QList<QPair<qint64, QString>> m_classes; // section code and class, for RzDBComboBox1
    QLabel *m_tituloPainel = nullptr;
    QPoint m_arrasto;
};
