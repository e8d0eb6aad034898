#pragma once

#include "Estoque.h"
#include "UModelo.h"

#include <QAbstractTableModel>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

// The stock list's grid: code, description, unit, price, total and the ten branch columns.
class ModeloEstoque : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    void mostra(const ListaEstoque *lista, QList<int> linhas);
    const QList<int> &linhas() const { return m_linhas; }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ListaEstoque *m_lista = nullptr;
    QList<int> m_linhas;
};

// Stock per branch of the active resale products: filter, reload, repair of missing rows,
// spreadsheet export, printed list, transfer statement and the rebuild of one product.
class TfrmConsultaEstoque : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmConsultaEstoque(QWidget *parent = nullptr);

    QPushButton *btnAtualizar = nullptr;
    QPushButton *btnConfigurar = nullptr;
    QPushButton *btnExcel = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnSair = nullptr;
    QLineEdit *Edit1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QProgressBar *Gauge1 = nullptr;
    ModeloEstoque *modelo = nullptr;
    const ListaEstoque &lista() const { return m_lista; }

public slots:
    void btnAtualizarClick();
    void btnConfigurarClick();
    void btnExcelClick();
    void btnImprimirClick();
    void btnSairClick();
    void FiltraLista();
    void ExibirExtrato1Click();
    void RecalcularEstoquedasFiliais1Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CarregaLista();
    Progresso progresso();
    void fimDoProgresso();
    // The product of the grid's current row.
    const LinhaEstoque *atual() const;

    ListaEstoque m_lista;
};
