/*
 * Lists the open allowance receivables of customers whose name begins with the text, and settles
 * one of them as cash, dated today. baixaVerba first checks the allowance parameters and the
 * user's cash account. It then runs a single conditional UPDATE, retried on deadlock. The number
 * of rows that changed tells whether another station had already settled the receivable.
 */
#include "BaixaVerba.h"

#include "Acoes.h"
#include "Database.h"
#include "LeParametros.h"
#include "Recusa.h"

Tabela verbasEmAberto(Database &db, const QString &nome)
{
    return leTabela(db, QStringLiteral("SELECT contasreceber.codrec, contasreceber.dtvencimento, contasreceber.vlliq,"
                                       " contasreceber.numped, contasreceber.codcli, cadcliente.cliente,"
                                       " contasreceber.dtfaturamento"
                                       // The customers the name picks, then their open titles: started
                                       // from the parameter rows, the server read each customer's
                                       // titles once per branch.
                                       " FROM cadcliente STRAIGHT_JOIN contasreceber ON cadcliente.codcli = contasreceber.codcli"
                                       " JOIN cadparametos ON contasreceber.codconta = cadparametos.contaverbafornec"
                                       " WHERE cadcliente.cliente LIKE ? AND contasreceber.dtquitacao IS NULL"
                                       " ORDER BY contasreceber.dtvencimento, contasreceber.codrec"),
                    {Database::likePrefix(nome)});
}

void baixaVerba(Database &db, qint64 codrec, const QuemPorta &quem, const QString &codCaixaUsuario)
{
    // A missing parameter row becomes an empty Row, so that verificaParametros, not this code,
    // decides the refusal.
    const Row p = primeiraLinhaParametros(db).value_or(Row());
    if (auto falha = verificaParametros(QStringLiteral("E"), p, codCaixaUsuario))
        throw Recusa(falha->mensagem);
    // The same allowance bank code is written to both codbanco and codcaixa.
    const qint64 banco = p.integer(QStringLiteral("bancorecebeverbafornec"));
    const int n = retryOnDeadlock(db, [&] {
        return db.execute(QStringLiteral("UPDATE contasreceber SET dtquitacao = CURRENT_DATE, moeda = ?, cxencerrado = NULL,"
                                         " codusurbaixa = ?, codbanco = ?, codcaixa = ?"
                                         " WHERE codrec = ? AND dtquitacao IS NULL"),
                          {p.integer(QStringLiteral("moedadinheiro")), quem.codUsuario, banco, banco, codrec});
    });
    // A result of 0 means the receivable was already settled, or that codrec no longer exists.
    if (n != 1)
        throw Recusa(QStringLiteral("Essa verba já foi baixada."), QStringLiteral("Informação"));
}
