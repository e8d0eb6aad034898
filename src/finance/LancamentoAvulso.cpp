/*
 * Keeps the manual receivables (`avulso` 'S') of `contasreceber`. It covers a blank title with
 * defaults, a stored title turned into typed text, checks of that text, save, delete, the lookup
 * lists and a printed receipt. `salvaTituloAvulso` first runs `recusaTituloAvulso`, which checks
 * text only, then the customer and employee rules. It then builds the columns with
 * `colunasDigitadas` inside a retried transaction, adding settlement columns for the cash tender
 * and creation columns for a new title. Edit and delete act only on a row that is still manual and
 * open, so a title received meanwhile is refused.
 */
#include "LancamentoAvulso.h"

#include "ContasReceber.h"
#include "DataBr.h"
#include "Database.h"
#include "Extenso.h"
#include "LeParametros.h"
#include "TextHelpers.h"

namespace {

// Every refusal here carries the "Atenção" title and the warning icon. `campo` names the column
// the refusal points at and is left empty when there is none.
Recusa avisoAvulso(const QString &mensagem, const QString &campo = QString())
{
    return Recusa(mensagem, QStringLiteral("Atenção"), Recusa::Icone::Aviso, campo);
}

// A code left blank or typed as zeros.
bool codigoVazio(const QString &codigo)
{
    // Example: "", "  " and "000" are empty. " 12 " is not, and neither is "0a", because it is not
    // digits only; the digit check comes later.
    const QString t = codigo.trimmed();
    return t.isEmpty() || (SoNumeros(t) == t && t.toLongLong() == 0);
}

qint64 codigo(const QString &texto)
{
    // Text that is no number gives 0; callers check the text before relying on it.
    return texto.trimmed().toLongLong();
}

std::optional<QDate> vencimento(const TituloAvulso &t)
{
    // A blank text, or one with no digit at all such as an empty date mask, means no due date.
    const QString v = t.dtvencimento.trimmed();
    if (v.isEmpty() || SoNumeros(v).isEmpty())
        return std::nullopt;
    return DataBr::parse(v);
}

const QString mensagemFuncionario = QStringLiteral(
    "No cadastro deste usuário falta colocar o código do funcionário. Vá ao cadastro dele e selecione um fincionário"
    " para ele para depois continuar com a operação");

QVariant textoOuNulo(const QString &texto)
{
    // An empty text becomes a typed null `QString` variant, so the column is written as NULL
    // rather than ''.
    return texto.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(texto);
}

// The columns a save writes, typed or worked out, for a new title and an edit alike.
LancamentoReceber colunasDigitadas(const TituloAvulso &t, const QDate *venc, Money valor, const QString &statusCH)
{
    LancamentoReceber r;
    r.define(QStringLiteral("codcli"), codigo(t.codcli));
    r.define(QStringLiteral("vlliq"), valor);
    // With no due date the column gets a null date, which `recusaTituloAvulso` allows only for
    // `contraApresentacao`.
    r.define(QStringLiteral("dtvencimento"), venc ? QVariant(*venc) : QVariant(QMetaType(QMetaType::QDate)));
    r.define(QStringLiteral("moeda"), t.moeda);
    // With no original tender, the tender code itself is stored as text.
    r.define(QStringLiteral("moedaorig"), t.moedaorig.isEmpty() ? QString::number(t.moeda) : t.moedaorig);
    r.define(QStringLiteral("StatusCH"), textoOuNulo(statusCH));
    r.define(QStringLiteral("codconta"), codigo(t.codconta));
    r.define(QStringLiteral("CodContaN4"), textoOuNulo(t.codContaN4));
    r.define(QStringLiteral("comanda"), codigo(t.comanda));
    // The cheque, bank, "nosso número" and document fields are stored upper-cased.
    r.define(QStringLiteral("numcheque"), t.numcheque.toUpper());
    r.define(QStringLiteral("numbanco"), t.numbanco.toUpper());
    r.define(QStringLiteral("NossoNumero"), t.nossoNumero.toUpper());
    r.define(QStringLiteral("numerodocumento"), t.documento.toUpper());
    r.define(QStringLiteral("historico"), t.historico);
    r.define(QStringLiteral("codvendedor"), t.codvendedor);
    r.define(QStringLiteral("FormaPag"), t.formaPag);
    r.define(QStringLiteral("codfilial"), t.codfilial);
    return r;
}

} // namespace

TituloAvulso novoTituloAvulso(Database &db)
{
    TituloAvulso t;
    // The cheque and bank numbers start as "0", not blank.
    t.numcheque = QStringLiteral("0");
    t.numbanco = QStringLiteral("0");
    const Row p = primeiraLinhaParametros(db).value_or(Row());
    t.codconta = p.text(QStringLiteral("contavendamerc"));
    // The default account comes from the `contavendamerc` parameter. Its N4 code is copied only
    // when, trimmed, it is longer than five characters.
    if (const auto conta = contaGerencialAvulso(db, t.codconta)) {
        const QString n4 = conta->text(QStringLiteral("codcontan4")).trimmed();
        if (n4.size() > 5)
            t.codContaN4 = n4;
    }
    return t;
}

std::optional<TituloAvulso> leTituloAvulso(Database &db, qint64 codrec)
{
    const auto r = db.row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {codrec});
    if (!r)
        return std::nullopt;
    TituloAvulso t;
    t.codrec = codrec;
    t.codcli = r->text(QStringLiteral("codcli"));
    // A null value becomes an empty field rather than "0".
    t.valor = r->isNull(QStringLiteral("vlliq")) ? QString()
                                                  : Money::fromDouble(r->number(QStringLiteral("vlliq"))).toPlainString();
    t.dtvencimento = DataBr::format(r->value(QStringLiteral("dtvencimento")).toDate());
    t.codconta = r->text(QStringLiteral("codconta"));
    t.codContaN4 = r->text(QStringLiteral("codcontan4"));
    t.moeda = r->integer(QStringLiteral("moeda"));
    t.moedaorig = r->text(QStringLiteral("moedaorig"));
    t.statusCH = r->text(QStringLiteral("StatusCH"));
    t.comanda = r->text(QStringLiteral("comanda"));
    t.numcheque = r->text(QStringLiteral("numcheque"));
    t.numbanco = r->text(QStringLiteral("numbanco"));
    t.nossoNumero = r->text(QStringLiteral("NossoNumero"));
    t.documento = r->text(QStringLiteral("numerodocumento"));
    t.historico = r->text(QStringLiteral("historico"));
    t.codvendedor = r->integer(QStringLiteral("codvendedor"));
    t.formaPag = r->text(QStringLiteral("FormaPag"));
    t.codfilial = r->integer(QStringLiteral("codfilial"));
    return t;
}

RegraNumero regraValorAvulso()
{
    // The money rule refers to the VALOR field and is tied to column `vlliq`, the column its
    // refusals point at.
    RegraNumero r = RegraNumero::dinheiro(QStringLiteral("VALOR"));
    r.coluna = QStringLiteral("vlliq");
    return r;
}

std::optional<Recusa> recusaTituloAvulso(const TituloAvulso &t)
{
    // The checks run in a fixed order, and only the first refusal is returned.
    if (codigoVazio(t.codcli))
        return avisoAvulso(QStringLiteral("Por favor, informe um código para o cliente"), QStringLiteral("codcli"));
    // A blank or digitless due date passes only for `contraApresentacao`; any other date text must
    // parse.
    if (t.dtvencimento.trimmed().isEmpty() || SoNumeros(t.dtvencimento).isEmpty()) {
        if (!t.contraApresentacao)
            return avisoAvulso(QStringLiteral("Por favor, uma data de vencimento"), QStringLiteral("dtvencimento"));
    } else if (!DataBr::tryParse(t.dtvencimento.trimmed())) {
        return avisoAvulso(QStringLiteral("'%1' não é uma data válida").arg(t.dtvencimento.trimmed()),
                           QStringLiteral("dtvencimento"));
    }
    if (codigoVazio(t.codconta))
        return avisoAvulso(QStringLiteral("Por favor, uma conta gerencial"), QStringLiteral("codconta"));
    if (codigoVazio(t.moedaMostrada))
        return avisoAvulso(QStringLiteral("Por favor, informe uma moeda"), QStringLiteral("moeda"));
    // An empty value and a zero value get the same message.
    const QString semValor = QStringLiteral("Por favor, informe um valor para o lançamento");
    if (t.valor.trimmed().isEmpty())
        return avisoAvulso(semValor, QStringLiteral("vlliq"));
    // `leNumero` throws a `Recusa` for text that is no valid money; it is returned like the other
    // refusals instead of propagating.
    try {
        if (leNumero(t.valor, regraValorAvulso()).isZero())
            return avisoAvulso(semValor, QStringLiteral("vlliq"));
    } catch (const Recusa &r) {
        return r;
    }
    // A tender code of 0 means no tender was picked, even when `moedaMostrada` is filled.
    if (t.moeda == 0)
        return avisoAvulso(QStringLiteral("Não foi informada a forma de pagamento."), QStringLiteral("moeda"));
    // Each code that is filled must be digits only and fit 0 to its maximum. Example: "12a" in
    // COMANDA gets "aceita apenas números", while "99999999999" there is out of range.
    const struct {
        const char *rotulo;
        const QString &texto;
        qint64 maximo;
        const char *coluna;
    } codigos[] = {{"CÓD. CLIENTE", t.codcli, 999999999999LL, "codcli"},
                   {"Conta Gerencial", t.codconta, 2147483647LL, "codconta"},
                   {"Nº BANCO", t.numbanco, 99999LL, "numbanco"},
                   {"COMANDA", t.comanda, 2147483647LL, "comanda"}};
    for (const auto &c : codigos) {
        const QString texto = c.texto.trimmed();
        if (!texto.isEmpty() && SoNumeros(texto) != texto)
            return Recusa(QStringLiteral("O campo \"%1\" aceita apenas números.").arg(QString::fromUtf8(c.rotulo)),
                          QStringLiteral("Atenção"), Recusa::Icone::Aviso, QString::fromLatin1(c.coluna));
        if (auto r = recusaFaixa(QString::fromUtf8(c.rotulo), texto, 0, c.maximo, QString::fromLatin1(c.coluna)))
            return r;
    }
    // Texts longer than their column's limit are refused by length alone.
    const struct {
        const char *rotulo;
        const QString &texto;
        int limite;
        const char *coluna;
    } textos[] = {{"Nº CHEQUE", t.numcheque, 15, "numcheque"},
                  {"NOSSO NÚMERO", t.nossoNumero, 50, "NossoNumero"},
                  {"DOCUMENTO", t.documento, 50, "numerodocumento"},
                  {"HISTÓRICO", t.historico, 100, "historico"}};
    for (const auto &c : textos)
        if (auto r = recusaTamanho(QString::fromUtf8(c.rotulo), c.texto, c.limite, QString::fromLatin1(c.coluna)))
            return r;
    return std::nullopt;
}

qint64 salvaTituloAvulso(Database &db, const TituloAvulso &t, const QuemLancaAvulso &quem)
{
    // Validation of the typed text comes first, before any query.
    if (auto r = recusaTituloAvulso(t))
        throw *r;
    // A title of no registered customer would be in no list, so it could never be edited,
    // deleted or received.
    if (!clienteAvulso(db, t.codcli))
        throw avisoAvulso(QStringLiteral("Cliente não cadastrado. Por favor, informe um cliente cadastrado."),
                          QStringLiteral("codcli"));
    // Only a new title needs the user's employee code, and user code 1 is exempt from it.
    if (t.codrec == 0 && quem.porta.codUsuario != 1 && quem.porta.codFunc == 0)
        throw avisoAvulso(mensagemFuncionario);
    const Money valor = leNumero(t.valor, regraValorAvulso());
    const std::optional<QDate> venc = vencimento(t);
    const Row p = primeiraLinhaParametros(db).value_or(Row());
    // A title counts as cash only when `moedadinheiro` is filled and equals the title's tender.
    const bool dinheiro = !p.text(QStringLiteral("moedadinheiro")).isEmpty()
                          && p.integer(QStringLiteral("moedadinheiro")) == t.moeda;
    // The cashier code is reduced to its digits before the conversion.
    const qint64 caixa = SoNumeros(quem.codCaixaUsuario).toLongLong();
    return retryOnDeadlock(db, [&] {
        Transaction tr(db);
        // Today is taken from the database, not the local clock, so dates match the server's.
        const QDate hoje = db.scalar(QStringLiteral("SELECT CURRENT_DATE")).toDate();
        QString statusCH = t.statusCH;
        // For a cheque tender (type CH) with no status, a due date after today gives "CP" and one
        // up to today gives "CA". Example: due tomorrow gives "CP"; due today gives "CA".
        if (statusCH.isEmpty() && venc
            && db.scalar(QStringLiteral("SELECT tipo FROM cadmoeda WHERE codmoeda = ?"), {t.moeda}).toString()
                   == QLatin1String("CH"))
            statusCH = *venc > hoje ? QStringLiteral("CP") : QStringLiteral("CA");
        LancamentoReceber r = colunasDigitadas(t, venc ? &*venc : nullptr, valor, statusCH);
        // A cash title is written as received today, in the user's cashier.
        if (dinheiro) {
            r.define(QStringLiteral("dtquitacao"), hoje);
            r.define(QStringLiteral("codbanco"), caixa);
            r.define(QStringLiteral("codcaixa"), caixa);
        }
        qint64 codrec = t.codrec;
        // Only a new title gets the order, instalment, billing date, user and flag columns, and
        // gets a carrier event after the insert.
        if (codrec == 0) {
            r.define(QStringLiteral("numped"), 0);
            r.define(QStringLiteral("parcela"), QStringLiteral("1"));
            r.define(QStringLiteral("dtfaturamento"), hoje);
            r.define(QStringLiteral("codusur"), quem.porta.codUsuario);
            r.define(QStringLiteral("nomeusur"), quem.porta.usuario);
            r.define(QStringLiteral("codbanco"), caixa);
            r.define(QStringLiteral("codcaixa"), caixa);
            r.define(QStringLiteral("acertado"), QStringLiteral("S"));
            r.define(QStringLiteral("avulso"), QStringLiteral("S"));
            r.define(QStringLiteral("cxencerrado"), hoje);
            r.define(QStringLiteral("tipo"), QStringLiteral("V"));
            codrec = insereLancamento(db, r);
            registraPortador(db, EventoPortador::InclusaoAvulsa, quem.porta, {codrec});
        } else {
            // The edit locks the row only while it is still manual and open; otherwise nothing is
            // written.
            if (!db.row(QStringLiteral("SELECT codrec FROM contasreceber WHERE codrec = ? AND avulso = 'S'"
                                       " AND dtquitacao IS NULL FOR UPDATE"),
                        {codrec}))
                throw avisoAvulso(QStringLiteral("Este lançamento não está mais em aberto e não foi gravado."));
            // Column names and values come from the same `r`, in matching order, and `codrec` is
            // appended last for the WHERE.
            QStringList sets;
            for (const QString &c : r.colunas())
                sets << c + QStringLiteral(" = ?");
            QVariantList valores = r.valores();
            valores << codrec;
            db.execute(QStringLiteral("UPDATE contasreceber SET ") + sets.join(QStringLiteral(", "))
                           + QStringLiteral(" WHERE codrec = ?"),
                       valores);
        }
        tr.commit();
        return codrec;
    });
}

void excluiTituloAvulso(Database &db, qint64 codrec)
{
    const int n = retryOnDeadlock(db, [&] {
        // The delete removes only a manual, open title, so a received or non-manual one leaves the
        // row count at 0.
        return db.execute(QStringLiteral("DELETE FROM contasreceber WHERE codrec = ? AND avulso = 'S' AND dtquitacao IS NULL"),
                          {codrec});
    });
    if (n != 1)
        throw avisoAvulso(QStringLiteral("Este lançamento não está mais em aberto e não foi excluído."));
}

Tabela titulosAvulsos(Database &db, FiltroAvulso filtro, const QString &texto)
{
    // The array is indexed by the filter's integer value, so its order must follow the enumerators
    // of `FiltroAvulso`.
    static const char *const colunas[] = {"cadcliente.cliente", "contasreceber.historico", "contasreceber.numcheque",
                                          "contasreceber.NossoNumero"};
    // The open manual titles are a small range of their own index, whatever the filter.
    return leTabela(
        db,
        QStringLiteral("SELECT cadcliente.codcli, cadcliente.cliente, contasreceber.dtvencimento, contasreceber.vlliq,"
                       " contasreceber.codrec, contasreceber.numped, contasreceber.dtfaturamento,"
                       " contasreceber.historico FROM contasreceber JOIN cadcliente"
                       " ON cadcliente.codcli = contasreceber.codcli") +
            QStringLiteral(" WHERE contasreceber.avulso = 'S' AND contasreceber.dtquitacao IS NULL AND ") +
            QString::fromLatin1(colunas[int(filtro)]) + QStringLiteral(" LIKE ? ORDER BY contasreceber.codrec"),
        {Database::likeContains(texto)});
}

QString rotuloFiltroAvulso(FiltroAvulso filtro)
{
    // Only the customer filter gets the customer prompt; every other filter shows the history
    // prompt.
    return filtro == FiltroAvulso::Cliente ? QStringLiteral("Digite o nome do cliente desejado:")
                                           : QStringLiteral("Digite o histórico desejado:");
}

Tabela clientesAvulso(Database &db, const QString &texto)
{
    const QString padrao = Database::likeContains(texto);
    // One contains-pattern is matched against name, CPF, CNPJ and nickname.
    return leTabela(db, QStringLiteral("SELECT codcli, cliente, apelido FROM cadcliente WHERE cliente LIKE ? OR cpf LIKE ?"
                                       " OR cnpj LIKE ? OR apelido LIKE ? ORDER BY cliente"),
                    {padrao, padrao, padrao, padrao});
}

Tabela contasGerenciaisAvulso(Database &db, const QString &texto)
{
    // The description must begin with the typed text.
    return leTabela(db, QStringLiteral("SELECT codconta, descricao, codcontan4 FROM cadcontagerencial WHERE descricao LIKE ?"
                                       " ORDER BY descricao"),
                    {Database::likePrefix(texto)});
}

Tabela bancosAvulso(Database &db, const QString &texto)
{
    return leTabela(db, QStringLiteral("SELECT codbanco, banco FROM bancos WHERE banco LIKE ? ORDER BY banco"),
                    {Database::likePrefix(texto)});
}

namespace {

std::optional<Row> porCodigo(Database &db, const QString &sql, const QString &texto)
{
    // Text that is not digits only, or does not fit a `qint64`, finds nothing without a query.
    // Example: " 12 " looks up 12.
    const QString t = texto.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok || SoNumeros(t) != t)
        return std::nullopt;
    return db.row(sql, {n});
}

} // namespace

std::optional<Row> clienteAvulso(Database &db, const QString &codigo)
{
    return porCodigo(db, QStringLiteral("SELECT codcli, cliente, endereco, bairro, cidade, uf, cep, cpf, cnpj FROM cadcliente"
                                        " WHERE codcli = ?"),
                     codigo);
}

std::optional<Row> contaGerencialAvulso(Database &db, const QString &codigo)
{
    return porCodigo(db, QStringLiteral("SELECT codconta, descricao, codcontan4 FROM cadcontagerencial WHERE codconta = ?"),
                     codigo);
}

std::optional<Row> bancoAvulso(Database &db, const QString &codigo)
{
    return porCodigo(db, QStringLiteral("SELECT codbanco, banco FROM bancos WHERE codbanco = ?"), codigo);
}

QList<Row> moedasAvulso(Database &db)
{
    // Tenders of type CP and BD are left out of this list.
    return db.rows(QStringLiteral("SELECT codmoeda, moeda, tipo FROM cadmoeda WHERE tipo NOT IN ('CP', 'BD') ORDER BY moeda"));
}

PageReport reciboTituloAvulso(const QString &cliente, Money valor, const Row &empresa, const QDate &hoje)
{
    PageReport::Setup s;
    s.title = QStringLiteral("Recibo");
    // The page is a grid of 33 rows by 96 columns, and every print call places text at a row and a
    // column.
    s.rows = 33;
    s.columns = 96;
    PageReport r(s);
    r.open();
    r.setPlainLetters(true);
    const auto negrito = ReportStyle::at(12, true);
    const QString mascara = QStringLiteral("R$ ##,##0.00");
    const QString extenso = ValorPorExtenso(valor);
    r.print(2, 2, QStringLiteral("Recibo"), negrito);
    r.box(3, 1, 5, 70);
    r.print(4, 2, QStringLiteral("Valor:"), negrito);
    r.printValue(4, 30, valor, mascara, negrito);
    r.print(7, 2, QStringLiteral("Valor por Extenso:"), negrito);
    r.print(8, 2, extenso, ReportStyle::at(12));
    r.print(10, 2, QStringLiteral("Histórico:"), negrito);
    r.print(11, 2,
            QStringLiteral("Recebemos do(a) cliente %1 o valor de %2 (%3).").arg(cliente, valor.toCurrency(), extenso),
            ReportStyle::at(17));
    // The year is an integer, so it goes in a second `arg` after the three texts.
    r.print(20, 2,
            QStringLiteral("Data:  %1 , %2 de %3 de %4.")
                .arg(DataBr::diaDaSemana(hoje), hoje.toString(QStringLiteral("dd")), DataBr::nomeDoMes(hoje.month()))
                .arg(hoje.year()),
            negrito);
    r.print(25, 2, QString(56, QLatin1Char('_')), ReportStyle::at(12));
    r.print(26, 2, empresa.text(QStringLiteral("razaosocial")), negrito);
    r.print(27, 2, QStringLiteral("CNPJ: ") + empresa.text(QStringLiteral("cnpj")), ReportStyle::at(12));
    r.close();
    return r;
}

QList<Row> vendedoresAvulso(Database &db)
{
    // A null nickname falls back to the name.
    return db.rows(QStringLiteral("SELECT codfunc, IFNULL(TRIM(apelido), nome) nome FROM cadfunc ORDER BY nome"));
}

QList<Row> empresasAvulso(Database &db)
{
    return db.rows(QStringLiteral("SELECT codempresa, fantasia, razaosocial, cnpj FROM cadempresa ORDER BY codempresa"));
}
