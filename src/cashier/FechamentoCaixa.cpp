/*
 * Closes a branch's open till in one transaction. The till's receivables are stamped closed,
 * settled, or both, and copied into the cash extract (extratocaixa). Withdrawals, customer
 * credits, paid payables, supplies and points redemptions are copied there as well, and each
 * source row is stamped so the next closing skips it. confereFechamento runs the closing's checks
 * without locks to give an early answer; encerraCaixa repeats them under the turns and the locked
 * parameters before it writes anything. The returned FechamentoCaixa holds what was done, and
 * mensagemFechamento turns it into the operator's text.
 */
#include "FechamentoCaixa.h"

#include "Acoes.h"
#include "ComissaoAnalise.h"
#include "ContasReceber.h"
#include "Database.h"
#include "FormataMascara.h"
#include "GravaLinha.h"
#include "Login.h"
#include "Paths.h"
#include "Recusa.h"
#include "TextHelpers.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSettings>
#include <algorithm>

// Read from the INI settings file on each call and trimmed. An unset key gives an empty string.
QString cnpjBaixaDepositoCaixa()
{
    QSettings ini(Paths::settingsFile(), QSettings::IniFormat);
    return ini.value(QStringLiteral("instalacao/cnpjBaixaDeposito")).toString().trimmed();
}

namespace {

const QString semFornecedorPontos =
    QStringLiteral("Não há fornecedor informado para a moeda tipo PONTOS (CRM) no cadastro de moedas.");

// Every refusal of the closing is a warning titled "Atenção". It is thrown before t.commit(), so
// nothing the closing wrote is committed.
Recusa avisoFecha(const QString &mensagem)
{
    return Recusa(mensagem, QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

// "?, ?, ?" for n values.
QString marcasFecha(qsizetype n)
{
    // With n = 0 the result is empty, and "IN ()" would not parse. porChaves and the tender slices
    // never call this with 0, because their loops do not run on an empty list.
    QStringList l;
    l.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        l << QStringLiteral("?");
    return l.join(QStringLiteral(", "));
}

// Runs `sql` (whose last condition is "IN (%1)") over the keys in slices; returns the rows changed.
int porChaves(Database &db, const QString &sql, const QVariantList &antes, const QList<qint64> &chaves)
{
    // The keys go in slices of at most 500, which keeps each statement's placeholder count
    // bounded. For example, 1200 keys run three statements of 500, 500 and 200 keys, and the
    // counts they return are summed. `antes` is bound again before each slice, so its values must
    // fill the placeholders that come before "IN". An empty key list runs nothing and returns 0.
    int n = 0;
    for (qsizetype i = 0; i < chaves.size(); i += 500) {
        const QList<qint64> fatia = chaves.mid(i, 500);
        QVariantList v = antes;
        for (qint64 c : fatia)
            v << c;
        n += db.execute(sql.arg(marcasFecha(fatia.size())), v);
    }
    return n;
}

// Extract rows of one kind, several to a statement.
void gravaExtrato(Database &db, const QStringList &colunas, const QList<QVariantList> &linhas)
{
    // The column names must follow the order of the values in each row.
    insereLinhas(db, QStringLiteral("extratocaixa"), colunas, linhas);
}

QVariant dinheiroFecha(const QVariant &v)
{
    return Database::value(Money::fromDouble(v.toDouble()));
}

QVariant zeroSeVazio(const QVariant &v)
{
    // Keeps a null out of extract columns that take a number, such as a missing account or value.
    return v.isNull() ? QVariant(0) : v;
}

QVariant horaMinuto(const QVariant &v)
{
    // A null time stays null; any other time loses its seconds, so 14:35:50 becomes 14:35.
    if (v.isNull())
        return v;
    const QTime t = v.toTime();
    return QTime(t.hour(), t.minute());
}

bool vazioOuZero(const QString &s)
{
    // Blank text and "0" count as unset even when padded (" 0 " is unset), but "00" is not.
    return s.trimmed().isEmpty() || s.trimmed() == QLatin1String("0");
}

// The open points receivables of the branch with their tender's supplier and bank.
const QString pontosAbertos = QStringLiteral(
    " FROM contasreceber JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
    " WHERE cadmoeda.tipo = 'PO' AND contasreceber.codfilial = ? AND contasreceber.dtquitacao IS NULL"
    " AND contasreceber.dtfaturamento IS NOT NULL AND ");

// The checks run in a fixed order, and the first failure is the message shown: employee code, user
// filter, closing right, the points tenders' supplier and bank, and last the CRM account in the
// parameters.
void confereSobTrava(Database &db, const PedidoFechamento &p, const Row &parametros)
{
    if (p.quem.codFunc == 0)
        throw avisoFecha(QStringLiteral("Usuário cadastrado de forma incorreta. Não tem o código de funcionário. Vá até a "
                                   "rotina de Cadastro de Usuário e preencha os campos vazios (FUNCIONÁRIO)."));
    if (p.filtrarPorUsuario && !p.usuario)
        throw avisoFecha(QStringLiteral("Escolha o usuário do caixa em \"Filtrar por USUÁRIO\" ou desmarque o filtro."));
    // A user with no row is refused the same way as a user without the FechaCaixa right.
    const std::optional<Row> usuario = linhaDoUsuario(db, p.quem.codUsuario);
    if (!usuario || !direitoConcedido(usuario->text(QStringLiteral("FechaCaixa"))))
        throw avisoFecha(QStringLiteral("Usuário sem permissão para fechar o caixa."));
    // Only tenders of type PO that have open, invoiced receivables of the branch matching
    // Parcela::naoZero() are checked. DISTINCT reads each supplier and bank pair once, and the
    // first blank one stops the closing.
    for (const Row &r : db.rows(QStringLiteral("SELECT DISTINCT cadmoeda.codfornec, cadmoeda.codbanco") + pontosAbertos +
                                    Parcela::naoZero(),
                                {p.filial})) {
        if (vazioOuZero(r.text(QStringLiteral("codfornec"))))
            throw avisoFecha(semFornecedorPontos);
        if (vazioOuZero(r.text(QStringLiteral("codbanco"))))
            throw avisoFecha(QStringLiteral(
                "Não há banco informado para a moeda tipo PONTOS (CRM) no cadastro de moedas."));
    }
    if (vazioOuZero(parametros.text(QStringLiteral("ContaCRM"))))
        throw avisoFecha(QStringLiteral("Não foi encontrado a conta de Conta de Aproveitamento de Pontos CRM no cadastro "
                                   "de parametros do sistema"));
}

std::optional<Row> parametrosDaFilial(Database &db, qint64 filial, bool trava)
{
    // When a branch has several parameter rows, the one with the lowest CodParametos is used. With
    // `trava` the row is read FOR UPDATE, so another closing of the branch waits here until this
    // transaction ends.
    return db.row(QStringLiteral("SELECT * FROM cadparametos WHERE CodFilial = ? ORDER BY CodParametos LIMIT 1") +
                      (trava ? QStringLiteral(" FOR UPDATE") : QString()),
                  {filial});
}

Row exigeParametros(Database &db, qint64 filial, bool trava)
{
    const std::optional<Row> r = parametrosDaFilial(db, filial, trava);
    // A branch with no parameter row is refused before anything else is checked.
    if (!r)
        throw avisoFecha(QStringLiteral("Não há parâmetros cadastrados para esta filial."));
    return *r;
}

// What the closing does to one receivable of the open till.
struct MudancaReceber {
    // Stamps cxencerrado with the closing day.
    bool encerra = false;
    std::optional<QDate> quitacao;      // settled on this day
    bool quitaNoFaturamento = false;    // settled at its invoicing day
    std::optional<qint64> conta;        // management account
    QString statusCH;                   // "CP" / "CA"
    // Joins the five fields with "|", so receivables that need exactly the same SET share one key
    // in `grupos` and one UPDATE.
    QString chave() const
    {
        return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(encerra)
            .arg(quitacao ? quitacao->toString(Qt::ISODate) : QString())
            .arg(quitaNoFaturamento)
            .arg(conta ? QString::number(*conta) : QString())
            .arg(statusCH);
    }
};

} // namespace

void confereFechamento(Database &db, const PedidoFechamento &p)
{
    // Reads the parameters without a lock. What it approves can change before encerraCaixa runs,
    // which is why encerraCaixa checks again under its locks.
    confereSobTrava(db, p, exigeParametros(db, p.filial, false));
}

FechamentoCaixa encerraCaixa(Database &db, const PedidoFechamento &p)
{
    // A deadlock reruns the whole lambda. `f`, every read and the antesDeGravar hook start over on
    // each attempt.
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        // Closings of every branch take turns, before anything is read: a credit without an order
        // is any branch's to copy, and each closing then sees what the one before it copied.
        tomaVez(db, QStringLiteral("fechamento"));
        // The global turn is taken before the branch's turn, in the same order by every closing.
        tomaVez(db, QStringLiteral("fechamento:%1").arg(p.filial));
        // The parameters are locked only after both turns, and the checks are repeated on this
        // locked row.
        const Row par = exigeParametros(db, p.filial, true);
        confereSobTrava(db, p, par);
        // As the position does before it reads: a row of the open till without a tender is a
        // pending total, neither closed nor copied.
        reclassificaSemMoeda(db);

        FechamentoCaixa f;
        // The day and time come from the server, not from the station. Every stamp and extract row
        // of this closing uses this one day and this one time.
        const Row agora = *db.row(QStringLiteral("SELECT CURRENT_DATE() dia, CURRENT_TIME() hora"));
        f.dia = agora.value(QStringLiteral("dia")).toDate();
        f.hora = agora.value(QStringLiteral("hora")).toTime();
        // With no chosen user both codes are 0. They are bound only when the filter is on, and
        // confereSobTrava refuses the filter without a user.
        const qint64 codUsur = p.usuario ? p.usuario->codusur : 0;
        const qint64 codFunc = p.usuario ? p.usuario->codfunc : 0;
        const bool filtro = p.filtrarPorUsuario;
        const auto chave = [](const Row &r, const char *coluna) { return r.integer(QString::fromLatin1(coluna)); };

        // All tenders are read once. A receivable whose tender code is missing gets an empty type
        // and an empty Row, so it matches none of the tender rules below.
        QHash<qint64, QString> tipoMoeda;
        QHash<qint64, Row> moedas;
        for (const Row &m : db.rows(QStringLiteral("SELECT codmoeda, tipo, codbanco, codfornec FROM cadmoeda"))) {
            tipoMoeda.insert(chave(m, "codmoeda"), m.text(QStringLiteral("tipo")));
            moedas.insert(chave(m, "codmoeda"), m);
        }
        // A flag counts as on only when it is exactly "S".
        const bool baixaCart = par.text(QStringLiteral("BaixaCartEncerramento")) == QLatin1String("S");
        const bool baixaCH = par.text(QStringLiteral("BaixaCHEncerramento")) == QLatin1String("S");
        const QString cnpj = db.scalar(QStringLiteral("SELECT cnpj FROM cadempresa WHERE codempresa = ?"), {p.filial})
                                 .toString();
        // Invoiced DB receivables are settled when the configured CNPJ is not empty and equals the
        // branch company's CNPJ, or when the branch's own parameter says "S". An empty configured
        // CNPJ never matches.
        const bool baixaDeposito = (!p.cnpjBaixaDeposito.isEmpty() && cnpj == p.cnpjBaixaDeposito) ||
                                   par.text(QStringLiteral("BaixaDepositoEncerramento")) == QLatin1String("S");
        // The management account given to settled-by-agreement (acertado) receivables when they
        // are closed.
        const qint64 contaVenda = par.integer(QStringLiteral("contavendamerc"));

        // The receivables of the open till, locked: what is stamped, settled and copied is what
        // was read here.
        const QList<Row> abertas = db.rows(
            QStringLiteral("SELECT codrec, numped, parcela, codcli, moeda, codbanco, historico, vlliq, dtvencimento,"
                           " dtfaturamento, dtquitacao, codfunc, acertado, avulso FROM contasreceber"
                           " WHERE cxencerrado IS NULL AND codfilial = ?") +
                (filtro ? QStringLiteral(" AND (codusur = ? OR codusurbaixa = ?)") : QString()) +
                QStringLiteral(" ORDER BY codrec FOR UPDATE"),
            filtro ? QVariantList{p.filial, codUsur, codUsur} : QVariantList{p.filial});

        // The closing's plain reads see the till as it stood when the first of them ran (the checks
        // above, under the turns); a receivable committed between then and the locking read above
        // is left to the next closing, so that what is mailed (read here the same way) is exactly
        // what this closing closes.
        QSet<qint64> vistas;
        for (const Row &r :
             db.rows(QStringLiteral("SELECT codrec FROM contasreceber WHERE cxencerrado IS NULL AND codfilial = ?") +
                         (filtro ? QStringLiteral(" AND (codusur = ? OR codusurbaixa = ?)") : QString()),
                     filtro ? QVariantList{p.filial, codUsur, codUsur} : QVariantList{p.filial}))
            vistas.insert(r.integer(QStringLiteral("codrec")));
        // Runs after every read of the till and before the first write. On a deadlock retry it
        // runs again.
        if (p.antesDeGravar)
            p.antesDeGravar(db);

        // Keyed by MudancaReceber::chave. QMap visits the groups in key order, so the UPDATEs
        // always run in the same order.
        QMap<QString, std::pair<MudancaReceber, QList<qint64>>> grupos;
        // These pointers point into `abertas`. `abertas` is not changed until the function
        // returns, which keeps the pointers valid.
        QList<const Row *> copiadas, pontos;
        for (const Row &r : abertas) {
            if (!vistas.contains(r.integer(QStringLiteral("codrec"))))
                continue;
            const QString tipo = tipoMoeda.value(r.integer(QStringLiteral("moeda")));
            const bool quitada = !r.isNull(QStringLiteral("dtquitacao"));
            const bool faturada = !r.isNull(QStringLiteral("dtfaturamento"));
            const bool acertado = r.text(QStringLiteral("acertado")) == QLatin1String("S");
            MudancaReceber m;
            // A points receivable is taken only when it is unsettled, invoiced, has a numbered
            // installment, and its tender's supplier exists. It is then closed, settled today and
            // paid out below. Any other PO row is left entirely alone, even when acertado. The
            // supplier is counted once per row.
            if (tipo == QLatin1String("PO")) {
                const Row moeda = moedas.value(r.integer(QStringLiteral("moeda")));
                const bool temFornecedor =
                    db.scalar(QStringLiteral("SELECT COUNT(*) FROM cadfornec WHERE codfornec = ?"),
                              {moeda.value(QStringLiteral("codfornec"))})
                        .toLongLong() > 0;
                if (!quitada && faturada && Parcela::numerada(r.text(QStringLiteral("parcela"))) && temFornecedor) {
                    pontos << &r;
                    m.encerra = true;
                    m.quitacao = f.dia;
                } else {
                    continue;
                }
            } else if (tipo == QLatin1String("D") && quitada) {
                m.encerra = true;
                m.quitacao = f.dia;
            } else if (acertado) {
                m.encerra = true;
                m.conta = contaVenda;
                if (tipo == QLatin1String("CH"))
                    m.statusCH = r.value(QStringLiteral("dtvencimento")).toDate() > f.dia ? QStringLiteral("CP")
                                                                                          : QStringLiteral("CA");
            }
            // Settlement of rows still unsettled. Today is used for: an invoiced D; an invoiced DB
            // when baixaDeposito is on; any CH when baixaCH is on; a CC invoiced today when
            // baixaCart is on. Otherwise, a CC or CD being closed with baixaCart on takes its
            // invoicing date. For example, an acertado CC invoiced the day before is closed with
            // dtquitacao = dtfaturamento.
            if (!quitada && !m.quitacao) {
                if ((tipo == QLatin1String("D") && faturada) || (tipo == QLatin1String("DB") && baixaDeposito && faturada) ||
                    (tipo == QLatin1String("CH") && baixaCH) ||
                    (tipo == QLatin1String("CC") && baixaCart &&
                     r.value(QStringLiteral("dtfaturamento")).toDate() == f.dia))
                    m.quitacao = f.dia;
                else if (m.encerra && (tipo == QLatin1String("CC") || tipo == QLatin1String("CD")) && baixaCart)
                    m.quitaNoFaturamento = true;
            }
            // Nothing to change, for example an unsettled, non-acertado CC with baixaCart off.
            // Such a row stays in the open till untouched.
            if (!m.encerra && !m.quitacao)
                continue;
            // Rows with the same key have equal changes, so overwriting `g.first` leaves it the
            // same.
            auto &g = grupos[m.chave()];
            g.first = m;
            g.second << r.integer(QStringLiteral("codrec"));
            // Only closed, numbered, non-avulso rows are copied as receipts. A points row passes
            // too, so it is copied as a receipt and is also paid out below as a payable.
            if (m.encerra && Parcela::numerada(r.text(QStringLiteral("parcela"))) &&
                r.text(QStringLiteral("avulso")) != QLatin1String("S"))
                copiadas << &r;
            // Settled but left in the open till: no extract row, yet the change is audited.
            if (!m.encerra && m.quitacao)
                f.quitadas << r.integer(QStringLiteral("codrec"));
        }

        // The receipts keep `abertas`' order, which is ascending codrec.
        for (const Row *r : std::as_const(copiadas))
            f.recebimentos << r->integer(QStringLiteral("codrec"));

        // One UPDATE runs per group, in slices of 500 codes. Every group has either encerra or a
        // settlement date, so its SET list is never empty.
        for (auto it = grupos.cbegin(); it != grupos.cend(); ++it) {
            const MudancaReceber &m = it->first;
            QStringList sets;
            QVariantList v;
            // The comma operator runs both pushes, which keeps `v` in step with the "?" marks in
            // `sets`.
            if (m.encerra)
                sets << QStringLiteral("cxencerrado = ?"), v << f.dia;
            if (m.quitacao)
                sets << QStringLiteral("dtquitacao = ?"), v << *m.quitacao;
            if (m.quitaNoFaturamento)
                sets << QStringLiteral("dtquitacao = dtfaturamento");
            if (m.conta)
                sets << QStringLiteral("codconta = ?"), v << *m.conta;
            if (!m.statusCH.isEmpty())
                sets << QStringLiteral("StatusCH = ?"), v << m.statusCH;
            const int n = porChaves(db,
                                    QStringLiteral("UPDATE contasreceber SET ") + sets.join(QStringLiteral(", ")) +
                                        QStringLiteral(" WHERE cxencerrado IS NULL AND codrec IN (%1)"),
                                    v, it->second);
            // Every row was locked and still open when read. If fewer rows changed than were sent,
            // the closing is refused, and because nothing is committed the operator can run it
            // again.
            if (n != it->second.size())
                throw avisoFecha(QStringLiteral("O caixa foi alterado em outra estação durante o fechamento. Tente novamente."));
        }

        // Settled at the invoicing day: earlier closings' rows of the branch as well. The tenders
        // are named by code (as read above), so the server reads each tender's open rows of the
        // branch from its index rather than every receivable the branch ever had.
        QStringList tiposFaturamento{QStringLiteral("D")};
        // D receivables always settle at their invoicing day. CC and CD follow baixaCart, and CH
        // follows baixaCH.
        if (baixaCart)
            tiposFaturamento << QStringLiteral("CC") << QStringLiteral("CD");
        if (baixaCH)
            tiposFaturamento << QStringLiteral("CH");
        QList<qint64> moedasFaturamento;
        for (auto it = tipoMoeda.cbegin(); it != tipoMoeda.cend(); ++it) {
            // As the server compares texts: trailing blanks and case do not count.
            QString tipo = it.value();
            // Only blanks at the end are dropped, and case is ignored, so a tender typed "cc "
            // counts as CC.
            while (tipo.endsWith(QLatin1Char(' ')))
                tipo.chop(1);
            if (tiposFaturamento.contains(tipo, Qt::CaseInsensitive))
                moedasFaturamento << it.key();
        }
        // Sorting puts the slices, and the locking reads over them, in ascending tender-code order
        // whatever order the hash gives.
        std::sort(moedasFaturamento.begin(), moedasFaturamento.end());
        QList<qint64> anteriores;
        // Reads rows of earlier closings: already closed, invoiced, and still unsettled. They are
        // locked so the settlement below applies to exactly these rows.
        for (qsizetype i = 0; i < moedasFaturamento.size(); i += 500) {
            const QList<qint64> fatia = moedasFaturamento.mid(i, 500);
            QVariantList v{p.filial};
            for (qint64 m : fatia)
                v << m;
            for (const Row &r : db.rows(QStringLiteral("SELECT codrec FROM contasreceber WHERE codfilial = ?"
                                                       " AND cxencerrado IS NOT NULL AND dtquitacao IS NULL"
                                                       " AND dtfaturamento IS NOT NULL AND moeda IN (%1)"
                                                       " ORDER BY codrec FOR UPDATE")
                                            .arg(marcasFecha(fatia.size())),
                                        v))
                anteriores << r.integer(QStringLiteral("codrec"));
        }
        // These rows get their invoicing date as their settlement date. An empty list runs no
        // statement.
        porChaves(db,
                  QStringLiteral("UPDATE contasreceber SET dtquitacao = dtfaturamento WHERE dtquitacao IS NULL"
                                 " AND codrec IN (%1)"),
                  {}, anteriores);
        // They join `quitadas`, so each one is audited and counted as settled without closing.
        f.quitadas << anteriores;
        // One audit row per receivable the closing changed: stamped and copied, or only settled.
        registraPortador(db, EventoPortador::FechamentoCaixa, p.quem, f.recebimentos + f.quitadas);

        // The operator's name as given. It goes into receipt rows and into the history of points
        // payables.
        const QString usuario = p.quem.usuario;
        const QString usuarioSemAcento = RemoveAcentos(usuario);

        // Withdrawals.
        const QList<Row> sangrias =
            db.rows(QStringLiteral("SELECT * FROM cadsangria WHERE DtEncerramentoCaixa IS NULL AND codfilial = ?") +
                        (filtro ? QStringLiteral(" AND CodFuncCaixa = ?") : QString()) +
                        QStringLiteral(" ORDER BY CodSangria FOR UPDATE"),
                    filtro ? QVariantList{p.filial, codFunc} : QVariantList{p.filial});
        // Reused by each section below and cleared before the next one, so each section writes
        // only its own rows.
        QList<QVariantList> linhas;
        QList<qint64> chaves;
        // One extract row per withdrawal, of type "D". A null value or account becomes 0, and the
        // time is cut to minutes.
        for (const Row &s : sangrias) {
            linhas << QVariantList{f.dia, f.hora, s.value(QStringLiteral("CodSangria")), s.value(QStringLiteral("codfilial")),
                                   dinheiroFecha(zeroSeVazio(s.value(QStringLiteral("Valor")))),
                                   RemoveAcentos(s.text(QStringLiteral("Historico"))), s.value(QStringLiteral("DtSangria")),
                                   s.value(QStringLiteral("CodUsuario")), s.value(QStringLiteral("Usuario")),
                                   QStringLiteral("D"), s.value(QStringLiteral("CodCaixa")),
                                   horaMinuto(s.value(QStringLiteral("HrSangria"))),
                                   zeroSeVazio(s.value(QStringLiteral("CodConta")))};
            chaves << s.integer(QStringLiteral("CodSangria"));
        }
        gravaExtrato(db,
                     {QStringLiteral("DtLancamento"), QStringLiteral("HrLancamento"), QStringLiteral("codsangria"),
                      QStringLiteral("CodFilial"), QStringLiteral("Valor"), QStringLiteral("Historico"),
                      QStringLiteral("dtmov"), QStringLiteral("codusuario"), QStringLiteral("usuario"),
                      QStringLiteral("tipo"), QStringLiteral("codbanco"), QStringLiteral("hrsangria"),
                      QStringLiteral("codconta")},
                     linhas);
        // The stamp is written only while DtEncerramentoCaixa is still null, and the withdrawals
        // were locked by the read above.
        porChaves(db,
                  QStringLiteral("UPDATE cadsangria SET DtEncerramentoCaixa = ? WHERE DtEncerramentoCaixa IS NULL"
                                 " AND CodSangria IN (%1)"),
                  {f.dia}, chaves);
        // The counts come from what was read and copied.
        f.sangrias = int(chaves.size());
        f.linhasExtrato += int(linhas.size());

        // Customer credits: each copied once, into the extract of the branch of its order (the one
        // it came from, else the one it was used on; a credit of no order goes with the first
        // closing). The credit itself is left as it is: the cash report goes on counting it on the
        // day it is used.
        linhas.clear();
        chaves.clear();
        // Not locked. The global closing turn, plus the NOT EXISTS on the extract, keeps each
        // credit from being copied twice. The branch is the origin order's branch when NumPedOrig
        // is non-zero and that order exists, else the destination order's, else the closing branch
        // itself. The user filter does not apply here.
        for (const Row &c :
             db.rows(QStringLiteral(
                         "SELECT * FROM credcli WHERE cxencerrado = 'N'"
                         " AND NOT EXISTS (SELECT 1 FROM extratocaixa WHERE extratocaixa.codcred = credcli.CodCred)"
                         " AND IFNULL((SELECT pedido.CodFilial FROM pedido WHERE pedido.numped = credcli.NumPedOrig"
                         " AND credcli.NumPedOrig <> 0), IFNULL((SELECT pedido.CodFilial FROM pedido"
                         " WHERE pedido.numped = credcli.NumPedDest AND credcli.NumPedDest <> 0), ?)) = ?"
                         " ORDER BY CodCred"),
                     {p.filial, p.filial})) {
            // Type "C", filed under the closing branch.
            linhas << QVariantList{f.dia,
                                   f.hora,
                                   c.value(QStringLiteral("dtlancamento")),
                                   RemoveAcentos(c.text(QStringLiteral("Historico"))),
                                   dinheiroFecha(c.value(QStringLiteral("valor"))),
                                   c.value(QStringLiteral("codusuario")),
                                   c.value(QStringLiteral("usuario")),
                                   c.value(QStringLiteral("codcli")),
                                   c.value(QStringLiteral("hrlancamento")),
                                   QStringLiteral("C"),
                                   c.value(QStringLiteral("CodCred")),
                                   p.filial};
            // Only counted: credcli is not updated.
            chaves << c.integer(QStringLiteral("CodCred"));
        }
        gravaExtrato(db,
                     {QStringLiteral("DtLancamento"), QStringLiteral("HrLancamento"), QStringLiteral("dtmov"),
                      QStringLiteral("Historico"), QStringLiteral("Valor"), QStringLiteral("codusuario"),
                      QStringLiteral("usuario"), QStringLiteral("codcli"), QStringLiteral("hrcredito"),
                      QStringLiteral("tipo"), QStringLiteral("codcred"), QStringLiteral("CodFilial")},
                     linhas);
        f.creditos = int(chaves.size());
        f.linhasExtrato += int(linhas.size());

        // Paid payables.
        linhas.clear();
        chaves.clear();
        // A blank or "0" trade-in account turns off the trade-in lookup below.
        const QString contaTroca = vazioOuZero(par.text(QStringLiteral("codcontatroca")))
                                       ? QString()
                                       : par.text(QStringLiteral("codcontatroca")).trimmed();
        // Maps codrec to its row. A trade-in row found through several payables is taken once.
        QHash<qint64, Row> trocas;
        // Shared by paid payables and points payables, so both write the same columns.
        const auto linhaPaga = [&](const Row &c) {
            return QVariantList{f.dia, f.hora, c.value(QStringLiteral("coddebito")),
                                c.value(QStringLiteral("codfilial")), c.value(QStringLiteral("moeda")),
                                c.value(QStringLiteral("codfornec")), c.value(QStringLiteral("codfunc")),
                                // What was paid, which is what left the till.
                                dinheiroFecha(c.isNull(QStringLiteral("vlpago")) ? c.value(QStringLiteral("valor"))
                                                                                 : c.value(QStringLiteral("vlpago"))),
                                RemoveAcentos(c.text(QStringLiteral("historico"))),
                                c.value(QStringLiteral("dtpagamento")), c.value(QStringLiteral("codusur")),
                                RemoveAcentos(c.text(QStringLiteral("nomeusur"))), QStringLiteral("D"),
                                c.value(QStringLiteral("dtvencimento")), c.value(QStringLiteral("codbanco")),
                                c.value(QStringLiteral("codconta"))};
        };
        const QStringList colunasPaga{QStringLiteral("DtLancamento"), QStringLiteral("HrLancamento"),
                                      QStringLiteral("coddebito"),    QStringLiteral("CodFilial"),
                                      QStringLiteral("Codmoeda"),     QStringLiteral("Codfornec"),
                                      QStringLiteral("CodFunc"),      QStringLiteral("Valor"),
                                      QStringLiteral("Historico"),    QStringLiteral("dtmov"),
                                      QStringLiteral("codusuario"),   QStringLiteral("usuario"),
                                      QStringLiteral("tipo"),         QStringLiteral("dtvencimento"),
                                      QStringLiteral("codbanco"),     QStringLiteral("codconta")};
        // Paid payables of the branch that are not yet closed, locked. With the filter on, only
        // the chosen user's payables are read.
        for (const Row &c : db.rows(QStringLiteral("SELECT * FROM contaspagar WHERE cxencerrado IS NULL"
                                                   " AND dtpagamento IS NOT NULL AND codfilial = ?") +
                                        (filtro ? QStringLiteral(" AND codusur = ?") : QString()) +
                                        QStringLiteral(" ORDER BY coddebito FOR UPDATE"),
                                    filtro ? QVariantList{p.filial, codUsur} : QVariantList{p.filial})) {
            linhas << linhaPaga(c);
            chaves << c.integer(QStringLiteral("coddebito"));
            // A trade-in's payable is paid out against the trade-in row its invoicing wrote already
            // closed: that row goes into the extract with it, so the two balance. Read as the payable
            // is (locking, current): both were committed together, by the same user, so a closing of
            // one user's till never takes another user's trade-in. Only a closing writes the
            // extract, dated its server day, which is never before the trade-in's invoicing day (a
            // server day too): so the look for a row copied before is read by the extract's date
            // from that day on, and the extract keeps no index by receivable, a random write per
            // row of every closing into a tree the size of the shop's history.
            if (!contaTroca.isEmpty() && c.text(QStringLiteral("codconta")) == contaTroca &&
                c.integer(QStringLiteral("codcli")) != 0)
                for (const Row &r :
                     db.rows(QStringLiteral(
                                 "SELECT codrec, numped, parcela, codcli, moeda, codbanco, historico, vlliq,"
                                 " dtvencimento, dtfaturamento, codfunc FROM contasreceber"
                                 " WHERE codcli = ? AND codfilial = ? AND codconta = ? AND cxencerrado = ?"
                                 " AND dtfaturamento = ? AND codusur <=> ? AND numped <> 0 AND NOT EXISTS (SELECT 1 FROM extratocaixa"
                                 " WHERE extratocaixa.DtLancamento >= ? AND extratocaixa.CodRec = contasreceber.codrec)"
                                 " ORDER BY codrec FOR UPDATE"),
                             {c.value(QStringLiteral("codcli")), p.filial, contaTroca,
                              c.value(QStringLiteral("dtlancamento")), c.value(QStringLiteral("dtlancamento")),
                              c.value(QStringLiteral("codusur")), c.value(QStringLiteral("dtlancamento"))}))
                    if (!trocas.contains(r.integer(QStringLiteral("codrec")))) {
                        // The first payable to find a row claims it. `f.trocas` keeps that order
                        // for the extract.
                        trocas.insert(r.integer(QStringLiteral("codrec")), r);
                        f.trocas << r.integer(QStringLiteral("codrec"));
                    }
        }
        gravaExtrato(db, colunasPaga, linhas);
        // Only the payables read above are stamped, and only while still open.
        porChaves(db,
                  QStringLiteral("UPDATE contaspagar SET cxencerrado = ? WHERE cxencerrado IS NULL AND coddebito IN (%1)"),
                  {f.dia}, chaves);
        f.contasPagas = int(chaves.size());
        f.linhasExtrato += int(linhas.size());

        // Supplies.
        linhas.clear();
        chaves.clear();
        // Supplies of the till, locked. With the filter on, only those of the chosen user's
        // employee are read. They enter the extract as type "C".
        for (const Row &a : db.rows(QStringLiteral("SELECT * FROM cadabastecimento WHERE DtEncerramentoCaixa IS NULL"
                                                   " AND codfilial = ?") +
                                        (filtro ? QStringLiteral(" AND CodFuncCaixa = ?") : QString()) +
                                        QStringLiteral(" ORDER BY CodAbastecimento FOR UPDATE"),
                                    filtro ? QVariantList{p.filial, codFunc} : QVariantList{p.filial})) {
            linhas << QVariantList{f.dia,
                                   f.hora,
                                   a.value(QStringLiteral("CodAbastecimento")),
                                   a.value(QStringLiteral("codfilial")),
                                   dinheiroFecha(a.value(QStringLiteral("Valor"))),
                                   RemoveAcentos(a.text(QStringLiteral("Historico"))),
                                   a.value(QStringLiteral("DtAbastecimento")),
                                   a.value(QStringLiteral("CodUsuario")),
                                   RemoveAcentos(a.text(QStringLiteral("Usuario"))),
                                   QStringLiteral("C"),
                                   a.value(QStringLiteral("CodCaixa")),
                                   horaMinuto(a.value(QStringLiteral("HrAbastecimento"))),
                                   a.value(QStringLiteral("CodConta"))};
            // These keys are stamped with the closing day below.
            chaves << a.integer(QStringLiteral("CodAbastecimento"));
        }
        gravaExtrato(db,
                     {QStringLiteral("DtLancamento"), QStringLiteral("HrLancamento"), QStringLiteral("CodAbastecimento"),
                      QStringLiteral("CodFilial"), QStringLiteral("Valor"), QStringLiteral("Historico"),
                      QStringLiteral("dtmov"), QStringLiteral("codusuario"), QStringLiteral("usuario"),
                      QStringLiteral("tipo"), QStringLiteral("codbanco"), QStringLiteral("hrabastecimento"),
                      QStringLiteral("codconta")},
                     linhas);
        // The stamp is written only while still null, so a supply is closed once.
        porChaves(db,
                  QStringLiteral("UPDATE cadabastecimento SET DtEncerramentoCaixa = ? WHERE DtEncerramentoCaixa IS NULL"
                                 " AND CodAbastecimento IN (%1)"),
                  {f.dia}, chaves);
        f.abastecimentos = int(chaves.size());
        f.linhasExtrato += int(linhas.size());

        // Points redemptions become payables paid to the points supplier.
        const QString historicoPontos = QStringLiteral("LANÇAMENTO REF. DESCONTO CONCEDIDO EM PONTOS (CRM) DO PEDIDO");
        // They are paid from this till, so this closing takes them with its extract.
        linhas.clear();
        // Each points receivable becomes a payable that is paid, closed and marked "S" on the
        // closing day. Its value and paid amount are both the receivable's vlliq, and it uses the
        // branch's cash tender and the CRM account. Its bank and supplier come from the
        // receivable's tender. It is inserted already closed, after the paid-payables read, so
        // this is the only place it reaches the extract.
        for (const Row *r : std::as_const(pontos)) {
            const Row moeda = moedas.value(r->integer(QStringLiteral("moeda")));
            const QVariant valor = dinheiroFecha(r->value(QStringLiteral("vlliq")));
            const qint64 debito = db.insert(
                QStringLiteral("INSERT INTO contaspagar (dtlancamento, dtvencimento, dtpagamento, cxencerrado, valor, vlpago,"
                               " moeda, historico, codconta, quitado, codusur, nomeusur, codbanco, codusurbaixa,"
                               " codfornec, codfilial) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'S', ?, ?, ?, ?, ?, ?)"),
                      {f.dia, f.dia, f.dia, f.dia, valor, valor, par.value(QStringLiteral("moedadinheiro")),
                       historicoPontos + r->text(QStringLiteral("numped")) + QStringLiteral(" POR ") +
                           QString::number(p.quem.codFunc) + QStringLiteral(" - ") + usuario,
                       par.value(QStringLiteral("ContaCRM")), p.quem.codUsuario, usuario,
                       moeda.value(QStringLiteral("codbanco")), p.quem.codUsuario, moeda.value(QStringLiteral("codfornec")),
                       p.filial});
            // The new payable is read back, so its extract row carries what the server stored,
            // defaults included.
            linhas << linhaPaga(*db.row(QStringLiteral("SELECT * FROM contaspagar WHERE coddebito = ?"), {debito}));
        }
        gravaExtrato(db, colunasPaga, linhas);
        f.linhasExtrato += int(linhas.size());
        // Counted as redemptions, the same number of rows as above.
        f.pontos = int(pontos.size());

        // The receipts, each as it stood when the closing took it; then the trade-in rows.
        linhas.clear();
        // The copied receivables come first, in codrec order, followed by the trade-in rows in the
        // order they were found.
        QList<const Row *> recebidas = copiadas;
        for (qint64 c : std::as_const(f.trocas))
            recebidas << &trocas[c];
        for (const Row *r : std::as_const(recebidas)) {
            const QVariant valor = dinheiroFecha(r->value(QStringLiteral("vlliq")));
            // The receipts total leaves out trade-in rows, but those rows are still written to the
            // extract.
            if (!trocas.contains(r->integer(QStringLiteral("codrec"))))
                f.totalRecebimentos += Money::fromDoubleCents(valor.toDouble());
            // dtmov is the invoicing date. The user is the one closing the till, and a null
            // employee code becomes 0.
            linhas << QVariantList{f.dia,
                                   f.hora,
                                   r->value(QStringLiteral("dtfaturamento")),
                                   RemoveAcentos(r->text(QStringLiteral("historico"))),
                                   valor,
                                   p.quem.codUsuario,
                                   usuario,
                                   r->value(QStringLiteral("codbanco")),
                                   QStringLiteral("C"),
                                   r->value(QStringLiteral("moeda")),
                                   r->value(QStringLiteral("codrec")),
                                   p.filial,
                                   r->value(QStringLiteral("codcli")),
                                   r->value(QStringLiteral("numped")),
                                   r->text(QStringLiteral("parcela")),
                                   r->value(QStringLiteral("dtvencimento")),
                                   zeroSeVazio(r->value(QStringLiteral("codfunc")))};
        }
        gravaExtrato(db,
                     {QStringLiteral("DtLancamento"), QStringLiteral("HrLancamento"), QStringLiteral("dtmov"),
                      QStringLiteral("Historico"), QStringLiteral("Valor"), QStringLiteral("codusuario"),
                      QStringLiteral("usuario"), QStringLiteral("codbanco"), QStringLiteral("tipo"),
                      QStringLiteral("Codmoeda"), QStringLiteral("CodRec"), QStringLiteral("CodFilial"),
                      QStringLiteral("codcli"), QStringLiteral("numped"), QStringLiteral("parcela"),
                      QStringLiteral("dtvencimento"), QStringLiteral("CodFunc")},
                     linhas);
        f.linhasExtrato += int(linhas.size());
        // Nothing from this closing is committed before this point. Any exception thrown earlier
        // leaves it all uncommitted.
        t.commit();
        return f;
    });
}

QString mensagemFechamento(const FechamentoCaixa &f)
{
    // An empty closing gets its own message and no counts.
    if (f.vazio())
        return QStringLiteral("Não havia nada em aberto no caixa: nada foi fechado.");
    QStringList l{QStringLiteral("Caixa fechado com sucesso.")};
    // The receipts line always follows the success line, with its count and the total formatted by
    // the mask.
    l << QStringLiteral("Recebimentos: %1 (R$ %2)")
             .arg(f.recebimentos.size())
             .arg(FormataMascara(f.totalRecebimentos, QStringLiteral("##,##0.00")));
    // Lines with a count of 0 are left out. For example, three receipts and one withdrawal give
    // the success line, the receipts line and "Sangrias: 1".
    const auto linha = [&l](const char *rotulo, qsizetype n) {
        if (n > 0)
            l << QStringLiteral("%1: %2").arg(QString::fromUtf8(rotulo)).arg(n);
    };
    linha("Quitados sem fechar", f.quitadas.size());
    linha("Trocas", f.trocas.size());
    linha("Sangrias", f.sangrias);
    linha("Abastecimentos", f.abastecimentos);
    linha("Contas pagas", f.contasPagas);
    linha("Créditos", f.creditos);
    linha("Aproveitamentos de pontos", f.pontos);
    return l.join(QLatin1Char('\n'));
}

// Relabels installments as "position/count" per order and original tender, and returns how many
// rows changed. It picks the orders that still have an installment without "/" (not "0", with an
// order and an original tender). It then relabels every installment of that order other than "0"
// that has an original tender, one order per transaction.
int RenumeraParcelas(Database &db)
{
    int mudadas = 0;
    // Read without locks. Each order's rows are read again under lock inside its own transaction.
    const QList<Row> pedidos = db.rows(QStringLiteral(
        "SELECT DISTINCT numped FROM contasreceber WHERE parcela NOT LIKE '%/%' AND parcela <> '0' AND numped <> 0"
        " AND moedaorig IS NOT NULL ORDER BY numped"));
    for (const Row &p : pedidos) {
        const qint64 numped = p.integer(QStringLiteral("numped"));
        // A deadlock reruns only this order's transaction. Orders already committed stay
        // committed.
        mudadas += retryOnDeadlock(db, [&] {
            Transaction t(db);
            const QList<Row> linhas =
                db.rows(QStringLiteral("SELECT codrec, moedaorig, parcela FROM contasreceber WHERE numped = ?"
                                       " AND parcela <> '0' AND moedaorig IS NOT NULL"
                                       " ORDER BY moedaorig, dtvencimento, codrec FOR UPDATE"),
                        {numped});
            // Numbering restarts for each original tender. Within a tender, rows keep the read
            // order: due date, then codrec.
            QMap<QString, QList<const Row *>> porMoeda;
            for (const Row &l : linhas)
                porMoeda[l.text(QStringLiteral("moedaorig"))] << &l;
            int n = 0;
            for (const QList<const Row *> &grupo : std::as_const(porMoeda))
                for (qsizetype i = 0; i < grupo.size(); ++i) {
                    // Both numbers are padded to at least two digits. The third of four rows
                    // becomes "03/04", and a group of 120 gives "120/120" for its last row.
                    const QString rotulo = QStringLiteral("%1/%2")
                                               .arg(i + 1, 2, 10, QLatin1Char('0'))
                                               .arg(grupo.size(), 2, 10, QLatin1Char('0'));
                    // A row whose label is already right is not written, so running the pass again
                    // changes nothing.
                    if (grupo.at(i)->text(QStringLiteral("parcela")) != rotulo)
                        n += db.execute(QStringLiteral("UPDATE contasreceber SET parcela = ? WHERE codrec = ?"),
                                        {rotulo, grupo.at(i)->value(QStringLiteral("codrec"))});
                }
            t.commit();
            return n;
        });
    }
    return mudadas;
}

// Returns whatever liberaPromissorias returns. No transaction is opened here.
int LiberaComissaoPromissoria(Database &db)
{
    return liberaPromissorias(db);
}
