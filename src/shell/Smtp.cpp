#include "Smtp.h"

#include "Prompts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <curl/curl.h>
#include <mutex>
#include <thread>

namespace {

// The text in the message's character set; one Qt cannot convert to gives UTF-8.
QByteArray codifica(const QString &texto, const QString &charset)
{
    const auto encoding = QStringConverter::encodingForName(charset.toLatin1().constData());
    if (!encoding)
        return texto.toUtf8();
    QStringEncoder codificador(*encoding);
    return codificador.encode(texto);
}

bool asciiSimples(const QString &texto)
{
    for (const QChar c : texto) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// A header text: as it is when plain ASCII, else RFC 2047 encoded words short enough to fold.
QByteArray textoDeCabecalho(const QString &texto, const QString &charset)
{
    if (asciiSimples(texto))
        return texto.toLatin1();
    QByteArrayList palavras;
    for (qsizetype i = 0; i < texto.size();) {
        qsizetype n = std::min<qsizetype>(20, texto.size() - i);
        if (n > 1 && texto.at(i + n - 1).isHighSurrogate())
            --n;
        palavras.append("=?" + charset.toLatin1() + "?B?" + codifica(texto.mid(i, n), charset).toBase64() + "?=");
        i += n;
    }
    return palavras.join("\r\n ");
}

// An address as it goes into a header or an SMTP command: a line break or any other control
// character would start a header or a command of its own.
QByteArray soEndereco(const QString &email)
{
    QString limpo;
    for (const QChar c : email) {
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            limpo.append(c);
    }
    return limpo.trimmed().toUtf8();
}

// The right-hand side of the Message-ID: the sender's domain when it is a plain host name
// (letters, digits, dots and hyphens), else a fixed one. The sender comes from the database.
QByteArray dominioDoId(const QString &remetente)
{
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]{0,252}[A-Za-z0-9])?$"));
    const QString dominio = QString::fromUtf8(soEndereco(remetente)).section(QLatin1Char('@'), 1);
    if (!remetente.contains(QLatin1Char('@')) || !host.match(dominio).hasMatch())
        return QByteArrayLiteral("taliscar");
    return dominio.toLatin1();
}

QByteArray enderecos(const QStringList &lista)
{
    QByteArrayList partes;
    for (const QString &email : lista)
        partes.append(soEndereco(email));
    return partes.join(", ");
}

QByteArray endereco(const QString &nome, const QString &email, const QString &charset)
{
    if (nome.isEmpty())
        return soEndereco(email);
    QByteArray exibido;
    if (asciiSimples(nome)) {
        QString aspas = nome;
        aspas.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        exibido = '"' + aspas.toLatin1() + '"';
    } else {
        exibido = textoDeCabecalho(nome, charset);
    }
    return exibido + " <" + soEndereco(email) + '>';
}

QString linhasCrLf(const QString &texto)
{
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QByteArray tipoDoAnexo(const QString &arquivo)
{
    return QFileInfo(arquivo).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0
               ? QByteArrayLiteral("application/pdf")
               : QByteArrayLiteral("application/octet-stream");
}

QString motivo(CURLcode codigo, const ContaEmail &conta, const char *detalhe)
{
    QString texto;
    switch (codigo) {
    case CURLE_LOGIN_DENIED:
        texto = QStringLiteral("O servidor de e-mail recusou o usuário ou a senha.");
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        texto = QStringLiteral("Servidor de e-mail não encontrado: %1.").arg(conta.servidor);
        break;
    case CURLE_COULDNT_CONNECT:
        texto = QStringLiteral("Não foi possível conectar ao servidor de e-mail %1, porta %2.")
                    .arg(conta.servidor)
                    .arg(conta.porta);
        break;
    case CURLE_USE_SSL_FAILED:
        texto = QStringLiteral("O servidor de e-mail não aceitou a conexão segura (TLS).");
        break;
    default:
        texto = QString::fromUtf8(curl_easy_strerror(codigo));
        break;
    }
    if (detalhe && *detalhe)
        texto += QStringLiteral("\n(%1)").arg(QString::fromUtf8(detalhe).trimmed());
    return texto;
}

bool valeTentarDeNovo(CURLcode codigo)
{
    // Only failures before anything was sent: a time-out could come after the message was taken.
    return codigo == CURLE_COULDNT_CONNECT || codigo == CURLE_COULDNT_RESOLVE_HOST;
}

} // namespace

QByteArrayList cabecalhos(const ContaEmail &conta)
{
    const QString &cs = conta.charset;
    QByteArrayList h;
    h.append("Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
    h.append("From: " + endereco(conta.nomeRemetente, conta.remetente, cs));
    h.append("To: " + enderecos(conta.para));
    if (!conta.copia.isEmpty())
        h.append("Cc: " + enderecos(conta.copia));
    if (!conta.responderPara.isEmpty())
        h.append("Reply-To: " + soEndereco(conta.responderPara));
    h.append("Subject: " + textoDeCabecalho(conta.assunto, cs));
    h.append("Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@'
             + dominioDoId(conta.remetente) + '>');
    if (conta.prioridadeAlta) {
        h.append("X-Priority: 1 (Highest)");
        h.append("Importance: High");
    }
    if (conta.confirmacaoLeitura)
        h.append("Disposition-Notification-To: " + soEndereco(conta.remetente));
    return h;
}

void confereAnexos(const ContaEmail &conta)
{
    for (const QString &arquivo : conta.anexos) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw ErroEmail(QStringLiteral("Não foi possível ler o anexo %1").arg(arquivo));
    }
}

namespace {

// The message's body and attachments as libcurl's MIME parts of the handle that sends them:
// a text part (or text and HTML as alternatives) and every attachment, each in base64.
class Corpo {
public:
    Corpo(CURL *c, const ContaEmail &conta) : m_mime(curl_mime_init(c))
    {
        const QByteArray charset = conta.charset.toLatin1();
        const QByteArray texto = codifica(linhasCrLf(conta.corpo), conta.charset);
        if (conta.html.isEmpty()) {
            parte(m_mime, texto, "text/plain; charset=" + charset);
        } else {
            curl_mime *alternativas = curl_mime_init(c);
            parte(alternativas, texto, "text/plain; charset=" + charset);
            parte(alternativas, codifica(linhasCrLf(conta.html), conta.charset), "text/html; charset=" + charset);
            curl_mimepart *p = curl_mime_addpart(m_mime);
            curl_mime_subparts(p, alternativas); // owned by the part from here on
            curl_mime_type(p, "multipart/alternative");
        }
        for (const QString &arquivo : conta.anexos) {
            const QString nome = QFileInfo(arquivo).fileName();
            curl_mimepart *p = curl_mime_addpart(m_mime);
            curl_mime_filedata(p, QFile::encodeName(arquivo).constData());
            curl_mime_type(p, tipoDoAnexo(arquivo).constData());
            curl_mime_encoder(p, "base64");
            // The file's own name, in UTF-8 as the standard for parameters has it.
            curl_slist *disposicao = curl_slist_append(
                nullptr, ("Content-Disposition: attachment; filename*=UTF-8''" + nome.toUtf8().toPercentEncoding())
                             .constData());
            curl_mime_headers(p, disposicao, 1);
        }
    }
    ~Corpo() { curl_mime_free(m_mime); }
    Corpo(const Corpo &) = delete;
    Corpo &operator=(const Corpo &) = delete;
    curl_mime *mime() const { return m_mime; }

private:
    static void parte(curl_mime *mime, const QByteArray &dados, const QByteArray &tipo)
    {
        curl_mimepart *p = curl_mime_addpart(mime);
        curl_mime_data(p, dados.constData(), static_cast<size_t>(dados.size()));
        curl_mime_type(p, tipo.constData());
        curl_mime_encoder(p, "base64");
    }
    curl_mime *m_mime;
};

// Called by libcurl while it works: a non-zero answer ends the transfer.
int cancelada(void *flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<std::atomic<bool> *>(flag)->load() ? 1 : 0;
}

} // namespace

QString transmite(const ContaEmail &conta, const std::atomic<bool> *cancelar)
{
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return QStringLiteral("Não foi possível iniciar o envio de e-mail.");
    CURL *c = curl.get();
    // Port 465 speaks TLS from the first byte, whichever of the two boxes is ticked.
    const bool tlsDesdeInicio = (conta.ssl || conta.tls) && conta.porta == 465;
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(tlsDesdeInicio ? QStringLiteral("smtps") : QStringLiteral("smtp"), conta.servidor)
                               .arg(conta.porta)
                               .toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    if (!tlsDesdeInicio && (conta.ssl || conta.tls))
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    const QByteArray usuario = conta.usuario.toUtf8();
    const QByteArray senha = conta.senha.toUtf8();
    if (conta.autentica && !conta.usuario.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }
    const QByteArray de = '<' + soEndereco(conta.remetente) + '>';
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> destinos(nullptr, &curl_slist_free_all);
    for (const QString &para : conta.para + conta.copia + conta.copiaOculta) {
        const QByteArray rcpt = '<' + soEndereco(para) + '>';
        destinos.reset(curl_slist_append(destinos.release(), rcpt.constData()));
    }
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, destinos.get());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> linhas(nullptr, &curl_slist_free_all);
    for (const QByteArray &linha : cabecalhos(conta))
        linhas.reset(curl_slist_append(linhas.release(), linha.constData()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, linhas.get());
    const Corpo corpo(c, conta);
    curl_easy_setopt(c, CURLOPT_MIMEPOST, corpo.mime());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    if (cancelar) {
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &cancelada);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool> *>(cancelar));
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // A stalled link gives up after a minute without a byte; a slow one may take its time.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    char detalhe[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detalhe);

    CURLcode codigo = CURLE_OK;
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        detalhe[0] = '\0';
        codigo = curl_easy_perform(c);
        if (codigo == CURLE_OK)
            return QString();
        if (!valeTentarDeNovo(codigo) || (cancelar && *cancelar))
            break;
    }
    return motivo(codigo, conta, detalhe);
}

namespace {

// One send in flight: its thread, the flag that cancels it, and who waits for its result.
struct Envio {
    std::thread linha;
    std::atomic<bool> cancelar{false};
    std::atomic<bool> terminou{false};
    QPointer<EnvioEmail> dono;
    QString assunto;
    QStringList apagarDepois; // files to remove once the send is over (the report's PDF)
};

// The sends of the whole program. A result reaches the window that asked for it, or, when that
// window is gone, the user through a message; quitting cancels what is still going, waits a
// little for it, and only then releases libcurl.
class EnviosEmail : public QObject {
public:
    static EnviosEmail &instancia()
    {
        static EnviosEmail *envios = [] {
            auto *e = new EnviosEmail(QCoreApplication::instance());
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, e,
                             [e] { e->encerra(EsperaAoSair); });
            return e;
        }();
        return *envios;
    }

    QString agora(const ContaEmail &conta)
    {
        iniciaCurl();
        confereAnexos(conta);
        return transmite(conta);
    }

    void inicia(EnvioEmail *dono, const ContaEmail &conta)
    {
        iniciaCurl();
        confereAnexos(conta);
        auto envio = std::make_shared<Envio>();
        envio->dono = dono;
        envio->assunto = conta.assunto;
        Envio *bruto = envio.get();
        m_envios.append(envio);
        envio->linha = std::thread([this, bruto, conta] {
            const QString erro = transmite(conta, &bruto->cancelar);
            {
                const std::lock_guard<std::mutex> trava(m_mutex);
                bruto->terminou = true;
            }
            m_fim.notify_all();
            QMetaObject::invokeMethod(this, [this, bruto, erro] { conclui(bruto, erro); }, Qt::QueuedConnection);
        });
    }

    bool emAndamento(const EnvioEmail *dono) const
    {
        return std::any_of(m_envios.cbegin(), m_envios.cend(),
                           [dono](const std::shared_ptr<Envio> &e) { return e->dono == dono; });
    }

    void apagaAoTerminar(const EnvioEmail *dono, const QString &arquivo)
    {
        for (const auto &e : m_envios)
            if (e->dono == dono) {
                e->apagarDepois.append(arquivo);
                return;
            }
        QFile::remove(arquivo);
    }

    // Cancels every send and waits up to `ms` for them; true when none is left running.
    bool encerra(int ms)
    {
        for (const auto &e : m_envios)
            e->cancelar = true;
        {
            std::unique_lock<std::mutex> trava(m_mutex);
            m_fim.wait_for(trava, std::chrono::milliseconds(ms), [this] {
                return std::all_of(m_envios.cbegin(), m_envios.cend(),
                                   [](const std::shared_ptr<Envio> &e) { return e->terminou.load(); });
            });
        }
        bool todos = true;
        for (const auto &e : m_envios) {
            if (e->terminou) {
                e->linha.join();
                for (const QString &arquivo : std::as_const(e->apagarDepois))
                    QFile::remove(arquivo);
            } else {
                // Still in a system call past the wait: it ends with the process.
                e->linha.detach();
                todos = false;
            }
        }
        m_envios.clear();
        if (todos && m_curlIniciado)
            curl_global_cleanup();
        m_curlIniciado = m_curlIniciado && !todos;
        return todos;
    }

    static constexpr int EsperaAoSair = 3000;

private:
    using QObject::QObject;

    void iniciaCurl()
    {
        if (!m_curlIniciado && curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw ErroEmail(QStringLiteral("Não foi possível iniciar o envio de e-mail."));
        m_curlIniciado = true;
    }

    void conclui(Envio *envio, const QString &erro)
    {
        const auto it = std::find_if(m_envios.begin(), m_envios.end(),
                                     [envio](const std::shared_ptr<Envio> &e) { return e.get() == envio; });
        if (it == m_envios.end())
            return; // already joined by encerra
        const std::shared_ptr<Envio> e = *it;
        m_envios.erase(it);
        e->linha.join();
        for (const QString &arquivo : std::as_const(e->apagarDepois))
            QFile::remove(arquivo);
        if (e->dono)
            emit e->dono->concluido(erro);
        else if (!erro.isEmpty())
            prompts().error(QStringLiteral("O e-mail \"%1\" não foi enviado.\n%2").arg(e->assunto, erro));
    }

    QList<std::shared_ptr<Envio>> m_envios;
    std::mutex m_mutex;
    std::condition_variable m_fim;
    bool m_curlIniciado = false;
};

} // namespace

EnvioEmail::EnvioEmail(QObject *parent) : QObject(parent) {}

EnvioEmail::~EnvioEmail() = default;

void EnvioEmail::envia(const ContaEmail &conta)
{
    EnviosEmail::instancia().inicia(this, conta);
}

QString EnvioEmail::enviaAgora(const ContaEmail &conta)
{
    return EnviosEmail::instancia().agora(conta);
}

bool EnvioEmail::enviando() const
{
    return EnviosEmail::instancia().emAndamento(this);
}

void EnvioEmail::apagaAoTerminar(const QString &arquivo)
{
    EnviosEmail::instancia().apagaAoTerminar(this, arquivo);
}

bool encerraEnviosEmail(int ms)
{
    return EnviosEmail::instancia().encerra(ms);
}

#include "moc_Smtp.cpp"
