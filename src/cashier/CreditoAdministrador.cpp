/*
 * Records a customer credit. gravaCredito reads and checks the values typed in the window. It then
 * writes, inside one transaction retried on deadlock, a settled receivable in the branch's cash
 * tender and a matching row in credcli. clienteDoCredito and ehClienteConsumidor are the lookups
 * its checks use, and procuraClientesCredito feeds the customer search.
 */
#include "CreditoAdministrador.h"

#include "Acoes.h"
#include "ContasReceber.h"
#include "Database.h"
#include "Login.h"
#include "Numero.h"
#include "Recusa.h"

namespace {

// The observation goes into the receivable's history, which holds 100 letters.
constexpr int tamanhoObservacao = 100;

} // namespace

// The complement goes through IFNULL because CONCAT returns null when any part is null, which
// would blank the whole ENDCLI.
std::optional<Row> clienteDoCredito(Database &db, qint64 codcli)
{
    return db.row(QStringLiteral("SELECT *, CONCAT(ENDERECO, ', ', NUMERO, ' - ', IFNULL(COMPLEMENTO, ' ')) AS ENDCLI,"
                                 " CONCAT(BAIRRO, ' - ', CIDADE, ' - ', UF) AS CIDADECLI,"
                                 " IF(tipocontrado = 'P', 'PARTICULAR', 'CONTRATO') AS TpContrato"
                                 " FROM cadcliente WHERE codcli = ?"),
                  {codcli});
}

QString recusaConsumidorCredito()
{
    return QStringLiteral("Não permitido gerar crédito para o cliente Consumidor");
}

bool ehClienteConsumidor(Database &db, qint64 codcli)
{
    // The consumer code is taken from the first parameter row by CodParametos, whatever its
    // company; a null code means no customer is refused as consumer.
    const QVariant consumidor =
        db.scalar(QStringLiteral("SELECT CodCliConsumidor FROM cadparametos ORDER BY CodParametos LIMIT 1"));
    return !consumidor.isNull() && consumidor.toLongLong() == codcli;
}

void gravaCredito(Database &db, const CreditoCliente &c, qint64 filial, qint64 codUsuario)
{
    // Sinal::Qualquer lets negative amounts through; only zero is refused here.
    RegraNumero regraValor = RegraNumero::dinheiro(QStringLiteral("VALOR"));
    regraValor.sinal = RegraNumero::Sinal::Qualquer;
    regraValor.coluna = QStringLiteral("valor");
    const Money valor = leNumero(c.valor, regraValor);
    if (valor.isZero())
        throw Recusa(QStringLiteral("Valor inválido"), QStringLiteral("Atenção"), Recusa::Icone::Aviso,
                     QStringLiteral("valor"));
    RegraNumero regraCodigo = RegraNumero::digitos(QStringLiteral("CÓDIGO"));
    regraCodigo.mensagem = QStringLiteral("Código do Cliente inválido");
    regraCodigo.coluna = QStringLiteral("codcli");
    // The code is read as a number and its whole part taken: raw() holds the value scaled by
    // Money::Scale, so a typed "123" gives 123.
    const qint64 codcli = leNumero(c.codigo, regraCodigo).raw() / Money::Scale;
    // A code of 0 is refused before any lookup.
    if (codcli == 0 || !clienteDoCredito(db, codcli))
        throw Recusa(regraCodigo.mensagem, QStringLiteral("Atenção"), Recusa::Icone::Aviso, regraCodigo.coluna);
    if (ehClienteConsumidor(db, codcli))
        throw Recusa(recusaConsumidorCredito(), QStringLiteral("Atenção"), Recusa::Icone::Aviso, regraCodigo.coluna);
    if (auto r = recusaTamanho(QStringLiteral("OBSERVAÇÃO"), c.observacao, tamanhoObservacao, QStringLiteral("historico")))
        throw *r;
    const std::optional<Row> usuario = linhaDoUsuario(db, codUsuario);
    // The cashier's right is checked after every input check, so a typing error is reported before
    // a missing right.
    exigeDireito(usuario, QStringLiteral("OpCaixa"));
    // The receipt is the user's, as every receivable of the till: the position's user filter and a
    // closing per user find it.
    const QString login = usuario ? usuario->text(QStringLiteral("login")) : QString();
    const QVariant dinheiro =
        db.scalar(QStringLiteral("SELECT moedadinheiro FROM cadparametos WHERE codempresa = ? ORDER BY CodParametos LIMIT 1"),
                  {filial});
    // Without its cash tender the receipt would count as a pending total of the till.
    if (dinheiro.isNull())
        throw Recusa(QStringLiteral("Informe a moeda de dinheiro nos parâmetros da empresa antes de gerar o crédito."),
                     QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    // Each attempt of retryOnDeadlock runs the whole lambda again, opening its own Transaction and
    // reading the date again; both inserts share that Transaction and are committed together.
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        // All of the receivable's dates take the server's current date, the same day the credcli
        // row gets from CURRENT_DATE.
        const QDate hoje = db.scalar(QStringLiteral("SELECT CURRENT_DATE")).toDate();
        LancamentoReceber l;
        // A null cxencerrado keeps the receivable in the open till.
        l.define(QStringLiteral("cxencerrado"), QVariant());
        l.define(QStringLiteral("codcli"), codcli);
        l.define(QStringLiteral("dtfaturamento"), hoje);
        l.define(QStringLiteral("dtvencimento"), hoje);
        l.define(QStringLiteral("dtquitacao"), hoje);
        l.define(QStringLiteral("vlliq"), valor);
        l.define(QStringLiteral("moeda"), dinheiro);
        l.define(QStringLiteral("Acerto"), QStringLiteral("S"));
        l.define(QStringLiteral("usuario"), QString::number(codUsuario));
        l.define(QStringLiteral("codusuario"), codUsuario);
        l.define(QStringLiteral("codusur"), codUsuario);
        l.define(QStringLiteral("nomeusur"), login);
        l.define(QStringLiteral("codfilial"), filial);
        l.define(QStringLiteral("avulso"), QStringLiteral("N"));
        l.define(QStringLiteral("parcela"), QStringLiteral("1"));
        l.define(QStringLiteral("codbanco"), 1);
        l.define(QStringLiteral("historico"), c.observacao);
        // Order number 0 here and in NumPedOrig ties the credit to no order.
        l.define(QStringLiteral("numped"), 0);
        insereLancamento(db, l);
        db.execute(QStringLiteral("INSERT INTO credcli (NumPedOrig, codcli, valor, codusuario, usuario, dtlancamento,"
                                  " hrlancamento) VALUES (0, ?, ?, ?, ?, CURRENT_DATE, CURRENT_TIME)"),
                   {codcli, Database::value(valor), codUsuario, QString::number(codUsuario)});
        t.commit();
    });
}

Tabela procuraClientesCredito(Database &db, FiltroCredito filtro, const QString &texto)
{
    // The column comes only from these four literals, so the text inserted with arg is always one
    // of them, and the typed text goes in as a bound parameter through likePrefix. Any filter
    // other than the three named ones searches the name.
    const QString coluna = filtro == FiltroCredito::Fantasia ? QStringLiteral("fantasia")
                           : filtro == FiltroCredito::CPF    ? QStringLiteral("cpf")
                           : filtro == FiltroCredito::CNPJ   ? QStringLiteral("cnpj")
                                                             : QStringLiteral("cliente");
    return leTabela(db,
                    QStringLiteral("SELECT codcli, cliente, fantasia, endereco, cidade, uf, cnpj, cpf FROM cadcliente"
                                   " WHERE %1 LIKE ? ORDER BY %1")
                        .arg(coluna),
                    {Database::likePrefix(texto)});
}
