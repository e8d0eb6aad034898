#include "NovaLoja.h"

#include <QAtomicInteger>

namespace {

const QString &Marca = TabelaCriacaoInacabada;

// `name`, quoted as an identifier.
QString nome(const QString &identificador)
{
    return QLatin1Char('`') + QString(identificador).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

// The mark of an unfinished creation, as the connected database holds it.
struct LidaMarca {
    bool tabela = false;      // the table is there
    std::optional<Row> linha; // its row: the creation has not finished
    bool comDono = false;     // the row names its run (an older command's mark does not)
};

LidaMarca leMarca(Database &db)
{
    LidaMarca m;
    const QString colunas = QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS "
                                           "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?");
    m.tabela = db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES "
                                        "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                         {Marca})
                   .toInt() > 0;
    if (!m.tabela)
        return m;
    m.linha = db.row(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(nome(Marca)));
    m.comDono = db.scalar(colunas, {Marca, QStringLiteral("conexao")}).toInt() > 0;
    return m;
}

QStringList tabelas(Database &db)
{
    QStringList nomes;
    for (const Row &r : db.rows(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                               "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME")))
        nomes << r.text(QStringLiteral("TABLE_NAME"));
    return nomes;
}

// The tables that hold rows the set-up does not write while its mark stands: every one but the
// mark, the migrations' record and the units' marks of a lost commit's look-up (the first day's
// rows go in with the mark's removal). One statement, a row looked for in each table.
QStringList tabelasComDados(Database &db)
{
    QStringList partes;
    QVariantList nomes;
    for (const QString &t : tabelas(db)) {
        if (t == Marca || t == QLatin1String("migracoes") || t == QLatin1String("gravacoes"))
            continue;
        partes << QStringLiteral("SELECT ? t FROM (SELECT 1 FROM %1 LIMIT 1) x").arg(nome(t));
        nomes << t;
    }
    QStringList comDados;
    if (partes.isEmpty())
        return comDados;
    for (const Row &r : db.rows(partes.join(QStringLiteral(" UNION ALL ")), nomes))
        comDados << r.text(QStringLiteral("t"));
    return comDados;
}

// Whether the mark's row names the run that made it, each of its columns filled: an older
// command's mark names none, nor does one whose columns were added and not yet filled.
bool nomeiaExecucao(const LidaMarca &m)
{
    if (!m.comDono)
        return false;
    const Row &marca = *m.linha;
    return marca.value(QStringLiteral("iniciada")).toDateTime().isValid() &&
           !marca.text(QStringLiteral("servidor")).isEmpty() && !marca.text(QStringLiteral("conexao")).isEmpty() &&
           !marca.text(QStringLiteral("usuario")).isEmpty();
}

QString quando(const Row &marca)
{
    const QDateTime d = marca.value(QStringLiteral("iniciada")).toDateTime();
    return d.isValid() ? QStringLiteral(" iniciada em %1").arg(d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
                       : QString();
}

// The mark's run, as far as its row tells it: ", iniciada em ...", or nothing.
QString daExecucao(const LidaMarca &m)
{
    if (nomeiaExecucao(m))
        return QStringLiteral(", ") + descreveExecucao(*m.linha);
    const QString q = quando(*m.linha);
    return q.isEmpty() ? q : QLatin1Char(',') + q;
}

// What a marked database holds and what to do with it, or nothing when the command is to make it
// anew (its run is gone and it holds nothing the set-up does not write). Rows the set-up does not
// write come first, whatever the mark says: such a database is a shop's, never one to remake.
QString recusaDaMarca(Database &db, const LidaMarca &m, const Executor &eu, const QString &onde)
{
    const Row &marca = *m.linha;
    if (const QStringList comDados = tabelasComDados(db); !comDados.isEmpty()) {
        QString usuarios;
        if (comDados.contains(QLatin1String("cadusuario"))) {
            QStringList logins;
            for (const Row &r : db.rows(QStringLiteral("SELECT login FROM cadusuario ORDER BY codusur LIMIT 5")))
                logins << r.text(QStringLiteral("login"));
            usuarios = QStringLiteral(" (usuários: %1)").arg(logins.join(QStringLiteral(", ")));
        }
        return QStringLiteral("O banco de dados %1 tem linhas que a criação da loja nova não grava, nas tabelas %2%3, "
                              "e ainda tem a marca de uma criação que não terminou (a linha da tabela %4%5). Ele não "
                              "é refeito nem apagado. Se a loja já trabalha nele, confira os dados e retire a marca "
                              "com DELETE FROM %4; nesse banco, e rode taliscar-atualiza-banco.")
            .arg(onde, comDados.join(QStringLiteral(", ")), usuarios, Marca, daExecucao(m));
    }
    if (!nomeiaExecucao(m))
        return {};
    const Situacao s = situacao(db, marca, eu);
    if (s == Situacao::Viva)
        return QStringLiteral("O banco de dados %1 está sendo criado agora por outra execução de "
                              "taliscar-cria-banco (%2). Espere que ela termine.")
            .arg(onde, descreveExecucao(marca));
    if (s == Situacao::Desconhecida)
        return QStringLiteral("O banco de dados %1 não terminou de ser criado: a criação da loja nova (%2) não "
                              "terminou, e não se pode ver daqui se ela ainda roda. Quando nenhuma criação "
                              "estiver rodando, rode taliscar-cria-banco pelo servidor %3 com a conta %4 (ou com "
                              "uma conta que tenha o privilégio PROCESS): ele refaz este banco.")
            .arg(onde, descreveExecucao(marca), marca.text(QStringLiteral("servidor")),
                 marca.text(QStringLiteral("usuario")));
    return {};
}

// Each call's connections get names of their own: runs may go at once on several threads.
QString nomeDaConexao(const char *papel)
{
    static QAtomicInteger<int> contador;
    return QStringLiteral("%1-%2").arg(QLatin1String(papel)).arg(contador.fetchAndAddRelaxed(1));
}

bool mesmaExecucao(const Row &marca, const Executor &eu)
{
    return marca.text(QStringLiteral("servidor")) == eu.servidor &&
           marca.integer(QStringLiteral("partida")) == eu.partida &&
           marca.integer(QStringLiteral("conexao")) == eu.conexao;
}

// After a failure: what this run's mark stands for is dropped, only while the mark is still this
// run's and holds nothing the set-up does not write. Returns whether the database turned out
// complete (the first day's transaction went through before its answer was lost).
bool desfaz(const ConexaoComando &servidor, const QString &banco, const Executor &eu, QTextStream &erro)
{
    try {
        Database db(nomeDaConexao("cria-banco-desfaz"));
        db.open(servidor.settings);
        db.execute(QStringLiteral("USE %1").arg(nome(banco)));
        const LidaMarca m = leMarca(db);
        if (!m.linha) {
            if (m.tabela || !tabelas(db).isEmpty())
                return true;
            erro << "Nada foi deixado pela metade.\n";
            return false;
        }
        if (!m.comDono || !mesmaExecucao(*m.linha, eu)) {
            erro << "O banco de dados é agora de outra execução de taliscar-cria-banco; ele fica como ela o deixar.\n";
            return false;
        }
        if (const QStringList comDados = tabelasComDados(db); !comDados.isEmpty()) {
            erro << "O banco de dados tem linhas que a criação não grava (" << comDados.join(QStringLiteral(", "))
                 << "): ele não é apagado.\n";
            return false;
        }
        if (m.linha->text(QStringLiteral("criado")) == QLatin1String("S")) {
            db.execute(QStringLiteral("DROP DATABASE %1").arg(nome(banco)));
        } else {
            // Made beforehand by the shop's administrator: it stays, empty, with its rights. The mark
            // goes last, so a cut here leaves it still this command's to make anew.
            for (const QString &t : tabelas(db))
                if (t != Marca)
                    db.execute(QStringLiteral("DROP TABLE %1").arg(nome(t)));
            db.execute(QStringLiteral("DROP TABLE %1").arg(nome(Marca)));
        }
        erro << "Nada foi deixado pela metade.\n";
    } catch (const DbError &falha) {
        erro << "O que foi feito não pôde ser desfeito (" << falha.serverMessage()
             << "). Rode taliscar-cria-banco de novo: ele refaz o banco.\n";
    }
    return false;
}

} // namespace

QString criacaoInacabada(Database &db, const QString &onde)
{
    const LidaMarca m = leMarca(db);
    if (!m.linha)
        return {};
    const QString recusa = recusaDaMarca(db, m, quemExecuta(db), onde);
    if (!recusa.isEmpty())
        return recusa;
    return QStringLiteral("O banco de dados %1 ficou pela metade: a criação da loja nova%2 parou antes do fim. Ele "
                          "tem %3 tabela(s) além da marca e nenhuma linha da loja, nem o primeiro usuário. Rode "
                          "taliscar-cria-banco de novo: ele refaz este banco.")
        .arg(onde, quando(*m.linha))
        .arg(tabelas(db).size() - 1);
}

int criaBancoDeLoja(ConexaoComando conexao, const QString &senhaGuardada, const ArquivosDaLoja &arquivos,
                    QTextStream &saida, QTextStream &erro)
{
    const QString banco = conexao.settings.database;
    const QString onde = conexao.onde();
    // One connection for the whole run: the mark names it, and while it lives the run is alive.
    ConexaoComando servidor = conexao;
    servidor.settings.database.clear();
    Database db(nomeDaConexao("cria-banco"));
    try {
        abreConexao(db, servidor);
    } catch (const DbError &e) {
        erro << "Não é possível conectar o servidor de " << onde << ".\n"
             << e.serverMessage() << "\n"
             << conexao.dicaDoSocket() << "Nada foi alterado.\n";
        return 1;
    }

    Executor eu;
    bool criado = false; // by this run
    bool minha = false;  // the mark is this run's
    const auto falhou = [&](const QString &motivo) {
        erro << "Não foi possível criar o banco de dados " << onde << ": " << motivo << "\n";
        db.close(); // its open transaction and locks go with it
        if (!minha) {
            // Made by this run and still without a mark: nothing of anyone's is in it.
            if (criado)
                try {
                    Database d(nomeDaConexao("cria-banco-desfaz"));
                    d.open(servidor.settings);
                    d.execute(QStringLiteral("USE %1").arg(nome(banco)));
                    if (tabelas(d).isEmpty())
                        d.execute(QStringLiteral("DROP DATABASE %1").arg(nome(banco)));
                } catch (const DbError &) {
                    erro << "O banco de dados vazio " << banco << " ficou; rode taliscar-cria-banco de novo.\n";
                    return 1;
                }
            erro << "Nada foi alterado.\n";
            return 1;
        }
        if (!desfaz(servidor, banco, eu, erro))
            return 1;
        saida << "Mesmo assim o primeiro dia foi gravado: o banco de dados " << onde
              << " foi criado. Entre no programa com o usuário ADMIN e a senha escolhida.\n";
        return 0;
    };
    try {
        eu = quemExecuta(db);
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"), {banco})
                .toInt() == 0) {
            try {
                db.execute(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
                               .arg(nome(banco)));
                criado = true;
            } catch (const DbError &e) {
                // 1007: made a moment ago by a run beside this one; the mark decides.
                if (e.code() != QLatin1String("1007"))
                    throw;
            }
        }
        db.execute(QStringLiteral("USE %1").arg(nome(banco)));
        const LidaMarca m = leMarca(db);
        if (!m.linha) {
            if (!tabelas(db).isEmpty()) {
                erro << "O banco de dados " << onde
                     << " já existe e tem tabelas: nada foi alterado. Para trazê-lo para esta versão, use "
                        "taliscar-atualiza-banco.\n";
                return 1;
            }
            // The mark and its row in one statement: cut off, there is neither or both. A database
            // found empty was made beforehand, or a moment ago by a run beside this one, whose own
            // mark then stops one of the two here.
            try {
                db.execute(
                    QStringLiteral("CREATE TABLE %1 (criado CHAR(1) NOT NULL, iniciada DATETIME NULL, "
                                   "servidor VARCHAR(255) NULL, partida BIGINT NULL, conexao BIGINT NULL, "
                                   "usuario VARCHAR(255) NULL) ENGINE=InnoDB "
                                   "SELECT ? criado, NOW() iniciada, ? servidor, ? partida, ? conexao, ? usuario")
                        .arg(nome(Marca)),
                    {criado ? QStringLiteral("S") : QStringLiteral("N"), eu.servidor, eu.partida, eu.conexao,
                     eu.usuario});
            } catch (const DbError &e) {
                if (e.code() != QLatin1String("1050"))
                    throw;
                erro << "O banco de dados " << onde
                     << " começou a ser criado agora por outra execução de taliscar-cria-banco. Nada foi alterado.\n";
                return 1;
            }
            minha = true;
        } else {
            if (const QString recusa = recusaDaMarca(db, m, eu, onde); !recusa.isEmpty()) {
                erro << recusa << " Nada foi alterado.\n";
                return 1;
            }
            // Who made the database stays as the first run found it.
            if (!m.comDono)
                db.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN (iniciada DATETIME NULL, servidor VARCHAR(255) "
                                          "NULL, partida BIGINT NULL, conexao BIGINT NULL, usuario VARCHAR(255) NULL)")
                               .arg(nome(Marca)));
            // An older command's mark names no run: its columns, just added, are null.
            const auto antes = [&](const QString &coluna) {
                return m.comDono ? m.linha->value(coluna) : QVariant(QMetaType::fromType<QString>());
            };
            // Taken over only from the run that was read: a run beside this one that took it first
            // leaves no row to change here.
            const int tomada = db.execute(
                QStringLiteral("UPDATE %1 SET iniciada = NOW(), servidor = ?, partida = ?, conexao = ?, usuario = ? "
                               "WHERE servidor <=> ? AND partida <=> ? AND conexao <=> ?")
                    .arg(nome(Marca)),
                {eu.servidor, eu.partida, eu.conexao, eu.usuario, antes(QStringLiteral("servidor")),
                 antes(QStringLiteral("partida")), antes(QStringLiteral("conexao"))});
            if (tomada != 1) {
                erro << "O banco de dados " << onde
                     << " foi tomado agora por outra execução de taliscar-cria-banco. Nada foi alterado.\n";
                return 1;
            }
            minha = true;
            saida << "O banco de dados " << onde << " ficou pela metade numa criação interrompida; ele é feito de novo."
                  << Qt::endl;
            // The mark stays: cut again here, the next run still finds the database unfinished.
            for (const QString &t : tabelas(db))
                if (t != Marca)
                    db.execute(QStringLiteral("DROP TABLE %1").arg(nome(t)));
        }

        saida << "Criando as tabelas de " << onde << "..." << Qt::endl;
        for (const QString &comando : splitSqlScript(arquivos.esquema))
            db.execute(comando);
        aplicaMigracoes(db, arquivos.migracoes);
        db.execute(QStringLiteral("SET @senha_admin = ?"), {senhaGuardada});
        {
            // The mark's row goes with the first day's rows: complete exactly when unmarked.
            Transaction t(db);
            if (db.execute(QStringLiteral("DELETE FROM %1 WHERE servidor = ? AND partida = ? AND conexao = ?")
                               .arg(nome(Marca)),
                           {eu.servidor, eu.partida, eu.conexao}) != 1)
                throw std::runtime_error("a marca da criação deixou de ser desta execução");
            for (const QString &comando : splitSqlScript(arquivos.primeiroDia))
                db.execute(comando);
            t.commit();
        }
    } catch (const DbError &e) {
        return falhou(e.serverMessage());
    } catch (const std::exception &e) {
        return falhou(QString::fromUtf8(e.what()));
    }
    saida << "O banco de dados " << onde << " foi criado. Entre no programa com o usuário ADMIN e a senha escolhida.\n";
    return 0;
}
