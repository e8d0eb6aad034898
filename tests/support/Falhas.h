#pragma once

#include "Database.h"
#include "TravaEsquema.h"

#include <QStringList>
#include <functional>
#include <memory>

// Makes one statement of a connection fail as the server would: with an error, with the link
// dropped before it (the server kills the connection, so the statement meets a real lost link),
// or with its answer lost (the server runs it, then kills the connection before the program
// reads the answer). Installed on the connection while it lives.
class InjetorFalhas : public StatementObserver {
public:
    enum class Modo { Erro, QuedaConexao, RespostaPerdida };

    explicit InjetorFalhas(Database &db);
    ~InjetorFalhas() override;

    // The n-th statement from now (1 = the next one) fails.
    void falhaNo(int n, Modo modo = Modo::Erro);
    // The next statement that writes the table (INSERT, UPDATE, DELETE or REPLACE on it) fails.
    void falhaAoGravar(const QString &tabela, Modo modo = Modo::Erro);
    // The next COMMIT fails.
    void falhaAoConfirmar(Modo modo);
    void desarma();

    // Statements seen since the last arming, and whether the failure happened.
    int comandos() const { return m_vistos.size(); }
    const QStringList &vistos() const { return m_vistos; }
    bool disparou() const { return m_disparou; }

    void aboutToRun(Database &db, const QString &sql, const QVariantList &values) override;

private:
    void dispara(Database &db, const QString &sql, const QVariantList &values);

    Database &m_db;
    int m_alvo = 0;
    QString m_tabela;
    bool m_commit = false;
    Modo m_modo = Modo::Erro;
    bool m_disparou = false;
    QStringList m_vistos;
};

// What a station holds after its unit's COMMIT, carrying `marca`, lost its link before the answer
// (`quando`, on DesfechoIncerto's clock).
inline DesfechoIncerto commitSemResposta(const QByteArray &marca,
                                         std::chrono::milliseconds quando = DesfechoIncerto::desdeOInicio())
{
    return DesfechoIncerto(
        DbError(QStringLiteral("COMMIT"), QStringLiteral("Lost connection to server"), QStringLiteral("2013")), marca,
        quando);
}

// Whether `sql` commits the open unit: a COMMIT alone, or the one that ends a unit's request that
// carries its mark with it.
bool ehConfirmacao(const QString &sql);

// What a run of `falhaEmCadaComando` found.
struct ResultadoFalhas {
    int comandos = 0;     // statements of the operation when nothing fails
    QStringList defeitos; // each position whose failure left the tables changed
};

// Runs `operacao` once for every statement it runs, making that statement fail (with an error,
// then with the link dropped), and checks after each failure that the given tables hold exactly
// what they held before. A changed table is put back before the next run. The last run, where
// nothing fails, leaves the operation's work done.
ResultadoFalhas falhaEmCadaComando(Database &db, const QStringList &tabelas, const std::function<void()> &operacao);

// A fingerprint of the tables' contents (CHECKSUM TABLE), to compare states.
QString impressaoDigital(Database &db, const QStringList &tabelas);

// Runs `operacao` from `clientes` connections at once, each in its own thread with its own
// connection, all starting together. Returns, per client, what it threw ("" when it succeeded).
// On a cluster (TALISCAR_TEST_DB_NODES) the clients connect through its nodes in turn, and it
// returns once every node has applied what they committed. A race whose clients change schemas
// (a new shop's set-up) takes the schema lock alone (`trava`).
QStringList emParalelo(const DbSettings &settings, int clientes,
                       const std::function<void(Database &db, int cliente)> &operacao,
                       TravaEsquema::Modo trava = TravaEsquema::Modo::Corrida);
