#include "ArquivosDaEstacao.h"
#include "DbFixture.h"
#include "Falhas.h"
#include "Login.h"
#include "Migracoes.h"
#include "NovaLoja.h"
#include "PasswordHash.h"
#include "TestMain.h"
#include "TravaEsquema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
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
    void everyStatementEndsInAShopOrARefusal_data();
    void everyStatementEndsInAShopOrARefusal();
    void aCutAtTheEndOfTheSetUp_data();
    void aCutAtTheEndOfTheSetUp();
    void cutTwiceThenFailedOnADatabaseMadeBeforehand();
    void aMarkedDatabaseWithShopRowsIsNeverDropped();
    void aMarkIsRefusedOrMadeAnewByWhatItNames_data();
    void aMarkIsRefusedOrMadeAnewByWhatItNames();
    void twoRunsAtOnceOneMakesIt();
    void twoTakeoversOfADeadRunOneMakesIt();
    void aRunTakenOverLeavesTheOtherRunsWork();

private:
    std::unique_ptr<DbFixture> fx;
    DbSettings loja;       // the new shop's database, made and dropped by each case
    QString senhaGuardada; // the stored form of SenhaDoAdmin
    ArquivosDaLoja arquivos;
};

namespace {

const QString Conta = QStringLiteral("nova_loja_conta");
const QString SenhaDaConta = QStringLiteral("Loja-9z-teste");
const QString SenhaDoAdmin = QStringLiteral("Ab1234%");

// A relay between a command and the test server. It reads the statements the command sends (the
// text of a query or of a statement being prepared) and, at the first that starts with `alvo`,
// kills the command (SIGKILL), answers it with an error in place of the server, or cuts the
// command's links there as a kill would (the statement never reaches the server, and no later
// connection gets through); everything else passes as it is. Or it holds each statement (a
// query, a prepare or a run of a prepared one) before it reaches the server, until the test
// lets it go: the moment where a cut would fall, seen from beside the command.
class Rele {
public:
    enum class Acao { Mata, Falha, Corta, Pausa };

    // `vez`: the statement aimed at is the vez-th that starts with `alvo`.
    Rele(const DbSettings &servidor, const QString &alvo, Acao acao, int vez = 1)
        : m_servidor(servidor), m_alvo(alvo.simplified().toUtf8()), m_acao(acao), m_vez(vez)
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
        {
            std::lock_guard trava(m_trava);
            m_fim = true;
        }
        m_mudou.notify_all();
        m_aceita.join();
        for (std::thread &t : m_pares)
            t.join();
        ::close(m_escuta);
    }

    int porta() const { return m_porta; }
    void alvoDoKill(qint64 pid) { m_pid = pid; }
    bool disparou() const { return m_disparou; }

    // Pausa: the number of the statement held now (from 0), once one is held; nothing when
    // `acabou` turned true first. A minute without either is a stuck command.
    std::optional<int> esperaPausa(const std::atomic<bool> &acabou)
    {
        std::unique_lock trava(m_trava);
        QElapsedTimer espera;
        espera.start();
        while (m_retida <= m_liberada) {
            if (acabou)
                return std::nullopt;
            if (espera.hasExpired(60000))
                throw std::runtime_error("o comando parou sem terminar");
            m_mudou.wait_for(trava, std::chrono::milliseconds(20));
        }
        return m_retida;
    }
    // The text of the statement held (a query or a prepare; empty for a run of a prepared one).
    QString retido()
    {
        std::lock_guard trava(m_trava);
        return m_textoRetido;
    }
    // Lets the held statement go on.
    void libera()
    {
        {
            std::lock_guard trava(m_trava);
            m_liberada = m_retida;
        }
        m_mudou.notify_all();
    }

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
            if (m_acao == Acao::Corta && m_disparou) {
                ::close(cliente);
                continue;
            }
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

    // Whether this packet from the command is a statement: a command packet (sequence 0) of a
    // query (3), a prepare (22) or a run of a prepared statement (23).
    static bool ehComando(const QByteArray &pacote)
    {
        return pacote.size() >= 5 && pacote.at(3) == 0 &&
               (pacote.at(4) == 3 || pacote.at(4) == 22 || pacote.at(4) == 23);
    }

    // Holds a statement until the test lets it go.
    void retem(const QByteArray &pacote)
    {
        std::unique_lock trava(m_trava);
        m_textoRetido = pacote.at(4) == 23 ? QString() : QString::fromUtf8(pacote.mid(5)).simplified();
        const int n = ++m_retida;
        m_mudou.notify_all();
        m_mudou.wait(trava, [&] { return m_liberada >= n || m_fim; });
    }

    // Whether this packet from the command is the statement aimed at: a command packet (sequence 0)
    // of a query (3) or a prepare (22).
    bool ehOAlvo(const QByteArray &pacote)
    {
        if (m_acao == Acao::Pausa)
            return false;
        if (m_disparou || pacote.size() < 5 || pacote.at(3) != 0)
            return false;
        const char comando = pacote.at(4);
        if (comando != 3 && comando != 22)
            return false;
        if (!QString::fromUtf8(pacote.mid(5)).simplified().toUtf8().startsWith(m_alvo))
            return false;
        std::lock_guard trava(m_trava);
        if (m_disparou || --m_vez > 0)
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
                    if (m_acao == Acao::Pausa && ehComando(pacote))
                        retem(pacote);
                    if (m_acao == Acao::Corta && m_disparou) {
                        aberto = false; // the command's other links go with it
                    } else if (!ehOAlvo(pacote)) {
                        aberto = envia(servidor, pacote);
                    } else if (m_acao == Acao::Falha) {
                        aberto = envia(cliente, erro());
                    } else if (m_acao == Acao::Corta) {
                        aberto = false;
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
    int m_vez;
    QString m_textoRetido;
    int m_escuta = -1;
    int m_porta = 0;
    std::atomic<qint64> m_pid{0};
    std::atomic<bool> m_disparou{false};
    std::atomic<bool> m_fim{false};
    std::mutex m_trava;
    std::condition_variable m_mudou;
    int m_retida = -1;   // the last statement held
    int m_liberada = -1; // the last one let go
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
    if (ponto == QLatin1String("a marca"))
        return QStringLiteral("CREATE TABLE `criacao_inacabada`");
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
    senhaGuardada = PasswordHash::make(SenhaDoAdmin);
    arquivos = {texto(QStringLiteral("src/db/schema.sql")),
                migracoesDaPasta(DbFixture::sourcePath(QStringLiteral("src/db/migrations"))),
                texto(QStringLiteral("src/db/seed.sql"))};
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
void escreveArquivos(const QString &home, const DbSettings &loja, int porta, bool feitoAntes)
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
    escreveArquivos(home, loja, rele.porta(), feitoAntes);
    const Saida s = executa(home, CriaBanco, SenhaDoAdmin.toUtf8() + '\n', &rele);
    disparou = rele.disparou();
    return s;
}

QStringList pontos()
{
    return {QStringLiteral("tabelas"), QStringLiteral("migracoes"), QStringLiteral("depois das migracoes"),
            QStringLiteral("primeiro dia")};
}

// The set-up run in this process, through `porta`, as the command runs it; what it says and its code.
struct Execucao {
    int codigo = -1;
    QString texto;
};

ConexaoComando comando(const DbSettings &loja, int porta, bool feitoAntes)
{
    ConexaoComando c;
    c.settings = loja;
    c.settings.port = porta;
    if (feitoAntes) {
        c.settings.user = Conta;
        c.settings.password = SenhaDaConta;
    }
    return c;
}

Execucao criaAqui(const ConexaoComando &c, const QString &senhaGuardada, const ArquivosDaLoja &arquivos)
{
    QString saida, erros;
    QTextStream s(&saida), e(&erros);
    Execucao r;
    r.codigo = criaBancoDeLoja(c, senhaGuardada, arquivos, s, e);
    s.flush();
    e.flush();
    r.texto = saida + erros;
    return r;
}

// The shop's database as the program and the update find it: a connection to it, or nothing when
// there is no such database.
struct Olhar {
    Database db{QStringLiteral("olhar-%1").arg(proximo())};
    static int proximo()
    {
        static int n = 0;
        return ++n;
    }
    bool aberto = false;
    Olhar(const DbSettings &loja, bool feitoAntes)
    {
        DbSettings s = loja;
        if (feitoAntes) {
            s.user = Conta;
            s.password = SenhaDaConta;
        }
        try {
            db.open(s);
            aberto = true;
        } catch (const DbError &) {
        }
    }
    int tabelas()
    {
        return db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"))
            .toInt();
    }
    bool marcado()
    {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                     "AND TABLE_NAME = 'criacao_inacabada'"))
                .toInt() == 0)
            return false;
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM criacao_inacabada")).toInt() > 0;
    }
};

// A shop ADMIN enters: unmarked, every migration recorded, the first day's rows there.
void lojaPronta(const DbSettings &loja, bool feitoAntes)
{
    Olhar o(loja, feitoAntes);
    QVERIFY(o.aberto);
    QVERIFY(!o.marcado());
    QCOMPARE(criacaoInacabada(o.db, QStringLiteral("x")), QString());
    Sessao sessao;
    QCOMPARE(entrar(o.db, sessao, QStringLiteral("ADMIN"), SenhaDoAdmin), ResultadoLogin::Ok);
    QCOMPARE(o.db.scalar(QStringLiteral("SELECT COUNT(*) FROM cadempresa")).toInt(), 1);
    QCOMPARE(o.db.scalar(QStringLiteral("SELECT COUNT(*) FROM migracoes WHERE aplicada IS NOT NULL")).toInt(),
             migracoesDaPasta(DbFixture::sourcePath(QStringLiteral("src/db/migrations"))).size());
}

// A marked database: the program and the update refuse it and name the command that makes it anew.
void recusadoComRemedio(const DbSettings &loja, bool feitoAntes)
{
    Olhar o(loja, feitoAntes);
    QVERIFY(o.aberto);
    QVERIFY(o.marcado());
    const QString programa = criacaoInacabada(o.db, QStringLiteral("x"));
    QVERIFY2(programa.contains(QStringLiteral("taliscar-cria-banco")), qPrintable(programa));
    const QString atualiza = naoEhBancoDeLoja(o.db, QStringLiteral("x"));
    QVERIFY2(atualiza.contains(QStringLiteral("taliscar-cria-banco")), qPrintable(atualiza));
}

// The grants of the shop's own account, when the database was made beforehand.
QStringList direitos(Database &db)
{
    QStringList linhas;
    for (const Row &r : db.rows(QStringLiteral("SHOW GRANTS FOR '%1'@'%'").arg(Conta)))
        linhas << r.text(QStringLiteral("Grants for %1@%").arg(Conta));
    return linhas;
}

// A cut run's connection leaves the server a moment after its link broke; what follows waits for
// that, as a shop's next run comes later.
void semConexoesNaLoja(Database &db, const QString &banco)
{
    QTRY_VERIFY_WITH_TIMEOUT(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = ?"), {banco})
                .toInt() == 0,
        60000);
}

bool bancoExiste(Database &db, const QString &banco)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"), {banco})
               .toInt() > 0;
}

QStringList tabelasDe(Database &db, const QString &banco)
{
    QStringList nomes;
    for (const Row &r :
         db.rows(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                                "ORDER BY TABLE_NAME"),
                 {banco}))
        nomes << r.text(QStringLiteral("TABLE_NAME"));
    return nomes;
}

// A message with a field left blank: two spaces, a space before a comma, a full stop or a
// parenthesis' end, or empty parentheses.
bool temCampoEmBranco(const QString &texto)
{
    static const QRegularExpression branco(QStringLiteral(R"(  | [,.;)]|\(\))"));
    return texto.contains(branco);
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
    semConexoesNaLoja(fx->db(), loja.database);
    escreveArquivos(home.path(), loja, loja.port, feitoAntes);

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
    QTest::addColumn<QString>("diz");
    const QString deixado = QStringLiteral("Nada foi deixado pela metade");
    const QString alterado = QStringLiteral("Nada foi alterado");
    QTest::newRow("tabelas, database made by it") << QStringLiteral("tabelas") << false << deixado;
    QTest::newRow("primeiro dia, database made beforehand") << QStringLiteral("primeiro dia") << true << deixado;
    // Before there is a mark: the database made by the run goes, the one made beforehand stays.
    QTest::newRow("a marca, database made by it") << QStringLiteral("a marca") << false << alterado;
    QTest::newRow("a marca, database made beforehand") << QStringLiteral("a marca") << true << alterado;
}

void TestNovaLoja::aFailedCreationLeavesTheServerAsItWas()
{
    QFETCH(QString, ponto);
    QFETCH(bool, feitoAntes);
    QFETCH(QString, diz);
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
    QVERIFY2(s.texto.contains(QStringLiteral("falha provocada pelo teste")) && s.texto.contains(diz),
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
        escreveArquivos(home.path(), loja, loja.port, feitoAntes);
        s = executa(home.path(), AtualizaBanco);
        QVERIFY2(s.codigo == 1 && s.texto.contains(QStringLiteral("taliscar-cria-banco")), qPrintable(s.texto));
    }
}

void TestNovaLoja::everyStatementEndsInAShopOrARefusal_data()
{
    QTest::addColumn<bool>("feitoAntes");
    QTest::newRow("database made by it") << false;
    QTest::newRow("database made beforehand") << true;
}

// The set-up held before each of its statements, where a cut would fall: what the database is
// then, seen from beside the command, is either a shop ADMIN enters or one the program and the
// update refuse, naming the command that makes it anew; and a second set-up run then refuses
// without changing anything.
void TestNovaLoja::everyStatementEndsInAShopOrARefusal()
{
    QFETCH(bool, feitoAntes);
    if (feitoAntes)
        feitoPeloAdministrador(fx->db(), loja);
    const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
    Rele rele(loja, QString(), Rele::Acao::Pausa);
    const ConexaoComando pelaRele = comando(loja, rele.porta(), feitoAntes);
    const ConexaoComando direta = comando(loja, loja.port, feitoAntes);
    std::atomic<bool> acabou = false;
    Execucao a;
    std::thread primeira([&] {
        a = criaAqui(pelaRele, senhaGuardada, arquivos);
        acabou = true;
    });
    const auto junta = qScopeGuard([&] {
        while (!acabou) {
            rele.libera();
            QThread::msleep(5);
        }
        primeira.join();
    });
    int pontos = 0, recusados = 0, prontos = 0;
    while (const std::optional<int> k = rele.esperaPausa(acabou)) {
        ++pontos;
        Olhar o(loja, feitoAntes);
        if (o.aberto && o.tabelas() > 0) {
            const bool marcado = o.marcado();
            if (marcado) {
                ++recusados;
                recusadoComRemedio(loja, feitoAntes);
            } else {
                ++prontos;
                lojaPronta(loja, feitoAntes);
            }
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("antes do comando %1").arg(*k)));
            // A second run beside it: refused, and nothing changed.
            const int antes = o.tabelas();
            const Execucao b = criaAqui(direta, senhaGuardada, arquivos);
            QVERIFY2(b.codigo == 1 &&
                         b.texto.contains(marcado ? QStringLiteral("outra execução") : QStringLiteral("já existe")),
                     qPrintable(QStringLiteral("antes do comando %1: %2").arg(*k).arg(b.texto)));
            QCOMPARE(o.tabelas(), antes);
        } else if (o.aberto) {
            // Made, still without the mark: no shop to open, and the update names the command.
            QVERIFY(naoEhBancoDeLoja(o.db, QStringLiteral("x")).contains(QStringLiteral("taliscar-cria-banco")));
        }
        rele.libera();
    }
    QVERIFY2(a.codigo == 0, qPrintable(a.texto));
    QVERIFY(recusados > 0);
    qInfo("%d comandos, %d com o banco marcado, %d com a loja pronta", pontos, recusados, prontos);
    lojaPronta(loja, feitoAntes);
}

void TestNovaLoja::aCutAtTheEndOfTheSetUp_data()
{
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<int>("vez");
    QTest::addColumn<bool>("feitoAntes");
    const QStringList primeiroDia = splitSqlScript(texto(QStringLiteral("src/db/seed.sql")));
    QTest::newRow("the mark, database made by it") << QStringLiteral("CREATE TABLE `criacao_inacabada`") << 1 << false;
    QTest::newRow("the mark's removal, made beforehand")
        << QStringLiteral("DELETE FROM `criacao_inacabada`") << 1 << true;
    QTest::newRow("the first day's last row, made by it") << inicio(primeiroDia.last()) << 1 << false;
    // The first day's COMMIT travels with its unit's mark.
    QTest::newRow("the first day's commit, made beforehand")
        << QStringLiteral("INSERT INTO gravacoes") << 1 << true;
}

// A cut (the command's links broken, as a kill breaks them) at the set-up's last statements, and
// what following the commands' advice makes of it.
void TestNovaLoja::aCutAtTheEndOfTheSetUp()
{
    QFETCH(QString, alvo);
    QFETCH(int, vez);
    QFETCH(bool, feitoAntes);
    if (feitoAntes)
        feitoPeloAdministrador(fx->db(), loja);
    const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
    {
        Rele rele(loja, alvo, Rele::Acao::Corta, vez);
        const Execucao a = criaAqui(comando(loja, rele.porta(), feitoAntes), senhaGuardada, arquivos);
        QVERIFY2(rele.disparou() && a.codigo == 1, qPrintable(a.texto));
    }
    semConexoesNaLoja(fx->db(), loja.database);
    if (alvo.startsWith(QLatin1String("CREATE TABLE"))) {
        Olhar o(loja, feitoAntes);
        QVERIFY(naoEhBancoDeLoja(o.db, QStringLiteral("x")).contains(QStringLiteral("taliscar-cria-banco")));
    } else {
        recusadoComRemedio(loja, feitoAntes);
    }
    const Execucao b = criaAqui(comando(loja, loja.port, feitoAntes), senhaGuardada, arquivos);
    QVERIFY2(b.codigo == 0, qPrintable(b.texto));
    lojaPronta(loja, feitoAntes);
    // And from then on it is a shop's database like any other.
    const Execucao c = criaAqui(comando(loja, loja.port, feitoAntes), senhaGuardada, arquivos);
    QVERIFY2(c.codigo == 1 && c.texto.contains(QStringLiteral("já existe")), qPrintable(c.texto));
}

// A remake of a database the administrator made beforehand, cut, cut again, then failed:
// the database and its grants stay, emptied; the next run makes the shop.
void TestNovaLoja::cutTwiceThenFailedOnADatabaseMadeBeforehand()
{
    feitoPeloAdministrador(fx->db(), loja);
    const QStringList direitosAntes = direitos(fx->db());
    const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
    const QStringList tabelas = splitSqlScript(texto(QStringLiteral("src/db/schema.sql")));
    const auto corta = [&](const QString &alvo, Rele::Acao acao) {
        Rele rele(loja, alvo, acao);
        const Execucao e = criaAqui(comando(loja, rele.porta(), true), senhaGuardada, arquivos);
        [&] { QVERIFY2(rele.disparou() && e.codigo == 1, qPrintable(e.texto)); }();
        semConexoesNaLoja(fx->db(), loja.database);
        return e;
    };
    corta(inicio(tabelas.at(tabelas.size() / 2)), Rele::Acao::Corta);
    recusadoComRemedio(loja, true);
    // The remake cut while it drops what the first run made.
    corta(QStringLiteral("DROP TABLE"), Rele::Acao::Corta);
    recusadoComRemedio(loja, true);
    const Execucao e = corta(inicio(tabelas.at(tabelas.size() / 3)), Rele::Acao::Falha);
    QVERIFY2(e.texto.contains(QStringLiteral("Nada foi deixado pela metade")), qPrintable(e.texto));
    QVERIFY(bancoExiste(fx->db(), loja.database));
    QCOMPARE(direitos(fx->db()), direitosAntes);
    QCOMPARE(Olhar(loja, true).tabelas(), 0);
    const Execucao ok = criaAqui(comando(loja, loja.port, true), senhaGuardada, arquivos);
    QVERIFY2(ok.codigo == 0, qPrintable(ok.texto));
    lojaPronta(loja, true);
    QCOMPARE(direitos(fx->db()), direitosAntes);
}

// A marked database that holds rows the set-up does not write (an older command's mark left on a
// shop that works) is told, never made anew nor dropped.
void TestNovaLoja::aMarkedDatabaseWithShopRowsIsNeverDropped()
{
    {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        const Execucao ok = criaAqui(comando(loja, loja.port, false), senhaGuardada, arquivos);
        QVERIFY2(ok.codigo == 0, qPrintable(ok.texto));
    }
    {
        Olhar o(loja, false);
        // The mark as an older command made it, left behind by a cut just before its drop.
        o.db.execute(QStringLiteral("DROP TABLE criacao_inacabada"));
        o.db.execute(QStringLiteral("CREATE TABLE criacao_inacabada (criado CHAR(1) NOT NULL) SELECT 'S' AS criado"));
        o.db.execute(QStringLiteral("INSERT INTO cadcliente (codcli, cliente) VALUES (2, 'JOANA DA OFICINA')"));
        const QString programa = criacaoInacabada(o.db, QStringLiteral("x"));
        QVERIFY2(programa.contains(QStringLiteral("cadcliente")) && programa.contains(QStringLiteral("ADMIN")) &&
                     programa.contains(QStringLiteral("DELETE FROM criacao_inacabada")),
                 qPrintable(programa));
    }
    QTemporaryDir home;
    escreveArquivos(home.path(), loja, loja.port, false);
    Saida s = executa(home.path(), AtualizaBanco);
    QVERIFY2(s.codigo == 1 && s.texto.contains(QStringLiteral("cadcliente")), qPrintable(s.texto));
    s = executa(home.path(), CriaBanco, SenhaDoAdmin.toUtf8() + '\n');
    QVERIFY2(s.codigo == 1 && s.texto.contains(QStringLiteral("não é refeito nem apagado")), qPrintable(s.texto));
    Olhar o(loja, false);
    QCOMPARE(o.db.scalar(QStringLiteral("SELECT cliente FROM cadcliente WHERE codcli = 2")).toString(),
             QStringLiteral("JOANA DA OFICINA"));
    // The remedy it names.
    o.db.execute(QStringLiteral("DELETE FROM criacao_inacabada"));
    s = executa(home.path(), AtualizaBanco);
    QVERIFY2(s.codigo == 0, qPrintable(s.texto));
    Sessao sessao;
    QCOMPARE(entrar(o.db, sessao, QStringLiteral("ADMIN"), SenhaDoAdmin), ResultadoLogin::Ok);
}

void TestNovaLoja::aMarkIsRefusedOrMadeAnewByWhatItNames_data()
{
    QTest::addColumn<QVariantMap>("marca");  // the mark row's columns, changed after the cut
    QTest::addColumn<bool>("linhasDaLoja");  // a customer typed in since
    QTest::addColumn<QStringList>("recusa"); // what the refusal says; empty: the set-up makes it anew
    const QString outro = QStringLiteral("outra-maquina:3306");
    // A node of a cluster on this machine: this host, the next port.
    const QString outroNo = fx->db().scalar(QStringLiteral("SELECT CONCAT(@@hostname, ':', @@port + 1)")).toString();
    const QVariantMap vazia{{QStringLiteral("iniciada"), QVariant(QMetaType::fromType<QDateTime>())},
                            {QStringLiteral("servidor"), QStringLiteral("")},
                            {QStringLiteral("partida"), 0},
                            {QStringLiteral("conexao"), 0},
                            {QStringLiteral("usuario"), QStringLiteral("")}};
    QVariantMap nula;
    for (const QString &c : vazia.keys())
        nula.insert(c, QVariant(QMetaType::fromType<QString>()));
    const QStringList naoSeVe{QStringLiteral("não se pode ver daqui se ela ainda roda"),
                              QStringLiteral("taliscar-cria-banco pelo servidor ")};
    const QStringList daLoja{QStringLiteral("nas tabelas cadcliente"), QStringLiteral("não é refeito nem apagado"),
                             QStringLiteral("DELETE FROM criacao_inacabada;"),
                             QStringLiteral("taliscar-atualiza-banco")};
    QTest::newRow("run on another server")
        << QVariantMap{{QStringLiteral("servidor"), outro}} << false << naoSeVe + QStringList{outro};
    QTest::newRow("run on another cluster node")
        << QVariantMap{{QStringLiteral("servidor"), outroNo}} << false << naoSeVe + QStringList{outroNo};
    QTest::newRow("run on another server, shop's rows")
        << QVariantMap{{QStringLiteral("servidor"), outro}} << true << daLoja + QStringList{outro};
    QTest::newRow("empty columns, shop's rows") << vazia << true << daLoja;
    QTest::newRow("NULL columns, shop's rows") << nula << true << daLoja;
    QTest::newRow("empty columns") << vazia << false << QStringList();
    QTest::newRow("NULL columns") << nula << false << QStringList();
}

// A run cut off after its tables, its mark then naming a run whose connection cannot be seen from
// here, or no run at all, and a customer typed in or not: the set-up makes anew only a database
// that holds nothing but its own work under a mark naming no live or unknowable run. Any other is
// refused as the program refuses it, naming what it found with no field left blank, and stays as it
// was.
void TestNovaLoja::aMarkIsRefusedOrMadeAnewByWhatItNames()
{
    QFETCH(QVariantMap, marca);
    QFETCH(bool, linhasDaLoja);
    QFETCH(QStringList, recusa);
    const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
    {
        Rele rele(loja, alvo(QStringLiteral("depois das migracoes")), Rele::Acao::Corta);
        const Execucao a = criaAqui(comando(loja, rele.porta(), false), senhaGuardada, arquivos);
        QVERIFY2(rele.disparou() && a.codigo == 1, qPrintable(a.texto));
    }
    semConexoesNaLoja(fx->db(), loja.database);
    Olhar o(loja, false);
    for (auto c = marca.cbegin(); c != marca.cend(); ++c)
        o.db.execute(QStringLiteral("UPDATE criacao_inacabada SET %1 = ?").arg(c.key()), {c.value()});
    if (linhasDaLoja)
        o.db.execute(QStringLiteral("INSERT INTO cadcliente (codcli, cliente) VALUES (2, 'JOANA DA OFICINA')"));
    const auto retrato = [&] {
        const Row m = *o.db.row(QStringLiteral("SELECT * FROM criacao_inacabada"));
        QStringList r = tabelasDe(o.db, loja.database);
        for (const char *c : {"criado", "iniciada", "servidor", "partida", "conexao", "usuario"})
            r << (m.isNull(QLatin1String(c)) ? QStringLiteral("NULL") : m.text(QLatin1String(c)));
        r << o.db.scalar(QStringLiteral("SELECT COUNT(*) FROM cadcliente")).toString();
        return r;
    };
    const QStringList antes = retrato();

    const Execucao b = criaAqui(comando(loja, loja.port, false), senhaGuardada, arquivos);
    if (recusa.isEmpty()) {
        QVERIFY2(b.codigo == 0 && b.texto.contains(QStringLiteral("feito de novo")), qPrintable(b.texto));
        lojaPronta(loja, false);
        return;
    }
    const QString programa = criacaoInacabada(o.db, QStringLiteral("x"));
    for (const QString &texto : {b.texto, programa}) {
        for (const QString &trecho : recusa)
            QVERIFY2(texto.contains(trecho), qPrintable(QStringLiteral("%1 | %2").arg(trecho, texto)));
        QVERIFY2(!temCampoEmBranco(texto), qPrintable(texto));
    }
    QVERIFY2(b.codigo == 1 && b.texto.contains(QStringLiteral("Nada foi alterado")), qPrintable(b.texto));
    QCOMPARE(retrato(), antes);
}

// Two runs at once on a database neither has marked yet: the one that marks it first makes it, the
// other refuses and drops nothing of it.
void TestNovaLoja::twoRunsAtOnceOneMakesIt()
{
    const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
    Rele rele(loja, QString(), Rele::Acao::Pausa);
    std::atomic<bool> acabou = false;
    Execucao a;
    std::thread primeira([&] {
        a = criaAqui(comando(loja, rele.porta(), false), QStringLiteral("x"), arquivos);
        acabou = true;
    });
    const auto junta = qScopeGuard([&] {
        while (!acabou) {
            rele.libera();
            QThread::msleep(5);
        }
        primeira.join();
    });
    // The first run goes as far as its mark, on the database it found empty.
    while (rele.esperaPausa(acabou) && !rele.retido().startsWith(QLatin1String("CREATE TABLE `criacao_inacabada`")))
        rele.libera();
    QVERIFY(!acabou);
    const Execucao b = criaAqui(comando(loja, loja.port, false), senhaGuardada, arquivos);
    QVERIFY2(b.codigo == 0, qPrintable(b.texto));
    while (rele.esperaPausa(acabou))
        rele.libera();
    QVERIFY2(a.codigo == 1 && a.texto.contains(QStringLiteral("outra execução")), qPrintable(a.texto));
    lojaPronta(loja, false);
}

// Two runs at once take over a dead run's database, through the server that ran it (only there can
// its run be seen gone): one makes the shop, the other is refused, and neither drops the other's
// tables.
void TestNovaLoja::twoTakeoversOfADeadRunOneMakesIt()
{
    {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        Rele rele(loja, alvo(QStringLiteral("tabelas")), Rele::Acao::Corta);
        const Execucao a = criaAqui(comando(loja, rele.porta(), false), senhaGuardada, arquivos);
        QVERIFY2(rele.disparou() && a.codigo == 1, qPrintable(a.texto));
    }
    semConexoesNaLoja(fx->db(), loja.database);
    Execucao e[2];
    const QStringList erros = emParalelo(
        fx->settings(), 2,
        [&](Database &, int c) { e[c] = criaAqui(comando(loja, loja.port, false), senhaGuardada, arquivos); },
        TravaEsquema::Modo::Esquema);
    QCOMPARE(erros.join(QString()), QString());
    const QString ditos = e[0].texto + QStringLiteral("\n---\n") + e[1].texto;
    QVERIFY2((e[0].codigo == 0) != (e[1].codigo == 0), qPrintable(ditos));
    const Execucao &recusada = e[0].codigo == 0 ? e[1] : e[0];
    QVERIFY2(recusada.codigo == 1 && recusada.texto.contains(QStringLiteral("nada foi alterado"), Qt::CaseInsensitive),
             qPrintable(ditos));
    lojaPronta(loja, false);
    Olhar o(loja, false);
    QCOMPARE(o.db.scalar(QStringLiteral("SELECT COUNT(*) FROM cadusuario")).toInt(), 1);
    QStringList tabelas = tabelasDe(fx->db(), loja.database);
    tabelas.removeAll(QStringLiteral("criacao_inacabada"));
    QCOMPARE(tabelas, tabelasDe(fx->db(), fx->settings().database));
}

// A run whose connection is gone (killed on the server) while the run itself goes on is taken over
// by another; when the first then fails, it leaves the other's work alone, and the other makes the
// shop.
void TestNovaLoja::aRunTakenOverLeavesTheOtherRunsWork()
{
    const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
    Rele releA(loja, QString(), Rele::Acao::Pausa);
    Rele releB(loja, QString(), Rele::Acao::Pausa);
    std::atomic<bool> acabouA = false, acabouB = false;
    Execucao a, b;
    std::thread primeira([&] {
        a = criaAqui(comando(loja, releA.porta(), false), senhaGuardada, arquivos);
        acabouA = true;
    });
    std::thread segunda;
    const auto junta = qScopeGuard([&] {
        // Both let go at once: one may wait for the other's locks.
        while (!acabouA || (segunda.joinable() && !acabouB)) {
            releA.libera();
            releB.libera();
            QThread::msleep(5);
        }
        primeira.join();
        if (segunda.joinable())
            segunda.join();
    });
    // The first run goes as far as the middle of its tables.
    const QString meio = alvo(QStringLiteral("tabelas"));
    while (releA.esperaPausa(acabouA) && !releA.retido().startsWith(meio))
        releA.libera();
    QVERIFY(!acabouA);
    fx->db().execute(QStringLiteral("KILL CONNECTION ?"),
                     {Olhar(loja, false).db.scalar(QStringLiteral("SELECT conexao FROM criacao_inacabada"))});
    semConexoesNaLoja(fx->db(), loja.database);

    // The second takes it over and goes as far as the first day's rows.
    segunda = std::thread([&] {
        b = criaAqui(comando(loja, releB.porta(), false), senhaGuardada, arquivos);
        acabouB = true;
    });
    while (releB.esperaPausa(acabouB) && !releB.retido().startsWith(QLatin1String("SET @senha_admin")))
        releB.libera();
    QVERIFY2(!acabouB, qPrintable(b.texto));

    // The first goes on: its statement meets its lost link, and it fails; then the second ends.
    while (releA.esperaPausa(acabouA))
        releA.libera();
    while (releB.esperaPausa(acabouB))
        releB.libera();
    QVERIFY2(b.codigo == 0 && b.texto.contains(QStringLiteral("feito de novo")), qPrintable(b.texto + a.texto));
    lojaPronta(loja, false);
    QVERIFY2(a.codigo == 1 && a.texto.contains(QStringLiteral("é agora de outra execução")), qPrintable(a.texto));
}

TALISCAR_TEST(TestNovaLoja)
#include "tst_novaloja.moc"
