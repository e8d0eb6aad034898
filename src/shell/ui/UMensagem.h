#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class Database;

// The pop-up of one message to the employee. It goes away only through OK (or ESC), and going
// away stamps the message as read.
class TfrmMensagem : public QDialog {
    Q_OBJECT
public:
    TfrmMensagem(Database &db, qint64 codMensagem, const QString &mensagem, QWidget *parent = nullptr);

    QLabel *imgAviso = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *btnOK = nullptr;

public slots:
    void btnOKClick();
    // ESC and any other way of closing confirm the message as well.
    void reject() override;

private:
    Database &m_db;
    qint64 m_codMensagemAtual;
    QTimer *Timer1 = nullptr;
};
