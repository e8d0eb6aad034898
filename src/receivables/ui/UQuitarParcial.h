#pragma once

#include "ModeloLista.h"
#include "Money.h"
#include "Row.h"
#include "UModelo.h"

class CampoValor;
class QComboBox;
class QLabel;
class QMenu;
class QTableView;

// "Quitar Parcial": part of a title received, the balance re-issued as a new open title; the
// customer's open credits applied to the title first.
class TfrmQuitarParcial : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmQuitarParcial(QWidget *parent = nullptr);

    QLabel *lblCliente = nullptr, *lblVencimento = nullptr, *lblValor = nullptr, *lblMoeda = nullptr,
           *lblSaldo = nullptr, *lblBanco = nullptr;
    CampoValor *Edit1 = nullptr; // "VALOR RECEBIDO"
    QComboBox *DBLookupComboBanco = nullptr;
    QComboBox *cbxMoeda = nullptr; // "MOEDA RECEBIMENTO"
    QTableView *gridCreditos = nullptr;
    ModeloLista *qryCredito = nullptr;
    QMenu *PopupCredito = nullptr;
    QPushButton *btnProcessar = nullptr;
    QPushButton *btnSair = nullptr;

    void Edit1Change();
    bool Edit1Exit();
    void AproveitarCrdito1Click();
    void btnProcessarClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostraTitulo(const Row &titulo);
    // The title read again by its own key after a credit; gone, settled or at 0,00 the user is
    // told (unless `jaDito` said it already) and the window closes.
    bool releTitulo(const QString &jaDito = QString());
    qint64 m_codrec = 0; // the title the window was opened on, never another

    Money m_valor;
};
