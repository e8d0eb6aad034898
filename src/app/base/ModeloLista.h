#pragma once

#include "Tabela.h"

#include <QAbstractTableModel>

class QTableView;

// A shown column of a list: the query's column and the grid's title.
struct ColunaLista {
    QString coluna;
    QString titulo;
    int largura = 0; // in pixels; 0 leaves the grid's own
    Qt::Alignment alinhamento = {}; // of the title and the cells; none keeps the grid's
};

// A read-only grid model over a Tabela: dates as dd/mm/yyyy, amounts with two decimals; the
// value as read under Qt::UserRole, for sorting.
class ModeloLista : public QAbstractTableModel {
public:
    ModeloLista(QList<ColunaLista> colunas, QObject *parent);

    void setTabela(Tabela tabela);
    const Tabela &tabela() const { return m_tabela; }
    // A column of the given line, also one that is not shown.
    QVariant valor(int linha, const QString &coluna) const { return m_tabela.valor(linha, coluna); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    const QList<ColunaLista> &colunas() const { return m_colunas; }

private:
    QList<ColunaLista> m_colunas;
    QList<int> m_posicoes; // position of each shown column in the Tabela
    Tabela m_tabela;
};

// Gives the grid's columns the widths their ColunaLista ask for.
void ajustaLarguras(QTableView *grade, const QList<ColunaLista> &colunas);

// The widths columns get in a space: each its wish when they all fit; otherwise the widest give way
// first, down to one common width, so short texts stay whole and every column stays in sight.
QList<int> largurasNoEspaco(const QList<int> &desejadas, int espaco);

// Sizes the grid's columns to their titles and contents within the grid's width, again each time
// its list is read or the grid changes size; the widths of the ColunaLista no longer hold. With
// `ultimaCede` the last column (free text) gives way first: it gets what the others leave.
void colunasAoConteudo(QTableView *grade, bool ultimaCede = false);

// A read-only grid over the list: whole rows chosen one at a time, black on white with the
// current row in bold, compact rows, the last column stretched, the columns' widths.
QTableView *gradeDaLista(QWidget *pai, ModeloLista *modelo, const QString &nome = QString());
// The same read-only look for a grid over another model.
void gradeSomenteLeitura(QTableView *grade);
