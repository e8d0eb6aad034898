/*
 * Seals text with AES-256-GCM under a 32-byte key and opens it back, as the text "aesgcm$", the
 * base64 nonce, "$" and the base64 cipher text with its tag. The installation's key is kept as hex
 * in the settings file: chaveDaInstalacao reads it, and creates and saves one only when asked to.
 * The one-argument sela and abre join the two, so sealing may create the key but opening never
 * does. Failures throw ErroSegredo.
 */
#include "Segredo.h"

#include "GravaConfiguracao.h"
#include "Paths.h"

#include <QSettings>
#include <QStringList>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Segredo {

namespace {

// selado recognises a sealed value by this prefix and exactly two "$"; base64 never writes "$", so
// the split in abre always gives three parts.
const QString Prefixo = QStringLiteral("aesgcm$");
// 32 bytes is AES-256's key size, 12 bytes the GCM nonce set below, and 16 bytes the tag written
// after the cipher text.
constexpr int TamanhoChave = 32;
constexpr int TamanhoNonce = 12;
constexpr int TamanhoTag = 16;

using Contexto = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Contexto novoContexto()
{
    // The unique_ptr frees the context on every way out, the throws of sela and abre included.
    Contexto ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        throw ErroSegredo("sem memória para a cifra");
    return ctx;
}

const unsigned char *u(const QByteArray &b)
{
    return reinterpret_cast<const unsigned char *>(b.constData());
}

// The writable overload lets OpenSSL write into a QByteArray's own buffer through data().
unsigned char *u(QByteArray &b)
{
    return reinterpret_cast<unsigned char *>(b.data());
}

void confereChave(const QByteArray &chave)
{
    if (chave.size() != TamanhoChave)
        throw ErroSegredo("chave de tamanho errado");
}

} // namespace

bool selado(const QString &guardado)
{
    // "aesgcm$a$b" counts as sealed; "aesgcm$a" has one "$" and abre returns it unchanged as an
    // old clear-text value.
    return guardado.startsWith(Prefixo) && guardado.count(QLatin1Char('$')) == 2;
}

QString sela(const QString &texto, const QByteArray &chave)
{
    confereChave(chave);
    if (texto.isEmpty())
        return QString();
    const QByteArray claro = texto.toUtf8();
    // Each sealing draws a new nonce, so the same text sealed twice gives two different strings.
    QByteArray nonce(TamanhoNonce, '\0');
    if (RAND_bytes(u(nonce), TamanhoNonce) != 1)
        throw ErroSegredo("sem bytes aleatórios");
    // GCM's output is as long as its input; the 16 extra bytes take the tag, fetched into the
    // buffer after the n + fim bytes.
    QByteArray cifrado(claro.size() + TamanhoTag, '\0');
    int n = 0, fim = 0;
    Contexto ctx = novoContexto();
    // The nonce length is set on a context that has only the cipher; the key and nonce come in the
    // second init call. Any step that fails throws, and nothing partial is returned.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TamanhoNonce, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, u(chave), u(nonce)) != 1
        || EVP_EncryptUpdate(ctx.get(), u(cifrado), &n, u(claro), static_cast<int>(claro.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), u(cifrado) + n, &fim) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TamanhoTag, u(cifrado) + n + fim) != 1)
        throw ErroSegredo("falha ao selar");
    // For a 5-byte UTF-8 text, n + fim is 5 and the buffer keeps 21 bytes.
    cifrado.truncate(n + fim + TamanhoTag);
    return Prefixo + QString::fromLatin1(nonce.toBase64()) + QLatin1Char('$') + QString::fromLatin1(cifrado.toBase64());
}

QString abre(const QString &guardado, const QByteArray &chave)
{
    confereChave(chave);
    if (!selado(guardado))
        return guardado;
    const QStringList partes = guardado.split(QLatin1Char('$'));
    const QByteArray nonce = QByteArray::fromBase64(partes.at(1).toLatin1());
    QByteArray cifrado = QByteArray::fromBase64(partes.at(2).toLatin1());
    // A nonce of the wrong length, or data too short to hold a tag, is refused before OpenSSL is
    // called.
    if (nonce.size() != TamanhoNonce || cifrado.size() < TamanhoTag)
        throw ErroSegredo("valor selado malformado");
    // The last 16 bytes are the tag; what is left is the cipher text alone.
    QByteArray tag = cifrado.right(TamanhoTag);
    cifrado.chop(TamanhoTag);
    QByteArray claro(cifrado.size() + 1, '\0');
    int n = 0, fim = 0;
    Contexto ctx = novoContexto();
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TamanhoNonce, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, u(chave), u(nonce)) != 1
        || EVP_DecryptUpdate(ctx.get(), u(claro), &n, u(cifrado), static_cast<int>(cifrado.size())) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TamanhoTag, u(tag)) != 1
        || EVP_DecryptFinal_ex(ctx.get(), u(claro) + n, &fim) != 1)
        throw ErroSegredo("o valor selado não confere com a chave da instalação");
    claro.truncate(n + fim);
    return QString::fromUtf8(claro);
}

QByteArray chaveDaInstalacao(const QString &settingsFile, bool criaSeFaltar)
{
    const QString nome = QStringLiteral("seguranca/chaveEmail");
    {
        // The reader lives only in this block, so it is gone before gravaConfiguracao writes the
        // same file.
        const QSettings ini(settingsFile, QSettings::IniFormat);
        const QString guardada = ini.value(nome).toString();
        if (!guardada.isEmpty()) {
            // A sound key is 64 hex digits giving 32 bytes; both lengths are checked.
            const QByteArray chave = QByteArray::fromHex(guardada.toLatin1());
            // A damaged key must not be silently replaced: what it sealed would be lost.
            if (chave.size() != TamanhoChave || guardada.size() != 2 * TamanhoChave)
                throw ErroSegredo("a chave [seguranca] chaveEmail do arquivo de configuração está danificada");
            return chave;
        }
    }
    // Opening never makes a key: a new one could not open what another workstation sealed.
    if (!criaSeFaltar)
        throw ErroSegredo("falta a chave [seguranca] chaveEmail no arquivo de configuração desta estação; "
                          "copie-a da estação onde a senha foi gravada");
    QByteArray chave(TamanhoChave, '\0');
    if (RAND_bytes(u(chave), TamanhoChave) != 1)
        throw ErroSegredo("sem bytes aleatórios");
    // When the write fails this throws, so nothing is ever sealed under a key the file does not
    // hold.
    if (!gravaConfiguracao(settingsFile,
                           [&](QSettings &ini) { ini.setValue(nome, QString::fromLatin1(chave.toHex())); }))
        throw ErroSegredo("não foi possível gravar a chave no arquivo de configuração");
    return chave;
}

QString sela(const QString &texto)
{
    return sela(texto, chaveDaInstalacao(Paths::settingsFile(), true));
}

QString abre(const QString &guardado)
{
    // The key is looked up only for a sealed value, so an old clear-text value opens even where
    // this station has no key.
    return selado(guardado) ? abre(guardado, chaveDaInstalacao(Paths::settingsFile(), false)) : guardado;
}

} // namespace Segredo
