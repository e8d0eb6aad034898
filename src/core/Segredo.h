#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Secrets kept in shared tables (the mail account's password) are sealed with AES-256-GCM under
// a key of the installation settings; other programs never see them in clear.
namespace Segredo {

// "aesgcm$" followed by base64 of nonce, cipher text and tag. The key has 32 bytes.
QString sela(const QString &texto, const QByteArray &chave);
bool selado(const QString &guardado);
// The clear text of a sealed value; a value stored before sealing existed comes back as it is.
// nullopt when the value was sealed under another key or was tampered with.
std::optional<QString> abre(const QString &guardado, const QByteArray &chave);

// The key of the settings file ("email/chave", base64). Without one, a new random key is made
// and written there, so the other workstations need a copy of that setting.
QByteArray chaveDaInstalacao(const QString &settingsFile);

} // namespace Segredo
