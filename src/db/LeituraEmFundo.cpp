#include "LeituraEmFundo.h"

#include "Tabela.h"

#include <QTimer>

#include <atomic>
#include <mutex>
#include <thread>

struct LeituraEmFundo::Tarefa {
    std::mutex trava;
    qint64 conexao = 0;     // the server's id of the read's connection while a statement may run
    bool cancelada = false; // dropped or stopped: its answer is not handed over
    std::function<void()> entrega;
    std::exception_ptr erro;
    Falha falha;
    std::thread linha;
};

namespace {

bool aguardaNaChamadaGlobal = false;

// Refuses every statement of a read once it was stopped: a KILL that arrives between two
// statements stops none.
class VigiaCancelamento : public StatementObserver {
public:
    explicit VigiaCancelamento(LeituraEmFundo::Tarefa &t) : m_t(t) {}
    void aboutToRun(Database &, const QString &sql, const QVariantList &) override;

private:
    LeituraEmFundo::Tarefa &m_t;
};

void VigiaCancelamento::aboutToRun(Database &, const QString &sql, const QVariantList &)
{
    std::lock_guard<std::mutex> l(m_t.trava);
    if (m_t.cancelada)
        throw DbError(sql, QStringLiteral("Query execution was interrupted"), QStringLiteral("1317"));
}

void executa(LeituraEmFundo::Tarefa &t, const DbSession &sessao, const LeituraEmFundo::Trabalho &trabalho)
{
    static std::atomic<quint64> contador{0};
    Database db(QStringLiteral("taliscar-leitura-%1").arg(++contador));
    try {
        db.openLike(sessao);
        const qint64 id = db.connectionId();
        {
            std::lock_guard<std::mutex> l(t.trava);
            t.conexao = id;
        }
        VigiaCancelamento vigia(t);
        db.setObserver(&vigia);
        const LeituraInteira inteira;
        t.entrega = trabalho(db);
        db.setObserver(nullptr);
    } catch (...) {
        t.erro = std::current_exception();
    }
    std::lock_guard<std::mutex> l(t.trava);
    t.conexao = 0;
}

} // namespace

LeituraEmFundo::LeituraEmFundo(Database &principal, QObject *parent) : QObject(parent), m_principal(principal) {}

LeituraEmFundo::~LeituraEmFundo()
{
    for (const std::shared_ptr<Tarefa> &t : std::as_const(m_tarefas)) {
        qint64 id = 0;
        {
            std::lock_guard<std::mutex> l(t->trava);
            t->cancelada = true;
            id = t->conexao;
        }
        try {
            if (id)
                m_principal.execute(QStringLiteral("KILL QUERY ?"), {id});
        } catch (...) {
            // The read then ends when its statement does; it is waited for all the same.
        }
    }
    for (const std::shared_ptr<Tarefa> &t : std::as_const(m_tarefas))
        if (t->linha.joinable())
            t->linha.join();
}

void LeituraEmFundo::setAguardaNaChamada(bool aguarda)
{
    aguardaNaChamadaGlobal = aguarda;
}

bool LeituraEmFundo::aguardaNaChamada()
{
    return aguardaNaChamadaGlobal;
}

void LeituraEmFundo::inicia(Trabalho trabalho, Falha falha)
{
    cancela();
    auto t = std::make_shared<Tarefa>();
    t->falha = std::move(falha);
    m_atual = t;
    m_tarefas.append(t);
    const DbSession sessao = m_principal.session();
    if (aguardaNaChamadaGlobal) {
        executa(*t, sessao, trabalho);
        conclui(t);
        return;
    }
    t->linha = std::thread([this, t, sessao, trabalho = std::move(trabalho)] {
        executa(*t, sessao, trabalho);
        QMetaObject::invokeMethod(this, [this, t] { conclui(t); }, Qt::QueuedConnection);
    });
}

void LeituraEmFundo::cancela()
{
    if (m_atual)
        mata(std::exchange(m_atual, nullptr));
}

void LeituraEmFundo::mata(const std::shared_ptr<Tarefa> &t)
{
    qint64 id = 0;
    {
        std::lock_guard<std::mutex> l(t->trava);
        t->cancelada = true;
        id = t->conexao;
    }
    if (id) {
        try {
            m_principal.execute(QStringLiteral("KILL QUERY ?"), {id});
        } catch (const DbError &e) {
            if (e.code() != QLatin1String("1094")) // the read's connection just closed
                throw;
        }
    }
    // A statement sent just as the kill arrived escapes it: it is killed again until the read ends.
    QTimer::singleShot(250, this, [this, w = std::weak_ptr<Tarefa>(t)] {
        if (const std::shared_ptr<Tarefa> t = w.lock(); t && m_tarefas.contains(t))
            mata(t);
    });
}

void LeituraEmFundo::conclui(const std::shared_ptr<Tarefa> &t)
{
    if (t->linha.joinable())
        t->linha.join();
    m_tarefas.removeOne(t);
    if (t != m_atual)
        return; // dropped for a newer read, or stopped
    m_atual.reset();
    const std::function<void()> entrega = std::move(t->entrega);
    if (t->erro) {
        if (t->falha)
            t->falha(t->erro);
        else
            std::rethrow_exception(t->erro);
    } else if (entrega) {
        entrega();
    }
}
