/*
 * Starts the Python SMTP script in its own process with a new temporary folder, waits for its
 * "pronto PORT" line and keeps that port. Tests then read the messages it saved there as msgN.json
 * through mensagens and json. escreveScriptSmtp writes the script to a folder first, and the path
 * it returns is what the constructor takes. The destructor closes the process's input, which the
 * script reads to its end before stopping the server.
 */
#pragma once

#include "Espera.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

// A local SMTP server (Debian's python3-aiosmtpd) that keeps what it receives, parsed by
// Python's own e-mail package: envelope, decoded headers and text, attachments as files.
// "aceita" takes any login and records it; "recusa" refuses every login.
inline const char *ScriptServidorSmtp = R"PY(
import email, json, os, socket, sys
from email import policy
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

pasta, modo = sys.argv[1], sys.argv[2]

def autentica(server, session, envelope, mechanism, auth_data):
    if modo == "recusa" or not isinstance(auth_data, LoginPassword):
        return AuthResult(success=False, handled=False)
    with open(os.path.join(pasta, "login.json"), "w") as f:
        json.dump({"login": auth_data.login.decode(), "senha": auth_data.password.decode()}, f)
    return AuthResult(success=True)

class Guarda:
    async def handle_DATA(self, server, session, envelope):
        n = len([x for x in os.listdir(pasta) if x.startswith("msg") and x.endswith(".json")])
        msg = email.message_from_bytes(envelope.original_content, policy=policy.default)
        anexos = []
        for i, parte in enumerate(msg.iter_attachments()):
            arquivo = os.path.join(pasta, "msg%d-anexo%d" % (n, i))
            with open(arquivo, "wb") as f:
                f.write(parte.get_content())
            anexos.append({"arquivo": arquivo, "nome": parte.get_filename(), "tipo": parte.get_content_type()})
        corpo = msg.get_body(preferencelist=("plain",))
        html = msg.get_body(preferencelist=("html",))
        dados = {"de": envelope.mail_from, "para": envelope.rcpt_tos,
                 "cabecalhos": {k: str(v) for k, v in msg.items()},
                 "texto": corpo.get_content() if corpo else None,
                 "charset": corpo.get_content_charset() if corpo else None, "anexos": anexos,
                 "html": html.get_content() if html else None,
                 "tipos": [parte.get_content_type() for parte in msg.walk()]}
        with open(os.path.join(pasta, "msg%d.tmp" % n), "w") as f:
            json.dump(dados, f)
        os.rename(os.path.join(pasta, "msg%d.tmp" % n), os.path.join(pasta, "msg%d.json" % n))
        return "250 OK"

# The server binds its own free port and tells it: no other program can take it in between.
escuta = socket.socket()
escuta.bind(("127.0.0.1", 0))

class NaPorta(Controller):
    def _create_server(self):
        return self.loop.create_server(self._factory_invoker, sock=escuta)

c = NaPorta(Guarda(), hostname="127.0.0.1", port=escuta.getsockname()[1], authenticator=autentica,
            auth_require_tls=False, auth_required=(modo == "recusa"))
c.start()
print("pronto", c.port, flush=True)
sys.stdin.read()
c.stop()
)PY";

class ServidorSmtp {
public:
    ServidorSmtp(const QString &script, const QString &modo)
    {
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
        // The folder is where the script writes login.json and each message; the mode picks
        // whether logins are taken or refused.
        processo.start(python, {script, pasta.path(), modo});
        QByteArray saida;
        QDeadlineTimer prazo(EsperaTravada);
        // Stops once a whole line arrived, the deadline passed or the process died; each wait
        // lasts at most 200 ms, so a process that died is noticed soon.
        while (!saida.contains('\n') && !prazo.hasExpired() && processo.state() != QProcess::NotRunning) {
            processo.waitForReadyRead(200);
            saida += processo.readAllStandardOutput();
        }
        const qsizetype pronto = saida.indexOf("pronto ");
        // For "pronto 40123\n" the text after the seven characters of "pronto " is "40123\n",
        // trimmed to port 40123. Without the line, porta stays 0 and the script's error output is
        // logged instead.
        if (pronto >= 0)
            porta = saida.mid(pronto + 7).trimmed().toUShort();
        else
            qWarning() << processo.readAllStandardError();
    }
    ~ServidorSmtp()
    {
        // Closing its input ends the script's read of stdin, so it stops the controller; it is
        // killed only if it has not exited after 5 s.
        processo.closeWriteChannel();
        if (!processo.waitForFinished(5000))
            processo.kill();
        processo.waitForFinished();
    }
    QStringList mensagens() const
    {
        // Lists only finished messages, since the script writes msgN.tmp and then renames it;
        // names sort as text, so msg10.json comes before msg2.json.
        return QDir(pasta.path()).entryList({QStringLiteral("msg*.json")}, QDir::Files, QDir::Name);
    }
    QJsonObject json(const QString &nome) const
    {
        QFile f(QDir(pasta.path()).filePath(nome));
        f.open(QIODevice::ReadOnly);
        // A file that cannot be opened or parsed gives an empty object.
        return QJsonDocument::fromJson(f.readAll()).object();
    }

    QTemporaryDir pasta;
    QProcess processo;
    quint16 porta = 0;
};

// Writes the server's script into `pasta` and returns its path.
inline QString escreveScriptSmtp(const QString &pasta)
{
    const QString script = QDir(pasta).filePath(QStringLiteral("servidor_smtp.py"));
    QFile f(script);
    // A failed open writes nothing, but the path is returned all the same.
    if (f.open(QIODevice::WriteOnly))
        f.write(ScriptServidorSmtp);
    return script;
}
