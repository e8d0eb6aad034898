#include "SenhasClaras.h"

#include "Database.h"
#include "PasswordHash.h"

int cifraSenhasClaras(Database &db, const std::function<void(const QString &)> &aviso)
{
    int cifradas = 0;
    for (const Row &usuario : db.rows(QStringLiteral("SELECT codusur, senha FROM cadusuario"
                                                     " WHERE senha NOT LIKE 'pbkdf2$sha256$%' ORDER BY codusur"))) {
        const QString clara = usuario.text(QStringLiteral("senha"));
        if (clara.isEmpty() || PasswordHash::isHash(clara))
            continue;
        const QString hash = PasswordHash::make(clara);
        // On a cluster a run through another node may take the row first: the retry finds it changed.
        cifradas += retryOnDeadlock(db, [&] {
            return db.execute(QStringLiteral("UPDATE cadusuario SET senha = ? WHERE codusur = ? AND BINARY senha = ?"),
                              {hash, usuario.value(QStringLiteral("codusur")), clara});
        });
    }
    if (cifradas > 0 && aviso)
        aviso(cifradas == 1 ? QStringLiteral("A senha de 1 usuário, guardada em texto claro, foi cifrada.")
                            : QStringLiteral("As senhas de %1 usuários, guardadas em texto claro, foram cifradas.")
                                  .arg(cifradas));
    return cifradas;
}
