/*
 * Builds the cashier position of the branch's open till: supplies, withdrawals, receivables by
 * tender and by row with their total, the settled amount, paid expenses and payroll.
 * btnAtualizarClick first reclassifies rows lacking a tender and then reads everything inside one
 * transaction. Each receivable query joins the two parts from linhasPosicao, one for rows created
 * with a credit card and one for the rest, and binds comum's values before cartao's to match.
 * usuariosDoCaixa lists the users that the filter can choose from.
 */
#include "PosicaoCaixa.h"

#include "ContasReceber.h"
#include "Database.h"

namespace {

// The first day the till's payment list and its payroll list count.
const QDate inicioPagamentosCaixa(2019, 4, 8);
// Payroll rows count from this launch date on, and payments from inicioPagamentosCaixa on, by
// payment date.
const QDate inicioFolhaCaixa(2017, 1, 27);

// The rows of the position: taken in the branch's open till (of the chosen user), joined with the
// customer and with the tender they were created with. A row created with a credit card counts
// under that card tender, whatever tender a receipt gave it since; every other row under its
// current tender. The tender rows, the rows and the total all read this one set.
struct LinhasPosicao {
    // The FROM clause with its joins; m2 is always the tender the row was created with.
    QString de;       // FROM ... of one part
    // Starts with WHERE and the till condition, followed by the card split and the optional user
    // filter.
    QString condicao; // WHERE ... of one part
    // Bound values in placeholder order: the branch first, then the user code twice when a user is
    // chosen.
    QVariantList valores;
};

LinhasPosicao linhasPosicao(const FiltrosPosicao &f, bool cartao)
{
    LinhasPosicao l;
    // The branch's open till is a few thousand rows of (codfilial, cxencerrado); left to itself
    // the server reads every title of each tender through the tender index instead.
    l.de = QStringLiteral(" FROM contasreceber FORCE INDEX (ix_codfilial_cxencerrado)"
                          " JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli"
                          " JOIN cadmoeda m2 ON m2.codmoeda = contasreceber.moedaorig") +
           (cartao ? QStringLiteral(" JOIN cadmoeda ON cadmoeda.codmoeda = contasreceber.moedaorig")
                   : QStringLiteral(" JOIN cadmoeda ON cadmoeda.codmoeda = contasreceber.moeda"));
    // IFNULL puts rows whose original tender has no type in the common part, so a row never falls
    // into both parts.
    l.condicao = QStringLiteral(" WHERE ") + Receber::doCaixa() +
                 (cartao ? QStringLiteral(" AND m2.tipo = 'CC'") : QStringLiteral(" AND IFNULL(m2.tipo, '') <> 'CC'"));
    l.valores << f.filial;
    // A chosen user narrows the rows to those the user created or settled.
    if (f.usuario) {
        l.condicao += QStringLiteral(" AND (contasreceber.codusur = ? OR contasreceber.codusurbaixa = ?)");
        l.valores << f.usuario->codusur << f.usuario->codusur;
    }
    return l;
}

// Supplies or withdrawals of the branch's open till, with their cashier employee.
Tabela movimentosCaixa(Database &db, const FiltrosPosicao &f, const QString &tabela, const QString &chave, Money &total)
{
    // Open entries only (no till closing date) of the branch, joined with the till employee; a
    // chosen user narrows them to that user's employee code.
    QString condicao = QStringLiteral(" FROM %1 JOIN cadfunc ON %1.CodFuncCaixa = cadfunc.codfunc"
                                      " WHERE %1.DtEncerramentoCaixa IS NULL AND %1.codfilial = ?")
                           .arg(tabela);
    QVariantList v{f.filial};
    if (f.usuario) {
        condicao += QStringLiteral(" AND %1.CodFuncCaixa = ?").arg(tabela);
        v << f.usuario->codfunc;
    }
    // The total and the rows share condicao and its values, so the total matches the listed rows;
    // it is summed at cents through somaEmCentavos.
    total = Money::fromDoubleCents(
        db.scalar(QStringLiteral("SELECT IFNULL(%1, 0)").arg(somaEmCentavos(tabela + QStringLiteral(".Valor"))) +
                      condicao,
                  v)
            .toDouble());
    // Every column of the entry plus the employee's name, in key order.
    return leTabela(db,
                    QStringLiteral("SELECT %1.*, cadfunc.nome").arg(tabela) + condicao +
                        QStringLiteral(" ORDER BY %1.%2").arg(tabela, chave),
                    v);
}

Tabela despesasCaixa(Database &db, const FiltrosPosicao &f)
{
    const QString colunas = QStringLiteral(
        " IFNULL(contaspagar.vlpago, 0) vlpago, contaspagar.historico, contaspagar.dtpagamento, cadbanco.banco");
    // With tesourariaBanco, only payments from the bank that the branch's parameters set as the
    // treasury till join in.
    const QString tesouraria = f.tesourariaBanco
                                   ? QStringLiteral(" JOIN cadparametos ON cadparametos.CodFilial = ? AND "
                                                    "cadparametos.CodCaixaTesouraria = contaspagar.codbanco")
                                   : QString();
    const QString condicao =
        QStringLiteral(" WHERE contaspagar.dtpagamento IS NOT NULL AND contaspagar.cxencerrado IS NULL"
                       " AND contaspagar.dtpagamento >= ? AND contaspagar.CodFilial = ?");
    QVariantList v;
    // Each call appends its placeholder values in the order its text holds them: the treasury
    // branch if any, then the start date and the branch. Both halves of the UNION are built
    // through it, so the values cover both halves.
    const auto parte = [&](const QString &select, const QString &de) {
        if (f.tesourariaBanco)
            v << f.filial;
        v << inicioPagamentosCaixa << f.filial;
        return select + colunas + de +
               QStringLiteral(" LEFT JOIN cadbanco ON contaspagar.codbanco = cadbanco.codbanco") + tesouraria +
               condicao;
    };
    // A trade name shorter than five characters gives way to the legal name; the employee part
    // does the same with nickname and name.
    const QString fornecedores =
        parte(QStringLiteral("SELECT contaspagar.coddebito,"
                             " IF(LENGTH(IFNULL(cadfornec.fantasia, '')) < 5, cadfornec.fornecedor, cadfornec.fantasia)"
                             " fornecedor,"),
              QStringLiteral(" FROM contaspagar JOIN cadfornec ON contaspagar.codfornec = cadfornec.codfornec"));
    const QString funcionarios = parte(
        QStringLiteral(
            "SELECT contaspagar.coddebito, IF(LENGTH(IFNULL(cadfunc.apelido, '')) < 5, cadfunc.nome, cadfunc.apelido)"
            " fornecedor,"),
        QStringLiteral(" FROM contaspagar JOIN cadfunc ON contaspagar.codfunc = cadfunc.codfunc"));
    // The ORDER BY applies to the whole union, largest payment first.
    return leTabela(
        db, fornecedores + QStringLiteral(" UNION ") + funcionarios + QStringLiteral(" ORDER BY vlpago DESC"), v);
}

// The payments of the open till listed by the closing mail, by account and history.
Tabela contasPagasCaixa(Database &db)
{
    // Takes no values: it reads the paid, not yet closed payments with their account, from
    // suppliers and from employees.
    const auto parte = [](const QString &nome, const QString &tabela, const QString &ligacao) {
        return QStringLiteral("SELECT contaspagar.dtvencimento, %1 fornecedor, contaspagar.dtpagamento,"
                              " contaspagar.codconta, cadcontagerencial.descricao, contaspagar.historico,"
                              " contaspagar.vlpago FROM contaspagar"
                              " JOIN cadcontagerencial ON contaspagar.codconta = cadcontagerencial.codconta"
                              " JOIN %2 ON %3"
                              " WHERE contaspagar.dtpagamento IS NOT NULL AND contaspagar.cxencerrado IS NULL"
                              " GROUP BY contaspagar.codconta, cadcontagerencial.descricao, contaspagar.historico,"
                              " contaspagar.dtvencimento, contaspagar.dtpagamento, %1, contaspagar.vlpago")
            .arg(nome, tabela, ligacao);
    };
    return leTabela(db, parte(QStringLiteral("cadfornec.fornecedor"), QStringLiteral("cadfornec"),
                              QStringLiteral("cadfornec.codfornec = contaspagar.codfornec")) +
                            QStringLiteral(" UNION ") +
                            parte(QStringLiteral("cadfunc.nome"), QStringLiteral("cadfunc"),
                                  QStringLiteral("cadfunc.codfunc = contaspagar.codfunc")));
}

// Payroll expenses of the branch paid from the open till.
const QString folhaCaixa = QStringLiteral(
    " FROM contaspagar JOIN cadfunc ON contaspagar.codfunc = cadfunc.codfunc"
    " WHERE contaspagar.CodFilial = ? AND IFNULL(contaspagar.valor, 0) > 0 AND contaspagar.dtlancamento >= ?");

} // namespace

// Users who created (codusur) or settled (codusurbaixa) a positive installment of an open till;
// the UNION keeps one row for a user found through both columns.
QList<UsuarioCaixa> usuariosDoCaixa(Database &db)
{
    const auto parte = [](const QString &coluna) {
        return QStringLiteral(
                   "SELECT cadusuario.codusur, cadusuario.login nomeusur, cadusuario.codfunc FROM contasreceber"
                   " JOIN cadusuario ON cadusuario.codusur = contasreceber.%1"
                   " JOIN cadfunc ON cadusuario.codfunc = cadfunc.codfunc WHERE ")
                   .arg(coluna) +
               Parcela::positivo() + QStringLiteral(" AND ") + Receber::caixaAberto() +
               QStringLiteral(" GROUP BY cadusuario.codusur");
    };
    QList<UsuarioCaixa> lista;
    for (const Row &r : db.rows(parte(QStringLiteral("codusur")) + QStringLiteral(" UNION ") +
                                parte(QStringLiteral("codusurbaixa")) + QStringLiteral(" ORDER BY nomeusur")))
        lista.append({r.integer(QStringLiteral("codusur")), r.text(QStringLiteral("nomeusur")),
                      r.integer(QStringLiteral("codfunc"))});
    return lista;
}

PosicaoCaixa btnAtualizarClick(Database &db, const FiltrosPosicao &f)
{
    // Runs before the transaction with its own retries, so rows without a tender are reclassified
    // before the position is read.
    retryOnDeadlock(db, [&db] { return reclassificaSemMoeda(db); });

    // Every read below shares this transaction, which is committed after the last one.
    Transaction t(db);
    PosicaoCaixa p;
    p.abastecimentos = movimentosCaixa(db, f, QStringLiteral("cadabastecimento"), QStringLiteral("CodAbastecimento"),
                                       p.totalAbastecimento);
    p.sangrias = movimentosCaixa(db, f, QStringLiteral("cadsangria"), QStringLiteral("CodSangria"), p.totalSangria);
    // Computed only when a user is chosen; it adds the branch's open payroll values since
    // inicioFolhaCaixa.
    if (f.usuario)
        p.totalFolhaUsuario = Money::fromDoubleCents(
            db.scalar(QStringLiteral("SELECT IFNULL(%1, 0)").arg(somaEmCentavos(QStringLiteral("contaspagar.valor"))) +
                          folhaCaixa + QStringLiteral(" AND contaspagar.dtencerramentocaixa IS NULL"),
                      {f.filial, inicioFolhaCaixa})
                .toDouble());

    const LinhasPosicao comum = linhasPosicao(f, false);
    const LinhasPosicao cartao = linhasPosicao(f, true);
    // Every two-part query below puts the common part first, so its values come first.
    const QVariantList ambas = comum.valores + cartao.valores;

    // Per tender; a tender can stand in both parts (a receipt moved a row to a card tender), and
    // then it shows twice rather than once for two equal sums.
    // Sums at the cents the rows show, so a tender's line and the total add up to the rows.
    const QString somaVlliq = somaEmCentavos(QStringLiteral("contasreceber.vlliq"));
    const QString porMoeda = QStringLiteral("SELECT cadmoeda.codmoeda, cadmoeda.moeda, %1 Valor").arg(somaVlliq);
    const QString grupo =
        QStringLiteral(" GROUP BY cadmoeda.codmoeda, cadmoeda.moeda HAVING %1 > 0").arg(somaVlliq);
    // HAVING drops a tender whose sum in that part is zero or less.
    p.sintetico = leTabela(db,
                           porMoeda + comum.de + comum.condicao + grupo + QStringLiteral(" UNION ALL ") + porMoeda +
                               cartao.de + cartao.condicao + grupo + QStringLiteral(" ORDER BY moeda"),
                           ambas);

    const QString linhas = QStringLiteral(
        "SELECT contasreceber.Acerto, cadmoeda.tipo, cadmoeda.moeda, contasreceber.parcela, cadcliente.cliente,"
        " contasreceber.moeda codmoeda, contasreceber.codbanco, contasreceber.historico, contasreceber.codcli,"
        " contasreceber.dtvencimento, contasreceber.vlliq, contasreceber.numped, contasreceber.codfunc,"
        " contasreceber.dtquitacao, contasreceber.dtfaturamento, contasreceber.CodRec,"
        " IF(contasreceber.NossoNumero <> '0', contasreceber.NossoNumero, NULL) NossoNumero, m2.tipo tipoorig");
    // Every row of both parts, with m2.tipo as tipoorig so card-created rows can be told apart; a
    // NossoNumero of '0' reads as NULL.
    p.analiticos =
        leTabela(db,
                 linhas + comum.de + comum.condicao + QStringLiteral(" UNION ALL ") + linhas + cartao.de +
                     cartao.condicao + QStringLiteral(" ORDER BY cliente, numped, moeda, parcela, dtvencimento"),
                 ambas);

    // Both partial sums, also when they are equal.
    const QString soma = QStringLiteral("SELECT %1 valor").arg(somaVlliq);
    const QString positiva = QStringLiteral(" HAVING %1 > 0").arg(somaVlliq);
    // Without GROUP BY each part yields a single sum row, dropped when it is not positive; 150.00
    // common and 0 card leaves one row and a total of 150.00.
    const Tabela total = leTabela(db,
                                  soma + comum.de + comum.condicao + positiva + QStringLiteral(" UNION ALL ") + soma +
                                      cartao.de + cartao.condicao + positiva,
                                  ambas);
    p.TotalFaturamentoCaixa = somaDaColuna(total, QStringLiteral("valor"));

    // Settled rows of the branch's open till, read without the card split and without the user
    // filter.
    p.quitado = Money::fromDoubleCents(
        db.scalar(QStringLiteral("SELECT IFNULL(%1, 0) FROM contasreceber"
                                 " JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli WHERE ")
                          .arg(somaVlliq) +
                      Receber::doCaixa() + QStringLiteral(" AND contasreceber.dtquitacao IS NOT NULL"),
                  {f.filial})
            .toDouble());

    p.despesas = despesasCaixa(db, f);
    // Adds up vlpago over the expense rows.
    p.totalPagamentos = somaDaColuna(p.despesas, QStringLiteral("vlpago"));
    if (f.contasPagas)
        p.contasPagas = contasPagasCaixa(db);

    // The payroll list is read only on request, paid rows only, largest payment first; TotalFolha
    // adds up their valor column.
    if (f.valeFechamento) {
        p.folha =
            leTabela(db,
                     QStringLiteral("SELECT contaspagar.*, cadfunc.nome") + folhaCaixa +
                         QStringLiteral(" AND contaspagar.dtencerramentocaixa IS NULL"
                                        " AND contaspagar.dtpagamento IS NOT NULL ORDER BY contaspagar.vlpago DESC"),
                     {f.filial, inicioFolhaCaixa});
        p.TotalFolha = somaDaColuna(*p.folha, QStringLiteral("valor"));
    }
    t.commit();
    return p;
}
