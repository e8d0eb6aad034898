#include "Conexao.h"

#include "ConnectionFiles.h"
#include "Prompts.h"

#include <QSqlQuery>
#include <QStringList>
#include <QThread>

namespace {

constexpr unsigned long PausaEntreTentativasMs = 1000;
// Stock rows zeroed per statement, so a long-neglected database still gets short statements.
constexpr qsizetype LinhasPorZeragem = 500;

// Services hold no stock. A plain read (it locks nothing) finds the rows still off zero, so the
// usual connect, with none, writes and locks nothing; each row found is zeroed only while it is
// still a service's and still off zero.
void zeraEstoqueServicos(Database &db)
{
    QSqlQuery fora = db.exec(QStringLiteral("SELECT estoquef.codestfil FROM cadprod "
                                            "JOIN estoquef ON estoquef.codprod = cadprod.codprod "
                                            "WHERE cadprod.revenda = 'N' AND estoquef.qt <> 0"));
    QVariantList linhas;
    while (fora.next())
        linhas.append(fora.value(0));
    for (qsizetype i = 0; i < linhas.size(); i += LinhasPorZeragem) {
        const QVariantList lote = linhas.mid(i, LinhasPorZeragem);
        const QStringList marcas(lote.size(), QStringLiteral("?"));
        // Led by the rows found, through their key: no other stock row or service is read, and
        // so none is locked.
        db.execute(QStringLiteral("UPDATE estoquef FORCE INDEX (PRIMARY) "
                                  "STRAIGHT_JOIN cadprod ON cadprod.codprod = estoquef.codprod "
                                  "SET estoquef.qt = 0 WHERE estoquef.codestfil IN (%1) "
                                  "AND cadprod.revenda = 'N' AND estoquef.qt <> 0")
                       .arg(marcas.join(QLatin1Char(','))),
                   lote);
    }
}

} // namespace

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
    zeraEstoqueServicos(m_db);
}

Conexao::~Conexao()
{
    if (m_zeragem.valid())
        m_zeragem.wait();
}

bool Conexao::conectar()
{
    return conecta(true);
}

bool Conexao::conecta(bool zeraAqui)
{
    // A connect of its own resets the stock again: a reset still running beside the start is
    // waited for, not raced, and what it ended on no longer counts.
    if (m_zeragem.valid())
        m_zeragem.wait();
    m_zeragem = {};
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
        if (zeraAqui)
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
    if (!conecta(false)) {
        // 1045: access denied for this user and password.
        if (m_codigoUltimoErro != QLatin1String("1045") || m_config.senhaAlternativa.isEmpty())
            return false;
        m_settings.password = m_config.senhaAlternativa;
        if (!conecta(false))
            return false;
    }
    // At scale the reset's read walks every service's stock rows, about as long as the rest of
    // the start: on a link of its own (a connection serves only the thread that opened it) it
    // runs while the main window finishes and the login window is made.
    m_zeragem = std::async(std::launch::async,
                           [settings = m_settings, nome = QStringLiteral("zeragem-%1").arg(quintptr(this))]()
                               -> std::optional<DbError> {
                               Database db(nome);
                               try {
                                   db.open(settings);
                                   zeraEstoqueServicos(db);
                               } catch (const DbError &e) {
                                   return e;
                               }
                               return std::nullopt;
                           });
    return true;
}

bool Conexao::aguardaZeragem()
{
    if (!m_zeragem.valid())
        return true;
    const std::optional<DbError> erro = m_zeragem.get();
    if (!erro)
        return true;
    m_ultimoErro = erro->serverMessage();
    m_codigoUltimoErro = erro->code();
    return false;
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
