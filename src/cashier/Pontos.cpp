#include "Pontos.h"

#include "ContasReceber.h"
#include "Database.h"
#include "PedidoCaixa.h"

RegraNumero regraAproveitamento()
{
    RegraNumero r = RegraNumero::dinheiro(QStringLiteral("Valor Aproveitamento"));
    r.sinal = RegraNumero::Sinal::Positivo;
    return r;
}

void confereVinteporCento(Money valor, Money valorPedido)
{
    if (Money::fromRaw(valor.raw() * 5) > valorPedido)
        throw Recusa(QStringLiteral("Valor supera 20% do valor do pedido"));
}

void aproveitaPontos(Database &db, qint64 codrec, Money valor, qint64 codusur, const QString &login)
{
    confereNumero(valor, regraAproveitamento());
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        const std::optional<Row> r =
            db.row(QStringLiteral("SELECT codrec, numped, codcli, vlliq FROM contasreceber WHERE codrec = ? AND ") +
                       Receber::pendente() + QStringLiteral(" FOR UPDATE"),
                   {codrec});
        if (!r)
            throw recusaNaoPendente();
        const Money guardado = centavos(*r, QStringLiteral("vlliq"));
        confereVinteporCento(valor, guardado);
        db.insert(QStringLiteral("INSERT INTO potuacaoextr (numped, vlpontos, dtaprov, hraprov, codusur, usuario, codcli)"
                                 " VALUES (?, ?, CURRENT_DATE, CURRENT_TIME, ?, ?, ?)"),
                  {r->value(QStringLiteral("numped")), Database::value(valor), codusur, login,
                   r->value(QStringLiteral("codcli"))});
        db.execute(QStringLiteral("UPDATE contasreceber SET vlliq = ? WHERE codrec = ?"),
                   {Database::value(guardado - valor), codrec});
        t.commit();
    });
}
