#pragma once

#include "Database.h"

#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Keeps a station from waiting without a word on a database server that stopped answering: the
// link's read limit is ten minutes, so that a long report finishes, and a frozen server (a
// cluster node whose machine hangs) would hold the user that long. While the thread that owns
// the connection has not come back to its event loop for `espera`, a link of the watcher's own
// asks the server for a plain answer; when none comes within `resposta`, the connection's link
// is cut, and the statement that waits fails at once as a lost link does (the event boundary
// then tells the user and reconnects). A server that answers, however long its statement takes,
// is left alone. Made and used on the connection's thread.
class VigiaConexao {
public:
    VigiaConexao(Database &db, std::chrono::seconds espera, std::chrono::seconds resposta);
    ~VigiaConexao();
    VigiaConexao(const VigiaConexao &) = delete;
    VigiaConexao &operator=(const VigiaConexao &) = delete;

    // Whether the watcher cut the link since the last call.
    bool cortou();
    // How long a statement waits, at most, on a server that does not answer.
    std::chrono::seconds limite() const { return m_espera + m_resposta; }

private:
    // The link as the watcher's thread sees it: which socket, what tells it from any other, and
    // where it points.
    struct Ligacao {
        qintptr soquete = -1;
        QByteArray identidade;
        DbSettings settings;
    };
    void bate();
    void vigia();

    Database &m_db;
    const std::chrono::seconds m_espera, m_resposta;
    QTimer m_batida;
    std::mutex m_mutex;
    std::condition_variable m_acorda;
    std::chrono::steady_clock::time_point m_ultimaBatida;
    std::optional<Ligacao> m_ligacao;
    bool m_cortou = false;
    bool m_fim = false;
    std::thread m_vigia;
};

// Whether a server answers a new link and a plain statement within `segundos`; an error the
// server gives (a refused login, a node not ready) is an answer too.
bool servidorResponde(const DbSettings &settings, std::chrono::seconds segundos);
