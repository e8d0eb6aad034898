#pragma once

#include "ContaEmail.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QObject>
#include <atomic>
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
// server cannot be reached). Blocks; returns an empty text on success, else the reason. A set
// `cancelar` ends the transfer.
QString transmite(const ContaEmail &conta, const std::atomic<bool> *cancelar = nullptr);

// Sends on a worker thread, so the window stays responsive. The send belongs to the application:
// a window that closes meanwhile does not cut it off, and a failure it no longer sees is told
// to the user by the application.
class EnvioEmail : public QObject {
    Q_OBJECT
public:
    explicit EnvioEmail(QObject *parent = nullptr);
    ~EnvioEmail() override;

    // Checks the attachments here, so a missing one throws to the caller and nothing is sent.
    void envia(const ContaEmail &conta);
    // Sends on the calling thread and returns what transmite returns; a missing attachment
    // throws as in envia.
    QString enviaAgora(const ContaEmail &conta);
    bool enviando() const;
    // Removes the file when this sender's send is over (at once when there is none).
    void apagaAoTerminar(const QString &arquivo);

signals:
    // Empty on success, else the reason the message was not sent.
    void concluido(const QString &erro);
};

// Cancels the sends still going and waits up to ms for them, then releases libcurl; true when
// none was left running. Quitting the application does this by itself.
bool encerraEnviosEmail(int ms);
