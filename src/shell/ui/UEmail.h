#pragma once

#include "Email.h"
#include "UModelo.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class QTabWidget;
class EnvioEmail;

// Sends a report just saved as PDF (ArquivoRelatorioPDF, AssuntoEmail) by e-mail with the
// account of the company's parameter row, which the window also lets the user keep.
class TfrmEnvioEmail : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmEnvioEmail(QWidget *parent = nullptr);

    QLineEdit *edPara = nullptr;
    QLineEdit *edAssunto = nullptr;
    QTabWidget *pgc1 = nullptr;
    QPlainTextEdit *MemoTEXTO = nullptr;
    QListWidget *ListBox1 = nullptr;
    QLineEdit *edtCC = nullptr;
    QLineEdit *edtBCC = nullptr;
    QCheckBox *chkReturnReciept = nullptr;
    QCheckBox *cbUsarTXT = nullptr;
    QCheckBox *cbUsarHTML = nullptr;
    QCheckBox *cbUsarThread = nullptr; // unticked: the window sends in the foreground
    QComboBox *cbbDefaultCharset = nullptr;
    QComboBox *cbbIdeCharSet = nullptr;
    QLineEdit *edSMTP = nullptr;
    QLineEdit *edPOP3 = nullptr;
    QLineEdit *edEMail = nullptr;
    QLineEdit *edUserName = nullptr;
    QLineEdit *edPassword = nullptr;
    QLineEdit *edtPorta = nullptr;
    QCheckBox *chkTLS = nullptr;
    QCheckBox *chkSSL = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QButtonGroup *RadioGroup1 = nullptr; // authentication: NONE, DAFAULT, SASL
    QButtonGroup *RadioGroup2 = nullptr; // TLS kind: IMPLICITO, REQUERIDO, EXPLICITO, NÃO SUPORTADO
    QPushButton *btnAtualizar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnENVIAR = nullptr;
    QPushButton *btnSair = nullptr;
    QLabel *lblSituacao = nullptr;

public slots:
    void btnENVIARClick();
    void btnSalvarClick();
    void btnAtualizarClick();
    void btnSairClick();
    void ComboBox1Change(int indice);
    void InserirAnexos1Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CarregaConfiguracaoEmail();
    void enviado(const QString &erro);

    Row m_empresa;
    QString m_senhaGuardada;
    EnvioEmail *m_envio = nullptr;
};
