/*
 * Builds the two forms of an order's status QR output: tagged lines for the receipt printer and a
 * small page report with the QR picture. Both read one DadosQrOS. The caller fills its conteudoQr
 * with conteudoQrSituacao applied to the result of linkSituacaoOS, and it passes the page a QR
 * image that is already drawn. ordemNaFilaServicos only tells whether the workshop queue has any
 * row for the order.
 */
#include "QrStatusOS.h"

#include "DataBr.h"
#include "Database.h"


namespace {

// The date as DataBr formats it, a space, then the 24-hour time with seconds, such as 14:05:09.
QString momentoQr(const QDateTime &quando)
{
    return DataBr::format(quando.date()) + QLatin1Char(' ') + quando.time().toString(QStringLiteral("HH:mm:ss"));
}

// A default ReportStyle whose only change is the bold flag.
ReportStyle estiloQr(bool negrito)
{
    ReportStyle s;
    s.bold = negrito;
    return s;
}

} // namespace

bool ordemNaFilaServicos(Database &db, qint64 numped)
{
    // Only existence matters, so the first id found is enough, and an order with several queue
    // rows still gives true.
    return db.row(QStringLiteral("SELECT id FROM servicos WHERE numped = ? LIMIT 1"), {numped}).has_value();
}

QString linkSituacaoOS(const QString &enderecoExterno, qint64 numped)
{
    // The address is pasted in as given, with no check or encoding, and the order number is
    // written in decimal.
    return QStringLiteral("http://") + enderecoExterno + QStringLiteral(":9087/situacaooss?pedido=") + QString::number(numped);
}

QString conteudoQrSituacao(const QString &link)
{
    return link + QStringLiteral("\r\n");
}

QStringList linhasQrSituacao(const DadosQrOS &d)
{
    // The labels are padded with dots so the values line up on the printer. Unlike the page,
    // fantasia, placa and modelo go in untrimmed here.
    return {QStringLiteral("</zera>"),
            QStringLiteral("</fn></ce>"),
            QStringLiteral("<N>CONSULTA ORDEM DE SERVICO</N>"),
            QStringLiteral("<N>") + d.fantasia + QStringLiteral("</N>"),
            QStringLiteral("</linha_simples>"),
            QStringLiteral("</fn></ae>DATA..........: ") + momentoQr(d.emissao),
            QStringLiteral("</fn></ae>IMPRESSO POR..: ") + d.usuario,
            QStringLiteral("</linha_simples>"),
            QStringLiteral("</fn></ae>NUMERO DA O.S.: ") + QString::number(d.numped),
            QStringLiteral("</fn></ae>PLACA.........: ") + d.placa,
            QStringLiteral("</fn></ae>MODELO........: ") + d.modelo,
            QStringLiteral("</linha_simples>"),
            QStringLiteral("<qrcode>") + d.conteudoQr + QStringLiteral("</qrcode>"),
            QStringLiteral("</linha_dupla>"),
            QStringLiteral("</fn></ce>"),
            QStringLiteral("</fn></ce>"),
            QStringLiteral("</corte_total>")};
}

PageReport paginaQrSituacao(const DadosQrOS &d, const QImage &qr)
{
    // 75 x 123 mm, no margins: rows of 1/6 inch and 12 columns to the inch.
    PageReport::Setup s;
    s.title = QStringLiteral("Consulta Ordem de Serviço");
    s.paperMm = QSizeF(75.0, 123.0);
    s.marginsMm = QMarginsF(0, 0, 0, 0);
    s.rows = 29;
    s.columns = 35;
    s.linesPerInch = 6;
    s.defaultPitch = 12;
    PageReport r(s);
    // The report is opened before anything is printed and closed before it is returned. Rows and
    // columns refer to the 29-row, 35-column grid set above.
    r.open();
    // One row for each line of text, from about 46 pixels down; 240-pixel rules; the picture
    // 200 pixels square.
    r.printCenter(3, 18, QStringLiteral("CONSULTA ORDEM DE SERVIÇO"), estiloQr(true));
    r.printCenter(4, 18, d.fantasia.trimmed(), estiloQr(true));
    r.line(5, 3, 32);
    r.print(6, 3, QStringLiteral("EMITIDO POR: ") + d.codUsuario + QStringLiteral(" - ") + d.usuario);
    r.print(7, 3, QStringLiteral("EMITIDO EM.: ") + momentoQr(d.emissao));
    r.line(8, 3, 32);
    r.print(9, 3, QStringLiteral("NUMERO DA O.S.: ") + QString::number(d.numped));
    r.print(10, 3, QStringLiteral("PLACA.........: ") + d.placa.trimmed());
    r.print(11, 3, QStringLiteral("MODELO........: ") + d.modelo.trimmed());
    // The picture starts at row 12, just below the last text row.
    r.picture(12, 5, 24, 30, qr);
    r.close();
    return r;
}
