/*
 * Checks a typed name and password and fills the session for the user it finds. entrar gets the
 * user's code from confereSenha, then the user's row with the profile columns merged in from
 * linhaDoUsuario, then reads the general parameters, the first company and the user's cash
 * account. It fills a copy of the session, which replaces the caller's only at the very end.
 * recarregaParametros reads through that copy, so the copy's company must already be set when it
 * runs.
 */
#include "Login.h"

#include "Acoes.h"
#include "LeParametros.h"
#include "PasswordHash.h"
#include "SenhasClaras.h"

#include <QRegularExpression>

std::optional<qint64> confereSenha(Database &db, const QString &nome, const QString &senha)
{
    // A name of one to nine digits is also tried as a user code, and nine digits stay well inside
    // a qint64.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,9}$"));
    QString sql = QStringLiteral("SELECT codusur, senha FROM cadusuario WHERE login = ?");
    QVariantList valores{nome};
    if (digitos.match(nome).hasMatch()) {
        sql += QStringLiteral(" OR codusur = ?");
        valores.append(nome.toLongLong());
    }
    // Ordering by code decides ties. When the name is one user's login and another user's code
    // (login "7" and codusur 7), the lowest code whose password matches is the one returned.
    sql += QStringLiteral(" ORDER BY codusur");
    for (const Row &usuario : db.rows(sql, valores)) {
        const QString guardada = usuario.text(QStringLiteral("senha"));
        if (!PasswordHash::matches(senha, guardada))
            continue;
        const qint64 codigo = usuario.integer(QStringLiteral("codusur"));
        // Only while the row still holds the clear text read: a password an administrator sets
        // meanwhile stays.
        if (!PasswordHash::isHash(guardada))
            cifraSenhaClara(db, codigo, guardada);
        return codigo;
    }
    return std::nullopt;
}

std::optional<Row> linhaDoUsuario(Database &db, qint64 codusur)
{
    auto usuario = db.row(QStringLiteral("SELECT * FROM cadusuario WHERE codusur = ?"), {codusur});
    // A missing user or a missing profile gives nullopt, and entrar reports that as a wrong
    // password.
    if (!usuario)
        return std::nullopt;
    const auto perfil = db.row(QStringLiteral("SELECT * FROM cadperfil WHERE codperfil = ?"),
                               {usuario->value(QStringLiteral("perfil"))});
    if (!perfil)
        return std::nullopt;
    // The user's own columns win over the profile's of the same name (perfil, for one).
    usuario->mergeMissing(*perfil);
    // The second profile table is optional. Without its row, the user keeps only the first
    // profile's columns.
    if (const auto perfil2 = db.row(QStringLiteral("SELECT * FROM cadperfil2 WHERE codperfil2 = ?"),
                                    {perfil->value(QStringLiteral("codperfil"))}))
        usuario->mergeMissing(*perfil2);
    // recebecomissao is set outright rather than merged, so the employee table's value replaces
    // any column of that name.
    usuario->set(QStringLiteral("recebecomissao"),
                 db.scalar(QStringLiteral("SELECT recebecomissao FROM cadfunc WHERE codfunc = ?"),
                           {usuario->value(QStringLiteral("codfunc"))}));
    return usuario;
}

ResultadoLogin entrar(Database &db, Sessao &sessao, const QString &nome, const QString &senha)
{
    const auto codigo = confereSenha(db, nome, senha);
    if (!codigo)
        return ResultadoLogin::SenhaErrada;
    const auto linha = linhaDoUsuario(db, *codigo);
    if (!linha)
        return ResultadoLogin::SenhaErrada;
    // A disabled user is turned away before anything of the session changes.
    if (linha->text(QStringLiteral("status")) == QStringLiteral("N"))
        return ResultadoLogin::NaoAutorizado;

    const Row paramGerais = linhaParamGerais(db);
    // The first company by code becomes the session's current company. The parameter row and the
    // company row are read for it below.
    const QString empresa = db.scalar(QStringLiteral("SELECT codempresa, ifnull(Apelido, fantasia) nome "
                                                     "FROM cadempresa ORDER BY codempresa LIMIT 1"))
                                .toString();
    const QString caixa = linha->text(QStringLiteral("codcaixa"));
    std::optional<Row> rowCaixa;
    // Without a cash code no cash row is read, and qryCaixa stays empty.
    if (!caixa.isEmpty())
        rowCaixa = db.row(QStringLiteral("SELECT * FROM cadbanco WHERE codbanco = ?"), {caixa});

    // Every value goes into a copy first. If a read below fails with an exception, the caller's
    // session is untouched.
    Sessao nova = sessao;
    nova.UsuarioLogado = nome;
    nova.CodUsuarioLogado = linha->text(QStringLiteral("codusur"));
    nova.CodCaixaUsuario = caixa;
    nova.PerfilUsuario = linha->text(QStringLiteral("perfil"));
    nova.CodFuncionario = linha->text(QStringLiteral("codfunc"));
    nova.PermAlteraJuros = linha->text(QStringLiteral("AlteraJuros"));
    nova.PermLiberaSeparacao = linha->text(QStringLiteral("liberaseparacao"));
    nova.PermCancelaAbastecimento = linha->text(QStringLiteral("CancelaAbastecimento"));
    nova.PermCancelaSangria = linha->text(QStringLiteral("CancelaSangria"));
    nova.PermImpCaixa = linha->text(QStringLiteral("ImpCaixa"));
    nova.UsuarioRecebeComissao = linha->text(QStringLiteral("recebecomissao")) == QStringLiteral("S");
    nova.PermControleCarrossel = direitoConcedido(linha->text(QStringLiteral("ControleCarrossel")));
    nova.MetaPorFaturamento = paramGerais.text(QStringLiteral("MetaPorDataDeFaturamento")) == QStringLiteral("S");
    nova.QueryLogin = linha;
    nova.qryParamGerais = paramGerais;
    nova.CodEmpresaAtual = empresa;
    // This must follow the line that sets CodEmpresaAtual, because it reads the row whose
    // codfilial is nova.CodEmpresaAtual.
    recarregaParametros(db, nova);
    nova.qryEmpresa = db.row(QStringLiteral("SELECT * FROM cadempresa WHERE codempresa = ?"), {empresa}).value_or(Row());
    nova.qryCaixa = rowCaixa;
    sessao = nova;
    return ResultadoLogin::Ok;
}
