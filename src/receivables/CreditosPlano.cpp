/*
 * Spends a customer credit on an order's pending receivable. Each use runs inside retryOnDeadlock
 * with its own Transaction. The order is locked through travaPedidoCaixa first. pendenteSemLinhas
 * then locks the pending row and refuses a plan that has lines. The credit row is locked FOR
 * UPDATE, and the amounts are compared as Money before anything is written. The closing UPDATE of
 * credcli repeats "DtBaixaCredito IS NULL", so a zero row count means another station closed the
 * credit first, and the transaction is never committed.
 */
#include "CreditosPlano.h"

#include "ContasReceber.h"
#include "DataBr.h"
#include "Database.h"
#include "PedidoCaixa.h"
#include "TextHelpers.h"

namespace {

// Warning refusal titled "Atenção", used by the amount checks and the lines check.
Recusa avisoCredito(const QString &texto)
{
    return Recusa(texto, QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

// Plain refusal for a credit that is no longer open, whether found at the lock or when its closing
// UPDATE touches no row.
Recusa creditoJaUtilizado()
{
    return Recusa(QStringLiteral("Crédito já utilizado"));
}

// The pending total, locked after the order, with the plan checked for lines under that lock.
Money pendenteSemLinhas(Database &db, const Plano &plano, qint64 codrec)
{
    // The pending filter and the lock are one statement, so the vlliq returned is the value the
    // later UPDATE starts from. A row settled meanwhile returns no row and is refused with
    // recusaNaoPendente.
    const std::optional<Row> p =
        db.row(QStringLiteral("SELECT codrec, vlliq FROM contasreceber WHERE codrec = ? AND ") + Receber::pendente() +
                   QStringLiteral(" FOR UPDATE"),
               {codrec});
    if (!p)
        throw recusaNaoPendente();
    // The count is read only after the pending row is locked. Any line at all refuses.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM cadformapag WHERE numped = ? AND tipo = ?"), {plano.numped, plano.tipo})
            .toLongLong() > 0)
        throw avisoCredito(QStringLiteral("Não posso prosseguir com a operação pelo fato de ter parcelas lançadas."));
    // The amount comes from the stored vlliq, not from anything the caller passes.
    return centavos(*p, QStringLiteral("vlliq"));
}

// Comparisons use the magnitude whatever sign valor was stored with: -50.00 and 50.00 both count
// as 50.00.
Money absoluto(Money m)
{
    return m < Money() ? -m : m;
}

} // namespace

// Only credits with no DtBaixaCredito are listed. Ties on date and time put the larger CodCred
// first.
Tabela creditosDoCliente(Database &db, qint64 codcli)
{
    return leTabela(db, QStringLiteral("SELECT * FROM credcli WHERE codcli = ? AND DtBaixaCredito IS NULL"
                                  " ORDER BY dtlancamento DESC, hrlancamento DESC, CodCred DESC"),
                   {codcli});
}

bool aproveitaCreditoSemCliente(Database &db, const Plano &plano, qint64 codrecPendente, const QString &codigo,
                                qint64 codcli, const QuemUsaCredito &quem)
{
    const qint64 codcred = SoNumeros(codigo).toLongLong();
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        // Both spending functions take the order lock first, so two stations spending on one order
        // queue here.
        travaPedidoCaixa(db, plano.numped);
        // Only a credit issued without customer and flagged SemCliente matches. A customer's own
        // credit with this code is not found.
        const std::optional<Row> c =
            db.row(QStringLiteral("SELECT * FROM credcli WHERE CodCred = ? AND (codcli IS NULL OR codcli = 0)"
                                  " AND SemCliente = 'S' FOR UPDATE"),
                   {codcred});
        if (!c)
            throw Recusa(QStringLiteral("Crédito não encontrado"));
        // A used credit is refused with the order it went to, its date in Brazilian form and the
        // customer's name, or "NÃO IDENTIFICADO" when the name lookup comes back empty.
        if (!c->isNull(QStringLiteral("DtBaixaCredito"))) {
            const QString cliente =
                db.scalar(QStringLiteral("SELECT cliente FROM cadcliente WHERE codcli = ?"), {c->value(QStringLiteral("codcli"))})
                    .toString();
            throw Recusa(QStringLiteral("Crédito já utilizado\n\nPEDIDO: %1\nAPROVEITADO EM: %2\nCLIENTE: %3\n")
                             .arg(c->text(QStringLiteral("NumPedDest")),
                                  DataBr::format(c->value(QStringLiteral("DtBaixaCredito")).toDate()),
                                  cliente.isEmpty() ? QStringLiteral("NÃO IDENTIFICADO") : cliente));
        }
        const Money pendente = pendenteSemLinhas(db, plano, codrecPendente);
        const Money credito = absoluto(Money::fromDoubleCents(c->number(QStringLiteral("valor"))));
        // Equal amounts pass. For example, pending 100.00 with a credit of 100.00 leaves vlliq at
        // 0.00 and returns true.
        if (credito > pendente)
            throw avisoCredito(QStringLiteral("Crédito maior que o pedido do cliente"));
        // Here the pending row is only lowered, never deleted, even when it reaches zero.
        db.execute(QStringLiteral("UPDATE contasreceber SET vlliq = ? WHERE codrec = ?"),
                   {Database::value(pendente - credito), codrecPendente});
        // This statement also moves the credit to the plan's customer (codcli). It requires
        // dtlancamento to be set, so a credit never launched is refused as used.
        if (db.execute(QStringLiteral("UPDATE credcli SET UsuarioBaixaCredito = ?, CodUsuarioBaixaCredito = ?,"
                                      " DtBaixaCredito = CURRENT_DATE, NumPedDest = ?, codcli = ?"
                                      " WHERE CodCred = ? AND dtlancamento IS NOT NULL AND DtBaixaCredito IS NULL"),
                       {quem.login, quem.codusur, plano.numped, codcli, codcred}) == 0)
            throw creditoJaUtilizado();
        t.commit();
        // The result is computed inside the lambda, so a retried attempt reports the amounts it
        // actually read.
        return credito == pendente;
    });
}

RegraNumero regraValorAproveitar()
{
    RegraNumero r = RegraNumero::dinheiro(QStringLiteral("Valor à aproveitar"));
    r.sinal = RegraNumero::Sinal::Qualquer;
    return r;
}

bool aproveitaCreditoCliente(Database &db, const Plano &plano, qint64 codrecPendente, qint64 codcred, Money valor,
                             const QuemUsaCredito &quem)
{
    // Format is checked before any transaction opens. The sign is left to the checks under the
    // lock.
    confereNumero(valor, regraValorAproveitar());
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        travaPedidoCaixa(db, plano.numped);
        const Money pendente = pendenteSemLinhas(db, plano, codrecPendente);
        const std::optional<Row> c = db.row(QStringLiteral("SELECT * FROM credcli WHERE CodCred = ? AND dtlancamento IS NOT NULL"
                                                           " AND DtBaixaCredito IS NULL FOR UPDATE"),
                                            {codcred});
        if (!c)
            throw creditoJaUtilizado();
        const Money credito = absoluto(Money::fromDoubleCents(c->number(QStringLiteral("valor"))));
        // The checks run in this order: negative, zero, above the credit, above the pending total.
        // With pending 80.00, a credit of 50.00 and U of 60.00, the refusal is the credit one.
        if (valor < Money())
            throw avisoCredito(QStringLiteral("O valor informado é menor que zero."));
        // Nothing to take would close the credit and issue it again whole under another history.
        if (valor.isZero())
            throw avisoCredito(QStringLiteral("O valor informado deve ser maior que zero."));
        if (valor > credito)
            throw avisoCredito(QStringLiteral("O valor informado é maior que o crédito disponível."));
        if (valor > pendente)
            throw avisoCredito(QStringLiteral("Crédito maior que o pedido do cliente"));
        // Exact equality decides deletion. With pending 80.00, U of 80.00 deletes the row, while
        // 79.99 leaves vlliq at 0.01.
        const bool quitado = valor == pendente;
        if (quitado)
            db.execute(QStringLiteral("DELETE FROM contasreceber WHERE codrec = ?"), {codrecPendente});
        else
            db.execute(QStringLiteral("UPDATE contasreceber SET vlliq = ? WHERE codrec = ?"),
                       {Database::value(pendente - valor), codrecPendente});
        // What goes on as a new credit is kept on the used one, so a reversal gives back only what it paid.
        if (db.execute(QStringLiteral("UPDATE credcli SET UsuarioBaixaCredito = ?, CodUsuarioBaixaCredito = ?,"
                                      " DtBaixaCredito = CURRENT_DATE, NumPedDest = ?, saldo = ?"
                                      " WHERE CodCred = ? AND DtBaixaCredito IS NULL"),
                       {quem.login, quem.codusur, plano.numped,
                        valor < credito ? Database::value(credito - valor) : QVariant(QMetaType(QMetaType::Double)),
                        codcred}) == 0)
            throw creditoJaUtilizado();
        // The remainder becomes a fresh credit dated now, with the same customer and CodTroca; a
        // null NumPedOrig is written as 0. For example, a credit of 50.00 with U of 30.00 stores
        // saldo 20.00 on the used row and inserts a new credit of 20.00.
        if (valor < credito)
            db.insert(QStringLiteral("INSERT INTO credcli (NumPedOrig, codcli, valor, codusuario, usuario, dtlancamento,"
                                     " hrlancamento, Historico, CodTroca)"
                                     " VALUES (?, ?, ?, ?, ?, CURRENT_DATE, CURRENT_TIME, ?, ?)"),
                      {c->isNull(QStringLiteral("NumPedOrig")) ? QVariant(0) : c->value(QStringLiteral("NumPedOrig")),
                       c->value(QStringLiteral("codcli")), Database::value(credito - valor), quem.codusur, quem.login,
                       QStringLiteral("Lançamento referente devolução de mercadoria."), c->value(QStringLiteral("CodTroca"))});
        t.commit();
        // True only when the pending row was deleted.
        return quitado;
    });
}
