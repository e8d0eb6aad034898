#pragma once

#include "UModelo.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CampoNumero;

// The system parameters: codes of accounts, banks and tenders with their descriptions, the
// delivery days of a service order, the photos folder, the copies of the order printout and
// three switches. Edits the first parameter row whatever the session's company.
class TfrmParametros : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmParametros(QWidget *parent = nullptr);

    QPushButton *btnEditar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnSair = nullptr;
    QList<CampoNumero *> edtCodigo;   // edt1 .. edt15, in the order of camposCodigo()
    QList<QLabel *> lblDescricao;     // the description under each code
    CampoNumero *edtEntregaServico = nullptr;
    QLineEdit *DBEdit1 = nullptr;     // "Fotos:"
    CampoNumero *DBEdit2 = nullptr;   // "Qt. Vias OS"
    QCheckBox *rgChassi = nullptr;
    QCheckBox *cbDesconto = nullptr;
    QCheckBox *dbVendeMenorPreco = nullptr;

public slots:
    void btnEditarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();
    // Leaving code field i (0 for edt1).
    void edtExit(int i);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FormCreate();
    void mostraLinhas();
    void editando(bool sim);
    // The field that edits a column of the rows, for a refusal that names it.
    QWidget *campoDaColuna(const QString &coluna) const;
};
