/*
 * Settles one open supplier payable. It gives the window its lookups (the open list, the payable's
 * detail, the tenders, a bank by code) and the rules for the discount and interest fields.
 * quitaTitulo first runs confereBaixa's checks outside any transaction. Then, in a transaction
 * that is retried on deadlock, it locks the payable row, checks again that the payable is open and
 * released, works out the paid amount from the stored value, and writes the settlement only while
 * dtpagamento is still null. Each refusal is a Recusa, and the input checks name the field they
 * concern.
 */
#include "BaixaContasPagar.h"

#include "ContasPagar.h"
#include "Database.h"
#include "Recusa.h"
#include "TextHelpers.h"

namespace {

const QString jaQuitado = QStringLiteral("Esse título já está quitado");

// A money rule where an empty field reads as 0, tagged with its column so that a refusal points at
// that field.
RegraNumero regraBaixa(const QString &campo, const QString &coluna)
{
    RegraNumero r = RegraNumero::dinheiro(campo);
    r.vazioEhZero = true;
    r.coluna = coluna;
    return r;
}

// Only a code made wholly of digits after trimming is accepted. "12a" and a blank give nothing,
// and a digit string too long for qint64 fails toLongLong and also gives nothing.
std::optional<qint64> codigoBanco(const QString &codigo)
{
    const QString t = codigo.trimmed();
    if (t.isEmpty() || SoNumeros(t) != t)
        return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

// The inner join leaves out any payable whose codfornec matches no supplier row. The coddebito
// tie-breaker keeps payables due on the same day in a fixed order.
Tabela debitosEmAberto(Database &db, std::optional<qint64> coddebito)
{
    // The open payables drive and find their suppliers by key; led by the suppliers, the server
    // reads every payable of each.
    QString sql = QStringLiteral("SELECT contaspagar.*, cadfornec.fornecedor FROM contaspagar"
                                 " STRAIGHT_JOIN cadfornec ON cadfornec.codfornec = contaspagar.codfornec"
                                 " WHERE contaspagar.dtpagamento IS NULL");
    QVariantList valores;
    if (coddebito) {
        sql += QStringLiteral(" AND contaspagar.coddebito = ?");
        valores.append(*coddebito);
    }
    return leTabela(db, sql + QStringLiteral(" ORDER BY contaspagar.dtvencimento, contaspagar.coddebito"), valores);
}

// Both joins are LEFT, so the payable is still returned when its supplier or account is missing;
// those two columns then come back null.
std::optional<Row> leTituloAPagar(Database &db, qint64 coddebito)
{
    return db.row(QStringLiteral("SELECT contaspagar.*, cadfornec.fornecedor, cadcontagerencial.descricao FROM contaspagar"
                                 " LEFT JOIN cadfornec ON cadfornec.codfornec = contaspagar.codfornec"
                                 " LEFT JOIN cadcontagerencial ON cadcontagerencial.codconta = contaspagar.codconta"
                                 " WHERE contaspagar.coddebito = ?"),
                  {coddebito});
}

Tabela moedasBaixa(Database &db)
{
    return leTabela(db, QStringLiteral("SELECT codmoeda, moeda, tipo FROM cadmoeda ORDER BY moeda"));
}

std::optional<Row> bancoDaBaixa(Database &db, const QString &codigo)
{
    const auto n = codigoBanco(codigo);
    if (!n)
        return std::nullopt;
    return db.row(QStringLiteral("SELECT codbanco, banco FROM cadbanco WHERE codbanco = ?"), {*n});
}

RegraNumero regraDescontoBaixa()
{
    return regraBaixa(QStringLiteral("Valor Desconto:"), QStringLiteral("vldesconto"));
}

RegraNumero regraJurosBaixa()
{
    return regraBaixa(QStringLiteral("Valor Juros:"), QStringLiteral("vljuros"));
}

Money valorPagoBaixa(Money valor, Money desconto, Money juros)
{
    // For example, valor 100.00, juros 5.00 and desconto 20.00 give 85.00. A discount of 105.00
    // gives exactly 0, which is allowed; a discount of 110.00 gives -5.00, which is refused.
    const Money pago = juros + valor - desconto;
    if (pago < Money())
        throw Recusa(QStringLiteral("O desconto não pode ser maior que o valor do título com os juros."),
                     QStringLiteral("Atenção"), Recusa::Icone::Erro, QStringLiteral("vldesconto"));
    return pago;
}

// The checks run in this order, and the first one that fails decides the message. A blank bank
// field asks the user to select a bank, while a typed code that finds no bank gets its own
// message. The amounts are parsed only so that a bad amount throws; the values are discarded.
void confereBaixa(Database &db, const BaixaTitulo &baixa)
{
    if (!baixa.codmoeda)
        throw Recusa(QStringLiteral("Por favor, selecione uma moeda para ser possível executar a baixa do título."),
                     QStringLiteral("Atenção"), Recusa::Icone::Erro, QStringLiteral("moeda"));
    if (baixa.codbanco.trimmed().isEmpty())
        throw Recusa(QStringLiteral("Por favor, selecione um banco para ser possível executar a baixa do título."),
                     QStringLiteral("Atenção"), Recusa::Icone::Erro, QStringLiteral("codbanco"));
    if (!bancoDaBaixa(db, baixa.codbanco))
        throw Recusa(QStringLiteral("Você tem que digitar um código válido para o banco em que vai baixar"),
                     QStringLiteral("Atenção"), Recusa::Icone::Erro, QStringLiteral("codbanco"));
    leNumero(baixa.desconto, regraDescontoBaixa());
    leNumero(baixa.juros, regraJurosBaixa());
}

Money quitaTitulo(Database &db, const BaixaTitulo &baixa, const QDate &hoje)
{
    confereBaixa(db, baixa);
    // The amounts are parsed again, for their values, after confereBaixa has already refused any
    // that would not parse.
    const Money desconto = leNumero(baixa.desconto, regraDescontoBaixa());
    const Money juros = leNumero(baixa.juros, regraJurosBaixa());
    const qint64 codbanco = bancoDaBaixa(db, baixa.codbanco)->integer(QStringLiteral("codbanco"));
    // The payment hold is read once, before the transaction, and is not read again when a deadlock
    // retry reruns the body.
    const bool bloqueio = pagamentosBloqueados(db);
    // retryOnDeadlock may run the whole lambda again, so everything the lambda does, the
    // Transaction included, is rebuilt on each attempt.
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        // FOR UPDATE locks the row, so a second station settling the same payable waits here until
        // this transaction ends.
        const auto titulo = db.row(QStringLiteral("SELECT valor, dtpagamento, quitado, liberado FROM contaspagar"
                                                  " WHERE coddebito = ? FOR UPDATE"),
                                   {baixa.coddebito});
        if (!titulo)
            throw Recusa(QStringLiteral("Esse título não existe mais: foi excluído em outra estação."), QStringLiteral("Atenção"),
                         Recusa::Icone::Erro);
        // Either a payment date or quitado = 'S' counts as already paid.
        if (!titulo->isNull(QStringLiteral("dtpagamento")) || titulo->text(QStringLiteral("quitado")) == QLatin1String("S"))
            throw Recusa(jaQuitado);
        exigeLiberado(bloqueio, titulo->text(QStringLiteral("liberado")));
        const Money pago =
            valorPagoBaixa(Money::fromDoubleCents(titulo->number(QStringLiteral("valor"))), desconto, juros);
        // The dtpagamento IS NULL guard, together with the check that exactly one row changed,
        // refuses a payable paid in the meantime. Because the throw comes before commit, nothing
        // is committed. The tender code is stored as text, and a user code with no digits is
        // written as 0.
        if (db.execute(QStringLiteral("UPDATE contaspagar SET dtpagamento = ?, quitado = 'S', moeda = ?, codbanco = ?,"
                                      " codusurbaixa = ?, vldesconto = ?, vljuros = ?, vlpago = ?"
                                      " WHERE coddebito = ? AND dtpagamento IS NULL"),
                       {hoje, QString::number(*baixa.codmoeda), codbanco, SoNumeros(baixa.codUsuario).toLongLong(),
                        Database::value(desconto), Database::value(juros), Database::value(pago), baixa.coddebito}) != 1)
            throw Recusa(jaQuitado);
        t.commit();
        return pago;
    });
}
