#include "Vigia.h"

#include <QSqlDriver>

#include <errmsg.h>
#include <mysql.h>

#ifdef _WIN32
#include <winsock2.h>
using TamanhoEndereco = int;
constexpr int CorteTotal = SD_BOTH;
#else
#include <sys/socket.h>
#include <sys/stat.h>
constexpr int CorteTotal = SHUT_RDWR;
#endif

namespace {

// The client library's link under Qt's connection, as Database reads it.
MYSQL *ligacaoVigiada(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || (qstrcmp(v.typeName(), "MYSQL*") != 0 && qstrcmp(v.typeName(), "st_mysql*") != 0))
        return nullptr;
    return *static_cast<MYSQL *const *>(v.constData());
}

// What tells a socket from every other open one, also from a later one given the same number.
#ifdef _WIN32
// Its two ends: a TCP link's are its own while it is open.
bool identidade(qintptr soquete, QByteArray &id)
{
    sockaddr_storage endereco{};
    TamanhoEndereco tamanho = sizeof endereco;
    if (getsockname(my_socket(soquete), reinterpret_cast<sockaddr *>(&endereco), &tamanho) != 0)
        return false;
    id = QByteArray(reinterpret_cast<const char *>(&endereco), qsizetype(tamanho));
    tamanho = sizeof endereco;
    if (getpeername(my_socket(soquete), reinterpret_cast<sockaddr *>(&endereco), &tamanho) != 0)
        return false;
    id += QByteArray(reinterpret_cast<const char *>(&endereco), qsizetype(tamanho));
    return true;
}
#else
// Its inode: the ends do not tell links to a local server apart (a local socket's client end has
// no name, and every link has the same peer).
bool identidade(qintptr soquete, QByteArray &id)
{
    struct stat s {};
    if (::fstat(int(soquete), &s) != 0 || !S_ISSOCK(s.st_mode))
        return false;
    id = QByteArray(reinterpret_cast<const char *>(&s.st_dev), sizeof s.st_dev) +
         QByteArray(reinterpret_cast<const char *>(&s.st_ino), sizeof s.st_ino);
    return true;
}
#endif

} // namespace

bool servidorResponde(const DbSettings &settings, std::chrono::seconds segundos)
{
    MYSQL *mysql = mysql_init(nullptr);
    if (!mysql)
        return true; // nothing to ask with: no reason to cut
    const unsigned int limite = unsigned(segundos.count());
    mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &limite);
    mysql_options(mysql, MYSQL_OPT_READ_TIMEOUT, &limite);
    mysql_options(mysql, MYSQL_OPT_WRITE_TIMEOUT, &limite);
    const QByteArray host = settings.host.toUtf8(), usuario = settings.user.toUtf8(),
                     senha = settings.password.toUtf8();
    bool responde = mysql_real_connect(mysql, host.constData(), usuario.constData(), senha.constData(), nullptr,
                                       unsigned(settings.port), nullptr, 0) != nullptr;
    if (responde && mysql_query(mysql, "SELECT 1") == 0) {
        if (MYSQL_RES *r = mysql_store_result(mysql))
            mysql_free_result(r);
    } else if (mysql_errno(mysql) >= CR_MIN_ERROR && mysql_errno(mysql) <= CR_MAX_ERROR) {
        // The client's own errors: no link, or no answer on it.
        responde = false;
    } else {
        responde = true;
    }
    mysql_close(mysql);
    return responde;
}

VigiaConexao::VigiaConexao(Database &db, std::chrono::seconds espera, std::chrono::seconds resposta)
    : m_db(db), m_espera(espera), m_resposta(resposta), m_ultimaBatida(std::chrono::steady_clock::now())
{
    bate();
    QObject::connect(&m_batida, &QTimer::timeout, [this] { bate(); });
    m_batida.start(std::chrono::milliseconds(500));
    m_vigia = std::thread([this] { vigia(); });
}

VigiaConexao::~VigiaConexao()
{
    {
        const std::lock_guard trava(m_mutex);
        m_fim = true;
    }
    m_acorda.notify_all();
    m_vigia.join();
}

bool VigiaConexao::cortou()
{
    const std::lock_guard trava(m_mutex);
    return std::exchange(m_cortou, false);
}

void VigiaConexao::bate()
{
    // The connection is read only here, on its own thread; the watcher sees what was published.
    std::optional<Ligacao> ligacao;
    if (MYSQL *mysql = m_db.isOpen() ? ligacaoVigiada(m_db.handle()) : nullptr) {
        Ligacao l;
        l.soquete = qintptr(mysql_get_socket(mysql));
        l.settings = m_db.settings();
        if (identidade(l.soquete, l.identidade))
            ligacao = std::move(l);
    }
    const std::lock_guard trava(m_mutex);
    m_ultimaBatida = std::chrono::steady_clock::now();
    m_ligacao = std::move(ligacao);
}

void VigiaConexao::vigia()
{
    mysql_thread_init();
    std::unique_lock trava(m_mutex);
    auto ultimaPergunta = std::chrono::steady_clock::time_point();
    while (!m_fim) {
        m_acorda.wait_for(trava, std::chrono::milliseconds(250));
        const auto agora = std::chrono::steady_clock::now();
        if (m_fim || !m_ligacao || agora - m_ultimaBatida < m_espera || agora - ultimaPergunta < m_espera)
            continue;
        // The connection's thread is held: the server is asked, once per `espera` while it lasts.
        const Ligacao ligacao = *m_ligacao;
        const auto batidaAntes = m_ultimaBatida;
        ultimaPergunta = agora;
        trava.unlock();
        const bool responde = servidorResponde(ligacao.settings, m_resposta);
        trava.lock();
        if (responde || m_fim || m_ultimaBatida != batidaAntes)
            continue;
        // Still held, on the same link: the number may have been given to another socket since.
        QByteArray id;
        if (identidade(ligacao.soquete, id) && id == ligacao.identidade) {
            ::shutdown(my_socket(ligacao.soquete), CorteTotal);
            m_cortou = true;
        }
    }
    trava.unlock();
    mysql_thread_end();
}
