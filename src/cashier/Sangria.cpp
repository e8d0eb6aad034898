#include "Sangria.h"

#include "ContasReceber.h"
#include "Database.h"
#include "Recusa.h"

namespace {

// A received cheque of the open till.
QString chequeDoCaixa()
{
    return Parcela::positivo() + QStringLiteral(" AND contasreceber.moeda = cadmoeda.codmoeda AND cadmoeda.tipo = 'CH' AND ") +
           Receber::caixaAberto();
}

} // namespace

qint64 abreSangria(Database &db, const QuemLanca &quem, const QDateTime &agora)
{
    // The insert meets the closing's locks on the open till's rows: a deadlock runs it again.
    return retryOnDeadlock(db, [&] {
        return db.insert(QStringLiteral("INSERT INTO cadsangria (CodUsuario, Usuario, CodCaixa, DtSangria, HrSangria,"
                                        " codfilial, cheque) VALUES (?, ?, ?, ?, ?, ?, 'N')"),
                         {quem.codUsuario, quem.usuario, quem.codCaixa, agora.date(), agora.time(), quem.filial});
    });
}

Tabela chequesDaSangria(Database &db, qint64 codsangria)
{
    return leTabela(db,
                    QStringLiteral("SELECT contasreceber.codrec, contasreceber.numped, contasreceber.dtvencimento,"
                                   " contasreceber.vlliq, contasreceber.numcheque, cadcliente.cliente"
                                   " FROM contasreceber JOIN cadcliente ON contasreceber.codcli = cadcliente.codcli, cadmoeda"
                                   " WHERE ") +
                        chequeDoCaixa() +
                        QStringLiteral(" AND contasreceber.codsangria = ? ORDER BY cadcliente.cliente, contasreceber.codrec"),
                    {codsangria});
}

Money totalChequesSangria(Database &db, qint64 codsangria)
{
    return somaDaColuna(chequesDaSangria(db, codsangria), QStringLiteral("vlliq"));
}

Tabela chequesLivres(Database &db, bool porNumero, const QString &texto)
{
    const QString coluna = porNumero ? QStringLiteral("contasreceber.numcheque") : QStringLiteral("cadcliente.cliente");
    // The open till's cheques from its index by tender: left alone, the server may intersect it
    // with the withdrawal index, whose every entry but a handful is 0, and read the whole of that.
    return leTabela(db,
                    QStringLiteral("SELECT contasreceber.codrec, contasreceber.dtvencimento, contasreceber.codcli,"
                                   " cadcliente.cliente, contasreceber.vlliq, contasreceber.numcheque, contasreceber.numbanco"
                                   " FROM contasreceber FORCE INDEX (ix_cxencerrado_moeda)"
                                   " JOIN cadcliente ON contasreceber.codcli = cadcliente.codcli, cadmoeda"
                                   " WHERE contasreceber.codsangria = 0 AND ") +
                        chequeDoCaixa() + QStringLiteral(" AND %1 LIKE ? ORDER BY %1, contasreceber.codrec").arg(coluna),
                    {Database::likeContains(texto)});
}

bool marcaCheque(Database &db, qint64 codsangria, qint64 codrec)
{
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        travaMovimentoAberto(db, tipoSangria(), codsangria);
        // Taken only while no withdrawal holds it: of two stations, one gets it.
        const int marcados = db.execute(QStringLiteral("UPDATE contasreceber, cadmoeda SET contasreceber.codsangria = ?"
                                                       " WHERE contasreceber.codrec = ? AND contasreceber.codsangria = 0 AND ") +
                                            chequeDoCaixa(),
                                        {codsangria, codrec});
        t.commit();
        return marcados == 1;
    });
}

namespace {

// An entry closed or deleted at another station can never be saved: the cheques it had tagged go
// back to the till, to be taken by another withdrawal.
void liberaChequesSeFechada(Database &db, qint64 codsangria)
{
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        if (!db.row(
                QStringLiteral("SELECT CodSangria FROM cadsangria WHERE CodSangria = ? AND DtEncerramentoCaixa IS NULL"
                               " FOR UPDATE"),
                {codsangria}))
            db.execute(QStringLiteral("UPDATE contasreceber SET codsangria = 0 WHERE codsangria = ?"), {codsangria});
        t.commit();
    });
}

} // namespace

Money salvaSangria(Database &db, qint64 codsangria, const DadosMovimento &d, qint64 filial)
{
    confereDados(d);
    try {
        return retryOnDeadlock(db, [&] {
            Transaction t(db);
            travaMovimentoAberto(db, tipoSangria(), codsangria);
            Money valor = d.valor;
            const Tabela cheques = chequesDaSangria(db, codsangria);
            if (d.cheque) {
                if (cheques.tamanho() == 0)
                    throw Recusa(QStringLiteral("Nenhum cheque foi lançado nesta sangria de cheque. Lance os cheques ou"
                                                " desmarque \"Sangria de Cheque\"."),
                                 QStringLiteral("Atenção"), Recusa::Icone::Aviso, QStringLiteral("codrec"));
                // The amount is exactly the cheques listed; a tag the list no longer shows is let go.
                valor = somaDaColuna(cheques, QStringLiteral("vlliq"));
                QStringList chaves;
                QVariantList v{codsangria};
                for (int i = 0; i < cheques.tamanho(); ++i) {
                    chaves << QStringLiteral("?");
                    v << cheques.valor(i, QStringLiteral("codrec"));
                }
                db.execute(QStringLiteral(
                               "UPDATE contasreceber SET codsangria = 0 WHERE codsangria = ? AND codrec NOT IN (%1)")
                               .arg(chaves.join(QStringLiteral(", "))),
                           v);
            } else {
                db.execute(QStringLiteral("UPDATE contasreceber SET codsangria = 0 WHERE codsangria = ?"),
                           {codsangria});
            }
            db.execute(QStringLiteral("UPDATE cadsangria SET cheque = ?, Valor = ?, Historico = ?, CodFuncDest = ?,"
                                      " CodFuncCaixa = ? WHERE CodSangria = ? AND DtEncerramentoCaixa IS NULL"),
                       {d.cheque ? QStringLiteral("S") : QStringLiteral("N"), Database::value(valor), d.historico,
                        d.codFunc ? QVariant(*d.codFunc) : QVariant(),
                        d.codFuncCaixa ? QVariant(*d.codFuncCaixa) : QVariant(), codsangria});
            // The withdrawal's log row names the branch as its tender, as the closing report has it.
            registraMovimento(db, tipoSangria(), codsangria, filial);
            t.commit();
            return valor;
        });
    } catch (const Recusa &) {
        liberaChequesSeFechada(db, codsangria);
        throw;
    }
}

void descartaSangria(Database &db, qint64 codsangria)
{
    try {
        retryOnDeadlock(db, [&] {
            Transaction t(db);
            travaMovimentoAberto(db, tipoSangria(), codsangria);
            db.execute(QStringLiteral("UPDATE contasreceber SET codsangria = 0 WHERE codsangria = ?"), {codsangria});
            db.execute(QStringLiteral("DELETE FROM cadsangria WHERE CodSangria = ? AND DtEncerramentoCaixa IS NULL"),
                       {codsangria});
            t.commit();
        });
    } catch (const Recusa &) {
        liberaChequesSeFechada(db, codsangria);
        throw;
    }
}
