/*
 * Till withdrawals ("sangria") and supplies ("abastecimento") share one set of functions, each
 * driven by a `TipoMovimento` that names the table, its columns, texts and layout choices. The two
 * descriptors are function-local statics, and a withdrawal is recognised by the descriptor's
 * address. Functions list the eligible employees and still-open entries, check the entered data,
 * lock an open entry inside a transaction, keep one log row per entry in `cadmovimento`, and
 * delete an entry only with the user's right and under a deadlock retry. A stored entry is read
 * into a `ReciboMovimento` and printed as coupon text lines or as one of two page layouts.
 */
#include "MovimentoCaixa.h"

#include "Acoes.h"
#include "Cupom.h"
#include "Database.h"
#include "Extenso.h"
#include "FormataMascara.h"
#include "Login.h"
#include "Numero.h"
#include "PageReport.h"
#include "Recusa.h"
#include "Sangria.h"
#include "TextHelpers.h"

// Built once on first call; callers must pass this returned reference itself, not a copy, or
// `ehSangria` will not recognise it.
const TipoMovimento &tipoSangria()
{
    static const TipoMovimento t{QStringLiteral("cadsangria"),
                                 QStringLiteral("CodSangria"),
                                 QStringLiteral("DtSangria"),
                                 QStringLiteral("HrSangria"),
                                 QStringLiteral("CodFuncDest"),
                                 QStringLiteral("S"),
                                 QStringLiteral("S"),
                                 QStringLiteral("CancelaSangria"),
                                 QStringLiteral("Não foi informado o Funcionário do Caixa a quem foi retirada a sangria"),
                                 QStringLiteral("Deseja salvar esta sangria?"),
                                 QStringLiteral("RECIBO DE SANGRIA"),
                                 QStringLiteral("DADOS DA SANGRIA"),
                                 QStringLiteral("FUNC. DEST.: "),
                                 QStringLiteral("SANGRIA"),
                                 QStringLiteral("Impressão de Sangria"),
                                 false,
                                 15,
                                 12,
                                 true};
    return t;
}

// Same layout as the withdrawal descriptor, with its own table, columns, texts and printing
// choices.
const TipoMovimento &tipoAbastecimento()
{
    static const TipoMovimento t{QStringLiteral("cadabastecimento"),
                                 QStringLiteral("CodAbastecimento"),
                                 QStringLiteral("DtAbastecimento"),
                                 QStringLiteral("HrAbastecimento"),
                                 QStringLiteral("CodFuncOrigem"),
                                 QStringLiteral("E"),
                                 QStringLiteral("A"),
                                 QStringLiteral("CancelaAbastecimento"),
                                 QStringLiteral("Não foi informado o Funcionário do Caixa a quem foi dado o abastecimento"),
                                 QStringLiteral("Deseja salvar este abastecimento?"),
                                 QStringLiteral("RECIBO DE ABASTECIMENTO"),
                                 QStringLiteral("DADOS DO ABASTECIMENTO"),
                                 QStringLiteral("FUNC. ORIG.: "),
                                 QStringLiteral("ABASTECIMENTO"),
                                 QStringLiteral("Impressão de Abastecimento"),
                                 true,
                                 12,
                                 15,
                                 false};
    return t;
}

namespace {

bool ehSangria(const TipoMovimento &tipo)
{
    // Compares addresses, not contents: a copy of the withdrawal descriptor counts as a supply
    // everywhere below.
    return &tipo == &tipoSangria();
}

// The column that stands for the entry is refused when longer than it holds.
constexpr int tamanhoHistorico = 70;

} // namespace

Tabela funcionariosMovimento(Database &db, const TipoMovimento &tipo)
{
    // A withdrawal offers active employees flagged for it whose trimmed name is longer than three
    // characters; a supply offers active employees flagged for supplies.
    return leTabela(db, ehSangria(tipo) ? QStringLiteral("SELECT codfunc, nome FROM cadfunc WHERE ativo = 'S' AND sangria = 'S'"
                                                         " AND CHAR_LENGTH(TRIM(nome)) > 3 ORDER BY nome")
                                        : QStringLiteral("SELECT codfunc, nome FROM cadfunc WHERE ativo = 'S'"
                                                         " AND abastecimento = 'S' ORDER BY nome"));
}

// Lists only entries whose till is not yet closed, for one branch, in key order. The two employee
// names come through separate LEFT JOINs, so an entry without an employee still lists, with a NULL
// name.
Tabela listaMovimentos(Database &db, const TipoMovimento &tipo, qint64 filial)
{
    // A withdrawal names its receiver `nome`, a supply its till employee.
    const QString nome = ehSangria(tipo) ? tipo.colunaFunc : QStringLiteral("CodFuncCaixa");
    const QString origem = ehSangria(tipo) ? QStringLiteral("CodFuncCaixa") : tipo.colunaFunc;
    // A single multi-argument `arg` fills %1 to %6 in one pass: chave, data, hora, tabela, then
    // the columns for `nome` and `Origem`.
    return leTabela(db,
                    QStringLiteral("SELECT m.%1, m.%2, m.%3, m.Historico, m.Valor, cadfunc.nome, f.nome AS Origem"
                                   " FROM %4 m LEFT JOIN cadfunc ON m.%5 = cadfunc.codfunc"
                                   " LEFT JOIN cadfunc f ON m.%6 = f.codfunc"
                                   " WHERE m.DtEncerramentoCaixa IS NULL AND m.codfilial = ? ORDER BY m.%1")
                        .arg(tipo.chave, tipo.data, tipo.hora, tipo.tabela, nome, origem),
                    {filial});
}

// The right is a column of the user's row, named by the descriptor (`CancelaSangria` or
// `CancelaAbastecimento`). A user row that is missing is refused just like a right not granted.
void exigeDireitoExclusao(Database &db, const TipoMovimento &tipo, qint64 codUsuario)
{
    const std::optional<Row> usuario = linhaDoUsuario(db, codUsuario);
    if (!usuario || !direitoConcedido(usuario->text(tipo.direito)))
        throw Recusa(QStringLiteral("Seu usuário não tem permissão para excluir esse tipo de lançamento"));
}

void confereSaida(const TipoMovimento &tipo, const DadosMovimento &d)
{
    // A zero value passes without a till employee; any other value needs one. The refusal names
    // `CodFuncCaixa` as the field to go back to.
    if (!d.codFuncCaixa && !d.valor.isZero())
        throw Recusa(tipo.semCaixa, QStringLiteral("Atenção"), Recusa::Icone::Aviso, QStringLiteral("CodFuncCaixa"));
}

void confereDados(const DadosMovimento &d)
{
    // The history is checked first, so an entry with both errors is refused for its history.
    if (auto r = recusaTamanho(QStringLiteral("HISTÓRICO"), d.historico, tamanhoHistorico, QStringLiteral("Historico")))
        throw *r;
    confereNumero(d.valor, RegraNumero::dinheiro(QStringLiteral("VALOR")));
}

void travaMovimentoAberto(Database &db, const TipoMovimento &tipo, qint64 chave)
{
    // Must run inside a transaction: FOR UPDATE keeps the entry's row locked until commit. A key
    // that is missing or already closed throws, so nothing after it in the transaction is written.
    if (!db.row(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ? AND DtEncerramentoCaixa IS NULL FOR UPDATE")
                    .arg(tipo.chave, tipo.tabela),
                {chave}))
        throw Recusa(QStringLiteral("Este lançamento foi encerrado ou excluído em outra estação. Nada foi gravado."),
                     QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

namespace {

// Removes the entry's log row. Every writer of it holds the entry's row lock, so a plain read finds
// it and it goes by its own key: a delete by the entry's key would lock the gap a new key falls
// in, and two stations saving new entries would then deadlock on their inserts.
void apagaRegistro(Database &db, const TipoMovimento &tipo, qint64 chave)
{
    // Finds no rows for an entry never logged, in which case nothing is deleted.
    for (const Row &r : db.rows(QStringLiteral("SELECT CodMov FROM cadmovimento WHERE %1 = ?").arg(tipo.chave), {chave}))
        db.execute(QStringLiteral("DELETE FROM cadmovimento WHERE CodMov = ?"), {r.value(QStringLiteral("CodMov"))});
}

} // namespace

// Expects the caller to hold the entry's row lock, as `apagaRegistro` requires. Any earlier log
// row is removed first, so saving an entry again replaces its log row instead of adding another.
// If the entry is gone, the old log row is still removed and nothing is inserted.
void registraMovimento(Database &db, const TipoMovimento &tipo, qint64 chave, qint64 codMoeda)
{
    apagaRegistro(db, tipo, chave);
    // Copied from the stored row through the client: an INSERT ... SELECT takes the table's
    // auto-increment lock, which fails outright rather than waiting when stations collide.
    const std::optional<Row> m = db.row(
        QStringLiteral("SELECT Historico, codfilial, Valor, CodUsuario, Usuario FROM %1 WHERE %2 = ?").arg(tipo.tabela, tipo.chave),
        {chave});
    if (!m)
        return;
    // The key fills both `NumDoc` and the entry's own key column, and `Valor` goes to `VlLiquido`.
    // The date and time are the database server's. Direction and type come from the descriptor
    // (E/A for a supply, S/S for a withdrawal).
    db.execute(QStringLiteral("INSERT INTO cadmovimento (NumDoc, %1, Historico, CodFilial, VlLiquido, CodMoeda, DtOperacao,"
                              " HrOperacao, CodUsur, Usuario, EntSai, Tipo)"
                              " VALUES (?, ?, ?, ?, ?, ?, CURRENT_DATE, CURRENT_TIME, ?, ?, ?, ?)")
                   .arg(tipo.chave),
               {chave, chave, m->value(QStringLiteral("Historico")), m->value(QStringLiteral("codfilial")),
                m->value(QStringLiteral("Valor")), codMoeda, m->value(QStringLiteral("CodUsuario")),
                m->value(QStringLiteral("Usuario")), tipo.entSai, tipo.tipo});
}

void excluiMovimento(Database &db, const TipoMovimento &tipo, qint64 chave, qint64 codUsuario)
{
    // Checked before the retry loop, so a refused user is told once and no transaction is opened.
    exigeDireitoExclusao(db, tipo, codUsuario);
    // The whole transaction, lock included, is rebuilt on each attempt.
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        // Refuses before any write when another station closed or deleted the entry.
        travaMovimentoAberto(db, tipo, chave);
        // Receivables tied to a deleted withdrawal have their link set to 0 within the same
        // transaction, before the entry row goes.
        if (ehSangria(tipo))
            db.execute(QStringLiteral("UPDATE contasreceber SET codsangria = 0 WHERE codsangria = ?"), {chave});
        db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND DtEncerramentoCaixa IS NULL").arg(tipo.tabela, tipo.chave),
                   {chave});
        apagaRegistro(db, tipo, chave);
        t.commit();
    });
}

std::optional<ReciboMovimento> leReciboMovimento(Database &db, const TipoMovimento &tipo, qint64 chave)
{
    // `nomefunc` is the employee in the descriptor's column (the receiver of a withdrawal, the
    // giver of a supply) and `nomecaixa` the till employee. Either is empty when the LEFT JOIN
    // finds no employee.
    const std::optional<Row> m =
        db.row(QStringLiteral("SELECT m.*, d.nome AS nomefunc, c.nome AS nomecaixa FROM %1 m"
                              " LEFT JOIN cadfunc d ON d.codfunc = m.%2 LEFT JOIN cadfunc c ON c.codfunc = m.CodFuncCaixa"
                              " WHERE m.%3 = ?")
                   .arg(tipo.tabela, tipo.colunaFunc, tipo.chave),
               {chave});
    if (!m)
        return std::nullopt;
    ReciboMovimento r;
    r.funcionario = m->text(QStringLiteral("nomefunc"));
    r.funcCaixa = m->text(QStringLiteral("nomecaixa"));
    r.valor = Money::fromDoubleCents(m->number(QStringLiteral("Valor")));
    r.historico = m->text(QStringLiteral("Historico"));
    // The cheque flag is true only for exactly "S".
    r.cheque = m->text(QStringLiteral("cheque")) == QLatin1String("S");
    // Only withdrawals carry cheques; a supply's list stays empty.
    if (ehSangria(tipo)) {
        const Tabela cheques = chequesDaSangria(db, chave);
        for (int i = 0; i < cheques.tamanho(); ++i)
            r.cheques.append({cheques.valor(i, QStringLiteral("numcheque")).toString(),
                              cheques.valor(i, QStringLiteral("cliente")).toString(),
                              Money::fromDoubleCents(cheques.valor(i, QStringLiteral("vlliq")).toDouble())});
    }
    return r;
}

// Sixteen lines for the coupon printer, the dashes and centring sized to
// `Cupom::LarguraCupomCaixa`. The descriptor's label stands before the name from its employee
// column.
QStringList reciboTextoMovimento(const TipoMovimento &tipo, const ReciboMovimento &r, const QString &usuario,
                                 const QDateTime &agora)
{
    const int largura = Cupom::LarguraCupomCaixa;
    const QString traco(largura, QLatin1Char('-'));
    return {traco,
            Cupom::Centralizado(tipo.tituloRecibo, largura),
            traco,
            QStringLiteral("IMPRESSO POR: ") + usuario,
            QStringLiteral("IMPRESSO EM.: ") + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
            traco,
            Cupom::Centralizado(tipo.tituloDados, largura),
            traco,
            QString(),
            tipo.rotuloFunc + r.funcionario,
            QStringLiteral("VALOR......: ") + FormataMascara(r.valor, QStringLiteral("#,##0.00")),
            QStringLiteral("HISTÓRICO..: ") + r.historico,
            QStringLiteral("FUNC. CAIXA: ") + r.funcCaixa,
            QString(),
            traco,
            QString()};
}

namespace {

// A withdrawal goes from the till employee to its receiver; a supply from its giver to the till
// employee. The receiver signs.
QString origemDe(const TipoMovimento &tipo, const ReciboMovimento &r)
{
    return ehSangria(tipo) ? r.funcCaixa : r.funcionario;
}

QString destinoDe(const TipoMovimento &tipo, const ReciboMovimento &r)
{
    return ehSangria(tipo) ? r.funcionario : r.funcCaixa;
}

// Both page receipts of an entry: 33 lines, or the last line used + 10 when a long cheque list
// passes them.
PageReport paginaMovimento(const TipoMovimento &tipo, int ultimaLinha, const QString &usuario, const QDateTime &agora)
{
    PageReport::Setup s;
    s.title = tipo.tituloRelatorio;
    // The page has 33 lines unless the last printed line passes 33. For example, ten cheques put
    // the history at 23, the last line at 36 and the page at 46 lines. Without cheques the last
    // line is 29 and the page stays at 33.
    s.rows = ultimaLinha > 33 ? ultimaLinha + 10 : 33;
    s.columns = 96;
    s.defaultPitch = 12;
    PageReport p(s);
    p.setPlainLetters(true);
    if (tipo.cabecalhoPagina)
        p.onPageStart = [usuario, agora](PageReport &r, int pagina) {
            r.printRight(1, 96, QStringLiteral("Página: %1 de &page&").arg(pagina), ReportStyle::at(20));
            r.printRight(2, 96, QStringLiteral("Impresso em: ") + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                         ReportStyle::at(20));
            r.printRight(3, 96, QStringLiteral("Impresso por: ") + usuario, ReportStyle::at(20));
        };
    p.open();
    return p;
}

void linhaFuncionario(PageReport &p, int linha, const QString &rotulo, const QString &nome, ReportStyle rotuloEstilo,
                      ReportStyle nomeEstilo)
{
    // The label and the name share the line. The name is shifted 24 spaces, the width of each
    // label used here ("Funcionário de Destino: "), so the two prints in different styles do not
    // overlap.
    p.print(linha, 1, rotulo, rotuloEstilo);
    p.print(linha, 1, QString(24, QLatin1Char(' ')) + nome, nomeEstilo);
}

} // namespace

PageReport paginaMovimentoEntrada(const TipoMovimento &tipo, const ReciboMovimento &r, const QString &usuario,
                                  const QDateTime &agora)
{
    // The cheque layout needs both the cheque flag and at least one cheque read.
    const bool comCheques = r.cheque && !r.cheques.isEmpty();
    // The history block starts two lines below the line after the last cheque.
    const int historico = comCheques ? 10 + int(r.cheques.size()) + 3 : 16;
    // The signature name at `historico + 13` is the last line printed, so the page is sized to fit
    // it.
    PageReport p = paginaMovimento(tipo, historico + 13, usuario, agora);
    ReportStyle expandido;
    expandido.expanded = true;
    const ReportStyle normal = ReportStyle::at(12), negrito = ReportStyle::at(12, true);
    p.printCenter(2, 46, tipo.tituloPagina, expandido);
    p.printCenter(3, 46, QStringLiteral("Dt.Operação: ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")), negrito);
    const QString destino = QStringLiteral("Funcionário de Destino: ");
    const QString origem = QStringLiteral("Funcionário de Origem.: ");
    const int primeira = comCheques ? 5 : 10;
    // The descriptor decides which employee comes first; the labels follow the names, so each name
    // keeps its own label in either order.
    linhaFuncionario(p, primeira, tipo.destinoPrimeiro ? destino : origem,
                     tipo.destinoPrimeiro ? destinoDe(tipo, r) : origemDe(tipo, r), normal, negrito);
    linhaFuncionario(p, primeira + 1, tipo.destinoPrimeiro ? origem : destino,
                     tipo.destinoPrimeiro ? origemDe(tipo, r) : destinoDe(tipo, r), normal, negrito);
    if (comCheques) {
        p.print(8, 1, QStringLiteral("RELAÇÃO DE CHEQUE(S):"), negrito);
        p.print(10, 1, QStringLiteral("Cheque"), normal);
        p.print(10, 15, QStringLiteral("Cliente"), normal);
        p.print(10, 60, QStringLiteral("Valor"), normal);
        int linha = 11;
        for (const ChequeRecibo &c : r.cheques) {
            // The number's `SoNumeros` form, cut to its last six characters and left-padded with
            // zeros: a result of "1234" prints "001234".
            p.print(linha, 1, SoNumeros(c.numcheque).right(6).rightJustified(6, QLatin1Char('0')), normal);
            p.print(linha, 15, c.cliente.left(30), normal);
            p.printValue(linha, 60, c.vlliq, QStringLiteral("##,##0.00"), normal);
            ++linha;
        }
    }
    p.print(historico, 1, QStringLiteral("Histórico:"), normal);
    p.print(historico + 1, 1, r.historico, negrito);
    p.print(historico + 6, 1, QStringLiteral("Valor: "), normal);
    // Seven spaces clear the seven-character "Valor: " label, whose style differs.
    p.print(historico + 6, 1, QString(7, QLatin1Char(' ')) + FormataMascara(r.valor, QStringLiteral("##,##0.00")), negrito);
    p.print(historico + 7, 1, QLatin1Char('(') + ValorPorExtenso(r.valor) + QLatin1Char(')'), negrito);
    p.printCenter(historico + 12, 46, QString(52, QLatin1Char('_')), normal);
    p.printCenter(historico + 13, 46, QStringLiteral("Recebedor: ") + destinoDe(tipo, r), negrito);
    p.close();
    return p;
}

PageReport paginaMovimentoLista(const TipoMovimento &tipo, const ReciboMovimento &r, const QString &usuario,
                                const QDateTime &agora)
{
    // A fixed layout whose last line is 29, so the page always has 33 lines. The only differences
    // between the types are the title and the pitches the descriptor chooses.
    PageReport p = paginaMovimento(tipo, 29, usuario, agora);
    const ReportStyle rotulo = ReportStyle::at(15, true), texto = ReportStyle::at(15), nomes = ReportStyle::at(tipo.pitchNomesLista);
    p.printCenter(2, 48, tipo.tituloPagina, ReportStyle::at(12, true));
    p.printCenter(3, 48, QStringLiteral("DT.OPERAÇÃO: ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")),
                  ReportStyle::at(tipo.pitchDataLista));
    // Unlike the entry page, origin always comes before destination here, whatever the
    // descriptor's order.
    linhaFuncionario(p, 10, QStringLiteral("FUNCIONÁRIO DE ORIGEM.: "), origemDe(tipo, r), rotulo, nomes);
    linhaFuncionario(p, 11, QStringLiteral("FUNCIONÁRIO DE DESTINO: "), destinoDe(tipo, r), rotulo, nomes);
    p.print(16, 1, QStringLiteral("HISTÓRICO:"), rotulo);
    p.print(17, 1, r.historico, texto);
    p.print(22, 1, QStringLiteral("VALOR: "), rotulo);
    // Seven spaces clear the "VALOR: " label, printed on the same line in the bold style.
    p.print(22, 1, QString(7, QLatin1Char(' ')) + FormataMascara(r.valor, QStringLiteral("##,##0.00")), texto);
    p.print(23, 1, QLatin1Char('(') + ValorPorExtenso(r.valor) + QLatin1Char(')'), texto);
    p.printCenter(28, 46, QString(52, QLatin1Char('_')), ReportStyle::at(12));
    p.printCenter(29, 46, QStringLiteral("RECEBEDOR: ") + destinoDe(tipo, r), ReportStyle::at(12, true));
    p.close();
    return p;
}
