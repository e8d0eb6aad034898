/*
 * Builds the pre-sale ("DAV") file that the fiscal-printer monitor picks up, from one order and
 * its goods. GeraArquivoDAV drives the flow: it reads the items with leItensPreVenda and refuses
 * bad ones, takes or reuses the order's number with numeraPreVenda, reads the header with
 * leCabecalhoPreVenda, lays out the bytes with comporPreVenda and saves them in the monitor's
 * folder. The number is committed in its own transaction before the file is written, so a failed
 * write leaves the order numbered and a retry reuses that number. The tax-number helpers choose
 * between a typed document, the CPF and the CNPJ.
 */
#include "PreVenda.h"

#include "CodePages.h"
#include "Database.h"
#include "FormataMascara.h"
#include "Paths.h"
#include "Recusa.h"
#include "TextHelpers.h"

#include <QDir>
#include <QSaveFile>
#include <QStringList>

namespace {

// The goods of an order, as the monitor takes them: products that are neither services nor
// vehicles, of an item whose customer exists.
const QString itensPreVendaSql = QStringLiteral(
    "SELECT pedidoitens.codprod, pedidoitens.qt, pedidoitens.vlliq, pedidoitens.codfunc, cadprod.ean13,"
    " cadprod.descricao, cadprod.und, cadprod.TributECF, cadprod.TipoFracionamento, cadprod.ProducPropria,"
    " cadprod.quota, cadprod.NomenclaturaMercosul, cadprod.CEST, cadfunc.nome nomefunc"
    " FROM pedidoitens"
    " JOIN cadcliente ON pedidoitens.codcli = cadcliente.codcli"
    " JOIN cadprod ON cadprod.codprod = pedidoitens.codprod"
    " LEFT JOIN cadfunc ON cadfunc.codfunc = pedidoitens.codfunc AND pedidoitens.codfunc > 0"
    " WHERE cadprod.Veiculo = 'N' AND cadprod.Revenda <> 'N' AND pedidoitens.numped = ?"
    " ORDER BY pedidoitens.coditem");

// A field of the file: "|" and line breaks would split it or the record.
QString campoPreVenda(QString texto)
{
    // Each character is replaced in place on the copy taken by value, so the caller's text stays
    // as it was.
    for (QChar &c : texto)
        if (c == QLatin1Char('|') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return texto;
}

// Accents are removed first, then the text is cut to the field's width; the default of -1 keeps
// the whole text, as for the customer's name in the header.
QString simplesPreVenda(const QString &texto, int largura = -1)
{
    const QString s = RemoveAcentos(texto);
    return largura < 0 ? s : s.left(largura);
}

// The mask formats the value with a decimal comma, and the comma is then turned into the point the
// file uses; for example 3,333 is written as 3.333.
QString decimalPreVenda(Money valor, const char *mascara)
{
    return TrocaVirgulaPorPonto(FormataMascara(valor, QString::fromLatin1(mascara)));
}

// Every field, the last one included, is followed by "|", and the line ends in CR LF, so a record
// of 3 fields ends in "c|\r\n".
QString linhaPreVenda(const QStringList &campos)
{
    QString linha;
    for (const QString &c : campos)
        linha += campoPreVenda(c) + QLatin1Char('|');
    return linha + QStringLiteral("\r\n");
}

} // namespace

QList<ItemPreVenda> leItensPreVenda(Database &db, qint64 numped)
{
    QList<ItemPreVenda> itens;
    // Items come in coditem order. The LEFT JOIN on cadfunc yields no seller name when codfunc is
    // 0 or not registered.
    for (const Row &r : db.rows(itensPreVendaSql, {numped})) {
        ItemPreVenda i;
        i.codprod = r.text(QStringLiteral("codprod"));
        i.qt = Money::fromDouble(r.number(QStringLiteral("qt")));
        i.vlliq = Money::fromDouble(r.number(QStringLiteral("vlliq")));
        i.ean13 = r.text(QStringLiteral("ean13"));
        i.descricao = r.text(QStringLiteral("descricao"));
        i.und = r.text(QStringLiteral("und"));
        i.tributecf = r.text(QStringLiteral("TributECF"));
        i.tipoFracionamento = r.text(QStringLiteral("TipoFracionamento"));
        i.producPropria = r.text(QStringLiteral("ProducPropria"));
        i.quota = r.text(QStringLiteral("quota"));
        i.codfunc = r.integer(QStringLiteral("codfunc"));
        // A null name leaves nomeFunc empty, and comporPreVenda then writes a single blank in that
        // field.
        if (!r.isNull(QStringLiteral("nomefunc")))
            i.nomeFunc = r.text(QStringLiteral("nomefunc"));
        i.ncm = r.text(QStringLiteral("NomenclaturaMercosul"));
        i.cest = r.text(QStringLiteral("CEST"));
        itens.append(i);
    }
    return itens;
}

CabecalhoPreVenda leCabecalhoPreVenda(Database &db, qint64 numped, const QString &documento)
{
    const std::optional<Row> r = db.row(
        QStringLiteral("SELECT pedido.CodDAV, pedido.dtpedido, pedido.HrPedido, pedido.codcli, pedido.vlliquido,"
                       " pedido.vltotal, pedido.codfunc, pedido.obs1, cadcliente.cliente, cadcliente.cpf,"
                       " cadcliente.cnpj, cadcliente.ie, cadcliente.rg, cadcliente.endereco, cadcliente.numero,"
                       " cadcliente.complemento, cadcliente.bairro, cadcliente.cidade, cadcliente.uf, cadcliente.cep"
                       " FROM pedido JOIN cadcliente ON pedido.codcli = cadcliente.codcli WHERE pedido.numped = ?"),
        {numped});
    // A missing order and an order whose customer is not in cadcliente give the same refusal,
    // because the inner join drops both.
    if (!r)
        throw Recusa(QStringLiteral("O pedido %1 não foi encontrado, ou seu cliente não está cadastrado.").arg(numped),
                     QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    CabecalhoPreVenda c;
    c.coddav = r->integer(QStringLiteral("CodDAV"));
    c.dtpedido = r->value(QStringLiteral("dtpedido")).toDate();
    c.hrpedido = r->value(QStringLiteral("HrPedido")).toTime();
    c.codcli = r->text(QStringLiteral("codcli"));
    c.cliente = r->text(QStringLiteral("cliente"));
    c.documento = documentoPreVenda(documento, r->text(QStringLiteral("cpf")), r->text(QStringLiteral("cnpj")));
    c.vlliquido = Money::fromDouble(r->number(QStringLiteral("vlliquido")));
    c.vltotal = Money::fromDouble(r->number(QStringLiteral("vltotal")));
    c.codfunc = r->text(QStringLiteral("codfunc"));
    c.obs1 = r->text(QStringLiteral("obs1"));
    // A null IE counts as "0". Any IE shorter than 5 characters once trimmed, "0" included, falls
    // back to the RG: an IE of "123" sends the RG.
    const QString ie = r->isNull(QStringLiteral("ie")) ? QStringLiteral("0") : r->text(QStringLiteral("ie"));
    c.ieOuRg = ie.trimmed().size() < 5 ? r->text(QStringLiteral("rg")) : r->text(QStringLiteral("ie"));
    c.endereco = r->text(QStringLiteral("endereco"));
    c.numero = r->text(QStringLiteral("numero"));
    c.complemento = r->text(QStringLiteral("complemento"));
    c.bairro = r->text(QStringLiteral("bairro"));
    c.cidade = r->text(QStringLiteral("cidade"));
    c.uf = r->text(QStringLiteral("uf"));
    c.cep = r->text(QStringLiteral("cep"));
    return c;
}

QString nomeArquivoPreVenda(qint64 coddav)
{
    // The number is padded with zeros up to 8 digits but never cut, so 123456789 gives
    // "123456789.djp".
    return QStringLiteral("%1.djp").arg(coddav, 8, 10, QLatin1Char('0'));
}

QByteArray comporPreVenda(const CabecalhoPreVenda &c, const QList<ItemPreVenda> &itens)
{
    Money totalItens;
    QString corpo;
    int seq = 0;
    for (const ItemPreVenda &i : itens) {
        // Each line's total is rounded to cents before it is summed, so the header's goods total
        // matches the PIT lines as written.
        const Money total = i.vlliq.round2();
        totalItens += total;
        // The unit price is the line value divided by the quantity, rounded half away from zero to
        // three places: 10.00 over a quantity of 3 gives 3.333. A quantity of 0 is kept out by
        // GeraArquivoDAV.
        const Money unitario = i.vlliq.mulDiv(Money::Scale, i.qt.raw(), Money::Rounding::HalfAwayFromZero, 3);
        // When the EAN is blank, the product code is sent in its place; either one is cut to 20
        // characters.
        const QString ean = i.ean13.trimmed().isEmpty() ? i.codprod : i.ean13;
        QStringList f = {QStringLiteral("PIT"),
                         QString::number(++seq),
                         i.codprod,
                         decimalPreVenda(i.qt, "0.000"),
                         decimalPreVenda(unitario, "0.000"),
                         QStringLiteral("0.00"),
                         QStringLiteral("0.00"),
                         decimalPreVenda(total, "0.00"),
                         ean.left(20),
                         simplesPreVenda(i.descricao, 40),
                         QString(40, QLatin1Char(' ')),
                         i.und,
                         i.tributecf.left(1),
                         i.tributecf.mid(1, 2),
                         QStringLiteral("N"),
                         i.tipoFracionamento == QLatin1String("INTEIRO") ? QStringLiteral("N") : QStringLiteral("S"),
                         QStringLiteral("S"),
                         i.producPropria,
                         i.quota,
                         QStringLiteral(" "),
                         QString::number(i.codfunc),
                         i.nomeFunc ? simplesPreVenda(*i.nomeFunc, 30) : QStringLiteral(" ")};
        // These are eleven blank fields that fill the positions between the seller's name and the
        // NCM.
        for (int k = 0; k < 11; ++k)
            f << QStringLiteral(" ");
        // NCM and CEST are sent without their dots, so "2203.00.00" becomes "22030000".
        f << QString(i.ncm).remove(QLatin1Char('.')) << QStringLiteral(" ") << QStringLiteral(" ")
          << QString(i.cest).remove(QLatin1Char('.')) << QStringLiteral("N") << QStringLiteral(" ")
          << QStringLiteral("N") << QStringLiteral(" ");
        corpo += linhaPreVenda(f);
    }
    // Only a net value above the total counts as a surcharge: 105.00 against 100.00 gives 5.00,
    // while 95.00 against 100.00 gives 0.00.
    const Money acrescimo = c.vlliquido - c.vltotal > Money() ? c.vlliquido - c.vltotal : Money();
    // The item count is written like a quantity with three places: three items become "3.000".
    const QString cabecalho = linhaPreVenda(
        {QStringLiteral("PRE"), QString::number(c.coddav),
         c.dtpedido.toString(QStringLiteral("ddMMyyyy")) + c.hrpedido.toString(QStringLiteral("HHmmss")), c.codcli,
         simplesPreVenda(c.cliente), c.documento, QStringLiteral("1"), decimalPreVenda(totalItens, "0.00"), decimalPreVenda(acrescimo, "0.00"),
         QStringLiteral("0.00"), decimalPreVenda(Money::fromRaw(itens.size() * Money::Scale), "0.000"), c.codfunc,
         simplesPreVenda(c.obs1, 200), c.ieOuRg, simplesPreVenda(c.endereco, 50), simplesPreVenda(c.numero, 10), simplesPreVenda(c.complemento, 30),
         simplesPreVenda(c.bairro, 30), simplesPreVenda(c.cidade, 30), simplesPreVenda(c.uf, 2), c.cep.left(10), QStringLiteral("9"),
         QString()});
    return encodeText(cabecalho + corpo, CodePage::pc1252);
}

bool temDocumento(const QString &documento)
{
    // Only the digits 1 to 9 count, so "000.000.000-00", an empty text and a bare mask all give
    // false.
    for (const QChar c : documento)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return true;
    return false;
}

QString documentoPreVenda(const QString &digitado, const QString &cpf, const QString &cnpj)
{
    if (temDocumento(digitado))
        return digitado;
    // A null CPF counts as "0", whose length of 1 sends the CNPJ. Only a CPF of 14 characters or
    // more, such as one with its mask, is used.
    const QString c = cpf.isNull() ? QStringLiteral("0") : cpf;
    return c.trimmed().size() < 14 ? cnpj : cpf;
}

QString documentoDoCliente(Database &db, qint64 codcli)
{
    const std::optional<Row> r =
        db.row(QStringLiteral("SELECT cpf, cnpj FROM cadcliente WHERE codcli = ?"), {codcli});
    if (!r)
        return QString();
    // The CPF wins whenever it holds a non-zero digit, even when the CNPJ is filled as well.
    if (temDocumento(r->text(QStringLiteral("cpf"))))
        return r->text(QStringLiteral("cpf"));
    if (temDocumento(r->text(QStringLiteral("cnpj"))))
        return r->text(QStringLiteral("cnpj"));
    return QString();
}

qint64 numeraPreVenda(Database &db, qint64 numped, qint64 filial)
{
    // The whole numbering runs again after a deadlock. Because an order that already has a number
    // returns it unchanged, running it twice hands out no second number.
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        tomaVez(db, QStringLiteral("coddav"));
        // The order row is locked before its CodDAV is read, so a second station waits here
        // instead of reading the same 0.
        const std::optional<Row> pedido =
            db.row(QStringLiteral("SELECT IFNULL(CodDAV, 0) CodDAV FROM pedido WHERE numped = ? FOR UPDATE"), {numped});
        if (!pedido)
            throw Recusa(QStringLiteral("O pedido %1 não foi encontrado.").arg(numped), QStringLiteral("Atenção"),
                         Recusa::Icone::Aviso);
        const qint64 atual = pedido->integer(QStringLiteral("CodDAV"));
        // The number the order already has is returned, so a new attempt after a failed file write
        // keeps the same DAV.
        if (atual > 0) {
            t.commit();
            return atual;
        }
        // Only the branch's first parameter row by CodParametos is read and locked; when no row
        // exists, the scalar is invalid.
        const QVariant contador = db.scalar(
            // 0 on an order means "no pre-sale yet", so a fresh counter starts at 1.
            QStringLiteral("SELECT GREATEST(IFNULL(CodDAV, 0), 1) FROM cadparametos WHERE CodFilial = ?"
                           " ORDER BY CodParametos LIMIT 1 FOR UPDATE"),
            {filial});
        if (!contador.isValid())
            throw Recusa(QStringLiteral("Não há parâmetros cadastrados para a filial %1.").arg(filial),
                         QStringLiteral("Atenção"), Recusa::Icone::Aviso);
        const qint64 numero = contador.toLongLong();
        // The update only applies while the order is still unnumbered; any count other than 1
        // means another station numbered it first.
        if (db.execute(QStringLiteral("UPDATE pedido SET CodDAV = ? WHERE numped = ? AND IFNULL(CodDAV, 0) = 0"),
                       {numero, numped}) != 1)
            throw Recusa(QStringLiteral("O pedido %1 foi numerado em outra estação; gere o cupom novamente.").arg(numped));
        // With no WHERE clause, every parameter row moves one past its own value. If the counter
        // is 41, the order gets 41 and the row becomes 42; a null counter gives the order 1 and
        // the row 2.
        db.execute(QStringLiteral("UPDATE cadparametos SET CodDAV = GREATEST(IFNULL(CodDAV, 0), 1) + 1"));
        t.commit();
        return numero;
    });
}

ResultadoPreVenda GeraArquivoDAV(Database &db, qint64 numped, qint64 filial, const QString &documento)
{
    db.execute(QStringLiteral("UPDATE cadprod SET TributECF = 'T18' WHERE TributECF LIKE '%1T%'"));
    // Goods are checked before numbering, so an empty order or a zero quantity uses up no DAV
    // number.
    const QList<ItemPreVenda> itens = leItensPreVenda(db, numped);
    if (itens.isEmpty())
        throw Recusa(QStringLiteral("Não há produtos para este DAV"), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    for (const ItemPreVenda &i : itens)
        if (i.qt <= Money())
            throw Recusa(QStringLiteral("O produto %1 (%2) está com quantidade zero neste pedido; corrija o pedido antes "
                                        "de gerar o cupom.")
                             .arg(i.codprod, i.descricao),
                         QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    const qint64 coddav = numeraPreVenda(db, numped, filial);
    // The header is read after the number is committed, and the number returned is then set on the
    // header explicitly.
    CabecalhoPreVenda cabecalho = leCabecalhoPreVenda(db, numped, documento);
    cabecalho.coddav = coddav;
    const QByteArray conteudo = comporPreVenda(cabecalho, itens);

    const QString pasta = Paths::monitorFolder();
    ResultadoPreVenda r{coddav, QDir(pasta).filePath(nomeArquivoPreVenda(coddav))};
    QString erro;
    if (!QDir().mkpath(pasta)) {
        erro = QStringLiteral("a pasta não pôde ser criada");
    } else {
        // QSaveFile writes under a temporary name and only renames on commit, so a short write or
        // a failed commit leaves no partial file under the DAV name.
        QSaveFile arquivo(r.arquivo);
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit())
            erro = arquivo.errorString();
    }
    // The refusal names the path, the reason and the number the order has kept, so the cashier can
    // generate the coupon again.
    if (!erro.isEmpty())
        throw Recusa(QStringLiteral("Não foi possível gravar o arquivo %1: %2.\nO pedido ficou com o DAV %3; "
                                    "gere o cupom novamente.")
                         .arg(QDir::toNativeSeparators(r.arquivo), erro)
                         .arg(coddav),
                     QStringLiteral("Atenção"), Recusa::Icone::Erro);
    return r;
}
