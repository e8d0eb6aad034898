/*
 * Reads and prints a branch's cash closing for one day. leEncerramento collects the day's
 * movements and, in analytic mode, each movement's installments or items. resumoEncerramento sums
 * the movements by type and tender into a ResumoEncerramento, whose methods derive the totals.
 * relatorioEncerramento prints the analytic movements through CorpoEnc, which tracks the current
 * line and breaks pages, then prints the summary. Reading is kept apart from printing, so a
 * LeituraEncerramento read once can be printed to a given destination.
 */
#include "Encerramento.h"

#include "Cupom.h"
#include "Database.h"
#include "FormataMascara.h"
#include "PageReport.h"

#include <tuple>

// Lists the branch's movements for the day as one table. Three selects share one column list and
// are joined to customers, suppliers and employees, whose code and name fill codcli and cliente;
// the supplier part takes NumDoc as NumPed. The six parameters repeat the day and branch once per
// part.
Tabela movimentosDoDia(Database &db, const QDate &dia, qint64 filial)
{
    // Movements stored with branch 0 are set to branch 1 before the read, so they count as branch
    // 1 here and in every later read.
    db.execute(QStringLiteral("UPDATE cadmovimento SET CodFilial = 1 WHERE CodFilial = 0"));
    const QString colunas = QStringLiteral("SELECT m.CodMov, ") + somaEmCentavos(QStringLiteral("m.VlLiquido")) +
                            QStringLiteral(" AS VlLiquido, %1 AS codcli, %2 AS cliente,"
                                           " m.CodUsur, m.Usuario, m.DtOperacao, m.HrOperacao, m.Tipo, %3 AS NumPed,"
                                           " m.CodSangria, m.CodAbastecimento FROM cadmovimento m ");
    // GROUP BY merges the rows of one order and party into one movement whose VlLiquido is the sum
    // built by somaEmCentavos.
    const QString doDia = QStringLiteral(" WHERE m.DtOperacao = ? AND m.CodFilial = ? GROUP BY m.numped, %1");
    // The ORDER BY applies to the whole union: by type, then by movement code.
    return leTabela(
        db,
        colunas.arg(QStringLiteral("c.codcli"), QStringLiteral("c.cliente"), QStringLiteral("m.numped")) +
            QStringLiteral("JOIN cadcliente c ON c.codcli = m.CodCli") + doDia.arg(QStringLiteral("c.codcli")) +
            QStringLiteral(" UNION ") +
            colunas.arg(QStringLiteral("f.codfornec"), QStringLiteral("f.fornecedor"), QStringLiteral("m.NumDoc")) +
            QStringLiteral("JOIN cadfornec f ON f.codfornec = m.Codfornec") + doDia.arg(QStringLiteral("f.codfornec")) +
            QStringLiteral(" UNION ") +
            colunas.arg(QStringLiteral("u.codfunc"), QStringLiteral("u.nome"), QStringLiteral("m.numped")) +
            QStringLiteral("JOIN cadfunc u ON u.codfunc = m.Codfunc") + doDia.arg(QStringLiteral("u.codfunc")) +
            QStringLiteral(" ORDER BY Tipo, CodMov"),
        {dia, filial, dia, filial, dia, filial});
}

namespace {

// Sum of every amount in the map; an empty map gives a default Money, the same start every sum
// here uses.
Money somaMapa(const QMap<QString, Money> &m)
{
    Money s;
    for (Money v : m)
        s += v;
    return s;
}

// Sums one movement type's amounts by tender kind, putting a tender with a null kind under the
// empty key. Tender kinds PO, CO, DC, CP and VB are left out of these sums, while somaTipo takes
// every movement of its type.
QMap<QString, Money> porEspecie(Database &db, const QDate &dia, qint64 filial, const QString &tipo)
{
    QMap<QString, Money> m;
    for (const Row &r : db.rows(QStringLiteral("SELECT IFNULL(cadmoeda.tipo, '') AS tipo, cadmovimento.VlLiquido"
                                               " FROM cadmovimento JOIN cadmoeda ON cadmovimento.CodMoeda = cadmoeda.codmoeda"
                                               " WHERE cadmovimento.DtOperacao = ? AND cadmovimento.CodFilial = ?"
                                               " AND cadmovimento.Tipo = ?"
                                               " AND IFNULL(cadmoeda.tipo, '') NOT IN ('PO', 'CO', 'DC', 'CP', 'VB')"),
                                {dia, filial, tipo}))
        m[r.text(QStringLiteral("tipo"))] += Money::fromDoubleCents(r.number(QStringLiteral("VlLiquido")));
    return m;
}

// Sums every movement of one type for the day and branch, without joining the tender.
Money somaTipo(Database &db, const QDate &dia, qint64 filial, const QString &tipo)
{
    Money s;
    for (const Row &r : db.rows(QStringLiteral("SELECT VlLiquido FROM cadmovimento WHERE DtOperacao = ? AND CodFilial = ?"
                                               " AND Tipo = ?"),
                                {dia, filial, tipo}))
        s += Money::fromDoubleCents(r.number(QStringLiteral("VlLiquido")));
    return s;
}

} // namespace

// Entries are every billed kind plus the top-ups; receipts are kept apart and added only in the
// closing total.
Money ResumoEncerramento::totalEntradas() const
{
    return somaMapa(faturado) + abastecimento;
}

// Cash is the billed and received amounts of kind D plus the top-ups; withdrawals and payments are
// printed as exits but not taken off here. Example: billed D 100.00, received D 30.00 and top-ups
// 50.00 give 180.00.
Money ResumoEncerramento::totalDinheiro() const
{
    return faturado.value(QStringLiteral("D")) + recebido.value(QStringLiteral("D")) + abastecimento;
}

Money ResumoEncerramento::totalSaidas() const
{
    return sangria + pagamentos;
}

Money ResumoEncerramento::totalRecebido() const
{
    return somaMapa(recebido);
}

// Types F and R are split by tender, while S, A and D are single sums that the summary labels as
// withdrawal, top-up and payments.
ResumoEncerramento resumoEncerramento(Database &db, const QDate &dia, qint64 filial)
{
    ResumoEncerramento r;
    r.faturado = porEspecie(db, dia, filial, QStringLiteral("F"));
    r.recebido = porEspecie(db, dia, filial, QStringLiteral("R"));
    r.sangria = somaTipo(db, dia, filial, QStringLiteral("S"));
    r.abastecimento = somaTipo(db, dia, filial, QStringLiteral("A"));
    r.pagamentos = somaTipo(db, dia, filial, QStringLiteral("D"));
    return r;
}

namespace {

// A movement's installments by tender.
QList<Row> parcelasDoMovimento(Database &db, const Row &m)
{
    // Groups by user, branch, tender and amount, so equal installments of one tender give one row,
    // with their count in QtParcelas and their sum in VlLiquido.
    return db.rows(
        QStringLiteral("SELECT cadmoeda.moeda, ") + somaEmCentavos(QStringLiteral("cadmovimento.VlLiquido")) +
            QStringLiteral(
                " AS VlLiquido, COUNT(*) AS QtParcelas"
                " FROM cadmovimento JOIN cadmoeda ON cadmovimento.CodMoeda = cadmoeda.codmoeda"
                " WHERE cadmovimento.codcli = ? AND cadmovimento.numped = ?"
                " GROUP BY cadmovimento.Usuario, cadmovimento.CodUsur, cadmovimento.CodFilial, cadmoeda.codmoeda,"
                " cadmovimento.VlLiquido ORDER BY cadmoeda.codmoeda"),
        {m.value(QStringLiteral("codcli")), m.value(QStringLiteral("NumPed"))});
}

} // namespace

// movimentosDoDia is called in both modes, so its branch update happens either way. Only analytic
// mode copies the rows and reads their details, and the summary is read last in both modes.
LeituraEncerramento leEncerramento(Database &db, const QDate &dia, qint64 filial, bool analitico)
{
    LeituraEncerramento lido;
    lido.dia = dia;
    lido.analitico = analitico;
    const Tabela movimentos = movimentosDoDia(db, dia, filial);
    if (analitico) {
        for (int i = 0; i < movimentos.tamanho(); ++i) {
            MovimentoEncerramento m;
            // Every column of the table row is copied into the movement's Row by name.
            for (const QString &coluna : movimentos.colunas)
                m.movimento.set(coluna, movimentos.valor(i, coluna));
            const QString tipo = m.movimento.text(QStringLiteral("Tipo"));
            // Receipts get their installments and billings get items and then installments; the
            // other types keep neither.
            if (tipo == QLatin1String("R")) {
                m.parcelas = parcelasDoMovimento(db, m.movimento);
            } else if (tipo == QLatin1String("F")) {
                m.itens = db.rows(QStringLiteral("SELECT pedidoitens.codprod, pedidoitens.punit, pedidoitens.qt,"
                                                 " pedidoitens.vlliq, cadprod.descricao, cadprod.und FROM pedidoitens"
                                                 " JOIN cadprod ON pedidoitens.codprod = cadprod.codprod"
                                                 " WHERE pedidoitens.numped = ? ORDER BY pedidoitens.coditem"),
                                  {m.movimento.value(QStringLiteral("NumPed")).toLongLong()});
                // An invoice without items prints no installments either.
                if (!m.itens.isEmpty())
                    m.parcelas = parcelasDoMovimento(db, m.movimento);
            }
            lido.movimentos << m;
        }
    }
    lido.resumo = resumoEncerramento(db, dia, filial);
    return lido;
}

namespace {

const QString mascaraEnc = QStringLiteral("##,##0.00");

// The body of the analytic print, moving to a new page past line 63.
struct CorpoEnc {
    PageReport &p;
    int linha = 5;
    void avanca(int n = 1)
    {
        linha += n;
        if (linha > 63) {
            p.newPage();
            linha = 5;
        }
    }
};

// Prints the title on the current line, then one line per tender with the per-installment amount,
// the count and the sum, then the total and a double line, leaving the cursor below it. An empty
// list prints nothing, not even the title.
void parcelamento(CorpoEnc &c, const QList<Row> &linhas, const QString &titulo)
{
    if (linhas.isEmpty())
        return;
    c.p.print(c.linha, 1, titulo, ReportStyle::at(17, true));
    Money total;
    for (const Row &l : linhas) {
        c.avanca();
        const Money soma = Money::fromDoubleCents(l.number(QStringLiteral("VlLiquido")));
        const qint64 qt = l.integer(QStringLiteral("QtParcelas"));
        c.p.print(c.linha, 1, l.text(QStringLiteral("moeda")), ReportStyle::at(17));
        // The per-installment amount is the sum divided by the count, rounded half away from zero.
        // Example: 100.00 over 3 installments prints 33.33, then "X 03 =" and 100.00. QtParcelas
        // comes from COUNT(*), so it is at least 1.
        c.p.printValue(c.linha, 20, soma.mulDiv(1, qt, Money::Rounding::HalfAwayFromZero, 2), mascaraEnc, ReportStyle::at(17));
        // The count is turned into a whole Money so the mask can print it with two digits.
        c.p.print(c.linha, 30, FormataMascara(Money::fromRaw(qt * Money::Scale), QStringLiteral("X 00 =")), ReportStyle::at(17));
        c.p.printValue(c.linha, 40, soma, mascaraEnc, ReportStyle::at(17));
        total += soma;
    }
    c.avanca();
    ReportStyle negritoItalico = ReportStyle::at(17, true);
    negritoItalico.italic = true;
    c.p.print(c.linha, 1, QStringLiteral("TOTAL PARCELAMENTO:"), negritoItalico);
    c.p.printValue(c.linha, 40, total, mascaraEnc, negritoItalico);
    c.avanca();
    c.p.print(c.linha, 1, Cupom::LinhaDupla(), ReportStyle::at(17));
    c.avanca();
}

void movimentoEnc(CorpoEnc &c, const MovimentoEncerramento &lido)
{
    const Row &m = lido.movimento;
    const QString tipo = m.text(QStringLiteral("Tipo"));
    const QString numped = m.text(QStringLiteral("NumPed"));
    const Money valor = Money::fromDoubleCents(m.number(QStringLiteral("VlLiquido")));
    QString titulo, rotulo;
    // Only payments (D), receipts (R) and billings (F) are printed here; other types appear only
    // in the summary.
    if (tipo == QLatin1String("D"))
        titulo = QStringLiteral("PAGAMENTO...:"), rotulo = QStringLiteral("PAGAMENTO: ");
    else if (tipo == QLatin1String("R"))
        titulo = QStringLiteral("RECEBIMENTO.:"), rotulo = QStringLiteral("RECEBIMENTO PEDIDO: ");
    else if (tipo == QLatin1String("F"))
        titulo = QStringLiteral("FATURAMENTO.:"), rotulo = QStringLiteral("FATURAMENTO PEDIDO: ");
    else
        return;
    c.p.print(c.linha, 1, Cupom::LinhaTracejada(), ReportStyle::at(17));
    c.avanca();
    ReportStyle cabeca = ReportStyle::at(12, true);
    cabeca.underline = true;
    // The payment heading is printed in red and the others in black.
    c.p.print(c.linha, 1, titulo, cabeca, tipo == QLatin1String("D") ? QColor(Qt::red) : QColor(Qt::black));
    c.avanca();
    // The order number is turned into a whole Money and printed with zero-filled masks: 12 digits
    // as control, 11 for a payment and 8 in the item lines.
    const Money numero = Money::fromRaw(numped.toLongLong() * Money::Scale);
    c.p.print(c.linha, 1, QStringLiteral("CONTROLE..: ") + FormataMascara(numero, QStringLiteral("000000000000")),
              ReportStyle::at(17));
    c.p.print(c.linha, 30,
              QStringLiteral("USUÁRIO(A): ") + m.text(QStringLiteral("CodUsur")) + QStringLiteral(" - ") +
                  m.text(QStringLiteral("Usuario")),
              ReportStyle::at(17));
    // The party's code and name end at column 96 for billings and at 90 for the others.
    c.p.printRight(c.linha, tipo == QLatin1String("F") ? 96 : 90,
                   m.text(QStringLiteral("codcli")) + QStringLiteral(" - ") + m.text(QStringLiteral("cliente")),
                   ReportStyle::at(17));
    c.avanca();
    c.p.print(c.linha, 30,
              rotulo + (tipo == QLatin1String("D") ? FormataMascara(numero, QStringLiteral("00000000000")) : numped),
              ReportStyle::at(17));
    c.p.print(c.linha, 80, QStringLiteral("VALOR..: ") + FormataMascara(valor, mascaraEnc), ReportStyle::at(17, true));
    c.avanca();
    // After a receipt's installments, a blank line and a dashed line close the movement.
    if (tipo == QLatin1String("R")) {
        parcelamento(c, lido.parcelas, QStringLiteral("PARCELAMENTO:"));
        c.avanca();
        c.p.print(c.linha, 1, Cupom::LinhaTracejada(), ReportStyle::at(17));
        c.avanca();
    } else if (tipo == QLatin1String("F")) {
        const QList<Row> &itens = lido.itens;
        // A billing without items ends after its value line, matching leEncerramento, which read
        // no installments for it.
        if (itens.isEmpty())
            return;
        c.p.print(c.linha, 1, Cupom::LinhaTracejada(), ReportStyle::at(17));
        c.avanca();
        c.p.print(c.linha, 1, QStringLiteral("Data"), ReportStyle::at(17));
        c.p.print(c.linha, 10, QStringLiteral("Pedido"), ReportStyle::at(17));
        c.p.print(c.linha, 20, QStringLiteral("Produto"), ReportStyle::at(17));
        c.avanca();
        c.p.print(c.linha, 1, Cupom::LinhaTracejada(), ReportStyle::at(17));
        for (const Row &i : itens) {
            c.avanca();
            c.p.print(c.linha, 1, m.value(QStringLiteral("DtOperacao")).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                      ReportStyle::at(17));
            c.p.print(c.linha, 10, FormataMascara(numero, QStringLiteral("00000000")), ReportStyle::at(17));
            c.p.print(c.linha, 20,
                      FormataMascara(Money::fromRaw(i.integer(QStringLiteral("codprod")) * Money::Scale),
                                     QStringLiteral("00000000")) +
                          QStringLiteral(" - ") + i.text(QStringLiteral("descricao")) + QLatin1Char(' ') +
                          i.text(QStringLiteral("und")),
                      ReportStyle::at(17));
            c.p.printValue(c.linha, 75, Money::fromDoubleCents(i.number(QStringLiteral("punit"))), mascaraEnc, ReportStyle::at(17));
            c.p.print(c.linha, 85, QStringLiteral("X"), ReportStyle::at(17));
            c.p.print(c.linha, 87, QString::number(i.number(QStringLiteral("qt"))), ReportStyle::at(17));
            c.p.printValue(c.linha, 90, Money::fromDoubleCents(i.number(QStringLiteral("vlliq"))), mascaraEnc, ReportStyle::at(17));
        }
        c.avanca();
        c.p.print(c.linha, 1, Cupom::LinhaTracejada(), ReportStyle::at(17));
        c.avanca();
        parcelamento(c, lido.parcelas, QStringLiteral("PARCELAMENTO"));
    }
}

// Two columns of labelled amounts, two lines apart.
struct LinhaResumo {
    QString esquerda;
    Money valorEsquerda;
    QString direita;
    Money valorDireita;
};

int imprimeBloco(PageReport &p, int linha, const QList<LinhaResumo> &linhas)
{
    for (const LinhaResumo &l : linhas) {
        linha += 2;
        p.print(linha, 1, l.esquerda, ReportStyle::at(12));
        p.printValue(linha, 35, l.valorEsquerda, mascaraEnc, ReportStyle::at(12));
        if (!l.direita.isEmpty()) {
            p.print(linha, 48, l.direita, ReportStyle::at(12));
            p.printValue(linha, 85, l.valorDireita, mascaraEnc, ReportStyle::at(12));
        }
    }
    return linha + 4;
}

// The tender kinds the summary prints, in its order, with their labels; other kinds count in the
// totals only.
struct EspecieResumo {
    QString tipo;
    QString rotulo;
};
const QList<EspecieResumo> especiesResumo{
    {QStringLiteral("D"), QStringLiteral("( + ) DINHEIRO..........:")},
    {QStringLiteral("CN"), QStringLiteral("( + ) CARNÊ.............:")},
    {QStringLiteral("CH"), QStringLiteral("( + ) CHEQUE............:")},
    {QStringLiteral("CC"), QStringLiteral("( + ) CARTÃO............:")},
    {QStringLiteral("DS"), QStringLiteral("( + ) DUPLICATA.........:")},
    {QStringLiteral("PR"), QStringLiteral("( + ) PROMISSÓRIA.......:")},
};

// One line per printed kind with its sum, the exits of `direita` beside the first ones.
QList<LinhaResumo> linhasPorEspecie(const QMap<QString, Money> &somas, const QList<std::pair<QString, Money>> &direita = {})
{
    QList<LinhaResumo> l;
    for (const EspecieResumo &e : especiesResumo) {
        // A kind without movements gets the map's default Money and prints as zero.
        LinhaResumo linha{e.rotulo, somas.value(e.tipo), {}, {}};
        // The right-hand entries go beside the first rows in order: withdrawals beside cash,
        // payments beside booklets and total exits beside cheques. Entries past the six kinds are
        // not printed.
        if (l.size() < direita.size())
            std::tie(linha.direita, linha.valorDireita) = direita.at(l.size());
        l << linha;
    }
    return l;
}

void resumoEnc(PageReport &p, int linha, const ResumoEncerramento &r)
{
    const ReportStyle titulo = ReportStyle::at(12, true);
    p.print(linha, 1, QStringLiteral("ENTRADAS (FATURAMENTO)"), titulo);
    p.print(linha, 30, QStringLiteral("VALORES R$"), titulo);
    p.print(linha, 48, QStringLiteral("SAÍDAS (DÉBITOS)"), titulo);
    p.print(linha, 85, QStringLiteral("VALORES R$"), titulo);
    QList<LinhaResumo> entradas = linhasPorEspecie(r.faturado, {{QStringLiteral("( - ) SANGRIA...........:"), r.sangria},
                                                                {QStringLiteral("( - ) CONTAS PAGAS......:"), r.pagamentos},
                                                                {QStringLiteral("( = ) TOTAL DE SAÍDAS...:"), r.totalSaidas()}});
    entradas << LinhaResumo{QStringLiteral("( + ) ABASTECIMENTO.....:"), r.abastecimento, {}, {}};
    linha = imprimeBloco(p, linha, entradas);
    p.print(linha, 1, QStringLiteral("CONTAS RECEBIDAS"), titulo);
    p.print(linha, 30, QStringLiteral("VALORES R$"), titulo);
    linha = imprimeBloco(p, linha, linhasPorEspecie(r.recebido));
    p.print(linha - 2, 48, QStringLiteral("( = ) FECHAMENTO"), titulo);
    p.print(linha - 2, 85, QStringLiteral("VALORES R$"), titulo);
    p.print(linha, 1, QStringLiteral("( = ) TOTAL FATURAMENTO..:"), titulo);
    p.printValue(linha, 35, r.totalEntradas(), mascaraEnc, titulo);
    p.print(linha, 48, QStringLiteral("( = ) TOTAL EM DINHEIRO..:"), ReportStyle::at(12));
    p.printValue(linha, 85, r.totalDinheiro(), mascaraEnc, ReportStyle::at(12));
    p.print(linha + 2, 1, QStringLiteral("( = ) CONTAS RECEBIDAS...:"), titulo);
    p.printValue(linha + 2, 35, r.totalRecebido(), mascaraEnc, titulo);
    p.print(linha + 2, 48, QStringLiteral("( = ) FECHAMENTO DE CAIXA:"), ReportStyle::at(12));
    // The closing total is receipts plus entries; neither exits nor cash enter it.
    p.printValue(linha + 2, 85, r.totalRecebido() + r.totalEntradas(), mascaraEnc, ReportStyle::at(12));
}

} // namespace

// Reads and prints in one call, passing no destination.
PageReport relatorioEncerramento(Database &db, const QDate &dia, const CabecalhoEncerramento &c, bool analitico)
{
    return relatorioEncerramento(leEncerramento(db, dia, c.filial, analitico), c);
}

PageReport relatorioEncerramento(const LeituraEncerramento &lido, const CabecalhoEncerramento &c,
                                 PageReport::Destination *destino)
{
    const QDate dia = lido.dia;
    PageReport::Setup s;
    s.title = QStringLiteral("FECHAMETO DE CAIXA");
    s.rows = 66;
    s.columns = 96;
    PageReport p(s, destino);
    p.setPlainLetters(true);
    // The branch code padded to three digits; for example, 1 prints "001".
    const QString filial = FormataMascara(Money::fromRaw(c.filial * Money::Scale), QStringLiteral("000"));
    p.onPageStart = [c, dia, filial](PageReport &r, int pagina) {
        ReportStyle titulo = ReportStyle::at(12, true);
        titulo.underline = true;
        r.printCenter(1, 48, QStringLiteral("FECHAMENTO CAIXA"), titulo);
        r.printRight(1, 96, QStringLiteral("Página %1 de &page&").arg(pagina), ReportStyle::at(20));
        r.printCenter(2, 48, QStringLiteral("FILIAL: ") + filial + QStringLiteral(" - CNPJ: ") + c.cnpj, ReportStyle::at(12));
        r.printRight(2, 96, QStringLiteral("Impresso em: ") + c.agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                     ReportStyle::at(20));
        r.printCenter(3, 48, QStringLiteral("DATA :") + dia.toString(QStringLiteral("dd/MM/yyyy")), ReportStyle::at(12, true));
        r.printRight(3, 96, QStringLiteral("Impresso por: ") + c.usuario, ReportStyle::at(20));
    };
    p.open();
    p.print(1, 1, QStringLiteral("FILIAL: "), ReportStyle::at(12));
    if (lido.analitico) {
        CorpoEnc corpo{p};
        for (const MovimentoEncerramento &m : lido.movimentos)
            movimentoEnc(corpo, m);
        // In analytic mode the summary always starts on a fresh page after the movements.
        p.newPage();
    }
    resumoEnc(p, 5, lido.resumo);
    p.close();
    return p;
}
