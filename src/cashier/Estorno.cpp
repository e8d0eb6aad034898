#include "Estorno.h"

#include "ContasReceber.h"
#include "Database.h"
#include "PedidoCaixa.h"
#include "Recusa.h"

namespace {

Recusa avisoEstorno(const QString &mensagem)
{
    return Recusa(mensagem, QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

void recusasDoEstorno(Database &db, qint64 numped, qint64 coddav)
{
    if (coddav > 0)
        throw avisoEstorno(QStringLiteral("Já foi gerado um cupom para esta venda."));
    // Installments of the order: the closed ones have their own message.
    const auto existem = [&](const QString &condicao) {
        return db
            .scalar(QStringLiteral("SELECT EXISTS(SELECT 1 FROM contasreceber WHERE numped = ? AND numped > 0 AND ") +
                        Parcela::naoZero() + condicao + QStringLiteral(")"),
                    {numped})
            .toBool();
    };
    if (existem(QStringLiteral(" AND cxencerrado IS NOT NULL")))
        throw avisoEstorno(
            QStringLiteral("Existem parcelas no lançadas no contas a receber anteriores a esta. Não posso "
                           "prosseguir. Por favor, use a rotina de estorno"));
    // Installments of the order (its plan, or a conciliation placed on it) would be left naming an
    // order back in the list.
    if (existem(QString()))
        throw avisoEstorno(
            QStringLiteral("Este pedido já tem parcelas lançadas no contas a receber. Não posso estornar o "
                           "faturamento enquanto elas existirem."));
}

// The customer's credits taken off the pending total go back to her: a credit used whole is open
// again; one used in part (its rest already issued as a new credit) gives back what it paid as a
// new credit. Either way it no longer names the order.
void devolveCreditos(Database &db, qint64 numped)
{
    for (const Row &c :
         db.rows(QStringLiteral("SELECT * FROM credcli WHERE NumPedDest = ? AND DtBaixaCredito IS NOT NULL"
                                " ORDER BY CodCred FOR UPDATE"),
                 {numped})) {
        const Money resto = centavos(c, QStringLiteral("saldo"));
        if (resto > Money())
            db.insert(
                QStringLiteral("INSERT INTO credcli (NumPedOrig, codcli, valor, codusuario, usuario, dtlancamento,"
                               " hrlancamento, Historico, CodTroca)"
                               " SELECT NumPedOrig, codcli, ?, codusuario, usuario, CURRENT_DATE,"
                               " CURRENT_TIME, ?, CodTroca FROM credcli WHERE CodCred = ?"),
                {Database::value(centavos(c, QStringLiteral("valor")) - resto),
                 QStringLiteral("Crédito devolvido pelo estorno do pedido %1.").arg(numped),
                 c.value(QStringLiteral("CodCred"))});
        db.execute(resto > Money()
                       ? QStringLiteral("UPDATE credcli SET NumPedDest = NULL WHERE CodCred = ?")
                       : QStringLiteral("UPDATE credcli SET DtBaixaCredito = NULL, UsuarioBaixaCredito = NULL,"
                                        " CodUsuarioBaixaCredito = NULL, NumPedDest = NULL WHERE CodCred = ?"),
                   {c.value(QStringLiteral("CodCred"))});
    }
}

} // namespace

bool verificaEstorno(Database &db, qint64 numped, qint64 codrec)
{
    recusasDoEstorno(db, numped,
                     db.scalar(QStringLiteral("SELECT IFNULL(CodDAV, 0) FROM pedido WHERE numped = ?"), {numped}).toLongLong());
    return db
        .scalar(QStringLiteral("SELECT EXISTS(SELECT 1 FROM contasreceber WHERE codrec = ?"
                               " AND moeda IN (SELECT codmoeda FROM cadmoeda WHERE tipo = 'BD'))"),
                {codrec})
        .toBool();
}

void EstornarLancamento(Database &db, qint64 numped, qint64 codrec)
{
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        const Row pedido = travaPedidoCaixa(db, numped);
        if (pedido.isNull(QStringLiteral("dtfatura")))
            throw avisoEstorno(QStringLiteral("Este lançamento já foi estornado em outra estação."));
        // Still the order's pending total, not settled since the list was read.
        if (!db.row(QStringLiteral("SELECT codrec FROM contasreceber WHERE codrec = ? AND numped = ? AND ") +
                        Receber::pendente() + QStringLiteral(" AND dtquitacao IS NULL FOR UPDATE"),
                    {codrec, numped}))
            throw recusaNaoPendente();
        recusasDoEstorno(db, numped, pedido.integer(QStringLiteral("CodDAV")));
        db.execute(QStringLiteral("DELETE FROM contasreceber WHERE numped = ? AND ") + Receber::pendente() +
                       QStringLiteral(" AND dtquitacao IS NULL"),
                   {numped});
        // The points and credits taken off the pending total go back to the customer with it.
        db.execute(QStringLiteral("DELETE FROM potuacaoextr WHERE numped = ?"), {numped});
        devolveCreditos(db, numped);
        db.execute(QStringLiteral("UPDATE caddescconcedido SET dtAprov = NULL, hrAprov = NULL, codusurAprov = NULL,"
                                  " usurAprov = NULL WHERE numped = ?"),
                   {numped});
        db.execute(QStringLiteral("UPDATE pedido SET dtfatura = NULL WHERE numped = ? AND dtfatura IS NOT NULL"), {numped});
        t.commit();
    });
}
