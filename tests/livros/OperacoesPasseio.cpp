/*
 * Drives one randomized walk over receivables, tills, vouchers, cards and payables, and keeps the
 * expected books beside the database. `opera` draws a customer and an index into `nomes` and
 * dispatches to one operation. Most operations pick a row with `sorteia` and read what the screen
 * would show with `ve`. They then call the application routine and, only once it returns, tell
 * `e.conta` what should have changed, so a `Recusa` thrown midway leaves the account untouched. A
 * few operations also store in `e.resposta` whether the call must pass, which `respostaErrada`
 * later judges. `sorteiaParametros` and `preparaPasseio` fix the shop's flags and seed the tables
 * before any step runs.
 */
#include "OperacoesPasseio.h"

#include "MovimentosPasseio.h"
#include "PasseioComum.h"

#include "ChequesProprios.h"
#include "Conciliacao.h"
#include "ControleCartoes.h"
#include "CreditosPlano.h"
#include "LancamentoAvulso.h"
#include "BaixaVerba.h"
#include "LojaLivros.h"
#include "ManutencaoTitulo.h"
#include "Orcamento.h"
#include "PontosConciliacao.h"
#include "Recusa.h"
#include "TrocaNumerarios.h"

#include <array>

namespace {

using L = LojaLivros;

// Used as the customer code of every allowance title in `avulso`, and registered in `cadcliente`
// by `preparaPasseio` so those titles have a customer row.
constexpr qint64 Fornecedor = L::Fornecedor; // also registered as a customer, for allowances
// The same code is inserted into `cadcontagerencial`, written into `contaverbafornec`, given to
// each allowance title and credited as revenue once the allowance is settled, so all four must
// agree.
constexpr qint64 ContaVerba = 306;
// `opera` draws one of these three with equal odds for every step, whether or not the operation
// uses it.
const qint64 clientes[] = {L::Maria, L::Jose, L::Lia};

// What the screen shows of a receivable before the operator types: its amount, customer, order,
// tender kind, branch and due date. Nothing when another station took the row since it was drawn
// (planned, conciliated, exchanged or reversed it): the operator finds it gone.
struct Visto {
    // Read from `vlliq`, a decimal column, through `fromDoubleCents`; later steps compare it with
    // what the routines themselves read.
    Money valor;
    qint64 codcli = 0, numped = 0, filial = 0;
    QString tipo;
    QDate vencimento;
};
// The LEFT JOIN keeps the row when its tender has no `cadmoeda` entry; `tipo` is then empty
// instead of the receivable vanishing. The result is nullopt only when no row has this `codrec`
// any more.
std::optional<Visto> ve(Database &db, qint64 codrec)
{
    const std::optional<Row> r =
        db.row(QStringLiteral("SELECT c.vlliq, c.codcli, c.numped, c.codfilial, IFNULL(m.tipo, '') tipo, c.dtvencimento"
                              " FROM contasreceber c LEFT JOIN cadmoeda m ON m.codmoeda = c.moeda WHERE c.codrec = ?"),
               {codrec});
    if (!r)
        return std::nullopt;
    return Visto{Money::fromDoubleCents(r->number(QStringLiteral("vlliq"))), r->integer(QStringLiteral("codcli")),
                 r->integer(QStringLiteral("numped")), r->integer(QStringLiteral("codfilial")),
                 r->text(QStringLiteral("tipo")), r->value(QStringLiteral("dtvencimento")).toDate()};
}

// Returns whatever `nada` returns for the step, with the key in the message, so a vanished row
// counts as nothing done rather than as a failure.
QString levado(Estacao &e, qint64 codrec)
{
    return nada(e, QStringLiteral("lançamento %1 levado por outra estação").arg(codrec));
}

// Maps a tender code to the kind under which the account keeps open balances and movements. Every
// code not listed falls through to "PR", so a promissory line and any unknown tender land in the
// same bucket.
QString tipoDe(qint64 moeda)
{
    switch (moeda) {
    case L::Dinheiro:
        return QStringLiteral("D");
    case L::Cheque:
        return QStringLiteral("CH");
    case L::Visa:
        return QStringLiteral("CC");
    case L::Pontos:
        return QStringLiteral("PO");
    default:
        return QStringLiteral("PR");
    }
}

// A line typed into a plan, conciliation or exchange, as the account keeps it: cash into the
// station's till, points spent, any other tender owed by the customer; a cheque by its key.
void registraLinhas(Estacao &e, qint64 codcli, const QList<L::Linha> &linhas, bool movimento)
{
    // Each line is booked by tender: cash raises the station's till, while every other tender,
    // points and cheques included, raises the customer's open balance under its kind at the
    // station's branch.
    for (const L::Linha &l : linhas) {
        const QString tipo = tipoDe(l.moeda);
        if (l.moeda == L::Dinheiro)
            e.conta.caixa(filial(e), l.valor);
        else
            e.conta.aberto(codcli, tipo, filial(e), l.valor);
        // Points are booked twice: as an open balance above and as points spent by the customer
        // here.
        if (l.moeda == L::Pontos)
            e.conta.pontos(codcli, l.valor);
        // The cheque just written is found by its number, taking the highest `codrec` that carries
        // it. The lookup relies on `numeroCheque` giving each line of the walk its own number.
        if (l.moeda == L::Cheque)
            e.conta.cheque(e.db
                               .scalar(QStringLiteral("SELECT MAX(codrec) FROM contasreceber WHERE moeda = ?"
                                                      " AND NumCheque = ?"),
                                       {int(L::Cheque), l.cheque})
                               .toLongLong(),
                           l.valor);
        // Only the exchange at the receivables desk passes true. `planeja` passes false, so a
        // plan's lines make no till movement in the account.
        if (movimento)
            e.conta.movimento(filial(e), e.hoje, QLatin1Char('R'), tipo, l.valor);
    }
}

// A cheque number no other line of the walk has.
QString numeroCheque(const Estacao &e, int i)
{
    return QString::number(100000 + e.passo * 10 + i);
}

// The lines of an amount: one to three parts in the given tenders, the last taking the rest.
QList<L::Linha> linhasDe(Estacao &e, Money total, const QList<qint64> &moedas, int maximo = 3)
{
    QList<L::Linha> linhas;
    Money resto = total;
    // One to `maximo` parts; with the default 3, `n` is 1, 2 or 3.
    const int n = 1 + int(e.rng.bounded(quint32(maximo)));
    // The loop can stop before `n` parts when a random part has already taken the whole rest, so
    // no zero-value line is written.
    for (int i = 0; i < n && resto > Money(); ++i) {
        // `raw()/100` is the amount in cents, as in the file's other cent conversions. A non-last
        // part is 1 to all of the remaining cents, so the rest never goes negative. Example: 30,00
        // in two parts gives a first part drawn from 0,01 to 30,00, say 12,00, and a last part of
        // 18,00.
        const Money parte =
            i == n - 1 ? resto : Money::fromCents(qint64(e.rng.bounded(quint32(resto.raw() / 100))) + 1);
        const qint64 moeda = moedas.at(int(e.rng.bounded(quint32(moedas.size()))));
        linhas << L::Linha{moeda, parte,
                           moeda == L::Promissoria ? e.hoje.addDays(int(e.rng.bounded(3)) - 2) : e.hoje,
                           numeroCheque(e, i)};
        resto -= parte;
    }
    return linhas;
}

} // namespace

qint64 fatura(Estacao &e, qint64 numped, Money troca)
{
    // In the walk's turn: which items a commission payment takes depends on it.
    return e.conta.naVez([&] {
        // `L::fatura` returns the key of the pending total it creates. The account records it with
        // the trade-in value taken, so later steps can find the order's pending total.
        const qint64 codrec = L::fatura(e.db, numped, e.usuario);
        e.conta.faturado(numped, codrec, troca);
        return codrec;
    });
}

namespace {

// A plan of a pending total in the lines, recorded once completed.
void planeja(Estacao &e, qint64 numped, qint64 codrec, const QList<L::Linha> &linhas)
{
    // Read from the order because open balances are kept by customer, and callers hand over only
    // the order and its pending key.
    const qint64 codcli =
        e.db.scalar(QStringLiteral("SELECT codcli FROM pedido WHERE numped = ?"), {numped}).toLongLong();
    // The plan is written first, and the pending total is marked planned before its lines are
    // booked. A `Recusa` from `L::plano` therefore leaves the account as it was.
    L::plano(e.db, numped, codrec, linhas, e.usuario);
    e.conta.planejado(codrec);
    registraLinhas(e, codcli, linhas, false);
}

qint64 venda(Estacao &e, qint64 codcli, const QList<std::pair<qint64, int>> &itens)
{
    // The expected value is built here rather than read back: 50,00 for each Filtro and 30,00 for
    // anything else. Two Pastilhas, for example, give 60,00.
    const qint64 numped = L::venda(e.db, e.usuario, codcli, itens);
    Money valor;
    for (const auto &[codprod, qt] : itens)
        valor += reais(codprod == L::Filtro ? 5000 : 3000).times(qt);
    e.conta.pedido(numped, codcli, valor);
    return numped;
}

// Matches pending totals of one branch: installment '0', invoiced, still in an open till and
// positive. Any `extra` is appended after the branch filter, so its placeholders follow
// `codfilial` in the argument list.
QString pendenteDaFilial(const QString &extra = {})
{
    return QStringLiteral("SELECT codrec chave FROM contasreceber WHERE parcela = '0' AND codfilial = ?"
                          " AND dtfaturamento IS NOT NULL AND cxencerrado IS NULL AND vlliq > 0") +
           extra;
}

// ---- The operations.

QString vendaParcelada(Estacao &e, qint64 codcli)
{
    // One to three units of a single product, Filtro or Pastilha with equal odds.
    const qint64 numped =
        venda(e, codcli, {{e.rng.bounded(2) ? L::Filtro : L::Pastilha, 1 + int(e.rng.bounded(3))}});
    const qint64 codrec = fatura(e, numped);
    // Now and then the customer comes back to the cashier later: the pending total waits.
    if (e.rng.bounded(4) == 0)
        return QStringLiteral("venda %1 faturada, pendente").arg(numped);
    const std::optional<Visto> v = ve(e.db, codrec);
    // Another station may have planned or reversed the total between the invoicing and this read.
    if (!v)
        return QStringLiteral("venda %1 faturada, o pendente levado por outra estação").arg(numped);
    // Points are left out here: they have their own operations.
    const QList<L::Linha> linhas = linhasDe(e, v->valor, {L::Dinheiro, L::Cheque, L::Visa, L::Promissoria});
    planeja(e, numped, codrec, linhas);
    return QStringLiteral("venda %1 faturada e parcelada em %2 linhas").arg(numped).arg(linhas.size());
}

QString vendaComDesconto(Estacao &e, qint64 codcli)
{
    // Calls `L::venda` directly instead of `venda`, because the account must record the discount
    // with the order. One Pastilha makes the 30,00 recorded below.
    const qint64 numped = L::venda(e.db, e.usuario, codcli, {{L::Pastilha, 1}});
    // A discount granted at the counter, now and then one above the order, which the invoicing
    // must refuse.
    Money desconto;
    if (e.rng.bounded(2)) {
        // Three times in four the discount is 5,00. Otherwise it is 100,00, which is above the
        // 30,00 order.
        desconto = e.rng.bounded(4) ? reais(500) : reais(10000);
        e.db.execute(QStringLiteral("INSERT INTO caddescconcedido (numped, Valor) VALUES (?, ?)"),
                     {numped, desconto.toDouble()});
    }
    e.conta.pedido(numped, codcli, reais(3000), desconto);
    fatura(e, numped);
    return QStringLiteral("venda %1 faturada, pendente").arg(numped);
}

QString parcelaPendente(Estacao &e)
{
    // Settles a pending total of the station's branch in a single cash line for its whole value.
    const qint64 codrec = sorteia(e, pendenteDaFilial(), {filial(e)});
    if (!codrec)
        return nada(e, QStringLiteral("nada a parcelar"));
    const std::optional<Visto> v = ve(e.db, codrec);
    if (!v)
        return levado(e, codrec);
    planeja(e, v->numped, codrec, {{L::Dinheiro, v->valor, e.hoje}});
    return QStringLiteral("pendente %1 parcelado em dinheiro").arg(codrec);
}

QString pontosNoPendente(Estacao &e)
{
    const qint64 codrec = sorteia(e, pendenteDaFilial(), {filial(e)});
    if (!codrec)
        return nada(e, QStringLiteral("nenhum pendente para pontos"));
    const std::optional<Visto> v = ve(e.db, codrec);
    if (!v)
        return levado(e, codrec);
    // Read before any change, so that `respostaErrada` can tell this operation's own changes from
    // those of other stations.
    const int mudancas = e.conta.mudancas(v->codcli);
    LimitesPontos l;
    try {
        // A row that is no longer a pending total makes `limitesAproveitamento` throw, and that is
        // treated like a row taken by another station.
        l = limitesAproveitamento(e.db, codrec, filial(e));
    } catch (const Recusa &) {
        return levado(e, codrec); // no longer a pending total
    }
    // 1,00, the whole balance or a cent beyond it; one the order's 20 % refuses (its own rule) is
    // not tried.
    const auto cabe = [&](Money valor) {
        try {
            confereVinteporCento(l.aproveitado + valor, l.original);
            return valor > Money();
        } catch (const Recusa &) {
            return false;
        }
    };
    Money valor = reais(100);
    // The candidates are 1,00, the whole balance, or the balance plus a cent. When the drawn one
    // fails `cabe`, the step falls back to 1,00.
    const Money opcoes[] = {reais(100), l.saldo, l.saldo + reais(1)};
    if (const Money outro = opcoes[e.rng.bounded(3)]; cabe(outro))
        valor = outro;
    // Within the balance it must go through, beyond it be refused.
    if (cabe(valor))
        e.resposta = Resposta{valor <= l.saldo,
                              QStringLiteral("resgate de %1 de pontos com saldo de %2 no pendente %3 deve %4")
                                  .arg(valor.toString(), l.saldo.toString())
                                  .arg(codrec)
                                  .arg(valor <= l.saldo ? QStringLiteral("passar") : QStringLiteral("ser recusado")),
                              v->codcli, mudancas, 1};
    // The account is told only after `aproveitaPontos` returns; a refusal leaves it as it was.
    aproveitaPontos(e.db, codrec, valor, filial(e), e.usuario, L::login(e.usuario));
    e.conta.pontosNoPendente(codrec, valor);
    return QStringLiteral("%1 de pontos no pendente %2").arg(valor.toString()).arg(codrec);
}

// The invoicing reversed; then the order invoiced again, cancelled, or left in the order list.
// `anterior`: a pending total a closing of an earlier day left behind.
QString estorna(Estacao &e, bool anterior)
{
    // For `anterior`, only totals invoiced before today match, and the date joins the branch in
    // the argument list to fill the second placeholder.
    const qint64 codrec = sorteia(e, pendenteDaFilial(anterior ? QStringLiteral(" AND dtfaturamento < ?") : QString()),
                                  anterior ? QVariantList{filial(e), e.hoje} : QVariantList{filial(e)});
    if (!codrec)
        return nada(e, QStringLiteral("nada a estornar"));
    const std::optional<Visto> visto = ve(e.db, codrec);
    if (!visto)
        return levado(e, codrec);
    const Visto &v = *visto;
    // The check runs outside the account's turn. Only the reversal and its recording are
    // serialized, so no payment can interleave between the two.
    verificaEstorno(e.db, v.numped, codrec);
    e.conta.naVez([&] {
        EstornarLancamento(e.db, v.numped, codrec);
        e.conta.estornado(codrec);
    });
    // A trade-in customer's orders are invoiced by their own station only.
    const bool daTroca = v.codcli >= 13;
    // A draw of 2, or of 0 for a trade-in customer, leaves the reversed order in the list.
    switch (e.rng.bounded(3)) {
    case 0:
        if (!daTroca) {
            fatura(e, v.numped);
            return QStringLiteral("pedido %1 estornado e faturado de novo").arg(v.numped);
        }
        break;
    case 1:
        cancelaNaJanela(e, v.numped);
        return QStringLiteral("pedido %1 estornado e cancelado").arg(v.numped);
    }
    return QStringLiteral("pedido %1 estornado").arg(v.numped);
}

QString abertoEm(qint64 moeda)
{
    // Matches open installments (not the pending '0') that are invoiced and positive in one
    // tender. The tender is inlined as a number, so callers' extra placeholders start at the first
    // `?`.
    return QStringLiteral("SELECT codrec chave FROM contasreceber WHERE moeda = %1 AND dtquitacao IS NULL"
                          " AND parcela <> '0' AND vlliq > 0 AND dtfaturamento IS NOT NULL")
        .arg(moeda);
}

QString quitaTotal(Estacao &e)
{
    PedidoBaixa b;
    // Bank 1 is the bank every settlement in this walk uses.
    b.codrec = sorteia(e, abertoEm(L::Promissoria));
    b.banco = 1;
    if (!b.codrec)
        return nada(e, QStringLiteral("nenhuma promissória"));
    const std::optional<Visto> visto = ve(e.db, b.codrec);
    if (!visto)
        return levado(e, b.codrec);
    const Visto &v = *visto;
    // Carries the amount the screen showed, so the routine can compare it with the row as it
    // stands now.
    b.valorVisto = v.valor;
    baixaTitulo(e.db, b, L::quemBaixa(e.usuario));
    // The open balance is closed under the title's own branch, while the cash enters the till of
    // the station that settled it; the two can differ.
    e.conta.aberto(v.codcli, v.tipo, v.filial, Money() - v.valor);
    e.conta.caixa(filial(e), v.valor);
    e.conta.movimento(filial(e), e.hoje, QLatin1Char('R'), v.tipo, v.valor);
    return QStringLiteral("título %1 quitado").arg(b.codrec);
}

QString quitaEmParte(Estacao &e)
{
    PedidoParcial p;
    p.codrec = sorteia(e, abertoEm(L::Promissoria));
    if (!p.codrec)
        return nada(e, QStringLiteral("nenhuma promissória"));
    const std::optional<Visto> visto = ve(e.db, p.codrec);
    if (!visto)
        return levado(e, p.codrec);
    const Visto &v = *visto;
    p.valorVisto = v.valor;
    // Half the value in cents, at least one cent: a title of 40,00 receives 20,00 and one of 0,01
    // receives 0,01.
    p.recebido = Money::fromCents(std::max<qint64>(1, v.valor.raw() / 200));
    p.moedaRecebimento = e.rng.bounded(2) ? L::Cheque : L::Dinheiro;
    p.banco = 1;
    quitaParcial(e.db, p, L::quemBaixa(e.usuario));
    e.conta.aberto(v.codcli, v.tipo, v.filial, Money() - p.recebido);
    if (p.moedaRecebimento == L::Dinheiro)
        e.conta.caixa(filial(e), p.recebido);
    else
        e.conta.cheque(p.codrec, p.recebido);
    e.conta.movimento(filial(e), e.hoje, QLatin1Char('R'), v.tipo, p.recebido);
    return QStringLiteral("título %1 quitado em parte").arg(p.codrec);
}

QString quitaComJuros(Estacao &e)
{
    // Only titles whose due date has already passed.
    const qint64 codrec = sorteia(e, abertoEm(L::Promissoria) + QStringLiteral(" AND dtvencimento < ?"), {e.hoje});
    if (!codrec)
        return nada(e, QStringLiteral("nenhum título em atraso"));
    const std::optional<Visto> visto = ve(e.db, codrec);
    if (!visto)
        return levado(e, codrec);
    const Visto &v = *visto;
    // The charge parameters of the station's branch; the row is dereferenced without a check.
    const Row par = *e.db.row(QStringLiteral("SELECT * FROM cadparametos WHERE CodFilial = ?"), {filial(e)});
    PedidoBaixaJuros j;
    j.codrec = codrec;
    j.valorVisto = v.valor;
    // The charges are computed for the days late. A title due three days before `hoje` gives 3,
    // and the expected receipt is the total those charges give.
    j.recebido = encargosDoTitulo(par, j.valorVisto, int(v.vencimento.daysTo(e.hoje))).total();
    // Now and then a tenth typed for the whole, which must not settle the title.
    if (e.rng.bounded(3) == 0)
        j.recebido = Money::fromCents(std::max<qint64>(1, j.recebido.raw() / 1000));
    j.banco = 1;
    // The account lines below run only when `baixaComJuros` returns, and they then close the
    // title's whole value.
    baixaComJuros(e.db, j, L::quemBaixa(e.usuario));
    e.conta.aberto(v.codcli, v.tipo, v.filial, Money() - v.valor);
    e.conta.caixa(filial(e), j.recebido);
    e.conta.movimento(filial(e), e.hoje, QLatin1Char('R'), v.tipo, j.recebido);
    return QStringLiteral("título %1 quitado com juros").arg(codrec);
}

QString sangria(Estacao &e)
{
    DadosMovimento d = L::movimento(e.usuario, reais(500), QStringLiteral("SANGRIA"));
    // Every till entry in the walk is stamped at noon of the walk's day.
    const qint64 s = abreSangria(e.db, L::quemLanca(e.usuario), QDateTime(e.hoje, QTime(12, 0)));
    if (e.rng.bounded(2)) {
        // A cheque of this branch still in an open till and in no cash-out yet.
        const qint64 cheque = sorteia(e,
                                      QStringLiteral("SELECT codrec chave FROM contasreceber WHERE moeda = ?"
                                                     " AND codfilial = ? AND cxencerrado IS NULL"
                                                     " AND IFNULL(codsangria, 0) = 0"),
                                      {int(L::Cheque), filial(e)});
        d.cheque = true;
        // `marcaCheque` runs only when a cheque was drawn. Either miss leads to a save with no
        // cheque marked.
        if (!cheque || !marcaCheque(e.db, s, cheque)) {
            // Saved with no cheque taken: refused, and the entry given up.
            try {
                salvaSangria(e.db, s, d, filial(e));
            } catch (const Recusa &) {
                // The opened entry is discarded before the refusal goes on to the caller, so no
                // half-made cash-out stays behind.
                descartaSangria(e.db, s);
                throw;
            }
            // When the save unexpectedly passes, the account is left untouched.
            return QStringLiteral("sangria de cheque %1 sem cheque").arg(s);
        }
        // A cheque cash-out takes no cash: the till stays as it is, and the movement carries the
        // cheque's value as the account knows it.
        d.valor = Money();
        salvaSangria(e.db, s, d, filial(e));
        e.conta.movimento(filial(e), e.hoje, QLatin1Char('S'), QString(), e.conta.valorCheque(cheque));
        return QStringLiteral("sangria de cheque %1").arg(s);
    }
    salvaSangria(e.db, s, d, filial(e));
    // A cash-out of 5,00 takes that amount from the station's till.
    e.conta.caixa(filial(e), Money() - d.valor);
    e.conta.movimento(filial(e), e.hoje, QLatin1Char('S'), QString(), d.valor);
    return QStringLiteral("sangria de 5,00");
}

QString abastecimento(Estacao &e)
{
    // A till top-up of 20,00, added to the till and recorded as an 'A' movement.
    salvaAbastecimento(e.db, L::movimento(e.usuario, reais(2000), QStringLiteral("TROCO")), L::quemLanca(e.usuario),
                       QDateTime(e.hoje, QTime(12, 0)));
    e.conta.caixa(filial(e), reais(2000));
    e.conta.movimento(filial(e), e.hoje, QLatin1Char('A'), QString(), reais(2000));
    return QStringLiteral("abastecimento de 20,00");
}

QString creditoCliente(Estacao &e, qint64 codcli)
{
    if (e.rng.bounded(2)) {
        // The administrator's advance: the cash taken and the credit granted.
        gravaCredito(e.db, {QString::number(codcli), QStringLiteral("10,00"), QStringLiteral("ADIANTAMENTO")},
                     filial(e), e.usuario);
        e.conta.adiantamento(codcli, reais(1000));
        e.conta.caixa(filial(e), reais(1000));
        return QStringLiteral("crédito de 10,00 ao cliente %1").arg(codcli);
    }
    // Any open positive credit of the customer, paired below with an open promissory title of hers
    // worth at least 10.
    const qint64 cred = sorteia(e,
                                QStringLiteral("SELECT CodCred chave FROM credcli WHERE DtBaixaCredito IS NULL"
                                               " AND valor > 0 AND codcli = ?"),
                                {codcli});
    const qint64 codrec = sorteia(e, abertoEm(L::Promissoria) + QStringLiteral(" AND codcli = ? AND vlliq >= 10"),
                                  {codcli});
    if (!cred || !codrec)
        return nada(e, QStringLiteral("nenhum crédito a usar"));
    const std::optional<Visto> visto = ve(e.db, codrec);
    if (!visto)
        return levado(e, codrec);
    const Visto &v = *visto;
    aproveitaCredito(e.db, codrec, cred, L::quemBaixa(e.usuario));
    // The account takes 10,00 from both the credit and the title's open balance.
    e.conta.credito(codcli, reais(-1000));
    e.conta.aberto(codcli, v.tipo, v.filial, reais(-1000));
    return QStringLiteral("crédito %1 usado no título %2").arg(cred).arg(codrec);
}

// A voucher of 25,00 given to Pedro, or an open one paid back: one given here, or one of an
// employee sale. In the account's turn, so a voucher is paid back only once its value is recorded.
QString vale(Estacao &e)
{
    return e.conta.naVez([&] {
        const QuemVale q{QString::number(e.usuario), L::login(e.usuario), QStringLiteral("1")};
        // Any unpaid voucher, whoever gave it.
        const qint64 vale = sorteia(e, QStringLiteral("SELECT codvale chave FROM vale WHERE quitado = 'N'"));
        if (vale && e.rng.bounded(2)) {
            quitaVale(e.db, vale, q);
            // The value paid back is the one the account recorded when the voucher was given. That
            // is why this runs in the account's turn.
            e.conta.receita(L::ContaVale, e.conta.valorVale(vale));
            return QStringLiteral("vale %1 de %2 quitado").arg(vale).arg(e.conta.valorVale(vale).toString());
        }
        // A new voucher of 25,00 to Pedro, due in five days, with its dates typed as dd/MM/yyyy
        // text.
        const qint64 codvale = incluiVale(e.db,
                                          {QString::number(L::Pedro), e.hoje.addDays(5).toString(QStringLiteral("dd/MM/yyyy")),
                                           QStringLiteral("25,00"), QStringLiteral("VALE")},
                                          q, e.hoje);
        e.conta.vale(codvale, reais(2500));
        // Booked in the same two-value shape as a payable entered and paid at once in
        // `contaPagar`.
        e.conta.conta(reais(2500), reais(2500));
        return QStringLiteral("vale %1 de 25,00").arg(codvale);
    });
}

QString cartao(Estacao &e)
{
    // Any open card installment, from any branch.
    const qint64 codrec = sorteia(e, abertoEm(L::Visa));
    if (!codrec)
        return nada(e, QStringLiteral("nenhum cartão"));
    const std::optional<Visto> visto = ve(e.db, codrec);
    if (!visto)
        return levado(e, codrec);
    const Visto &v = *visto;
    quitaCartao(e.db, codrec, L::quemPorta(e.usuario));
    // 2,5 % of the gross, the net cut to cents.
    const qint64 bruto = v.valor.raw() / 100;
    const Money taxa = Money::fromCents(bruto - bruto * 975 / 1000);
    e.conta.aberto(v.codcli, v.tipo, v.filial, Money() - v.valor);
    // The fee is booked both as a card fee and as an account entry paid at once.
    e.conta.taxaCartao(taxa);
    e.conta.conta(taxa, taxa);
    return QStringLiteral("cartão %1 baixado, taxa %2").arg(codrec).arg(taxa.toString());
}

// The tender exchange at the receivables desk: one to three open titles of a customer's orders
// (partly settled ones, of two orders, closed by an earlier till among them), now and then a
// global discount, into cash, a promissory note and now and then points. The customer drawn has
// none open: one who has comes to the desk, when there is one.
QString trocaNumerarios(Estacao &e, qint64 codcli)
{
    // Shared by the queries below: open invoiced installments of an order (`numped` > 0) in one
    // tender.
    const QString abertosDe = QStringLiteral(
        " FROM contasreceber WHERE dtquitacao IS NULL AND parcela <> '0' AND vlliq > 0 AND dtfaturamento IS NOT NULL"
        " AND moeda = ? AND numped > 0");
    // When the drawn customer has nothing open, three times in four a customer who does is drawn
    // instead. If there is none, the original customer stays.
    if (e.rng.bounded(4) && !e.db.row(QStringLiteral("SELECT codrec") + abertosDe + QStringLiteral(" AND codcli = ?"),
                                      {int(L::Promissoria), codcli}))
        if (const qint64 outro =
                sorteia(e, QStringLiteral("SELECT DISTINCT codcli chave") + abertosDe, {int(L::Promissoria)}))
            codcli = outro;
    // Counted after the customer is settled, since that is the customer the prediction is about.
    const int mudancas = e.conta.mudancas(codcli);
    QList<qint64> codrecs;
    const QList<Row> abertos =
        e.db.rows(QStringLiteral("SELECT codrec") + abertosDe + QStringLiteral(" AND codcli = ? ORDER BY codrec"),
                  {int(L::Promissoria), codcli});
    // Now and then, and whenever none is open, one of the customer's settled titles among them, as
    // if settled at another station after the window listed it open: only open titles are
    // exchanged, so the exchange is refused.
    const qint64 quitado =
        abertos.isEmpty() || e.rng.bounded(4) == 0
            ? sorteia(e,
                      QStringLiteral("SELECT codrec chave FROM contasreceber WHERE codcli = ? AND dtquitacao IS NOT NULL"
                                     " AND parcela <> '0' AND vlliq > 0 AND dtfaturamento IS NOT NULL AND numped > 0"),
                      {codcli})
            : 0;
    if (abertos.isEmpty() && !quitado)
        return nada(e, QStringLiteral("nenhum título a trocar"));
    if (!abertos.isEmpty()) {
        // One to three titles, and never more than are open.
        const int n = 1 + int(e.rng.bounded(quint32(std::min<qsizetype>(3, abertos.size()))));
        // The titles form a contiguous run in `codrec` order. With 5 open and `n` 3, the start is
        // 0, 1 or 2, so the run stays in the list.
        const int inicio = int(e.rng.bounded(quint32(abertos.size() - n + 1)));
        for (int i = inicio; i < inicio + n; ++i)
            codrecs << abertos.at(i).integer(QStringLiteral("codrec"));
    }
    // The settled title is appended after the open ones. The window's open-title check runs only
    // when every title is open.
    if (quitado)
        codrecs << quitado;
    else
        confereTitulosAbertos(e.db, codrecs);
    // The titles are read as the exchange reads them before the screen values are taken, so the
    // sum matches the window's.
    const TitulosTroca lidos = leTitulosTroca(e.db, codrecs);
    QList<Visto> vistos;
    for (qint64 c : codrecs) {
        const std::optional<Visto> v = ve(e.db, c);
        if (!v)
            return levado(e, c);
        vistos << *v;
    }
    // The first title supplies the order, salesperson and invoicing date for the whole exchange.
    const std::optional<Row> primeiro =
        e.db.row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {codrecs.first()});
    if (!primeiro)
        return levado(e, codrecs.first());
    const Row &atual = *primeiro;
    Troca t;
    t.numped = atual.integer(QStringLiteral("numped"));
    t.codcli = codcli;
    t.codvendedor = atual.integer(QStringLiteral("CodVendedor"));
    t.faturamentoAtual = atual.value(QStringLiteral("dtfaturamento")).toDate();
    t.historico = QStringLiteral("TROCA");
    t.codrecs = codrecs;
    // A global discount of 1,00, given only when the titles sum above 2,00, so the total stays
    // positive.
    if (e.rng.bounded(3) == 0 && lidos.soma > reais(200))
        t.desconto = reais(100);
    t.conta = 1;
    t.caixaAberto = true;
    const Money total = totalTroca(lidos.soma, t.desconto);
    QList<L::Linha> linhas;
    Money resto = total;
    // The lines always cover the total. Points, when used, take 1,00 first; cash takes half the
    // rest in cents; a promissory note due in 30 days takes what remains. Example: 50,00 becomes
    // 1,00 in points, 24,50 in cash and 24,50 in the note.
    if (e.rng.bounded(3) == 0 && resto > reais(100)) {
        linhas << L::Linha{L::Pontos, reais(100), e.hoje};
        resto -= reais(100);
    }
    if (e.rng.bounded(2) && resto > reais(100)) {
        const Money dinheiro = Money::fromCents(resto.raw() / 200);
        linhas << L::Linha{L::Dinheiro, dinheiro, e.hoje};
        resto -= dinheiro;
    }
    linhas << L::Linha{L::Promissoria, resto, e.hoje.addDays(30)};
    // Open titles only, the lines covering the total, points within the balance: it must go through
    // (the lines written below and, refused, removed again are its own two changes).
    const bool pontos = linhas.first().moeda == L::Pontos;
    // Pass is predicted only with no settled title among them and, when points lead, with a points
    // balance that covers that line.
    if (!quitado && (!pontos || saldoPontosTroca(e.db, codcli) >= linhas.first().valor)) {
        QStringList chaves;
        for (qint64 c : codrecs)
            chaves << QString::number(c);
        e.resposta = Resposta{true,
                              QStringLiteral("troca dos títulos em aberto %1 (%2) por linhas que cobrem %3 deve passar")
                                  .arg(chaves.join(QLatin1Char(',')), lidos.soma.toString(), total.toString()),
                              codcli, mudancas + 2, 0};
    }
    // Called before writing and again on the refusal path; the successful path makes only this one
    // call.
    e.conta.linhasDeTroca(codcli);
    try {
        for (const L::Linha &l : linhas) {
            EntradaPlano en;
            // Each line goes under plan kind 2 of the first title's order, the same key
            // `excluiPlano` removes when the exchange is refused.
            en.plano = Plano{t.numped, 2};
            en.codmoeda = l.moeda;
            en.valor = l.valor;
            en.vencimento = l.vencimento;
            en.codfilial = filial(e);
            en.codcli = codcli;
            GeraParcelas(e.db, en);
        }
        FinalizaTroca(e.db, t, L::quemConclui(e.usuario), L::quemPorta(e.usuario));
    } catch (const Recusa &) {
        // Given up: the exchange's lines go with the window. Until now another exchange of hers
        // met them, so one that read her changes after they were announced is told they changed.
        excluiPlano(e.db, Plano{t.numped, 2});
        e.conta.linhasDeTroca(codcli);
        throw;
    }
    // After success, every exchanged title's screen value leaves the open balances. The lines are
    // then booked with till movements, unlike a plan.
    for (const Visto &v : vistos)
        e.conta.aberto(v.codcli, v.tipo, v.filial, Money() - v.valor);
    registraLinhas(e, codcli, linhas, true);
    return QStringLiteral("troca de %1 títulos (%2) por %3 linhas, desconto %4")
        .arg(codrecs.size())
        .arg(lidos.soma.toString())
        .arg(linhas.size())
        .arg(t.desconto.toString());
}

QString ordemServico(Estacao &e, qint64 codcli)
{
    // Priced as 50,00 for the Filtro plus 30,00 per Pastilha, so two Pastilhas give 110,00.
    const int pastilhas = 1 + int(e.rng.bounded(2));
    const qint64 numped = abreOrdem(e, codcli, {{L::Filtro, 1.0}, {L::Pastilha, double(pastilhas)}}, L::Carlos);
    e.conta.pedido(numped, codcli, reais(5000 + 3000 * pastilhas));
    const qint64 codrec = fatura(e, numped);
    const std::optional<Visto> v = ve(e.db, codrec);
    if (!v)
        return QStringLiteral("ordem de serviço %1 faturada, o pendente levado por outra estação").arg(numped);
    // The whole pending total goes in one line, cash or card with equal odds.
    planeja(e, numped, codrec, {{e.rng.bounded(2) ? L::Dinheiro : L::Visa, v->valor, e.hoje}});
    return QStringLiteral("ordem de serviço %1 faturada").arg(numped);
}

QString vendaComTroca(Estacao &e)
{
    // The customer brings goods in trade (recorded by the trade-in desk), then buys.
    const qint64 codcli = clienteDaTroca(e.usuario);
    // A trade-in of 5,00, 10,00, 15,00 or 20,00.
    const Money valor = reais(500 * (1 + e.rng.bounded(4)));
    e.db.execute(QStringLiteral("INSERT INTO pedidotroca (codcli, valor, NumPedUsado) VALUES (?, ?, ?)"),
                 {codcli, valor.toDouble(), 100000 + e.passo});
    e.conta.troca(codcli, valor);
    const qint64 numped = venda(e, codcli, {{L::Filtro, 1}});
    // Every trade-in of the customer waiting is taken, when the order covers them.
    const Money esperando = e.conta.trocaEsperando(codcli);
    const qint64 codrec = fatura(e, numped, esperando <= reais(5000) ? esperando : Money());
    // A zero `codrec` means no pending total is left to plan; only a remaining one is settled in
    // cash.
    if (const std::optional<Visto> v = codrec ? ve(e.db, codrec) : std::nullopt)
        planeja(e, numped, codrec, {{L::Dinheiro, v->valor, e.hoje}});
    return QStringLiteral("venda %1 com troca").arg(numped);
}

// The conciliation at the cashier: the customer's pending totals picked (or all of them) replaced
// by one plan on the current row's order; before the lines, now and then one of the customer's
// credits taken off the current row.
QString conciliacao(Estacao &e)
{
    const qint64 atualRec = sorteia(e, pendenteDaFilial(), {filial(e)});
    if (!atualRec)
        return nada(e, QStringLiteral("nenhum pendente a conciliar"));
    const std::optional<Row> linha =
        e.db.row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {atualRec});
    if (!linha)
        return levado(e, atualRec);
    const Row &atual = *linha;
    const qint64 codcli = atual.integer(QStringLiteral("codcli"));
    const bool selecionados = e.rng.bounded(2);
    QList<qint64> escolhidos{atualRec};
    if (selecionados)
        for (const Row &r : e.db.rows(QStringLiteral("SELECT codrec FROM contasreceber WHERE codcli = ? AND parcela = '0'"
                                                     " AND dtquitacao IS NULL AND codrec <> ? AND vlliq > 0"
                                                     " ORDER BY codrec LIMIT 2"),
                                      {codcli, atualRec}))
            if (e.rng.bounded(2))
                escolhidos << r.integer(QStringLiteral("codrec"));
    const PendentesConciliacao p =
        selecionados ? pendentesSelecionados(e.db, escolhidos) : pendentesDoCliente(e.db, codcli);
    Conciliacao c = conciliacaoDe(atual, p);
    // The selection may have lost every row to other stations, and then nothing is conciliated.
    if (c.pendentes.isEmpty())
        return nada(e, QStringLiteral("nenhum pendente a conciliar"));
    QuemConclui quem = L::quemConclui(e.usuario);
    Money total = p.total;
    QString credito;
    // A credit of exactly 10,00 is used only when all of the customer's totals are conciliated,
    // and it lowers the total the lines must cover.
    if (!selecionados && e.rng.bounded(2)) {
        const qint64 cred = sorteia(e,
                                    QStringLiteral("SELECT CodCred chave FROM credcli WHERE DtBaixaCredito IS NULL"
                                                   " AND valor = 10 AND codcli = ?"),
                                    {codcli});
        if (cred) {
            aproveitaCreditoConciliacao(e.db, c, atualRec, cred, quem);
            e.conta.creditoNoPendente(atualRec, codcli, reais(1000));
            total -= reais(1000);
            credito = QStringLiteral(", crédito %1 no pendente %2").arg(cred).arg(atualRec);
        }
    }
    QList<L::Linha> linhas;
    Money resto = total;
    // A points line of 1,00 appears only in the selected mode, and only when more than 1,00
    // remains.
    if (selecionados && e.rng.bounded(2) && resto > reais(100)) {
        linhas << L::Linha{L::Pontos, reais(100), e.hoje};
        resto -= reais(100);
    }
    // The rest goes in one cash or promissory line, due today or in 30 days, whatever the tender.
    linhas << L::Linha{e.rng.bounded(2) ? L::Dinheiro : L::Promissoria, resto, e.hoje.addDays(e.rng.bounded(2) * 30)};
    QList<LinhaPlano> escritas;
    for (int i = 0; i < linhas.size(); ++i) {
        LinhaPlano l;
        // Installments are numbered from 1 in the order the lines were built.
        l.parcela = i + 1;
        l.dtvencimento = linhas.at(i).vencimento;
        l.codmoeda = linhas.at(i).moeda;
        l.forma = QStringLiteral("LINHA");
        l.valor = linhas.at(i).valor;
        escritas << l;
    }
    // The lines go under plan kind 1 of the conciliation's order, which is the `tipo = 1` the
    // refusal path deletes from `cadformapag`.
    const Plano plano{c.numped, 1};
    insereLinhasPlano(e.db, plano, escritas);
    try {
        FinalizaConciliacao(e.db, c, quem);
    } catch (const Recusa &) {
        e.db.execute(QStringLiteral("DELETE FROM cadformapag WHERE numped = ? AND tipo = 1"), {c.numped});
        throw;
    }
    // Every pending total the conciliation took is marked planned, not just the current row.
    for (qint64 k : c.pendentes)
        e.conta.planejado(k);
    registraLinhas(e, codcli, linhas, false);
    return QStringLiteral("conciliação %1 de %2 pendentes no pedido %3%4")
        .arg(selecionados ? QStringLiteral("dos selecionados") : QStringLiteral("do cliente"))
        .arg(c.pendentes.size())
        .arg(c.numped)
        .arg(credito);
}

// A credit of the customer taken off a pending total at the installment window, one of a sale she
// makes now when none waits; now and then the invoicing reversed afterwards, which gives it back.
QString creditoNoPendente(Estacao &e, qint64 codcli)
{
    const qint64 cred = sorteia(e,
                                QStringLiteral("SELECT CodCred chave FROM credcli WHERE DtBaixaCredito IS NULL"
                                               " AND valor = 10 AND codcli = ?"),
                                {codcli});
    if (!cred)
        return nada(e, QStringLiteral("nenhum crédito para o pendente"));
    // Only pending totals above 10 qualify, so the 10,00 credit never takes a whole total. Without
    // one, a new one-Pastilha sale of 30,00 is invoiced for it.
    qint64 codrec = sorteia(e, pendenteDaFilial(QStringLiteral(" AND codcli = ? AND vlliq > 10")), {filial(e), codcli});
    if (!codrec)
        codrec = fatura(e, venda(e, codcli, {{L::Pastilha, 1}}));
    const std::optional<Visto> v = ve(e.db, codrec);
    if (!v)
        return levado(e, codrec);
    // The credit is taken on plan kind 1 of the pending total's order.
    aproveitaCreditoCliente(e.db, Plano{v->numped, 1}, codrec, cred, reais(1000),
                            QuemUsaCredito{e.usuario, L::login(e.usuario)});
    e.conta.creditoNoPendente(codrec, codcli, reais(1000));
    if (e.rng.bounded(2)) {
        // The reversal happens in the account's turn, and the account's `estornado` is what
        // returns the credit.
        e.conta.naVez([&] {
            EstornarLancamento(e.db, v->numped, codrec);
            e.conta.estornado(codrec);
        });
        return QStringLiteral("crédito %1 no pendente %2, estornado").arg(cred).arg(codrec);
    }
    return QStringLiteral("crédito %1 no pendente %2").arg(cred).arg(codrec);
}

// A plan with a line in the points tender, the rest in cash.
QString planoComPontos(Estacao &e, qint64 codcli)
{
    const qint64 numped = venda(e, codcli, {{L::Pastilha, 1}});
    const qint64 codrec = fatura(e, numped);
    // Points of 1,00 to 5,00, and the cash line takes what the pending total has beyond them.
    const Money pontos = reais(100 * (1 + e.rng.bounded(5)));
    const std::optional<Visto> v = ve(e.db, codrec);
    if (!v)
        return QStringLiteral("venda %1 faturada, o pendente levado por outra estação").arg(numped);
    planeja(e, numped, codrec, {{L::Pontos, pontos, e.hoje}, {L::Dinheiro, v->valor - pontos, e.hoje}});
    return QStringLiteral("venda %1 com %2 em pontos").arg(numped).arg(pontos.toString());
}

// A stand-alone receivable of the desk, now and then settled at once; or a supplier's allowance,
// then settled at the allowance window.
QString avulso(Estacao &e, qint64 codcli)
{
    // Allowances come out in one case in three, cash titles in two in nine, and promissory titles
    // in the rest.
    const bool verba = e.rng.bounded(3) == 0;
    const bool dinheiro = !verba && e.rng.bounded(3) == 0;
    TituloAvulso t = novoTituloAvulso(e.db);
    t.codcli = QString::number(verba ? Fornecedor : codcli);
    // An amount from 10,01 to 60,00.
    const Money valor = reais(1000 + 1 + e.rng.bounded(5000));
    t.valor = valor.toString();
    // Falls due today or up to 19 days later.
    t.dtvencimento = e.hoje.addDays(int(e.rng.bounded(20))).toString(QStringLiteral("dd/MM/yyyy"));
    t.moeda = dinheiro ? L::Dinheiro : L::Promissoria;
    t.moedaMostrada = QString::number(t.moeda);
    t.historico = verba ? QStringLiteral("VERBA") : QStringLiteral("SERVICO AVULSO");
    if (verba)
        t.codconta = QString::number(ContaVerba);
    t.codfilial = filial(e);
    const QuemLancaAvulso quem{L::quemPorta(e.usuario), QStringLiteral("1")};
    const qint64 codrec = salvaTituloAvulso(e.db, t, quem);
    const qint64 cliente = t.codcli.toLongLong();
    // A stand-alone title in cash is settled into the user's cash account, outside the till.
    if (dinheiro)
        return QStringLiteral("avulso %1 de %2 em dinheiro").arg(codrec).arg(t.valor);
    // Stand-alone titles are kept under branch 0 in the account, outside any branch's till.
    e.conta.aberto(cliente, QStringLiteral("PR"), 0, valor);
    if (verba) {
        // Into the allowance bank: still a stand-alone title, which no till counts.
        baixaVerba(e.db, codrec, L::quemPorta(e.usuario), QStringLiteral("1"));
        e.conta.aberto(cliente, QStringLiteral("PR"), 0, Money() - valor);
        e.conta.receita(ContaVerba, valor);
        return QStringLiteral("verba %1 de %2 baixada").arg(codrec).arg(t.valor);
    }
    // Half the remaining promissory titles are settled at once for their whole value, the cash
    // going to the station's till.
    if (e.rng.bounded(2)) {
        PedidoBaixa b;
        b.codrec = codrec;
        b.valorVisto = valor;
        b.banco = 1;
        baixaTitulo(e.db, b, L::quemBaixa(e.usuario));
        e.conta.aberto(cliente, QStringLiteral("PR"), 0, Money() - valor);
        e.conta.caixa(filial(e), valor);
        e.conta.movimento(filial(e), e.hoje, QLatin1Char('R'), QStringLiteral("PR"), valor);
        return QStringLiteral("avulso %1 de %2 lançado e quitado").arg(codrec).arg(t.valor);
    }
    return QStringLiteral("avulso %1 de %2").arg(codrec).arg(t.valor);
}

QString mudaVencimento(Estacao &e)
{
    const qint64 codrec = sorteia(e, abertoEm(L::Promissoria));
    if (!codrec)
        return nada(e, QStringLiteral("nenhum título para mudar o vencimento"));
    // Runs the window's check on the branch's general parameters before any date is changed.
    confereMudaVencimento(*e.db.row(QStringLiteral("SELECT * FROM paramgerais WHERE CodFilial = ?"), {filial(e)}));
    // The new due date lies from five days back to five days ahead.
    const QDate novo = e.hoje.addDays(int(e.rng.bounded(11)) - 5);
    alteraVencimento(e.db, codrec, novo);
    return QStringLiteral("título %1 vence em %2").arg(codrec).arg(novo.toString(QStringLiteral("dd/MM")));
}

// A payable of 15,00 paid in the register as it is entered, with one of the shop's own cheques, or
// later with interest. A shop that holds payments enters it held: paying it before its release must
// be refused; the one paid later is then released, as the program that releases payables does.
QString contaPagar(Estacao &e)
{
    const QString retida = QStringLiteral("conta a pagar retida para liberação foi paga");
    switch (e.rng.bounded(3)) {
    case 0:
        // Entered and paid at once. When the shop holds payments, getting past this call is itself
        // the wrong outcome.
        L::contaAPagar(e.db, e.usuario, e.hoje, QStringLiteral("15,00"), QStringLiteral("DESPESA"), true);
        if (e.pagamentosRetidos)
            errada(retida + QStringLiteral(" no registro"));
        e.conta.conta(reais(1500), reais(1500));
        return QStringLiteral("conta de 15,00 paga no registro");
    case 1: {
        // Paid with one of the shop's own cheques.
        const qint64 cheque = sorteia(e, QStringLiteral("SELECT CodCheque chave FROM cadchequeproprio"
                                                        " WHERE DtPagamento IS NULL"));
        if (!cheque)
            return nada(e, QStringLiteral("nenhum cheque próprio"));
        ContaPagar c;
        c.codfornec = QString::number(L::Fornecedor);
        c.dtvencimento = e.hoje.toString(QStringLiteral("dd/MM/yyyy"));
        c.valor = QStringLiteral("15,00");
        c.historico = QStringLiteral("PECAS");
        c.codconta = QString::number(L::ContaAluguel);
        c.codfilial = filial(e);
        const QuemPaga q{QString::number(e.usuario), L::login(e.usuario), QStringLiteral("1")};
        salvaContaPagar(e.db, c, q, e.hoje,
                        PagamentoRegistro{QStringLiteral("CP"),
                                          chequeDaConta(cheque, e.hoje, c.historico, QStringLiteral("AUTOPECAS"),
                                                        reais(1500))});
        if (e.pagamentosRetidos)
            errada(retida + QStringLiteral(" com o cheque próprio %1").arg(cheque));
        e.conta.conta(reais(1500), reais(1500));
        return QStringLiteral("conta de 15,00 paga com o cheque próprio %1").arg(cheque);
    }
    default: {
        BaixaTitulo b;
        // Entered unpaid: the account books the debt with nothing paid.
        b.coddebito = L::contaAPagar(e.db, e.usuario, e.hoje, QStringLiteral("15,00"), QStringLiteral("DESPESA"), false);
        e.conta.conta(reais(1500), Money());
        b.desconto = QStringLiteral("0,00");
        b.juros = QStringLiteral("0,50");
        b.codmoeda = L::Dinheiro;
        b.codbanco = QStringLiteral("1");
        b.codUsuario = QString::number(e.usuario);
        // With payments held, the first attempt must throw. The payable is then released the way
        // the release program does it, so the payment below can go through.
        if (e.pagamentosRetidos) {
            bool paga = true;
            try {
                quitaTitulo(e.db, b, e.hoje);
            } catch (const Recusa &) {
                paga = false;
            }
            if (paga)
                errada(retida + QStringLiteral(": %1").arg(b.coddebito));
            e.db.execute(QStringLiteral("UPDATE contaspagar SET liberado = 'S' WHERE coddebito = ?"), {b.coddebito});
        }
        quitaTitulo(e.db, b, e.hoje);
        // The later payment is booked as 15,50: the 15,00 owed plus 0,50 of interest.
        e.conta.conta(Money(), reais(1550));
        return QStringLiteral("conta %1 paga com 0,50 de juros").arg(b.coddebito);
    }
    }
}

} // namespace

qint64 clienteDaTroca(qint64 usuario)
{
    // Ana gets 13, Bia 14 and every other user 15. These are the three trade-in customers
    // `preparaPasseio` registers.
    return usuario == L::Ana ? 13 : usuario == L::Bia ? 14 : 15;
}

namespace {

// By the draw of opera(): an operation drawn more often is listed as often.
const char *const nomes[] = {"venda parcelada",
                             "venda parcelada",
                             "venda com desconto",
                             "pendente parcelado",
                             "pontos no pendente",
                             "estorno",
                             "quitação",
                             "quitação em parte",
                             "quitação com juros",
                             "sangria",
                             "abastecimento",
                             "crédito do cliente",
                             "vale",
                             "cartão",
                             "troca de numerários",
                             "ordem de serviço",
                             "venda com troca",
                             "orçamento",
                             "conciliação",
                             "crédito no pendente",
                             "plano com pontos",
                             "avulso",
                             "mudança de vencimento",
                             "estorno de dia anterior",
                             "conta a pagar",
                             "pedido em aberto",
                             "pedido em aberto",
                             "item alterado",
                             "item excluído",
                             "pedido cancelado",
                             "pedido excluído no cancelamento",
                             "transferência",
                             "transferência pendente",
                             "item de transferência finalizada",
                             "entrada de mercadorias",
                             "venda a funcionário",
                             "comissão"};

} // namespace

// Lists the names once each, in first-seen order. The 37 entries, with two repeated, give 35
// names.
QStringList operacoes()
{
    QStringList l;
    for (const char *n : nomes)
        if (!l.contains(QString::fromUtf8(n)))
            l << QString::fromUtf8(n);
    return l;
}

QString respostaErrada(const Resposta &r, ContaPasseio &conta, bool passou)
{
    // Another station's change of the customer since the operation read it is one the account
    // holds beyond the operation's own.
    if (passou == r.passa || conta.mudancas(r.codcli) - r.mudancas != (passou ? r.proprias : 0))
        return QString();
    return r.motivo;
}

QString opera(Estacao &e)
{
    // The customer is drawn before the operation, so the random sequence has the same shape
    // whichever operation follows.
    const qint64 codcli = clientes[e.rng.bounded(3)];
    // The draw is uniform over all 37 entries, so a repeated name has twice the odds.
    const quint32 n = e.rng.bounded(quint32(std::size(nomes)));
    // The operation's name is set before it runs, so a refusal it throws can be reported under
    // that name.
    e.operacao = QString::fromUtf8(nomes[n]);
    switch (n) {
    case 0:
    case 1:
        return vendaParcelada(e, codcli);
    case 2:
        return vendaComDesconto(e, codcli);
    case 3:
        return parcelaPendente(e);
    case 4:
        return pontosNoPendente(e);
    case 5:
        return estorna(e, false);
    case 6:
        return quitaTotal(e);
    case 7:
        return quitaEmParte(e);
    case 8:
        return quitaComJuros(e);
    case 9:
        return sangria(e);
    case 10:
        return abastecimento(e);
    case 11:
        return creditoCliente(e, codcli);
    case 12:
        return vale(e);
    case 13:
        return cartao(e);
    case 14:
        return trocaNumerarios(e, codcli);
    case 15:
        return ordemServico(e, codcli);
    case 16:
        return vendaComTroca(e);
    case 17:
        return orcamento(e, codcli);
    case 18:
        return conciliacao(e);
    case 19:
        return creditoNoPendente(e, codcli);
    case 20:
        return planoComPontos(e, codcli);
    case 21:
        return avulso(e, codcli);
    case 22:
        return mudaVencimento(e);
    case 23:
        return estorna(e, true);
    case 24:
        return contaPagar(e);
    case 25:
    case 26:
        return pedidoEmAberto(e, codcli);
    case 27:
        return alteraItem(e);
    case 28:
        return excluiItemPedido(e);
    case 29:
        return cancelaPedido(e);
    case 30:
        return excluiNoCancelamento(e);
    case 31:
        return transferencia(e);
    case 32:
        return transferenciaPendente(e);
    case 33:
        return itemDeTransferenciaFinalizada(e);
    case 34:
        return entradaMercadorias(e);
    case 35:
        return vendaFuncionario(e);
    // Index 36, the last entry, is the commission operation.
    default:
        return comissao(e, codcli);
    }
}

QString ParametrosPasseio::descricao() const
{
    return QStringLiteral("bloqueio de pagamentos %1, cartões no fechamento %2, cheques no fechamento %3,"
                          " vales no fechamento %4")
        .arg(bloqueioPagamentos ? "S" : "N", baixaCartaoNoFechamento ? "S" : "N", baixaChequeNoFechamento ? "S" : "N",
             valeNoFechamento ? "S" : "N");
}

ParametrosPasseio sorteiaParametros(quint64 semente)
{
    // The flags use their own generator derived from the seed, so the same seed always gives the
    // same shop.
    QRandomGenerator rng(semente ^ 0x5eed);
    ParametrosPasseio p;
    // Payments held for release are the rarer shop: most walks pay their bills.
    p.bloqueioPagamentos = rng.bounded(4) == 0;
    // Each of the three closing flags is on with even odds, independently.
    p.baixaCartaoNoFechamento = rng.bounded(2);
    p.baixaChequeNoFechamento = rng.bounded(2);
    p.valeNoFechamento = rng.bounded(2);
    return p;
}

void preparaPasseio(Database &db, const ParametrosPasseio &p, ContaPasseio &conta)
{
    // The stock, commission and salesperson setup comes first, and then the parameters below.
    preparaMovimentos(db, conta);
    const auto sn = [](bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); };
    // No WHERE clause, so every branch's row gets the same flags, points validity and allowance
    // settings.
    db.execute(QStringLiteral("UPDATE cadparametos SET BloqueioPagamentos = ?, BaixaCartEncerramento = ?,"
                              " BaixaCHEncerramento = ?, validadepontos = 365, contaverbafornec = ?,"
                              " bancorecebeverbafornec = 1, moedaverba = ?"),
               {sn(p.bloqueioPagamentos), sn(p.baixaCartaoNoFechamento), sn(p.baixaChequeNoFechamento), ContaVerba,
                int(L::Dinheiro)});
    db.execute(QStringLiteral("UPDATE paramgerais SET ValeFechamento = ?, editDtVenda = 'S'"), {sn(p.valeNoFechamento)});
    db.execute(QStringLiteral("INSERT INTO cadcontagerencial (codconta, descricao) VALUES (?, 'VERBAS')"), {ContaVerba});
    // The three trade-in customers of `clienteDaTroca` and the supplier, which allowance titles
    // need as a customer.
    for (const auto &[cod, nome] : {std::pair{13, "RUI"}, std::pair{14, "EVA"}, std::pair{15, "GIL"},
                                    std::pair{int(Fornecedor), "AUTOPECAS LTDA"}})
        db.execute(QStringLiteral("INSERT INTO cadcliente (codcli, cliente, ContaCorrente, cpf) VALUES (?, ?, 'N',"
                                  " '123.456.789-09')"),
                   {cod, QString::fromUtf8(nome)});
    // A pool of 400 own cheques, numbered 5001 to 5400, for payables paid by cheque.
    for (int i = 1; i <= 400; ++i)
        db.execute(QStringLiteral("INSERT INTO cadchequeproprio (CodCheque, CodBanco, NumCheque) VALUES (?, 1, ?)"),
                   {i, 5000 + i});
}
