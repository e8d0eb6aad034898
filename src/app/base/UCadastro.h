#pragma once

#include "Cadastro.h"
#include "ModeloLista.h"
#include "Row.h"
#include "UModelo.h"

#include <QHash>
#include <QPointer>
#include <functional>

class Database;
class PesquisaEmFundo;
class QButtonGroup;
class QLineEdit;
class QGroupBox;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QTabWidget;
class QTableView;

// A choice of fixed values shown as radio buttons; each button stores its value.
struct GrupoOpcoes {
    QGroupBox *caixa;
    QButtonGroup *grupo;
};
GrupoOpcoes criaOpcoes(const QString &titulo, const QString &nome, const QList<QPair<QString, QString>> &opcoes,
                       QWidget *pai, int porLinha = 0);

// A text field typed in capitals.
QLineEdit *campoTexto(QWidget *pai, const QString &nome);
// A field that shows a value and takes neither typing nor the focus.
QLineEdit *campoSoLeitura(QWidget *pai, const QString &nome = QString());

// The register window: a button bar (Novo, Editar, Salvar, Cancelar, Excluir, Sair [ESC]), a
// detail page of controls bound to the columns of one row, and a list page with the filter
// fields over a grid. Double click or Enter on the grid loads the chosen row.
class TfrmCadastro : public TfrmModelo {
    Q_OBJECT
public:
    QPushButton *btnNovo = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr; // the detail page
    QWidget *TabSheet2 = nullptr; // the list page
    QTableView *DBGrid1 = nullptr;
    ModeloLista *lista = nullptr;

    // A column of the grid's current row (also one not shown); invalid when none is chosen.
    QVariant valorAtual(const QString &coluna) const;
    // Puts the grid on the first row whose column holds the value; false when none does.
    bool localiza(const QString &coluna, const QVariant &valor);
    // The control bound to a column.
    QObject *controle(const QString &coluna) const { return m_vinculos.value(coluna.toLower()); }

public slots:
    virtual void DBGrid1DblClick() {}

protected:
    TfrmCadastro(QWidget *parent, const QList<ColunaLista> &colunas, const QString &tituloDetalhe);

    // Filter controls go above the grid.
    QHBoxLayout *areaFiltro() const { return m_areaFiltro; }
    void mostraLista(Tabela tabela);
    // A typed search's list, read apart (PesquisaEmFundo) and then shown; `depois` runs once it is.
    void pesquisaLista(std::function<Tabela(Database &)> leitura, std::function<void()> depois = {});
    // A search asked for with pesquisaLista is still read: the list may show only its first page.
    bool pesquisando() const;
    // Enables what the state names and leaves the rest as it was.
    void aplicaBotoes(const EstadoBotoes &estado);
    void setControlesRegistro(const QList<QObject *> &controles) { m_controles = controles; }

    // Binds a control to a column: line edits (masked, date and number fields included), text
    // boxes, combo boxes (the item's data is the value), check boxes ("S"/"N") and radio groups.
    void vincula(const QString &coluna, QObject *controle);
    void carregaRegistro(const Row &linha);
    // A new row's starting values into the controls.
    void carregaValores(const QHash<QString, QVariant> &valores);
    // The bound values; a date field holding no date is refused here.
    QHash<QString, QVariant> valoresRegistro() const;
    // Shows a refusal and puts the focus on its field.
    void mostraRecusa(const Recusa &recusa);

    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void exibeLista(Tabela tabela);
    PesquisaEmFundo *m_pesquisa = nullptr;
    QHBoxLayout *m_areaFiltro = nullptr;
    QHash<QString, QObject *> m_vinculos;
    QStringList m_colunasVinculadas;
    QList<QObject *> m_controles;
};
