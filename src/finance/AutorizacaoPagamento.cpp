/*
 * Reads one payable, with its payee and, for a supplier, the supplier's row of deposit accounts,
 * into a DadosAutorizacao, and then lays that data out on a fixed page of 33 rows by 96 columns.
 * leAutorizacao does all of the database work. autorizacaoPagamento only formats what it is given;
 * the issuer and the time of issue are passed in, so the page depends on nothing else. Every row
 * below the history moves down by the number of extra lines that the wrapped rest of the history
 * takes.
 */
#include "AutorizacaoPagamento.h"

#include "ContasPagar.h"
#include "Cupom.h"
#include "DataBr.h"
#include "Database.h"
#include "Extenso.h"
#include "FormataMascara.h"
#include "TextHelpers.h"

namespace {

// Only "CC" and "CP" get a label. Any other code, an empty one included, prints the caption with
// nothing after the colon.
QString tipoConta(const QString &tipo)
{
    if (tipo == QLatin1String("CC"))
        return QStringLiteral("TIPO CONTA: Conta Corrente");
    if (tipo == QLatin1String("CP"))
        return QStringLiteral("TIPO CONTA: Conta Poupança");
    return QStringLiteral("TIPO CONTA: ");
}

} // namespace

// Returns nothing only when the payable row is missing. A missing supplier or employee row is not
// a failure: value_or(Row()) turns it into empty names and, for a supplier, empty bank details.
std::optional<DadosAutorizacao> leAutorizacao(Database &db, qint64 coddebito)
{
    const auto conta = leContaPagar(db, coddebito);
    if (!conta)
        return std::nullopt;
    DadosAutorizacao d;
    d.coddebito = coddebito;
    d.dtlancamento = conta->value(QStringLiteral("dtlancamento")).toDate();
    d.dtvencimento = conta->value(QStringLiteral("dtvencimento")).toDate();
    d.historico = conta->text(QStringLiteral("historico"));
    d.valor = Money::fromDouble(conta->number(QStringLiteral("valor")));
    // contaDeFuncionario counts a payable as an employee's only when codfornec is 0 and codfunc is
    // not. On that branch banco stays an empty Row, and the deposit blocks are not printed at all.
    d.funcionario = contaDeFuncionario(*conta);
    if (d.funcionario) {
        const Row f = db.row(QStringLiteral("SELECT nome, apelido FROM cadfunc WHERE codfunc = ?"),
                             {conta->integer(QStringLiteral("codfunc"))})
                          .value_or(Row());
        d.fornecedor = f.text(QStringLiteral("nome"));
        d.fantasia = f.text(QStringLiteral("apelido"));
    } else {
        // The whole supplier row is kept in banco because the page reads both accounts' columns
        // from it by name.
        d.banco = db.row(QStringLiteral("SELECT fornecedor, fantasia, banco, banco1, agencia, agencia1, titularconta1, titularconta2,"
                                        " tipoconta1, tipoconta2, contacorrente, contacorrente1 FROM cadfornec WHERE codfornec = ?"),
                         {conta->integer(QStringLiteral("codfornec"))})
                      .value_or(Row());
        d.fornecedor = d.banco.text(QStringLiteral("fornecedor"));
        d.fantasia = d.banco.text(QStringLiteral("fantasia"));
    }
    return d;
}

PageReport autorizacaoPagamento(const DadosAutorizacao &d, const QString &emissor, const QDateTime &agora)
{
    PageReport::Setup setup;
    setup.title = QStringLiteral("Autorização de Pagamento");
    setup.rows = 33;
    setup.columns = 96;
    PageReport r(setup);
    r.setPlainLetters(true);
    r.open();
    const ReportStyle normal{false, false, false, false, 12};
    const ReportStyle negrito{true, false, false, false, 12};
    // The title is centred on column 46 at size 10, smaller than the body's 12.
    r.printCenter(1, 46, QStringLiteral("AUTORIZAÇÃO DE PAGAMENTO"), {true, false, false, false, 10});
    r.printRight(2, 96, QStringLiteral("LANÇAMENTO: ") + DataBr::format(d.dtlancamento), normal);
    r.print(3, 1, QStringLiteral("CÓDIGO....: %1").arg(d.coddebito), normal);
    r.printRight(3, 96, QStringLiteral("VENCIMENTO: ") + DataBr::format(d.dtvencimento), normal);
    r.print(5, 1, QStringLiteral("FAVORECIDO: ") + d.fornecedor, negrito);
    r.print(6, 1, QStringLiteral("FANTASIA: ") + d.fantasia, negrito);
    r.print(7, 1, QStringLiteral("HISTÓRICO: ") + d.historico.left(85), negrito);
    // The rest of the history, up to 180 characters, wrapped within the page's 96 columns; what
    // follows moves down by the lines it takes past the first (at most two: the last lines of
    // the page are free).
    const QStringList resto = QuebraTexto(d.historico.mid(85, 180), 96, 3);
    for (int i = 0; i < resto.size(); ++i)
        r.print(8 + i, 1, resto.at(i), negrito);
    // For example, a 200-character history leaves 115 characters after position 85, which wrap
    // into two lines of at most 96 columns, so desce is 1 and every row below moves down by one. A
    // history of 85 characters or fewer gives desce 0, whether its empty remainder yields no line
    // or one.
    const int desce = std::max<int>(0, int(resto.size()) - 1);
    if (!d.funcionario) {
        const Row &b = d.banco;
        // Prints six lines starting at linha: the heading, then the holder, bank, branch, account
        // and account type, each read from banco by the column name given.
        const auto deposito = [&](int linha, const QString &titulo, const char *titular, const char *banco,
                                  const char *agencia, const char *conta, const char *tipo) {
            r.print(linha, 1, titulo, negrito);
            r.print(linha + 1, 1, QStringLiteral("TITULAR DA CONTA: ") + b.text(QString::fromLatin1(titular)), negrito);
            r.print(linha + 2, 1, QStringLiteral("BANCO: ") + b.text(QString::fromLatin1(banco)), negrito);
            r.print(linha + 3, 1, QStringLiteral("AGÊNCIA: ") + b.text(QString::fromLatin1(agencia)), negrito);
            r.print(linha + 4, 1, QStringLiteral("CONTA: ") + b.text(QString::fromLatin1(conta)), negrito);
            r.print(linha + 5, 1, tipoConta(b.text(QString::fromLatin1(tipo))), negrito);
        };
        // The first block takes rows 9 to 14 and the second rows 16 to 21, plus desce, which
        // leaves one blank row between them and one before the value on row 23.
        deposito(9 + desce, QStringLiteral("DADOS PARA DEPÓSITO 01"), "titularconta1", "banco", "agencia",
                 "contacorrente", "tipoconta1");
        deposito(16 + desce, QStringLiteral("DADOS PARA DEPÓSITO 02"), "titularconta2", "banco1", "agencia1",
                 "contacorrente1", "tipoconta2");
    }
    r.print(23 + desce, 1, QStringLiteral("VALOR.....: ") + FormataMascara(d.valor, QStringLiteral("##,##0.00")),
            negrito);
    // The amount in words has its accents removed and is put in upper case, to match the page's
    // plain letters.
    r.print(24 + desce, 1, QStringLiteral("EXTENSO...: ") + RemoveAcentos(ValorPorExtenso(d.valor)).toUpper(), negrito);
    r.printRight(26 + desce, 96, QString(49, QLatin1Char('_')), normal);
    r.printRight(27 + desce, 96, QStringLiteral("VISTO/AUTORIZAÇÃO"), normal);
    r.print(29 + desce, 1, QStringLiteral("EMISSÃO...: ") + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
            normal);
    r.print(30 + desce, 1, QStringLiteral("EMISSOR...: ") + emissor, normal);
    // The dashed line stays on row 33, the page's last, because desce does not move it.
    r.print(33, 1, Cupom::LinhaTracejada());
    r.close();
    return r;
}
