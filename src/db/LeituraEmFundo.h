#pragma once

#include "Database.h"

#include <QList>
#include <QObject>
#include <exception>
#include <functional>
#include <memory>

// Reads run on a thread and a connection of their own, opened like the window's (the same server
// and session settings), so that the window is not held while a large list is read; a reader
// keeps its connection for the next read while it answers in the same session. One read at
// a time: a new one drops the one before, whose statement is stopped with KILL QUERY sent on the
// window's connection. The answer is handed over on this object's thread, never once it is gone.
class LeituraEmFundo : public QObject {
public:
    // What runs on the read's own connection; it returns what then runs on this object's thread
    // with the answer. Tables it reads with leTabela are read whole (see LeituraInteira).
    using Trabalho = std::function<std::function<void()>(Database &)>;
    // Told on this object's thread when a read failed (never when it was dropped or stopped).
    using Falha = std::function<void(std::exception_ptr)>;

    // `principal`, the window's connection, gives the session and sends KILL; it outlives this.
    LeituraEmFundo(Database &principal, QObject *parent);
    // Stops every read still running and waits for its thread to end.
    ~LeituraEmFundo() override;

    // Starts a read, dropping the one before. Without `falha` a failure is thrown on this
    // object's thread, to the boundary of the user's action. With `pagina`, the same work also
    // runs at once on a second connection under PrimeiraPagina(pagina): what it gives is handed
    // over first when the whole takes longer, and alone when the page held the whole list.
    void inicia(Trabalho trabalho, Falha falha = {}, int pagina = 0);
    // Stops the running read: its statement is killed and its answer dropped.
    void cancela();
    bool emAndamento() const { return m_atual != nullptr; }

    // Each read is finished before inicia() returns (still on a connection of its own): for the
    // tests of windows, which look at a list right after asking for it.
    static void setAguardaNaChamada(bool aguarda);
    static bool aguardaNaChamada();

    struct Execucao;
    struct Tarefa;

    // The whole read, and its first page.
    enum Parte { Toda, Pagina };

private:
    void mata(const std::shared_ptr<Tarefa> &t);
    void mataParte(const std::shared_ptr<Tarefa> &t, Parte parte);
    void conclui(const std::shared_ptr<Tarefa> &t, Parte parte);
    // Until the reader running that part let go of its work.
    void espera(const std::shared_ptr<Tarefa> &t, Parte parte);

    Database &m_principal;
    std::shared_ptr<Tarefa> m_atual;
    QList<std::shared_ptr<Tarefa>> m_tarefas; // every read whose thread was not joined yet
};
