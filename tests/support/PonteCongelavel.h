#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

// A relay to a server on this machine that can freeze as a hung machine does: while frozen it
// moves no byte either way, and a new link is taken (as the system would complete it) but held
// unanswered until the freeze ends. A freeze ends by itself after its limit, so a test whose
// statement is never cut fails instead of hanging. It relays TCP on 127.0.0.1, or a local
// socket: it then listens at a path of its own and relays to the server's socket.
class PonteCongelavel {
public:
    // TCP: listens on a free port of 127.0.0.1 and relays to `destino` there.
    explicit PonteCongelavel(quint16 destino) : m_familia(AF_INET)
    {
        sockaddr_in a = endereco(0);
        m_destinoTcp = endereco(destino);
        socklen_t n = sizeof a;
        m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
        if (m_escuta < 0 || ::bind(m_escuta, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
            ::listen(m_escuta, 16) != 0 || ::getsockname(m_escuta, reinterpret_cast<sockaddr *>(&a), &n) != 0)
            throw std::runtime_error("a ponte não conseguiu escutar");
        m_porta = ntohs(a.sin_port);
        m_linha = std::thread([this] { roda(); });
    }
    // Local socket: listens at `caminho` and relays to the server's socket at `destino`.
    PonteCongelavel(const QString &caminho, const QString &destino)
        : m_familia(AF_UNIX), m_caminho(QFile::encodeName(caminho)), m_destinoLocal(enderecoLocal(destino))
    {
        const sockaddr_un a = enderecoLocal(caminho);
        ::unlink(m_caminho.constData());
        m_escuta = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (m_escuta < 0 || ::bind(m_escuta, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0 ||
            ::listen(m_escuta, 16) != 0)
            throw std::runtime_error("a ponte não conseguiu escutar");
        m_linha = std::thread([this] { roda(); });
    }
    ~PonteCongelavel()
    {
        m_fim = true;
        m_linha.join();
        for (const auto &[a, b] : m_pares) {
            ::close(a);
            ::close(b);
        }
        for (const int r : m_retidas)
            ::close(r);
        ::close(m_escuta);
        if (!m_caminho.isEmpty())
            ::unlink(m_caminho.constData());
    }
    PonteCongelavel(const PonteCongelavel &) = delete;
    PonteCongelavel &operator=(const PonteCongelavel &) = delete;

    quint16 porta() const { return m_porta; }
    void congela(std::chrono::seconds limite)
    {
        m_descongela = std::chrono::steady_clock::now() + limite;
        m_congelada = true;
    }
    void descongela() { m_descongela = std::chrono::steady_clock::now(); }
    // New links taken while frozen, since the relay was made.
    int retidas() const { return m_totalRetidas; }
    // Closes every link it relays, both ends, as a network that lost them: the client and the
    // server each see their link end; what the relay already passed on stays passed on.
    void corta() { m_corta = true; }
    // Runs `antes` once, in the relay, right after it passed a client's next request on (the next
    // one that holds `trecho`, when given), and then closes every link before it passes anything
    // more, as corta does. With `respostas`, the relay first passes that many of the server's
    // packets in answer to it (the first answers of a request of several statements), and cuts
    // before the next one. Arm it again only once it has cut.
    void cortaAposOPedido(std::function<void()> antes, const QByteArray &trecho = {}, int respostas = 0)
    {
        m_aposOPedido = std::move(antes);
        m_trecho = trecho;
        m_respostas = respostas;
        m_armada = true;
    }
    // Whether the relay cut a link after passing the answers cortaAposOPedido asked it to pass.
    bool cortouNasRespostas() const { return m_cortouNasRespostas; }
    // Round trips, since the relay was made: each time a client sends after the server answered
    // it (requests sent one after another without waiting count once).
    int idas() const { return m_idas; }

private:
    static sockaddr_in endereco(quint16 porta)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(porta);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }
    static sockaddr_un enderecoLocal(const QString &caminho)
    {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const QByteArray c = QFile::encodeName(caminho);
        if (size_t(c.size()) >= sizeof a.sun_path)
            throw std::runtime_error("caminho de socket longo demais");
        std::memcpy(a.sun_path, c.constData(), size_t(c.size()));
        return a;
    }

    // A link to the server for a client's link, or -1.
    int ligaAoServidor() const
    {
        const int servidor = ::socket(m_familia, SOCK_STREAM, 0);
        const bool ligou =
            servidor >= 0 &&
            (m_familia == AF_INET
                 ? ::connect(servidor, reinterpret_cast<const sockaddr *>(&m_destinoTcp), sizeof m_destinoTcp)
                 : ::connect(servidor, reinterpret_cast<const sockaddr *>(&m_destinoLocal), sizeof m_destinoLocal)) ==
                0;
        if (!ligou && servidor >= 0)
            ::close(servidor);
        return ligou ? servidor : -1;
    }
    void adota(int cliente)
    {
        const int servidor = ligaAoServidor();
        if (servidor >= 0) {
            m_pares.emplace_back(cliente, servidor);
        } else {
            ::close(cliente);
        }
    }

    void roda()
    {
        char buffer[65536];
        while (!m_fim) {
            if (m_corta.exchange(false)) {
                for (const auto &[a, b] : std::exchange(m_pares, {})) {
                    ::close(a);
                    ::close(b);
                }
                m_respondido.clear();
                m_contando = -1;
            }
            if (m_congelada) {
                if (std::chrono::steady_clock::now() >= m_descongela.load()) {
                    m_congelada = false;
                    for (const int r : std::exchange(m_retidas, {}))
                        adota(r);
                    continue;
                }
                pollfd escuta{m_escuta, POLLIN, 0};
                if (::poll(&escuta, 1, 20) > 0 && (escuta.revents & POLLIN)) {
                    const int cliente = ::accept(m_escuta, nullptr, nullptr);
                    if (cliente >= 0) {
                        m_retidas.push_back(cliente);
                        ++m_totalRetidas;
                    }
                }
                continue;
            }
            std::vector<pollfd> fds{{m_escuta, POLLIN, 0}};
            for (const auto &[a, b] : m_pares) {
                fds.push_back({a, POLLIN, 0});
                fds.push_back({b, POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), 20) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                const int cliente = ::accept(m_escuta, nullptr, nullptr);
                if (cliente >= 0)
                    adota(cliente);
            }
            // The pairs polled; one accepted just now is read from the next round on.
            const size_t vistos = (fds.size() - 1) / 2;
            std::vector<std::pair<int, int>> vivos(m_pares.begin() + qsizetype(vistos), m_pares.end());
            for (size_t i = 0; i < vistos; ++i) {
                const auto [a, b] = m_pares[i];
                bool vivo = true;
                for (const auto &[de, para, fd] :
                     {std::tuple{a, b, fds[1 + 2 * i]}, std::tuple{b, a, fds[2 + 2 * i]}}) {
                    if (!vivo || !(fd.revents & (POLLIN | POLLHUP | POLLERR)))
                        continue;
                    const ssize_t lidos = ::recv(de, buffer, sizeof buffer, 0);
                    // The server's answer to the request the relay cuts after: only its first packets.
                    ssize_t passar = lidos;
                    bool cortaAgora = false;
                    if (lidos > 0 && de == b && m_contando == a) {
                        const qsizetype ate = contaPacotes(buffer, lidos);
                        if (ate >= 0) {
                            passar = ate;
                            cortaAgora = true;
                            m_contando = -1;
                            m_cortouNasRespostas = true;
                        }
                    }
                    vivo = lidos > 0 && ::send(para, buffer, size_t(passar), MSG_NOSIGNAL) == passar;
                    if (lidos > 0) {
                        bool &respondido = m_respondido[a];
                        if (de == a && respondido)
                            ++m_idas;
                        // What the test armed is read once the relay sees it armed.
                        const bool pedido =
                            de == a && m_armada.load() &&
                            (m_trecho.isEmpty() ? respondido
                                                : QByteArrayView(buffer, lidos).contains(QByteArrayView(m_trecho)));
                        if (pedido) {
                            m_armada = false;
                            if (m_respostas == 0) {
                                cortaAgora = true;
                            } else {
                                m_contando = a;
                                m_faltam = m_respostas;
                                m_cabecalhoLido = 0;
                                m_faltaCorpo = 0;
                            }
                        }
                        respondido = de == b;
                    }
                    if (cortaAgora) {
                        m_aposOPedido();
                        m_corta = true;
                    }
                }
                if (vivo) {
                    vivos.emplace_back(a, b);
                } else {
                    m_respondido.erase(a);
                    if (m_contando == a)
                        m_contando = -1;
                    ::close(a);
                    ::close(b);
                }
            }
            m_pares = std::move(vivos);
        }
    }

    // Counts the server's packets in `n` bytes of its answer: how many of the bytes end with the
    // packet that completes the count, or -1 when it is not complete within them.
    qsizetype contaPacotes(const char *dados, qsizetype n)
    {
        for (qsizetype i = 0; i < n;) {
            if (m_faltaCorpo == 0) {
                m_cabecalho[m_cabecalhoLido++] = uchar(dados[i++]);
                if (m_cabecalhoLido < 4)
                    continue;
                m_cabecalhoLido = 0;
                m_faltaCorpo =
                    qsizetype(m_cabecalho[0]) | qsizetype(m_cabecalho[1]) << 8 | qsizetype(m_cabecalho[2]) << 16;
            } else {
                const qsizetype toma = std::min(m_faltaCorpo, n - i);
                i += toma;
                m_faltaCorpo -= toma;
            }
            if (m_faltaCorpo == 0 && m_cabecalhoLido == 0 && --m_faltam == 0)
                return i;
        }
        return -1;
    }

    int m_familia;
    QByteArray m_caminho;
    sockaddr_in m_destinoTcp{};
    sockaddr_un m_destinoLocal{};
    int m_escuta = -1;
    quint16 m_porta = 0;
    std::atomic<bool> m_congelada{false}, m_fim{false}, m_corta{false}, m_armada{false};
    std::function<void()> m_aposOPedido;
    QByteArray m_trecho;
    int m_respostas = 0;
    // The client link whose answer is being counted, how many packets are still to pass, and
    // where in a packet the count stands.
    int m_contando = -1;
    int m_faltam = 0;
    uchar m_cabecalho[4] = {};
    int m_cabecalhoLido = 0;
    qsizetype m_faltaCorpo = 0;
    std::atomic<std::chrono::steady_clock::time_point> m_descongela{};
    std::atomic<int> m_totalRetidas{0};
    std::atomic<int> m_idas{0};
    std::atomic<bool> m_cortouNasRespostas{false};
    // Per client link: whether the server sent last.
    std::unordered_map<int, bool> m_respondido;
    std::vector<std::pair<int, int>> m_pares;
    std::vector<int> m_retidas;
    std::thread m_linha;
};
