/*
 * Places the shared page-listing header on a PageReport and can give a copy of it with its labels
 * in capitals. imprimeCabecalhoPagina only places texts, so the report must be open when it runs,
 * or the placing calls throw.
 */
#include "CabecalhoPagina.h"

#include "DataBr.h"
#include "PageReport.h"

CabecalhoPagina CabecalhoPagina::maiusculo() const
{
    // Only the three labels become capitals. The title, period, user and every line and column
    // setting are copied unchanged.
    CabecalhoPagina c = *this;
    c.rotuloPagina = rotuloPagina.toUpper();
    c.rotuloImpressoEm = rotuloImpressoEm.toUpper();
    c.rotuloImpressoPor = rotuloImpressoPor.toUpper();
    return c;
}

void imprimeCabecalhoPagina(PageReport &r, int pagina, const CabecalhoPagina &c)
{
    const auto letra = [](int pitch, bool negrito) {
        ReportStyle s;
        s.pitch = pitch;
        s.bold = negrito;
        return s;
    };
    r.printCenter(1, 48, c.titulo, letra(12, true));
    if (!c.periodo.isEmpty())
        r.printCenter(c.linhaPeriodo, 48, c.periodo, letra(17, false));
    // "&page&" is left for the report to replace with the page count when the page is resolved, so
    // page 3 of 10 prints "Página: 3 de 10".
    r.printRight(c.linhaPagina, c.colunaPagina, c.rotuloPagina + QString::number(pagina) + QStringLiteral(" de &page&"),
                 letra(c.pitchPagina, false));
    // The date comes from DataBr and the time is formatted as HH:mm:ss. The line ends at column 96
    // at pitch 20, whatever colunaPagina holds.
    r.printRight(c.linhaImpressoEm, 96,
                 c.rotuloImpressoEm + DataBr::format(c.impressoEm.date()) + QLatin1Char(' ') +
                     c.impressoEm.time().toString(QStringLiteral("HH:mm:ss")),
                 letra(20, false));
    r.printRight(c.linhaImpressoPor, 96, c.rotuloImpressoPor + c.usuario, letra(20, false));
}
