/*
 * Lays out the till's cash conference report page by page, and adds up the sums the closing reuses
 * as it prints. leRelatorioCaixa reads the two figures the position does not carry. relatorioCaixa
 * then prints from the position in a fixed order: the analytic receivables, the summary beside the
 * day's movement, the personnel, withdrawal and supply lists, the totals and cash lines, the
 * optional payments, and the till's movement. Every row goes through one LinhaRelatorioCaixa,
 * whose avanca starts new pages and reprints whatever heading its cabecalho holds. For that reason
 * each list sets its heading before its rows and clears it after them.
 */
#include "RelatorioCaixa.h"

#include "Acoes.h"
#include "ContasReceber.h"
#include "Cupom.h"
#include "Database.h"
#include "Extenso.h"
#include "FormataMascara.h"
#include "Paths.h"
#include "PosicaoCaixa.h"
#include "Recusa.h"
#include "Tabela.h"

#include <QDir>

const QString tituloRelatorioCaixa = QStringLiteral("Relação de Simples Conferência do Caixa");

void confereImpressaoCaixa(const QString &permImpCaixa)
{
    if (!direitoConcedido(permImpCaixa))
        throw Recusa(QStringLiteral("Usuário sem acesso à Impressão do Caixa"), QStringLiteral("Atenção"),
                     Recusa::Icone::Aviso);
}

// Only the cash tender's total less the withdrawals taken in cash. Supplies and personnel, which
// the printed DINHEIRO line also counts, are left out.
Money SomasCaixa::saldoDinheiro() const
{
    return dinheiro - sangriaDinheiro;
}

QString arquivoCopiaCaixa(const QDateTime &agora)
{
    // QDir::filePath only joins the strings, so the CAIXA folder is neither checked nor created
    // here. The seconds in the name keep apart two copies made in the same minute.
    return QDir(Paths::workFolder()).filePath(QStringLiteral("CAIXA/") + tituloRelatorioCaixa + QLatin1Char('_') +
                                              agora.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('_') +
                                              agora.toString(QStringLiteral("HHmmss")) + QStringLiteral(".pdf"));
}

void LinhaRelatorioCaixa::avanca(int n)
{
    linha += n;
    // The page holds rows up to 88. For example, at row 87 avanca(2) reaches 89, so the row moves
    // to row 5 of a new page, or below the repeated heading when one is set.
    if (linha > 88) {
        p.newPage();
        linha = 5;
        // The list's heading ends on the line it used last; the row goes below it.
        if (cabecalho) {
            cabecalho();
            // The heading leaves linha on its own last row, and this step puts the data row under
            // it. A list heading on 5 with its dashes on 6 puts the row on 7.
            ++linha;
        }
    }
}

void LinhaRelatorioCaixa::reserva(int linhas)
{
    // The block covers linha through linha + linhas - 1. At row 86 a four-row block would end on
    // 89, so it starts on row 5 of a new page instead; no heading is reprinted here.
    if (linha + linhas - 1 > 88) {
        p.newPage();
        linha = 5;
    }
}

namespace {

const QString mascaraCaixa = QStringLiteral("##,##0.00");

// An amount at the cents the report prints it, so every sum below adds what its lines show.
Money valorCaixa(const Tabela &t, int i, const QString &coluna)
{
    return Money::fromDoubleCents(t.valor(i, coluna).toDouble());
}

QString dataCaixa(const QVariant &v)
{
    // A null or non-date value converts to an invalid QDate, whose text is empty, so an unpaid row
    // leaves its date column blank.
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// A titled list (withdrawals, supplies, personnel): heading, rows, total.
void listaCaixa(LinhaRelatorioCaixa &l, const QString &titulo, const Tabela &t, const QString &data, const QString &hora,
                const QString &nome, Money total, bool comTotal)
{
    // An empty table prints nothing at all, not even its title or total.
    if (t.tamanho() == 0)
        return;
    PageReport &p = l.p;
    const ReportStyle b17 = ReportStyle::at(17, true), n17 = ReportStyle::at(17);
    l.avanca(2);
    p.print(l.linha, 1, Cupom::LinhaTracejada());
    l.avanca();
    p.print(l.linha, 1, titulo, ReportStyle::at(12, true));
    // Copies hora and holds the line and report by reference. Without a time column the employee
    // column sits at 10 under FUNC.; with one, the time takes 10 and the till's user moves to 14.
    const auto cabeca = [&l, &p, b17, hora] {
        p.print(l.linha, 1, QStringLiteral("DATA"), b17);
        if (!hora.isEmpty())
            p.print(l.linha, 10, QStringLiteral("HORA"), b17);
        p.print(l.linha, hora.isEmpty() ? 10 : 14, hora.isEmpty() ? QStringLiteral("FUNC.") : QStringLiteral("CAIXA"), b17);
        p.print(l.linha, 30, QStringLiteral("HISTÓRICO"), b17);
        p.print(l.linha, 93, QStringLiteral("VALOR"), b17);
        ++l.linha;
        p.print(l.linha, 1, Cupom::LinhaTracejada());
    };
    l.avanca();
    cabeca();
    // Set only after the first heading is printed, so a page break on any row repeats it.
    l.cabecalho = cabeca;
    for (int i = 0; i < t.tamanho(); ++i) {
        l.avanca();
        p.print(l.linha, 1, dataCaixa(t.valor(i, data)), n17);
        if (!hora.isEmpty())
            p.print(l.linha, 10, t.valor(i, hora).toTime().toString(QStringLiteral("HH:mm")), n17);
        p.print(l.linha, hora.isEmpty() ? 10 : 14, t.valor(i, nome).toString().left(14), n17);
        p.print(l.linha, 30, t.valor(i, QStringLiteral("Historico")).toString(), n17);
        p.printValue(l.linha, 90, valorCaixa(t, i, QStringLiteral("Valor")), mascaraCaixa, n17);
    }
    // Cleared before the total, so a break on the total or on any later line does not print this
    // list's columns again.
    l.cabecalho = {};
    // The personnel list passes false, so no total line is printed for it.
    if (comTotal) {
        l.avanca();
        p.print(l.linha, 1, QStringLiteral("TOTAL:"), ReportStyle::at(12, true));
        p.printValue(l.linha, 30, total, mascaraCaixa, ReportStyle::at(12, true));
        l.avanca();
        p.print(l.linha, 1, Cupom::LinhaTracejada());
    }
}

} // namespace

LeituraRelatorioCaixa leRelatorioCaixa(Database &db, const FiltrosPosicao &f)
{
    LeituraRelatorioCaixa lido;
    // The credits used on the orders of this branch's open till: another branch's report counts its own.
    QString creditos =
        QStringLiteral("SELECT IFNULL(") + somaEmCentavos(QStringLiteral("valor")) +
        QStringLiteral(", 0) FROM credcli WHERE cxencerrado = 'N' AND NumPedDest IN"
                       " (SELECT numped FROM contasreceber WHERE cxencerrado IS NULL AND codfilial = ? AND ") +
        Parcela::naoZero();
    // The branch fills the first placeholder and the optional user the second, in the order they
    // appear in the query.
    QVariantList v{f.filial};
    if (f.usuario) {
        creditos += QStringLiteral(" AND contasreceber.codusur = ?");
        v << f.usuario->codusur;
    }
    // The closing parenthesis ends the IN subquery after the optional user condition, so that
    // condition narrows the orders, not the credit rows themselves.
    lido.creditos = Money::fromDoubleCents(db.scalar(creditos + QLatin1Char(')'), v).toDouble());
    // The day's sales query takes no parameters, so neither the branch nor the user filter narrows
    // it.
    lido.venda = Money::fromDoubleCents(
        db.scalar(QStringLiteral("SELECT IFNULL(") + somaEmCentavos(QStringLiteral("vlliq")) +
                  QStringLiteral(", 0) FROM contasreceber JOIN pedido ON contasreceber.numped ="
                                 " pedido.numped WHERE pedido.dtfatura = CURRENT_DATE AND pedido.Estatistica = 'S'"
                                 " AND pedido.tipopedido NOT IN ('O', 'B')"))
            .toDouble());
    return lido;
}

PageReport relatorioCaixa(Database &db, const PosicaoCaixa &pos, const FiltrosPosicao &f, qint64 moedaDinheiro,
                          const CabecalhoCaixa &c, SomasCaixa *saida)
{
    // Reads the two extra figures first, then lays out exactly as the overload that receives them.
    return relatorioCaixa(pos, leRelatorioCaixa(db, f), f, moedaDinheiro, c, saida);
}

PageReport relatorioCaixa(const PosicaoCaixa &pos, const LeituraRelatorioCaixa &lido, const FiltrosPosicao &f,
                          qint64 moedaDinheiro, const CabecalhoCaixa &c, SomasCaixa *saida,
                          PageReport::Destination *destino)
{
    SomasCaixa s;
    s.creditos = lido.creditos;
    const Money venda = lido.venda;

    PageReport p(PageReport::dense(tituloRelatorioCaixa), destino);
    p.setPlainLetters(true);
    // Runs on each new page and fills report rows 1 to 4, which is why the lists start at 5. c is
    // copied into the closure, so the header does not depend on the caller's CabecalhoCaixa
    // outliving the returned report.
    p.onPageStart = [c](PageReport &r, int pagina) {
        r.printCenter(1, 46, QStringLiteral("RELAÇÃO DE SIMPLES CONFERÊNCIA DO CAIXA"), ReportStyle::at(12, true));
        r.printRight(1, 96, QStringLiteral("PÁGINA: %1 de &page&").arg(pagina), ReportStyle::at(20));
        r.print(2, 1, QStringLiteral("FILIAL: ") + c.nomeFilial.left(15), ReportStyle::at(12, true));
        r.printRight(2, 96, QStringLiteral("IMPRESSO POR: ") + c.usuario, ReportStyle::at(20));
        r.print(3, 1, QStringLiteral("CAIXA.: ") + c.caixa, ReportStyle::at(12, true));
        r.printRight(3, 96,
                     QStringLiteral("EMITIDO EM: ") + c.agora.toString(QStringLiteral("dd/MM/yyyy")) +
                         QStringLiteral(" às ") + c.agora.toString(QStringLiteral("HH:mm:ss")),
                     ReportStyle::at(20));
        r.print(4, 1, Cupom::LinhaTracejada());
    };
    p.open();
    const ReportStyle b17 = ReportStyle::at(17, true), n17 = ReportStyle::at(17), b12 = ReportStyle::at(12, true),
                      n12 = ReportStyle::at(12);
    // Starts at row 5, with no heading set yet.
    LinhaRelatorioCaixa l{p, 5, {}};
    // Prints at fixed rows 5 and 6 and leaves linha on 6, so it fits only the top of a page. It
    // runs there first, and avanca calls it there after each break.
    const auto cabecalhoAnalitico = [&] {
        for (const auto &[coluna, texto] :
             {std::pair{1, "PEDIDO"}, std::pair{10, "CLIENTE"}, std::pair{35, "PARC."}, std::pair{40, "MOEDA"},
              std::pair{54, "NOSSO NÚMERO"}, std::pair{71, "QUITAÇÃO"}, std::pair{81, "VENCIMENTO"}, std::pair{93, "VALOR"}}) {
            p.print(5, coluna, QString::fromUtf8(texto), b17);
        }
        p.print(6, 1, Cupom::LinhaTracejada());
        l.linha = 6;
    };
    cabecalhoAnalitico();
    l.cabecalho = cabecalhoAnalitico;
    const Tabela &a = pos.analiticos;
    for (int i = 0; i < a.tamanho(); ++i) {
        l.avanca();
        const Money valor = valorCaixa(a, i, QStringLiteral("vlliq"));
        const QVariant quitacao = a.valor(i, QStringLiteral("dtquitacao"));
        const bool acerto = a.valor(i, QStringLiteral("Acerto")).toString() == QLatin1String("S");
        QString marca;
        // A row settled on its billing date and not an adjustment counts as a settlement and a
        // receipt, not as billing. For example, 100.00 paid on its billing day adds 100.00 to
        // quitacao and recebimento only.
        if (!quitacao.isNull() && quitacao.toDate() == a.valor(i, QStringLiteral("dtfaturamento")).toDate() && !acerto) {
            marca = QStringLiteral("*");
            s.quitacao += valor;
            s.recebimento += valor;
        } else {
            // Every other row is billing. An adjustment also counts in acertos, so an adjustment
            // of 50.00 of type PR adds 50.00 to acertos and faturamento but nothing to
            // recebimento.
            if (acerto) {
                marca = QStringLiteral("**");
                s.acertos += valor;
            }
            s.faturamento += valor;
            if (a.valor(i, QStringLiteral("tipo")).toString() != QLatin1String("PR"))
                s.recebimento += valor;
        }
        p.print(l.linha, 1, a.valor(i, QStringLiteral("numped")).toString() + marca, n17);
        p.print(l.linha, 10, a.valor(i, QStringLiteral("cliente")).toString().left(34), n17);
        p.print(l.linha, 35, a.valor(i, QStringLiteral("parcela")).toString(), n17);
        p.print(l.linha, 40, a.valor(i, QStringLiteral("moeda")).toString().left(16), n17);
        p.print(l.linha, 54, a.valor(i, QStringLiteral("NossoNumero")).toString(), n17);
        p.print(l.linha, 71, dataCaixa(quitacao), n17);
        p.print(l.linha, 81, dataCaixa(a.valor(i, QStringLiteral("dtvencimento"))), n17);
        p.printValue(l.linha, 90, valor, mascaraCaixa, n17);
    }
    // Cleared so the summary and totals below never reprint the receivables' columns after a
    // break.
    l.cabecalho = {};

    l.avanca();
    p.print(l.linha, 1, Cupom::LinhaTracejada());
    l.avanca();
    // "MOVIMENTO DO DIA" stands beside the summary's first lines: both start on a page with room
    // for its four lines.
    const QList<std::pair<QString, Money>> movimento{{QStringLiteral("VENDA......:"), venda},
                                                     {QStringLiteral("RECEBIMENTO:"), s.recebimento},
                                                     {QStringLiteral("ACERTOS....:"), s.acertos}};
    // Four rows: the RESUMO / MOVIMENTO DO DIA row and the three movement lines, so the right-hand
    // block never splits across pages.
    l.reserva(1 + int(movimento.size()));
    const int resumo = l.linha;
    // Kept to tell afterwards whether the tender lines stayed on this page.
    const int paginaResumo = p.page();
    p.print(l.linha, 1, QStringLiteral("RESUMO"), b12);
    p.print(resumo, 46, QStringLiteral("MOVIMENTO DO DIA:"), b12);
    for (int i = 0; i < movimento.size(); ++i) {
        p.print(resumo + 1 + i, 46, movimento.at(i).first, b12);
        p.printValue(resumo + 1 + i, 70, movimento.at(i).second, mascaraCaixa, n12);
    }
    for (int i = 0; i < pos.sintetico.tamanho(); ++i) {
        l.avanca();
        const Money total = valorCaixa(pos.sintetico, i, QStringLiteral("Valor"));
        // The row of the branch's cash tender sets dinheiro. With no such row it keeps its
        // default, and with repeated rows the last one wins.
        if (pos.sintetico.valor(i, QStringLiteral("codmoeda")).toLongLong() == moedaDinheiro)
            s.dinheiro = total;
        p.print(l.linha, 1, pos.sintetico.valor(i, QStringLiteral("moeda")).toString(), n12);
        p.printValue(l.linha, 30, total, mascaraCaixa, n12);
    }
    // What follows starts below both blocks, unless the tender lines went on to another page.
    if (p.page() == paginaResumo)
        l.linha = std::max(l.linha, resumo + int(movimento.size()));

    // The personnel list prints only when the position carries it.
    if (pos.folha)
        listaCaixa(l, QStringLiteral("DESCPESAS FUNC.:"), *pos.folha, QStringLiteral("dtlancamento"), QString(),
                   QStringLiteral("nome"), pos.TotalFolha, false);
    // Only rows with cheque N count as cash, while TOTAL SANGRIA below prints pos.totalSangria.
    for (int i = 0; i < pos.sangrias.tamanho(); ++i)
        if (pos.sangrias.valor(i, QStringLiteral("cheque")).toString() == QLatin1String("N"))
            s.sangriaDinheiro += valorCaixa(pos.sangrias, i, QStringLiteral("Valor"));
    listaCaixa(l, QStringLiteral("SANGRIAS:"), pos.sangrias, QStringLiteral("DtSangria"), QStringLiteral("HrSangria"),
               QStringLiteral("nome"), pos.totalSangria, true);
    listaCaixa(l, QStringLiteral("ABASTECIMENTOS:"), pos.abastecimentos, QStringLiteral("DtAbastecimento"),
               QStringLiteral("HrAbastecimento"), QStringLiteral("nome"), pos.totalAbastecimento, true);

    const Money pessoal = pos.TotalFolha;
    const auto total = [&](const QString &rotulo, Money valor) {
        p.print(l.linha, 1, rotulo, b12);
        p.printValue(l.linha, 30, valor, mascaraCaixa, b12);
    };
    l.avanca(2);
    total(QStringLiteral("(+)TOTAL RECEBIMENTOS.:"), pos.TotalFaturamentoCaixa);
    l.avanca(2);
    total(QStringLiteral("(-)TOTAL SANGRIA......:"), pos.totalSangria);
    // The personnel line appears only for a positive amount, but the general total subtracts
    // pessoal either way.
    if (pessoal > Money()) {
        l.avanca();
        total(QStringLiteral("(-)TOTAL PESSOAL....:(-)"), pessoal);
    }
    l.avanca();
    total(QStringLiteral("(+)TOTAL ABASTECIMENTO:"), pos.totalAbastecimento);
    l.avanca();
    // For example, receipts of 1,000.00, personnel of 50.00, withdrawals of 200.00 and supplies of
    // 30.00 give 780.00.
    total(QStringLiteral("(=)TOTAL GERAL........:"),
          pos.TotalFaturamentoCaixa - pessoal - pos.totalSangria + pos.totalAbastecimento);

    // Cash in hand: a cash tender of 500.00, supplies of 30.00, personnel of 50.00 and cash
    // withdrawals of 150.00 give 330.00.
    const Money emMaos = s.dinheiro + pos.totalAbastecimento - pessoal - s.sangriaDinheiro;
    l.avanca(2);
    p.print(l.linha, 1, QStringLiteral("DINHEIRO...........: ") + ValorPorExtenso(emMaos), b12);
    l.avanca();
    const auto fmt = [](Money m) { return FormataMascara(m, mascaraCaixa); };
    // With personnel, the last figure is emMaos, while the middle one shows only the cash
    // withdrawals. Without personnel, the sum is worked out again without it.
    p.print(l.linha, 1,
            pessoal > Money()
                ? QStringLiteral("* (Dinheiro= %1 + Abastecimento= %2) - Sangria/Pessoal= %3 : %4")
                      .arg(fmt(s.dinheiro), fmt(pos.totalAbastecimento), fmt(s.sangriaDinheiro), fmt(emMaos))
                : QStringLiteral("* (Dinheiro= %1 + Abastecimento= %2) - Sangria= %3 : %4")
                      .arg(fmt(s.dinheiro), fmt(pos.totalAbastecimento), fmt(s.sangriaDinheiro),
                           fmt(s.dinheiro + pos.totalAbastecimento - s.sangriaDinheiro)),
            n12);

    // With the filter off, neither payment list prints and nothing is added to pagamentos.
    if (f.contasPagas) {
        if (pos.contasPagas && pos.contasPagas->tamanho() > 0) {
            l.avanca(2);
            p.print(l.linha, 1, QStringLiteral("* * * CONTAS PAGAS * * *   "), b12);
            for (int i = 0; i < pos.contasPagas->tamanho(); ++i) {
                l.avanca();
                p.print(l.linha, 1, pos.contasPagas->valor(i, QStringLiteral("fornecedor")).toString().left(20), n17);
                p.printValue(l.linha, 75, valorCaixa(*pos.contasPagas, i, QStringLiteral("vlpago")), mascaraCaixa, n17);
            }
        }
        const Tabela &d = pos.despesas;
        if (d.tamanho() > 0) {
            l.avanca(2);
            p.print(l.linha, 1, QStringLiteral("PAGAMENTOS DO DIA (-):"), b12);
            l.avanca(2);
            for (const auto &[coluna, texto] : {std::pair{1, "DESTINO"}, std::pair{45, "DATA"},
                                                std::pair{55, "BANCO/CAIXA"}, std::pair{75, "VALOR"}})
                p.print(l.linha, coluna, QString::fromLatin1(texto), b17);
            // Each payment takes three rows: values, history and a blank. No heading is set, so
            // after a break the columns are not repeated.
            for (int i = 0; i < d.tamanho(); ++i) {
                l.avanca();
                p.print(l.linha, 1, d.valor(i, QStringLiteral("fornecedor")).toString().left(25), n17);
                p.print(l.linha, 45, dataCaixa(d.valor(i, QStringLiteral("dtpagamento"))), n17);
                p.print(l.linha, 55, d.valor(i, QStringLiteral("banco")).toString().left(15), n17);
                p.printValue(l.linha, 75, valorCaixa(d, i, QStringLiteral("vlpago")), mascaraCaixa, n17);
                l.avanca();
                p.print(l.linha, 1, QStringLiteral("HISTÓRICO: ") + d.valor(i, QStringLiteral("historico")).toString(), n17);
                l.avanca();
                // pagamentos is summed only here, from the same cents the row prints.
                s.pagamentos += valorCaixa(d, i, QStringLiteral("vlpago"));
            }
            l.avanca();
            total(QStringLiteral("TOTAL PAGAMENTOS....:(=)"), s.pagamentos);
        }
    }
    l.avanca();
    // Cash in hand less payments. With 330.00 in hand and 100.00 paid, this gives 230.00.
    total(QStringLiteral("SALDO FINAL DINHEIRO:(=)"),
          s.dinheiro + pos.totalAbastecimento - (pessoal + s.sangriaDinheiro + s.pagamentos));
    l.avanca(2);
    p.print(l.linha, 1, QStringLiteral("MOVIMENTO DO CAIXA"), b12);
    // Billing, same-day settlements and the credits from leRelatorioCaixa, as the receivables loop
    // classified them.
    for (const auto &[rotulo, valor] : {std::pair{QStringLiteral("FATURAMENTO:"), s.faturamento},
                                        std::pair{QStringLiteral("QUITAÇÕES:"), s.quitacao},
                                        std::pair{QStringLiteral("TOTAL CRÉDITOS:"), s.creditos}}) {
        l.avanca();
        p.print(l.linha, 1, rotulo, b12);
        p.printValue(l.linha, 30, valor, mascaraCaixa, n12);
    }
    p.close();
    // Copied after the whole report is laid out, so the caller gets the final sums; a null pointer
    // skips the copy.
    if (saida)
        *saida = s;
    return p;
}
