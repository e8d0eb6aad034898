#pragma once

#include "ContaEmail.h"
#include "Recusa.h"
#include "Row.h"

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// The mail account kept in the parameter row of the session's company.
struct ConfigEmail {
    QString smtp;
    QString pop;
    QString porta;
    QString usuario;
    QString senhaGuardada; // as stored: sealed (or clear, from before sealing)
    QString remetente;
    QString autenticacao; // "N" none, "D" default, "S" SASL
    QString tipoTls;      // "I" implicit, "R" required, "E" explicit, "N" not supported
};

ConfigEmail carregaConfigEmail(Database &db, const QString &codEmpresa);
// The account's texts must fit their columns (SMTP and POP3 100 characters, EMail and UserName
// 80) and the port be a port number (or empty); the first refusal is thrown as a Recusa naming
// its column.
void confereConfigEmail(const ConfigEmail &config);
// Writes the account back after those checks; the password only when one was typed, and then
// sealed under the installation's key. Refuses when the company has no parameter row.
void salvaConfigEmail(Database &db, const QString &codEmpresa, const ConfigEmail &config, const QString &senhaDigitada);
// The password to log in with: the one typed, else the stored one opened. Throws ErroEmail when
// the stored one does not open with this installation's key.
QString senhaDoEnvio(const QString &senhaDigitada, const QString &senhaGuardada);

// The text offered with a report: a greeting and the company's address block.
QStringList textoPadraoEmail(const Row &empresa);

struct ProvedorEmail {
    QString nome;
    QString smtp;
    QString porta;
};
// Presets of the server page; the first, "<< NENHUM >>", changes nothing.
const QList<ProvedorEmail> &provedoresEmail();

struct CharsetEmail {
    QString nome; // as the list shows it
    QString mime;
};
const QList<CharsetEmail> &charsetsEmail();

// What the window holds when "Enviar" is clicked.
struct CamposEnvio {
    QString para;
    QString assunto;
    QString texto;
    QString copia;
    QString copiaOculta;
    bool enviarTexto = true;
    bool enviarHtml = true; // the text also as HTML, its alternative
    bool confirmacao = true;
    QString smtp;
    QString porta;
    QString usuario;
    QString senha;
    QString remetente;
    bool tls = true;
    bool ssl = false;
    QString autenticacao = QStringLiteral("D");
    QString charset = QStringLiteral("ISO-8859-1");
    QStringList anexos;
};

// The message and account to send. Throws ErroEmail on a port that is not a number.
// With enviarHtml the body goes also as HTML: the same lines, escaped, one per line break.
ContaEmail contaDoEnvio(const CamposEnvio &campos, const QString &usuarioLogado, const Row &empresa);

// Sends a plain text at once with the account of the company's parameters, as the e-mail window
// would with its defaults; empty when sent, else the reason. The program's mail for subsystems.
QString enviaComContaDaEmpresa(Database &db, const QString &codEmpresa, const QString &para, const QString &assunto,
                               const QString &corpo);
