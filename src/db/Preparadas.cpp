/*
 * Keeps prepared statements for reuse. A Preparada owns a client-library handle, which is closed
 * when it is destroyed or overwritten by a move; a move empties the source, so each handle is
 * closed once. Preparadas orders them most recently used first, with a hash from text to list
 * position: toma takes one out, and guarda puts one at the front and trims the back.
 */
#include "Preparadas.h"

#include <mysql.h>

Preparada::Preparada(Preparada &&outra) noexcept
    : query(std::move(outra.query)), direta(std::exchange(outra.direta, nullptr))
{
}

Preparada &Preparada::operator=(Preparada &&outra) noexcept
{
    if (this != &outra) {
        if (direta)
            mysql_stmt_close(direta);
        query = std::move(outra.query);
        direta = std::exchange(outra.direta, nullptr);
    }
    return *this;
}

Preparada::~Preparada()
{
    if (direta)
        mysql_stmt_close(direta);
}

std::optional<Preparada> Preparadas::toma(const QString &sql)
{
    const auto guardada = m_porTexto.constFind(sql);
    if (guardada == m_porTexto.cend())
        return std::nullopt;
    std::optional<Preparada> preparada(std::move((*guardada)->second));
    m_lista.erase(*guardada);
    m_porTexto.erase(guardada);
    return preparada;
}

void Preparadas::guarda(const QString &sql, Preparada preparada)
{
    // A zero limit keeps nothing, and a text already kept drops the new copy, whose handle closes
    // as the parameter goes.
    if (m_limite == 0 || m_porTexto.contains(sql))
        return;
    // What the statement read stays on the client until the next run: let go of it now.
    if (!preparada.direta)
        preparada.query.finish();
    m_lista.emplace_front(sql, std::move(preparada));
    m_porTexto.insert(sql, m_lista.begin());
    while (m_lista.size() > size_t(m_limite)) {
        m_porTexto.remove(m_lista.back().first);
        m_lista.pop_back();
    }
}

void Preparadas::descarta()
{
    m_porTexto.clear();
    m_lista.clear();
}
