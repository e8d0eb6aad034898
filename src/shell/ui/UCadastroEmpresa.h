#pragma once

#include <QDialog>
#include <QHash>
#include <optional>

class QLineEdit;
class QPushButton;
class QTabWidget;
struct CampoEmpresa;

// The company register: the first company of the installation, its tax data, address,
// partners and accountant. A plain window of its own, not the base window.
class TfrmCadastroEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCadastroEmpresa(QWidget *parent = nullptr);

    QPushButton *btnAlterar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnSair = nullptr;
    QPushButton *btnCancelar = nullptr;
    QTabWidget *PageControl1 = nullptr;
    // The field of each column of cadempresa.
    QLineEdit *campo(const QString &coluna) const { return m_campos.value(coluna); }

public slots:
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();
    // The checks on leaving the CNPJ, CPF and founding date fields.
    void campoExit(const QString &coluna);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FormCreate();
    void mostraEmpresa();
    void habilitaCampos(bool sim);
    QVariant valorDoCampo(const CampoEmpresa &campo) const;

    QHash<QString, QLineEdit *> m_campos;
    std::optional<qint64> m_codempresa;
};
