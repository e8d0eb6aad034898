#include "SenhasClaras.h"

#include "Database.h"
#include "PasswordHash.h"

namespace {

// The users whose password is kept in clear and is not empty.
QList<Row> senhasClaras(Database &db)
{
    QList<Row> claras;
    for (const Row &usuario : db.rows(QStringLiteral("SELECT codusur, senha FROM cadusuario"
                                                     " WHERE senha NOT LIKE 'pbkdf2$sha256$%' ORDER BY codusur"))) {
        const QString senha = usuario.text(QStringLiteral("senha"));
        if (!senha.isEmpty() && !PasswordHash::isHash(senha))
            claras.append(usuario);
    }
    return claras;
}

} // namespace

bool cifraSenhaClara(Database &db, const QVariant &codusur, const QString &clara)
{
    const QString hash = PasswordHash::make(clara);
    // The stored text converted to the connection's character set and compared byte for byte:
    // a bare BINARY would compare a latin1 column's bytes with the UTF-8 sent and match no
    // accented password, and a collation may take "Pão " for "Pão" or "abc" for "ABC".
    // On a cluster a run through another node may take the row first: the retry finds it changed.
    return retryOnDeadlock(db, [&] {
               return db.execute(QStringLiteral("UPDATE cadusuario SET senha = ? WHERE codusur = ?"
                                                " AND BINARY CONVERT(senha USING utf8mb4) = BINARY ?"),
                                 {hash, codusur, clara});
           }) > 0;
}

int cifraSenhasClaras(Database &db, const std::function<void(const QString &)> &aviso)
{
    int cifradas = 0;
    for (const Row &usuario : senhasClaras(db))
        cifradas += cifraSenhaClara(db, usuario.value(QStringLiteral("codusur")), usuario.text(QStringLiteral("senha")))
                        ? 1
                        : 0;
    if (!aviso)
        return cifradas;
    if (cifradas > 0)
        aviso(cifradas == 1 ? QStringLiteral("A senha de 1 usuário, guardada em texto claro, foi cifrada.")
                            : QStringLiteral("As senhas de %1 usuários, guardadas em texto claro, foram cifradas.")
                                  .arg(cifradas));
    if (const qsizetype restam = senhasClaras(db).size(); restam > 0)
        aviso(restam == 1 ? QStringLiteral("Atenção: 1 senha não vazia continua guardada em texto claro. Rode a "
                                           "atualização de novo; uma senha que ficar assim é cifrada no próximo login "
                                           "do usuário.")
                          : QStringLiteral("Atenção: %1 senhas não vazias continuam guardadas em texto claro. Rode a "
                                           "atualização de novo; uma senha que ficar assim é cifrada no próximo login "
                                           "do usuário.")
                                .arg(restam));
    return cifradas;
}
