/*
 * Builds the receivables desk's printed documents: the title receipt (as thermal-printer lines or
 * as a page), the promissory note, the simple open-titles listing, the detailed and summary
 * per-customer listings, and the customer record. Each report that reads from the database has an
 * overload that loads the rows (the le* functions) and hands them to the overload that takes the
 * loaded table. The listings share relatorioPorCliente's page header and ColunasTitulo's column
 * lookup. Each listing counts lines itself and calls newPage when the body passes its last line.
 */
#include "RecibosTitulos.h"

#include "Cupom.h"
#include "DataBr.h"
#include "Database.h"
#include "Extenso.h"
#include "FormataMascara.h"
#include "PesquisaTitulos.h"
#include "Recusa.h"
#include "Row.h"
#include "Tabela.h"
#include "TextHelpers.h"

#include <QHash>
#include <QSet>

namespace {

using S = ReportStyle;

// The date goes through DataBr and the time is printed as HH:mm:ss, joined by one space.
QString dataHora(const QDateTime &agora)
{
    return DataBr::format(agora.date()) + QLatin1Char(' ') + agora.time().toString(QStringLiteral("HH:mm:ss"));
}

QString dataDe(const QVariant &v)
{
    return DataBr::format(v.toDate());
}

// Starts from the pitch and bold style and sets the other three flags on the copy.
S estilo(int pitch, bool bold = false, bool italic = false, bool underline = false, bool expanded = false)
{
    S s = S::at(pitch, bold);
    s.italic = italic;
    s.underline = underline;
    s.expanded = expanded;
    return s;
}

// Reads the column as a number and turns it into Money at cents, so totals are summed in cents.
Money valorDe(const Row &r, const QString &coluna)
{
    return Money::fromDoubleCents(r.number(coluna));
}

// The columns a listing's title line shows, found once for the whole list. A line is printed
// from its values of `posicoes`, in that order (Tabela::percorre), so a long list is walked
// without converting the columns the listing does not show.
struct ColunasTitulo {
    // `Campos` is the field count and sizes both arrays, so a new field goes before it, with its
    // column name at the same place in `nomes`.
    enum Campo { Vencimento, Atraso, Pedido, Cliente, Moeda, Historico, Valor, Campos };

    // For each field found in the table, its table column is appended to `posicoes` and `indice`
    // keeps its place in that list; a missing field gets −1. Example: a table with no "atraso"
    // column gives indice[Vencimento] = 0, indice[Atraso] = −1, indice[Pedido] = 1, and six
    // positions.
    explicit ColunasTitulo(const Tabela &t)
    {
        static const char *const nomes[Campos] = {"dtvencimento", "atraso", "numped", "cliente",
                                                  "moeda", "historico", "vlliq"};
        for (int k = 0; k < Campos; ++k) {
            const int c = t.coluna(QLatin1String(nomes[k]));
            indice[k] = c < 0 ? -1 : int(posicoes.size());
            if (c >= 0)
                posicoes.append(c);
        }
    }
    // One whole line's values, as percorre hands them.
    QVariantList valores(const QVariantList &linha) const
    {
        // Picks the shown columns out of a full row in `posicoes` order, so operator() reads it
        // the same way as the values percorre hands over.
        QVariantList v;
        v.reserve(posicoes.size());
        for (int c : posicoes)
            v.append(linha.at(c));
        return v;
    }
    // A field's value; an absent column reads as empty.
    QVariant operator()(const QVariantList &valores, Campo campo) const
    {
        // An absent column gives an invalid QVariant, which linhaTitulo prints as empty text, a
        // zero delay and a zero amount.
        return indice[campo] < 0 ? QVariant() : valores.at(indice[campo]);
    }

    QList<int> posicoes;
    int indice[Campos];
};

// One title of the simple and detailed listings, at 17 cpi, from its values (ColunasTitulo);
// gives its amount at cents.
Money linhaTitulo(PageReport &r, int linha, const QVariantList &v, const ColunasTitulo &c)
{
    using C = ColunasTitulo;
    const S s = S::at(17);
    // The amount is converted once, so the value printed and the value returned for totals are the
    // same cents.
    const Money valor = Money::fromDoubleCents(c(v, C::Valor).toDouble());
    r.print(linha, 1, dataDe(c(v, C::Vencimento)), s);
    // The delay is padded to two digits: 3 prints "03", and 120 stays "120".
    r.printRight(linha, 10, QStringLiteral("%1").arg(c(v, C::Atraso).toLongLong(), 2, 10, QLatin1Char('0')), s);
    r.print(linha, 15, c(v, C::Pedido).toString(), s);
    // Client, tender and history are cut to 25, 15 and 45 characters so they stay inside their
    // columns.
    r.print(linha, 25, c(v, C::Cliente).toString().left(25), s);
    r.print(linha, 45, c(v, C::Moeda).toString().left(15), s);
    r.print(linha, 55, c(v, C::Historico).toString().left(45), s);
    r.printValue(linha, 90, valor, QStringLiteral("##,##0.00"), s);
    return valor;
}

void cabecalhoColunasTitulos(PageReport &r)
{
    const S s = S::at(17);
    r.print(4, 1, QStringLiteral("Vencimento"), s);
    r.printRight(4, 10, QStringLiteral("Atr"), s);
    r.print(4, 15, QStringLiteral("Pedido"), s);
    r.print(4, 25, QStringLiteral("Cliente"), s);
    r.print(4, 45, QStringLiteral("Moeda"), s);
    r.print(4, 55, QStringLiteral("Histórico"), s);
    r.print(4, 92, QStringLiteral("Valor"), s);
}

void cabecalhoImpresso(PageReport &r, int pagina, const QString &usuario, const QDateTime &agora)
{
    // `pagina` is the number onPageStart receives; "&page&" is passed to PageReport unchanged.
    r.printRight(1, 96, QStringLiteral("Página %1 de &page&").arg(pagina), S::at(20));
    r.printRight(2, 96, QStringLiteral("Impresso por: ") + usuario, S::at(20));
    r.printRight(3, 96, QStringLiteral("Impresso em: ") + dataHora(agora), S::at(20));
}

} // namespace

QStringList reciboTermicoTitulo(const ReciboTitulo &recibo, const Row &empresa, const QString &usuario,
                                const QDateTime &agora)
{
    // Each line is built for the thermal receipt width; the company lines have their accents
    // removed and are centred.
    const int w = Cupom::LarguraCupomCaixa;
    const auto centro = [&](const QString &texto) { return Cupom::Centralizado(texto, w); };
    const QString traco(w, QLatin1Char('-'));
    QStringList l;
    // The heading is centred by hand: the 19-character "RECIBO DE PAGAMENTO" starts at w/2 − 9.5
    // truncated, so a width of 48 gives 14 spaces. The name is cut to w − 13 because "CLIENTE....:
    // " takes 13 characters. The 36 underscores and "ASSINATURA" start at w/2 − 18 and w/2 − 5 so
    // they are centred. The payment line always reads "PAGAMENTO EM DINHEIRO", and the settlement
    // date is the date of `agora`.
    l << centro(RemoveAcentos(empresa.text(QStringLiteral("FANTASIA"))))
      << centro(RemoveAcentos(empresa.text(QStringLiteral("ENDERECO")) + QStringLiteral(", ") +
                              empresa.text(QStringLiteral("NUMERO"))))
      << centro(RemoveAcentos(empresa.text(QStringLiteral("CIDADE")) + QStringLiteral(" - ") +
                              empresa.text(QStringLiteral("UF"))))
      << centro(empresa.text(QStringLiteral("TELEFONE"))) << traco
      << QString(static_cast<int>(w / 2 - 9.5), QLatin1Char(' ')) + QStringLiteral("RECIBO DE PAGAMENTO") << traco
      << QStringLiteral("IMPRESSO POR: ") + usuario << QStringLiteral("IMPRESSO EM.: ") + dataHora(agora) << traco
      << QStringLiteral("CLIENTE....: ") + recibo.NomeClienteRecibo.left(w - 13)
      << QStringLiteral("VALOR......: ") + FormataMascara(recibo.ValorRecibo, QStringLiteral("#,##0.00"))
      << QStringLiteral("HISTÓRICO..: REFERENTE AO TITULO ") + recibo.NumTituloRecibo
      << QStringLiteral("FATURADO EM: ") + DataBr::format(recibo.faturamento)
      << QStringLiteral("VENCIMENTO.: ") + DataBr::format(recibo.vencimento)
      << QStringLiteral("QUITADO EM.: ") + DataBr::format(agora.date()) << QString()
      << QStringLiteral("PAGAMENTO EM DINHEIRO") << traco << QString() << QString() << QString()
      << QString(w / 2 - 18, QLatin1Char(' ')) + QString(36, QLatin1Char('_'))
      << QString(w / 2 - 5, QLatin1Char(' ')) + QStringLiteral("ASSINATURA") << QString() << QString() << QString();
    return l;
}

PageReport reciboPaginaTitulo(const ReciboTitulo &recibo, const Row &empresa, const QString &usuario,
                              const QDateTime &agora)
{
    PageReport::Setup setup;
    setup.title = QStringLiteral("Recibo");
    // A half page of 33 rows, unlike the exchange receipt's 66.
    setup.rows = 33;
    PageReport r(setup);
    r.setPlainLetters(true);
    r.open();
    const QString hoje = DataBr::format(agora.date());
    r.printCenter(3, 46, QStringLiteral("RECIBO"), estilo(12, true, false, true));
    r.printRight(1, 96, QStringLiteral("Impresso em.: ") + dataHora(agora), S::at(20));
    r.printRight(2, 96, QStringLiteral("Impresso por: ") + usuario, S::at(20));
    r.printRight(3, 96, QStringLiteral("Faturamento.: ") + DataBr::format(recibo.faturamento), S::at(20));
    r.printRight(4, 96, QStringLiteral("Vencimento..: ") + DataBr::format(recibo.vencimento), S::at(20));
    r.printRight(5, 96, QStringLiteral("Quitação....: ") + hoje, S::at(20));
    r.printCenter(6, 46, empresa.text(QStringLiteral("fantasia")), S::at(12, true));
    r.printCenter(7, 46,
                  empresa.text(QStringLiteral("endereco")) + QStringLiteral(", ") + empresa.text(QStringLiteral("numero")) +
                      QStringLiteral(" - ") + empresa.text(QStringLiteral("cidade")) + QStringLiteral("-") +
                      empresa.text(QStringLiteral("uf")),
                  S::at(12));
    r.printCenter(8, 46,
                  empresa.text(QStringLiteral("bairro")) + QStringLiteral(" - Fone: ") +
                      empresa.text(QStringLiteral("telefone")),
                  S::at(12));
    // The label and the bold name both print at column 1. The name gets 16 leading spaces, the
    // length of "   Recebemos de ", so it follows the label.
    r.print(15, 1, QStringLiteral("   Recebemos de "), S::at(12));
    r.print(15, 1, QString(16, QLatin1Char(' ')) + recibo.NomeClienteRecibo, S::at(12, true));
    r.print(16, 1, QStringLiteral("a quantia de "), S::at(12));
    // Likewise, 13 spaces match "a quantia de ", so the figures in bold follow the label.
    r.print(16, 1,
            QString(13, QLatin1Char(' ')) + FormataMascara(recibo.ValorRecibo, QStringLiteral("##,##0.00")) +
                QStringLiteral(" (") + ValorPorExtenso(recibo.ValorRecibo) + QStringLiteral(")"),
            S::at(12, true));
    r.print(17, 1, QStringLiteral("referente ao título ") + recibo.NumTituloRecibo + QStringLiteral("."), S::at(12));
    const QDate d = agora.date();
    // The date line is built here from today's date and the company's city; the year is not
    // padded.
    const QString dia = QStringLiteral(" %1 , %2 de %3 de %4")
                            .arg(DataBr::diaDaSemana(d))
                            .arg(d.day(), 2, 10, QLatin1Char('0'))
                            .arg(DataBr::nomeDoMes(d.month()))
                            .arg(d.year());
    r.printRight(21, 96, empresa.text(QStringLiteral("cidade")) + QStringLiteral(", ") + RemoveAcentos(dia).toUpper() +
                             QStringLiteral("."),
                 S::at(17));
    r.printCenter(24, 46, QString(50, QLatin1Char('_')), S::at(12));
    r.printCenter(25, 46, QStringLiteral("ASSINATURA"), S::at(12));
    r.close();
    return r;
}

PageReport promissoriaTitulo(Database &db, qint64 codrec)
{
    // The inner join on a tender of kind 'PR' returns the title only when its tender is of that
    // kind. A missing title and a title in any other tender both end in the same refusal. The
    // client join is a LEFT JOIN, so a title whose client row is missing still prints, with null
    // client columns.
    const std::optional<Row> t = db.row(
        QStringLiteral("SELECT contasreceber.*, cadcliente.cliente, cadcliente.ENDERECO, cadcliente.NUMERO,"
                       " cadcliente.CIDADE, cadcliente.UF, cadcliente.COMPLEMENTO, cadcliente.TEL1, cadcliente.TEL2,"
                       " cadcliente.cpf cpfcliente, cadcliente.cnpj cnpjcliente FROM contasreceber"
                       " JOIN cadmoeda ON cadmoeda.codmoeda = contasreceber.moeda AND cadmoeda.tipo = 'PR'"
                       " LEFT JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli WHERE contasreceber.codrec = ?"),
        {codrec});
    if (!t)
        throw Recusa(QStringLiteral("Este pedido não é promissória"), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    PageReport::Setup setup;
    setup.title = QStringLiteral("Promissória");
    PageReport r(setup);
    r.setPlainLetters(true);
    r.open();
    const Money valor = valorDe(*t, QStringLiteral("vlliq"));
    r.print(2, 1, QStringLiteral("PROMISSÓRIA"), estilo(0, true, false, false, true));
    // The order number is padded to five digits: 42 prints "00042".
    r.print(2, 70, QStringLiteral("Nº PEDIDO..: ") + QStringLiteral("%1").arg(t->integer(QStringLiteral("numped")), 5, 10, QLatin1Char('0')),
            S::at(12, true));
    r.print(4, 1, QStringLiteral("VALOR..: ") + FormataMascara(valor, QStringLiteral("##,##0.00")), S::at(12, true));
    r.print(4, 70, QStringLiteral("VENCIMENTO.:") + dataDe(t->value(QStringLiteral("dtvencimento"))), S::at(12, true));
    r.print(5, 1, QStringLiteral("EXTENSO: ") + RemoveAcentos(ValorPorExtenso(valor)).toUpper(), estilo(12, false, true));
    r.print(6, 1, QStringLiteral("PARCELA: ") + t->text(QStringLiteral("parcela")), S::at(12, true));
    // Every labelled field prints its 12-character bold label at column 1 and its value at column
    // 13.
    const auto campo = [&](int linha, const QString &rotulo, const QString &texto) {
        r.print(linha, 1, rotulo, S::at(12, true));
        r.print(linha, 13, texto, S::at(12));
    };
    campo(8, QStringLiteral("CLIENTE....:"), t->text(QStringLiteral("cliente")));
    campo(9, QStringLiteral("ENDEREÇO...:"),
          t->text(QStringLiteral("ENDERECO")) + QStringLiteral(", ") + t->text(QStringLiteral("NUMERO")) +
              QStringLiteral(" - ") + t->text(QStringLiteral("CIDADE")) + QStringLiteral(" - ") + t->text(QStringLiteral("UF")));
    campo(10, QStringLiteral("COMPLEMENTO:"), t->text(QStringLiteral("COMPLEMENTO")));
    campo(11, QStringLiteral("TELEFONE(S):"), t->text(QStringLiteral("TEL1")) + QStringLiteral(" / ") + t->text(QStringLiteral("TEL2")));
    r.print(15, 1, QStringLiteral("ASSINATURA.:__________________________________________________"), S::at(12, true));
    r.print(16, 13, t->text(QStringLiteral("cliente")), S::at(12));
    // When the trimmed CPF has at least 5 characters the CPF is printed; otherwise the CNPJ is
    // printed, even if that is empty too.
    r.print(17, 13,
            t->text(QStringLiteral("cpfcliente")).trimmed().size() >= 5
                ? QStringLiteral("CPF: ") + t->text(QStringLiteral("cpfcliente"))
                : QStringLiteral("CNPJ: ") + t->text(QStringLiteral("cnpjcliente")),
            S::at(12));
    r.close();
    return r;
}

PageReport listagemSimples(const Tabela &titulos, const QString &usuario, const QDateTime &agora,
                           PageReport::Destination *destino)
{
    PageReport::Setup setup;
    setup.title = QStringLiteral("Relatório de Títulos em Aberto");
    PageReport r(setup, destino);
    r.setPlainLetters(true);
    r.onPageStart = [&](PageReport &p, int pagina) {
        p.printCenter(1, 48, QStringLiteral("Relatório de Títulos em Aberto"), estilo(0, false, false, false, true));
        cabecalhoImpresso(p, pagina, usuario, agora);
        cabecalhoColunasTitulos(p);
        p.print(5, 1, Cupom::LinhaTracejada());
    };
    r.open();
    int linha = 6;
    Money total;
    const ColunasTitulo colunas(titulos);
    titulos.percorre(colunas.posicoes, [&](const QVariantList &valores) {
        total += linhaTitulo(r, linha, valores, colunas);
        if (++linha > 63) {
            r.newPage();
            linha = 6;
        }
    });
    r.print(linha, 1, Cupom::LinhaTracejada());
    r.print(linha + 1, 70, QStringLiteral("Total Geral:"), S::at(17, true));
    r.printValue(linha + 1, 90, total, QStringLiteral("##,##0.00"), S::at(17, true));
    r.close();
    return r;
}

namespace {

// Returns the report not yet opened, so the caller can open it after it exists. The page-start
// lambda captures by value because it runs on every new page. The detailed form reuses the
// title-column headings; the summary form prints three headings.
PageReport relatorioPorCliente(bool detalhado, const QString &usuario, const QDateTime &agora,
                               PageReport::Destination *destino)
{
    PageReport r(PageReport::dense(QStringLiteral("Títulos em Aberto Por Cliente")), destino);
    r.setPlainLetters(true);
    r.onPageStart = [detalhado, usuario, agora](PageReport &p, int pagina) {
        p.printCenter(1, 48, QStringLiteral("Títulos em Aberto Por Cliente"), S::at(12, true));
        cabecalhoImpresso(p, pagina, usuario, agora);
        if (detalhado) {
            cabecalhoColunasTitulos(p);
        } else {
            p.print(4, 1, QStringLiteral("Pedido"), S::at(12));
            p.print(4, 20, QStringLiteral("Cliente"), S::at(12));
            p.print(4, 90, QStringLiteral("Valor"), S::at(12));
        }
        p.print(5, 1, Cupom::LinhaTracejada());
    };
    return r;
}

// The items of the orders of titles [de, ate), by order, each order's in the order they were
// entered.
QHash<qint64, QList<Row>> itensDosPedidos(Database &db, const Tabela &t, int de, int ate)
{
    // Collects each non-null order number of the block once, in the order first seen, so each
    // order is asked for only once.
    QVariantList pedidos;
    QSet<qint64> vistos;
    for (int i = de; i < ate; ++i) {
        const QVariant numped = t.valor(i, QStringLiteral("numped"));
        if (!numped.isNull() && !vistos.contains(numped.toLongLong())) {
            vistos.insert(numped.toLongLong());
            pedidos << numped.toLongLong();
        }
    }
    QHash<qint64, QList<Row>> itens;
    // An empty block makes no query at all; an "IN ()" list would not be valid SQL.
    if (pedidos.isEmpty())
        return itens;
    // One "?" per order keeps the numbers bound. The SQL ordering keeps each order's items in
    // coditem order as they are appended. Items whose product is missing from `cadprod` are
    // dropped by the inner join.
    for (const Row &item : db.rows(
             QStringLiteral("SELECT pedidoitens.numped, pedidoitens.codprod, cadprod.descricao, pedidoitens.qt,"
                            " pedidoitens.punit, pedidoitens.vlliq FROM pedidoitens"
                            " JOIN cadprod ON pedidoitens.codprod = cadprod.codprod WHERE pedidoitens.numped IN (%1)"
                            " ORDER BY pedidoitens.numped, pedidoitens.coditem")
                 .arg(QStringList(pedidos.size(), QStringLiteral("?")).join(QLatin1Char(','))),
             pedidos))
        itens[item.integer(QStringLiteral("numped"))].append(item);
    return itens;
}

} // namespace

Tabela leListagemDetalhada(Database &db)
{
    const Consulta c = titulosDetalhados();
    return leTabela(db, c.sql, c.valores);
}

PageReport listagemDetalhada(Database &db, const QString &usuario, const QDateTime &agora)
{
    return listagemDetalhada(db, leListagemDetalhada(db), usuario, agora);
}

// The rows must come grouped by client: a client's subtotal closes when the next row's `codcli`
// differs. A client split across the table therefore gets two subtotal lines.
PageReport listagemDetalhada(Database &db, const Tabela &t, const QString &usuario, const QDateTime &agora,
                             PageReport::Destination *destino)
{
    PageReport r = relatorioPorCliente(true, usuario, agora, destino);
    r.open();
    int linha = 6;
    // From line 64 on, the body goes on at line 6 of a new page.
    const auto quebra = [&] {
        if (linha >= 64) {
            r.newPage();
            linha = 6;
        }
    };
    Money subtotal, total;
    int titulosCliente = 0;
    // The orders' items are read for a block of titles at a time: one statement per title made
    // a shop's whole open ledger hundreds of thousands of round trips.
    constexpr int TitulosPorBloco = 500;
    QHash<qint64, QList<Row>> itensDoBloco;
    const ColunasTitulo colunas(t);
    for (int i = 0; i < t.tamanho(); ++i) {
        // Items are loaded at rows 0, 500, 1000 and so on, for the rows [i, i + 500). Example:
        // 1203 titles make three reads, [0,500), [500,1000) and [1000,1203). An order whose titles
        // fall into two blocks is read in each.
        if (i % TitulosPorBloco == 0)
            itensDoBloco = itensDosPedidos(db, t, i, qMin(t.tamanho(), i + TitulosPorBloco));
        const Money valor = linhaTitulo(r, linha, colunas.valores(t.linha(i)), colunas);
        ++linha;
        quebra();
        const QVariant numped = t.valor(i, QStringLiteral("numped"));
        // A title with no order number prints no items.
        const QList<Row> itens = numped.isNull() ? QList<Row>() : itensDoBloco.value(numped.toLongLong());
        if (!itens.isEmpty()) {
            // A blank line goes before "ITENS DO PEDIDO", and each printed line is followed by
            // quebra, so the item lines also move to a new page.
            ++linha;
            quebra();
            r.print(linha, 1, QStringLiteral("ITENS DO PEDIDO: ") + t.valor(i, QStringLiteral("numped")).toString(),
                    estilo(12, false, false, true));
            ++linha;
            quebra();
            for (const Row &item : itens) {
                const S s = estilo(17, false, true);
                r.print(linha, 1, item.text(QStringLiteral("codprod")), s);
                r.print(linha, 10, item.text(QStringLiteral("descricao")), s);
                // Each item prints as unit price "X" quantity "=" net value.
                r.print(linha, 60,
                        FormataMascara(valorDe(item, QStringLiteral("punit")), QStringLiteral("##,##0.00")) +
                            QStringLiteral("  X  ") + QString::number(item.number(QStringLiteral("qt"))) +
                            QStringLiteral("  =  ") +
                            FormataMascara(valorDe(item, QStringLiteral("vlliq")), QStringLiteral("##,##0.00")),
                        s);
                ++linha;
                quebra();
            }
        }
        ++titulosCliente;
        subtotal += valor;
        total += valor;
        // The last row or a change of `codcli` in the next row closes the client, comparing the
        // QVariant values.
        const bool ultimo = i + 1 == t.tamanho() ||
                            t.valor(i + 1, QStringLiteral("codcli")) != t.valor(i, QStringLiteral("codcli"));
        if (ultimo) {
            // Only the dash line is checked for a page break; the client line goes on the line
            // right after it.
            quebra();
            r.print(linha, 1, Cupom::LinhaTracejada());
            ++linha;
            r.print(linha, 1,
                    QStringLiteral("Cliente [") + t.valor(i, QStringLiteral("codcli")).toString().trimmed() +
                        QStringLiteral("]") + t.valor(i, QStringLiteral("cliente")).toString().trimmed(),
                    S::at(0, true));
            r.print(linha, 75, QStringLiteral("Títulos: %1").arg(titulosCliente), S::at(0, true));
            r.printValue(linha, 87, subtotal, QStringLiteral("##,##0.00"), S::at(0, true));
            // Skips a line so a blank line separates clients; the client's count and subtotal then
            // start again from zero.
            linha += 2;
            titulosCliente = 0;
            subtotal = Money();
        }
    }
    quebra();
    r.print(linha, 1, Cupom::LinhaTracejada());
    r.print(linha + 1, 70, QStringLiteral("Total Geral:"), S::at(17, true));
    r.printValue(linha + 1, 87, total, QStringLiteral("##,##0.00"), S::at(0, true));
    r.close();
    return r;
}

Tabela leListagemResumida(Database &db)
{
    const Consulta c = titulosResumidos();
    return leTabela(db, c.sql, c.valores);
}

PageReport listagemResumida(Database &db, const QString &usuario, const QDateTime &agora)
{
    return listagemResumida(leListagemResumida(db), usuario, agora);
}

PageReport listagemResumida(const Tabela &clientes, const QString &usuario, const QDateTime &agora,
                            PageReport::Destination *destino)
{
    // A line per customer of the whole ledger: its columns are found once, not by name per line.
    const int codcli = clientes.coluna(QStringLiteral("codcli"));
    const int cliente = clientes.coluna(QStringLiteral("cliente"));
    const int valorCliente = clientes.coluna(QStringLiteral("valor"));
    PageReport r = relatorioPorCliente(false, usuario, agora, destino);
    r.open();
    int linha = 6;
    Money total;
    for (int i = 0; i < clientes.tamanho(); ++i) {
        const QVariantList &cli = clientes.linha(i);
        const Money valor = Money::fromDoubleCents(cli.at(valorCliente).toDouble());
        // The client code is padded to six digits: 123 prints "000123".
        r.print(linha, 1, QStringLiteral("%1").arg(cli.at(codcli).toLongLong(), 6, 10, QLatin1Char('0')), S::at(12));
        r.print(linha, 20, cli.at(cliente).toString(), S::at(12));
        r.printValue(linha, 87, valor, QStringLiteral("##,##0.00"), S::at(12));
        total += valor;
        if (++linha > 88) {
            r.newPage();
            linha = 6;
        }
    }
    r.print(linha, 1, Cupom::LinhaTracejada());
    if (++linha > 88) {
        r.newPage();
        linha = 6;
    }
    r.print(linha, 1, QStringLiteral("TOTAL....................:"), S::at(12, true));
    r.printValue(linha, 87, total, QStringLiteral("##,##0.00"), S::at(12, true));
    r.close();
    return r;
}

LeituraFichaCliente leFichaCliente(Database &db, qint64 numped)
{
    LeituraFichaCliente ficha;
    // If the order or its client is not found, `pedidos` is empty and no items are read.
    ficha.pedidos = db.rows(
        QStringLiteral(
            "SELECT pedido.numped, pedido.dtpedido, pedido.vlliquido, pedido.pontos, cadcliente.pontos pontos_1,"
            " cadcliente.cliente, cadcliente.fantasia, cadcliente.endereco, cadcliente.cep, cadcliente.cidade,"
            " cadcliente.bairro, cadcliente.uf, cadcliente.tipofj, cadcliente.cnpj, cadcliente.ie,"
            " cadcliente.cpf, cadcliente.rg FROM pedido JOIN cadcliente ON pedido.codcli = cadcliente.codcli"
            " WHERE pedido.numped = ?"),
        {numped});
    // `itens` gets one list per order row, in the same order, which is how fichaCliente pairs them
    // by index.
    for (const Row &p : ficha.pedidos)
        ficha.itens << db.rows(
            QStringLiteral("SELECT cadprod.descricao, pedidoitens.qt, pedidoitens.vlliq FROM pedidoitens"
                           " JOIN cadprod ON cadprod.codprod = pedidoitens.codprod"
                           " WHERE pedidoitens.numped = ? ORDER BY pedidoitens.coditem"),
            {p.value(QStringLiteral("numped"))});
    return ficha;
}

PageReport fichaCliente(Database &db, qint64 numped, const QString &usuario, const QDateTime &agora)
{
    return fichaCliente(leFichaCliente(db, numped), usuario, agora);
}

PageReport fichaCliente(const LeituraFichaCliente &ficha, const QString &usuario, const QDateTime &agora,
                        PageReport::Destination *destino)
{
    const QList<Row> &pedidos = ficha.pedidos;
    PageReport::Setup setup;
    setup.title = QStringLiteral("Ficha de Cliente");
    PageReport r(setup, destino);
    r.setPlainLetters(true);
    r.open();
    // With no order, `c` is a default Row, and the header prints from it.
    const Row c = pedidos.value(0);
    r.printRight(1, 100, QStringLiteral("Página 1 de &page&"), S::at(17));
    r.printRight(2, 96, QStringLiteral("  Impresso por: ") + usuario, S::at(20));
    r.printRight(3, 96, QStringLiteral("    Impresso em: ") + dataHora(agora), S::at(20));
    r.printCenter(2, 46, QStringLiteral("Ficha de Cliente"), estilo(0, false, false, false, true));
    const S p17 = S::at(17);
    r.print(4, 1, QStringLiteral("Nome....: ") + c.text(QStringLiteral("cliente")), p17);
    r.print(4, 60, QStringLiteral("Fantasia: ") + c.text(QStringLiteral("fantasia")), p17);
    r.print(5, 1, QStringLiteral("Endereco: ") + c.text(QStringLiteral("endereco")), p17);
    r.print(5, 60, QStringLiteral("Cep.....: ") + c.text(QStringLiteral("cep")), p17);
    r.print(6, 1, QStringLiteral("Cidade..: ") + c.text(QStringLiteral("cidade")), p17);
    r.print(6, 60, QStringLiteral("Bairro..: ") + c.text(QStringLiteral("bairro")), p17);
    r.print(6, 80, QStringLiteral("Estado..: ") + c.text(QStringLiteral("uf")), p17);
    // Any `tipofj` other than "F" prints CNPJ and IE; "F" prints CPF and RG.
    if (c.text(QStringLiteral("tipofj")) != QLatin1String("F")) {
        r.print(7, 1, QStringLiteral("CNPJ....: ") + c.text(QStringLiteral("cnpj")), p17);
        r.print(7, 60, QStringLiteral("IE....: ") + c.text(QStringLiteral("ie")), p17);
    } else {
        r.print(7, 1, QStringLiteral("CPF.....: ") + c.text(QStringLiteral("cpf")), p17);
        r.print(7, 60, QStringLiteral("RG....: ") + c.text(QStringLiteral("rg")), p17);
    }
    r.print(9, 1, QStringLiteral("Data Visita"), S::at(12));
    r.print(9, 15, QStringLiteral("Descricao"), S::at(12));
    r.print(9, 75, QStringLiteral("Qnt"), S::at(12));
    r.printRight(9, 96, QStringLiteral("Valor liq."), S::at(12));
    r.print(10, 1, Cupom::LinhaTracejada());
    int linha = 11;
    Money total;
    for (int n = 0; n < pedidos.size(); ++n) {
        const Row &p = pedidos.at(n);
        r.print(linha, 1,
                dataDe(p.value(QStringLiteral("dtpedido"))) + QStringLiteral("   Pedido Nº: ") +
                    QStringLiteral("%1").arg(p.integer(QStringLiteral("numped")), 5, 10, QLatin1Char('0')),
                S::at(10, true));
        r.print(linha, 80, QStringLiteral("Pontos: ") + p.text(QStringLiteral("pontos")), p17);
        ++linha;
        for (const Row &item : ficha.itens.at(n)) {
            r.print(linha, 15, item.text(QStringLiteral("descricao")), S::at(12));
            r.print(linha, 75, QString::number(item.number(QStringLiteral("qt"))), S::at(12));
            r.printRight(linha, 94, FormataMascara(valorDe(item, QStringLiteral("vlliq")), QStringLiteral("##,##0.00")),
                         S::at(12));
            if (linha > 60) {
                r.print(linha, 2, QStringLiteral("Continua"), S::at(12));
                r.newPage();
                linha = 2;
            }
            ++linha;
        }
        r.printRight(linha, 85, QStringLiteral("Total Pedido:"), S::at(12, true));
        r.printRight(linha, 94, FormataMascara(valorDe(p, QStringLiteral("vlliquido")), QStringLiteral("##,##0.00")),
                     S::at(12, true));
        ++linha;
        // The grand total adds each order's `vlliquido`, not its item values.
        total += valorDe(p, QStringLiteral("vlliquido"));
    }
    r.print(linha, 1, Cupom::LinhaTracejada());
    ++linha;
    r.print(linha, 1, QStringLiteral("Quantidade de Pontos: ") + c.text(QStringLiteral("pontos_1")), S::at(10, true));
    // The order count is padded to two digits: 3 prints "03".
    r.print(linha, 50, QStringLiteral("Qtde de Pedidos: %1").arg(pedidos.size(), 2, 10, QLatin1Char('0')), S::at(10, true));
    r.print(linha, 80, QStringLiteral("Total: ") + FormataMascara(total, QStringLiteral("#,##0.00")), S::at(10, true));
    r.close();
    return r;
}
