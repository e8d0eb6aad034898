/*
 * Composes and sends the closing summary mail. EnviaEmailFechamento builds the body as a list of
 * lines joined with newlines. It draws on the position already computed and on its own reads of
 * today's settled receivables, the open till's orders and the branch company. It returns the body
 * with the recipient and the sender label without sending anything. enviaEmailCaixa tells whether
 * the branch mails closings, and enviaEmailFechamento sends the composed mail and logs it only
 * after the send reported no error.
 */
#include "EmailFechamento.h"

#include "ContasReceber.h"
#include "Database.h"
#include "EnvioEmailEmpresa.h"
#include "FormataMascara.h"
#include "PosicaoCaixa.h"
#include "TextHelpers.h"

const QString assuntoEmailFechamento = QStringLiteral("Fechamento de Caixa");

namespace {

// Formats an amount with the "R$" mask used by every per-line amount of the body.
QString reaisEmail(const QVariant &valor)
{
    return FormataMascara(Money::fromDoubleCents(valor.toDouble()), QStringLiteral("R$ ##,##0.00"));
}

} // namespace

EmailFechamento EnviaEmailFechamento(Database &db, const PosicaoCaixa &posicao, bool contasPagas, qint64 filial,
                                     const QString &usuarioLogado, const QDateTime &agora)
{
    // Five blanks and a line of 61 dashes separate the blocks. Each entry of the list is its own
    // line of the body, so a name, its amount and a dash line take three lines.
    const QString cinco = QStringLiteral("     ");
    const QString traco = QString(61, QLatin1Char('-'));
    const QString hora = agora.time().toString(QStringLiteral("HH:mm:ss"));
    QStringList l;
    l << QStringLiteral("Encerramento de Caixa ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")) +
             QLatin1Char(' ') + hora
      << cinco << cinco << traco;
    const Tabela &s = posicao.sintetico;
    // One entry per tender of the position's summary, its name without accents.
    for (int i = 0; i < s.tamanho(); ++i)
        l << RemoveAcentos(s.valor(i, QStringLiteral("moeda")).toString()) << reaisEmail(s.valor(i, QStringLiteral("Valor")))
          << traco;
    l << cinco
      << QStringLiteral("\rTotal..............  ") +
             FormataMascara(posicao.TotalFaturamentoCaixa, QStringLiteral("R$ ##,##0.00"));

    // The payments block needs the box ticked and a payments table with at least one row; supplier
    // names are cut to 20 characters after accents are removed.
    if (contasPagas && posicao.contasPagas && posicao.contasPagas->tamanho() > 0) {
        l << cinco << cinco << QStringLiteral("* * * CONTAS PAGAS * * *   ") << cinco;
        const Tabela &p = *posicao.contasPagas;
        for (int i = 0; i < p.tamanho(); ++i)
            l << RemoveAcentos(p.valor(i, QStringLiteral("fornecedor")).toString()).left(20)
              << reaisEmail(p.valor(i, QStringLiteral("vlpago"))) << traco;
    }

    // Settled receivables are those whose dtquitacao is the server's current date.
    const QList<Row> recebidas = db.rows(QStringLiteral(
        "SELECT cadcliente.cliente, contasreceber.vlliq FROM contasreceber"
        " JOIN cadcliente ON contasreceber.codcli = cadcliente.codcli"
        " JOIN cadmoeda ON cadmoeda.codmoeda = contasreceber.moedaorig"
        " WHERE contasreceber.dtquitacao = CURRENT_DATE"));
    // The orders block is nested here, so the open till's orders are listed only when something
    // was settled today.
    if (!recebidas.isEmpty()) {
        l << cinco << cinco << QStringLiteral("* * * CONTAS RECEBIDAS * * *   ") << cinco;
        for (const Row &r : recebidas)
            l << RemoveAcentos(r.text(QStringLiteral("cliente"))).left(20) << reaisEmail(r.value(QStringLiteral("vlliq")))
              << traco;
        // Every order of the open till, whatever order a printout chose before.
        const QList<Row> clientes = db.rows(
            QStringLiteral("SELECT cadcliente.codcli, cadcliente.cliente FROM pedido"
                           " JOIN pedidoitens ON pedido.numped = pedidoitens.numped"
                           " JOIN cadcliente ON pedido.codcli = cadcliente.codcli"
                           " JOIN contasreceber ON pedido.numped = contasreceber.numped"
                           " JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda WHERE ") +
            Parcela::positivo() +
            QStringLiteral(" AND contasreceber.avulso <> 'S' AND contasreceber.cxencerrado IS NULL"
                           " GROUP BY cadcliente.codcli ORDER BY MIN(cadmoeda.moeda), MIN(contasreceber.dtvencimento), cadcliente.codcli"));
        if (!clientes.isEmpty()) {
            l << cinco << cinco << QStringLiteral("* * * PEDIDOS * * *   ") << cinco;
            for (const Row &c : clientes) {
                l << c.text(QStringLiteral("cliente")).left(20);
                // Each customer's items come from its orders with Estatistica 'S'. Rows are
                // grouped by coditem, taking the MIN of each column, so rows sharing a coditem
                // across the customer's orders give one line.
                const QList<Row> itens = db.rows(
                    QStringLiteral("SELECT pedidoitens.coditem, MIN(cadprod.descricao) descricao, MIN(cadprod.und) und,"
                                   " MIN(pedidoitens.qt) qt, MIN(pedidoitens.punit) punit, MIN(pedidoitens.vlliq) vlliq"
                                   " FROM pedido JOIN pedidoitens ON pedido.numped = pedidoitens.numped"
                                   " JOIN cadprod ON cadprod.codprod = pedidoitens.codprod"
                                   " JOIN contasreceber ON pedido.numped = contasreceber.numped"
                                   " JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
                                   " WHERE pedido.Estatistica = 'S' AND ") + Parcela::positivo() +
                        QStringLiteral(" AND contasreceber.avulso <> 'S' AND contasreceber.cxencerrado IS NULL"
                                   " AND pedido.codcli = ? GROUP BY pedidoitens.coditem"
                                   " ORDER BY MIN(cadmoeda.moeda), MIN(contasreceber.dtvencimento), pedidoitens.coditem"),
                    {c.value(QStringLiteral("codcli"))});
                // Each item takes two lines: the description cut to 20 characters, then the unit,
                // price, quantity as QString::number prints it, and the total.
                for (const Row &i : itens)
                    l << RemoveAcentos(i.text(QStringLiteral("descricao"))).left(20)
                      << i.text(QStringLiteral("und")) + QStringLiteral(" |Preco ") +
                             FormataMascara(Money::fromDouble(i.number(QStringLiteral("punit"))),
                                            QStringLiteral("##,##0.00")) +
                             QStringLiteral(" |QTDE ") + QString::number(i.number(QStringLiteral("qt"))) +
                             QStringLiteral(" |Tot. ") +
                             FormataMascara(Money::fromDoubleCents(i.number(QStringLiteral("vlliq"))),
                                            QStringLiteral("##,##0.00"));
                l << traco << cinco;
            }
        }
    }

    EmailFechamento e;
    const Row empresa =
        db.row(QStringLiteral("SELECT * FROM cadempresa WHERE codempresa = ?"), {filial}).value_or(Row());
    const QString endereco = empresa.text(QStringLiteral("email")).trimmed();
    const QString fantasia = RemoveAcentos(empresa.text(QStringLiteral("fantasia")));
    // Only an address longer than 4 characters after trimming sets the recipient and adds the
    // company block. Otherwise destinatario stays empty and enviaEmailFechamento sends nothing.
    if (endereco.size() > 4) {
        e.destinatario = endereco;
        l << QStringLiteral(" ") << usuarioLogado << QStringLiteral(" ") << QString() << QStringLiteral("Empresa:")
          << fantasia
          << QStringLiteral("Endereço: ") + RemoveAcentos(empresa.text(QStringLiteral("endereco"))) + QStringLiteral(", ") +
                 empresa.text(QStringLiteral("numero"))
          << QStringLiteral("Bairro: ") + RemoveAcentos(empresa.text(QStringLiteral("bairro")))
          << QStringLiteral("Cidade: ") + RemoveAcentos(empresa.text(QStringLiteral("cidade")))
          << empresa.text(QStringLiteral("email")) << empresa.text(QStringLiteral("telefone"))
          << empresa.text(QStringLiteral("telefone2"))
          << QStringLiteral("Enviado em ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" às ") +
                 hora;
    }
    e.corpo = l.join(QLatin1Char('\n'));
    // The sender label is set even without an address, but it only reaches the log when a mail is
    // sent.
    e.usuario = usuarioLogado + QStringLiteral(" - ") + fantasia;
    return e;
}

bool enviaEmailCaixa(Database &db, qint64 filial)
{
    // Only "S" in the branch's first parameter row, by CodParametos, turns mailing on; no row or
    // any other value reads as off.
    return db.scalar(QStringLiteral("SELECT EnviaEmailCaixa FROM cadparametos WHERE CodFilial = ? ORDER BY CodParametos"
                                    " LIMIT 1"),
                     {filial})
               .toString() == QLatin1String("S");
}

QString enviaEmailFechamento(Database &db, const QString &codEmpresa, const EmailFechamento &email)
{
    // With no recipient it returns empty without sending or logging, the same result as a
    // successful send.
    if (email.destinatario.isEmpty())
        return {};
    const QString erro = enviaEmailEmpresa(db, codEmpresa, email.destinatario, assuntoEmailFechamento, email.corpo);
    if (!erro.isEmpty())
        return erro;
    // The log row is written only after the send returned no error, with the body, subject and
    // recipient as sent.
    db.execute(QStringLiteral("INSERT INTO cademail (mensagem, DataHora, assunto, destinatario, Usuario)"
                              " VALUES (?, CURRENT_TIMESTAMP, ?, ?, ?)"),
               {email.corpo, assuntoEmailFechamento, email.destinatario, email.usuario});
    return {};
}
