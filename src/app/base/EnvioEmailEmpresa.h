#pragma once

#include <QString>
#include <functional>

class Database;

// A plain text message sent at once through the mail account kept in the parameters of the
// session's company (the account of the e-mail window). The shell sets how at the program's
// start; a subsystem that mails calls it without linking the shell.
using EnvioEmailEmpresa = std::function<QString(Database &db, const QString &codEmpresa, const QString &para,
                                                const QString &assunto, const QString &corpo)>;
void defineEnvioEmailEmpresa(EnvioEmailEmpresa envio);
// Returns an empty text when sent, else the reason it was not.
QString enviaEmailEmpresa(Database &db, const QString &codEmpresa, const QString &para, const QString &assunto,
                          const QString &corpo);
