#include "Segredo.h"

#include <QSettings>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <memory>
#include <stdexcept>

namespace Segredo {

namespace {

const QString Prefixo = QStringLiteral("aesgcm$");
constexpr int TamanhoNonce = 12;
constexpr int TamanhoTag = 16;
constexpr int TamanhoChave = 32;

using Contexto = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

unsigned char *bytes(QByteArray &b)
{
    return reinterpret_cast<unsigned char *>(b.data());
}

const unsigned char *bytes(const QByteArray &b)
{
    return reinterpret_cast<const unsigned char *>(b.constData());
}

void confereChave(const QByteArray &chave)
{
    if (chave.size() != TamanhoChave)
        throw std::invalid_argument("the sealing key must have 32 bytes");
}

} // namespace

QString sela(const QString &texto, const QByteArray &chave)
{
    confereChave(chave);
    const QByteArray claro = texto.toUtf8();
    QByteArray nonce(TamanhoNonce, '\0');
    if (RAND_bytes(bytes(nonce), TamanhoNonce) != 1)
        throw std::runtime_error("no random bytes for a nonce");
    QByteArray cifrado(claro.size(), '\0');
    QByteArray tag(TamanhoTag, '\0');
    Contexto ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0;
    int fim = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(chave), bytes(nonce)) != 1
        || EVP_EncryptUpdate(ctx.get(), bytes(cifrado), &n, bytes(claro), static_cast<int>(claro.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), bytes(cifrado) + n, &fim) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TamanhoTag, bytes(tag)) != 1)
        throw std::runtime_error("AES-GCM sealing failed");
    return Prefixo + QString::fromLatin1((nonce + cifrado + tag).toBase64());
}

bool selado(const QString &guardado)
{
    return guardado.startsWith(Prefixo);
}

std::optional<QString> abre(const QString &guardado, const QByteArray &chave)
{
    if (!selado(guardado))
        return guardado;
    if (chave.size() != TamanhoChave)
        return std::nullopt;
    const QByteArray tudo = QByteArray::fromBase64(guardado.mid(Prefixo.size()).toLatin1());
    if (tudo.size() < TamanhoNonce + TamanhoTag)
        return std::nullopt;
    const QByteArray nonce = tudo.left(TamanhoNonce);
    const QByteArray cifrado = tudo.mid(TamanhoNonce, tudo.size() - TamanhoNonce - TamanhoTag);
    QByteArray tag = tudo.right(TamanhoTag);
    QByteArray claro(cifrado.size(), '\0');
    Contexto ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0;
    int fim = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(chave), bytes(nonce)) != 1
        || EVP_DecryptUpdate(ctx.get(), bytes(claro), &n, bytes(cifrado), static_cast<int>(cifrado.size())) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TamanhoTag, bytes(tag)) != 1
        || EVP_DecryptFinal_ex(ctx.get(), bytes(claro) + n, &fim) != 1)
        return std::nullopt;
    return QString::fromUtf8(claro);
}

QByteArray chaveDaInstalacao(const QString &settingsFile)
{
    QSettings ini(settingsFile, QSettings::IniFormat);
    QByteArray chave = QByteArray::fromBase64(ini.value(QStringLiteral("email/chave")).toByteArray());
    if (chave.size() == TamanhoChave)
        return chave;
    chave = QByteArray(TamanhoChave, '\0');
    if (RAND_bytes(bytes(chave), TamanhoChave) != 1)
        throw std::runtime_error("no random bytes for a key");
    ini.setValue(QStringLiteral("email/chave"), QString::fromLatin1(chave.toBase64()));
    ini.sync();
    return chave;
}

} // namespace Segredo
