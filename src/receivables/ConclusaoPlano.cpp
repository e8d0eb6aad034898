/*
 * Turns an order's plan lines into receivables in one transaction, recording the session's user,
 * till and branch on each row. concluiPlano locks the order and the replaced rows, checks that the
 * lines still balance the amount to plan, and writes any excess credit and points spend. It then
 * inserts one row per line, adjusts the orders and bordereau rows, and deletes the plan and the
 * replaced rows. The ConclusaoPlano fields and callbacks let each window change the condition,
 * totals, commission and extra steps. The file also reads the installation switch that deletes the
 * walk-in customer's credits.
 */
#include "ConclusaoPlano.h"

#include "Database.h"
#include "LeParametros.h"
#include "Paths.h"
#include "PedidoCaixa.h"
#include "PontosConciliacao.h"
#include "Sessao.h"
#include "TextHelpers.h"

#include <QHash>
#include <QSettings>

namespace {

// Comma-separated placeholders for an IN list, e.g. 3 gives "?, ?, ?"; 0 gives an empty string, so
// callers test for emptiness first.
QString marcadores(qsizetype n)
{
    QStringList l;
    for (qsizetype i = 0; i < n; ++i)
        l << QStringLiteral("?");
    return l.join(QStringLiteral(", "));
}

// Keys as bound values, in the same order as the placeholders.
QVariantList comoValores(const QList<qint64> &chaves)
{
    QVariantList v;
    for (qint64 k : chaves)
        v << k;
    return v;
}

Recusa avisoConclusao(const QString &texto)
{
    return Recusa(texto, QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

} // namespace

// Each numeric session field goes through SoNumeros and toLongLong, which yields 0 for text it
// cannot read.
QuemConclui quemConcluiDaSessao()
{
    QuemConclui q;
    q.codusur = SoNumeros(sessao().CodUsuarioLogado).toLongLong();
    q.login = sessao().UsuarioLogado;
    q.codCaixa = SoNumeros(sessao().CodCaixaUsuario).toLongLong();
    q.codfilial = SoNumeros(sessao().CodEmpresaAtual).toLongLong();
    return q;
}

ResultadoConclusao concluiPlano(Database &db, const ConclusaoPlano &c, const QuemConclui &quem)
{
    return retryOnDeadlock(db, [&] {
        ResultadoConclusao r;
        Transaction t(db);
        // The order is locked first when asked, before any receivable, so every writer of the
        // plan's lines takes the locks in the same order.
        const std::optional<Row> pedido =
            c.travaPedido ? std::optional<Row>(travaPedidoCaixa(db, c.plano.numped)) : std::nullopt;
        // An empty replacement list skips the query: a plan may replace nothing.
        const QList<Row> substituidos =
            c.substituidos.isEmpty()
                ? QList<Row>()
                : db.rows(QStringLiteral("SELECT codrec, vlliq, perccomiss FROM contasreceber WHERE codrec IN (") +
                              marcadores(c.substituidos.size()) + QStringLiteral(") AND ") + c.condicao +
                              QStringLiteral(" ORDER BY codrec FOR UPDATE"),
                          comoValores(c.substituidos));
        // Fewer rows than keys means a key is gone or no longer meets `condicao`; a key repeated
        // in `substituidos` also fails, since IN returns each row once.
        if (substituidos.size() != c.substituidos.size())
            throw recusaNaoPendente();
        // The order the rows are written on must still be invoiced: a conciliation placed on the
        // cashier's current order would otherwise name an order its reversal took back to the list.
        if (pedido && pedido->isNull(QStringLiteral("dtfatura")))
            throw avisoConclusao(
                QStringLiteral("O faturamento deste pedido foi estornado em outra estação. Atualize a lista."));
        // The locked rows' amounts are summed even when a total is given; the given total then
        // replaces the sum.
        Money total;
        for (const Row &s : substituidos)
            total += centavos(s, QStringLiteral("vlliq"));
        total = c.total.value_or(total);
        // With no percent given and no replaced rows, the commission percent is zero.
        const Money perc = c.percComissao.value_or(
            substituidos.isEmpty() ? Money() : Money::fromDouble(substituidos.first().number(QStringLiteral("perccomiss"))));

        // Due date then codforma fixes the installment numbers given below; the lock keeps the
        // lines from changing until commit.
        const QList<Row> linhas =
            db.rows(QStringLiteral("SELECT * FROM cadformapag WHERE numped = ? AND tipo = ? ORDER BY dtvencimento, codforma"
                                   " FOR UPDATE"),
                    {c.plano.numped, c.plano.tipo});
        if (linhas.isEmpty())
            throw avisoConclusao(QStringLiteral("As parcelas deste plano foram excluídas em outra estação. Atualize a lista."));
        // Tender kinds by code; a code absent from cadmoeda reads as an empty kind, so it counts
        // as neither points nor promissory.
        QHash<qint64, QString> tipos;
        for (const Row &m : db.rows(QStringLiteral("SELECT codmoeda, tipo FROM cadmoeda")))
            tipos.insert(m.integer(QStringLiteral("codmoeda")), m.text(QStringLiteral("tipo")));
        Money soma, descontos, pontos;
        for (const Row &l : linhas) {
            const Money v = Money::fromDoubleCents(l.number(QStringLiteral("valor")));
            soma += v;
            descontos += Money::fromDoubleCents(l.number(QStringLiteral("vldesconto")));
            // Points lines count in the line sum too, and their total is what the points check
            // below spends.
            if (tipos.value(l.integer(QStringLiteral("codmoeda"))) == QLatin1String("PO"))
                pontos += v;
        }
        const Money saldo = total - soma - descontos;
        if (saldo > Money())
            throw avisoConclusao(QStringLiteral("As parcelas não cobrem mais o valor a parcelar: o plano foi mudado em outra"
                                                " estação. Confira as parcelas."));
        if (saldo < Money()) {
            if (!c.aceitaCredito)
                throw avisoConclusao(QStringLiteral("As parcelas superam o valor a parcelar: o plano foi mudado em outra"
                                                    " estação. Confira as parcelas."));
            r.credito = -saldo;
            db.insert(QStringLiteral("INSERT INTO credcli (NumPedOrig, codcli, valor, codusuario, usuario, dtlancamento,"
                                     " hrlancamento) VALUES (?, ?, ?, ?, ?, CURRENT_DATE, CURRENT_TIME)"),
                      {c.plano.numped, c.codcli, Database::value(r.credito), quem.codusur, quem.login});
        }
        // Points are only checked and recorded when the window uses them and some line is of kind
        // "PO".
        if (c.pontos && pontos > Money()) {
            // One spend of a customer's points at a time, checked against what is spent now.
            tomaVez(db, QStringLiteral("pontos:%1").arg(c.codcli));
            // The window's own count is used when it supplies one, else the installment plan's;
            // the amount spent is this plan's points total.
            confereSaldoPontos(c.saldoPontos ? c.saldoPontos(db, c.codcli) : saldoPontosPlano(db, c.codcli, true),
                               Money(), pontos);
            db.insert(QStringLiteral("INSERT INTO aprcred (Data, Hora, Usuario, CodUsur, CodCli, Pontos)"
                                     " VALUES (CURRENT_DATE, CURRENT_TIME, ?, ?, ?, ?)"),
                      {quem.login, quem.codusur, c.codcli, Database::value(pontos)});
        }

        // Today's date comes from the database server, not the workstation.
        const QDate hoje = db.scalar(QStringLiteral("SELECT CURRENT_DATE")).toDate();
        std::optional<qint64> promissoria;
        // Installments are numbered 1, 2, … in the lines' order, stored as text.
        int n = 0;
        for (const Row &l : linhas) {
            const Money valor = Money::fromDoubleCents(l.number(QStringLiteral("valor")));
            const qint64 codmoeda = l.integer(QStringLiteral("codmoeda"));
            LancamentoReceber lr;
            lr.define(QStringLiteral("numped"), l.value(QStringLiteral("numped")));
            lr.define(QStringLiteral("codcli"), c.codcli);
            lr.define(QStringLiteral("parcela"), QString::number(++n));
            lr.define(QStringLiteral("vlliq"), valor);
            lr.define(QStringLiteral("dtfaturamento"), hoje);
            lr.define(QStringLiteral("acertado"), QStringLiteral("S"));
            lr.define(QStringLiteral("dtvencimento"), l.value(QStringLiteral("dtvencimento")));
            lr.define(QStringLiteral("txadministrativa"), l.value(QStringLiteral("txadministrativa")));
            lr.define(QStringLiteral("moeda"), codmoeda);
            lr.define(QStringLiteral("lote"), 0);
            lr.define(QStringLiteral("codusur"), quem.codusur);
            lr.define(QStringLiteral("nomeusur"), quem.login);
            lr.define(QStringLiteral("numerodocumento"), l.value(QStringLiteral("documento")));
            lr.define(QStringLiteral("autorizacao"), l.value(QStringLiteral("autorizacao")));
            lr.define(QStringLiteral("numcheque"), l.value(QStringLiteral("NumCheque")));
            lr.define(QStringLiteral("numbanco"), l.value(QStringLiteral("NumBanco")));
            lr.define(QStringLiteral("NossoNumero"), l.value(QStringLiteral("NossoNumero")));
            // Commission from the percent chosen above, stored with the percent itself.
            lr.define(QStringLiteral("vlcomissao"), valor.percent(perc));
            lr.define(QStringLiteral("perccomiss"), perc);
            lr.define(QStringLiteral("codvendedor"), c.codvendedor);
            lr.define(QStringLiteral("codbanco"), l.value(QStringLiteral("codbanco")));
            lr.define(QStringLiteral("codcaixa"), quem.codCaixa);
            lr.define(QStringLiteral("NumPedOrig"), l.value(QStringLiteral("numped")));
            lr.define(QStringLiteral("tipo"), c.tipoReceber);
            lr.define(QStringLiteral("codfilial"), quem.codfilial);
            lr.define(QStringLiteral("vldesc"), Money::fromDoubleCents(l.number(QStringLiteral("vldesconto"))));
            lr.define(QStringLiteral("vltotal"), Money::fromDoubleCents(l.number(QStringLiteral("vlbruto"))));
            // The window's extra columns are defined after every standard column, then the row is
            // inserted.
            if (c.colunas)
                c.colunas(lr, l);
            const qint64 codrec = insereLancamento(db, lr);
            r.codrecs << codrec;
            if (c.aposLinha)
                c.aposLinha(db, codrec, l);
            // With several promissory lines, the last one's tender is what the order takes.
            if (tipos.value(codmoeda) == QLatin1String("PR"))
                promissoria = codmoeda;
        }
        if (c.pedidoPromissoria && promissoria)
            db.execute(QStringLiteral("UPDATE pedido SET codmoeda = ? WHERE numped = ?"), {*promissoria, c.plano.numped});
        // An empty retyping list falls back to the plan's own order.
        const QList<qint64> retipados = c.pedidosRetipados.isEmpty() ? QList<qint64>{c.plano.numped} : c.pedidosRetipados;
        if (c.retipaPedidos)
            db.execute(QStringLiteral("UPDATE pedido SET tipopedido = 'E', NumPedOrig = ? WHERE tipopedido = 'P' AND numped IN (") +
                       marcadores(retipados.size()) + QLatin1Char(')'),
                       QVariantList{c.plano.numped} + comoValores(retipados));
        if (c.aposLinhas)
            c.aposLinhas(db, r.codrecs);

        // The lowest bordereau tender code is used; with none, the operator is told after the
        // commit and nothing is changed.
        if (c.bordero) {
            const QVariant bordero =
                db.scalar(QStringLiteral("SELECT codmoeda FROM cadmoeda WHERE tipo = 'BD' ORDER BY codmoeda LIMIT 1"));
            if (bordero.isValid())
                // moedaorig is text: the code is bound as text, so the range of (moedaorig,
                // dtquitacao) holds just the rows to change.
                db.execute(QStringLiteral("UPDATE contasreceber SET parcela = '0', acertado = 'N' WHERE moedaorig = ?"
                                          " AND dtquitacao IS NULL"),
                           {bordero.toString()});
            else
                r.avisos << QStringLiteral("Não existe moeda Borderô cadastrada no sistema");
        }

        // The work lines go only after every new row is in.
        excluiPlano(db, c.plano);
        // The replaced rows are deleted under the same condition, and the count must match the
        // keys again, or the whole completion is refused.
        if (!c.substituidos.isEmpty() &&
            db.execute(QStringLiteral("DELETE FROM contasreceber WHERE codrec IN (") + marcadores(c.substituidos.size()) +
                           QStringLiteral(") AND ") + c.condicao,
                       comoValores(c.substituidos)) != c.substituidos.size())
            throw recusaNaoPendente();
        if (c.apagaCreditosConsumidor)
            apagaCreditosConsumidor(db);
        t.commit();
        return r;
    });
}

// The tax number is trimmed; an unset key gives an empty string.
QString cnpjApagaCreditosConsumidor()
{
    QSettings ini(Paths::settingsFile(), QSettings::IniFormat);
    return ini.value(QStringLiteral("instalacao/cnpjApagaCreditosConsumidor")).toString().trimmed();
}

bool apagaCreditosConsumidorLigado(const Row &empresa, const QString &cnpjConfigurado)
{
    // An empty configured number never matches, so the switch stays off.
    return !cnpjConfigurado.isEmpty() && empresa.text(QStringLiteral("cnpj")) == cnpjConfigurado;
}

void apagaCreditosConsumidor(Database &db)
{
    // Nothing is deleted when there is no parameter row or its walk-in customer is null.
    const std::optional<Row> p = primeiraLinhaParametros(db);
    if (p && !p->isNull(QStringLiteral("CodCliConsumidor")))
        db.execute(QStringLiteral("DELETE FROM credcli WHERE codcli = ?"), {p->value(QStringLiteral("CodCliConsumidor"))});
}
