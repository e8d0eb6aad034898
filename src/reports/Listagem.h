#pragma once

#include "CabecalhoPagina.h"
#include "PageReport.h"

#include <functional>

// The page the listings print on: 88 lines of 96 columns at 8 lines per inch, the header of
// each page printed by the listing, the body from line 6 and a new page once the line passes
// the listing's last line (88 unless it sets its own). The preview caption is the report's
// title. Given a destination, each page goes there as it is finished.
class Listagem {
public:
    using Cabecalho = std::function<void(PageReport &, int pagina)>;

    Listagem(const QString &legenda, Cabecalho cabecalho, int ultimaLinha = 88,
             PageReport::Destination *destino = nullptr);

    // The next line; past the last one, a new page from line 6.
    void avanca();
    bool inicioDePagina() const { return LinhaRelatorio == 6; }
    // Closes the report and hands it over.
    PageReport fecha();

    PageReport r;
    int LinhaRelatorio = 6;

private:
    int m_ultimaLinha;
};

// Pitch and weight of a listing's text.
ReportStyle letraListagem(int pitch, bool negrito = false);

// The standard header: the title, the period line, the page, when and by whom.
CabecalhoPagina cabecalhoListagem(const QString &titulo, const QString &periodo, int linhaPeriodo,
                                  const QString &usuario, const QDateTime &impressoEm);
