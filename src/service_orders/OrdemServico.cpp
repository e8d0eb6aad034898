/*
 * Reads and writes service orders kept in the pedido table and its pedidoitens items. travaPedido
 * locks one order row inside the caller's transaction and refuses it when missing, invoiced or
 * cancelled. gravaTotaisOS locks that way, recomputes the totals with totaisOS, writes them with
 * gravaLinha and reruns the whole transaction on deadlock. abreOS inserts a new open order with
 * defaults read from the parameter and payment tables. The remaining functions only read items,
 * lookup tables, weights and per-product quantities.
 */
#include "OrdemServico.h"

#include "Database.h"
#include "GravaLinha.h"
#include "TextHelpers.h"

#include <QSqlQuery>
#include <QTime>

namespace {

Money dinheiro(const Row &r, const QString &coluna)
{
    return Money::fromDouble(r.number(coluna));
}

} // namespace

// FOR UPDATE holds the row until the caller's transaction ends, so this belongs inside one. An
// invoiced order gets the faturado message when one is given; a missing, cancelled or invoiced
// order otherwise gets the generic one.
Row travaPedido(Database &db, qint64 numped, const QString &faturado)
{
    const std::optional<Row> p =
        db.row(QStringLiteral("SELECT numped, codcli, dtfatura, dtcancel, CodFilial FROM pedido WHERE numped = ? FOR UPDATE"), {numped});
    const bool jaFaturado = p && !p->isNull(QStringLiteral("dtfatura"));
    if (jaFaturado && !faturado.isEmpty())
        throw PedidoEncerrado(faturado, QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    if (!p || jaFaturado || !p->isNull(QStringLiteral("dtcancel")))
        throw PedidoEncerrado(QStringLiteral("Este pedido já foi faturado/cancelado em outra estação."), QStringLiteral("Atenção"),
                              Recusa::Icone::Aviso);
    return *p;
}

// A CodFilial of zero or less falls back to semFilial.
qint64 filialDoPedido(const Row &pedido, qint64 semFilial)
{
    const qint64 filial = pedido.integer(QStringLiteral("CodFilial"));
    return filial > 0 ? filial : semFilial;
}

// With a ParteOS other than Tudo, items are joined to cadprod on revenda ("S" for products, "N"
// otherwise), which also drops items whose code has no product row. No matching item, or an order
// without items, gives nullopt.
std::optional<TotaisOS> totaisOS(Database &db, qint64 numped, ParteOS parte)
{
    // Read item by item and added up as Money: each stored value is taken at its four places
    // once, and the products and percents are exact.
    QString sql = QStringLiteral(
        "SELECT pedidoitens.qt, pedidoitens.punit, pedidoitens.vllucro, pedidoitens.vlliq, pedidoitens.vlcusto,"
        " pedidoitens.vlcomissao, pedidoitens.pcusto, pedidoitens.vllucroreal, pedido.vldesconto"
        " FROM pedido JOIN pedidoitens ON pedidoitens.numped = pedido.numped");
    QVariantList valores;
    if (parte != ParteOS::Tudo) {
        sql += QStringLiteral(" JOIN cadprod ON cadprod.codprod = pedidoitens.codprod AND cadprod.revenda = ?");
        valores << (parte == ParteOS::Produtos ? QStringLiteral("S") : QStringLiteral("N"));
    }
    sql += QStringLiteral(" WHERE pedido.numped = ?");
    valores << numped;
    const QList<Row> itens = db.rows(sql, valores);
    if (itens.isEmpty())
        return std::nullopt;
    TotaisOS t;
    Money qt, lucroReal;
    for (const Row &r : itens) {
        // Quantities are summed as Money and turned to double only at the end.
        qt += dinheiro(r, QStringLiteral("qt"));
        t.TotalReal += dinheiro(r, QStringLiteral("vlliq"));
        t.vlcusto += dinheiro(r, QStringLiteral("vlcusto"));
        t.vlcomissao += dinheiro(r, QStringLiteral("vlcomissao"));
        lucroReal += dinheiro(r, QStringLiteral("vllucroreal"));
        // A product with a missing factor adds nothing, as in a sum of SQL products.
        const double q = r.number(QStringLiteral("qt"));
        // Example: punit 10.00, vllucro 3.00 and qt 2 add 14.00 to VLPCUSTOVENDA.
        if (!r.isNull(QStringLiteral("qt")) && !r.isNull(QStringLiteral("punit")) && !r.isNull(QStringLiteral("vllucro")))
            t.VLPCUSTOVENDA += (dinheiro(r, QStringLiteral("punit")) - dinheiro(r, QStringLiteral("vllucro"))).times(q);
        if (!r.isNull(QStringLiteral("qt")) && !r.isNull(QStringLiteral("pcusto")))
            t.VLPCUSTOVENDAREAL += dinheiro(r, QStringLiteral("pcusto")).times(q);
    }
    t.qt = qt.toDouble();
    // vldesconto is an order column repeated on every joined row, so the first row serves.
    const Row &pedido = itens.first();
    t.Desconto = dinheiro(pedido, QStringLiteral("vldesconto"));
    t.TotalLiquido = t.TotalReal - t.Desconto;
    // With a zero total both percents keep their defaults instead of dividing by zero. Example:
    // total 300.00 and cost 200.00 give 100 × 100 / 300, cut to 33.333.
    if (!t.TotalReal.isZero()) {
        // The profit percent is cut to three places.
        t.PERLUCRO = (t.TotalReal - t.VLPCUSTOVENDA)
                         .mulDiv(100 * Money::Scale, t.TotalReal.raw(), Money::Rounding::Truncate, 3)
                         .toDouble();
        // The real profit percent is set only when the order has a discount value, even a zero
        // one.
        if (!pedido.isNull(QStringLiteral("vldesconto")))
            t.PERLUCROREAL = (lucroReal - t.Desconto).percentOf(t.TotalReal).toDouble();
    }
    return t;
}

namespace {

// The ten total columns from the items, on the locked order.
Row escreveTotaisOS(Database &db, qint64 numped)
{
    const QStringList colunas = {QStringLiteral("vltotal"),   QStringLiteral("vlliquido"),    QStringLiteral("vldesconto"),
                                 QStringLiteral("vlcusto"),   QStringLiteral("vlcomissao"),   QStringLiteral("PercComiss"),
                                 QStringLiteral("perlucro"),  QStringLiteral("perlucroreal"), QStringLiteral("vlpcustovenda"),
                                 QStringLiteral("vlpcustovendareal")};
    QVariantList valores;
    // The order of values must match colunas. PercComiss is the commission over the net total, and
    // perlucroreal here is (net − real cost) over net, not PERLUCROREAL. Without items, all ten
    // columns get 0.
    if (const std::optional<TotaisOS> t = totaisOS(db, numped)) {
        valores << Database::value(t->TotalReal) << Database::value(t->TotalLiquido) << Database::value(t->Desconto)
                << Database::value(t->vlcusto) << Database::value(t->vlcomissao)
                << Database::value(t->vlcomissao.percentOf(t->TotalLiquido)) << t->PERLUCRO
                << Database::value((t->TotalLiquido - t->VLPCUSTOVENDAREAL).percentOf(t->TotalLiquido))
                << Database::value(t->VLPCUSTOVENDA) << Database::value(t->VLPCUSTOVENDAREAL);
    } else {
        for (int i = 0; i < colunas.size(); ++i)
            valores << 0.0;
    }
    // The returned Row repeats the values just written, so the caller need not read the order
    // again.
    gravaLinha(db, QStringLiteral("pedido"), QStringLiteral("numped"), numped, colunas, valores);
    Row gravado;
    for (int i = 0; i < colunas.size(); ++i)
        gravado.set(colunas.at(i), valores.at(i));
    return gravado;
}

} // namespace

Row gravaTotaisOS(Database &db, qint64 numped)
{
    // Each attempt opens its own transaction, locks, writes and commits. The commit is reached
    // only after travaPedido and the write succeed.
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        travaPedido(db, numped);
        const Row gravado = escreveTotaisOS(db, numped);
        t.commit();
        return gravado;
    });
}

Tabela itensOS(Database &db, qint64 numped)
{
    // perdesc is the percent below list price to two places: list 50.00 and price 45.00 give
    // 10.00. A zero list price yields NULL, which IFNULL turns into 0. An item without an employee
    // gets codfunc 0 and the name ' '.
    return leTabela(
        db,
        QStringLiteral(
            "SELECT cadprod.referencia, pedidoitens.numped, cadprod.ordemAtendimento, pedidoitens.codprod, cadprod.und,"
            " IFNULL(ROUND(((pedidoitens.ptabela - pedidoitens.punit) * 100) / pedidoitens.ptabela, 2), 0) AS perdesc,"
            " cadprod.descricao, cadprod.revenda, cadprod.codfabricante, cadprod.ean13, pedidoitens.qt,"
            " pedidoitens.punit, pedidoitens.vldesc, pedidoitens.coditem, pedidoitens.vlliq, pedidoitens.ptabela,"
            " CAST(IFNULL(cadfunc.codfunc, 0) AS SIGNED) AS codfunc, IFNULL(cadfunc.nome, ' ') AS nome"
            " FROM pedidoitens JOIN cadprod ON cadprod.codprod = pedidoitens.codprod"
            " LEFT JOIN cadfunc ON cadfunc.codfunc = pedidoitens.codfunc"
            " WHERE pedidoitens.numped = ? ORDER BY pedidoitens.coditem"),
        {numped});
}

// True when at least one item's product belongs to the section.
bool temItemDaSecao(Database &db, qint64 numped, qint64 codsecao)
{
    return db
               .scalar(QStringLiteral("SELECT COUNT(*) FROM pedidoitens JOIN cadprod ON cadprod.codprod = pedidoitens.codprod"
                                      " WHERE pedidoitens.numped = ? AND cadprod.codsecao = ?"),
                       {numped, codsecao})
               .toLongLong() > 0;
}

double pesoOS(Database &db, qint64 numped)
{
    // Quantity times product weight, summed. IFNULL gives 0 when the order has no items.
    return db
        .scalar(QStringLiteral("SELECT IFNULL(SUM(pedidoitens.qt * cadprod.peso), 0) FROM cadprod, pedidoitens"
                               " WHERE cadprod.codprod = pedidoitens.codprod AND pedidoitens.numped = ?"),
                {numped})
        .toDouble();
}

// One entry per product, in order of first appearance. Repeated rows add their quantities through
// Money and keep the first row's coditem.
QList<ProdAntigo> produtosAntigos(const Tabela &itens)
{
    QList<ProdAntigo> lista;
    for (int i = 0; i < itens.tamanho(); ++i) {
        const qint64 codprod = itens.valor(i, QStringLiteral("codprod")).toLongLong();
        const double qt = itens.valor(i, QStringLiteral("qt")).toDouble();
        auto it = std::find_if(lista.begin(), lista.end(), [codprod](const ProdAntigo &p) { return p.CODPROD == codprod; });
        if (it != lista.end())
            it->QTDE = (Money::fromDouble(it->QTDE) + Money::fromDouble(qt)).toDouble();
        else
            lista.append({codprod, qt, 0, itens.valor(i, QStringLiteral("coditem")).toLongLong()});
    }
    return lista;
}

// Date and time come from the database server. The forecast is today plus qtdediasentregaservico
// days at midnight, and the payment form is the first by description, or 1 when none exists. A
// null key makes gravaLinha insert and return the new numped.
qint64 abreOS(Database &db, const AberturaOS &quem)
{
    const Row agora = db.row(QStringLiteral("SELECT CURRENT_DATE() AS hoje, CURRENT_TIME() AS hora")).value();
    const QDate hoje = agora.value(QStringLiteral("hoje")).toDate();
    const int dias = db.scalar(QStringLiteral("SELECT qtdediasentregaservico FROM cadparametos LIMIT 1")).toInt();
    const QVariant forma = db.scalar(QStringLiteral("SELECT CodForma FROM cadformapagamento ORDER BY descricao LIMIT 1"));
    const QStringList colunas = {
        QStringLiteral("dtpedido"),      QStringLiteral("HrPedido"),   QStringLiteral("codusur"),
        QStringLiteral("tipoatendimento"), QStringLiteral("vlliquido"), QStringLiteral("osgarantia"),
        QStringLiteral("Estatistica"),   QStringLiteral("TipoOS"),     QStringLiteral("status"),
        QStringLiteral("dtprevisao"),    QStringLiteral("HrPrevEntrega"), QStringLiteral("comanda"),
        QStringLiteral("CodMoeda"),      QStringLiteral("CodForma"),   QStringLiteral("codcli"),
        QStringLiteral("percdesconto"),  QStringLiteral("vldesconto"), QStringLiteral("codfunc"),
        QStringLiteral("tipopedido"),    QStringLiteral("CodFilial")};
    // Each value sits at the position of its column in colunas: status "A", customer 0, totals 0.
    const QVariantList valores = {hoje,
                                  agora.value(QStringLiteral("hora")),
                                  quem.CodUsuarioLogado,
                                  QStringLiteral("I"),
                                  0.0,
                                  QStringLiteral("N"),
                                  QStringLiteral("S"),
                                  QStringLiteral("S"),
                                  QStringLiteral("A"),
                                  hoje.addDays(dias),
                                  QTime(0, 0),
                                  0,
                                  1,
                                  forma.isValid() && !forma.isNull() ? forma.toInt() : 1,
                                  0,
                                  0.0,
                                  0.0,
                                  SoNumeros(quem.CodFuncionario).toLongLong(),
                                  QStringLiteral("I"),
                                  SoNumeros(quem.CodEmpresaAtual).toLongLong()};
    return gravaLinha(db, QStringLiteral("pedido"), QStringLiteral("numped"), std::nullopt, colunas, valores).chave;
}

std::optional<Row> leOS(Database &db, qint64 numped)
{
    return db.row(QStringLiteral("SELECT * FROM pedido WHERE numped = ?"), {numped});
}

const QList<TipoAtendimento> &tiposAtendimento()
{
    // Built once on first call and shared by every caller.
    static const QList<TipoAtendimento> tipos = {
        {QStringLiteral("R"), QStringLiteral("Para serviço externo (Recolhimento)")},
        {QStringLiteral("D"), QStringLiteral("Para atendimento em domicílio")},
        {QStringLiteral("L"), QStringLiteral("Para atendimento na Loja")}};
    return tipos;
}

Tabela moedasOS(Database &db)
{
    return leTabela(db, QStringLiteral("SELECT * FROM cadmoeda WHERE tipo IN ('D','CH','CC','CD','DS','PR','DB')"
                                       " AND CHAR_LENGTH(moeda) > 3 ORDER BY moeda"));
}

Tabela formasPagamentoOS(Database &db)
{
    return leTabela(db, QStringLiteral("SELECT * FROM cadformapagamento ORDER BY descricao"));
}

Tabela responsaveisOS(Database &db)
{
    return leTabela(db, QStringLiteral("SELECT * FROM cadfunc ORDER BY nome"));
}

// Configured entries are trimmed and blanks skipped. The company CNPJ is compared as stored, and
// an empty one never matches.
bool semDescontoNaOS(const Row &empresa, const QStringList &cnpjsConfigurados)
{
    const QString cnpj = empresa.text(QStringLiteral("cnpj"));
    if (cnpj.isEmpty())
        return false;
    for (const QString &c : cnpjsConfigurados)
        if (!c.trimmed().isEmpty() && c.trimmed() == cnpj)
            return true;
    return false;
}
