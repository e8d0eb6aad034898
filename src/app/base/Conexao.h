#pragma once

#include "ConfigConexao.h"
#include "Database.h"
#include "Vigia.h"

#include <QString>

#include <chrono>
#include <future>
#include <memory>
#include <optional>

class ArquivoSysAusente : public std::runtime_error {
public:
    ArquivoSysAusente() : std::runtime_error("sys.txt not found") {}
};

// The program's single connection: where it points comes from the connection files, re-read
// before every connect; after every connect the services' stock is zeroed in every branch.
class Conexao {
public:
    Conexao(Database &db, ConfigConexao config, QString programFolder, QString workFolder);
    ~Conexao();
    Conexao(const Conexao &) = delete;
    Conexao &operator=(const Conexao &) = delete;

    // Applies the connection files to the settings. Throws ArquivoSysAusente when the server
    // file is in neither place (port and database are applied all the same).
    void UniConnection1BeforeConnect();
    void UniConnection1AfterConnect();

    // One connect attempt with the current password; true on success, else the server's answer
    // is kept in ultimoErro(). Throws only ArquivoSysAusente.
    bool conectar();
    // The start-up connect: once with the configured password, and once more with the fallback
    // only when the server refused that password (a server that is down is not tried twice).
    // The services' stock reset of this connect runs on a connection of its own on a second
    // thread, while the start goes on: aguardaZeragem() waits for it.
    bool conectarNaPartida();
    // Waits for the stock reset of the start-up connect; false when it failed (ultimoErro() says
    // why), which is a failed start-up connect. True when none is pending.
    bool aguardaZeragem();
    // What the server (or the client library) said when the last connect failed.
    QString ultimoErro() const { return m_ultimoErro; }

    enum class Resultado { Reconectado, Encerrar };
    // The connection was lost: two silent retries, then a question and one last try.
    Resultado UniConnection1ConnectionLost();

    // From now on a statement held by a server that stopped answering ends within about
    // espera + resposta (see VigiaConexao).
    void vigia(std::chrono::seconds espera, std::chrono::seconds resposta);
    // Whether the watcher cut the link since the last call: the server stopped answering.
    bool servidorParou() { return m_vigia && m_vigia->cortou(); }
    std::chrono::seconds limiteDeEspera() const { return m_vigia ? m_vigia->limite() : std::chrono::seconds(0); }

    Database &db() { return m_db; }
    const DbSettings &settings() const { return m_settings; }

private:
    Resultado reconecta();
    // One connect attempt; the stock reset runs on this connection only when zeraAqui.
    bool conecta(bool zeraAqui);

    // The outcome of the reset running beside the start: the error it ended on, if any.
    std::future<std::optional<DbError>> m_zeragem;
    std::unique_ptr<VigiaConexao> m_vigia;

    Database &m_db;
    ConfigConexao m_config;
    QString m_programFolder;
    QString m_workFolder;
    DbSettings m_settings;
    bool m_portaInvalida = false;
    QString m_ultimoErro;
    QString m_codigoUltimoErro;
};

// A failure message with the server's own words under it, when there are any.
QString comMensagemDoServidor(const QString &mensagem, const QString &servidor);
