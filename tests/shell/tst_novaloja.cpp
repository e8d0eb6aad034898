#include "ArquivosDaEstacao.h"
#include "DbFixture.h"
#include "Login.h"
#include "Migracoes.h"
#include "TestMain.h"
#include "TravaEsquema.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

// A new shop's database made by taliscar-cria-banco when the command is cut off (killed) or fails
// part of the way: what the commands say afterwards and where following them ends.
class TestNovaLoja : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void aCutOffCreationEndsInADatabaseAdminLogsInto_data();
    void aCutOffCreationEndsInADatabaseAdminLogsInto();
    void aFailedCreationLeavesTheServerAsItWas_data();
    void aFailedCreationLeavesTheServerAsItWas();

private:
    std::unique_ptr<DbFixture> fx;
    DbSettings loja; // the new shop's database, made and dropped by each case
};

namespace {

const QString Conta = QStringLiteral("nova_loja_conta");
const QString SenhaDaConta = QStringLiteral("Loja-9z-teste");
const QString SenhaDoAdmin = QStringLiteral("Ab1234%");

// A relay between a command and the test server. It reads the statements the command sends (the
// text of a query or of a statement being prepared) and, at the first that starts with `alvo`,
// kills the command (SIGKILL) or answers it with an error in place of the server; everything
// else, and every later connection, passes as it is.
class Rele {
public:
    enum class Acao { Mata, Falha };

    Rele(const DbSettings &servidor, const QString &alvo, Acao acao)
        : m_servidor(servidor), m_alvo(alvo.simplified().toUtf8()), m_acao(acao)
    {
        m_escuta = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (bind(m_escuta, reinterpret_cast<sockaddr *>(&a), n) != 0 || listen(m_escuta, 8) != 0 ||
            getsockname(m_escuta, reinterpret_cast<sockaddr *>(&a), &n) != 0)
            throw std::runtime_error("o relé não abriu sua porta");
        m_porta = ntohs(a.sin_port);
        m_aceita = std::thread([this] { aceita(); });
    }

    ~Rele()
    {
        m_fim = true;
        m_aceita.join();
        for (std::thread &t : m_pares)
            t.join();
        ::close(m_escuta);
    }

    int porta() const { return m_porta; }
    void alvoDoKill(qint64 pid) { m_pid = pid; }
    bool disparou() const { return m_disparou; }

private:
    void aceita()
    {
        while (!m_fim) {
            pollfd p{m_escuta, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                continue;
            const int cliente = accept(m_escuta, nullptr, nullptr);
            if (cliente < 0)
                continue;
            const int servidor = conectaServidor();
            if (servidor < 0) {
                ::close(cliente);
                continue;
            }
            m_pares.emplace_back([this, cliente, servidor] { serve(cliente, servidor); });
        }
    }

    int conectaServidor() const
    {
        addrinfo dica{};
        dica.ai_family = AF_UNSPEC;
        dica.ai_socktype = SOCK_STREAM;
        addrinfo *r = nullptr;
        if (getaddrinfo(m_servidor.host.toUtf8().constData(), QByteArray::number(m_servidor.port).constData(), &dica,
                        &r) != 0)
            return -1;
        int s = -1;
        for (addrinfo *i = r; i && s < 0; i = i->ai_next) {
            s = socket(i->ai_family, i->ai_socktype, i->ai_protocol);
            if (s >= 0 && ::connect(s, i->ai_addr, i->ai_addrlen) != 0) {
                ::close(s);
                s = -1;
            }
        }
        freeaddrinfo(r);
        return s;
    }

    static bool envia(int s, const QByteArray &dados)
    {
        qsizetype feito = 0;
        while (feito < dados.size()) {
            const ssize_t n = ::send(s, dados.constData() + feito, size_t(dados.size() - feito), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            feito += n;
        }
        return true;
    }

    // The server's error packet for a command: the first answer (sequence 1) of its exchange.
    static QByteArray erro()
    {
        QByteArray corpo("\xff", 1);
        corpo += char(1105 & 0xff);
        corpo += char(1105 >> 8);
        corpo += QByteArray("#HY000falha provocada pelo teste");
        QByteArray pacote;
        pacote += char(corpo.size() & 0xff);
        pacote += char((corpo.size() >> 8) & 0xff);
        pacote += char((corpo.size() >> 16) & 0xff);
        pacote += char(1);
        return pacote + corpo;
    }

    // Whether this packet from the command is the statement aimed at: a command packet (sequence 0)
    // of a query (3) or a prepare (22).
    bool ehOAlvo(const QByteArray &pacote)
    {
        if (m_disparou || pacote.size() < 5 || pacote.at(3) != 0)
            return false;
        const char comando = pacote.at(4);
        if (comando != 3 && comando != 22)
            return false;
        if (!QString::fromUtf8(pacote.mid(5)).simplified().toUtf8().startsWith(m_alvo))
            return false;
        std::lock_guard trava(m_trava);
        if (m_disparou)
            return false;
        m_disparou = true;
        return true;
    }

    void serve(int cliente, int servidor)
    {
        QByteArray doCliente;
        bool aberto = true;
        while (aberto && !m_fim) {
            pollfd p[2] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}};
            if (poll(p, 2, 50) <= 0)
                continue;
            char buf[65536];
            if (p[1].revents) {
                const ssize_t n = ::recv(servidor, buf, sizeof buf, 0);
                aberto = n > 0 && envia(cliente, QByteArray(buf, n));
            }
            if (aberto && p[0].revents) {
                const ssize_t n = ::recv(cliente, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                doCliente.append(buf, n);
                // Whole packets only: a 3-byte length, the sequence, the payload.
                while (aberto && doCliente.size() >= 4) {
                    const auto b = [&](int i) { return int(uchar(doCliente.at(i))); };
                    const int tamanho = b(0) | b(1) << 8 | b(2) << 16;
                    if (doCliente.size() < 4 + tamanho)
                        break;
                    const QByteArray pacote = doCliente.left(4 + tamanho);
                    doCliente.remove(0, 4 + tamanho);
                    if (!ehOAlvo(pacote)) {
                        aberto = envia(servidor, pacote);
                    } else if (m_acao == Acao::Falha) {
                        aberto = envia(cliente, erro());
                    } else {
                        if (m_pid > 0)
                            ::kill(pid_t(m_pid), SIGKILL);
                        aberto = false;
                    }
                }
            }
        }
        ::close(cliente);
        ::close(servidor);
    }

    DbSettings m_servidor;
    QByteArray m_alvo;
    Acao m_acao;
    int m_escuta = -1;
    int m_porta = 0;
    std::atomic<qint64> m_pid{0};
    std::atomic<bool> m_disparou{false};
    std::atomic<bool> m_fim{false};
    std::mutex m_trava;
    std::thread m_aceita;
    std::vector<std::thread> m_pares;
};

QString texto(const QString &relativo)
{
    QFile f(DbFixture::sourcePath(relativo));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("não foi possível ler " + relativo).toStdString());
    return QString::fromUtf8(f.readAll());
}

QString inicio(const QString &comando)
{
    return comando.simplified().left(80);
}

// The statement at each point of the creation where a test cuts it.
QString alvo(const QString &ponto)
{
    const QStringList tabelas = splitSqlScript(texto(QStringLiteral("src/db/schema.sql")));
    if (ponto == QLatin1String("tabelas"))
        return inicio(tabelas.at(tabelas.size() / 2));
    if (ponto == QLatin1String("migracoes")) {
        // A statement of a migration in the middle of the list that the schema does not also run,
        // so the cut falls among the migrations.
        QStringList doEsquema;
        for (const QString &c : tabelas)
            doEsquema << inicio(c);
        const QList<Migracao> migracoes = migracoesDaPasta(DbFixture::sourcePath(QStringLiteral("src/db/migrations")));
        for (qsizetype i = migracoes.size() / 2; i < migracoes.size(); ++i)
            for (const QString &c : splitSqlScript(QString::fromUtf8(migracoes.at(i).texto)))
                if (!doEsquema.contains(inicio(c)))
                    return inicio(c);
        throw std::runtime_error("nenhum comando de migração só dela");
    }
    if (ponto == QLatin1String("depois das migracoes"))
        return QStringLiteral("SET @senha_admin");
    const QStringList primeiroDia = splitSqlScript(texto(QStringLiteral("src/db/seed.sql")));
    return inicio(primeiroDia.at(primeiroDia.size() / 2));
}

using Saida = SaidaComando;

// A database command run while no other test changes a schema; `rele`, when given, learns its
// process to kill.
Saida executa(const QString &home, const QString &programa, const QByteArray &entrada = {}, Rele *rele = nullptr)
{
    const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
    return executaComando(home, programa, entrada, [&](qint64 pid) {
        if (rele)
            rele->alvoDoKill(pid);
    });
}

const QString CriaBanco = QStringLiteral(TALISCAR_CRIA_BANCO);
const QString AtualizaBanco = QStringLiteral(TALISCAR_ATUALIZA_BANCO);

} // namespace

void TestNovaLoja::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja = fx->settings();
    loja.database += QStringLiteral("_nova");
}

void TestNovaLoja::cleanup()
{
    const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
    fx->db().execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(loja.database));
    fx->db().execute(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(Conta));
}

namespace {

// The connection files of a workstation: through `porta` (the relay's or the server's), with the
// shop's own account when the database was made beforehand, else the tests' account.
void arquivos(const QString &home, const DbSettings &loja, int porta, bool feitoAntes)
{
    escreveArquivo(home, QStringLiteral("sys.txt"), loja.host + QStringLiteral("\r\n"));
    escreveArquivo(home, QStringLiteral("porta.txt"), QString::number(porta) + QStringLiteral("\r\n"));
    escreveArquivo(home, QStringLiteral("banco.txt"), loja.database + QStringLiteral("\r\n"));
    escreveArquivo(home, QStringLiteral("taliscar.ini"),
                   QStringLiteral("[banco]\nusuario=%1\nsenha=%2\n")
                       .arg(feitoAntes ? Conta : loja.user, feitoAntes ? SenhaDaConta : loja.password));
}

// What a shop's administrator does before the command, in the other way of step 1: an empty
// database and an account with every right on it.
void feitoPeloAdministrador(Database &db, const DbSettings &loja)
{
    const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
    db.execute(
        QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(loja.database));
    db.execute(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY '%2'").arg(Conta, SenhaDaConta));
    db.execute(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%'").arg(loja.database, Conta));
}

// The new-shop command run through a relay that kills it, or fails it, at `ponto`; `disparou`
// tells whether the relay met that statement.
Saida criaPeloRele(const QString &home, const DbSettings &loja, const QString &ponto, Rele::Acao acao, bool feitoAntes,
                   bool &disparou)
{
    Rele rele(loja, alvo(ponto), acao);
    arquivos(home, loja, rele.porta(), feitoAntes);
    const Saida s = executa(home, CriaBanco, SenhaDoAdmin.toUtf8() + '\n', &rele);
    disparou = rele.disparou();
    return s;
}

QStringList pontos()
{
    return {QStringLiteral("tabelas"), QStringLiteral("migracoes"), QStringLiteral("depois das migracoes"),
            QStringLiteral("primeiro dia")};
}

} // namespace

void TestNovaLoja::aCutOffCreationEndsInADatabaseAdminLogsInto_data()
{
    QTest::addColumn<QString>("ponto");
    QTest::addColumn<bool>("feitoAntes");
    // Each point once, the database made by the command and made beforehand taking turns.
    bool feitoAntes = false;
    for (const QString &ponto : pontos()) {
        QTest::addRow("%s, %s", qPrintable(ponto), feitoAntes ? "database made beforehand" : "database made by it")
            << ponto << feitoAntes;
        feitoAntes = !feitoAntes;
    }
}

void TestNovaLoja::aCutOffCreationEndsInADatabaseAdminLogsInto()
{
    QFETCH(QString, ponto);
    QFETCH(bool, feitoAntes);
    if (feitoAntes)
        feitoPeloAdministrador(fx->db(), loja);
    QTemporaryDir home;
    bool disparou = false;
    Saida s = criaPeloRele(home.path(), loja, ponto, Rele::Acao::Mata, feitoAntes, disparou);
    QVERIFY2(disparou, qPrintable(s.texto));
    QCOMPARE(s.codigo, -1); // killed
    arquivos(home.path(), loja, loja.port, feitoAntes);

    // The update refuses the unfinished database and names the remedy.
    s = executa(home.path(), AtualizaBanco);
    QCOMPARE(s.codigo, 1);
    QVERIFY2(s.texto.contains(QStringLiteral("ficou pela metade")) &&
                 s.texto.contains(QStringLiteral("taliscar-cria-banco")),
             qPrintable(s.texto));
    QVERIFY2(!s.texto.contains(QStringLiteral("em dia")) && !s.texto.contains(QStringLiteral("atualizado")),
             qPrintable(s.texto));

    // Following it: the new-shop command makes its own database again.
    s = executa(home.path(), CriaBanco, SenhaDoAdmin.toUtf8() + '\n');
    QVERIFY2(s.codigo == 0, qPrintable(s.texto));
    QVERIFY2(s.texto.contains(QStringLiteral("feito de novo")), qPrintable(s.texto));

    Database nova(QStringLiteral("nova-loja"));
    DbSettings comoLoja = loja;
    if (feitoAntes) {
        comoLoja.user = Conta;
        comoLoja.password = SenhaDaConta;
    }
    nova.open(comoLoja);
    Sessao sessao;
    QCOMPARE(entrar(nova, sessao, QStringLiteral("ADMIN"), SenhaDoAdmin), ResultadoLogin::Ok);
    QCOMPARE(sessao.UsuarioLogado, QStringLiteral("ADMIN"));
    QCOMPARE(nova.scalar(QStringLiteral("SELECT COUNT(*) FROM cadempresa")).toInt(), 1);
    QCOMPARE(nova.scalar(QStringLiteral("SELECT COUNT(*) FROM migracoes WHERE aplicada IS NULL")).toInt(), 0);
    QCOMPARE(nova.scalar(QStringLiteral("SELECT COUNT(*) FROM migracoes")).toInt(),
             migracoesDaPasta(DbFixture::sourcePath(QStringLiteral("src/db/migrations"))).size());

    // And from then on it is a shop's database like any other.
    s = executa(home.path(), AtualizaBanco);
    QVERIFY2(s.codigo == 0 && s.texto.contains(QStringLiteral("já está em dia")), qPrintable(s.texto));
    s = executa(home.path(), CriaBanco, QByteArrayLiteral("Outra1\n"));
    QVERIFY2(s.codigo == 1 && s.texto.contains(QStringLiteral("já existe")), qPrintable(s.texto));
    QCOMPARE(entrar(nova, sessao, QStringLiteral("ADMIN"), SenhaDoAdmin), ResultadoLogin::Ok);
}

void TestNovaLoja::aFailedCreationLeavesTheServerAsItWas_data()
{
    QTest::addColumn<QString>("ponto");
    QTest::addColumn<bool>("feitoAntes");
    QTest::newRow("tabelas, database made by it") << QStringLiteral("tabelas") << false;
    QTest::newRow("primeiro dia, database made beforehand") << QStringLiteral("primeiro dia") << true;
}

void TestNovaLoja::aFailedCreationLeavesTheServerAsItWas()
{
    QFETCH(QString, ponto);
    QFETCH(bool, feitoAntes);
    if (feitoAntes)
        feitoPeloAdministrador(fx->db(), loja);
    const auto bancos = [&] {
        QStringList nomes;
        for (const Row &r : fx->db().rows(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA "
                                                         "WHERE SCHEMA_NAME LIKE ? ORDER BY SCHEMA_NAME"),
                                          {loja.database + QLatin1Char('%')}))
            nomes << r.text(QStringLiteral("SCHEMA_NAME"));
        return nomes;
    };
    const auto direitos = [&] {
        QStringList linhas;
        if (feitoAntes)
            for (const Row &r : fx->db().rows(QStringLiteral("SHOW GRANTS FOR '%1'@'%'").arg(Conta)))
                linhas << r.text(QStringLiteral("Grants for %1@%").arg(Conta));
        return linhas;
    };
    const QStringList bancosAntes = bancos();
    const QStringList direitosAntes = direitos();

    QTemporaryDir home;
    bool disparou = false;
    Saida s = criaPeloRele(home.path(), loja, ponto, Rele::Acao::Falha, feitoAntes, disparou);
    QVERIFY2(disparou, qPrintable(s.texto));
    QCOMPARE(s.codigo, 1);
    QVERIFY2(s.texto.contains(QStringLiteral("falha provocada pelo teste")) &&
                 s.texto.contains(QStringLiteral("Nada foi deixado pela metade")),
             qPrintable(s.texto));
    QCOMPARE(bancos(), bancosAntes);
    QCOMPARE(direitos(), direitosAntes);
    if (feitoAntes)
        QCOMPARE(fx->db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?"),
                             {loja.database})
                     .toInt(),
                 0);

    // An empty database is none for the update to bring up to date.
    if (feitoAntes) {
        arquivos(home.path(), loja, loja.port, feitoAntes);
        s = executa(home.path(), AtualizaBanco);
        QVERIFY2(s.codigo == 1 && s.texto.contains(QStringLiteral("taliscar-cria-banco")), qPrintable(s.texto));
    }
}

TALISCAR_TEST(TestNovaLoja)
#include "tst_novaloja.moc"
