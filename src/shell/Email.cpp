/*
 * Handles the company's e-mail settings and builds outgoing messages. carregaConfigEmail reads a
 * branch's parameter row. confereConfigEmail checks the settings, and salvaConfigEmail writes them
 * back with the typed password passed through Segredo::sela. contaDoEnvio turns form fields into a
 * ContaEmail, and enviaComContaDaEmpresa chains the steps for a send without a form: load
 * settings, open the stored password, build the account and send. It returns what enviaAgora
 * returns, or the message of any ErroEmail. The provider and character set lists are built once,
 * as function statics.
 */
#include "Email.h"

#include "Database.h"
#include "Segredo.h"
#include "Smtp.h"

ConfigEmail carregaConfigEmail(Database &db, const QString &codEmpresa)
{
    // A missing parameter row is read as an empty Row, not as an error.
    const Row p =
        db.row(QStringLiteral("SELECT SMTPMail, POPMail, PortaEmail, UsernameEmail, PasswordEmail, HostEmail, "
                              "SSLEmail, TLSEmail FROM cadparametos WHERE CodFilial = ?"),
               {codEmpresa})
            .value_or(Row());
    // Braced values fill ConfigEmail in member order, so this column order must match the order of
    // the struct's fields.
    return ConfigEmail{p.text(QStringLiteral("SMTPMail")),      p.text(QStringLiteral("POPMail")),
                       p.text(QStringLiteral("PortaEmail")),    p.text(QStringLiteral("UsernameEmail")),
                       p.text(QStringLiteral("PasswordEmail")), p.text(QStringLiteral("HostEmail")),
                       p.text(QStringLiteral("SSLEmail")),      p.text(QStringLiteral("TLSEmail"))};
}

void confereConfigEmail(const ConfigEmail &config)
{
    // Every check runs before anything is thrown, but only the first refusal in list order is
    // thrown; e.g. an overlong SMTP text and a bad port report only the SMTP one.
    const std::optional<Recusa> recusas[] = {
        recusaTamanho(QStringLiteral("SMTP"), config.smtp.trimmed(), 100, QStringLiteral("SMTPMail")),
        recusaTamanho(QStringLiteral("POP3"), config.pop.trimmed(), 100, QStringLiteral("POPMail")),
        recusaTamanho(QStringLiteral("EMail"), config.remetente.trimmed(), 80, QStringLiteral("HostEmail")),
        recusaTamanho(QStringLiteral("UserName"), config.usuario.trimmed(), 80, QStringLiteral("UsernameEmail")),
        recusaFaixa(QStringLiteral("Porta"), config.porta, 1, 65535, QStringLiteral("PortaEmail")),
    };
    for (const auto &recusa : recusas)
        if (recusa)
            throw *recusa;
}

void salvaConfigEmail(Database &db, const QString &codEmpresa, const ConfigEmail &config, const QString &senhaDigitada)
{
    confereConfigEmail(config);
    // An UPDATE on a missing row changes nothing and does not fail, so without this check the
    // settings would be lost silently.
    if (!db.scalar(QStringLiteral("SELECT COUNT(*) FROM cadparametos WHERE CodFilial = ?"), {codEmpresa}).toInt())
        throw Recusa{QStringLiteral("Esta empresa não tem linha de parâmetros; a configuração do e-mail não foi "
                                    "gravada. Grave os parâmetros da empresa primeiro.")};
    QString sql =
        QStringLiteral("UPDATE cadparametos SET UsernameEmail = ?, PortaEmail = ?, SSLEmail = ?, HostEmail = ?, "
                       "SMTPMail = ?, POPMail = ?, TLSEmail = ?");
    QVariantList valores{
        config.usuario.trimmed(), config.porta.trimmed(), config.autenticacao, config.remetente.trimmed(),
        config.smtp.trimmed(),    config.pop.trimmed(),   config.tipoTls};
    // A blank typed password leaves PasswordEmail out of the UPDATE, keeping the stored value. A
    // typed one is trimmed, then passed through Segredo::sela. Values are appended in the order of
    // their placeholders, with the branch code last for the WHERE.
    if (!senhaDigitada.trimmed().isEmpty()) {
        sql += QStringLiteral(", PasswordEmail = ?");
        valores.append(Segredo::sela(senhaDigitada.trimmed()));
    }
    sql += QStringLiteral(" WHERE CodFilial = ?");
    valores.append(codEmpresa);
    db.execute(sql, valores);
}

QString senhaDoEnvio(const QString &senhaDigitada, const QString &senhaGuardada)
{
    // A typed password is used without touching the stored one. Only when none is typed is the
    // stored value opened, and a value that cannot be opened becomes an ErroEmail telling the user
    // to type the password again.
    if (!senhaDigitada.isEmpty())
        return senhaDigitada;
    try {
        return Segredo::abre(senhaGuardada);
    } catch (const Segredo::ErroSegredo &) {
        throw ErroEmail(QStringLiteral("A senha de e-mail guardada não pode ser lida nesta estação.\n"
                                       "Digite a senha e salve as configurações."));
    }
}

QStringList textoPadraoEmail(const Row &empresa)
{
    // Each company column is used as it is, so an empty column gives an empty line in the text.
    auto c = [&empresa](const char *coluna) { return empresa.text(QString::fromLatin1(coluna)); };
    return {QStringLiteral("Olá"),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral("Segue anexo relatório solicitado em anexo no formato PDF."),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral("Empresa:"),
            c("fantasia"),
            c("razaosocial"),
            QStringLiteral("Endereço: ") + c("endereco") + QStringLiteral(", ") + c("numero"),
            QStringLiteral("Bairro: ") + c("bairro"),
            QStringLiteral("Cidade: ") + c("cidade"),
            c("email"),
            c("telefone"),
            c("telefone2")};
}

const QList<ProvedorEmail> &provedoresEmail()
{
    // Several provider names share one host string. The first entry has an empty host and port.
    static const QString outlook = QStringLiteral("smtp-mail.outlook.com");
    static const QList<ProvedorEmail> lista = {
        {QStringLiteral("<< NENHUM >>"), QString(), QString()},
        {QStringLiteral("BOL"), QStringLiteral("smtps.bol.com.br"), QStringLiteral("587")},
        {QStringLiteral("GLOBO"), QStringLiteral("smtp.globo.com"), QStringLiteral("587")},
        {QStringLiteral("GMAIL"), QStringLiteral("smtp.gmail.com"), QStringLiteral("587")},
        {QStringLiteral("HOTMAIL"), outlook, QStringLiteral("587")},
        {QStringLiteral("LIVE"), outlook, QStringLiteral("587")},
        {QStringLiteral("MSN"), outlook, QStringLiteral("587")},
        {QStringLiteral("OUTLOOK"), outlook, QStringLiteral("587")},
        {QStringLiteral("UOL"), QStringLiteral("smtps.uol.com.br"), QStringLiteral("587")},
        {QStringLiteral("YAHOO"), QStringLiteral("smtp.mail.yahoo.com"), QStringLiteral("465")},
    };
    return lista;
}

const QList<CharsetEmail> &charsetsEmail()
{
    // The character sets Qt converts to, by their MIME names.
    static const QList<CharsetEmail> lista = {
        {QStringLiteral("ISO_8859_1"), QStringLiteral("ISO-8859-1")}, {QStringLiteral("UTF_8"), QStringLiteral("UTF-8")},
        {QStringLiteral("UTF_16"), QStringLiteral("UTF-16")},         {QStringLiteral("UTF_16BE"), QStringLiteral("UTF-16BE")},
        {QStringLiteral("UTF_16LE"), QStringLiteral("UTF-16LE")},     {QStringLiteral("UTF_32"), QStringLiteral("UTF-32")},
        {QStringLiteral("UTF_32BE"), QStringLiteral("UTF-32BE")},     {QStringLiteral("UTF_32LE"), QStringLiteral("UTF-32LE")}};
    return lista;
}

ContaEmail contaDoEnvio(const CamposEnvio &campos, const QString &usuarioLogado, const Row &empresa)
{
    ContaEmail conta;
    bool portaOk = false;
    // The port must parse and lie in 1..65535; e.g. " 587 " passes after trimming, while "abc", 0
    // or 70000 throw.
    conta.porta = campos.porta.trimmed().toInt(&portaOk);
    if (!portaOk || conta.porta <= 0 || conta.porta > 65535)
        throw ErroEmail(QStringLiteral("Porta do servidor de e-mail inválida: %1").arg(campos.porta));
    conta.servidor = campos.smtp.trimmed();
    conta.usuario = campos.usuario;
    conta.senha = campos.senha;
    conta.autentica = campos.autenticacao != QStringLiteral("N");
    conta.tls = campos.tls;
    conta.ssl = campos.ssl;
    conta.remetente = campos.remetente.trimmed();
    conta.nomeRemetente = usuarioLogado + QStringLiteral(" - ") + empresa.text(QStringLiteral("fantasia"));
    conta.assunto = campos.assunto;
    conta.charset = campos.charset;
    conta.para = {campos.para.trimmed()};
    // Short texts in the copy boxes are leftovers, not addresses.
    if (campos.copia.size() > 5)
        conta.copia = {campos.copia.trimmed()};
    if (campos.copiaOculta.size() > 5)
        conta.copiaOculta = {campos.copiaOculta.trimmed()};
    const QString emailEmpresa = empresa.text(QStringLiteral("email"));
    // The company e-mail becomes the reply-to address only when longer than ten characters.
    if (emailEmpresa.size() > 10)
        conta.responderPara = emailEmpresa.trimmed();
    conta.prioridadeAlta = true;
    conta.confirmacaoLeitura = campos.confirmacao;
    QStringList linhas;
    if (campos.enviarTexto)
        linhas = campos.texto.split(QLatin1Char('\n'));
    // Two blank lines and the logged user's name close the body whether or not the typed text is
    // sent.
    linhas << QStringLiteral(" ") << QStringLiteral(" ") << usuarioLogado;
    conta.corpo = linhas.join(QLatin1Char('\n'));
    if (campos.enviarHtml) {
        QStringList html;
        // Each line is escaped before the join, so text such as <b> shows literally and each line
        // break becomes <br>.
        for (const QString &linha : linhas)
            html.append(linha.toHtmlEscaped());
        conta.html = QStringLiteral("<html><body>") + html.join(QStringLiteral("<br>\n")) + QStringLiteral("</body></html>");
    }
    conta.anexos = campos.anexos;
    return conta;
}

QString enviaComContaDaEmpresa(Database &db, const QString &codEmpresa, const QString &para, const QString &assunto,
                               const QString &corpo)
{
    try {
        const ConfigEmail config = carregaConfigEmail(db, codEmpresa);
        CamposEnvio campos;
        campos.para = para;
        campos.assunto = assunto;
        campos.texto = corpo;
        campos.enviarHtml = false;
        campos.confirmacao = false;
        campos.smtp = config.smtp;
        campos.porta = config.porta;
        campos.usuario = config.usuario;
        campos.remetente = config.remetente;
        // The account's TLS kind: implicit, required or explicit; "N" plain.
        campos.ssl = config.tipoTls == QLatin1String("I");
        campos.tls = config.tipoTls == QLatin1String("R") || config.tipoTls == QLatin1String("E");
        // An empty setting is sent as "D". contaDoEnvio authenticates for anything other than "N",
        // so this default authenticates.
        campos.autenticacao = config.autenticacao.isEmpty() ? QStringLiteral("D") : config.autenticacao;
        campos.charset = QStringLiteral("UTF-8");
        // No password is typed on this path, so the stored one must open on this station or
        // ErroEmail ends the send.
        campos.senha = senhaDoEnvio(QString(), config.senhaGuardada);
        const Row empresa =
            db.row(QStringLiteral("SELECT * FROM cadempresa WHERE codempresa = ?"), {codEmpresa}).value_or(Row());
        // contaDoEnvio adds the closing lines to the body and builds the sender name from an empty
        // user. Both are then overwritten, so the caller's body goes out unchanged under the
        // company's trade name.
        ContaEmail conta = contaDoEnvio(campos, QString(), empresa);
        conta.corpo = corpo;
        conta.nomeRemetente = empresa.text(QStringLiteral("fantasia"));
        EnvioEmail envio;
        return envio.enviaAgora(conta);
    } catch (const ErroEmail &e) {
        return QString::fromStdString(e.what());
    }
}
