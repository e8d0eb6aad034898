/*
 * Declares the stock-history window and its product look-up dialog. The window keeps the resolved
 * product code in m_produto, apart from whatever text is in edtCodprod. It builds its queries from
 * a FiltroHistorico that is only forward-declared here.
 */
#pragma once

#include "ModeloLista.h"
#include "UEscolha.h"
#include "UModelo.h"

#include <optional>

struct FiltroHistorico;

class CampoData;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// The history's product look-up.
class TfrmBuscaProdHistorico : public TfrmEscolha {
    Q_OBJECT
public:
    explicit TfrmBuscaProdHistorico(QWidget *parent = nullptr);
    // When checked, the look-up searches by reference instead of by description.
    QRadioButton *rbReferencia = nullptr;

protected:
    Tabela leLista(const QString &texto) override;
};

// One product's stock movements in one branch over a period, with totals and a printout.
class TfrmHistoricoEstoqueFilial : public TfrmModelo {
    Q_OBJECT
public:
    // `filial`: the branch to start on (the transfer list's filter), if any.
    explicit TfrmHistoricoEstoqueFilial(QWidget *parent = nullptr, std::optional<qint64> filial = std::nullopt);

    QLineEdit *edtCodprod = nullptr;
    QLabel *lblDescricao = nullptr;
    QComboBox *lkpFIlial = nullptr;
    QCheckBox *cbFiltraFilial = nullptr;
    CampoData *dtInicio = nullptr;
    CampoData *dtFim = nullptr;
    QCheckBox *cbFiltraData = nullptr;
    QPushButton *btnPesquisa = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *lista = nullptr;
    QLabel *lblEntradas = nullptr;
    QLabel *lblSaidas = nullptr;
    QLabel *lblTotal = nullptr;
    QLabel *lblDiferencial = nullptr;

public slots:
    void edtCodprodExit();
    void btnPesquisaClick();
    void btnImprimirClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool filtro(FiltroHistorico &f) const;
    // Empty until the code field resolves to a product. While it is empty, searching clears the
    // grid and printing returns at once.
    std::optional<qint64> m_produto;
    // True while edtCodprodExit runs, so a nested call returns without doing anything.
    bool m_verificando = false;
};
