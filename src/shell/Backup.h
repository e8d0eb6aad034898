#pragma once

#include <QDate>
#include <QString>
#include <functional>

class Database;

// The day's backup on the machine that runs the database server: a consistent dump of the
// database made by the server's own dump tool, and the photos and documents of the parameter
// row, into the folder named by the day under the work folder (made with every missing level
// when the user agrees). The dump file is readable by its owner only. Questions and messages go
// through the program's prompts, and no progress is reported before the questions are answered.
class Backup {
public:
    // Called as the work advances; false when the user cancels.
    using Progresso = std::function<bool(int feitos, int total, const QString &item)>;

    Backup(Database &db, QString pastaTrabalho);

    // "<work folder>/ddmmyyyy"
    static QString pastaDoDia(const QString &pastaTrabalho, const QDate &dia);

    // True when everything was copied (and "Processo concluído com sucesso!" was shown).
    bool executa(const QDate &dia, const Progresso &progresso);

private:
    // Empty on success, else what the dump tool said.
    QString copiaBanco(const QString &destino, const Progresso &progresso, int total, bool &cancelado);

    Database &m_db;
    QString m_pastaTrabalho;
};
