/*
 * Reads a device's service history and a technician's open orders from the database and lays each
 * out as a paged report. extratoAparelhos and pendenciasTecnico each run one parameterised query
 * into a Tabela. relatorioExtratoAparelhos and relatorioPendencias take such a table, set up a
 * PageReport and install a page-start callback that draws the header. They then open the report,
 * print the rows with their own page breaks and close it. letra, diaDe, rotuloGarantia and
 * textoAtraso turn styles, dates, warranty choices and delays into the text the reports print.
 */
#include "ExtratoAparelhos.h"

#include "DataBr.h"
#include "Database.h"
#include "TextHelpers.h"

#include <QStringList>

namespace {

// Builds a print style from a pitch and optional bold and italic; every text printed in a style
// other than the page default goes through it.
ReportStyle letra(int pitch, bool negrito = false, bool italico = false)
{
    ReportStyle s;
    s.pitch = pitch;
    s.bold = negrito;
    s.italic = italico;
    return s;
}

// A NULL date, such as the invoice day of an order not yet delivered, prints as an empty string
// instead of being formatted.
QString diaDe(const QVariant &v)
{
    return v.isNull() ? QString() : DataBr::format(v.toDate());
}

} // namespace

Tabela extratoAparelhos(Database &db, const QString &serial)
{
    // The stored serial has its blanks removed before the LIKE, so one kept as "AB 12" is compared
    // as "AB12". The inner joins drop any order whose brand, device type or the type's supplier
    // row is missing. DATEDIFF with a NULL date is NULL, which IFNULL turns into 0.
    return leTabela(
        db,
        QStringLiteral(
            "SELECT pedido.numped, cadcliente.codcli, cadcliente.cliente, pedido.dtchegadapeca, pedido.dtchegadapecareal,"
            " pedido.dtcompraaparelho, pedido.dtconclusaoos, pedido.dtfatura, pedido.dtpedido,"
            " IFNULL(DATEDIFF(pedido.dtfatura, pedido.dtpedido), 0) AS diasentrega,"
            " IFNULL(DATEDIFF(pedido.dtfatura, pedido.dtprevisao), 0) AS atraso, pedido.dtprevisao, pedido.modelo, pedido.numeroserie,"
            " pedido.defeito, pedido.acessorios, pedido.obs1, cadmarcas.marca, cadaparelho.aparelho, pedido.status, pedido.osgarantia"
            " FROM pedido JOIN cadcliente ON pedido.codcli = cadcliente.codcli JOIN cadmarcas ON pedido.codmarca = cadmarcas.codmarca"
            " JOIN cadaparelho ON pedido.cadaparelho = cadaparelho.codaparelho"
            " JOIN cadfornec ON cadaparelho.codfornec = cadfornec.codfornec"
            " WHERE pedido.numeroserie IS NOT NULL AND REPLACE(pedido.numeroserie, ' ', '') LIKE ? ORDER BY pedido.numped"),
        {Database::likePrefix(serial)});
}

PageReport relatorioExtratoAparelhos(const Tabela &os, const Row &empresa, PageReport::Destination *destino)
{
    // Rows of a sixth of an inch, columns of a twelfth.
    PageReport::Setup s;
    s.title = QStringLiteral("Relatório de Extrato de Aparelho");
    s.rows = 64;
    s.columns = 95;
    s.linesPerInch = 6;
    s.defaultPitch = 12;
    PageReport r(s, destino);
    // The header callback captures atual by reference, so each page's header shows the order the
    // loop is about to print. It starts at 0, so the first page shows the first order, and with an
    // empty table the callback's guard leaves the device fields blank.
    int atual = 0; // the order the header's device block shows
    r.onPageStart = [&os, &empresa, &atual](PageReport &rel, int pagina) {
        rel.print(1, 29, QStringLiteral("Relatório de Extrato de Aparelho"), letra(10, true));
        rel.printRight(1, 95, QStringLiteral("Página %1 de &page&").arg(pagina), letra(17));
        const auto e = [&empresa](const char *c) { return empresa.text(QString::fromLatin1(c)); };
        const QStringList blocoEmpresa = {
            e("fantasia"),
            e("razaosocial"),
            QStringLiteral("CNPJ:") + e("cnpj") + QStringLiteral("  Inscrição Estadual: ") + e("ie"),
            e("endereco") + QStringLiteral(" - ") + e("bairro"),
            e("cidade") + QStringLiteral(" - ") + e("uf") + QStringLiteral(" - ") + e("cep"),
            QStringLiteral("Fone") + e("telefone") + QStringLiteral(" -  Fax:") + e("fax")};
        for (int i = 0; i < blocoEmpresa.size(); ++i)
            rel.printCenter(3 + i, 50, blocoEmpresa.at(i), letra(12));
        rel.line(10, 1, 95);
        rel.print(11, 1, QStringLiteral("Detalhes do Aparelho:"), letra(12, true, true));
        const auto v = [&os, &atual](const char *c) {
            return atual < os.tamanho() ? os.valor(atual, QString::fromLatin1(c)).toString() : QString();
        };
        rel.print(12, 1, QStringLiteral("Nº de Série: ") + v("numeroserie"));
        rel.print(12, 54, QStringLiteral("Marca: ") + v("marca"));
        rel.print(13, 1, QStringLiteral("Modelo: ") + v("modelo"));
        rel.print(13, 54, QStringLiteral("Aparelho: ") + v("aparelho"));
        rel.line(14, 1, 95);
    };
    r.open();
    // Each order takes 14 rows from row 15: the customer at +0, the dates at +2, the defect label
    // at +4 with three lines below, the observation label at +8 with four lines at +9 to +12, and
    // a rule at +13.
    constexpr int inicio = 15, bloco = 14;
    int linha = inicio;
    const ReportStyle oito = letra(17);
    for (atual = 0; atual < os.tamanho(); ++atual) {
        // A block needs rows linha to linha+13 within the 64. Blocks start at 15, 29 and 43, the
        // last ending at 56, while one at 57 would end at 70. So three orders fit a page, and the
        // header names the device of the page's first order.
        if (linha + bloco - 1 > s.rows) {
            r.newPage();
            linha = inicio;
        }
        const auto v = [&os, &atual](const char *c) { return os.valor(atual, QString::fromLatin1(c)); };
        r.print(linha, 1, QStringLiteral("Código: ") + v("codcli").toString(), oito);
        r.print(linha, 19, QStringLiteral("Cliente: ") + v("cliente").toString(), oito);
        r.print(linha + 2, 1, QStringLiteral("\"OS\": ") + v("numped").toString(), oito);
        r.print(linha + 2, 16, QStringLiteral("Data OS: ") + diaDe(v("dtpedido")), oito);
        r.print(linha + 2, 36, QStringLiteral("Data Entrega: ") + diaDe(v("dtfatura")), oito);
        r.print(linha + 2, 58, QStringLiteral("Dias Entrega: ") + v("diasentrega").toString(), oito);
        r.print(linha + 2, 74, QStringLiteral("Data de Conclusão: ") + diaDe(v("dtconclusaoos")), oito);
        r.print(linha + 4, 1, QStringLiteral("Defeito:"), oito);
        // Text of 8 points: 134 characters across the 7.9-inch box.
        const QStringList defeito = QuebraTexto(v("defeito").toString(), 134, 3);
        for (int i = 0; i < defeito.size(); ++i)
            r.print(linha + 5 + i, 1, defeito.at(i), oito);
        r.print(linha + 8, 1, QStringLiteral("Observação:"), oito);
        const QStringList obs = QuebraTexto(v("obs1").toString(), 134, 4);
        for (int i = 0; i < obs.size(); ++i)
            r.print(linha + 9 + i, 1, obs.at(i), oito);
        r.line(linha + bloco - 1, 1, 95);
        linha += bloco;
    }
    r.close();
    return r;
}

QString rotuloGarantia(TipoGarantia t)
{
    switch (t) {
    case TipoGarantia::EmGarantia:
        return QStringLiteral("Em Garantia");
    case TipoGarantia::ForaDeGarantia:
        return QStringLiteral("Fora de Garantia");
    case TipoGarantia::Todos:
        break;
    }
    return QStringLiteral("Todos");
}

// EXISTS keeps only employees named as technician on at least one order, and lists each once
// instead of once per order as a join would.
Tabela tecnicosComOS(Database &db, const QString &nome)
{
    return leTabela(db,
                    QStringLiteral("SELECT cadfunc.codfunc, cadfunc.nome FROM cadfunc WHERE cadfunc.nome LIKE ? AND EXISTS "
                                   "(SELECT 1 FROM pedido WHERE pedido.tecnico = cadfunc.codfunc) ORDER BY cadfunc.nome"),
                    {Database::likePrefix(nome)});
}

Tabela pendenciasTecnico(Database &db, qint64 codfunc, TipoGarantia garantia, const QString &cliente, const QDate &de,
                         const QDate &ate, const QDate &hoje)
{
    // The CASE covers A, O and P, the only statuses the WHERE keeps, so status is never NULL here.
    QString sql = QStringLiteral(
        "SELECT cadfunc.codfunc, cadfunc.nome, cadcliente.cliente,"
        " CASE pedido.status WHEN 'A' THEN 'AGUARDANDO ORÇAMENTO' WHEN 'O' THEN 'AGUARDANDO APROVAÇÃO DO CLIENTE'"
        " WHEN 'P' THEN 'AGUARDANDO PEÇA' END AS status,"
        " CASE pedido.osgarantia WHEN 'S' THEN 'EM GARANTIA' WHEN 'N' THEN 'FORA DE GARANTIA' END AS GARANTIA,"
        " pedido.numped, pedido.numeroserie, cadmarcas.marca, pedido.modelo, cadaparelho.aparelho, pedido.dtpedido,"
        " pedido.dtprevisao, CAST(DATEDIFF(?, pedido.dtprevisao) AS DOUBLE) AS atraso"
        " FROM pedido JOIN cadfunc ON pedido.tecnico = cadfunc.codfunc JOIN cadcliente ON pedido.codcli = cadcliente.codcli"
        " JOIN cadmarcas ON pedido.codmarca = cadmarcas.codmarca JOIN cadaparelho ON pedido.cadaparelho = cadaparelho.codaparelho"
        " WHERE pedido.tecnico = ? AND pedido.status IN ('O', 'P', 'A')");
    // Values are bound in placeholder order: hoje for DATEDIFF, the technician, the warranty when
    // filtered, the customer prefix, then the period. Moving a clause means moving its value too.
    // atraso is positive once hoje is past the promised day: promised on the 10th with today the
    // 13th gives 3.
    QVariantList v{hoje, codfunc};
    if (garantia != TipoGarantia::Todos) {
        sql += QStringLiteral(" AND pedido.osgarantia = ?");
        v << (garantia == TipoGarantia::EmGarantia ? QStringLiteral("S") : QStringLiteral("N"));
    }
    sql += QStringLiteral(" AND cadcliente.cliente LIKE ? AND pedido.dtpedido BETWEEN ? AND ? ORDER BY pedido.dtpedido, pedido.numped");
    v << Database::likePrefix(cliente) << de << ate;
    return leTabela(db, sql, v);
}

// The sign is written apart and only the magnitude is padded to at least two digits, which keeps
// the minus in front: 3 gives "03", -3 gives "-03", 125 gives "125".
QString textoAtraso(const QVariant &atraso)
{
    if (atraso.isNull())
        return QString();
    const long long dias = atraso.toLongLong();
    return (dias < 0 ? QStringLiteral("-") : QString()) + QStringLiteral("%1").arg(std::abs(dias), 2, 10, QLatin1Char('0'));
}

PageReport relatorioPendencias(const Tabela &lista, const CabecalhoPendencias &c, PageReport::Destination *destino)
{
    // A4 across: rows of a sixth of an inch, columns of a twelfth.
    PageReport::Setup s;
    s.title = QStringLiteral("Relação de Pendências");
    s.rows = 46;
    s.columns = 132;
    s.linesPerInch = 6;
    s.defaultPitch = 12;
    s.landscape = true;
    PageReport r(s, destino);
    // The three tables run in parallel and are read with the same index in the header and in the
    // rows: the column, title and field of each of the seven printed columns.
    static const int colunas[] = {1, 11, 28, 45, 65, 84, 103};
    static const char *titulos[] = {"OS:", "Marca:", "Modelo:", "Serial:", "Aparelho:", "Garantia:", "Status"};
    static const char *campos[] = {"numped", "marca", "modelo", "numeroserie", "aparelho", "GARANTIA", "status"};
    r.onPageStart = [c](PageReport &rel, int pagina) {
        rel.printCenter(1, 66, QStringLiteral("Relação de Pendências"), letra(10, true));
        rel.printRight(1, 132, QStringLiteral("Página: %1 de &page&").arg(pagina), letra(17));
        rel.printCenter(2, 66, c.tecnico, letra(12));
        rel.print(3, 1, QStringLiteral("Período: ") + c.de + QStringLiteral(" a ") + c.ate, letra(17, true));
        rel.print(4, 1, QStringLiteral("Tipo: ") + rotuloGarantia(c.garantia), letra(17, true));
        for (int i = 0; i < 7; ++i)
            rel.print(6, colunas[i], QString::fromLatin1(titulos[i]));
        rel.printRight(6, 132, QStringLiteral("Atraso"));
        rel.line(7, 1, 132);
    };
    r.open();
    // Rows 8 to 46 each take one order, 39 to a page; the check before printing moves to a new
    // page once linha passes 46.
    int linha = 8;
    for (int i = 0; i < lista.tamanho(); ++i) {
        if (linha > s.rows) {
            r.newPage();
            linha = 8;
        }
        for (int k = 0; k < 7; ++k)
            r.print(linha, colunas[k], lista.valor(i, QString::fromLatin1(campos[k])).toString(), letra(17));
        r.printRight(linha, 132, textoAtraso(lista.valor(i, QStringLiteral("atraso"))), letra(17));
        ++linha;
    }
    r.close();
    return r;
}
