/*
 * Makes a day's backup in a folder named after the date: a database dump produced by an external
 * tool, followed by one copy of each photo and document file. executa drives the whole run. It
 * checks that the server is local, creates the folders, gathers the photo list, asks once whether
 * existing files are replaced, then runs copiaBanco and the file loop. Each step is reported to
 * the progress callback, which can cancel everything. Failures that are not cancels are gathered
 * and shown together at the end, so one bad file does not stop the rest. While the dump runs,
 * TravaTabelas holds read locks on the non-transactional tables.
 */
#include "Backup.h"

#include "Database.h"
#include "LeParametros.h"
#include "Prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QStandardPaths>

namespace {

const QString Cancelada = QStringLiteral("Processo de cópia cancelada.");
const QString Fotos = QStringLiteral("FotosDocumentos");

// Wraps a name in backticks and doubles any backtick inside it, e.g. a`b becomes `a``b`. This way
// a table name cannot break the LOCK TABLES statement.
QString identificador(const QString &nome)
{
    QString escapado = nome;
    escapado.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + escapado + QLatin1Char('`');
}

// Tables without transactions cannot be read consistently by the dump's snapshot, so nobody
// writes to them while it runs. The locks go with the backup, whatever happens.
class TravaTabelas {
public:
    explicit TravaTabelas(Database &db) : m_db(db)
    {
        QStringList tabelas;
        for (const Row &linha :
             db.rows(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                    "AND TABLE_TYPE = 'BASE TABLE' AND ENGINE <> 'InnoDB' ORDER BY TABLE_NAME")))
            tabelas.append(identificador(linha.text(QStringLiteral("TABLE_NAME"))) + QStringLiteral(" READ"));
        // When no such table exists nothing is locked and m_travou stays false, so the destructor
        // sends no UNLOCK.
        if (tabelas.isEmpty())
            return;
        // All tables go into one statement because each LOCK TABLES releases the locks the session
        // held before. READ lets the dump's own connection read these tables while writers wait.
        db.execute(QStringLiteral("LOCK TABLES ") + tabelas.join(QStringLiteral(", ")));
        m_travou = true;
    }
    ~TravaTabelas()
    {
        if (!m_travou)
            return;
        // The catch stops the destructor from throwing, which matters while the stack may already
        // be unwinding from another error.
        try {
            m_db.execute(QStringLiteral("UNLOCK TABLES"));
        } catch (const DbError &) {
            // Only a broken link fails here, and the server drops its locks with it.
        }
    }
    TravaTabelas(const TravaTabelas &) = delete;
    TravaTabelas &operator=(const TravaTabelas &) = delete;

private:
    Database &m_db;
    bool m_travou = false;
};

// mariadb-dump, else mysqldump; empty when neither is installed.
QString ferramentaDeCopia()
{
    const QString mariadb = QStandardPaths::findExecutable(QStringLiteral("mariadb-dump"));
    return mariadb.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("mysqldump")) : mariadb;
}

bool copiaArquivo(const QString &origem, const QString &destino, bool substituir)
{
    // When replacing is off, an existing destination is left alone and counts as success. When on,
    // the file is removed first, because QFile::copy does not overwrite an existing file.
    if (QFileInfo::exists(destino)) {
        if (!substituir)
            return true;
        if (!QFile::remove(destino))
            return false;
    }
    return QFile::copy(origem, destino);
}

} // namespace

Backup::Backup(Database &db, QString pastaTrabalho) : m_db(db), m_pastaTrabalho(std::move(pastaTrabalho)) {}

QString Backup::pastaDoDia(const QString &pastaTrabalho, const QDate &dia)
{
    return QDir(pastaTrabalho).filePath(dia.toString(QStringLiteral("ddMMyyyy")));
}

bool Backup::executa(const QDate &dia, const Progresso &progresso)
{
    const DbSettings &conexao = m_db.settings();
    // Only the exact text "localhost" passes. Any other host stops the backup before anything is
    // asked or created.
    if (conexao.host != QStringLiteral("localhost")) {
        prompts().warning(QStringLiteral("Não posso fazer o backup de seu banco de dados somente na máquina de IP ") +
                          conexao.host);
        return false;
    }

    // The day's folder is the work folder plus the date as ddMMyyyy.
    const QString pasta = pastaDoDia(m_pastaTrabalho, dia);
    const QDir pastaDia(pasta);
    if (!pastaDia.exists()) {
        if (!prompts().question(QStringLiteral("Não existe o diretório deseja criar?"))) {
            prompts().warning(Cancelada);
            return false;
        }
        // Every missing level: on a new installation the work folder itself may not exist yet.
        if (!QDir().mkpath(pasta)) {
            prompts().warning(QStringLiteral("Não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(pasta)));
            return false;
        }
    }
    // mkpath also succeeds when the subfolder already exists, so a second run on the same day gets
    // past this point.
    if (!pastaDia.mkpath(Fotos)) {
        prompts().warning(QStringLiteral("Não foi possível criar a pasta %1")
                              .arg(QDir::toNativeSeparators(pastaDia.filePath(Fotos))));
        return false;
    }

    QStringList falhas;
    const QString origemFotos = pastaFotos(m_db);
    QStringList fotos;
    // An empty photo path skips photos entirely. A path that does not exist is recorded as a
    // failure, its entry list comes back empty, and the dump still runs.
    if (!origemFotos.isEmpty()) {
        const QDir dirFotos(origemFotos);
        if (!dirFotos.exists())
            falhas.append(QStringLiteral("Pasta de fotos e documentos não encontrada: %1").arg(origemFotos));
        // One kind after the other, as the shop has always had them copied.
        for (const QString &tipo : {QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.pdf")}) {
            for (const QString &nome : dirFotos.entryList({tipo}, QDir::Files, QDir::Name))
                fotos.append(dirFotos.filePath(nome));
        }
    }

    // The dump is named after the database: database "loja" gives loja.sql in the day's folder.
    const QString copiaDoBanco = pastaDia.filePath(conexao.database + QStringLiteral(".sql"));
    const QDir destinoFotos(pastaDia.filePath(Fotos));
    bool substituir = true;
    // An existing dump, or any photo whose name is already in the destination, triggers the single
    // question. When the dump file exists, the photo check is skipped.
    const bool jaExiste =
        QFileInfo::exists(copiaDoBanco) || std::any_of(fotos.cbegin(), fotos.cend(), [&destinoFotos](const QString &f) {
            return QFileInfo::exists(destinoFotos.filePath(QFileInfo(f).fileName()));
        });
    if (jaExiste) {
        const Prompts::Answer resposta = prompts().questionYesNoCancel(
            QStringLiteral("Já existem arquivos do backup de hoje em %1.\nDeseja substituí-los?")
                .arg(QDir::toNativeSeparators(pasta)));
        if (resposta == Prompts::Answer::Cancel) {
            prompts().warning(Cancelada);
            return false;
        }
        // Answering No keeps existing files. The dump is skipped if present, and copiaArquivo
        // leaves existing photos in place, so only missing files are added.
        substituir = resposta == Prompts::Answer::Yes;
    }

    const bool copiarBanco = substituir || !QFileInfo::exists(copiaDoBanco);
    // One step for the dump plus one per photo; e.g. a dump and 40 photos give a total of 41.
    const int total = (copiarBanco ? 1 : 0) + static_cast<int>(fotos.size());
    int feitos = 0;
    if (copiarBanco) {
        bool cancelado = false;
        const QString erro = copiaBanco(copiaDoBanco, progresso, total, cancelado);
        // A cancel during the dump ends the whole backup at once. A dump error, by contrast, is
        // only recorded, and the photos are still copied.
        if (cancelado) {
            prompts().warning(Cancelada);
            return false;
        }
        if (!erro.isEmpty())
            falhas.append(QStringLiteral("Cópia do banco de dados: ") + erro);
        ++feitos;
    }

    QStringList naoCopiadas;
    for (const QString &foto : fotos) {
        const QString nome = QFileInfo(foto).fileName();
        // The callback is asked before each file, with the number done so far and the file's name.
        // Returning false stops without copying the rest.
        if (!progresso(feitos, total, nome)) {
            prompts().warning(Cancelada);
            return false;
        }
        if (!copiaArquivo(foto, destinoFotos.filePath(nome), substituir))
            naoCopiadas.append(nome);
        ++feitos;
    }
    // A last call with feitos equal to total marks the end; its return value is ignored.
    progresso(total, total, QString());
    if (!naoCopiadas.isEmpty()) {
        // At most ten names are listed; e.g. 13 failed files show ten names and "... e mais 3".
        QStringList lista = naoCopiadas.mid(0, 10);
        if (naoCopiadas.size() > 10)
            lista.append(QStringLiteral("... e mais %1").arg(naoCopiadas.size() - 10));
        falhas.append(QStringLiteral("Arquivos não copiados:\n") + lista.join(QLatin1Char('\n')));
    }

    if (!falhas.isEmpty()) {
        prompts().warning(QStringLiteral("O backup não foi concluído.\n\n") + falhas.join(QStringLiteral("\n\n")));
        return false;
    }
    prompts().info(QStringLiteral("Processo concluído com sucesso!"), QStringLiteral("Informação"));
    return true;
}

QString Backup::copiaBanco(const QString &destino, const Progresso &progresso, int total, bool &cancelado)
{
    const QString ferramenta = ferramentaDeCopia();
    if (ferramenta.isEmpty())
        return QStringLiteral("o programa mariadb-dump (ou mysqldump) não está instalado.");
    const DbSettings &conexao = m_db.settings();
    // The dump goes to a .parcial file beside the destination and takes the final name only after
    // the tool succeeds. An earlier dump is therefore never replaced by an unfinished one.
    const QString parcial = destino + QStringLiteral(".parcial");
    // The dump holds the users' password hashes: its file is the owner's only from the start (the
    // dump tool writes into the file as it finds it).
    {
        QFile arquivo(parcial);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || !arquivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
            return QStringLiteral("não foi possível criar %1.").arg(QDir::toNativeSeparators(parcial));
    }

    // The password reaches the tool in an option file only its owner can read, never on its
    // command line or in its environment, where other users could see it.
    QTemporaryFile opcoes;
    if (!opcoes.open())
        return QStringLiteral("não foi possível preparar a cópia do banco de dados.");
    opcoes.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QString senha = conexao.password;
    senha.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    opcoes.write("[client]\npassword=\"" + senha.toUtf8() + "\"\n");
    // flush puts the text into the file before the tool opens it by name.
    opcoes.flush();

    QProcess dump;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // MYSQL_PWD is taken out of the inherited environment, leaving the option file as the only
    // source of the password.
    ambiente.remove(QStringLiteral("MYSQL_PWD"));
    dump.setProcessEnvironment(ambiente);
    dump.setProgram(ferramenta);
    // --defaults-extra-file has to be the first option for these tools to accept it. The "--" ends
    // the options, so the database name is never read as an option.
    dump.setArguments({QStringLiteral("--defaults-extra-file=") + opcoes.fileName(), QStringLiteral("--host=") + conexao.host, QStringLiteral("--port=%1").arg(conexao.port),
                       QStringLiteral("--user=") + conexao.user, QStringLiteral("--single-transaction"),
                       QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("--result-file=") + parcial,
                       QStringLiteral("--"), conexao.database});

    {
        // The lock lives exactly for this block. It is taken before the tool starts and released
        // when the block ends, whether the dump finishes, fails to start or is cancelled.
        const TravaTabelas trava(m_db);
        dump.start();
        if (!dump.waitForStarted())
            return QStringLiteral("não foi possível executar %1.").arg(ferramenta);
        // Waiting in 100 ms steps lets the callback, reported as 0 of total, be asked for a cancel
        // while the dump is still running.
        while (!dump.waitForFinished(100)) {
            if (!progresso(0, total, QStringLiteral("banco de dados"))) {
                // On cancel the tool is killed and waited for before its partial file is removed.
                // The empty return together with cancelado tells executa to stop without reporting
                // an error.
                dump.kill();
                dump.waitForFinished();
                QFile::remove(parcial);
                cancelado = true;
                return QString();
            }
        }
    }
    // A crash or a non-zero exit removes the partial file. The tool's error output is returned
    // when it has any; otherwise a message with the exit code is returned.
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        QFile::remove(parcial);
        const QString saida = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
        return saida.isEmpty() ? QStringLiteral("%1 terminou com erro %2.").arg(ferramenta).arg(dump.exitCode())
                               : saida;
    }
    // The old dump is removed first because QFile::rename does not replace an existing file.
    QFile::remove(destino);
    if (!QFile::rename(parcial, destino))
        return QStringLiteral("não foi possível gravar %1.").arg(QDir::toNativeSeparators(destino));
    return QString();
}
