#include "LeituraEmFundo.h"

#include "Tabela.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// One connection's run of a read's work.
struct LeituraEmFundo::Execucao {
    qint64 conexao = 0;    // the server's id of its connection while a statement may run
    bool parada = false;   // its statements are refused (and killed)
    bool terminada = false; // its reader let go of it
    bool cortada = false;  // a first page that did not hold the whole list
    bool rodando = false;  // its work (and what it captured) is still held by a reader's thread
    std::function<void()> entrega;
    std::exception_ptr erro;
};

struct LeituraEmFundo::Tarefa {
    std::mutex trava;
    std::condition_variable acabou; // a run let go of its work
    Execucao partes[2];
    Falha falha;
    bool entregue = false; // its answer was handed over: what still ends is only cleaned up
};

namespace {

bool aguardaNaChamadaGlobal = false;

using Execucao = LeituraEmFundo::Execucao;

// Refuses every statement of a run once it was stopped: a KILL that arrives between two
// statements stops none.
class VigiaCancelamento : public StatementObserver {
public:
    explicit VigiaCancelamento(LeituraEmFundo::Tarefa &t, Execucao &e) : m_t(t), m_e(e) {}
    void aboutToRun(Database &, const QString &sql, const QVariantList &) override;

private:
    LeituraEmFundo::Tarefa &m_t;
    Execucao &m_e;
};

void VigiaCancelamento::aboutToRun(Database &, const QString &sql, const QVariantList &)
{
    std::lock_guard<std::mutex> l(m_t.trava);
    if (m_e.parada)
        throw DbError(sql, QStringLiteral("Query execution was interrupted"), QStringLiteral("1317"));
}

// A reader's connection, the window's session it was opened like, and the server's id of it.
struct Conexao {
    std::unique_ptr<Database> db;
    DbSession sessao;
    qint64 id = 0;
};

bool mesmaSessao(const DbSession &a, const DbSession &b)
{
    return a.settings.host == b.settings.host && a.settings.port == b.settings.port &&
           a.settings.database == b.settings.database && a.settings.user == b.settings.user &&
           a.settings.password == b.settings.password && a.statements == b.statements;
}

// Threads that keep their connection open between reads, so that a read starts at once rather
// than after a new connection and its session: a few wait for the next read, the rest close
// theirs and end. A connection is used only on the thread that opened it.
class Leitores {
public:
    using Trabalho = std::function<void(Conexao &)>;

    static Leitores &todos()
    {
        // Never destroyed: the readers are stopped while the application still stands.
        static Leitores *const leitores = [] {
            auto *l = new Leitores;
            qAddPostRoutine([] { todos().encerra(); });
            return l;
        }();
        return *leitores;
    }

    // Runs `trabalho` on a waiting reader, or on a new one; `fim` after the work is let go of.
    void roda(Trabalho trabalho, std::function<void()> fim)
    {
        std::lock_guard<std::mutex> l(m_trava);
        m_leitores.remove_if([](Leitor &r) {
            if (!r.terminou)
                return false;
            r.linha.join();
            return true;
        });
        Leitor *r = nullptr;
        if (!m_ociosos.empty()) {
            r = m_ociosos.back();
            m_ociosos.pop_back();
        } else {
            r = &m_leitores.emplace_back();
            r->linha = std::thread([this, r] { vive(*r); });
        }
        r->trabalho = std::move(trabalho);
        r->fim = std::move(fim);
        m_sinal.notify_all();
    }

private:
    static constexpr size_t MaximoOciosos = 2;

    struct Leitor {
        std::thread linha;
        Trabalho trabalho;
        std::function<void()> fim;
        bool encerrar = false;
        bool terminou = false;
    };

    void vive(Leitor &r)
    {
        Conexao conexao;
        std::unique_lock<std::mutex> l(m_trava);
        for (;;) {
            m_sinal.wait(l, [&r] { return r.trabalho || r.encerrar; });
            if (!r.trabalho)
                break;
            Trabalho trabalho = std::move(r.trabalho);
            std::function<void()> fim = std::move(r.fim);
            r.trabalho = nullptr;
            r.fim = nullptr;
            l.unlock();
            trabalho(conexao);
            trabalho = nullptr;
            fim();
            fim = nullptr;
            l.lock();
            if (!conexao.db || r.encerrar || m_ociosos.size() >= MaximoOciosos)
                break;
            m_ociosos.push_back(&r);
        }
        l.unlock();
        conexao.db.reset();
        l.lock();
        r.terminou = true;
    }

    void encerra()
    {
        {
            std::lock_guard<std::mutex> l(m_trava);
            for (Leitor &r : m_leitores)
                r.encerrar = true;
            m_ociosos.clear();
            m_sinal.notify_all();
        }
        // A reader still at work ends with it; none is started any more by a window now.
        for (Leitor &r : m_leitores)
            if (r.linha.joinable())
                r.linha.join();
        std::lock_guard<std::mutex> l(m_trava);
        m_leitores.clear();
    }

    std::mutex m_trava;
    std::condition_variable m_sinal;
    std::list<Leitor> m_leitores; // each one's address stays while its thread lives
    std::vector<Leitor *> m_ociosos;
};

// A new connection for a run, opened like the window's.
void abre(Conexao &c, const DbSession &sessao)
{
    static std::atomic<quint64> contador{0};
    c.db.reset();
    c.db = std::make_unique<Database>(QStringLiteral("taliscar-leitura-%1").arg(++contador));
    c.db->openLike(sessao);
    c.sessao = sessao;
    c.id = c.db->connectionId();
}

void executa(LeituraEmFundo::Tarefa &t, Execucao &e, const DbSession &sessao, const LeituraEmFundo::Trabalho &trabalho,
             int pagina, Conexao &c)
{
    try {
        // The reader's own connection, when it is in the window's session, is read on at once,
        // without a round trip to ask whether it still answers: a work whose statement finds it
        // closed by the server meanwhile (a restart, its idle timeout) runs again on a new one.
        // A read only reads, so running it again changes nothing. (A database dropped and made
        // again under the same name is read on the same connection: it keeps the name.)
        bool mantida = c.db && mesmaSessao(c.sessao, sessao);
        for (;;) {
            if (!mantida)
                abre(c, sessao);
            {
                std::lock_guard<std::mutex> l(t.trava);
                e.conexao = c.id;
            }
            VigiaCancelamento vigia(t, e);
            const struct Vigiada {
                Database &db;
                ~Vigiada() { db.setObserver(nullptr); }
            } vigiada{*c.db};
            c.db->setObserver(&vigia);
            try {
                const LeituraInteira inteira;
                std::optional<PrimeiraPagina> primeira;
                if (pagina > 0)
                    primeira.emplace(pagina);
                e.entrega = trabalho(*c.db);
                e.cortada = pagina > 0 && PrimeiraPagina::cortada();
                break;
            } catch (const DbError &erro) {
                if (!mantida || !erro.isConnectionLost())
                    throw;
                std::lock_guard<std::mutex> l(t.trava);
                if (e.parada)
                    throw;
            }
            mantida = false;
        }
    } catch (...) {
        e.erro = std::current_exception();
    }
    bool guarda = false;
    {
        std::lock_guard<std::mutex> l(t.trava);
        e.conexao = 0;
        // A stopped run's connection may still get a KILL sent for it: it is not read on again.
        guarda = !e.parada && !e.erro;
    }
    if (!guarda)
        c.db.reset();
}

} // namespace

LeituraEmFundo::LeituraEmFundo(Database &principal, QObject *parent) : QObject(parent), m_principal(principal) {}

LeituraEmFundo::~LeituraEmFundo()
{
    for (const std::shared_ptr<Tarefa> &t : std::as_const(m_tarefas))
        for (Execucao &e : t->partes) {
            qint64 id = 0;
            {
                std::lock_guard<std::mutex> l(t->trava);
                e.parada = true;
                id = e.conexao;
            }
            try {
                if (id)
                    m_principal.execute(QStringLiteral("KILL QUERY ?"), {id});
            } catch (...) {
                // The read then ends when its statement does; it is waited for all the same.
            }
        }
    for (const std::shared_ptr<Tarefa> &t : std::as_const(m_tarefas))
        for (int parte : {Toda, Pagina})
            espera(t, Parte(parte));
}

void LeituraEmFundo::espera(const std::shared_ptr<Tarefa> &t, Parte parte)
{
    std::unique_lock<std::mutex> l(t->trava);
    t->acabou.wait(l, [&] { return !t->partes[parte].rodando; });
}

void LeituraEmFundo::setAguardaNaChamada(bool aguarda)
{
    aguardaNaChamadaGlobal = aguarda;
}

bool LeituraEmFundo::aguardaNaChamada()
{
    return aguardaNaChamadaGlobal;
}

void LeituraEmFundo::inicia(Trabalho trabalho, Falha falha, int pagina)
{
    cancela();
    auto t = std::make_shared<Tarefa>();
    t->falha = std::move(falha);
    m_atual = t;
    m_tarefas.append(t);
    const DbSession sessao = m_principal.session();
    if (aguardaNaChamadaGlobal) {
        t->partes[Pagina].terminada = true;
        Conexao propria;
        executa(*t, t->partes[Toda], sessao, trabalho, 0, propria);
        conclui(t, Toda);
        return;
    }
    const auto roda = [this, t, sessao, trabalho](Parte parte, int linhas) {
        t->partes[parte].rodando = true;
        Leitores::todos().roda(
            [this, t, sessao, trabalho, parte, linhas](Conexao &c) {
                executa(*t, t->partes[parte], sessao, trabalho, linhas, c);
                QMetaObject::invokeMethod(this, [this, t, parte] { conclui(t, parte); }, Qt::QueuedConnection);
            },
            [t, parte] {
                std::lock_guard<std::mutex> l(t->trava);
                t->partes[parte].rodando = false;
                t->acabou.notify_all();
            });
    };
    // The first page asks first for a reader whose connection is open: it is what shows first.
    if (pagina > 0)
        roda(Pagina, pagina);
    else
        t->partes[Pagina].terminada = true;
    roda(Toda, 0);
}

void LeituraEmFundo::cancela()
{
    if (m_atual)
        mata(std::exchange(m_atual, nullptr));
}

void LeituraEmFundo::mata(const std::shared_ptr<Tarefa> &t)
{
    mataParte(t, Toda);
    mataParte(t, Pagina);
}

void LeituraEmFundo::mataParte(const std::shared_ptr<Tarefa> &t, Parte parte)
{
    Execucao &e = t->partes[parte];
    qint64 id = 0;
    {
        std::lock_guard<std::mutex> l(t->trava);
        e.parada = true;
        id = e.conexao;
    }
    if (e.terminada)
        return;
    if (id) {
        try {
            m_principal.execute(QStringLiteral("KILL QUERY ?"), {id});
        } catch (const DbError &erro) {
            if (erro.code() != QLatin1String("1094")) // the run's connection just closed
                throw;
        }
    }
    // A statement sent just as the kill arrived escapes it: it is killed again until the run ends.
    QTimer::singleShot(250, this, [this, w = std::weak_ptr<Tarefa>(t), parte] {
        if (const std::shared_ptr<Tarefa> t = w.lock(); t && !t->partes[parte].terminada)
            mataParte(t, parte);
    });
}

void LeituraEmFundo::conclui(const std::shared_ptr<Tarefa> &t, Parte parte)
{
    Execucao &e = t->partes[parte];
    espera(t, parte);
    e.terminada = true;
    if (t->partes[Toda].terminada && t->partes[Pagina].terminada)
        m_tarefas.removeOne(t);
    if (t != m_atual || t->entregue)
        return; // dropped for a newer read, stopped, or already answered
    const std::function<void()> entrega = std::move(e.entrega);
    if (parte == Pagina) {
        if (e.erro || !entrega)
            return; // the whole read tells
        if (!e.cortada) {
            // The page held the whole list: it is the answer. The whole read reads those same few
            // lines and is about done: it ends on its own and its reader keeps its connection,
            // rather than being killed and connected again at the next read.
            t->entregue = true;
            m_atual.reset();
        }
        entrega();
        return;
    }
    t->entregue = true;
    m_atual.reset();
    mataParte(t, Pagina);
    if (e.erro) {
        if (t->falha)
            t->falha(e.erro);
        else
            std::rethrow_exception(e.erro);
    } else if (entrega) {
        entrega();
    }
}
