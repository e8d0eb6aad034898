/*
 * Carries out a tender exchange, replacing open invoiced receivable titles with new lines of a
 * type-2 plan of an order. The picked titles are first read and summed for display, checked to be
 * open, and checked for mixed customers. FinalizaTroca then, in a transaction retried on deadlock,
 * locks the titles, derives the total less the global discount, and hands concluiPlano a set of
 * callbacks. These fill each new line's columns, record its movement and carrier event, and settle
 * cash lines at once. After all lines, they link the orders' commission and release the order's
 * commission.
 */
#include "TrocaNumerarios.h"

#include "BaixaTitulo.h"
#include "Database.h"
#include "PontosConciliacao.h"
#include "Portador.h"
#include "Recusa.h"
#include "TextHelpers.h"

#include <QHash>
#include <QSet>
#include <QStringList>

// Used by totalTroca to check the discount before comparing it with the titles' sum.
RegraNumero regraDescontoGlobal()
{
    RegraNumero r = RegraNumero::dinheiro(QStringLiteral("DESC. GLOBAL"));
    r.vazioEhZero = true;
    return r;
}

// An empty list returns an empty result without querying, since "IN ()" is not valid SQL.
TitulosTroca leTitulosTroca(Database &db, const QList<qint64> &codrecs)
{
    TitulosTroca t;
    if (codrecs.isEmpty())
        return t;
    QVariantList valores;
    for (qint64 c : codrecs)
        valores.append(c);
    const QList<Row> linhas =
        db.rows(QStringLiteral("SELECT contasreceber.*, cadcliente.cliente FROM contasreceber, cadcliente"
                               " WHERE contasreceber.codcli = cadcliente.codcli"
                               " AND contasreceber.dtfaturamento IS NOT NULL AND contasreceber.codrec IN (%1)")
                    .arg(QStringList(codrecs.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                valores);
    // Indexing by codrec lets the loop below return the titles in the order of codrecs, whatever
    // order the database gives; a code whose title is missing or not invoiced is skipped.
    QHash<qint64, Row> porChave;
    for (const Row &r : linhas)
        porChave.insert(r.integer(QStringLiteral("codrec")), r);
    for (qint64 c : codrecs) {
        const auto i = porChave.constFind(c);
        if (i == porChave.constEnd())
            continue;
        t.titulos.append(*i);
        t.soma += Money::fromDoubleCents(i->number(QStringLiteral("vlliq")));
        t.comissao += Money::fromDoubleCents(i->number(QStringLiteral("VlComissao")));
    }
    return t;
}

// Equal amounts give zero rather than a refusal, e.g. soma 100.00 and desconto 100.00 give 0.00,
// while 100.01 is refused and points at the "desconto" field.
Money totalTroca(Money soma, Money desconto)
{
    confereNumero(desconto, regraDescontoGlobal());
    if (desconto > soma)
        throw Recusa(QStringLiteral("O valor do desconto supera o valor do título!"), QStringLiteral("Atenção"),
                     Recusa::Icone::Aviso, QStringLiteral("desconto"));
    return soma - desconto;
}

Money percentualComissaoTroca(Money comissao, Money total)
{
    return comissao.percentOf(total);
}

// Distinct order numbers in first-seen order, e.g. titles of orders 5, 7, 5 give [5, 7].
QList<qint64> pedidosDosTitulos(const QList<Row> &titulos)
{
    QList<qint64> pedidos;
    for (const Row &r : titulos) {
        const qint64 n = r.integer(QStringLiteral("numped"));
        if (!pedidos.contains(n))
            pedidos.append(n);
    }
    return pedidos;
}

// Used both in the lock query and as the plan's condition, so both apply the same test of an open
// title.
QString condicaoTituloTroca()
{
    return QStringLiteral("contasreceber.dtfaturamento IS NOT NULL AND contasreceber.dtquitacao IS NULL");
}

// Only settled titles count; a code with no row passes here and is caught later by
// travaTitulosTroca.
void confereTitulosAbertos(Database &db, const QList<qint64> &codrecs)
{
    if (codrecs.isEmpty())
        return;
    QVariantList valores;
    for (qint64 c : codrecs)
        valores.append(c);
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE codrec IN (%1) AND dtquitacao IS NOT NULL")
                      .arg(QStringList(codrecs.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                  valores)
            .toLongLong() > 0)
        throw Recusa(
            QStringLiteral("Só títulos em aberto podem ser trocados. Desmarque \"MOSTRAR QUITADOS\" e selecione os"
                           " títulos de novo."),
            QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

// An empty string means every title shares atual's customer, including when the list is empty.
QString perguntaClientesDiferentes(const QList<Row> &titulos, const Row &atual)
{
    const qint64 codcli = atual.integer(QStringLiteral("codcli"));
    for (const Row &t : titulos)
        if (t.integer(QStringLiteral("codcli")) != codcli)
            return QStringLiteral(
                       "Os títulos selecionados são de clientes diferentes. O débito ficará com %1. Continuar?")
                .arg(atual.text(QStringLiteral("cliente")));
    return QString();
}

QString tituloTrocaAlterado()
{
    return QStringLiteral("Um dos títulos selecionados foi baixado, alterado ou excluído em outra estação. Atualize a lista e"
                          " selecione os títulos de novo.");
}

// Locks the titles, still invoiced and open, in codrec order, and sums them from the locked rows,
// not the earlier display read.
TitulosTravados travaTitulosTroca(Database &db, const QList<qint64> &codrecs)
{
    TitulosTravados t;
    if (codrecs.isEmpty())
        throw Recusa(tituloTrocaAlterado(), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    QVariantList valores;
    for (qint64 c : codrecs)
        valores.append(c);
    t.titulos = db.rows(
        QStringLiteral("SELECT * FROM contasreceber WHERE codrec IN (%1) AND %2 ORDER BY codrec FOR UPDATE")
            .arg(QStringList(codrecs.size(), QStringLiteral("?")).join(QLatin1Char(',')), condicaoTituloTroca()),
        valores);
    // Compared with the distinct codes, so a repeated code does not trip it: {4, 4, 9} expects two
    // rows. Fewer rows mean a title was settled, uninvoiced or deleted since it was picked.
    if (t.titulos.size() != QSet<qint64>(codrecs.begin(), codrecs.end()).size())
        throw Recusa(tituloTrocaAlterado(), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    for (const Row &r : std::as_const(t.titulos)) {
        t.soma += Money::fromDoubleCents(r.number(QStringLiteral("vlliq")));
        t.comissao += Money::fromDoubleCents(r.number(QStringLiteral("VlComissao")));
    }
    // Safe to take last: the check above guarantees at least one row; ultimo is the title with the
    // highest codrec.
    t.ultimo = t.titulos.last();
    return t;
}

// Every new line gets a movement and a carrier event; only a cash line is also settled now, with
// b.conta as both bank and cash register and contavendamerc as account.
void lancaLinhaTroca(Database &db, qint64 codrec, bool dinheiro, const BaixaDinheiroTroca &b)
{
    insereMovimentoTitulo(db, codrec, QStringLiteral("R"));
    registraPortador(db, EventoPortador::TrocaNumerarios, b.porta, {codrec});
    if (!dinheiro)
        return;
    // Guarded on still being open and invoiced; any affected count other than one refuses and
    // rolls the attempt back.
    if (db.execute(QStringLiteral("UPDATE contasreceber SET dtquitacao = CURRENT_DATE, codbanco = ?, codfilial = ?, codusurbaixa = ?,"
                                  " codconta = ?, codcaixa = ? WHERE codrec = ? AND dtquitacao IS NULL AND dtfaturamento IS NOT NULL"),
                   {b.conta, b.filial, b.codusur, b.contavendamerc, b.conta, codrec}) != 1)
        throw Recusa(tituloTrocaAlterado(), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

// Ranks the plan's rows: cash 0, types PO, CC and CD 2, others 1. Since only a strictly lower rank
// replaces the choice, the earliest row by due date, then codforma, wins within the best rank. No
// rows returns 0.
qint64 linhaDoDesconto(Database &db, const Plano &plano, const QHash<qint64, QString> &tipos)
{
    // Cash is settled now and never changes; a points or card row is spent or settled at its face
    // value, so it takes the discount only when no other row can.
    const auto ordem = [&](const Row &l) {
        const QString tipo = tipos.value(l.integer(QStringLiteral("codmoeda")));
        if (tipo == QLatin1String("D"))
            return 0;
        return tipo == QLatin1String("PO") || tipo == QLatin1String("CC") || tipo == QLatin1String("CD") ? 2 : 1;
    };
    qint64 escolhida = 0;
    // Starts above every rank so the first row is always taken.
    int melhor = 3;
    for (const Row &l :
         db.rows(QStringLiteral("SELECT codforma, codmoeda FROM cadformapag WHERE numped = ? AND tipo = ?"
                                " ORDER BY dtvencimento, codforma FOR UPDATE"),
                 {plano.numped, plano.tipo}))
        if (ordem(l) < melhor) {
            melhor = ordem(l);
            escolhida = l.integer(QStringLiteral("codforma"));
        }
    return escolhida;
}

// Acts only when the order has a title whose tender is not of type 'PR'. It then stamps today's
// commission forecast date and situation 'C' on the order and its items where no forecast is set
// and the initial seller commission is unpaid.
bool liberaComissaoTroca(Database &db, qint64 numped)
{
    const bool outraMoeda =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped = ?"
                                 " AND moeda IN (SELECT codmoeda FROM cadmoeda WHERE tipo <> 'PR')"),
                  {numped})
            .toLongLong() > 0;
    if (!outraMoeda)
        return false;
    return db.execute(QStringLiteral("UPDATE pedido, pedidoitens SET pedidoitens.DtPrevComissao = CURRENT_DATE,"
                                     " pedido.DtPrevComissao = CURRENT_DATE, pedidoitens.situacao = 'C', pedido.situacao = 'C'"
                                     " WHERE pedido.numped = pedidoitens.numped AND pedidoitens.DtPrevComissao IS NULL"
                                     " AND pedido.DtPrevComissao IS NULL AND pedido.DtPagComissInicialVendedor IS NULL"
                                     " AND pedido.numped = ?"),
                      {numped}) > 0;
}

ResultadoTroca FinalizaTroca(Database &db, const Troca &t, const QuemConclui &quem, const QuemPorta &porta)
{
    // The whole attempt, reads included, reruns on deadlock, so each retry relocks and recomputes
    // from fresh rows.
    return retryOnDeadlock(db, [&] {
        Transaction tx(db);
        const TitulosTravados tt = travaTitulosTroca(db, t.codrecs);
        const Money total = totalTroca(tt.soma, t.desconto);
        // A discount of the whole sum leaves no value for new lines, and an exchange without lines
        // writes nothing: the user is told so, not that another station deleted the lines.
        if (total.isZero() &&
            !db.row(QStringLiteral("SELECT codforma FROM cadformapag WHERE numped = ? AND tipo = 2 LIMIT 1"),
                    {t.numped}))
            throw Recusa(QStringLiteral("O desconto de %1 cobre todo o valor dos títulos: não sobra valor para novas"
                                        " parcelas, e a troca não tem nenhuma. Nada foi gravado.")
                             .arg(t.desconto.toString()),
                         QStringLiteral("Atenção"), Recusa::Icone::Aviso, QStringLiteral("desconto"));
        // Today's date from the database, so Acerto, cxencerrado and StatusCH agree with the
        // CURRENT_DATE that lancaLinhaTroca writes.
        const QDate hoje = db.scalar(QStringLiteral("SELECT CURRENT_DATE")).toDate();
        QHash<qint64, QString> tipos;
        for (const Row &m : db.rows(QStringLiteral("SELECT codmoeda, tipo FROM cadmoeda")))
            tipos.insert(m.integer(QStringLiteral("codmoeda")), m.text(QStringLiteral("tipo")));
        // With no parameters row for the branch, contavendamerc goes in as a null value.
        const std::optional<Row> parametros =
            db.row(QStringLiteral("SELECT contavendamerc FROM cadparametos WHERE CodFilial = ?"), {quem.codfilial});
        const BaixaDinheiroTroca baixa{t.conta, parametros ? parametros->value(QStringLiteral("contavendamerc")) : QVariant(),
                                       quem.codfilial, quem.codusur, porta};
        ResultadoTroca resultado;
        resultado.total = total;
        resultado.pedidos = pedidosDosTitulos(tt.titulos);

        // The new rows stand for what the titles stood for: the discount given now, with those the
        // titles carried, goes on one of them, where its till movement shows it too.
        Money desconto = t.desconto;
        // E.g. 10.00 given now plus titles carrying 2.50 and 0.00 puts 12.50 on the chosen line.
        for (const Row &r : std::as_const(tt.titulos))
            desconto += Money::fromDoubleCents(r.number(QStringLiteral("vldesc")));
        // With nothing to place, linhaDoDesconto and its row locks are skipped.
        const qint64 linhaDesconto = desconto.isZero() ? 0 : linhaDoDesconto(db, Plano{t.numped, 2}, tipos);

        ConclusaoPlano c;
        c.plano = Plano{t.numped, 2};
        c.codcli = t.codcli;
        c.codvendedor = t.codvendedor;
        c.substituidos = t.codrecs;
        c.condicao = condicaoTituloTroca();
        c.total = total;
        c.percComissao = percentualComissaoTroca(tt.comissao, total);
        c.aceitaCredito = t.aceitaCredito;
        c.tipoReceber = QStringLiteral("R");
        // A points line is spent from the customer's points under her turn, and recorded.
        c.saldoPontos = [](Database &d, qint64 codcli) { return saldoPontosTroca(d, codcli, true); };
        c.pedidoPromissoria = false;
        c.travaPedido = false;
        c.retipaPedidos = false;
        c.bordero = false;
        QString historico = RemoveAcentos(t.historico);
        // Accents are removed and single quotes turned into spaces before the text goes into every
        // line.
        historico.replace(QLatin1Char('\''), QLatin1Char(' '));
        // The lambdas capture this attempt's locals by reference; they are only valid while
        // concluiPlano runs below.
        c.colunas = [&](LancamentoReceber &lr, const Row &linha) {
            const Money valor = Money::fromDoubleCents(linha.number(QStringLiteral("valor")));
            const QDate vencimento = linha.value(QStringLiteral("dtvencimento")).toDate();
            // "N" only when the current billing date is today.
            lr.define(QStringLiteral("Acerto"), t.faturamentoAtual == hoje ? QStringLiteral("N") : QStringLiteral("S"));
            lr.define(QStringLiteral("dtfaturamento"), tt.ultimo.value(QStringLiteral("dtfaturamento")));
            lr.define(QStringLiteral("NumPedOrig"), tt.ultimo.value(QStringLiteral("NumPedOrig")));
            // A null date while the cash register is open, otherwise today.
            lr.define(QStringLiteral("cxencerrado"), t.caixaAberto ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(hoje));
            lr.define(QStringLiteral("StatusCH"), vencimento > hoje ? QStringLiteral("CP") : QStringLiteral("CA"));
            lr.define(QStringLiteral("historico"), historico);
            const Money descontoLinha =
                Money::fromDoubleCents(linha.number(QStringLiteral("vldesconto"))) +
                (linha.integer(QStringLiteral("codforma")) == linhaDesconto ? desconto : Money());
            lr.define(QStringLiteral("vldesc"), descontoLinha);
            // E.g. a line of 90.00 carrying 12.50 of discount gets a subtotal of 102.50.
            lr.define(QStringLiteral("vlsubtotal"), valor + descontoLinha);
            // The exact share of the titles' commission, not a product of the rounded percent.
            lr.define(QStringLiteral("vlcomissao"),
                      total.isZero() ? Money() : valor.mulDiv(tt.comissao.raw(), total.raw(), Money::Rounding::HalfEven, 4));
            // The account is the cash settlement's: a row left open keeps none.
            lr.define(QStringLiteral("codbanco"), QVariant(QMetaType(QMetaType::Int)));
            lr.define(QStringLiteral("codcaixa"), QVariant(QMetaType(QMetaType::Int)));
        };
        c.aposLinha = [&](Database &d, qint64 codrec, const Row &linha) {
            lancaLinhaTroca(d, codrec, tipos.value(linha.integer(QStringLiteral("codmoeda"))) == QLatin1String("D"), baixa);
        };
        // The first value fills SET with the exchange's order; the rest fill the IN list, one
        // placeholder each, for the titles' orders.
        c.aposLinhas = [&](Database &d, const QList<qint64> &) {
            QVariantList valores{t.numped};
            for (qint64 n : std::as_const(resultado.pedidos))
                valores.append(n);
            d.execute(QStringLiteral("UPDATE pedido SET PedidoComiss = ? WHERE numped IN (%1)")
                          .arg(QStringList(resultado.pedidos.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                      valores);
            if (t.numped > 0) // a stand-alone title has no order to release
                liberaComissaoTroca(d, t.numped);
        };
        // Commit comes only after every line and callback has succeeded; the result takes the new
        // codes only then.
        const ResultadoConclusao r = concluiPlano(db, c, quem);
        tx.commit();
        resultado.codrecs = r.codrecs;
        resultado.credito = r.credito;
        resultado.avisos = r.avisos;
        return resultado;
    });
}
