#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

// Secrets the shop database must keep (the mail account's password) are stored sealed with
// AES-256-GCM under a key of the installation, never in clear.
// Sealed form: "aesgcm$<nonce, base64>$<cipher text and tag, base64>".
namespace Segredo {

// A sealed value that does not open: altered, or sealed under another key.
class ErroSegredo : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An empty text stays empty: there is nothing to hide.
QString sela(const QString &texto, const QByteArray &chave);
// The clear text of a sealed value. A value that is not sealed is an old clear-text one
// and comes back as it is, so it can be sealed at its next save. Throws ErroSegredo.
QString abre(const QString &guardado, const QByteArray &chave);
bool selado(const QString &guardado);

// The installation's key: "chaveEmail" of section [seguranca] of the settings file. When it is
// absent, sealing makes one from random bytes and saves it there (readable by the owner only);
// opening refuses, since a new key cannot open what another workstation sealed.
QByteArray chaveDaInstalacao(const QString &settingsFile, bool criaSeFaltar);
// The same with the installation settings file beside the program.
QString sela(const QString &texto);
QString abre(const QString &guardado);

} // namespace Segredo
