/*
 * Reads the open till's customers with their tenders and the branch's cash tender, and turns a
 * filled DadosConferencia into receipt-printer lines with layout tags. clientesConferencia runs
 * one union query for the customer list and two breakdown queries, one for non-card rows and one
 * for card rows. It merges the breakdowns per customer code in a hash and then attaches each
 * customer's breakdown to every list entry. linhasConferenciaTermica does no reading: the caller
 * fills the synthetic, withdrawal and supply tables, and every sum is kept in Money so totals are
 * exact.
 */
#include "ConferenciaTermica.h"

#include "ContasReceber.h"
#include "Cupom.h"
#include "Database.h"
#include "Extenso.h"
#include "FormataMascara.h"
#include "Tabela.h"
#include "TextHelpers.h"

#include <QHash>
#include <algorithm>

namespace {

// One part of the customers' union: rows created in a tender other than the credit card count
// under their current tender, card rows under the card tender they were created with. The
// branch's open till is read from its own index first: led by the tenders, the server reads the
// open till of every branch, a tender at a time.
QString parteConferencia(const QString &colunas, bool cartao, const QString &resto)
{
    // Each part carries Receber::doCaixa's single "?", so a union of two parts needs the branch
    // bound twice. Non-card rows join the tender names on their current tender and card rows on
    // their original tender, so cadmoeda.moeda names the tender each row counts under. `resto`
    // follows the WHERE and holds the GROUP BY and ORDER BY.
    return QStringLiteral("SELECT ") + colunas +
           QStringLiteral(" FROM contasreceber FORCE INDEX (ix_codfilial_cxencerrado)"
                          " STRAIGHT_JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli"
                          " STRAIGHT_JOIN cadmoeda m2 ON m2.codmoeda = contasreceber.moedaorig") +
           (cartao ? QStringLiteral(" STRAIGHT_JOIN cadmoeda ON cadmoeda.codmoeda = contasreceber.moedaorig")
                   : QStringLiteral(" STRAIGHT_JOIN cadmoeda ON cadmoeda.codmoeda = contasreceber.moeda")) +
           QStringLiteral(" WHERE ") + Receber::doCaixa() +
           (cartao ? QStringLiteral(" AND contasreceber.moedaorig IN (SELECT codmoeda FROM cadmoeda WHERE tipo = 'CC')")
                   : QStringLiteral(" AND contasreceber.moedaorig NOT IN (SELECT codmoeda FROM cadmoeda WHERE tipo = 'CC')")) +
           resto;
}

QString valorConferencia(Money valor)
{
    return FormataMascara(valor, QStringLiteral("##,##0.00"));
}

QString linhaConferencia(const QString &rotulo, Money valor, int colunas)
{
    // The tag prefix goes on the label; the header states that tags do not count toward the filled
    // width.
    return Cupom::LinhaPontilhada(QStringLiteral("</fn></ae>") + rotulo, valorConferencia(valor), colunas);
}

} // namespace

QList<ClienteConferencia> clientesConferencia(Database &db, qint64 filial)
{
    // Summed in cents on the server, so the readers below rebuild the values with fromDoubleCents.
    const QString somaVlliq = somaEmCentavos(QStringLiteral("contasreceber.vlliq"));
    const QString colunas = QStringLiteral("cadcliente.cliente, contasreceber.codcli, %1 vlliq").arg(somaVlliq);
    // Non-card rows group by customer and order, giving one entry per order, and card rows give
    // one entry per customer. UNION drops identical rows, so two orders of one customer with the
    // same sum appear once.
    const QList<Row> clientes =
        db.rows(parteConferencia(colunas, false, QStringLiteral(" GROUP BY contasreceber.codcli, contasreceber.numped")) +
                    QStringLiteral(" UNION ") +
                    parteConferencia(colunas, true, QStringLiteral(" GROUP BY contasreceber.codcli")) +
                    QStringLiteral(" ORDER BY cliente"),
                {filial, filial});
    // Every customer's breakdown by tender in two statements (one per kind of row) rather than
    // two per customer: a customer's list is the other tenders' rows, then the card rows not
    // already in it, each in tender order, as a union per customer gave them.
    const QString porMoeda = QStringLiteral("contasreceber.codcli, cadmoeda.moeda, COUNT(*) parcela,"
                                            " contasreceber.moeda codmoeda, %1 vlliq")
                                 .arg(somaVlliq);
    // Sorting by customer, then tender, keeps each customer's rows together and in tender order
    // when they are appended.
    const QString resto = QStringLiteral(" GROUP BY contasreceber.codcli, cadmoeda.codmoeda"
                                         " ORDER BY contasreceber.codcli, cadmoeda.codmoeda");
    QHash<qint64, QList<Row>> moedas;
    // The non-card pass runs first, so a card row is appended only when no row with the same
    // tender, count, code and sum is already in the customer's list, as a union would drop it.
    for (bool cartao : {false, true})
        for (const Row &m : db.rows(parteConferencia(porMoeda, cartao, resto), {filial})) {
            QList<Row> &doCliente = moedas[m.integer(QStringLiteral("codcli"))];
            const auto igual = [&](const Row &o) {
                for (const char *c : {"moeda", "parcela", "codmoeda", "vlliq"})
                    if (o.value(QString::fromLatin1(c)) != m.value(QString::fromLatin1(c)))
                        return false;
                return true;
            };
            if (!cartao || std::none_of(doCliente.cbegin(), doCliente.cend(), igual))
                doCliente.append(m);
        }
    QList<ClienteConferencia> lista;
    for (const Row &c : clientes) {
        ClienteConferencia cc;
        cc.cliente = c.text(QStringLiteral("cliente"));
        // A customer without breakdown rows gets an empty list. A customer listed once per order
        // repeats the same whole breakdown each time.
        for (const Row &m : moedas.value(c.integer(QStringLiteral("codcli"))))
            cc.moedas.append({m.integer(QStringLiteral("parcela")), m.text(QStringLiteral("moeda")),
                              Money::fromDoubleCents(m.number(QStringLiteral("vlliq")))});
        lista.append(cc);
    }
    return lista;
}

std::optional<qint64> moedaDinheiroFilial(Database &db, qint64 filial)
{
    // The parameter row with the lowest CodParametos decides. No row or a NULL value gives
    // nullopt, and then no synthetic row counts as cash.
    const QVariant v = db.scalar(
        QStringLiteral("SELECT moedadinheiro FROM cadparametos WHERE CodFilial = ? ORDER BY CodParametos LIMIT 1"),
        {filial});
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

QStringList linhasConferenciaTermica(const DadosConferencia &d)
{
    const int n = d.colunas;
    const QString dupla = QStringLiteral("</linha_dupla>");
    QStringList l = {QStringLiteral("</zera>"), QStringLiteral("</fn></ce>"),
                     QStringLiteral("<N>RELACAO DE SIMPLES CONFERENCIA DO CAIXA</N>"),
                     QStringLiteral("</fn></ce>DATA: ") + d.emissao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                     QStringLiteral("</fn></ce>IMPRESSO POR: ") + d.usuarioLogado,
                     QStringLiteral("</fn></ce>CAIXA: ") + d.caixa.value_or(QStringLiteral("TODOS")),
                     QStringLiteral("</fn></ae>")};
    if (!d.sintetica) {
        // "PARC.   FORMA DE PGTO." plus "VALOR" is 27 characters, so the padding makes the heading
        // exactly n wide: 21 spaces at 48 columns. qMax keeps narrower widths from giving a
        // negative count.
        l << dupla << QStringLiteral("<N>VALORES FATURAMENTO</N>") << dupla << QStringLiteral("</ae>CLIENTE")
          << QStringLiteral("</ae>PARC.   FORMA DE PGTO.") + QString(qMax(0, n - 27), QLatin1Char(' ')) +
                 QStringLiteral("VALOR")
          << dupla;
        for (const ClienteConferencia &c : d.clientes) {
            l << QStringLiteral("</ae>") + RemoveAcentos(c.cliente).left(n);
            for (const MoedaConferencia &m : c.moedas)
                l << linhaConferencia(QString::number(m.parcelas) + QStringLiteral("X ") + RemoveAcentos(m.moeda),
                                      m.valor, n);
            l << QStringLiteral("</fn></ae>");
        }
        l << dupla;
    }
    l << QStringLiteral("<N>VALORES SINTETICOS</N>") << dupla;
    Money recebido, dinheiro;
    // Every tender adds to the receipts. Only rows whose code equals the branch's cash tender add
    // to cash, so without a cash tender cash stays 0.
    for (int i = 0; i < d.sintetico.tamanho(); ++i) {
        const Money v = Money::fromDoubleCents(d.sintetico.valor(i, QStringLiteral("Valor")).toDouble());
        l << linhaConferencia(RemoveAcentos(d.sintetico.valor(i, QStringLiteral("moeda")).toString()), v, n);
        recebido += v;
        if (d.moedaDinheiro && d.sintetico.valor(i, QStringLiteral("codmoeda")).toLongLong() == *d.moedaDinheiro)
            dinheiro += v;
    }
    l << linhaConferencia(QStringLiteral("TOTAL"), recebido, n);
    // Appends to the same line list. An empty table prints no section and contributes 0 to the
    // totals.
    const auto movimentos = [&](const Tabela &t, const QString &titulo, const QString &data, const QString &hora) {
        Money total;
        if (t.tamanho() == 0)
            return total;
        l << dupla << QStringLiteral("<N>") + titulo + QStringLiteral("</N>") << dupla;
        for (int i = 0; i < t.tamanho(); ++i) {
            const Money v = Money::fromDoubleCents(t.valor(i, QStringLiteral("Valor")).toDouble());
            l << linhaConferencia(t.valor(i, data).toDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                                      t.valor(i, hora).toTime().toString(QStringLiteral("HH:mm:ss")),
                                  v, n);
            total += v;
        }
        return total;
    };
    const Money sangrias = movimentos(d.sangrias, QStringLiteral("VALORES SANGRIAS"), QStringLiteral("DtSangria"),
                                      QStringLiteral("HrSangria"));
    const Money abastecimentos = movimentos(d.abastecimentos, QStringLiteral("VALORES ABASTECIMENTOS"),
                                            QStringLiteral("DtAbastecimento"), QStringLiteral("HrAbastecimento"));
    // Cash balance, e.g. 100.00 cash received + 50.00 supplies − 30.00 withdrawals = 120.00.
    const Money saldo = dinheiro + abastecimentos - sangrias;
    l << dupla << QStringLiteral("<N>TOTALIZADORES</N>") << dupla
      << linhaConferencia(QStringLiteral("(+) TOTAL RECEBIMENTOS"), recebido, n)
      << linhaConferencia(QStringLiteral("(+) TOTAL ABASTECIMENTOS"), abastecimentos, n)
      << linhaConferencia(QStringLiteral("(-) TOTAL SANGRIAS"), sangrias, n)
      << linhaConferencia(QStringLiteral("(=) TOTAL TOTAL GERAL"), recebido + abastecimentos - sangrias, n);
    l << dupla << QStringLiteral("<N>TOTAL EM DINHEIRO</N>") << dupla
      << linhaConferencia(QStringLiteral("(+) TOTAL RECEBIMENTOS"), dinheiro, n)
      << linhaConferencia(QStringLiteral("(+) TOTAL ABASTECIMENTOS"), abastecimentos, n)
      << linhaConferencia(QStringLiteral("(-) TOTAL SANGRIAS"), sangrias, n)
      << linhaConferencia(QStringLiteral("(=) SALDO FINAL DINHEIRO"), saldo, n);
    // The balance in words, without accents and in upper case, like the other printed texts.
    l << QStringLiteral("</fn></ae>(*) ") + RemoveAcentos(ValorPorExtenso(saldo)).toUpper();
    l << dupla << QStringLiteral("</fn></ce>") << QStringLiteral("</fn></ce>") << QStringLiteral("</corte_total>");
    return l;
}
