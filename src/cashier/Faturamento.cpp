/*
 * Invoices an order at the till. planoFaturamento reads a snapshot of the order, customer and
 * parameters, touches no database, and picks one of three paths: bonification, current account or
 * pending total. btnGeraFaturamento locks the order, gathers that snapshot, asks for the plan and
 * then writes it. Every refusal is raised before the first write, and the whole transaction reruns
 * on deadlock. gravaTroca and carimba are write steps that check for concurrent stations by
 * counting affected rows. The last three functions are small maintenance helpers over the
 * receivables and the parameters.
 */
#include "Faturamento.h"

#include "ContasReceber.h"
#include "Database.h"
#include "FormataMascara.h"
#include "GravaLinha.h"
#include "GuardasCaixa.h"
#include "PedidoCaixa.h"
#include "Recusa.h"

#include <QDateTime>

namespace {

// Builds a warning-styled refusal. Throwing it inside the transaction leaves the transaction
// uncommitted.
Recusa avisoFaturamento(const QString &mensagem)
{
    return Recusa(mensagem, QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

// Formats money for the warning texts. For example, 1234.5 is shown through the mask "R$
// ##,##0.00".
QString reais(Money valor)
{
    return FormataMascara(valor, QStringLiteral("R$ ##,##0.00"));
}

// Shared by the already-invoiced notice and carimba's refusal, so both paths show the same text.
const QString jaFaturadoTexto = QStringLiteral("Esse pedido já está faturado");

// Any value other than exactly "N" takes the current-account path, not only "S". The
// current-account notice, however, is added only for "S".
bool ehContaCorrente(const QString &contaCorrente)
{
    return contaCorrente != QLatin1String("N");
}

} // namespace

// The consumer-limit check refuses only when the limit is nonzero, the customer is the configured
// consumer and the net exceeds the limit. For example, a limit of 500 and a net of 600 is refused,
// while a limit of 0 sets no cap. Quotes ("O") are refused next.
PlanoFaturamento planoFaturamento(const DadosFaturamento &d)
{
    if (d.vlVendaConsumidor < d.vlliquido && d.codcli == d.codCliConsumidor && d.vlVendaConsumidor != Money())
        throw avisoFaturamento(QStringLiteral("Pedido de cliente CONSUMIDOR maior que o permitido"));
    if (d.tipopedido == QLatin1String("O"))
        throw avisoFaturamento(QStringLiteral("Este pedido está como orçamento."));

    PlanoFaturamento p;
    if (d.contaCorrente == QLatin1String("S"))
        p.avisos << QStringLiteral("Cliente conta-corrente. Será gerado um débito para ele automaticamente.");
    // Bonification returns before trade-ins and discounts are looked at, so its plan carries no
    // amounts.
    if (d.tipopedido == QLatin1String("B")) {
        p.caminho = CaminhoFaturamento::Bonificacao;
        p.avisos << QStringLiteral("PEDIDO EM BONIFICAÇÃO");
        return p;
    }
    if (d.troca > Money())
        p.avisos << QStringLiteral("Para este cliente existe uma troca no valor de %1 a ser realizada!!!").arg(reais(d.troca));
    // A trade-in is applied only when it is nonzero and does not exceed the net. For example, net
    // 100 with trade-in 150 is not applied, yet its warning was still added above.
    p.aplicaTroca = d.troca != Money() && d.vlliquido >= d.troca;
    const Money troca = p.aplicaTroca ? d.troca : Money();
    if (p.aplicaTroca)
        p.pagarTroca = d.troca;

    // The current-account debit is the net minus the trade-in. It falls due on the latest open due
    // date, or else today plus the customer's term. For example, net 300, trade-in 50 and a 30-day
    // term give a debit of 250 due in 30 days.
    if (ehContaCorrente(d.contaCorrente)) {
        const QString moeda = d.moedaContaCorrente.trimmed();
        // A blank or "0" current-account currency is refused before any path is chosen.
        if (moeda.isEmpty() || moeda == QLatin1String("0"))
            throw avisoFaturamento(
                QStringLiteral("No cadastro de parâmetros não está informada a Moeda da Conta Corrente."));
        p.caminho = CaminhoFaturamento::ContaCorrente;
        p.vencimento = d.vencimentoEmAberto.value_or(d.hoje.addDays(d.prazoContaCorrente));
        p.debito = d.vlliquido - troca;
        p.linhaTroca = troca;
        return p;
    }

    p.caminho = CaminhoFaturamento::Pendente;
    // The discount is read only on the pending path. A missing discount counts as zero in the
    // arithmetic.
    const Money desconto = d.desconto.value_or(Money());
    if (d.desconto) {
        p.desconto = d.desconto;
        p.avisos << QStringLiteral("Existe um desconto para esse pedido no valor de:\n%1").arg(reais(*d.desconto));
    }
    // The discount comes off the pending total only; the trade-in row carries the credit's size,
    // which the pending total leaves out whatever its sign.
    const Money tamanhoTroca = troca < Money() ? Money() - troca : troca;
    // Example: net 1000, trade-in 100 and discount 50 give a pending total of 850 and a trade-in
    // row of 100. A trade-in of -100 gives the same figures.
    p.pendente = d.vlliquido - tamanhoTroca - desconto;
    // A pending total below zero is a sale the customer would be owed for: no list shows it and no
    // plan opens on it.
    if (p.pendente < Money())
        throw avisoFaturamento(QStringLiteral("O desconto de %1 e a troca de %2 passam do valor do pedido, %3. O pedido"
                                              " não foi faturado.")
                                   .arg(reais(desconto), reais(tamanhoTroca), reais(d.vlliquido)));
    // linhaTroca holds the trade-in's magnitude. pagarTroca keeps the signed amount for the
    // payable.
    p.linhaTroca = tamanhoTroca;
    return p;
}

namespace {

// Wraps the branch's parameter row. When no row exists it is an empty Row, and the accessors read
// from that.
struct Parametros {
    Row linha;
    QVariant moedadinheiro() const { return linha.value(QStringLiteral("moedadinheiro")); }
    QVariant codcontatroca() const { return linha.value(QStringLiteral("codcontatroca")); }
};

// A row of the invoiced order, of the branch of who invoices.
LancamentoReceber lancamentoDoPedido(const QuemFatura &quem, qint64 numped, qint64 codcli, const QString &parcela,
                                     Money vlliq)
{
    // Sets only the columns every row of the order shares. Callers define the rest before
    // insereLancamento.
    LancamentoReceber l;
    l.define(QStringLiteral("codfilial"), quem.filial);
    l.define(QStringLiteral("numped"), numped);
    l.define(QStringLiteral("codcli"), codcli);
    l.define(QStringLiteral("parcela"), parcela);
    l.define(QStringLiteral("vlliq"), vlliq);
    return l;
}

// The trade-in steps: the settled trade-in row, the payable for the goods taken in, the credits
// consumed. The credits were read locked by the caller; exactly those rows are consumed.
void gravaTroca(Database &db, qint64 numped, const Row &pedido, const PlanoFaturamento &p, const Parametros &par,
                const QuemFatura &quem, const QDate &hoje, int creditos, bool contaCorrente)
{
    const qint64 codcli = pedido.integer(QStringLiteral("codcli"));
    // The trade-in row is installment "1" and is born settled and closed today, so it never shows
    // as pending. Its history text is written only outside current account.
    LancamentoReceber l = lancamentoDoPedido(quem, numped, codcli, QStringLiteral("1"), p.linhaTroca);
    l.define(QStringLiteral("dtvencimento"), hoje);
    l.define(QStringLiteral("acertado"), QStringLiteral("S"));
    l.define(QStringLiteral("moeda"), par.moedadinheiro());
    l.define(QStringLiteral("codusur"), quem.codusur);
    l.define(QStringLiteral("nomeusur"), quem.login);
    l.define(QStringLiteral("dtfaturamento"), hoje);
    l.define(QStringLiteral("cxencerrado"), hoje);
    l.define(QStringLiteral("dtquitacao"), hoje);
    l.define(QStringLiteral("codconta"), par.codcontatroca());
    if (!contaCorrente)
        l.define(QStringLiteral("historico"),
                 QStringLiteral("Lançamento ref. troca de mercadoria no pedido %1").arg(numped));
    insereLancamento(db, l);

    // Lists the customer's unprocessed trade-in documents, by number, for the payable's history.
    const QList<Row> documentos = db.rows(
        QStringLiteral("SELECT DISTINCT pedidousadoitens.NumPedUsado ped FROM pedidousadoitens"
                       " JOIN pedidotroca ON pedidotroca.NumPedUsado = pedidousadoitens.NumPedUsado"
                       " WHERE pedidotroca.dtprocessamento IS NULL AND pedidotroca.codcli = ?"
                       " ORDER BY pedidousadoitens.NumPedUsado"),
        {codcli});
    // With several documents each number is preceded by a space. For example, documents 7 and 9
    // give " 7 9", while document 7 alone gives "7 ".
    QString lista;
    for (const Row &r : documentos)
        lista += documentos.size() > 1 ? QStringLiteral(" ") + r.text(QStringLiteral("ped"))
                                       : r.text(QStringLiteral("ped")) + QStringLiteral(" ");
    // The payable for the goods taken in is written already paid, with valor and vlpago both equal
    // to the signed trade-in total and dated today.
    gravaLinha(db, QStringLiteral("contaspagar"), QStringLiteral("coddebito"), std::nullopt,
               {QStringLiteral("codfilial"), QStringLiteral("dtlancamento"), QStringLiteral("dtvencimento"),
                QStringLiteral("dtpagamento"), QStringLiteral("valor"), QStringLiteral("vlpago"), QStringLiteral("moeda"),
                QStringLiteral("historico"), QStringLiteral("codconta"), QStringLiteral("quitado"),
                QStringLiteral("codusur"), QStringLiteral("nomeusur"), QStringLiteral("codbanco"),
                QStringLiteral("codusurbaixa"), QStringLiteral("codcli")},
               {quem.filial, hoje, hoje, hoje, Database::value(p.pagarTroca), Database::value(p.pagarTroca),
                QStringLiteral("1"),
                QStringLiteral("LANÇAMENTO REF. A TROCA DE MERCADORIA USADA DO PEDIDO %1 DE PEDIDO DE TROCA Nº%2")
                    .arg(numped)
                    .arg(lista),
                par.codcontatroca(), QStringLiteral("S"), quem.codusur, quem.login, quem.codCaixa, quem.codusur, codcli});
    // Consumes every unprocessed trade-in of the customer. A count differing from the rows the
    // caller locked means another station used them, and the throw undoes all writes.
    const int consumidos =
        db.execute(QStringLiteral("UPDATE pedidotroca SET dtprocessamento = ?, codusurproc = ?, usuarioproc = ?,"
                                  " numped = ? WHERE codcli = ? AND dtprocessamento IS NULL"),
                   {hoje, QString::number(quem.codusur), quem.login, numped, codcli});
    if (consumidos != creditos)
        throw avisoFaturamento(QStringLiteral("A troca deste cliente foi usada em outra estação. Tente novamente."));
}

// The stamp, written only while the order has no invoicing date.
void carimba(Database &db, qint64 numped, const QString &colunas, const QVariantList &valores)
{
    // numped is appended as the last bound value, for the WHERE clause. Anything other than
    // exactly one updated row means the order already has an invoicing date.
    QVariantList v = valores;
    v << numped;
    if (db.execute(QStringLiteral("UPDATE pedido SET ") + colunas + QStringLiteral(" WHERE numped = ? AND dtfatura IS NULL"),
                   v) != 1)
        throw Recusa(jaFaturadoTexto);
}

} // namespace

// Locks the order first, then refuses a blocked order, then runs the check for an earlier till
// still open. Dates and times come from the database server, so hoje and the closing stamp agree.
ResultadoFaturamento btnGeraFaturamento(Database &db, qint64 numped, const QuemFatura &quem)
{
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        const Row pedido = travaPedidoCaixa(db, numped);
        if (pedido.text(QStringLiteral("bloqueado")) == QLatin1String("S"))
            throw avisoFaturamento(QStringLiteral("Pedido Bloqueado"));
        VerificaCaixaAnteriorAberto(db, quem.filial);

        // A SELECT without FROM yields one row, so the dereference has a row to read.
        const Row agora = *db.row(QStringLiteral("SELECT CURRENT_DATE hoje, NOW() agora"));
        const QDate hoje = agora.value(QStringLiteral("hoje")).toDate();
        const qint64 codcli = pedido.integer(QStringLiteral("codcli"));
        const Row cliente =
            db.row(QStringLiteral("SELECT ContaCorrente, PrazoContaCorrente FROM cadcliente WHERE codcli = ?"), {codcli})
                .value_or(Row());
        // Takes the branch's parameter row with the lowest CodParametos.
        const Parametros par{db.row(QStringLiteral("SELECT * FROM cadparametos WHERE CodFilial = ?"
                                                   " ORDER BY CodParametos LIMIT 1"),
                                    {quem.filial})
                                 .value_or(Row())};

        DadosFaturamento d;
        d.codcli = codcli;
        d.vlliquido = centavos(pedido, QStringLiteral("vlliquido"));
        d.tipopedido = pedido.text(QStringLiteral("tipopedido"));
        d.contaCorrente = cliente.text(QStringLiteral("ContaCorrente"));
        d.prazoContaCorrente = int(cliente.integer(QStringLiteral("PrazoContaCorrente")));
        d.hoje = hoje;
        d.vlVendaConsumidor = centavos(par.linha, QStringLiteral("VlVendaComsimidor"));
        d.codCliConsumidor = par.linha.integer(QStringLiteral("CodCliConsumidor"));
        d.moedaContaCorrente = par.linha.text(QStringLiteral("MoedaContaCorrente"));

        ResultadoFaturamento r;
        // The plan returned here carries only a path and notices, with no amounts. The caller must
        // not treat it as fresh figures.
        if (!pedido.isNull(QStringLiteral("dtfatura"))) {
            // Invoiced by another station since the list was read: nothing is written again.
            r.jaFaturado = true;
            r.plano.caminho = d.tipopedido == QLatin1String("B") ? CaminhoFaturamento::Bonificacao
                                                                 : CaminhoFaturamento::Pendente;
            if (d.contaCorrente == QLatin1String("S"))
                r.avisos << QStringLiteral("Cliente conta-corrente. Será gerado um débito para ele automaticamente.");
            r.avisos << jaFaturadoTexto;
            t.commit();
            return r;
        }

        // The trade-ins are locked here so that gravaTroca can compare its consumed count with
        // this list's size.
        const QList<Row> creditos =
            db.rows(QStringLiteral("SELECT NumPedUsado, valor FROM pedidotroca WHERE codcli = ? AND dtprocessamento IS NULL"
                                   " FOR UPDATE"),
                    {codcli});
        for (const Row &c : creditos)
            d.troca += centavos(c, QStringLiteral("valor"));
        std::optional<Row> desconto;
        // On the pending path, the lowest-coded discount still awaiting approval is locked. On the
        // current-account path, the latest unsettled due date after today is read instead.
        if (!ehContaCorrente(d.contaCorrente)) {
            desconto = db.row(QStringLiteral("SELECT CodDesconto, Valor FROM caddescconcedido WHERE numped = ?"
                                             " AND dtAprov IS NULL AND numped > 0 ORDER BY CodDesconto LIMIT 1 FOR UPDATE"),
                              {numped});
            if (desconto)
                d.desconto = centavos(*desconto, QStringLiteral("Valor"));
        } else {
            const QVariant v = db.scalar(QStringLiteral("SELECT MAX(dtvencimento) FROM contasreceber WHERE codcli = ?"
                                                        " AND dtquitacao IS NULL AND dtvencimento > ?"),
                                         {codcli, hoje});
            if (v.isValid() && !v.isNull())
                d.vencimentoEmAberto = v.toDate();
        }

        // planoFaturamento may still refuse here, and nothing has been written yet.
        r.plano = planoFaturamento(d);
        r.avisos = r.plano.avisos;

        // Every refusal is behind us: the writes.
        MarcaVeiculosVendidos(db, numped);
        // The closing stamp text holds the user code, the login and the server time, for example
        // "Código: 5 Nome Usuário: ana 01/02/2024 10:00:00".
        const QString fechamento = QStringLiteral("Código: %1 Nome Usuário: %2 %3")
                                       .arg(quem.codusur)
                                       .arg(quem.login,
                                            agora.value(QStringLiteral("agora"))
                                                .toDateTime()
                                                .toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        const QString carimboFechamento = QStringLiteral("dtfatura = ?, CODFUNCFECHAOS = ?, funcfechaos = ?");
        // Bonification writes only the stamp. No receivable, commission or trade-in is written.
        if (r.plano.caminho == CaminhoFaturamento::Bonificacao) {
            carimba(db, numped, carimboFechamento, {hoje, quem.codusur, fechamento});
            t.commit();
            return r;
        }

        // PedidoComiss is set to the order's own number on both non-bonification paths.
        db.execute(QStringLiteral("UPDATE pedido SET PedidoComiss = ? WHERE numped = ?"), {numped, numped});
        // Current account writes the trade-in row first, then the debit as installment "1",
        // already agreed, in the current-account currency. Its stamp sets only dtfatura, without
        // the closing user.
        if (r.plano.caminho == CaminhoFaturamento::ContaCorrente) {
            if (r.plano.aplicaTroca)
                gravaTroca(db, numped, pedido, r.plano, par, quem, hoje, int(creditos.size()), true);
            LancamentoReceber l = lancamentoDoPedido(quem, numped, codcli, QStringLiteral("1"), r.plano.debito);
            l.define(QStringLiteral("dtvencimento"), r.plano.vencimento);
            l.define(QStringLiteral("acertado"), QStringLiteral("S"));
            l.define(QStringLiteral("moeda"), par.linha.value(QStringLiteral("MoedaContaCorrente")));
            l.define(QStringLiteral("codusur"), quem.codusur);
            l.define(QStringLiteral("nomeusur"), quem.login);
            l.define(QStringLiteral("dtfaturamento"), hoje);
            insereLancamento(db, l);
            carimba(db, numped, QStringLiteral("dtfatura = ?"), {hoje});
        } else {
            // The stamp comes first, so an order invoiced elsewhere fails before the discount is
            // approved. The approval must hit exactly the locked, still unapproved row.
            carimba(db, numped, carimboFechamento, {hoje, quem.codusur, fechamento});
            if (desconto &&
                db.execute(QStringLiteral("UPDATE caddescconcedido SET dtAprov = ?, hrAprov = ?, codusurAprov = ?,"
                                          " usurAprov = ? WHERE CodDesconto = ? AND dtAprov IS NULL"),
                           {hoje, agora.value(QStringLiteral("agora")).toDateTime().time(), quem.codusur, quem.login,
                            desconto->value(QStringLiteral("CodDesconto"))}) != 1)
                throw avisoFaturamento(QStringLiteral("O desconto deste pedido foi aprovado em outra estação."));
            if (r.plano.aplicaTroca)
                gravaTroca(db, numped, pedido, r.plano, par, quem, hoje, int(creditos.size()), false);
            // The pending total is installment "0" and not agreed. Its codrec is returned for the
            // caller's next steps.
            LancamentoReceber l = lancamentoDoPedido(quem, numped, codcli, QStringLiteral("0"), r.plano.pendente);
            l.define(QStringLiteral("dtfaturamento"), hoje);
            l.define(QStringLiteral("acertado"), QStringLiteral("N"));
            r.codrecPendente = insereLancamento(db, l);
        }
        // The order's commission, rate and seller are copied onto every receivable row of the
        // order, the trade-in row included.
        db.execute(QStringLiteral("UPDATE contasreceber SET vlcomissao = ?, perccomiss = ?, CodVendedor = ? WHERE numped = ?"),
                   {Database::value(centavos(pedido, QStringLiteral("vlcomissao"))),
                    pedido.number(QStringLiteral("perccomiss")), pedido.integer(QStringLiteral("codfunc")), numped});
        t.commit();
        return r;
    });
}

// Deletes unagreed invoiced rows whose zero-installment value is 0. It returns how many rows were
// removed, rerunning on deadlock.
int removePendentesZerados(Database &db)
{
    return retryOnDeadlock(db, [&db] {
        return db.execute(QStringLiteral("DELETE FROM contasreceber WHERE contasreceber.acertado <> 'S'"
                                         " AND contasreceber.dtfaturamento IS NOT NULL AND contasreceber.vlliq = 0 AND ") +
                          Parcela::zero());
    });
}

// Copies the order's lote onto each of its receivable rows, rerunning on deadlock.
void copiaLoteDoPedido(Database &db, qint64 numped)
{
    retryOnDeadlock(db, [&] {
        return db.execute(QStringLiteral("UPDATE contasreceber JOIN pedido ON contasreceber.numped = pedido.numped"
                                         " SET contasreceber.CodLote = pedido.lote WHERE pedido.numped = ?"),
                          {numped});
    });
}

// Returns true only when the first paramgerais row has ImpSeparacao equal to "S".
bool separacaoLigada(Database &db)
{
    return db.scalar(QStringLiteral("SELECT ImpSeparacao FROM paramgerais LIMIT 1")).toString() == QLatin1String("S");
}
