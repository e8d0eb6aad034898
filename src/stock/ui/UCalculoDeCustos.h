#pragma once

#include "Custos.h"
#include "ModeloLista.h"
#include "Row.h"
#include "UModelo.h"

#include <QHash>
#include <optional>

class CampoValor;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// The cost sheet of one product: the purchase side gives the cost, the sale side the
// break-even price and the profits; every input left recalculates, and Salvar stores the results with what the user changed.
class TfrmCalculoDeCustos : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCalculoDeCustos(QWidget *parent = nullptr);

    QPushButton *btnAlterar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *lista = nullptr;
    // Inputs and results by column name.
    QHash<QString, CampoValor *> entradas;
    QHash<QString, QLineEdit *> resultados;

public slots:
    void DBGrid1DblClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    // Works the sheet out from its inputs; false (with the refusal shown) when one does not read.
    bool CalculaDebitosDoCusto();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *criaDetalhes();
    void carregaProduto(qint64 codprod);
    void mostra(const ResultadoCusto &r);
    void estadoAlterando(bool alterando);
    EntradaCusto leEntradas() const;

    std::optional<qint64> m_codprod;
    Row m_aberto; // the product as the sheet opened it
    Money m_lucroZero;
    std::optional<ResultadoCusto> m_ultimo;
    bool m_verificando = false;
};
