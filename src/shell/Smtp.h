#pragma once

#include "ContaEmail.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QObject>
#include <memory>
#include <stdexcept>

// A message that cannot be put together, such as an attachment that cannot be read.
class ErroEmail : public std::runtime_error {
public:
    explicit ErroEmail(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// The message's header lines (sender, recipients, subject, identity, priority, reading
// confirmation), names and subject in encoded words when they are not plain ASCII. The MIME
// structure under them (text, HTML alternative, attachments in base64) is made by libcurl.
QByteArrayList cabecalhos(const ContaEmail &conta);

// Throws ErroEmail when an attachment cannot be read, so nothing is sent.
void confereAnexos(const ContaEmail &conta);

// Composes and sends the message over SMTP (TLS as the account says, up to 3 attempts while the
// server cannot be reached). Blocks; returns an empty text on success, else the reason.
QString transmite(const ContaEmail &conta);

// Sends on a worker thread, so the window stays responsive, and reports on the thread that
// owns it. A send outlives its sender: closing the window does not cut it off.
class EnvioEmail : public QObject {
    Q_OBJECT
public:
    explicit EnvioEmail(QObject *parent = nullptr);
    ~EnvioEmail() override;

    // Composes here, so a missing attachment throws to the caller and nothing is sent.
    void envia(const ContaEmail &conta);

signals:
    // Empty on success, else the reason the message was not sent.
    void concluido(const QString &erro);

private:
    struct Canal;
    std::shared_ptr<Canal> m_canal;
};
