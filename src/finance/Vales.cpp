/*
 * Employee vouchers: the lists of open and unpaid vouchers, the employee lookup, the field checks
 * and the two writes. incluiVale checks the typed fields and then, in one transaction, books the
 * amount as a payable already paid in the voucher account and stores the voucher as unpaid.
 * quitaVale later books the repayment as a settled receivable and marks the voucher paid. Both
 * read the parameters through parametrosVale before writing, and both rerun their whole
 * transaction on a deadlock.
 */
#include "Vales.h"

#include "Acoes.h"
#include "ContasPagar.h"
#include "ContasReceber.h"
#include "DataBr.h"
#include "Database.h"
#include "Funcionarios.h"
#include "LeParametros.h"
#include "TextHelpers.h"

namespace {

// The history of both the payable and the receivable; %1 is the employee's name.
const QString historicoVale = QStringLiteral("LANÇAMENTO REF. VALE DO FUNCIONARIO %1");

// Every voucher refusal carries the "Atenção" title, the information icon and the field to focus.
Recusa recusaVale(const QString &mensagem, const QString &campo)
{
    return Recusa(mensagem, QStringLiteral("Atenção"), Recusa::Icone::Informacao, campo);
}

// The voucher account and the cash tender; the actions check them before the windows open, and
// the writes check them again.
Row parametrosVale(Database &db, const QuemVale &quem)
{
    // With no parameters row an empty Row is checked, so verificaParametros decides the refusal.
    const Row p = primeiraLinhaParametros(db).value_or(Row());
    if (auto falha = verificaParametros(QStringLiteral("B"), p, quem.CodCaixaUsuario))
        throw Recusa(falha->mensagem);
    return p;
}

Recusa funcionarioInexistente()
{
    return recusaVale(
        QStringLiteral("Funcionário inexistentente, por favor, verifique se digitou corretamente o código dele."),
        QStringLiteral("codfunc"));
}

// The value written to codcaixa in both writes; a code with no number in it gives 0 through
// toLongLong.
QVariant caixaDoUsuario(const QuemVale &quem)
{
    return SoNumeros(quem.CodCaixaUsuario).toLongLong();
}

} // namespace

Tabela valesEmAberto(Database &db, const QString &nome)
{
    if (nome.isEmpty())
        return {};
    // Only vouchers without a payment date, earliest due first, ties by key.
    return leTabela(db, QStringLiteral("SELECT vale.codvale, vale.codfunc, cadfunc.nome, vale.dtvale, vale.dtvenc, vale.valor"
                                       " FROM cadfunc JOIN vale ON vale.codfunc = cadfunc.codfunc"
                                       " WHERE vale.dtpagamento IS NULL AND cadfunc.nome LIKE ?"
                                       " ORDER BY vale.dtvenc, vale.codvale"),
                    {Database::likePrefix(nome)});
}

Tabela valesAQuitar(Database &db)
{
    // This list filters on quitado instead of dtpagamento, with the latest due first; a row whose
    // quitado is NULL fails the comparison and is left out.
    return leTabela(db, QStringLiteral("SELECT vale.codvale, vale.codfunc, vale.dtvale, cadfunc.nome, vale.dtvenc, vale.valor,"
                                       " vale.historico FROM vale JOIN cadfunc ON cadfunc.codfunc = vale.codfunc"
                                       " WHERE vale.quitado <> 'S' ORDER BY vale.dtvenc DESC, vale.codvale DESC"));
}

Tabela funcionariosVale(Database &db, const QString &nome)
{
    if (nome.isEmpty())
        return {};
    return leTabela(db, QStringLiteral("SELECT codfunc, nome FROM cadfunc WHERE nome LIKE ? ORDER BY nome"),
                    {Database::likePrefix(nome)});
}

std::optional<Row> leVale(Database &db, qint64 codvale)
{
    // The LEFT JOIN lets a voucher whose employee is gone still be read, with a null name.
    return db.row(QStringLiteral("SELECT vale.*, cadfunc.nome FROM vale LEFT JOIN cadfunc ON cadfunc.codfunc = vale.codfunc"
                                 " WHERE vale.codvale = ?"),
                  {codvale});
}

std::optional<Row> funcionarioVale(Database &db, const QString &codigo)
{
    const QString t = codigo.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // Only a code made of digits is looked up: " 12 " trims to "12" and passes, while one that
    // parses but differs from its digits-only form, such as "-5", returns nothing without a query.
    if (!ok || SoNumeros(t) != t)
        return std::nullopt;
    return db.row(QStringLiteral("SELECT codfunc, nome FROM cadfunc WHERE codfunc = ?"), {n});
}

RegraNumero regraValorVale()
{
    // The thousands setting is left as dinheiro sets it, unlike the receipt's rule, and refusals
    // use the information icon.
    RegraNumero r = RegraNumero::dinheiro(QStringLiteral("Valor"));
    r.sinal = RegraNumero::Sinal::Positivo;
    r.coluna = QStringLiteral("valor");
    r.icone = Recusa::Icone::Informacao;
    return r;
}

std::optional<Recusa> recusaFuncionarioVale(Database &db, const QString &codfunc)
{
    if (codfunc.trimmed().isEmpty())
        return recusaVale(QStringLiteral("Por favor, selecione um funcionário"), QStringLiteral("codfunc"));
    if (!funcionarioVale(db, codfunc))
        return funcionarioInexistente();
    return std::nullopt;
}

std::optional<Recusa> recusaVencimentoVale(const QString &dtvenc, const QDate &hoje)
{
    // A blank or digit-free mask, or four characters or fewer, counts as not informed: "1/1" is
    // refused as missing, not as an invalid date.
    if (semDigitos(dtvenc) || dtvenc.trimmed().size() <= 4)
        return recusaVale(QStringLiteral("Por favor, informe um vencimento"), QStringLiteral("dtvenc"));
    const auto data = DataBr::tryParse(dtvenc.trimmed());
    if (!data)
        return recusaVale(QStringLiteral("'%1' não é uma data válida").arg(dtvenc.trimmed()), QStringLiteral("dtvenc"));
    // Today itself is accepted; only earlier dates are refused.
    if (*data < hoje)
        return recusaVale(QStringLiteral("Por favor, informe um vencimento que seja maior ou igual à data atual"),
                          QStringLiteral("dtvenc"));
    return std::nullopt;
}

std::optional<Recusa> recusaValorVale(const QString &valor)
{
    if (valor.trimmed().isEmpty())
        return recusaVale(QStringLiteral("Por favor, informe um valor para o vale"), QStringLiteral("valor"));
    // leNumero throws a Recusa for a bad value; its result is dropped here because only the
    // refusal matters.
    try {
        leNumero(valor, regraValorVale());
    } catch (const Recusa &r) {
        return r;
    }
    return std::nullopt;
}

std::optional<Recusa> recusaHistoricoVale(const QString &historico)
{
    if (historico.trimmed().isEmpty())
        return recusaVale(QStringLiteral("Por favor, digite um histórico"), QStringLiteral("historico"));
    return recusaTamanho(QStringLiteral("Histórico"), historico, 1000, QStringLiteral("historico"));
}

qint64 incluiVale(Database &db, const NovoVale &vale, const QuemVale &quem, const QDate &hoje)
{
    // A single generic message comes first when any required field is blank, before the specific
    // checks.
    if (vale.codfunc.trimmed().isEmpty() || semDigitos(vale.dtvenc) || vale.valor.trimmed().isEmpty() ||
        vale.historico.trimmed().isEmpty())
        throw Recusa(QStringLiteral("Por favor, verifique os campos em destaques e veja se estão preenchidos"));
    // The initializer list calls all four checks, including the employee query, before any is
    // thrown; the first refusal in list order wins.
    for (const auto &recusa : {recusaFuncionarioVale(db, vale.codfunc), recusaVencimentoVale(vale.dtvenc, hoje),
                               recusaValorVale(vale.valor), recusaHistoricoVale(vale.historico)})
        if (recusa)
            throw *recusa;
    // Parameters are checked before the transaction, so a failure throws before anything is
    // written.
    const Row p = parametrosVale(db, quem);
    // The code as checked above; the employee is read again, locked, in the transaction.
    const qint64 codfunc = vale.codfunc.trimmed().toLongLong();
    const QVariant valor = Database::value(leNumero(vale.valor, regraValorVale()));
    const qint64 codUsuario = SoNumeros(quem.CodUsuarioLogado).toLongLong();
    // The lambda is the unit that is rerun, which is why the transaction opens inside it.
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        // The employee held until the commit: a delete at another station either waits and then
        // finds the open voucher, or went first and the voucher is refused.
        tomaVez(db, turnoFuncionario(codfunc));
        const auto func =
            db.row(QStringLiteral("SELECT codfunc, nome FROM cadfunc WHERE codfunc = ? FOR UPDATE"), {codfunc});
        if (!func)
            throw funcionarioInexistente();
        // The payable is booked as paid in full today in the cash tender (vlpago equals valor,
        // quitado 'S'), with the server's date for all three dates.
        db.insert(QStringLiteral("INSERT INTO contaspagar (codfunc, dtlancamento, dtvencimento, dtpagamento, valor, vlpago, moeda,"
                                 " historico, codconta, quitado, codusur, nomeusur, codcaixa, codusurbaixa)"
                                 " VALUES (?, CURRENT_DATE, CURRENT_DATE, CURRENT_DATE, ?, ?, ?, ?, ?, 'S', ?, ?, ?, ?)"),
                  {codfunc, valor, valor, p.text(QStringLiteral("moedadinheiro")),
                   historicoVale.arg(func->text(QStringLiteral("nome"))), p.integer(QStringLiteral("contavale")), codUsuario,
                   quem.UsuarioLogado, caixaDoUsuario(quem), codUsuario});
        // The voucher's dtvale uses the caller's hoje rather than the server date above;
        // dtpagamento stays unset, so the voucher appears in valesEmAberto.
        const qint64 codvale = db.insert(
            QStringLiteral("INSERT INTO vale (codfunc, dtvale, dtvenc, valor, historico, quitado, codconta, codusur, nomeusur)"
                           " VALUES (?, ?, ?, ?, ?, 'N', 2, ?, ?)"),
            {codfunc, hoje, DataBr::parse(vale.dtvenc.trimmed()), valor, vale.historico, codUsuario, quem.UsuarioLogado});
        t.commit();
        return codvale;
    });
}

void quitaVale(Database &db, qint64 codvale, const QuemVale &quem)
{
    // Parameters are checked before the transaction, so a failure writes nothing.
    const Row p = parametrosVale(db, quem);
    const qint64 codUsuario = SoNumeros(quem.CodUsuarioLogado).toLongLong();
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        const auto vale = db.row(QStringLiteral("SELECT vale.codfunc, vale.valor, vale.quitado, cadfunc.nome FROM vale"
                                                " LEFT JOIN cadfunc ON cadfunc.codfunc = vale.codfunc"
                                                " WHERE vale.codvale = ? FOR UPDATE"),
                                 {codvale});
        // A missing voucher gets the same "already paid" refusal as a paid one.
        if (!vale || vale->text(QStringLiteral("quitado")) == QLatin1String("S"))
            throw Recusa(QStringLiteral("Esse vale já foi quitado."), QStringLiteral("Informação"));
        // The amount comes from the locked row, not from the window, converted through double into
        // Money.
        const QVariant valor = Database::value(Money::fromDouble(vale->number(QStringLiteral("valor"))));
        // The server's date serves as the receivable's three dates and as the voucher's payment
        // date.
        const QDate hoje = db.scalar(QStringLiteral("SELECT CURRENT_DATE")).toDate();
        LancamentoReceber r;
        r.define(QStringLiteral("codfunc"), vale->integer(QStringLiteral("codfunc")));
        for (const char *data : {"dtfaturamento", "dtvencimento", "dtquitacao"})
            r.define(QString::fromLatin1(data), hoje);
        r.define(QStringLiteral("vltotal"), valor);
        r.define(QStringLiteral("vlliq"), valor);
        r.define(QStringLiteral("moeda"), p.integer(QStringLiteral("moedadinheiro")));
        // No tender of sale: a repayment is no sale, so the sales by tender leave it out.
        r.define(QStringLiteral("moedaorig"), QVariant(QMetaType(QMetaType::QString)));
        r.define(QStringLiteral("historico"), historicoVale.arg(vale->text(QStringLiteral("nome"))));
        r.define(QStringLiteral("codconta"), p.integer(QStringLiteral("contavale")));
        r.define(QStringLiteral("acertado"), QStringLiteral("S"));
        r.define(QStringLiteral("codusur"), codUsuario);
        r.define(QStringLiteral("nomeusur"), quem.UsuarioLogado);
        r.define(QStringLiteral("codcaixa"), caixaDoUsuario(quem));
        r.define(QStringLiteral("codusurbaixa"), codUsuario);
        // The repayment keeps the table's installment and branch, as it always was booked.
        r.define(QStringLiteral("parcela"), QVariant(QMetaType(QMetaType::QString)));
        r.define(QStringLiteral("codfilial"), QVariant(QMetaType(QMetaType::Int)));
        insereLancamento(db, r);
        // The conditional update is a second guard: unless exactly one unpaid row changes, it
        // throws before the commit.
        if (db.execute(QStringLiteral("UPDATE vale SET dtpagamento = ?, quitado = 'S', codusurbaixa = ?, nomeusurbaixa = ?"
                                      " WHERE codvale = ? AND quitado <> 'S'"),
                       {hoje, codUsuario, quem.UsuarioLogado, codvale}) != 1)
            throw Recusa(QStringLiteral("Esse vale já foi quitado."), QStringLiteral("Informação"));
        t.commit();
    });
}
