/*
 * Builds and changes a payment plan's lines in cadformapag. The static table regrasMoeda gives
 * each tender kind its rules, and regraMoeda looks one up by kind. GeraParcelas and
 * insereParcelaDescontada each run inside retryOnDeadlock and one Transaction. They lock the plan
 * with travaPlano first, then check the pending title, tender, customer, dates and field sizes,
 * and only then split the amount and insert lines. totaisPlano, limitePlano and moedasDoPlano read
 * the plan and its customer for checks made around these entries.
 */
#include "ParcelasPlano.h"

#include "ContasReceber.h"
#include "Database.h"
#include "LeParametros.h"
#include "PedidoCaixa.h"
#include "PontosConciliacao.h"
#include "TaxaCartao.h"

#include <QRegularExpression>

namespace {

using V = RegraMoeda::Vencimento;

// The table is built once, on the first call. Each entry is one tender kind, with fields in the
// order listed above. A kind absent here gets the default rule from regraMoeda.
const QList<RegraMoeda> &regrasMoeda()
{
    // kind, without tax number, refused for walk-in, document, authorisation, cheque, slip
    // number, due date, financed
    static const QList<RegraMoeda> regras = {
        {QStringLiteral("D"), true, false, false, false, false, false, V::HojeFixo, false},
        {QStringLiteral("PX"), true, false, false, false, false, false, V::HojeFixo, false},
        {QStringLiteral("PO"), false, false, false, false, false, false, V::HojeFixo, false},
        {QStringLiteral("CC"), true, false, true, true, false, false, V::Livre, false},
        {QStringLiteral("CD"), true, false, true, true, false, false, V::Livre, false},
        {QStringLiteral("DB"), false, false, true, false, false, false, V::Livre, false},
        {QStringLiteral("BD"), true, false, false, false, false, false, V::Livre, true},
        {QStringLiteral("CH"), false, true, false, false, true, false, V::Hoje, true},
        {QStringLiteral("PR"), false, true, false, false, false, false, V::Livre, true},
        {QStringLiteral("DS"), false, true, false, false, false, true, V::Livre, true},
        {QStringLiteral("CN"), false, true, false, false, false, false, V::Livre, true},
        {QStringLiteral("VB"), false, true, false, false, false, false, V::Livre, false},
        {QStringLiteral("CP"), false, false, false, false, false, false, V::Livre, false},
    };
    return regras;
}

// Warning refusal titled "Atenção" that can name the field it concerns.
Recusa avisoPlano(const QString &texto, const QString &campo = QString())
{
    return Recusa(texto, QStringLiteral("Atenção"), Recusa::Icone::Aviso, campo);
}

// Collects each kind whose rule passes the test, wrapped in single quotes for an SQL IN list. The
// financed test, for example, gives 'BD','CH','PR','DS','CN'.
QStringList tiposOnde(bool (*teste)(const RegraMoeda &))
{
    QStringList l;
    for (const RegraMoeda &r : regrasMoeda())
        if (teste(r))
            l << QLatin1Char('\'') + r.tipo + QLatin1Char('\'');
    return l;
}

// The financed kinds as a SQL list (program text, never typed).
QString tiposFinanciados()
{
    // Built once from the static table, so every later call returns the same string.
    static const QString t = tiposOnde([](const RegraMoeda &r) { return r.financiada; }).join(QLatin1Char(','));
    return t;
}

int proximaParcela(Database &db, const Plano &plano, qint64 codmoeda, const QString &autorizacao, qint64 codfilial)
{
    // Counts existing lines with the same order, tender, authorisation, plan kind and branch. Two
    // such lines make the next parcela 3.
    return int(db.scalar(QStringLiteral("SELECT COUNT(*) FROM cadformapag WHERE numped = ? AND codmoeda = ? AND"
                                        " autorizacao = ? AND tipo = ? AND codfilial = ?"),
                         {plano.numped, codmoeda, autorizacao, plano.tipo, codfilial})
                   .toLongLong()) +
           1;
}

void insereLinha(Database &db, const Plano &plano, const LinhaPlano &l, QList<qint64> &chaves)
{
    // A null vlbruto falls back to the column default through IFNULL(?, DEFAULT(vlbruto)), and a
    // missing codfilial is written as null. Each new key is appended to chaves in insertion order.
    chaves << db.insert(
        QStringLiteral("INSERT INTO cadformapag (parcela, dtvencimento, forma, numped, valor, tipo, codmoeda,"
                       " txadministrativa, documento, autorizacao, NumCheque, NumBanco, NossoNumero, codfilial, codbanco,"
                       " vlbruto, vldesconto, percdesconto)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, IFNULL(?, DEFAULT(vlbruto)), ?, ?)"),
        {l.parcela, l.dtvencimento, l.forma, plano.numped, Database::value(l.valor), plano.tipo, l.codmoeda,
         l.txadministrativa, l.documento, l.autorizacao, l.NumCheque, l.NumBanco, l.NossoNumero,
         l.codfilial ? QVariant(*l.codfilial) : QVariant(), l.codbanco,
         l.vlbruto ? Database::value(*l.vlbruto) : QVariant(), Database::value(l.vldesconto), l.percdesconto});
}

// Copies the entry's fields and the tender's name and fee. parcela, dtvencimento and valor are
// left for the caller. taxaDaMoeda can refuse the fee, so building a line can throw.
LinhaPlano linhaBase(const EntradaPlano &e, const Row &moeda)
{
    LinhaPlano l;
    l.codmoeda = e.codmoeda;
    l.forma = moeda.text(QStringLiteral("moeda"));
    l.txadministrativa = taxaDaMoeda(moeda);
    l.documento = e.documento;
    l.autorizacao = e.autorizacao;
    l.NumCheque = e.NumCheque;
    l.NumBanco = e.NumBanco;
    l.NossoNumero = e.NossoNumero;
    l.codfilial = e.codfilial;
    l.codbanco = e.codbanco;
    l.vlbruto = e.valor;
    return l;
}


// The receivable a line becomes keeps a cheque's number and bank in narrower columns than the
// line's: a longer text is refused at entry, before the completion could fail on it.
void confereTamanhos(const QString &documento, const QString &autorizacao, const QString &cheque, const QString &banco)
{
    // The four limits are tested in this order, and the first over-long field is thrown.
    for (const std::optional<Recusa> &r :
         {recusaTamanho(QStringLiteral("DOCUMENTO"), documento, 50, QStringLiteral("documento")),
          recusaTamanho(QStringLiteral("AUTORIZAÇÃO"), autorizacao, 50, QStringLiteral("autorizacao")),
          recusaTamanho(QStringLiteral("Nº CHEQUE"), cheque, 15, QStringLiteral("NumCheque")),
          recusaTamanho(QStringLiteral("Nº BANCO"), banco, 5, QStringLiteral("NumBanco"))})
        if (r)
            throw *r;
}

// A cash, points or "PX" line of a plan (kind 1) is due today, on the server's date.
QDate vencimentoDaLinha(Database &db, const Plano &plano, const QString &tipoMoeda, const QDate &digitado)
{
    // Only a kind-1 plan with a HojeFixo tender takes the server's date; otherwise the given date
    // is returned unchanged. Callers that pass an empty QDate read a valid result as "fixed to
    // today".
    if (plano.tipo == 1 && regraMoeda(tipoMoeda).vencimento == RegraMoeda::Vencimento::HojeFixo)
        return hojeNoServidor(db);
    return digitado;
}

void confereDigitos(const QString &rotulo, const QString &texto, const QString &campo)
{
    // The pattern allows zero digits, so an empty field passes. It is tested on the trimmed text,
    // so surrounding spaces pass too.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]*$"));
    if (!digitos.match(texto.trimmed()).hasMatch())
        throw avisoPlano(QStringLiteral("%1 aceita só números.").arg(rotulo), campo);
}

void conferePendente(Database &db, const EntradaPlano &e)
{
    // Checked only when the entry names a pending title. The row must still be pending and is
    // locked FOR UPDATE until the transaction ends.
    if (e.pendente && !db.row(QStringLiteral("SELECT codrec FROM contasreceber WHERE codrec = ? AND ") +
                                  Receber::pendente() + QStringLiteral(" FOR UPDATE"),
                              {*e.pendente}))
        throw recusaNaoPendente();
}

void confereData(const QDate &d)
{
    if (!d.isValid())
        throw avisoPlano(QStringLiteral("Informe uma data de vencimento válida (dd/mm/aaaa)."),
                         QStringLiteral("dtvencimento"));
}

} // namespace

// Only rules flagged recusaConsumidor are checked. Without a parameter row the check passes.
void confereConsumidor(Database &db, const RegraMoeda &regra, qint64 codcli)
{
    if (!regra.recusaConsumidor)
        return;
    const std::optional<Row> p = primeiraLinhaParametros(db);
    if (p && p->integer(QStringLiteral("CodCliConsumidor")) == codcli)
        throw avisoPlano(QStringLiteral("Não é possível receber esse tido de pagamento para o cliente CONSUMIDOR."));
}

// 'BD' is refused for the walk-in customer here as well. The rule is copied so the shared static
// table is never changed.
void confereConsumidorConciliacao(Database &db, const RegraMoeda &regra, qint64 codcli)
{
    if (regra.tipo != QLatin1String("BD")) {
        confereConsumidor(db, regra, codcli);
        return;
    }
    RegraMoeda bordero = regra;
    bordero.recusaConsumidor = true;
    confereConsumidor(db, bordero, codcli);
}

const RegraMoeda &regraMoeda(const QString &tipo)
{
    // An unknown kind returns a default-constructed static rule, so the returned reference is
    // always valid.
    static const RegraMoeda nenhuma;
    for (const RegraMoeda &r : regrasMoeda())
        if (r.tipo == tipo)
            return r;
    return nenhuma;
}

// Splits valor into n parts that are all equal except the last, which takes the remainder.
QList<Money> divideValor(Money valor, int n)
{
    if (n < 1 || n > 12)
        throw avisoPlano(QStringLiteral("A quantidade de parcelas deve ser de 1 a 12."), QStringLiteral("qtparcelas"));
    // Rounds half away from zero first. 100.00 in 3 gives 33.33, 33.33, 33.34, and 200.00 in 3
    // gives 66.67, 66.67, 66.66.
    Money cada = valor.mulDiv(1, n, Money::Rounding::HalfAwayFromZero, 2);
    // When rounding up leaves nothing for the last part, truncation is used instead. 0.22 in 12
    // rounds to 0.02 and leaves 0.00, so truncation gives eleven parts of 0.01 and a last of 0.11.
    if (valor - cada * (n - 1) <= Money())
        cada = valor.mulDiv(1, n, Money::Rounding::Truncate, 2);
    const Money ultima = valor - cada * (n - 1);
    // Parts below one cent are refused. 0.05 in 6 rounds to 0.01, leaves 0.00, truncates to 0.00
    // and is refused.
    if (cada < Money::fromCents(1) || ultima < Money::fromCents(1))
        throw avisoPlano(
            QStringLiteral("O valor não pode ser dividido em %1 parcelas de pelo menos um centavo.").arg(n),
            QStringLiteral("valor"));
    QList<Money> partes(n - 1, cada);
    partes << ultima;
    return partes;
}

// Sunday moves to Monday; every other day stays.
QDate foraDoDomingo(const QDate &d)
{
    return d.dayOfWeek() == Qt::Sunday ? d.addDays(1) : d;
}

// One installment falls on the given date itself. More start one month after it, each month
// stepping from the previous unshifted date, so the Sunday shift never accumulates. A month-end
// clamp does carry on: day 31 followed by a 30-day month becomes day 30 and stays 30.
QList<QDate> vencimentosPlano(const QDate &d, int n)
{
    if (n <= 1)
        return {foraDoDomingo(d)};
    QList<QDate> datas;
    QDate passo = d;
    for (int i = 0; i < n; ++i) {
        passo = passo.addMonths(1);
        datas << foraDoDomingo(passo);
    }
    return datas;
}

RegraNumero regraValorParcelar()
{
    // Only positive amounts pass, and a refusal names the column "valor".
    RegraNumero r = RegraNumero::dinheiro(QStringLiteral("VALOR A PARCELAR"));
    r.sinal = RegraNumero::Sinal::Positivo;
    r.coluna = QStringLiteral("valor");
    return r;
}

Row moedaDoPlano(Database &db, qint64 codmoeda)
{
    // A code matching no tender is answered by asking the user to choose one.
    const std::optional<Row> m = db.row(QStringLiteral("SELECT * FROM cadmoeda WHERE codmoeda = ?"), {codmoeda});
    if (!m)
        throw avisoPlano(QStringLiteral("Escolha a moeda."), QStringLiteral("codmoeda"));
    return *m;
}

double taxaDaMoeda(const Row &moeda)
{
    // The fee is tested as Money by recusaTaxaMoeda, and any refusal text is rethrown as a plan
    // warning.
    const double taxa = moeda.number(QStringLiteral("txadministrativa"));
    if (const auto recusa = recusaTaxaMoeda(moeda.text(QStringLiteral("moeda")), Money::fromDouble(taxa)))
        throw avisoPlano(*recusa);
    return taxa;
}

// The checks run in a fixed order, so the first failing rule decides the message: amount, tender
// and fee, walk-in customer, due date, sizes, digits, document and authorisation, credit limit,
// bank, points.
void confereEntrada(Database &db, const EntradaPlano &e)
{
    confereNumero(e.valor, regraValorParcelar());
    const Row moeda = moedaDoPlano(db, e.codmoeda);
    taxaDaMoeda(moeda);
    const RegraMoeda &regra = regraMoeda(moeda.text(QStringLiteral("tipo")));
    if (e.plano.tipo == 2)
        confereConsumidorConciliacao(db, regra, e.codcli);
    else
        confereConsumidor(db, regra, e.codcli);
    confereData(e.vencimento);
    confereTamanhos(e.documento, e.autorizacao, e.NumCheque, e.NumBanco);
    // recusaTamanho is dereferenced only after the size test shows it will refuse.
    if (e.NossoNumero.size() > 50)
        throw *recusaTamanho(QStringLiteral("NOSSO NUMERO"), e.NossoNumero, 50, QStringLiteral("NossoNumero"));
    confereDigitos(QStringLiteral("Nº CHEQUE"), e.NumCheque, QStringLiteral("NumCheque"));
    confereDigitos(QStringLiteral("Nº BANCO"), e.NumBanco, QStringLiteral("NumBanco"));
    // Only kinds whose rule asks for both document and authorisation ('CC' and 'CD') need at least
    // five characters in each, after trimming.
    if (regra.documento && regra.autorizacao) {
        if (e.documento.trimmed().size() < 5)
            throw avisoPlano(QStringLiteral("Não foi preenchido o campo DOCUMENTO"), QStringLiteral("documento"));
        if (e.autorizacao.trimmed().size() < 5)
            throw avisoPlano(QStringLiteral("Não foi preenchido o campo AUTORIZAÇÃO"), QStringLiteral("autorizacao"));
    }
    // The limit counts this entry's amount on top of the financed lines already in the plan.
    verificaLimiteCredito(limitePlano(db, e.plano, e.codcli), regra, e.valor);
    // Only kinds with the cheque flag ('CH') must name a bank that exists.
    if (regra.cheque && !bancoExiste(db, e.NumBanco))
        throw recusaBanco();
    // Points are checked against the plan balance on kind-1 plans and against the exchange balance
    // otherwise, together with the points already on the plan.
    if (regra.tipo == QLatin1String("PO"))
        confereSaldoPontos(e.plano.tipo == 1 ? saldoPontosPlano(db, e.codcli) : saldoPontosTroca(db, e.codcli),
                           pontosNoPlano(db, e.plano.numped, e.plano.tipo), e.valor);
}

bool bancoExiste(Database &db, const QString &codigo)
{
    // The code must be one to nine digits after trimming. An empty or longer code is treated as
    // missing without a query.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,9}$"));
    const QString t = codigo.trimmed();
    return digitos.match(t).hasMatch() &&
           db.row(QStringLiteral("SELECT codbanco FROM bancos WHERE codbanco = ?"), {t.toLongLong()}).has_value();
}

Recusa recusaBanco()
{
    return avisoPlano(QStringLiteral("O banco informado não existe."), QStringLiteral("NumBanco"));
}

QList<LinhaPlano> linhasDaEntrada(Database &db, const EntradaPlano &e)
{
    // The split comes first, so a bad count or amount refuses before any query.
    const QList<Money> partes = divideValor(e.valor, e.qt);
    confereData(e.vencimento);
    const Row moeda = moedaDoPlano(db, e.codmoeda);
    // An empty date is passed on purpose: the result is valid only for fixed-today tenders on
    // kind-1 plans, and then every part shares the server's date.
    const QDate hoje = vencimentoDaLinha(db, e.plano, moeda.text(QStringLiteral("tipo")), QDate());
    const QList<QDate> datas =
        hoje.isValid() ? QList<QDate>(partes.size(), hoje) : vencimentosPlano(e.vencimento, e.qt);
    QList<LinhaPlano> linhas;
    for (int i = 0; i < partes.size(); ++i) {
        LinhaPlano l = linhaBase(e, moeda);
        // A single installment continues the numbering of earlier lines with the same tender and
        // authorisation; several are numbered 1 to n.
        l.parcela = e.qt <= 1 ? proximaParcela(db, e.plano, e.codmoeda, e.autorizacao, e.codfilial) : i + 1;
        l.dtvencimento = datas.at(i);
        l.valor = partes.at(i);
        linhas << l;
    }
    return linhas;
}

QList<qint64> GeraParcelas(Database &db, const EntradaPlano &e)
{
    // Splitting outside the transaction refuses a bad count or amount without locking the plan.
    // The split is done again inside linhasDaEntrada.
    divideValor(e.valor, e.qt);
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        // The plan lock comes before the pending title's lock and before the checks, so lines are
        // counted and inserted under the same locks.
        travaPlano(db, e.plano);
        conferePendente(db, e);
        confereEntrada(db, e);
        QList<qint64> chaves;
        for (const LinhaPlano &l : linhasDaEntrada(db, e))
            insereLinha(db, e.plano, l, chaves);
        t.commit();
        // Keys of the inserted lines, in insertion order.
        return chaves;
    });
}

// Computes the gross-up from the tender's rate p: desconto = valor×p/(100−p) and liquido =
// valor×(100−2p)/(100−p). For example, 100.00 at 10% gives a desconto of 11.11 and a liquido of
// 88.89.
DescontoMoeda calculaDesconto(Money valor, double percdesconto)
{
    const qint64 p = Money::fromDouble(percdesconto).raw();
    const qint64 cem = 100 * Money::Scale;
    DescontoMoeda d;
    d.bruto = valor;
    d.percentual = percdesconto;
    // Only rates strictly between 0 and 50 percent pass. At 50 the net would be zero.
    if (p <= 0 || p >= cem / 2)
        throw avisoPlano(QStringLiteral("O desconto desta moeda não pode ser aplicado."));
    d.desconto = valor.mulDiv(p, cem - p, Money::Rounding::HalfAwayFromZero);
    d.liquido = valor.mulDiv(cem - 2 * p, cem - p, Money::Rounding::HalfAwayFromZero, 2);
    // Even within range, a tiny amount can leave a net below one cent, which is refused.
    if (d.liquido < Money::fromCents(1))
        throw avisoPlano(QStringLiteral("O desconto desta moeda não pode ser aplicado."));
    return d;
}

qint64 insereParcelaDescontada(Database &db, const EntradaPlano &e)
{
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        // Lock order is as in GeraParcelas: the plan, then the pending title.
        travaPlano(db, e.plano);
        conferePendente(db, e);
        const Row moeda = moedaDoPlano(db, e.codmoeda);
        confereConsumidor(db, regraMoeda(moeda.text(QStringLiteral("tipo"))), e.codcli);
        confereData(e.vencimento);
        confereTamanhos(e.documento, e.autorizacao, e.NumCheque, e.NumBanco);
        const DescontoMoeda d = calculaDesconto(e.valor, moeda.number(QStringLiteral("percdesconto")));
        LinhaPlano l = linhaBase(e, moeda);
        // Always continues the numbering, as a single-installment entry does.
        l.parcela = proximaParcela(db, e.plano, e.codmoeda, e.autorizacao, e.codfilial);
        const QDate hoje = vencimentoDaLinha(db, e.plano, moeda.text(QStringLiteral("tipo")), QDate());
        // Fixed-today tenders on kind-1 plans take the server's date; otherwise the typed date
        // moved off Sunday.
        l.dtvencimento = hoje.isValid() ? hoje : foraDoDomingo(e.vencimento);
        l.valor = d.liquido;
        // The stored discount is bruto minus net, so vlbruto always equals valor plus vldesconto
        // exactly.
        l.vldesconto = d.bruto - d.liquido;
        l.percdesconto = d.percentual;
        QList<qint64> chaves;
        insereLinha(db, e.plano, l, chaves);
        t.commit();
        return chaves.first();
    });
}

// A positive order number locks through the order. Zero or below takes tomaVez on a key built from
// number and kind, for example "plano:0:2".
void travaPlano(Database &db, const Plano &plano)
{
    if (plano.numped > 0)
        travaPedidoCaixa(db, plano.numped);
    else
        tomaVez(db, QStringLiteral("plano:%1:%2").arg(plano.numped).arg(plano.tipo));
}

QList<qint64> insereLinhasPlano(Database &db, const Plano &plano, const QList<LinhaPlano> &linhas)
{
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        travaPlano(db, plano);
        QList<LinhaPlano> prontas;
        // Every line is prepared and checked before any insert, so a refused line leaves nothing
        // inserted.
        for (LinhaPlano l : linhas) {
            const Row moeda = moedaDoPlano(db, l.codmoeda);
            l.txadministrativa = taxaDaMoeda(moeda);
            // A typed due date is replaced by the server's date for fixed-today tenders on kind-1
            // plans.
            l.dtvencimento = vencimentoDaLinha(db, plano, moeda.text(QStringLiteral("tipo")), l.dtvencimento);
            confereData(l.dtvencimento);
            // A line the receivable's columns cannot hold would stop the completion for good.
            confereTamanhos(l.documento, l.autorizacao, l.NumCheque, l.NumBanco);
            prontas << l;
        }
        QList<qint64> chaves;
        for (const LinhaPlano &l : std::as_const(prontas))
            insereLinha(db, plano, l, chaves);
        t.commit();
        return chaves;
    });
}

QList<Row> linhasPlano(Database &db, const Plano &plano)
{
    // Sorted by due date; lines with the same date fall back to codforma.
    return db.rows(QStringLiteral("SELECT * FROM cadformapag WHERE numped = ? AND tipo = ? ORDER BY dtvencimento, codforma"),
                   {plano.numped, plano.tipo});
}

// Same query as linhasPlano, returned as a Tabela.
Tabela tabelaLinhasPlano(Database &db, const Plano &plano)
{
    return leTabela(db,
                    QStringLiteral("SELECT * FROM cadformapag WHERE numped = ? AND tipo = ? ORDER BY dtvencimento, codforma"),
                    {plano.numped, plano.tipo});
}

std::optional<Row> pendenteDoPlano(Database &db, qint64 codrec)
{
    // The LEFT JOIN returns the title even when its customer row is gone, with a null name. A
    // title that is no longer pending gives nullopt.
    return db.row(QStringLiteral("SELECT contasreceber.*, cadcliente.cliente FROM contasreceber"
                                 " LEFT JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli"
                                 " WHERE contasreceber.codrec = ? AND ") +
                      Receber::pendente(),
                  {codrec});
}

Tabela formasDoPedido(Database &db, qint64 numped)
{
    return leTabela(db,
                    QStringLiteral("SELECT FormaPag, IFNULL(SUM(valor), 0) AS valor FROM pedidoaux WHERE numped = ?"
                                   " GROUP BY FormaPag ORDER BY FormaPag"),
                    {numped});
}

Tabela contasDoPlano(Database &db)
{
    // Ordered by code, unlike contasPorNome, which orders by name.
    return leTabela(db, QStringLiteral("SELECT codbanco, banco FROM cadbanco ORDER BY codbanco"));
}

void editaLinhaPlano(Database &db, qint64 codforma, const EdicaoLinha &e)
{
    confereData(e.dtvencimento);
    confereTamanhos(e.documento, e.autorizacao, e.NumCheque, e.NumBanco);
    // Only the due date, cheque, bank, document and authorisation change; valor, tender and
    // parcela stay as they were.
    const int n = db.execute(QStringLiteral("UPDATE cadformapag SET dtvencimento = ?, NumCheque = ?, NumBanco = ?,"
                                            " documento = ?, autorizacao = ? WHERE codforma = ?"),
                             {e.dtvencimento, e.NumCheque, e.NumBanco, e.documento, e.autorizacao, codforma});
    // A zero count is refused only when the line no longer exists, so saving unchanged values
    // passes.
    if (n == 0 && !db.row(QStringLiteral("SELECT codforma FROM cadformapag WHERE codforma = ?"), {codforma}))
        throw avisoPlano(QStringLiteral("Este lançamento foi excluído em outra estação e não foi gravado."));
}

bool excluiLinhaPlano(Database &db, qint64 codforma)
{
    // False when no line had that key, for example one already deleted at another station.
    return db.execute(QStringLiteral("DELETE FROM cadformapag WHERE codforma = ?"), {codforma}) > 0;
}

void excluiPlano(Database &db, const Plano &plano)
{
    // Two stations giving up one order's plan delete the same lines: on a cluster the one whose
    // node loses the race is refused and deletes again.
    retryOnDeadlock(db, [&] {
        db.execute(QStringLiteral("DELETE FROM cadformapag WHERE numped = ? AND tipo = ?"), {plano.numped, plano.tipo});
    });
}

// Adds up the lines' valor and vldesconto. saldo is what remains of total: 300.00 with lines of
// 100.00 and 88.89 (discount 11.11) leaves 100.00.
TotaisPlano totaisPlano(Database &db, const Plano &plano, Money total)
{
    TotaisPlano t;
    for (const Row &l : linhasPlano(db, plano)) {
        ++t.qtde;
        t.soma += Money::fromDoubleCents(l.number(QStringLiteral("valor")));
        t.descontos += Money::fromDoubleCents(l.number(QStringLiteral("vldesconto")));
    }
    t.saldo = total - t.soma - t.descontos;
    return t;
}

// Counts how many of two conditions hold. With total 100.00, lines summing 100.00, saldo 0 and a
// new valor of 10.00, both hold and it returns 2.
int perguntasExcesso(const TotaisPlano &t, Money total, Money valor)
{
    int n = 0;
    if (t.qtde > 0 && t.saldo.isZero())
        ++n;
    if (total < valor + t.soma || t.saldo < Money())
        ++n;
    return n;
}

LimitePlano limitePlano(Database &db, const Plano &plano, qint64 codcli)
{
    LimitePlano l;
    const std::optional<Row> p = primeiraLinhaParametros(db);
    // Limit checks apply only when the first parameter row has UsaLimCredCaixa "S".
    l.ativo = p && p->text(QStringLiteral("UsaLimCredCaixa")) == QLatin1String("S");
    // IFNULL gives a customer without a limit a limcred of 0.
    l.limcred = Money::fromDouble(
        db.scalar(QStringLiteral("SELECT IFNULL(limcred, 0) FROM cadcliente WHERE codcli = ?"), {codcli}).toDouble());
    // Adds only the lines whose tender kind is among the financed kinds.
    for (const Row &r : db.rows(QStringLiteral("SELECT valor FROM cadformapag WHERE numped = ? AND tipo = ? AND codmoeda IN"
                                               " (SELECT codmoeda FROM cadmoeda WHERE tipo IN (") +
                                    tiposFinanciados() + QStringLiteral("))"),
                                {plano.numped, plano.tipo}))
        l.financiado += Money::fromDoubleCents(r.number(QStringLiteral("valor")));
    return l;
}

void verificaLimiteCredito(const LimitePlano &l, const RegraMoeda &regra, Money valor)
{
    // Reaching the limit exactly passes. With a limit of 1000.00 and 800.00 financed, a new
    // financed 250.00 is refused.
    if (l.ativo && regra.financiada && l.limcred - (l.financiado + valor) < Money())
        throw avisoPlano(QStringLiteral("Limite de Crédito Ultrapassado."));
}

void verificaLimiteSaida(const LimitePlano &l)
{
    // Checks the plan as it stands, and only when something is financed.
    if (l.ativo && l.financiado > Money() && l.limcred - l.financiado < Money())
        throw avisoPlano(QStringLiteral("Limite de Crédito Ultrapassado."));
}

QString moedaDoPedido(Database &db, qint64 numped)
{
    return db.scalar(QStringLiteral("SELECT cadmoeda.moeda FROM pedido JOIN cadmoeda ON pedido.CodMoeda = cadmoeda.codmoeda"
                                    " WHERE pedido.numped = ?"),
                     {numped})
        .toString();
}

OfertaMoedas moedasDoPlano(Database &db, qint64 codcli, qint64 numped, bool liberado)
{
    OfertaMoedas o;
    const std::optional<Row> cli =
        db.row(QStringLiteral("SELECT cnpj, cpf FROM cadcliente WHERE codcli = ?"), {codcli});
    // A missing customer, or one with neither CPF nor CNPJ, is offered only the semCadastro kinds:
    // D, PX, CC, CD, BD.
    const bool semCadastro =
        !cli || (cli->text(QStringLiteral("cpf")).trimmed().isEmpty() && cli->text(QStringLiteral("cnpj")).trimmed().isEmpty());
    QStringList tipos;
    if (semCadastro)
        tipos = tiposOnde([](const RegraMoeda &r) { return r.semCadastro; });
    const QString tipoPedido =
        db.scalar(QStringLiteral("SELECT cadmoeda.tipo FROM pedido JOIN cadmoeda ON pedido.CodMoeda = cadmoeda.codmoeda"
                                 " WHERE pedido.numped = ?"),
                  {numped})
            .toString();
    // A cash order ('D') not yet released, where LeberarParcelamento is "S", is limited to cash
    // and flagged pedeLiberacao. This replaces the registration filter.
    if (tipoPedido == QLatin1String("D") && !liberado &&
        linhaParamGerais(db).text(QStringLiteral("LeberarParcelamento")) == QLatin1String("S")) {
        tipos = QStringList{QStringLiteral("'D'")};
        o.pedeLiberacao = true;
    }
    // With no restriction, every kind except 'VB' is offered.
    const QString onde = tipos.isEmpty() ? QStringLiteral("tipo NOT IN ('VB')")
                                         : QStringLiteral("tipo IN (") + tipos.join(QLatin1Char(',')) + QLatin1Char(')');
    o.moedas = db.rows(QStringLiteral("SELECT * FROM cadmoeda WHERE ") + onde + QStringLiteral(" ORDER BY moeda"));
    return o;
}
