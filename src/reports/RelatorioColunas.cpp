#include "RelatorioColunas.h"

#include "DataBr.h"
#include "Listagem.h"

namespace {

void imprimeColuna(PageReport &r, int linha, const ColunaRelatorio &c, const QString &texto, ReportStyle letra)
{
    const QString cortado = texto.left(c.largura);
    if (c.direita)
        r.printRight(linha, c.coluna, cortado, letra);
    else
        r.print(linha, c.coluna, cortado, letra);
}

} // namespace

PageReport relatorioEmColunas(const RelatorioColunas &rel, PageReport::Destination *destino)
{
    CabecalhoPagina cab = cabecalhoListagem(rel.titulo, rel.periodo, 2, rel.usuario, rel.impressoEm);
    cab.rotuloPagina = QStringLiteral("Página ");
    const QList<ColunaRelatorio> colunas = rel.colunas;
    Listagem l(
        rel.titulo,
        [cab, colunas](PageReport &r, int pagina) {
            imprimeCabecalhoPagina(r, pagina, cab);
            for (const ColunaRelatorio &c : colunas)
                imprimeColuna(r, 4, c, c.titulo, letraListagem(12, true));
            r.line(5, 1, 96);
        },
        88, destino);
    for (const QStringList &linha : rel.linhas) {
        // A row with fewer texts than columns leaves the rest blank, and extra texts are ignored.
        for (int i = 0; i < colunas.size() && i < linha.size(); ++i)
            imprimeColuna(l.r, l.LinhaRelatorio, colunas.at(i), linha.at(i), letraListagem(12));
        l.avanca();
    }
    // The closing band stays whole on one page.
    if (l.LinhaRelatorio + int(rel.fechamento.size()) > 88) {
        l.r.newPage();
        l.LinhaRelatorio = 6;
    }
    l.r.line(l.LinhaRelatorio, 1, 96);
    for (const auto &[rotulo, valor] : rel.fechamento) {
        l.avanca();
        l.r.printRight(l.LinhaRelatorio, 80, rotulo, letraListagem(12, true));
        l.r.printRight(l.LinhaRelatorio, 96, valor, letraListagem(12, true));
    }
    return l.fecha();
}

QString celula(const Tabela &t, int linha, const char *coluna)
{
    const QVariant v = t.valor(linha, QString::fromLatin1(coluna));
    if (v.typeId() == QMetaType::QDate)
        return DataBr::format(v.toDate());
    if (v.typeId() == QMetaType::Double)
        return Money::fromDouble(v.toDouble()).toString();
    return v.toString();
}

QString totalDaLista(bool vazia, Money total)
{
    return vazia ? QString() : total.toCurrency();
}
