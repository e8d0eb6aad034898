#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class CampoValor;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

// The product look-up that F7 opens: the live products searched six ways, with stock, price
// and section; notes a stock-out asked by a customer and leads to the stock per branch.
class TfrmConsultaProdutos : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmConsultaProdutos(QWidget *parent = nullptr);

    QButtonGroup *RadioGroup1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QLabel *Label5 = nullptr;
    QPushButton *btnEstoque = nullptr;
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *lista = nullptr;
    QSortFilterProxyModel *ordem = nullptr;
    QFrame *pnlFalta = nullptr;
    QLabel *lblFaltaProduto = nullptr;
    QLabel *lblFaltaEstoque = nullptr;
    CampoValor *edtQtdeFalta = nullptr;
    QPushButton *btnFalta = nullptr;
    QFrame *pnlImagem = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *lblImagemProduto = nullptr;

    // A column of the grid's current row.
    QVariant valorAtual(const QString &coluna) const;

public slots:
    void RadioGroup1Click();
    void Edit1Change();
    void DBGrid1TitleClick(int coluna);
    void btnEstoqueClick();
    void btnSairClick();
    void INFORMARFALTANOESTOQUE1Click();
    void btnFaltaClick();
    void AdvGlowButton2Click();
    void ImagemdoProduto1Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void criaPaineis();
    void fechaPainel(QFrame *painel);
    QString m_ordem; // "coluna ASC" or "coluna DESC"
};
