#pragma once

#include "ModeloLista.h"
#include "MovimentoCaixa.h"
#include "UModelo.h"

#include <QComboBox>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QGridLayout;
class CampoValor;

// The session's user, cash account and branch, who make the entry.
QuemLanca quemLancaMovimento();

// An employee lookup whose list is read again each time it is opened with the mouse.
class ComboFuncionarios : public QComboBox {
    Q_OBJECT
public:
    ComboFuncionarios(Database &db, const TipoMovimento &tipo, QWidget *parent);
    void carrega();
    std::optional<qint64> codfunc() const;
    void showPopup() override;

private:
    Database &m_db;
    const TipoMovimento &m_tipo;
};

// The frame of the withdrawal and supply windows: the entry tab, the list of the open till with
// its delete and reprint, and the way out through "Sair [ESC]", which saves or gives up the entry.
class TfrmMovimentoCaixa : public TfrmModelo {
    Q_OBJECT
public:
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr; // "Detalhes da Nova"
    QWidget *TabSheet2 = nullptr; // "Listagem"
    ComboFuncionarios *DBLookupComboBox1 = nullptr;
    CampoValor *campoValor = nullptr;
    QLineEdit *DBEdit2 = nullptr;
    ComboFuncionarios *DBLookupComboBox2 = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryLista = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QPushButton *btnSair = nullptr;

    // The entry as the tab holds it. Throws Recusa for an amount that does not read.
    DadosMovimento dados() const;

public slots:
    void btnSairClick();
    void ExcluirLancamentoClick();
    void ImprimirReciboClick();

protected:
    TfrmMovimentoCaixa(QWidget *parent, const TipoMovimento &tipo, const QString &titulo, const QString &barra,
                       const QString &rotuloFunc, const QString &rotuloCaixa, const QString &excluir,
                       const QString &imprimir);
    // The grid of the entry tab, for the window's own controls.
    QGridLayout *gradeEntrada() const { return m_grade; }
    void atualizaLista();

    // Saves the entry; returns its key. Throws Recusa.
    virtual qint64 salva(const DadosMovimento &d) = 0;
    // The entry given up.
    virtual void descarta() {}

    const TipoMovimento &m_tipo;

private:
    std::optional<qint64> chaveListada() const;
    void imprime(qint64 chave, bool lista);

    QGridLayout *m_grade = nullptr;
};
