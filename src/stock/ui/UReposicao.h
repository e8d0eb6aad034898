#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

#include <QAbstractTableModel>
#include <QHash>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class CampoNumero;

// The products whose branch 1 is below its minimum while other branches hold stock, with the
// way to the transfers and, for the administrator profile, to the minimums.
class TfrmReposicao : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmReposicao(QWidget *parent = nullptr);

    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnTransferencia = nullptr;
    QPushButton *btnEdicao = nullptr;
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *lista = nullptr;

public slots:
    void btnPesquisarClick();
    void btnEdicaoClick();
};

// The minimums of the products, typed in a grid: a changed row is written as the cursor leaves it.
class ModeloQtMinima : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setTabela(Tabela tabela);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The typed minimum of a row not yet written, if any.
    std::optional<QString> pendente(int linha) const;
    qint64 codigo(int linha) const;
    void gravado(int linha) { m_digitados.remove(linha); }

private:
    Tabela m_tabela;
    QHash<int, QString> m_digitados;
};

class TfrmEdicaoQtMinima : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmEdicaoQtMinima(QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;
    CampoNumero *edtLinhas = nullptr;
    QCheckBox *cbEstoque = nullptr;
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloQtMinima *modelo = nullptr;
    QSortFilterProxyModel *ordem = nullptr;

public slots:
    void Edit1Change();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Writes the row's typed minimum; false, with the refusal shown, when it could not.
    bool gravaLinha(int linha);
    QString m_ordem;
};
