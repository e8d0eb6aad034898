#include "Usuarios.h"

#include "Database.h"
#include "GravaLinha.h"
#include "PasswordHash.h"

QList<Row> listaUsuarios(Database &db)
{
    return db.rows(QStringLiteral("SELECT * FROM cadusuario ORDER BY login"));
}

bool podeEditarUsuario(qint64 codusur, const QString &codUsuarioLogado)
{
    return codusur != 1 || codUsuarioLogado == QStringLiteral("1");
}

qint64 salvaUsuario(Database &db, const Usuario &usuario)
{
    // Hashed before the rows are locked: it takes a while by design.
    const QString hash = usuario.senha.isEmpty() ? QString() : PasswordHash::make(usuario.senha);
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        // Saves of users take turns, so a second workstation sees this one's row.
        tomaVez(db, QStringLiteral("cadusuario"));
        const bool semSenhaGuardada =
            !usuario.codusur ||
            db.scalar(QStringLiteral("SELECT ifnull(senha, '') FROM cadusuario WHERE codusur = ?"), {*usuario.codusur})
                .toString()
                .isEmpty();
        if (usuario.login.trimmed().isEmpty() || usuario.perfil.trimmed().isEmpty() ||
            usuario.depto.trimmed().isEmpty() || (usuario.senha.isEmpty() && semSenhaGuardada))
            throw Recusa{QStringLiteral("Existem campos que faltam ser preenchidos, por favor, verique")};

        // The login finds a user by name, so two users with one name would share a login. Rows that
        // already share one keep it; only a new or changed login is checked, with a locking read
        // that sees what another workstation has just committed.
        const QString loginAtual =
            usuario.codusur
                ? db.scalar(QStringLiteral("SELECT login FROM cadusuario WHERE codusur = ?"), {*usuario.codusur})
                      .toString()
                : QString();
        const bool loginMudou = usuario.login.trimmed().compare(loginAtual, Qt::CaseInsensitive) != 0;
        const QVariant outro =
            loginMudou ? db.scalar(QStringLiteral(
                                       "SELECT codusur FROM cadusuario WHERE login = ? AND codusur <> ? FOR UPDATE"),
                                   {usuario.login.trimmed(), usuario.codusur.value_or(0)})
                       : QVariant();
        if (outro.isValid())
            throw Recusa{QStringLiteral("Já existe um usuário com o login %1 (código %2). Escolha outro login.")
                             .arg(usuario.login.trimmed(), outro.toString()),
                         QStringLiteral("Atenção"), Recusa::Icone::Informacao, QStringLiteral("login")};

        QStringList colunas{QStringLiteral("login"), QStringLiteral("perfil"), QStringLiteral("depto")};
        QVariantList valores{usuario.login.trimmed(), usuario.perfil.trimmed().toLongLong(), usuario.depto.trimmed()};
        // A flag left unchosen keeps what the row holds (an old row may have none).
        const std::pair<const char *, QString> flags[] = {{"status", usuario.status},
                                                          {"ExcluiItemPedido", usuario.ExcluiItemPedido},
                                                          {"ControleCarrossel", usuario.ControleCarrossel}};
        for (const auto &[coluna, valor] : flags) {
            if (valor.isEmpty())
                continue;
            colunas.append(QString::fromLatin1(coluna));
            valores.append(valor);
        }
        if (!hash.isEmpty()) {
            colunas.append(QStringLiteral("senha"));
            valores.append(hash);
        }
        if (!usuario.codusur) {
            colunas.append(QStringLiteral("codcaixa"));
            valores.append(1);
        }
        const qint64 codusur =
            chaveGravada(gravaLinha(db, QStringLiteral("cadusuario"), QStringLiteral("codusur"), usuario.codusur, colunas, valores));
        t.commit();
        return codusur;
    });
}
