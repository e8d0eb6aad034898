/*
 * Reads customers from cadcliente for two follow-ups and lays them out as pages: those whose last
 * visit is old or falls in a period, and those whose birthday falls in this week, this month or a
 * span of days. Each query returns a Tabela that the matching report takes as it is, reading
 * columns by name row by row. relatorioSemMovimentacao does its own paging on a landscape
 * PageReport, while listagemAniversariantes leaves paging and the header to a Listagem, whose line
 * counter it moves after each printed line.
 */
#include "ClientesRelatorios.h"

#include "Cupom.h"
#include "DataBr.h"
#include "Database.h"
#include "Listagem.h"

Tabela clientesSemMovimentacao(Database &db, const QDate &de, const QDate &ate)
{
    const QString ordem = QStringLiteral(" ORDER BY cadcliente.dtultvisita, cadcliente.cliente");
    // A null date at either end switches to the 90-day rule, so a half-filled period is ignored
    // rather than half applied.
    if (de.isNull() || ate.isNull())
        return leTabela(db, QStringLiteral("SELECT * FROM cadcliente WHERE cadcliente.dtultvisita"
                                           " < DATE_SUB(CURRENT_DATE, INTERVAL 90 DAY)") +
                                ordem);
    // BETWEEN keeps both end days; the two dates go in as bound parameters.
    return leTabela(db, QStringLiteral("SELECT * FROM cadcliente WHERE cadcliente.dtultvisita BETWEEN ? AND ?") + ordem,
                    {de, ate});
}

PageReport relatorioSemMovimentacao(const Tabela &clientes, PageReport::Destination *destino)
{
    // A landscape grid of 130 columns and 60 rows at 8 lines per inch; the header and every block
    // below are placed in these coordinates.
    PageReport::Setup s;
    s.title = QStringLiteral("Relatório de Clientes Sem Movimentações");
    s.landscape = true;
    s.rows = 60;
    s.columns = 130;
    s.linesPerInch = 8;
    PageReport r(s, destino);
    r.onPageStart = [](PageReport &rel, int pagina) {
        rel.printCenter(1, 65, QStringLiteral("Relatório de Clientes Sem Movimentações"), letraListagem(12, true));
        rel.printRight(1, 130, QStringLiteral("Página ") + QString::number(pagina) + QStringLiteral(" de &page&"),
                       letraListagem(15));
        rel.line(2, 1, 130);
    };
    r.open();
    const ReportStyle rotulo = letraListagem(12, true);
    const ReportStyle valor = letraListagem(12);
    int linha = 4;
    for (int i = 0; i < clientes.tamanho(); ++i) {
        // A block uses lines linha to linha + 4, so a page breaks when its rule would pass row 60:
        // blocks start at 4, 9, … 54, eleven to a page, and the twelfth, at 59, moves on.
        if (linha + 4 > s.rows) {
            r.newPage();
            linha = 4;
        }
        // Both helpers read row i by column name; dates come out in the DataBr format.
        const auto texto = [&clientes, i](const char *coluna) {
            return clientes.valor(i, QString::fromLatin1(coluna)).toString();
        };
        const auto data = [&clientes, i](const char *coluna) {
            return DataBr::format(clientes.valor(i, QString::fromLatin1(coluna)).toDate());
        };
        // The label prints in bold at its own column and the value in plain letters at the column
        // given for it.
        const auto campo = [&](int l, int coluna, const char *rotuloTexto, int colunaValor, const QString &v) {
            r.print(l, coluna, QString::fromUtf8(rotuloTexto), rotulo);
            r.print(l, colunaValor, v, valor);
        };
        campo(linha, 1, "Código:", 10, texto("codcli"));
        campo(linha, 25, "Cliente:", 35, texto("cliente"));
        campo(linha + 1, 1, "Endereço:", 12, texto("endereco"));
        campo(linha + 1, 65, "Bairro:", 74, texto("bairro"));
        campo(linha + 1, 100, "Cidade:", 109, texto("cidade"));
        campo(linha + 2, 1, "UF:", 10, texto("uf"));
        campo(linha + 2, 25, "CEP:", 35, texto("cep"));
        campo(linha + 2, 50, "Telefone  1:", 64, texto("tel1"));
        campo(linha + 2, 80, "Telefone  2:", 94, texto("tel2"));
        campo(linha + 2, 108, "Telefone  3:", 122, texto("tel3"));
        campo(linha + 3, 1, "Último   Serviço:", 21, data("dtultvisita"));
        campo(linha + 3, 50, "Primeiro   Serviço:", 72, data("dtprimeiroservico"));
        r.line(linha + 4, 1, 130);
        // Five lines a block: four of fields and one rule.
        linha += 5;
    }
    r.close();
    return r;
}

Tabela aniversariantes(Database &db, FiltroAniversario filtro, const QDate &d1, const QDate &d2)
{
    const QString ordem = QStringLiteral(" ORDER BY DAY(dtnascimento), cliente");
    switch (filtro) {
    case FiltroAniversario::Semana:
        // Each birth date is moved into the current year and its week number is compared with
        // today's, both taken with the same YEARWEEK mode.
        return leTabela(db, QStringLiteral("SELECT * FROM cadcliente WHERE YEARWEEK(DATE_ADD(dtnascimento,"
                                           " INTERVAL YEAR(CURRENT_DATE) - YEAR(dtnascimento) YEAR), 3)"
                                           " = YEARWEEK(CURRENT_DATE, 3)") +
                                ordem);
    case FiltroAniversario::Mes:
        // Any year of birth matches; only the month is compared.
        return leTabela(db, QStringLiteral("SELECT * FROM cadcliente WHERE MONTH(dtnascimento) = MONTH(CURRENT_DATE)") +
                                ordem);
    case FiltroAniversario::Periodo:
        // Falls through to the day-of-year comparison below.
        break;
    }
    // Days of the year as month × 100 + day; a span whose end comes before its start crosses the
    // year's end.
    const int de = d1.month() * 100 + d1.day();
    const int ate = d2.month() * 100 + d2.day();
    const QString dia = QStringLiteral("(MONTH(dtnascimento) * 100 + DAY(dtnascimento))");
    // For example 15 Dec to 10 Jan gives 1215 and 110; since 1215 > 110 the OR form keeps 1215 to
    // 1231 and 101 to 110.
    const QString condicao =
        de <= ate ? dia + QStringLiteral(" BETWEEN ? AND ?") : QStringLiteral("(%1 >= ? OR %1 <= ?)").arg(dia);
    // The same two numbers bind in both forms, start first.
    return leTabela(db, QStringLiteral("SELECT * FROM cadcliente WHERE ") + condicao + ordem, {de, ate});
}

PageReport listagemAniversariantes(const Tabela &clientes, const CabecalhoAniversario &c,
                                   PageReport::Destination *destino)
{
    CabecalhoPagina cab = cabecalhoListagem(QStringLiteral("RELAÇÃO DE ANIVERSARIANTES "),
                                            QStringLiteral("PERIODO: ") + c.d1 + QStringLiteral(" A ") + c.d2, 2,
                                            c.usuario, c.impressoEm);
    cab.rotuloPagina = QStringLiteral("   Página: ");
    cab.colunaPagina = 100;
    cab.pitchPagina = 12;
    cab.rotuloImpressoPor = QStringLiteral("   Impresso por: ");
    cab.linhaImpressoPor = 2;
    cab.rotuloImpressoEm = QStringLiteral("   Impresso em: ");
    cab.linhaImpressoEm = 3;
    // The Listagem calls this header at every page start and starts a new page once the line
    // passes 84.
    Listagem l(
        QStringLiteral("AINIVERSARIANTES"),
        [cab](PageReport &r, int pagina) {
            imprimeCabecalhoPagina(r, pagina, cab);
            r.print(5, 1, Cupom::LinhaTracejada());
        },
        84, destino);
    const ReportStyle corpo = letraListagem(17);
    for (int i = 0; i < clientes.tamanho(); ++i) {
        const auto v = [&clientes, i](const char *coluna) {
            return clientes.valor(i, QString::fromLatin1(coluna)).toString();
        };
        const auto d = [&clientes, i](const char *coluna) {
            return DataBr::format(clientes.valor(i, QString::fromLatin1(coluna)).toDate());
        };
        // Four lines a customer, each in two columns: the left text at column 1, the right at 45.
        const QString linhas[4][2] = {
            {QStringLiteral("NOME..: ") + v("cliente"),
             QStringLiteral("ENDEREÇO..: ") + v("endereco") + QStringLiteral(", ") + v("numero")},
            {QStringLiteral("BAIRRO: ") + v("bairro"),
             QStringLiteral("CIDADE....: ") + v("cidade") + QLatin1Char('-') + v("uf")},
            {QStringLiteral("CPF...: ") + v("cpf"), QStringLiteral("NASCIMENTO: ") + d("dtnascimento")},
            {QStringLiteral("CADAST: ") + d("dtcadastro"),
             QStringLiteral("FONES.....: ") + v("tel1") + QLatin1Char('/') + v("tel2") + QLatin1Char('/') + v("tel3")},
        };
        for (const auto &linha : linhas) {
            l.r.print(l.LinhaRelatorio, 1, linha[0], corpo);
            l.r.print(l.LinhaRelatorio, 45, linha[1], corpo);
            l.avanca();
        }
        // When the fourth avanca has just opened a page the separator is skipped, so no page
        // starts with a second dashed line under the header's own.
        if (!l.inicioDePagina()) {
            l.r.print(l.LinhaRelatorio, 1, Cupom::LinhaTracejada());
            l.avanca();
        }
    }
    return l.fecha();
}
