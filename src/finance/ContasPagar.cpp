/*
 * The payables register. It builds the filtered list of both supplier and employee payables, sets
 * each row's look, and validates and saves a payable (insert or update), with the option to pay it
 * at once, by cheque or otherwise. It also deletes unpaid payables and provides small lookups.
 * Input is checked before any transaction, in the window's order, so the first bad field gives the
 * message. Saving and deleting run in transactions that are retried on deadlock; each locks the
 * payable row FOR UPDATE and refuses when the payable was paid or deleted at another station, and
 * every write keeps the dtpagamento IS NULL guard.
 */
#include "ContasPagar.h"

#include "ChequesProprios.h"
#include "DataBr.h"
#include "Database.h"
#include "LeParametros.h"
#include "TextHelpers.h"

#include <algorithm>

namespace {

// %1 to %3 name the payee columns of the supplier table or the employee table, and %4 is the
// literal type tag, "F" or "V". This gives both halves of the UNION ALL the same columns in the
// same order.
const QString colunasLista =
    QStringLiteral("contaspagar.coddebito, contaspagar.dtpagamento, contaspagar.historico, contaspagar.dtlancamento,"
                   " contaspagar.dtvencimento, %1 AS fantasia, %2 AS codfornec, %3 AS fornecedor,"
                   " contaspagar.vldesconto, contaspagar.vljuros, contaspagar.valor, '%4' AS Tipo2");

const QString camposFaltando = QStringLiteral("Por favor, verifique se algum campo ficou em sem ser preenchido.");
const QString jaExcluido = QStringLiteral("Esse lançamento não existe mais: foi excluído em outra estação.");
const QString jaBaixado =
    QStringLiteral("Não posso fazer essa alteração pelo fato desse lançamento já está baixado.");

// The typed number of a number filter; nothing when the text is no number.
std::optional<QVariant> numeroDoFiltro(FiltroContasPagar filtro, const QString &texto)
{
    if (filtro == FiltroContasPagar::Valor) {
        try {
            return Database::value(leNumero(texto, RegraNumero::valor(QStringLiteral("FILTRO"))));
        } catch (const Recusa &) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<QVariant>(n) : std::nullopt;
}

// Text with no digit counts as blank; for example, an empty date mask gives an invalid QDate. Any
// other text must parse as a date, or the Recusa names the column.
QDate dataDigitada(const QString &texto, const QString &coluna)
{
    if (semDigitos(texto))
        return {};
    const auto data = DataBr::tryParse(texto.trimmed());
    if (!data)
        throw Recusa(QStringLiteral("'%1' não é uma data válida").arg(texto.trimmed()), QStringLiteral("Atenção"),
                     Recusa::Icone::Erro, coluna);
    return *data;
}

// These maximum lengths are checked by recusaTamanhos against the values about to be written.
const QList<CampoRegistro> &camposContaPagar()
{
    static const QList<CampoRegistro> campos = {
        {QStringLiteral("historico"), QStringLiteral("HISTÓRICO"), 300},
        {QStringLiteral("numnota"), QStringLiteral("Nº Nota"), 20},
        {QStringLiteral("Duplicata"), QStringLiteral("Duplicata"), 30},
        {QStringLiteral("Barras"), QStringLiteral("BARRAS"), 60},
    };
    return campos;
}

} // namespace

bool semDigitos(const QString &texto)
{
    // Empty text gives true.
    return std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isDigit(); });
}

// The list of sortable columns. It must stay closed because the chosen column is spliced into the
// SQL text rather than bound as a value.
const QStringList &colunasOrdemContasPagar()
{
    static const QStringList colunas = {QStringLiteral("coddebito"),  QStringLiteral("dtlancamento"),
                                        QStringLiteral("dtvencimento"), QStringLiteral("codfornec"),
                                        QStringLiteral("fornecedor"), QStringLiteral("fantasia"),
                                        QStringLiteral("valor")};
    return colunas;
}

// Returns nothing only when a number filter's text is not a number.
std::optional<Consulta> consultaContasPagar(const FiltrosContasPagar &f)
{
    QString condicaoFornec, condicaoFunc;
    QVariantList valorFornec, valorFunc;
    const QString texto = f.texto.trimmed();
    if (!texto.isEmpty()) {
        switch (f.filtro) {
        case FiltroContasPagar::Fornecedor:
        case FiltroContasPagar::Fantasia:
            condicaoFornec = f.filtro == FiltroContasPagar::Fornecedor ? QStringLiteral(" AND cadfornec.fornecedor LIKE ?")
                                                                       : QStringLiteral(" AND cadfornec.fantasia LIKE ?");
            // On the employee half, the search matches the nickname, or the name when the nickname
            // is null, for both the Fornecedor and the Fantasia filter.
            condicaoFunc = QStringLiteral(" AND IFNULL(cadfunc.apelido, cadfunc.nome) LIKE ?");
            valorFornec = valorFunc = {Database::likeContains(f.texto)};
            break;
        case FiltroContasPagar::Valor:
        case FiltroContasPagar::Lancamento:
        case FiltroContasPagar::CodConta: {
            const auto numero = numeroDoFiltro(f.filtro, texto);
            if (!numero)
                return std::nullopt;
            const QString coluna = f.filtro == FiltroContasPagar::Valor        ? QStringLiteral("valor")
                                   : f.filtro == FiltroContasPagar::Lancamento ? QStringLiteral("coddebito")
                                                                               : QStringLiteral("codconta");
            // The same numeric condition goes on both halves.
            condicaoFornec = condicaoFunc = QStringLiteral(" AND contaspagar.%1 = ?").arg(coluna);
            valorFornec = valorFunc = {*numero};
            break;
        }
        }
    }
    QString periodo;
    QVariantList datas;
    if (!f.semData) {
        periodo = QStringLiteral(" AND contaspagar.dtvencimento BETWEEN ? AND ?");
        datas = {f.de, f.ate};
    }
    const QString situacao = f.situacao == SituacaoContasPagar::Abertas    ? QStringLiteral(" AND contaspagar.dtpagamento IS NULL")
                             : f.situacao == SituacaoContasPagar::Quitadas ? QStringLiteral(" AND contaspagar.dtpagamento IS NOT NULL")
                                                                           : QString();
    // Unless a name is searched, the payables' own conditions pick the rows: they drive, and each
    // finds its supplier or employee by key (led by the names, the server reads every payable of
    // each supplier).
    const bool porNome = !texto.isEmpty() &&
                         (f.filtro == FiltroContasPagar::Fornecedor || f.filtro == FiltroContasPagar::Fantasia);
    // Only a name search lets the server choose the join order.
    const QString junta = porNome ? QStringLiteral(" JOIN ") : QStringLiteral(" STRAIGHT_JOIN ");
    Consulta c;
    c.sql = QStringLiteral("SELECT ") +
            colunasLista.arg(QStringLiteral("cadfornec.fantasia"), QStringLiteral("contaspagar.codfornec"),
                             QStringLiteral("cadfornec.fornecedor"), QStringLiteral("F")) +
            QStringLiteral(" FROM contaspagar") + junta +
            QStringLiteral("cadfornec ON cadfornec.codfornec = contaspagar.codfornec WHERE 1 = 1") + periodo +
            condicaoFornec + situacao + QStringLiteral(" UNION ALL SELECT ") +
            colunasLista.arg(QStringLiteral("cadfunc.apelido"), QStringLiteral("contaspagar.codfunc"),
                             QStringLiteral("cadfunc.nome"), QStringLiteral("V")) +
            QStringLiteral(" FROM contaspagar") + junta +
            QStringLiteral("cadfunc ON cadfunc.codfunc = contaspagar.codfunc WHERE 1 = 1") + periodo + condicaoFunc +
            situacao;
    // The bound values must follow the placeholders in order: the supplier half's period and then
    // its filter, followed by the same for the employee half. For example, with dates and a name
    // filter the list is [de, ate, name, de, ate, name].
    c.valores = datas + valorFornec + datas + valorFunc;
    // An order column outside the list falls back to dtvencimento. DESC applies only to that first
    // key, and coddebito always breaks ties in ascending order.
    const QString ordem = colunasOrdemContasPagar().contains(f.ordem) ? f.ordem : QStringLiteral("dtvencimento");
    c.sql += QStringLiteral(" ORDER BY %1%2, coddebito").arg(ordem, f.decrescente ? QStringLiteral(" DESC") : QString());
    return c;
}

Tabela listaContasPagar(Database &db, const FiltrosContasPagar &f)
{
    const auto c = consultaContasPagar(f);
    // A number filter that is not a number gives an empty table rather than an error.
    if (!c)
        return {};
    return leTabela(db, c->sql, c->valores);
}

AparenciaContaPagar aparenciaContaPagar(const QDate &dtvencimento, const QDate &dtpagamento, const QString &tipo2,
                                        const QDate &hoje)
{
    AparenciaContaPagar a;
    // Red marks an unpaid payable that is overdue. An employee's payable ("V") is blue even when
    // it is overdue, because the blue is set afterwards. A paid payable is struck through whatever
    // its colour.
    if (!dtpagamento.isValid() && dtvencimento.isValid() && dtvencimento < hoje)
        a.texto = QColor(Qt::red);
    if (tipo2 == QLatin1String("V"))
        a.texto = QColor(Qt::blue);
    a.riscado = dtpagamento.isValid();
    return a;
}

QString quantidadeContasPagar(int linhas)
{
    // Padded to two digits: 7 gives "Quantidade: 07", while 123 stays "123".
    return QStringLiteral("Quantidade: %1").arg(linhas, 2, 10, QLatin1Char('0'));
}

RegraNumero regraValorContaPagar()
{
    RegraNumero r = RegraNumero::dinheiro(QStringLiteral("VALOR"));
    r.coluna = QStringLiteral("valor");
    return r;
}

std::optional<Recusa> recusaValorContaPagar(const QString &texto)
{
    // A blank value and a zero value get the same message. A value that will not parse returns
    // leNumero's own Recusa.
    const Recusa zero(QStringLiteral("Por favor, digite um valor real válido."), QStringLiteral("Atenção"),
                      Recusa::Icone::Informacao, QStringLiteral("valor"));
    if (texto.trimmed().isEmpty())
        return zero;
    try {
        if (leNumero(texto, regraValorContaPagar()).isZero())
            return zero;
    } catch (const Recusa &r) {
        return r;
    }
    return std::nullopt;
}

std::optional<Recusa> recusaEmissaoContaPagar(const QString &texto, const QDate &hoje)
{
    try {
        // A future date is refused, and a blank date passes. A malformed date returns the Recusa
        // thrown by dataDigitada.
        const QDate d = dataDigitada(texto, QStringLiteral("dtemissaonf"));
        if (d.isValid() && d > hoje)
            return Recusa(QStringLiteral("Foi digitada uma data maior que a atual, por favor, corrija"),
                          QStringLiteral("Atenção"), Recusa::Icone::Informacao, QStringLiteral("dtemissaonf"));
    } catch (const Recusa &r) {
        return r;
    }
    return std::nullopt;
}

bool vencimentoPassado(const QString &texto, const QDate &hoje)
{
    const auto d = DataBr::tryParse(texto.trimmed());
    // A blank or unparsable date counts as not past.
    return d && *d < hoje;
}

void exigeFornecedor(Database &db, const ContaPagar &conta)
{
    // An employee's payable skips the supplier check.
    if (conta.codfunc)
        return;
    if (!nomeFornecedor(db, conta.codfornec))
        throw Recusa(QStringLiteral("Não foi encontrado esse fornecedor,"), QStringLiteral("Atenção"), Recusa::Icone::Aviso,
                     QStringLiteral("codfornec"));
}

bool notaRecebida(Database &db, const QString &numnota)
{
    bool ok = false;
    const qint64 numero = numnota.trimmed().toLongLong(&ok);
    // A note number that is not a number gives false without running a query.
    return ok && db.row(QStringLiteral("SELECT numtransent FROM nfentradas WHERE numnota = ? LIMIT 1"), {numero});
}

bool pagamentosBloqueados(Database &db)
{
    // A missing parameter row means payments are not held.
    return primeiraLinhaParametros(db).value_or(Row()).text(QStringLiteral("BloqueioPagamentos")) == QLatin1String("S");
}

void exigeLiberado(bool bloqueio, const QString &liberado)
{
    // Only "N" is refused; any other value, an empty one included, passes.
    if (bloqueio && liberado == QLatin1String("N"))
        throw Recusa(QStringLiteral("Título não pode ser baixado por não estar liberado"), QStringLiteral("Atenção"),
                     Recusa::Icone::Aviso);
}

qint64 salvaContaPagar(Database &db, const ContaPagar &conta, const QuemPaga &quem, const QDate &hoje,
                       const std::optional<PagamentoRegistro> &pagamento)
{
    // The supplier is checked first, then the required fields. After that come the due date, the
    // value, the issue date, the account range and the account's existence, and finally the text
    // lengths. All of this happens before the transaction.
    exigeFornecedor(db, conta);
    const bool semFornecedor = !conta.codfunc && (conta.codfornec.trimmed().isEmpty() || SoNumeros(conta.codfornec).toLongLong() == 0);
    const bool semValor = conta.valor.trimmed().isEmpty() || conta.valor.trimmed() == QLatin1String("0");
    // The account field turns a blank into "0": no account either way.
    const QString codconta = conta.codconta.trimmed();
    // For example, "0" has one zero in one character and "" has zero in zero, so both mean no
    // account; "10" has one zero in two characters and passes.
    const bool semConta = codconta.count(QLatin1Char('0')) == codconta.size();
    if (semFornecedor || semDigitos(conta.dtvencimento) || semValor || conta.historico.trimmed().isEmpty() || semConta)
        throw Recusa(camposFaltando);
    const QDate vencimento = dataDigitada(conta.dtvencimento, QStringLiteral("dtvencimento"));
    if (auto r = recusaValorContaPagar(conta.valor))
        throw *r;
    const Money valor = leNumero(conta.valor, regraValorContaPagar());
    if (auto r = recusaEmissaoContaPagar(conta.dtemissaonf, hoje))
        throw *r;
    const QDate emissao = dataDigitada(conta.dtemissaonf, QStringLiteral("dtemissaonf"));
    // The range check comes before toInt, so the account code handed to toInt fits in an int.
    if (auto r = recusaFaixa(QStringLiteral("CONTA GERENCIAL"), conta.codconta.trimmed(), 0, 2147483647,
                             QStringLiteral("codconta")))
        throw *r;
    // A payable of an unknown account would be left out of every expense total.
    if (!contaGerencial(db, conta.codconta.trimmed().toInt()))
        throw Recusa(QStringLiteral("Não foi encontrada essa conta em nossos registros."), QStringLiteral("Atenção"),
                     Recusa::Icone::Aviso, QStringLiteral("codconta"));
    QHash<QString, QVariant> valores = {
        {QStringLiteral("dtvencimento"), vencimento},
        {QStringLiteral("valor"), Database::value(valor)},
        {QStringLiteral("historico"), conta.historico},
        {QStringLiteral("codconta"), conta.codconta.trimmed().toInt()},
        {QStringLiteral("numnota"), conta.numnota},
        {QStringLiteral("dtemissaonf"), emissao.isValid() ? QVariant(emissao) : QVariant(QMetaType(QMetaType::QDate))},
        {QStringLiteral("Duplicata"), conta.duplicata.toUpper()},
        {QStringLiteral("DocRecebido"), conta.docRecebido ? QStringLiteral("S") : QStringLiteral("N")},
        {QStringLiteral("Barras"), conta.barras.toUpper()},
        {QStringLiteral("codfilial"), conta.codfilial},
    };
    if (auto r = recusaTamanhos(camposContaPagar(), valores))
        throw *r;
    // codfornec is written only for a supplier's payable. It is added after the length checks,
    // which cover only the text fields.
    if (!conta.codfunc)
        valores.insert(QStringLiteral("codfornec"), SoNumeros(conta.codfornec).toLongLong());
    const bool bloqueio = pagamentosBloqueados(db);
    // Only a new payable gets these columns. An update keeps its stored launch date, its user, its
    // release flag and its amounts of interest and discount.
    if (!conta.coddebito) {
        valores.insert(QStringLiteral("liberado"), bloqueio ? QStringLiteral("N") : QStringLiteral("S"));
        valores.insert(QStringLiteral("dtlancamento"), hoje);
        valores.insert(QStringLiteral("vljuros"), 0);
        valores.insert(QStringLiteral("vldesconto"), 0);
        valores.insert(QStringLiteral("Usuario"), quem.UsuarioLogado);
        valores.insert(QStringLiteral("CodUsuario"), SoNumeros(quem.CodUsuarioLogado).toLongLong());
        valores.insert(QStringLiteral("tipo"), QStringLiteral("A"));
    }
    // Column names and bound values are taken in the same loop, so each name stays paired with its
    // own value whatever order the hash gives.
    QStringList colunas;
    QVariantList ligados;
    for (auto [coluna, valor] : valores.asKeyValueRange()) {
        colunas.append(coluna);
        ligados.append(valorGravado(valor));
    }
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        qint64 coddebito = 0;
        // For a new payable this is the release flag just set above; for an existing one it is
        // replaced by the flag read from the locked row.
        QString liberado = valores.value(QStringLiteral("liberado")).toString();
        if (conta.coddebito) {
            coddebito = *conta.coddebito;
            const auto atual = db.row(QStringLiteral("SELECT dtpagamento, quitado, liberado FROM contaspagar WHERE coddebito = ? FOR UPDATE"),
                                      {coddebito});
            if (!atual)
                throw Recusa(jaExcluido, QStringLiteral("Atenção"), Recusa::Icone::Erro);
            if (!atual->isNull(QStringLiteral("dtpagamento")) || atual->text(QStringLiteral("quitado")) == QLatin1String("S"))
                throw Recusa(jaBaixado, QStringLiteral("Atenção!"), Recusa::Icone::Erro);
            liberado = atual->text(QStringLiteral("liberado"));
            QStringList atribuicoes;
            for (const QString &c : std::as_const(colunas))
                atribuicoes.append(c + QStringLiteral(" = ?"));
            // The UPDATE's count is not checked because the row is locked and was checked to be
            // open just above.
            db.execute(QStringLiteral("UPDATE contaspagar SET %1 WHERE coddebito = ? AND dtpagamento IS NULL")
                           .arg(atribuicoes.join(QStringLiteral(", "))),
                       ligados + QVariantList{coddebito});
        } else {
            coddebito = db.insert(QStringLiteral("INSERT INTO contaspagar (%1) VALUES (%2)")
                                      .arg(colunas.join(QStringLiteral(", ")),
                                           QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                                  ligados);
        }
        // Paying happens in the same transaction as the save: the release check, then the cheque,
        // then the guarded UPDATE. A refusal at any of these steps stops before commit, so the
        // save is not committed either.
        if (pagamento) {
            exigeLiberado(bloqueio, liberado);
            if (pagamento->cheque)
                preencheCheque(db, *pagamento->cheque, quem, hoje);
            // When the user's cash code has no digits, codbanco is written as a typed null. vlpago
            // is the whole value, with no interest or discount.
            if (db.execute(QStringLiteral("UPDATE contaspagar SET dtpagamento = ?, codusurbaixa = ?, codbanco = ?, vlpago = ?,"
                                          " quitado = 'S' WHERE coddebito = ? AND dtpagamento IS NULL"),
                           {hoje, SoNumeros(quem.CodUsuarioLogado).toLongLong(),
                            semDigitos(quem.CodCaixaUsuario) ? QVariant(QMetaType(QMetaType::Int))
                                                                      : QVariant(SoNumeros(quem.CodCaixaUsuario).toLongLong()),
                            Database::value(valor), coddebito}) != 1)
                throw Recusa(QStringLiteral("Esse título já está quitado"));
        }
        t.commit();
        return coddebito;
    });
}

void excluiContaPagar(Database &db, qint64 coddebito)
{
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        const auto atual =
            db.row(QStringLiteral("SELECT dtpagamento, quitado FROM contaspagar WHERE coddebito = ? FOR UPDATE"), {coddebito});
        if (!atual)
            throw Recusa(jaExcluido, QStringLiteral("Atenção"), Recusa::Icone::Erro);
        // The || stops at the first true condition, so the DELETE runs only when the row is
        // unpaid. A DELETE that removes no row is also refused as already paid.
        if (!atual->isNull(QStringLiteral("dtpagamento")) || atual->text(QStringLiteral("quitado")) == QLatin1String("S") ||
            db.execute(QStringLiteral("DELETE FROM contaspagar WHERE coddebito = ? AND dtpagamento IS NULL"), {coddebito}) != 1)
            throw Recusa(QStringLiteral("Este título já está pago, não posso excluir!"), QStringLiteral("Atenção"),
                         Recusa::Icone::Erro);
        t.commit();
    });
}

std::optional<Row> leContaPagar(Database &db, qint64 coddebito)
{
    return db.row(QStringLiteral("SELECT * FROM contaspagar WHERE coddebito = ?"), {coddebito});
}

bool contaDeFuncionario(const Row &conta)
{
    // A payable with both codes set counts as a supplier's.
    return conta.integer(QStringLiteral("codfornec")) == 0 && conta.integer(QStringLiteral("codfunc")) != 0;
}

QString nomePagador(Database &db, const Row &conta)
{
    // For an employee, the nickname is used, or the name when the nickname is null.
    if (contaDeFuncionario(conta))
        return db.scalar(QStringLiteral("SELECT IFNULL(apelido, nome) FROM cadfunc WHERE codfunc = ?"),
                         {conta.integer(QStringLiteral("codfunc"))})
            .toString();
    return db.scalar(QStringLiteral("SELECT fornecedor FROM cadfornec WHERE codfornec = ?"),
                     {conta.integer(QStringLiteral("codfornec"))})
        .toString();
}

std::optional<Row> contaGerencial(Database &db, qint64 codconta)
{
    return db.row(QStringLiteral("SELECT * FROM cadcontagerencial WHERE codconta = ?"), {codconta});
}

Tabela pesquisaContasGerenciais(Database &db, const QString &texto)
{
    // Empty text returns an empty table without querying.
    if (texto.isEmpty())
        return {};
    return leTabela(db, QStringLiteral("SELECT codconta, descricao FROM cadcontagerencial WHERE descricao LIKE ? ORDER BY descricao"),
                    {Database::likePrefix(texto)});
}

QList<Row> empresasContasPagar(Database &db)
{
    return db.rows(QStringLiteral("SELECT codempresa, fantasia FROM cadempresa ORDER BY codempresa"));
}

QList<Row> moedasPagamentoRegistro(Database &db)
{
    return db.rows(QStringLiteral("SELECT codmoeda, moeda, tipo FROM cadmoeda WHERE tipo IN ('CP', 'D') ORDER BY moeda"));
}

std::optional<QString> nomeFornecedor(Database &db, const QString &codigo)
{
    bool ok = false;
    const qint64 codfornec = SoNumeros(codigo).toLongLong(&ok);
    // A code whose SoNumeros text is not a number gives nothing, without a query.
    if (!ok)
        return std::nullopt;
    const auto linha = db.row(QStringLiteral("SELECT fornecedor FROM cadfornec WHERE codfornec = ?"), {codfornec});
    if (!linha)
        return std::nullopt;
    return linha->text(QStringLiteral("fornecedor"));
}
