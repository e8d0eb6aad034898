/*
 * Sets up dense listings in plain letters: the constructor installs the page header and opens the
 * report, avanca moves the line counter and breaks the page past the last line, and fecha closes
 * and returns the report.
 */
#include "Listagem.h"

Listagem::Listagem(const QString &legenda, Cabecalho cabecalho, int ultimaLinha, PageReport::Destination *destino)
    : r(PageReport::dense(legenda), destino), m_ultimaLinha(ultimaLinha)
{
    r.onPageStart = std::move(cabecalho);
    r.setPlainLetters(true);
    r.open();
}

void Listagem::avanca()
{
    // The counter goes up before the check: with a last line of 84, reaching 85 starts a new page
    // and sets the line to 6.
    if (++LinhaRelatorio > m_ultimaLinha) {
        r.newPage();
        LinhaRelatorio = 6;
    }
}

PageReport Listagem::fecha()
{
    r.close();
    return r;
}

ReportStyle letraListagem(int pitch, bool negrito)
{
    ReportStyle s;
    s.pitch = pitch;
    s.bold = negrito;
    return s;
}

CabecalhoPagina cabecalhoListagem(const QString &titulo, const QString &periodo, int linhaPeriodo,
                                  const QString &usuario, const QDateTime &impressoEm)
{
    CabecalhoPagina c;
    c.titulo = titulo;
    c.periodo = periodo;
    c.linhaPeriodo = linhaPeriodo;
    c.usuario = usuario;
    c.impressoEm = impressoEm;
    return c;
}
