/*
 * Stores a till supply. The data is checked first, then the supply row and its movement log row
 * are written in one transaction that is retried as a whole on a deadlock, and the new key is
 * returned.
 */
#include "Abastecimento.h"

#include "Database.h"

qint64 salvaAbastecimento(Database &db, const DadosMovimento &d, const QuemLanca &quem, const QDateTime &agora)
{
    // Validation runs outside the retry loop, so invalid data throws before any transaction opens.
    confereDados(d);
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        const qint64 chave =
            db.insert(QStringLiteral("INSERT INTO cadabastecimento (CodUsuario, Usuario, CodCaixa, DtAbastecimento,"
                                     " HrAbastecimento, codfilial, Valor, Historico, CodFuncOrigem, CodFuncCaixa)"
                                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {quem.codUsuario, quem.usuario, quem.codCaixa, agora.date(), agora.time(), quem.filial,
                       Database::value(d.valor), d.historico, d.codFunc ? QVariant(*d.codFunc) : QVariant(),
                       d.codFuncCaixa ? QVariant(*d.codFuncCaixa) : QVariant()});
        // A supply's log row carries tender 1, where a withdrawal's carries the branch.
        registraMovimento(db, tipoAbastecimento(), chave, 1);
        t.commit();
        return chave;
    });
}
