#pragma once

#include <QString>
#include <optional>

class Database;

// Messages to employees, written into cadmensagemsms by another program.
struct Mensagem {
    qint64 codmensagem = 0;
    QString texto;
};

// The first unread message of the employee, in the order the server returns it.
std::optional<Mensagem> proximaMensagem(Database &db, const QString &codFuncionario);
// Stamps the message with the server's date and time of reading; it is never shown again.
void marcaMensagemLida(Database &db, qint64 codmensagem);
