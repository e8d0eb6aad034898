#include "Conexao.h"

#include "ConnectionFiles.h"
#include "Prompts.h"

#include <QSettings>
#include <QThread>

namespace {

constexpr unsigned long PausaEntreTentativasMs = 1000;

} // namespace

ConfigConexao ConfigConexao::ler(const QString &settingsFile)
{
    QSettings ini(settingsFile, QSettings::IniFormat);
    ConfigConexao c;
    c.usuario = ini.value(QStringLiteral("banco/usuario"), c.usuario).toString();
    c.senha = ini.value(QStringLiteral("banco/senha"), c.senha).toString();
    c.senhaAlternativa = ini.value(QStringLiteral("banco/senhaAlternativa"), c.senhaAlternativa).toString();
    return c;
}

Conexao::Conexao(Database &db, ConfigConexao config, QString programFolder, QString workFolder)
    : m_db(db), m_config(std::move(config)), m_programFolder(std::move(programFolder)),
      m_workFolder(std::move(workFolder))
{
    m_settings.user = m_config.usuario;
    m_settings.password = m_config.senha;
}

void Conexao::UniConnection1BeforeConnect()
{
    const ConnectionFiles files = readConnectionFiles(m_programFolder, m_workFolder);
    m_portaInvalida = files.portUnreadable;
    if (files.port)
        m_settings.port = *files.port;
    if (files.database)
        m_settings.database = *files.database;
    if (!files.server)
        throw ArquivoSysAusente();
    m_settings.host = *files.server;
}

void Conexao::UniConnection1AfterConnect()
{
    // Rows already at 0 are left alone: the same result without rewriting and locking every
    // service's stock row at each start of each workstation.
    m_db.execute(QStringLiteral("UPDATE cadprod, estoquef SET estoquef.qt=0 "
                                "WHERE cadprod.revenda='N' and cadprod.codprod=estoquef.codprod AND estoquef.qt <> 0"));
}

bool Conexao::conectar()
{
    UniConnection1BeforeConnect();
    m_ultimoErro.clear();
    m_codigoUltimoErro.clear();
    if (m_portaInvalida) {
        // A port the files cannot express is a failed connect.
        m_ultimoErro = QStringLiteral("a porta do arquivo porta.txt não é um número válido");
        return false;
    }
    try {
        m_db.open(m_settings);
        UniConnection1AfterConnect();
    } catch (const DbError &e) {
        // A link that cannot even reset the services' stock is no working connection.
        m_ultimoErro = e.serverMessage();
        m_codigoUltimoErro = e.code();
        m_db.close();
        return false;
    }
    return true;
}

bool Conexao::conectarNaPartida()
{
    if (conectar())
        return true;
    // 1045: access denied for this user and password.
    if (m_codigoUltimoErro != QLatin1String("1045"))
        return false;
    m_settings.password = m_config.senhaAlternativa;
    return conectar();
}

QString comMensagemDoServidor(const QString &mensagem, const QString &servidor)
{
    return servidor.isEmpty() ? mensagem : mensagem + QStringLiteral("\n\n") + servidor;
}

Conexao::Resultado Conexao::UniConnection1ConnectionLost()
{
    try {
        return reconecta();
    } catch (const ArquivoSysAusente &) {
        prompts().warning(QStringLiteral("Arquivo SYS.TXT não encontrado"));
        m_db.close();
        return Resultado::Encerrar;
    }
}

Conexao::Resultado Conexao::reconecta()
{
    if (conectar())
        return Resultado::Reconectado;
    // A server that is restarting needs a moment: the second try waits a little.
    QThread::msleep(PausaEntreTentativasMs);
    if (conectar())
        return Resultado::Reconectado;
    if (!prompts().question(comMensagemDoServidor(QStringLiteral("Não é possível conectar o banco de dados. Deseja "
                                                                 "tentar conectar ao banco de dados mais uma vez?"),
                                                  m_ultimoErro)))
        return Resultado::Encerrar;
    if (conectar())
        return Resultado::Reconectado;
    prompts().warning(comMensagemDoServidor(QStringLiteral("Não é possível conectar o banco de dados"), m_ultimoErro));
    m_db.close();
    return Resultado::Encerrar;
}
