#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

#include <functional>
#include <optional>

class Database;
class PesquisaEmFundo;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

// A pick list: rows appear as text is typed; a double click or Enter on one chooses it and
// closes the window; "Sair" closes without a choice.
class TfrmEscolha : public TfrmModelo {
    Q_OBJECT
public:
    QLabel *lblFiltro = nullptr; // the prompt over the text field
    QLineEdit *edtFiltro = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *lista = nullptr;
    QPushButton *btnSair = nullptr;

    // The key of the chosen row, once one was chosen.
    std::optional<qint64> escolhido() const { return m_escolhido; }
    // The line of the list that was chosen.
    std::optional<int> linhaEscolhida() const { return m_linha; }

public slots:
    virtual void DBGrid1DblClick();
    void filtroChange();

protected:
    TfrmEscolha(QWidget *parent, const QString &rotulo, const QString &sair, const QList<ColunaLista> &colunas,
                const QString &chave);
    // The list for the typed text, read here on the window's connection; or, where a large shop's
    // list takes long, leituraEmFundo gives the read with the window's choices taken now, and it
    // runs apart (PesquisaEmFundo). A window gives one of the two.
    virtual Tabela leLista(const QString &texto);
    virtual std::function<Tabela(Database &)> leituraEmFundo(const QString &texto);
    // After every fill of the list.
    virtual void listaMostrada() {}
    // Where a subclass puts its own choices, between the field and the grid.
    QVBoxLayout *areaOpcoes() const { return m_opcoes; }
    // A row of radio buttons there (ids in order, the first checked) that reads the list again
    // when one is clicked.
    QButtonGroup *criaFiltros(const QString &titulo, const QStringList &rotulos);
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostraLista(const Tabela &tabela);
    PesquisaEmFundo *m_pesquisa = nullptr;
    QString m_chave;
    QVBoxLayout *m_opcoes = nullptr;
    std::optional<qint64> m_escolhido;
    std::optional<int> m_linha;
};
