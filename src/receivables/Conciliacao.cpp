/*
 * Reads a customer's pending totals with the customer's name, summing their net amounts and
 * commissions. From the cashier's current row it builds the Conciliacao that the window keeps,
 * then completes it through concluiPlano. The keys captured at opening are what concluiPlano later
 * locks and checks, so a row changed in between makes the completion refuse.
 * aproveitaCreditoConciliacao works on the same order, taking the order lock before it reads the
 * pending row and the credit.
 */
#include "Conciliacao.h"

#include "ContasReceber.h"
#include "Database.h"
#include "PedidoCaixa.h"
#include "PontosConciliacao.h"
#include "Recusa.h"

namespace {

// Shared reader: `condicao` is appended after the pending condition, and `valores` binds its
// placeholders; the rows come in codrec order, and T and K are the sums of their vlliq and
// VlComissao.
PendentesConciliacao le(Database &db, const QString &condicao, const QVariantList &valores)
{
    PendentesConciliacao p;
    p.linhas = db.rows(QStringLiteral("SELECT contasreceber.*, cadcliente.cliente FROM contasreceber"
                                      " JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli WHERE ") +
                           Receber::pendente() + QStringLiteral(" AND ") + condicao + QStringLiteral(" ORDER BY contasreceber.codrec"),
                       valores);
    for (const Row &r : std::as_const(p.linhas)) {
        p.total += Money::fromDoubleCents(r.number(QStringLiteral("vlliq")));
        p.comissao += Money::fromDoubleCents(r.number(QStringLiteral("VlComissao")));
    }
    return p;
}

} // namespace

PendentesConciliacao pendentesDoCliente(Database &db, qint64 codcli)
{
    return le(db, QStringLiteral("contasreceber.codcli = ?"), {codcli});
}

PendentesConciliacao pendentesSelecionados(Database &db, const QList<qint64> &codrecs)
{
    // An empty pick returns empty totals without querying, since "IN ()" is not valid SQL.
    if (codrecs.isEmpty())
        return {};
    QVariantList valores;
    for (qint64 c : codrecs)
        valores.append(c);
    // One placeholder per key, e.g. three keys give "IN (?,?,?)"; keys no longer pending are
    // simply not returned.
    return le(db,
              QStringLiteral("contasreceber.codrec IN (%1)").arg(QStringList(codrecs.size(), QStringLiteral("?")).join(QLatin1Char(','))),
              valores);
}

Conciliacao conciliacaoDe(const Row &atual, const PendentesConciliacao &p)
{
    Conciliacao c;
    c.numped = atual.integer(QStringLiteral("numped"));
    c.codcli = atual.integer(QStringLiteral("codcli"));
    c.codvendedor = atual.integer(QStringLiteral("codvendedor"));
    // Each pending key is kept in codrec order; orders are de-duplicated in first-seen order, so
    // two rows of order 10 list 10 once.
    for (const Row &r : p.linhas) {
        c.pendentes.append(r.integer(QStringLiteral("codrec")));
        const qint64 n = r.integer(QStringLiteral("numped"));
        if (!c.pedidos.contains(n))
            c.pedidos.append(n);
    }
    c.total = p.total;
    c.comissao = p.comissao;
    return c;
}

ResultadoConclusao FinalizaConciliacao(Database &db, const Conciliacao &c, const QuemConclui &quem)
{
    // Each attempt opens its own Transaction and commits only after concluiPlano returns; a throw
    // skips the commit.
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        // The turn key is per customer, e.g. customer 42 gives "conciliacao:42".
        tomaVez(db, QStringLiteral("conciliacao:%1").arg(c.codcli));
        ConclusaoPlano p;
        // The plan is the current order's lines of type 1, the same type
        // aproveitaCreditoConciliacao checks for lines.
        p.plano = Plano{c.numped, 1};
        p.codcli = c.codcli;
        p.codvendedor = c.codvendedor;
        p.substituidos = c.pendentes;
        // The percent K of T, which concluiPlano applies to each row before `colunas` defines
        // vlcomissao again.
        p.percComissao = c.comissao.percentOf(c.total);
        p.aceitaCredito = c.aceitaCredito;
        // The points spent are recorded, so they cannot be spent again.
        p.saldoPontos = [](Database &d, qint64 codcli) { return saldoPontos365(d, codcli, true); };
        p.pedidoPromissoria = false;
        // The pending rows' orders become kind "E" instead of only the plan's order, and the
        // order's tender is left as it is.
        p.pedidosRetipados = c.pedidos;
        p.colunas = [&](LancamentoReceber &lr, const Row &linha) {
            const Money valor = Money::fromDoubleCents(linha.number(QStringLiteral("valor")));
            // Commission proportional to the opening totals, e.g. a line of 100.00 with K = 5.00
            // and T = 200.00 gets 2.50; a zero T gives zero instead of dividing by it.
            lr.define(QStringLiteral("vlcomissao"),
                      c.total.isZero() ? Money() : valor.mulDiv(c.comissao.raw(), c.total.raw(), Money::Rounding::HalfEven, 4));
        };
        ResultadoConclusao r = concluiPlano(db, p, quem);
        t.commit();
        return r;
    });
}

void aproveitaCreditoConciliacao(Database &db, const Conciliacao &c, qint64 codrecR, qint64 codcred, const QuemConclui &quem)
{
    const auto aviso = [](const QString &m) { return Recusa(m, QStringLiteral("Atenção"), Recusa::Icone::Aviso); };
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        // The order's lock first, as every writer of the plan's lines takes it: no line can be
        // added between the check below and the commit.
        travaPedidoCaixa(db, c.numped);
        // Locked and re-read under the condition: a row settled or deleted since opening is
        // refused here.
        const std::optional<Row> r = db.row(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ? AND ") + Receber::pendente() +
                                                QStringLiteral(" FOR UPDATE"),
                                            {codrecR});
        if (!r)
            throw recusaNaoPendente();
        // Any type-1 line already in the plan refuses the credit, since the plan's total would
        // change under its lines.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM cadformapag WHERE numped = ? AND tipo = 1"), {c.numped}).toLongLong() > 0)
            throw aviso(QStringLiteral("Não posso prosseguir com a operação pelo fato de ter parcelas lançadas."));
        // The credit must be this customer's and still open; the row lock keeps another station
        // from using it until commit.
        const std::optional<Row> credito =
            db.row(QStringLiteral("SELECT valor FROM credcli WHERE CodCred = ? AND codcli = ? AND DtBaixaCredito IS NULL FOR UPDATE"),
                   {codcred, c.codcli});
        if (!credito)
            throw aviso(QStringLiteral("Este crédito já foi utilizado em outra estação."));
        const Money valor = Money::fromDoubleCents(credito->number(QStringLiteral("valor")));
        const Money pendente = Money::fromDoubleCents(r->number(QStringLiteral("vlliq")));
        // A credit equal to the pending amount is accepted and leaves the row at 0.00.
        if (valor > pendente)
            throw aviso(QStringLiteral("Crédito maior que o pedido do cliente"));
        // The update repeats the open condition, adds a launch date, and needs exactly one changed
        // row; otherwise nothing is committed.
        if (db.execute(QStringLiteral("UPDATE credcli SET DtBaixaCredito = CURRENT_DATE, UsuarioBaixaCredito = ?,"
                                      " CodUsuarioBaixaCredito = ?, NumPedDest = ? WHERE CodCred = ? AND codcli = ?"
                                      " AND DtBaixaCredito IS NULL AND dtlancamento IS NOT NULL"),
                       {quem.login, quem.codusur, c.numped, codcred, c.codcli}) != 1)
            throw aviso(QStringLiteral("Este crédito já foi utilizado em outra estação."));
        // Lowered from the stored amount, e.g. 150.00 pending and a 40.00 credit leave 110.00.
        db.execute(QStringLiteral("UPDATE contasreceber SET vlliq = ? WHERE codrec = ?"), {Database::value(pendente - valor), codrecR});
        t.commit();
    });
}
