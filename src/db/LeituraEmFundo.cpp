#include "LeituraEmFundo.h"

#include "Tabela.h"

#include <QTimer>

#include <atomic>
#include <mutex>
#include <thread>

// One connection's run of a read's work.
struct LeituraEmFundo::Execucao {
    qint64 conexao = 0;    // the server's id of its connection while a statement may run
    bool parada = false;   // its statements are refused (and killed)
    bool terminada = false; // its thread was joined
    bool cortada = false;  // a first page that did not hold the whole list
    std::function<void()> entrega;
    std::exception_ptr erro;
    std::thread linha;
};

struct LeituraEmFundo::Tarefa {
    std::mutex trava;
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

void executa(LeituraEmFundo::Tarefa &t, Execucao &e, const DbSession &sessao, const LeituraEmFundo::Trabalho &trabalho,
             int pagina)
{
    static std::atomic<quint64> contador{0};
    Database db(QStringLiteral("taliscar-leitura-%1").arg(++contador));
    try {
        db.openLike(sessao);
        const qint64 id = db.connectionId();
        {
            std::lock_guard<std::mutex> l(t.trava);
            e.conexao = id;
        }
        VigiaCancelamento vigia(t, e);
        db.setObserver(&vigia);
        const LeituraInteira inteira;
        std::optional<PrimeiraPagina> primeira;
        if (pagina > 0)
            primeira.emplace(pagina);
        e.entrega = trabalho(db);
        e.cortada = pagina > 0 && PrimeiraPagina::cortada();
        db.setObserver(nullptr);
    } catch (...) {
        e.erro = std::current_exception();
    }
    std::lock_guard<std::mutex> l(t.trava);
    e.conexao = 0;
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
        for (Execucao &e : t->partes)
            if (e.linha.joinable())
                e.linha.join();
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
        executa(*t, t->partes[Toda], sessao, trabalho, 0);
        conclui(t, Toda);
        return;
    }
    const auto roda = [this, t, sessao, trabalho](Parte parte, int linhas) {
        t->partes[parte].linha = std::thread([this, t, sessao, trabalho, parte, linhas] {
            executa(*t, t->partes[parte], sessao, trabalho, linhas);
            QMetaObject::invokeMethod(this, [this, t, parte] { conclui(t, parte); }, Qt::QueuedConnection);
        });
    };
    roda(Toda, 0);
    if (pagina > 0)
        roda(Pagina, pagina);
    else
        t->partes[Pagina].terminada = true;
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
    if (e.linha.joinable())
        e.linha.join();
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
            // The page held the whole list: it is the answer, and the whole read is not needed.
            t->entregue = true;
            m_atual.reset();
            mataParte(t, Toda);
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
