/*
 * Fetches the workstation's public address. The echo page's address is read from the settings
 * file, with a built-in default. A blocking GET with a 15-second limit fetches it, and only the
 * digits and dots of the answer are kept. The result is "ERRO" whenever the fetch fails.
 */
#include "Auxiliares.h"

#include "Paths.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QTimer>

namespace {

// A GET that waits for its answer; nullopt on any failure.
std::optional<QByteArray> busca(const QString &endereco, int segundos)
{
    QNetworkAccessManager rede;
    QNetworkRequest pedido{QUrl(endereco)};
    // Redirects are followed only when they are no less safe, so an https page is never redirected
    // to plain http.
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *resposta = rede.get(pedido);
    QEventLoop espera;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, resposta, &QNetworkReply::abort);
    QObject::connect(resposta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    limite.start(segundos * 1000);
    // The loop ends on the reply's finished signal. The timer's abort also emits finished, so this
    // returns at the latest after `segundos`, with an error that makes the result nullopt.
    espera.exec();
    const bool ok = resposta->error() == QNetworkReply::NoError;
    const QByteArray corpo = ok ? resposta->readAll() : QByteArray();
    resposta->deleteLater();
    if (!ok)
        return std::nullopt;
    return corpo;
}

} // namespace

QString ipDaResposta(const QString &resposta)
{
    QString ip;
    for (QChar c : resposta)
        if (c.isDigit() || c == QLatin1Char('.'))
            ip.append(c);
    return ip.trimmed();
}

QString ObtemIPExterno()
{
    QSettings ini(Paths::settingsFile(), QSettings::IniFormat);
    const QString endereco =
        ini.value(QStringLiteral("internet/enderecoIP"), QStringLiteral("https://api.ipify.org")).toString();
    const auto corpo = busca(endereco, 15);
    if (!corpo)
        return QStringLiteral("ERRO");
    return ipDaResposta(QString::fromUtf8(*corpo));
}
