/*
 * Reads what the cashier window needs when it opens, runs the opening's data corrections and
 * decides each grid row's colours. abreCaixa gathers the rows and the user's right, and runs each
 * correction as its own statement, retried on a deadlock. The colour functions only look at their
 * arguments and return empty colours to keep the grid's own.
 */
#include "Caixa.h"

#include "Acoes.h"
#include "ContasReceber.h"
#include "Database.h"
#include "Paths.h"

#include <QSettings>

QString cnpjCaixaRecibos()
{
    // Read from the installation's settings file on each call, with surrounding spaces trimmed.
    QSettings ini(Paths::settingsFile(), QSettings::IniFormat);
    return ini.value(QStringLiteral("instalacao/cnpjCaixaRecibos")).toString().trimmed();
}

bool caixaComRecibos(const Row &empresa, const QString &cnpjConfigurado)
{
    // An empty setting never matches, not even a company whose tax number is empty.
    return !cnpjConfigurado.isEmpty() && empresa.text(QStringLiteral("cnpj")) == cnpjConfigurado;
}

AberturaCaixa abreCaixa(Database &db, qint64 filial, qint64 codUsuario, const QString &cnpjConfigurado)
{
    AberturaCaixa a;
    // Takes the first paramgerais row of any branch, unlike the branch-filtered row read next.
    a.impCaixaTermica =
        db.scalar(QStringLiteral("SELECT ImpCaixaTermica FROM paramgerais LIMIT 1")).toString() == QLatin1String("S");
    a.paramGerais =
        db.row(QStringLiteral("SELECT * FROM paramgerais WHERE codfilial = ? LIMIT 1"), {filial}).value_or(Row());
    a.fechaCaixa = direitoConcedido(
        db.scalar(QStringLiteral("SELECT FechaCaixa FROM cadusuario WHERE codusur = ?"), {codUsuario}).toString());
    // Each correction is one statement; one that met another station's write runs again.
    const auto corrige = [&db](const QString &sql) { retryOnDeadlock(db, [&db, &sql] { return db.execute(sql); }); };
    corrige(QStringLiteral("UPDATE pedido SET codfunc = 0 WHERE codfunc IS NULL"));
    a.empresa = db.row(QStringLiteral("SELECT * FROM cadempresa WHERE codempresa = ?"), {filial}).value_or(Row());
    if (caixaComRecibos(a.empresa, cnpjConfigurado)) {
        // The first update sets numpedorig to the order's own number, so the second update, which
        // only touches rows with numpedorig 0, leaves those orders alone.
        corrige(QStringLiteral("UPDATE pedido SET numpedorig = numped, dtfatura = dtpedido"
                               " WHERE dtfatura IS NULL AND numped IN (SELECT DISTINCT numped FROM contasreceber)"));
        corrige(QStringLiteral("UPDATE pedido SET dtfatura = NULL WHERE numpedorig = 0 AND Estatistica = 'S'"
                               " AND dtfatura IS NOT NULL AND numped NOT IN (SELECT numped FROM contasreceber WHERE ") +
                Parcela::zero() + QStringLiteral(")"));
        a.corrigiu = true;
    }
    const QVariant bordero = db.scalar(QStringLiteral("SELECT codmoeda FROM cadmoeda WHERE tipo = 'BD' LIMIT 1"));
    // A missing or NULL tender leaves moedaBordero empty, so no pending row turns yellow.
    if (bordero.isValid() && !bordero.isNull())
        a.moedaBordero = bordero.toLongLong();
    return a;
}

QColor corBonificacaoCaixa()
{
    return QColor(0xFE, 0xAC, 0x01);
}

CorLinhaCaixa corDaLinhaPedidoCaixa(const QString &contaCorrente, const QString &tipopedido, const QString &bloqueado)
{
    CorLinhaCaixa c;
    const auto pinta = [&c](QColor fundo, QColor texto) {
        c.fundo = fundo;
        c.texto = texto;
    };
    // The checks run in order without else, so a later match wins. For example, a blocked
    // consignment order ends black, not grey.
    if (contaCorrente == QLatin1String("S"))
        pinta(Qt::red, Qt::white);
    if (tipopedido == QLatin1String("C"))
        pinta(QColor(128, 128, 128), Qt::white);
    if (tipopedido == QLatin1String("S"))
        pinta(Qt::white, QColor(0, 128, 0));
    if (tipopedido == QLatin1String("B"))
        pinta(corBonificacaoCaixa(), Qt::black);
    if (tipopedido == QLatin1String("O"))
        pinta(QColor(0, 128, 0), Qt::white);
    if (bloqueado == QLatin1String("S"))
        pinta(Qt::black, Qt::white);
    return c;
}

CorLinhaCaixa corDaLinhaPendenteCaixa(const QVariant &moeda, std::optional<qint64> moedaBordero)
{
    // A NULL tender never matches, even when the bordereau code is 0.
    if (moedaBordero && !moeda.isNull() && moeda.toLongLong() == *moedaBordero)
        return {QColor(Qt::yellow), QColor(Qt::black)};
    return {};
}

CorLinhaCaixa corDaLinhaSinteticaCaixa(int linha)
{
    // Rows 0, 2 and 4 are grey, and the odd rows are white.
    if (linha % 2 == 0)
        return {QColor(128, 128, 128), QColor(Qt::white)};
    return {QColor(Qt::white), QColor(Qt::black)};
}

CorLinhaCaixa corDaLinhaAnaliticaCaixa(const QString &acerto)
{
    if (acerto == QLatin1String("S"))
        return {QColor(Qt::yellow), QColor(Qt::black)};
    return {};
}

QDateTime agoraDoCaixa(Database &db)
{
    // Uses the server's clock, so every station stamps the same time.
    return db.scalar(QStringLiteral("SELECT NOW()")).toDateTime();
}

std::optional<Row> pedidoDoCaixa(Database &db, qint64 numped)
{
    return db.row(QStringLiteral("SELECT * FROM pedido WHERE numped = ?"), {numped});
}

AcertoContas leAcertoContas(Database &db, qint64 codrec)
{
    AcertoContas a;
    a.lancamento = db.row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {codrec});
    // The customer is read only when the pending row exists. Otherwise both fields stay empty.
    if (a.lancamento)
        a.cliente = db.row(QStringLiteral("SELECT * FROM cadcliente WHERE codcli = ?"),
                           {a.lancamento->value(QStringLiteral("codcli"))});
    return a;
}
