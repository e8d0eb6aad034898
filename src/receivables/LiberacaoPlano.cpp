/*
 * Checks a supervisor's credentials for releasing a plan and records the release in log_sistema.
 * Every refusal is a warning thrown before the log row is written.
 */
#include "LiberacaoPlano.h"

#include "Acoes.h"
#include "Database.h"
#include "FormataMascara.h"
#include "Login.h"
#include "Recusa.h"
#include "TextHelpers.h"

namespace {

Recusa avisoLiberacao(const QString &texto)
{
    return Recusa(texto, QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

} // namespace

void liberaParcelamento(Database &db, const LiberacaoParcelamento &l)
{
    // Login and password are trimmed before the check, so spaces typed around them do not fail the
    // pair.
    const std::optional<qint64> supervisor = confereSenha(db, l.login.trimmed(), l.senha.trimmed());
    if (!supervisor)
        throw avisoLiberacao(QStringLiteral("Login ou Senha incorreta!"));
    // A valid pair whose user row cannot be read gets the same message as a wrong password.
    const std::optional<Row> usuario =
        db.row(QStringLiteral("SELECT login, status, LiberaPreco FROM cadusuario WHERE codusur = ?"), {*supervisor});
    if (!usuario)
        throw avisoLiberacao(QStringLiteral("Login ou Senha incorreta!"));
    if (usuario->text(QStringLiteral("status")) == QLatin1String("N"))
        throw avisoLiberacao(QStringLiteral("Este usuário está bloqueado. Procure o administrador do sistema."));
    if (!direitoConcedido(usuario->text(QStringLiteral("LiberaPreco"))))
        throw avisoLiberacao(QStringLiteral("Este usuário não tem permissão para liberação e preços."));
    // The log names the supervisor's login, the customer without accents and the amount under the
    // mask "##,##0.00".
    const QString texto = QStringLiteral("Parcelamento Liberado por: %1. Esse Parcelamento pertencia ao cliente %2 e era no"
                                         " valor de R$ %3")
                              .arg(usuario->text(QStringLiteral("login")), RemoveAcentos(l.cliente),
                                   FormataMascara(l.valor, QStringLiteral("##,##0.00")));
    db.insert(QStringLiteral("INSERT INTO log_sistema (numped, log, data, hora) VALUES (?, ?, CURRENT_DATE, CURRENT_TIME)"),
              {l.numped, texto});
}
