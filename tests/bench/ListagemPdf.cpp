/*
 * Reads every title the default filter finds, then writes the simple listing of them to a PDF at
 * the given path. It times the read and the write separately and prints both times with the number
 * of titles.
 */
#include "ListagemPdf.h"

#include "Bench.h"
#include "PesquisaTitulos.h"
#include "RecibosTitulos.h"
#include "ReportOutput.h"
#include "Tabela.h"

#include <QDateTime>
#include <QTextStream>

void salvaListagemSimplesPdf(Bench &bench, const QString &caminho, QTextStream &out)
{
    const Consulta c = pesquisaTitulos(FiltroTitulos());
    double leituraMs = 0;
    Tabela titulos;
    leituraMs = millisecondsOf([&] { titulos = leTabela(bench.db(), c.sql, c.valores); });
    // The listing's date is taken once, outside the timed write.
    const QDateTime agora = QDateTime::currentDateTime();
    const double pdfMs = millisecondsOf([&] {
        ReportOutput::writePdf(
            [&](PageReport::Destination *destino) {
                return listagemSimples(titulos, QStringLiteral("BENCH"), agora, destino);
            },
            caminho);
    });
    out << titulos.tamanho() << " titles read in " << QString::number(leituraMs, 'f', 0) << " ms, saved to " << caminho
        << " in " << QString::number(pdfMs, 'f', 0) << " ms" << Qt::endl;
}
