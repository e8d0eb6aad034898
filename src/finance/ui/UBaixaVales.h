/*
 * Declares the voucher settlement window, whose list model, grid and read-only detail fields are
 * reached through public members.
 */
#pragma once

#include "ModeloLista.h"
#include "UModelo.h"

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// "Baixa de Vales": the open vouchers, latest due date first; settling one books its repayment.
class TfrmBaixaVales : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmBaixaVales(QWidget *parent = nullptr);

    QPushButton *btnQuitar = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    // Holds the rows of valesAQuitar. The grid's current row is the voucher that Quitar settles.
    ModeloLista *qryVales = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QLineEdit *edtCodVale = nullptr;
    QLineEdit *edtCodFunc = nullptr;
    QLineEdit *edtNome = nullptr;
    QLineEdit *edtDtVale = nullptr;
    QLineEdit *edtDtVenc = nullptr;
    QLineEdit *edtValor = nullptr;
    QPlainTextEdit *memHistorico = nullptr;

public slots:
    void btnQuitarClick();
    void btnSairClick();
    void DBGrid1DblClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // posiciona copies the current row into the detail fields, or clears them when there is none.
    void posiciona();
    // releLista reads the list again, selects its first row and refreshes the details.
    void releLista();
};
