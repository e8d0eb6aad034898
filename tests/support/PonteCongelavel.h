#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

// A TCP relay on 127.0.0.1 to a server on 127.0.0.1 that can freeze as a hung machine does:
// while frozen it takes no new link (the system still completes it) and moves no byte either
// way. A freeze ends by itself after its limit, so a test whose statement is never cut fails
// instead of hanging.
class PonteCongelavel {
public:
    explicit PonteCongelavel(quint16 destino) : m_destino(destino)
    {
        m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = endereco(0);
        socklen_t n = sizeof a;
        if (m_escuta < 0 || ::bind(m_escuta, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
            ::listen(m_escuta, 16) != 0 || ::getsockname(m_escuta, reinterpret_cast<sockaddr *>(&a), &n) != 0)
            throw std::runtime_error("a ponte não conseguiu escutar");
        m_porta = ntohs(a.sin_port);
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
        ::close(m_escuta);
    }
    PonteCongelavel(const PonteCongelavel &) = delete;
    PonteCongelavel &operator=(const PonteCongelavel &) = delete;

    quint16 porta() const { return m_porta; }
    void congela(std::chrono::seconds limite)
    {
        m_descongela = std::chrono::steady_clock::now() + limite;
        m_congelada = true;
    }

private:
    static sockaddr_in endereco(quint16 porta)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(porta);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }

    void roda()
    {
        char buffer[65536];
        while (!m_fim) {
            if (m_congelada) {
                if (std::chrono::steady_clock::now() >= m_descongela.load())
                    m_congelada = false;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
                const int servidor = ::socket(AF_INET, SOCK_STREAM, 0);
                const sockaddr_in a = endereco(m_destino);
                if (cliente >= 0 && servidor >= 0 &&
                    ::connect(servidor, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0) {
                    m_pares.emplace_back(cliente, servidor);
                } else {
                    ::close(cliente);
                    ::close(servidor);
                }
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
                    vivo = lidos > 0 && ::send(para, buffer, size_t(lidos), MSG_NOSIGNAL) == lidos;
                }
                if (vivo) {
                    vivos.emplace_back(a, b);
                } else {
                    ::close(a);
                    ::close(b);
                }
            }
            m_pares = std::move(vivos);
        }
    }

    quint16 m_destino;
    int m_escuta = -1;
    quint16 m_porta = 0;
    std::atomic<bool> m_congelada{false}, m_fim{false};
    std::atomic<std::chrono::steady_clock::time_point> m_descongela{};
    std::vector<std::pair<int, int>> m_pares;
    std::thread m_linha;
};
