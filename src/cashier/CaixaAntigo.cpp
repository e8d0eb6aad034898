/*
 * Builds the older cashier's day-conference report from extratocaixa. leCaixaAntigo runs every
 * query into a LeituraCaixaAntigo, and relatorioCaixaAntigo lays that reading out: received
 * instalments, a per-tender summary, withdrawal, supply and payment blocks, the totals, and cash
 * in words. The layout shares one LinhaRelatorioCaixa. Its cabecalho holds the head of the part
 * being printed, so each part sets it before its rows and clears it after. The totals can be
 * copied out through an optional pointer.
 */
#include "CaixaAntigo.h"

#include "Cupom.h"
#include "Database.h"
#include "Extenso.h"
#include "FormataMascara.h"
#include "Recusa.h"
#include "RelatorioCaixa.h"
#include "Tabela.h"

#include <functional>

QDate diaPadraoCaixaAntigo(Database &db)
{
    // The default day is yesterday by the server's date.
    return db.scalar(QStringLiteral("SELECT CURRENT_DATE - INTERVAL 1 DAY")).toDate();
}

qint64 moedaDinheiroCaixaAntigo(Database &db)
{
    // Takes the parameter row with the lowest CodParametos. With no row, the empty value reads as
    // 0.
    return db.scalar(QStringLiteral("SELECT moedadinheiro FROM cadparametos ORDER BY CodParametos LIMIT 1"))
        .toLongLong();
}

void confereDiaCaixaAntigo(const QDate &dia, const QDate &hoje)
{
    // Only future days are refused; today and every past day pass.
    if (dia > hoje)
        throw Recusa(QStringLiteral("Data inválida"), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

namespace {

const QString mascaraAntigo = QStringLiteral("##,##0.00");

Money valorAntigo(const Tabela &t, int i)
{
    return Money::fromDoubleCents(t.valor(i, QStringLiteral("valor")).toDouble());
}

// The extract's amounts of the day that meet `condicao`, each at the cents its line prints.
Money somaAntigo(Database &db, const QString &condicao, const QDate &dia)
{
    // IFNULL makes a day with no matching rows sum to 0 instead of NULL. The condition is spliced
    // into the SQL as text and is not bound.
    return Money::fromDoubleCents(db.scalar(QStringLiteral("SELECT IFNULL(") + somaEmCentavos(QStringLiteral("valor")) +
                                                QStringLiteral(", 0) FROM extratocaixa WHERE DtLancamento = ? AND ") +
                                                condicao,
                                            {dia})
                                      .toDouble());
}

// A column head's position and its text, which is converted from UTF-8 when printed.
struct ColunaAntigo {
    int coluna;
    const char *titulo;
};

// A block of the withdrawals, supplies or payments: title, column heads, rows, total.
void blocoAntigo(LinhaRelatorioCaixa &l, const QString &titulo, const QList<ColunaAntigo> &cabecas, const Tabela &t,
                 const std::function<void(int linha, int i)> &linhaDe, Money total)
{
    // An empty table prints nothing, not even its title or total.
    if (t.tamanho() == 0)
        return;
    PageReport &p = l.p;
    // Prints the column heads on the current line and a dashed rule on the next.
    const auto cabeca = [&] {
        for (const ColunaAntigo &c : cabecas)
            p.print(l.linha, c.coluna, QString::fromUtf8(c.titulo), ReportStyle::at(17, true));
        ++l.linha;
        p.print(l.linha, 1, Cupom::LinhaTracejada());
    };
    l.avanca(2);
    p.print(l.linha, 1, Cupom::LinhaTracejada());
    l.avanca();
    p.print(l.linha, 1, titulo, ReportStyle::at(12, true));
    l.avanca();
    cabeca();
    // This captures the function's locals by reference, which is why it is cleared before the
    // block returns. Besides the heads, it prints a second rule one line further down.
    l.cabecalho = [&] {
        cabeca();
        ++l.linha;
        p.print(l.linha, 1, Cupom::LinhaTracejada());
    };
    // Each row advances first, so the first row lands below the heads' rule.
    for (int i = 0; i < t.tamanho(); ++i) {
        l.avanca();
        linhaDe(l.linha, i);
    }
    l.cabecalho = {};
    l.avanca();
    p.print(l.linha, 1, QStringLiteral("TOTAL:"), ReportStyle::at(12, true));
    // The block total sits at column 30, not in the rows' value column at 90.
    p.printValue(l.linha, 30, total, mascaraAntigo, ReportStyle::at(12, true));
    l.avanca();
    p.print(l.linha, 1, Cupom::LinhaTracejada());
}

} // namespace

LeituraCaixaAntigo leCaixaAntigo(Database &db, const QDate &dia)
{
    LeituraCaixaAntigo lido;
    // Both joins are inner, so rows need a customer and a tender that is not of type 'CN'. The
    // rows are ordered by tender name, then by entry id.
    lido.recebidos = leTabela(
        db,
        QStringLiteral(
            "SELECT extratocaixa.*, cadcliente.cliente, cadmoeda.moeda FROM extratocaixa"
            " JOIN cadmoeda ON extratocaixa.codmoeda = cadmoeda.codmoeda AND cadmoeda.tipo <> 'CN'"
            " AND extratocaixa.DtLancamento = ?"
            " JOIN cadcliente ON extratocaixa.codcli = cadcliente.codcli ORDER BY cadmoeda.moeda, extratocaixa.id"),
        {dia});
    // Only rows with codrec <> 0 are summed here. The received list has no such filter, so the two
    // can differ for a tender.
    lido.resumo = leTabela(
        db,
        QStringLiteral("SELECT cadmoeda.codmoeda, cadmoeda.moeda, ") +
            somaEmCentavos(QStringLiteral("extratocaixa.valor")) +
            QStringLiteral(" AS vlliq FROM extratocaixa"
                           " JOIN cadmoeda ON extratocaixa.codmoeda = cadmoeda.codmoeda AND cadmoeda.tipo <> 'CN'"
                           " AND extratocaixa.DtLancamento = ? AND extratocaixa.codrec <> 0"
                           " GROUP BY cadmoeda.codmoeda, cadmoeda.moeda ORDER BY cadmoeda.moeda"),
        {dia});
    // Withdrawals use LEFT JOIN, so one without a bank still prints with an empty name. Supplies
    // use an inner join and omit such rows.
    lido.sangrias = leTabela(
        db,
        QStringLiteral(
            "SELECT extratocaixa.*, cadbanco.banco nome FROM extratocaixa"
            " LEFT JOIN cadbanco ON extratocaixa.codbanco = cadbanco.codbanco"
            " WHERE extratocaixa.DtLancamento = ? AND extratocaixa.codsangria <> 0 ORDER BY extratocaixa.codsangria"),
        {dia});
    lido.abastecimentos =
        leTabela(db,
                 QStringLiteral("SELECT extratocaixa.*, cadbanco.banco nome FROM extratocaixa"
                                " JOIN cadbanco ON extratocaixa.codbanco = cadbanco.codbanco"
                                " WHERE extratocaixa.DtLancamento = ? AND extratocaixa.CodAbastecimento <> 0"
                                " ORDER BY extratocaixa.CodAbastecimento"),
                 {dia});
    lido.pagamentos = leTabela(
        db,
        QStringLiteral("SELECT extratocaixa.*, cadmoeda.moeda FROM extratocaixa"
                       " LEFT JOIN cadmoeda ON extratocaixa.codmoeda = cadmoeda.codmoeda"
                       " WHERE extratocaixa.DtLancamento = ? AND extratocaixa.coddebito <> 0 ORDER BY extratocaixa.id"),
        {dia});
    // The block totals come from their own sums over extratocaixa, not from adding the printed
    // rows.
    lido.sangriasSoma = somaAntigo(db, QStringLiteral("codsangria <> 0"), dia);
    lido.abastecimentosSoma = somaAntigo(db, QStringLiteral("CodAbastecimento <> 0"), dia);
    lido.pagamentosSoma = somaAntigo(db, QStringLiteral("coddebito <> 0"), dia);
    return lido;
}

PageReport relatorioCaixaAntigo(Database &db, const QDate &dia, const QString &diaTexto, const QString &usuario,
                                const QDateTime &agora, qint64 moedaDinheiro, TotaisCaixaAntigo *totais)
{
    // Reads the day, then delegates the whole layout to the overload that takes a reading.
    return relatorioCaixaAntigo(leCaixaAntigo(db, dia), diaTexto, usuario, agora, moedaDinheiro, totais);
}

PageReport relatorioCaixaAntigo(const LeituraCaixaAntigo &lido, const QString &diaTexto, const QString &usuario,
                                const QDateTime &agora, qint64 moedaDinheiro, TotaisCaixaAntigo *saida,
                                PageReport::Destination *destino)
{
    const Tabela &recebidos = lido.recebidos, &resumo = lido.resumo, &sangrias = lido.sangrias,
                 &abastecimentos = lido.abastecimentos, &pagamentos = lido.pagamentos;
    // Starts from the read sums. Only recebimentos and dinheiro are filled in while the report is
    // laid out.
    TotaisCaixaAntigo tot;
    tot.sangrias = lido.sangriasSoma;
    tot.abastecimentos = lido.abastecimentosSoma;
    tot.pagamentos = lido.pagamentosSoma;

    PageReport::Setup s = PageReport::dense(QStringLiteral("Relatório para Conferência do Caixa"));
    PageReport p(s, destino);
    p.setPlainLetters(true);
    // Captured by value because the callback stays inside the returned report after these
    // parameters are gone.
    p.onPageStart = [diaTexto, usuario, agora](PageReport &r, int pagina) {
        r.printCenter(1, 46, QStringLiteral("CONFERÊNCIA DO CAIXA"), ReportStyle::at(12, true));
        ReportStyle italico = ReportStyle::at(12);
        italico.italic = true;
        r.printCenter(2, 46, QStringLiteral("DATA DO MOVIMENTO: ") + diaTexto, italico);
        r.printRight(1, 100, QStringLiteral("   Página: %1 de &page&").arg(pagina), ReportStyle::at(12));
        r.printRight(2, 96, QStringLiteral("   Impresso por: ") + usuario, ReportStyle::at(20));
        r.printRight(3, 96, QStringLiteral("   Impresso em: ") + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                     ReportStyle::at(20));
        r.print(4, 1, Cupom::LinhaTracejada());
    };
    p.open();
    const ReportStyle n17 = ReportStyle::at(17), b12 = ReportStyle::at(12, true), n12 = ReportStyle::at(12);
    LinhaRelatorioCaixa l{p, 5, {}};
    const auto cabecaRecebidos = [&] {
        for (const ColunaAntigo &c : {ColunaAntigo{1, "PEDIDO"}, ColunaAntigo{14, "CLIENTE"}, ColunaAntigo{50, "PARC"},
                                      ColunaAntigo{55, "MOEDA"}, ColunaAntigo{80, "VENCIMENTO"}, ColunaAntigo{93, "VALOR"}})
            p.print(l.linha, c.coluna, QString::fromUtf8(c.titulo), ReportStyle::at(17, true));
        ++l.linha;
        p.print(l.linha, 1, Cupom::LinhaTracejada());
    };
    cabecaRecebidos();
    // While the received rows print, the head is these same column heads.
    l.cabecalho = cabecaRecebidos;
    for (int i = 0; i < recebidos.tamanho(); ++i) {
        l.avanca();
        // A row whose movement date differs from its entry date gets "*" before the order number.
        const bool outroDia = recebidos.valor(i, QStringLiteral("dtmov")).toDate() !=
                              recebidos.valor(i, QStringLiteral("DtLancamento")).toDate();
        p.print(l.linha, 1, (outroDia ? QStringLiteral("*") : QString()) + recebidos.valor(i, QStringLiteral("numped")).toString(),
                n17);
        p.print(l.linha, 14, recebidos.valor(i, QStringLiteral("cliente")).toString().left(50), n17);
        p.print(l.linha, 50, recebidos.valor(i, QStringLiteral("parcela")).toString(), n17);
        p.print(l.linha, 55, recebidos.valor(i, QStringLiteral("moeda")).toString(), n17);
        p.print(l.linha, 80, recebidos.valor(i, QStringLiteral("dtvencimento")).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                n17);
        p.printValue(l.linha, 90, valorAntigo(recebidos, i), mascaraAntigo, n17);
        tot.recebimentos += valorAntigo(recebidos, i);
    }
    l.avanca();
    p.print(l.linha, 1, Cupom::LinhaTracejada());
    l.avanca();
    // The summary's head is only its title. It is printed once now and kept in cabecalho for these
    // rows.
    l.cabecalho = [&] { p.print(l.linha, 1, QStringLiteral("RESUMO"), b12); };
    l.cabecalho();
    for (int i = 0; i < resumo.tamanho(); ++i) {
        l.avanca();
        const Money v = Money::fromDoubleCents(resumo.valor(i, QStringLiteral("vlliq")).toDouble());
        // Only the tender whose code equals moedaDinheiro sets dinheiro. If none matches, dinheiro
        // keeps its initial value.
        if (resumo.valor(i, QStringLiteral("codmoeda")).toLongLong() == moedaDinheiro)
            tot.dinheiro = v;
        p.print(l.linha, 1, resumo.valor(i, QStringLiteral("moeda")).toString(), n12);
        p.printValue(l.linha, 40, v, mascaraAntigo, n12);
    }
    l.cabecalho = {};
    const auto hora = [](const QVariant &v) { return v.toTime().toString(QStringLiteral("HH:mm")); };
    const QList<ColunaAntigo> cabecasMov{{1, "DATA"}, {10, "HORA"}, {14, "CAIXA"}, {30, "HISTORICO"}, {93, "VALOR"}};
    // Builds the row printer shared by withdrawals and supplies, which differ only in their time
    // column. The table and report are captured by reference and outlive each block call.
    const auto movimento = [&](const Tabela &t, const QString &colunaHora) {
        return [&t, &p, colunaHora, hora, n17](int linha, int i) {
            p.print(linha, 1, t.valor(i, QStringLiteral("dtmov")).toDate().toString(QStringLiteral("dd/MM/yyyy")), n17);
            p.print(linha, 10, hora(t.valor(i, colunaHora)), n17);
            p.print(linha, 14, t.valor(i, QStringLiteral("nome")).toString().left(14), n17);
            p.print(linha, 30, t.valor(i, QStringLiteral("Historico")).toString(), n17);
            p.printValue(linha, 90, valorAntigo(t, i), mascaraAntigo, n17);
        };
    };
    // Blocks print in this order, and each one returns with cabecalho cleared.
    blocoAntigo(l, QStringLiteral("SANGRIAS:"), cabecasMov, sangrias, movimento(sangrias, QStringLiteral("hrsangria")),
                tot.sangrias);
    blocoAntigo(l, QStringLiteral("ABASTECIMENTOS:"), cabecasMov, abastecimentos,
                movimento(abastecimentos, QStringLiteral("hrabastecimento")), tot.abastecimentos);
    blocoAntigo(
        l, QStringLiteral("PAGAMENTOS:"), {{1, "CODIGO"}, {10, "VENCIMENTO"}, {20, "MOEDA"}, {30, "HISTORICO"}, {93, "VALOR"}},
        pagamentos,
        [&](int linha, int i) {
            p.print(linha, 1, pagamentos.valor(i, QStringLiteral("coddebito")).toString(), n17);
            p.print(linha, 10,
                    pagamentos.valor(i, QStringLiteral("dtvencimento")).toDate().toString(QStringLiteral("dd/MM/yyyy")), n17);
            p.print(linha, 20, pagamentos.valor(i, QStringLiteral("moeda")).toString().left(14), n17);
            p.print(linha, 30, pagamentos.valor(i, QStringLiteral("Historico")).toString().left(60), n17);
            p.printValue(linha, 90, valorAntigo(pagamentos, i), mascaraAntigo, n17);
        },
        tot.pagamentos);

    // The grand total is received minus withdrawals plus supplies minus payments. For example,
    // 1000 − 200 + 50 − 100 = 750.
    for (const auto &[rotulo, valor] :
         {std::pair{QStringLiteral("TOTAL SANGRIA......:(-)"), tot.sangrias},
          std::pair{QStringLiteral("TOTAL PAGAMENTOS...:(-)"), tot.pagamentos},
          std::pair{QStringLiteral("TOTAL RECEBIMENTOS.:(+)"), tot.recebimentos},
          std::pair{QStringLiteral("TOTAL ABASTECIMENTO:(+)"), tot.abastecimentos},
          std::pair{QStringLiteral("TOTAL GERAL........:(=)"),
                    tot.recebimentos - tot.sangrias + tot.abastecimentos - tot.pagamentos}}) {
        l.avanca(2);
        p.print(l.linha, 1, rotulo, b12);
        p.printValue(l.linha, 30, valor, mascaraAntigo, b12);
    }
    const auto fmt = [](Money m) { return FormataMascara(m, mascaraAntigo); };
    l.avanca(2);
    // saldoDinheiro() comes from TotaisCaixaAntigo. The next line shows its parts as (cash +
    // supplies) − withdrawals − payments, then its value.
    p.print(l.linha, 1, QStringLiteral("DINHEIRO...........: ") + ValorPorExtenso(tot.saldoDinheiro()), b12);
    l.avanca();
    p.print(l.linha, 1,
            QStringLiteral("* (DINHEIRO=%1 + ABASTECIMENTO=%2) - SANGRIA=%3 - PAGAMENTOS = %4: %5")
                .arg(fmt(tot.dinheiro), fmt(tot.abastecimentos), fmt(tot.sangrias), fmt(tot.pagamentos),
                     fmt(tot.saldoDinheiro())),
            n12);
    p.close();
    // Totals are copied out only when a pointer is given; the report is returned either way.
    if (saida)
        *saida = tot;
    return p;
}
