/*
 * Works out a product's cost sheet and writes it back. entradaDoProduto reads the inputs from the
 * product row, and calculaCusto clamps them and derives the credits, cost, debits, break-even
 * price and profits. salvaCusto stores the result only if the row still holds the inputs it was
 * opened with, checked under a row lock inside a transaction. The inputs salvaCusto writes come
 * from the result's usado, which is the clamped copy, not from what the sheet was given.
 */
#include "Custos.h"

#include "Database.h"
#include "GravaLinha.h"
#include "Recusa.h"
#include "Row.h"
#include "Tabela.h"

namespace {

// A rate of the sheet (a percent kept as DOUBLE) of an amount, as exact Money.
Money taxa(double percentual, Money base)
{
    return base.percent(Money::fromDouble(percentual));
}

// Zero, negative and NaN values all become 0, since a NaN fails the comparison.
double positivo(double v)
{
    return v > 0 ? v : 0;
}

Money positivo(Money v)
{
    return v > Money() ? v : Money();
}

// Only called with a whole above 0, as calculaCusto checks the price first.
double percentualDe(Money parte, Money todo)
{
    return parte.percentOf(todo).toDouble();
}

} // namespace

ResultadoCusto calculaCusto(const EntradaCusto &entrada)
{
    EntradaCusto e = entrada;
    // Clamps a copy, so a rate of -3 is taken as 0 both in the sums and in what is saved.
    for (double *p : {&e.perccredicms, &e.perccredpiscofins, &e.percipi, &e.percredicmsfrete, &e.percdebicms,
                      &e.percdebpiscofins, &e.iss, &e.percustoop, &e.percomis})
        *p = positivo(*p);
    e.pcompra = positivo(e.pcompra);
    e.vlfrete = positivo(e.vlfrete);
    e.punit = positivo(e.punit);
    e.vlmenorpreco = positivo(e.vlmenorpreco);
    // No freight, no credit on it.
    if (e.vlfrete.isZero())
        e.percredicmsfrete = 0;
    ResultadoCusto r;
    r.vlcredicms = taxa(e.perccredicms, e.pcompra);
    r.vlcredpiscofins = taxa(e.perccredpiscofins, e.pcompra);
    r.vlipi = taxa(e.percipi, e.pcompra);
    r.vlcredicmsfrete = taxa(e.percredicmsfrete, e.vlfrete);
    // For example, a purchase of 100 with a 12% ICMS credit, no PIS/COFINS credit, 5% IPI and a
    // freight of 10 with a 12% credit gives 100 - (12 + 0 + 1.2) + (5 + 10) = 101.8.
    r.pcusto = e.pcompra - (r.vlcredicms + r.vlcredpiscofins + r.vlcredicmsfrete) + (r.vlipi + e.vlfrete);

    // Without a price, the debits are taken of the stored break-even price. Since the price was
    // clamped, a zero price is the only case without one.
    const Money base = e.punit > Money() ? e.punit : e.lucroZeroAnterior;
    if (e.punit.isZero())
        e.percdebicms = 0;
    r.vldebicms = taxa(e.percdebicms, base);
    r.vldebpiscofins = taxa(e.percdebpiscofins, base);
    r.vliss = taxa(e.iss, base);
    r.vlcustooperacional = taxa(e.percustoop, base);
    r.vlcomissao = taxa(e.percomis, base);
    r.lucrozero = r.pcusto + r.vldebicms + r.vldebpiscofins + r.vliss + r.vlcustooperacional + r.vlcomissao;
    // A price of 150 over a break-even of 120 gives a profit of 30, or 20% of the price; a loss
    // comes out negative.
    if (e.punit > Money()) {
        r.vllucro = e.punit - r.lucrozero;
        r.perlucro = percentualDe(*r.vllucro, e.punit);
    }
    if (e.vlmenorpreco > Money()) {
        r.vllucromenpreco = e.vlmenorpreco - r.lucrozero;
        r.perclucromenorpreco = percentualDe(*r.vllucromenpreco, e.vlmenorpreco);
    }
    r.usado = e;
    return r;
}

// Takes the values as stored, unclamped; calculaCusto does the clamping.
EntradaCusto entradaDoProduto(const Row &p)
{
    EntradaCusto e;
    const auto dinheiro = [&](const char *c) { return Money::fromDouble(p.number(QString::fromLatin1(c))); };
    const auto numero = [&](const char *c) { return p.number(QString::fromLatin1(c)); };
    e.pcompra = dinheiro("pcompra");
    e.vlfrete = dinheiro("vlfrete");
    e.punit = dinheiro("punit");
    e.vlmenorpreco = dinheiro("vlmenorpreco");
    e.perccredicms = numero("perccredicms");
    e.perccredpiscofins = numero("perccredpiscofins");
    e.percipi = numero("percipi");
    e.percredicmsfrete = numero("percredicmsfrete");
    e.percdebicms = numero("percdebicms");
    e.percdebpiscofins = numero("percdebpiscofins");
    e.iss = numero("iss");
    e.percustoop = numero("percustoop");
    e.percomis = numero("percomis");
    e.lucroZeroAnterior = dinheiro("lucrozero");
    return e;
}

Tabela listaProdutosCusto(Database &db, const QString &texto)
{
    return leTabela(db,
                    QStringLiteral("SELECT codprod, descricao, revenda, qtestoque, pcompra, punit, percomis, percustoop, perlucro, "
                                   "vllucro FROM cadprod WHERE descricao LIKE ? ORDER BY descricao"),
                    {Database::likePrefix(texto)});
}

void salvaCusto(Database &db, const Row &aberto, const ResultadoCusto &r, double qtestoque, const QString &codUsuario,
                const QString &usuario, const QDate &hoje)
{
    const qint64 codprod = aberto.integer(QStringLiteral("codprod"));
    const EntradaCusto &e = r.usado;
    const auto v = [](Money m) { return Database::value(m); };
    // Compares after conversion to Money, so two doubles that become the same Money count as
    // unchanged and are not rewritten.
    const auto mudou = [&](const QString &coluna, double valor) {
        return Money::fromDouble(valor) != Money::fromDouble(aberto.number(coluna));
    };
    QStringList colunas;
    QVariantList valores;
    // The results are worked out from every input: the save holds only while the stored inputs
    // are still those the sheet opened with. Of the inputs, only those the user changed are written.
    QStringList guarda = {QStringLiteral("lucrozero <=> ?")};
    // The stored break-even price is guarded too, as it is the debits' base when there is no
    // price. The null-safe <=> makes a NULL seen on opening match a NULL still stored.
    QVariantList vistos = {aberto.value(QStringLiteral("lucrozero"))};
    const std::pair<const char *, double> entradas[] = {
        {"pcompra", v(e.pcompra).toDouble()}, {"perccredicms", e.perccredicms}, {"perccredpiscofins", e.perccredpiscofins},
        {"percipi", e.percipi}, {"vlfrete", v(e.vlfrete).toDouble()}, {"percredicmsfrete", e.percredicmsfrete},
        {"punit", v(e.punit).toDouble()}, {"percdebicms", e.percdebicms}, {"percdebpiscofins", e.percdebpiscofins},
        {"iss", e.iss}, {"percustoop", e.percustoop}, {"percomis", e.percomis},
        {"vlmenorpreco", v(e.vlmenorpreco).toDouble()}};
    for (const auto &[nome, valor] : entradas) {
        const QString coluna = QString::fromLatin1(nome);
        guarda << coluna + QStringLiteral(" <=> ?");
        vistos << aberto.value(coluna);
        if (mudou(coluna, valor)) {
            colunas << coluna;
            valores << valor;
        }
    }
    colunas << QStringList{"vlcredicms", "vlcredpiscofins", "vlipi", "vlcredicmsfrete", "pcusto", "lucrozero", "vldebicms",
                           "vldebpiscofins", "vliss", "vlcustooperacional", "vlcomissao", "usuariocusto",
                           "loginusuariocusto", "dtultcusto", "comissionado"};
    // The login is cut to 50 characters, and a user code that is not a number is written as 0,
    // which is what QString::toLongLong gives on failure.
    valores << QVariantList{v(r.vlcredicms), v(r.vlcredpiscofins), v(r.vlipi), v(r.vlcredicmsfrete), v(r.pcusto),
                            v(r.lucrozero), v(r.vldebicms), v(r.vldebpiscofins), v(r.vliss), v(r.vlcustooperacional),
                            v(r.vlcomissao), codUsuario.toLongLong(), usuario.left(50), hoje,
                            r.vlcomissao > Money() ? QStringLiteral("S") : QStringLiteral("N")};
    // Profits are stored only when there is a price to measure them by.
    if (r.vllucro) {
        colunas << "vllucro" << "perlucro";
        valores << v(*r.vllucro) << *r.perlucro;
    }
    if (r.vllucromenpreco) {
        colunas << "vllucromenpreco" << "perclucromenorpreco";
        valores << v(*r.vllucromenpreco) << *r.perclucromenorpreco;
    }
    // The stock is written only when the user typed a new one, and only over the one seen: the
    // goods received meanwhile are never undone.
    if (mudou(QStringLiteral("qtestoque"), qtestoque)) {
        colunas << QStringLiteral("qtestoque");
        valores << qtestoque;
        guarda << QStringLiteral("qtestoque <=> ?");
        vistos << aberto.value(QStringLiteral("qtestoque"));
    }
    // A commit refused by a cluster of servers runs the whole unit again.
    retryOnDeadlock(db, [&] {
        // The transaction is made inside the retried unit, so each run begins afresh.
        Transaction t(db);
        // FOR UPDATE locks the matched row until the commit, so no other station can change it
        // between this check and the write. When nothing matches, a second read tells a deleted
        // product from a changed one.
        if (!db.row(QStringLiteral("SELECT codprod FROM cadprod WHERE codprod = ? AND ") + guarda.join(QStringLiteral(" AND ")) +
                        QStringLiteral(" FOR UPDATE"),
                    QVariantList{codprod} + vistos))
            throw Recusa(db.row(QStringLiteral("SELECT codprod FROM cadprod WHERE codprod = ?"), {codprod})
                             ? QStringLiteral("Este produto foi alterado em outra estação depois de aberto aqui. Cancele e "
                                              "abra-o de novo.")
                             : QStringLiteral("Este produto não existe mais."),
                         QStringLiteral("Atenção"), Recusa::Icone::Aviso);
        gravaLinha(db, QStringLiteral("cadprod"), QStringLiteral("codprod"), codprod, colunas, valores);
        t.commit();
    });
}
