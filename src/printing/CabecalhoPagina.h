#pragma once

#include <QDateTime>
#include <QString>

class PageReport;

// The header the page listings share: the title centred on column 48 of line 1 in bold, the
// period line centred under it, and ending at the page column the page number, when and by
// whom the listing was printed. Each listing gives its own wording and lines.
struct CabecalhoPagina {
    QString titulo;
    QString periodo; // the whole text of the period line; empty prints nothing
    QString usuario;
    QDateTime impressoEm;
    int linhaPeriodo = 2;
    QString rotuloPagina = QStringLiteral("Página: ");
    QString rotuloImpressoEm = QStringLiteral("Impresso em: ");
    QString rotuloImpressoPor = QStringLiteral("Impresso por: ");
    int linhaPagina = 1;
    int linhaImpressoEm = 2;
    int linhaImpressoPor = 3;
    int colunaPagina = 96;
    int pitchPagina = 20;

    // The same wording in capitals ("PÁGINA: ", "IMPRESSO EM: ", "IMPRESSO POR: ").
    CabecalhoPagina maiusculo() const;
};

void imprimeCabecalhoPagina(PageReport &r, int pagina, const CabecalhoPagina &c);
