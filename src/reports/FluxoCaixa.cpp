/*
 * Reads a period's cash-flow movements and prints them as an A4 report of ruled cells. fluxoCaixa
 * runs two queries over the same day range, the movements and the sums by tender, and takes the
 * result from the sums by tender. relatorioFluxoCaixa pages the movement rows itself under a
 * header drawn at each page start, and ends with the result line.
 */
#include "FluxoCaixa.h"

#include "DataBr.h"
#include "Database.h"
#include "RelatorioColunas.h"

FluxoCaixa fluxoCaixa(Database &db, const QDate &de, const QDate &ate)
{
    FluxoCaixa f;
    // Ordered by day and then by id, so rows of the same day come out in a fixed order.
    f.movimentos =
        leTabela(db,
                 QStringLiteral("SELECT dtmovimento, lancamento, moeda, historico, valor, tipo FROM fluxocaixa"
                                " WHERE dtmovimento BETWEEN ? AND ? ORDER BY dtmovimento, id"),
                 {de, ate});
    // The period's range: left to itself the server walks every movement in the order of the
    // tenders' index to save the grouping.
    f.porMoeda = leTabela(db,
                          QStringLiteral("SELECT moeda, SUM(valor) AS valor FROM fluxocaixa FORCE INDEX (ix_dtmovimento)"
                                         " WHERE dtmovimento BETWEEN ? AND ? GROUP BY moeda ORDER BY moeda"),
                          {de, ate});
    // The result adds the per-tender sums, not the movement rows read above.
    f.resultado = somaDaColuna(f.porMoeda, QStringLiteral("valor"));
    return f;
}

QString fantasiaPrimeiraEmpresa(Database &db)
{
    // The company with the lowest codempresa counts as the first.
    return db.scalar(QStringLiteral("SELECT fantasia FROM cadempresa ORDER BY codempresa LIMIT 1")).toString();
}

namespace {

// The report's columns: first and last grid column of each, ruled around.
struct ColunaFluxo {
    const char *titulo;
    int de, ate;
    PageReport::Align alinhamento;
};
constexpr ColunaFluxo colunasFluxo[] = {
    {"Movimento", 1, 12, PageReport::Align::Left}, {"Histórico", 13, 48, PageReport::Align::Left},
    {"Moeda", 49, 63, PageReport::Align::Left},    {"Lançamento", 64, 76, PageReport::Align::Right},
    {"Valor", 77, 90, PageReport::Align::Right},   {"Tipo", 91, 96, PageReport::Align::Center},
};
// The last line a movement row may use.
constexpr int ultimaLinhaFluxo = 62;

void imprimeCelulaFluxo(PageReport &r, int linha, const ColunaFluxo &c, const QString &texto, ReportStyle letra)
{
    // Text fits between the rules at de and ate: Histórico, 13 to 48, takes 34 characters from
    // column 14, and anything longer is cut on the right.
    const int largura = c.ate - c.de - 1;
    switch (c.alinhamento) {
    case PageReport::Align::Left:
        r.print(linha, c.de + 1, texto.left(largura), letra);
        break;
    case PageReport::Align::Right:
        r.printRight(linha, c.ate - 1, texto.left(largura), letra);
        break;
    case PageReport::Align::Center:
        // Centred on the middle column, e.g. Tipo at (91 + 96) / 2 = 93.
        r.printCenter(linha, (c.de + c.ate) / 2, texto.left(largura), letra);
        break;
    }
    r.box(linha, c.de, linha, c.ate);
}

} // namespace

PageReport relatorioFluxoCaixa(const FluxoCaixa &f, const CabecalhoFluxo &c)
{
    PageReport::Setup s;
    s.title = QStringLiteral("Fluxo de Caixa");
    s.paperMm = PageReport::A4;
    s.marginsMm = QMarginsF(10, 10, 10, 10);
    PageReport r(s);
    // The header data is captured by value and redrawn on every page.
    r.onPageStart = [c](PageReport &rel, int) {
        rel.printCenter(1, 24, c.fantasia, ReportStyle::at(10, true));
        rel.printRight(1, 96, QStringLiteral("Emitente: ") + c.emitente, ReportStyle::at(15));
        rel.printRight(2, 96,
                       DataBr::format(c.emitidoEm.date()) + QLatin1Char(' ') +
                           c.emitidoEm.time().toString(QStringLiteral("HH:mm:ss")),
                       ReportStyle::at(15));
        rel.print(3, 1, QStringLiteral("Fluxo de Caixa do Período: ") + c.de + QStringLiteral(" a ") + c.ate,
                  ReportStyle::at(12, true));
        rel.print(4, colunasFluxo[0].de + 1, QStringLiteral("Data"), ReportStyle::at(12, true));
        for (const ColunaFluxo &col : colunasFluxo)
            imprimeCelulaFluxo(rel, 5, col, QString::fromUtf8(col.titulo), ReportStyle::at(12, true));
    };
    r.open();
    int linha = 6;
    const Tabela &m = f.movimentos;
    for (int i = 0; i < m.tamanho(); ++i) {
        if (linha > ultimaLinhaFluxo) {
            r.newPage();
            linha = 6;
        }
        const QString textos[] = {celula(m, i, "dtmovimento"), celula(m, i, "historico"), celula(m, i, "moeda"),
                                  celula(m, i, "lancamento"),  celula(m, i, "valor"),     celula(m, i, "tipo")};
        // The six texts follow colunasFluxo's order of columns.
        for (int k = 0; k < 6; ++k)
            imprimeCelulaFluxo(r, linha, colunasFluxo[k], textos[k], ReportStyle::at(12));
        ++linha;
    }
    if (linha + 1 > ultimaLinhaFluxo + 2) {
        r.newPage();
        linha = 6;
    }
    // One line is left blank between the last row and the result.
    r.print(linha + 1, 50, QStringLiteral("Resultado:"), ReportStyle::at(10, true));
    // totalDaLista is told whether there were no movements, along with the sum.
    r.printRight(linha + 1, 90, totalDaLista(m.tamanho() == 0, f.resultado), ReportStyle::at(10, true));
    r.close();
    return r;
}
