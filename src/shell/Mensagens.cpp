/*
 * Reads unread employee messages from cadmensagemsms one at a time; stamping one as read lets the
 * next proximaMensagem call move on to another.
 */
#include "Mensagens.h"

#include "Database.h"

std::optional<Mensagem> proximaMensagem(Database &db, const QString &codFuncionario)
{
    // CodFunc > 0 keeps a code of 0 from matching. With no ORDER BY, which unread message comes
    // first is up to the server.
    const auto linha = db.row(QStringLiteral("SELECT codmensagem, mensagem FROM cadmensagemsms "
                                             "WHERE CodFunc = ? AND DtLeitura IS NULL AND CodFunc > 0 LIMIT 1"),
                              {codFuncionario});
    if (!linha)
        return std::nullopt;
    return Mensagem{linha->integer(QStringLiteral("codmensagem")), linha->text(QStringLiteral("mensagem"))};
}

void marcaMensagemLida(Database &db, qint64 codmensagem)
{
    db.execute(QStringLiteral("UPDATE cadmensagemsms SET DtLeitura = CURRENT_DATE, HrLeitura = CURRENT_TIME "
                              "WHERE codmensagem = ?"),
               {codmensagem});
}
