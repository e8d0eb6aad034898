#include "Custos.h"

#include "Database.h"
#include "GravaLinha.h"
#include "Tabela.h"

namespace {

// A rate of the sheet (a percent kept as DOUBLE) of an amount, as exact Money.
Money taxa(double percentual, Money base)
{
    return base.percent(Money::fromDouble(percentual));
}

double positivo(double v)
{
    return v > 0 ? v : 0;
}

Money positivo(Money v)
{
    return v > Money() ? v : Money();
}

double percentualDe(Money parte, Money todo)
{
    return parte.percentOf(todo).toDouble();
}

} // namespace

ResultadoCusto calculaCusto(const EntradaCusto &entrada)
{
    EntradaCusto e = entrada;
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
    r.pcusto = e.pcompra - (r.vlcredicms + r.vlcredpiscofins + r.vlcredicmsfrete) + (r.vlipi + e.vlfrete);

    const Money base = e.punit > Money() ? e.punit : e.lucroZeroAnterior;
    if (e.punit.isZero())
        e.percdebicms = 0;
    r.vldebicms = taxa(e.percdebicms, base);
    r.vldebpiscofins = taxa(e.percdebpiscofins, base);
    r.vliss = taxa(e.iss, base);
    r.vlcustooperacional = taxa(e.percustoop, base);
    r.vlcomissao = taxa(e.percomis, base);
    r.lucrozero = r.pcusto + r.vldebicms + r.vldebpiscofins + r.vliss + r.vlcustooperacional + r.vlcomissao;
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

void salvaCusto(Database &db, qint64 codprod, const ResultadoCusto &r, double qtestoque, const QString &codUsuario,
                const QString &usuario, const QDate &hoje)
{
    const EntradaCusto &e = r.usado;
    const auto v = [](Money m) { return Database::value(m); };
    QStringList colunas = {"pcompra", "perccredicms", "vlcredicms", "perccredpiscofins", "vlcredpiscofins", "percipi",
                           "vlipi", "vlfrete", "percredicmsfrete", "vlcredicmsfrete", "pcusto", "lucrozero", "punit",
                           "percdebicms", "vldebicms", "percdebpiscofins", "vldebpiscofins", "iss", "vliss", "percustoop",
                           "vlcustooperacional", "percomis", "vlcomissao", "vlmenorpreco", "qtestoque", "usuariocusto",
                           "loginusuariocusto", "dtultcusto", "comissionado"};
    QVariantList valores = {v(e.pcompra), e.perccredicms, v(r.vlcredicms), e.perccredpiscofins, v(r.vlcredpiscofins),
                            e.percipi, v(r.vlipi), v(e.vlfrete), e.percredicmsfrete, v(r.vlcredicmsfrete), v(r.pcusto),
                            v(r.lucrozero), v(e.punit), e.percdebicms, v(r.vldebicms), e.percdebpiscofins,
                            v(r.vldebpiscofins), e.iss, v(r.vliss), e.percustoop, v(r.vlcustooperacional), e.percomis,
                            v(r.vlcomissao), v(e.vlmenorpreco), qtestoque, codUsuario.toLongLong(), usuario.left(50), hoje,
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
    gravaLinha(db, QStringLiteral("cadprod"), QStringLiteral("codprod"), codprod, colunas, valores);
}
