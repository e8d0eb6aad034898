/*
 * Prints the receipt of a tender exchange from a filled ReciboTroca. The date line comes from
 * dataDoRecibo, the amount is written both as figures and in words, and the exchanged orders are
 * joined into the reference line.
 */
#include "ReciboTroca.h"

#include "DataBr.h"
#include "Extenso.h"
#include "FormataMascara.h"
#include "TextHelpers.h"

#include <QStringList>

// The day is padded to two digits (5 gives "05") and the year to four. Accents are removed and the
// text is upper-cased only in the date part; the city is printed as passed. Because the date text
// starts with a space, two spaces follow the city's comma.
QString dataDoRecibo(const QString &cidade, const QDate &dia)
{
    const QString data = QStringLiteral(" %1 , %2 de %3 de %4")
                             .arg(DataBr::diaDaSemana(dia))
                             .arg(dia.day(), 2, 10, QLatin1Char('0'))
                             .arg(DataBr::nomeDoMes(dia.month()))
                             .arg(dia.year(), 4, 10, QLatin1Char('0'));
    return cidade + QStringLiteral(", ") + RemoveAcentos(data).toUpper() + QLatin1Char('.');
}

PageReport ImprimeRecibo(const ReciboTroca &r)
{
    PageReport::Setup s;
    s.title = QStringLiteral("Recibo");
    s.rows = 66;
    s.columns = 96;
    s.linesPerInch = 6;
    s.defaultPitch = 12;
    PageReport p(s);
    // The page is opened before anything is printed and closed before it is returned, so the
    // caller receives a finished report.
    p.open();
    p.setPlainLetters(true);
    const ReportStyle miudo = ReportStyle::at(20), negrito = ReportStyle::at(12, true), normal = ReportStyle::at(12);
    p.printRight(1, 96, QStringLiteral("Impresso em.: ") + r.impressoEm.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), miudo);
    p.printRight(2, 96, QStringLiteral("Impresso por: ") + r.usuario, miudo);
    p.printCenter(3, 46, QStringLiteral("RECIBO"), negrito);
    p.printRight(3, 96, QStringLiteral("Faturamento.: ") + DataBr::format(r.faturamento), miudo);
    p.printRight(4, 96, QStringLiteral("Vencimento..: ") + DataBr::format(r.vencimento), miudo);
    p.printRight(5, 96, QStringLiteral("Quitação....: ") + DataBr::format(r.quitacao), miudo);
    p.printCenter(6, 46, r.fantasia, negrito);
    p.printCenter(7, 46, r.endereco + QStringLiteral(", ") + r.numero + QStringLiteral(" - ") + r.cidade + QLatin1Char('-') + r.uf,
                  normal);
    p.printCenter(8, 46, r.bairro + QStringLiteral(" - Fone: ") + r.telefone, normal);
    p.print(15, 1, QStringLiteral("   Recebemos de "), normal);
    p.print(15, 17, r.cliente, negrito);
    p.print(16, 1, QStringLiteral("a quantia de "), normal);
    p.print(16, 14,
            FormataMascara(r.valor, QStringLiteral("##,##0.00")) + QStringLiteral(" (") + ValorPorExtenso(r.valor) + QLatin1Char(')'),
            negrito);
    // Order numbers are joined with ", ": the orders 12 and 15 give "referente ao título 12, 15.".
    QStringList pedidos;
    for (qint64 n : r.pedidos)
        pedidos.append(QString::number(n));
    p.print(17, 1, QStringLiteral("referente ao título ") + pedidos.join(QStringLiteral(", ")) + QLatin1Char('.'), normal);
    p.printRight(21, 96, dataDoRecibo(r.cidade, r.quitacao), ReportStyle::at(17));
    p.printCenter(24, 46, QString(50, QLatin1Char('_')), normal);
    p.printCenter(25, 46, QStringLiteral("ASSINATURA"), normal);
    p.close();
    return p;
}
