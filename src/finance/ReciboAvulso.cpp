/*
 * Builds the free receipt: the value field's rule, the reads of the issuing company and of
 * customers, and the page. reciboAvulso takes the issuer row in the shape emitenteRecibo returns
 * it, plus a ReciboAvulso the caller fills. It draws the header through onPageStart and puts the
 * body at fixed lines of a 33 by 80 grid. The code here only reads the database.
 */
#include "ReciboAvulso.h"

#include "DataBr.h"
#include "Database.h"

RegraNumero regraValorRecibo()
{
    RegraNumero r = RegraNumero::dinheiro(QStringLiteral("Valor"));
    // The window types its decimal sign as a point, so here "." is the decimal sign.
    r.milhares = false;
    r.sinal = RegraNumero::Sinal::Positivo;
    r.coluna = QStringLiteral("valor");
    return r;
}

// With no company row an empty Row comes back instead of nothing, so callers need no check before
// passing it to reciboAvulso.
Row emitenteRecibo(Database &db)
{
    return db.row(QStringLiteral("SELECT fantasia, cnpj, ie, telefone, fax, mensagem, cidade FROM cadempresa"
                                 " ORDER BY codempresa LIMIT 1"))
        .value_or(Row());
}

Tabela clientesRecibo(Database &db, const QString &texto)
{
    // An empty text returns an empty table without a query, so the pick list stays empty until
    // something is typed; likePrefix matches names beginning with the text.
    if (texto.isEmpty())
        return {};
    return leTabela(db, QStringLiteral("SELECT codcli, cliente FROM cadcliente WHERE cliente LIKE ? ORDER BY cliente"),
                    {Database::likePrefix(texto)});
}

std::optional<Row> clienteRecibo(Database &db, qint64 codcli)
{
    return db.row(QStringLiteral("SELECT cliente, endereco, bairro, cidade, uf FROM cadcliente WHERE codcli = ?"), {codcli});
}

PageReport reciboAvulso(const Row &emitente, const ReciboAvulso &recibo, const QString &usuario, const QDate &hoje)
{
    PageReport::Setup s;
    s.title = QStringLiteral("Recibo");
    s.rows = 33;
    s.columns = 80;
    PageReport r(s);
    const QColor azul(Qt::blue);
    const QColor vermelho(Qt::red);
    // The lambda is stored on the report and runs at each page start, so it captures the issuer
    // row and colours by value rather than holding the reference parameter.
    r.onPageStart = [emitente, azul, vermelho](PageReport &p, int) {
        ReportStyle expandido = ReportStyle::at(0, true);
        expandido.expanded = true;
        p.print(1, 1, QString(80, QLatin1Char('=')), {}, azul);
        // Column 40 is the middle of the 80 columns, so the expanded trade name is centred on the
        // page.
        p.printCenter(2, 40, emitente.text(QStringLiteral("fantasia")), expandido, azul);
        p.print(3, 5,
                QStringLiteral("CNPJ: %1 INSCRIÇÃO ESTADUAL: %2")
                    .arg(emitente.text(QStringLiteral("cnpj")), emitente.text(QStringLiteral("ie"))),
                ReportStyle::at(10), azul);
        p.print(4, 20,
                QStringLiteral("TELEFONE: %1  FAX: %2")
                    .arg(emitente.text(QStringLiteral("telefone")), emitente.text(QStringLiteral("fax"))),
                ReportStyle::at(0, true), azul);
        // The message is cut to 70 characters so that, starting at column 10, it ends by column
        // 79, inside the 80-column width.
        p.print(5, 10, emitente.text(QStringLiteral("mensagem")).left(70), ReportStyle::at(0, true), vermelho);
        p.print(6, 1, QString(80, QLatin1Char('=')), {}, azul);
        p.printCenter(7, 40, QStringLiteral("R E C I B O "), expandido, vermelho);
        p.print(8, 1, QString(80, QLatin1Char('-')), {}, azul);
    };
    r.open();
    r.setPlainLetters(true);
    const auto dez = ReportStyle::at(10);
    const auto negrito = ReportStyle::at(0, true);
    r.print(9, 1, QStringLiteral("RECEBEMOS DO(A) SR(A): "), dez);
    r.print(10, 1, recibo.cliente, negrito);
    r.print(12, 1, QStringLiteral("ENDEREÇO:              "), dez);
    r.print(13, 1, recibo.endereco + QStringLiteral(" - ") + recibo.bairro, negrito);
    r.print(14, 1, recibo.cidade + QStringLiteral(" - ") + recibo.uf, negrito);
    r.box(17, 1, 20, 80);
    r.print(18, 2, QStringLiteral("A IMPORTÂNCIA DE: ") + recibo.valor, negrito);
    r.print(19, 2, QStringLiteral("(") + recibo.extenso + QStringLiteral(")"), ReportStyle::at(12, true));
    r.print(23, 1, QStringLiteral("REFERENTE A:"), dez);
    r.print(24, 1, recibo.referencia, dez);
    // The date is the caller's hoje, not a date read from the database.
    r.print(27, 1, emitente.text(QStringLiteral("cidade")) + QStringLiteral(", ") + DataBr::format(hoje), dez);
    r.print(30, 1, QStringLiteral("ASSINATUTA DO EMITENTE: _____________________________"), dez);
    r.print(31, 30, usuario, negrito);
    r.close();
    return r;
}
