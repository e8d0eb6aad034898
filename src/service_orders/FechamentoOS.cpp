/*
 * Checks an order before it is saved, closes it, builds its print and workshop queues, and cancels
 * it. verificaSalvamentoOS only reads, throwing Recusa at the first failed check, and runs before
 * fechaOS. fechaOS locks the order, recomputes items and totals, updates the customer and the
 * order, and calls GeraFilaImpressao inside its transaction. ColocaFilaProducao queues each
 * eligible item through insereLinhaServico and then releases a first step with
 * liberaPrimeiraEtapa. fechaOS, ColocaFilaProducao and cancelaOS each run their work in one
 * transaction that is retried on deadlock.
 */
#include "FechamentoOS.h"

#include "ClienteOS.h"
#include "Database.h"
#include "EstoqueFiliais.h"
#include "FilaImpressao.h"
#include "ItensOS.h"
#include "OrdemServico.h"
#include "TextHelpers.h"

namespace {

Recusa avisoOS(const QString &mensagem)
{
    return Recusa(mensagem, QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

// True for NULL, for empty or whitespace-only text and for exactly "0"; "00" or " 0" count as
// filled, since only the untrimmed text is compared with "0".
bool vazioOuZero(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty() || v.toString() == QLatin1String("0");
}

} // namespace

void verificaSalvamentoOS(Database &db, const SalvamentoOS &s)
{
    // The checks run in this order and the first failure throws, so a negative discount is
    // reported before credit, customer, items, tender and payment form.
    const Row pedido = db.row(QStringLiteral("SELECT vldesconto FROM pedido WHERE numped = ?"), {s.numped}).value_or(Row());
    if (pedido.number(QStringLiteral("vldesconto")) < 0)
        throw avisoOS(QStringLiteral("Desconto inválido, por favor, corrigir antes de prosseguir"));
    // Non-digits are stripped from the typed code; text with no digits becomes 0, and that 0 goes
    // to both the credit check and the customer COUNT.
    const qint64 codcli = SoNumeros(s.codCli).toLongLong();
    VerificaCredito(db, codcli, s.numped, s.CodMoeda.toLongLong());
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM cadcliente WHERE codcli = ?"), {codcli}).toLongLong() == 0)
        throw Recusa(QStringLiteral("Antes de Salvar por favor informar Cliente"), QStringLiteral("Abertura de OS"),
                     Recusa::Icone::Informacao, QStringLiteral("codcli"));
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped = ?"), {s.numped}).toLongLong() == 0)
        throw avisoOS(QStringLiteral("Não há itens nesta \"OS\" "));
    if (vazioOuZero(s.CodMoeda))
        throw avisoOS(QStringLiteral("Por favor, indique uma CONDIÇÃO DE PAGAMENTO para prosseguir"));
    if (vazioOuZero(s.CodForma))
        throw avisoOS(QStringLiteral("Por favor, indique uma FORMA DE PAGAMENTO para prosseguir"));
}

void fechaOS(Database &db, const FechamentoOS &f)
{
    // The whole lambda may run again after a deadlock, and its writes sit in its own transaction,
    // so each attempt reads the stored state afresh.
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        travaPedido(db, f.numped);
        // Items are recomputed before gravaTotaisOS, so the totals are summed from current item
        // values; a vlliquido of -20 converts to a Money below zero and throws before any write.
        RecalculaValoresItens(db, f.numped);
        // A discount left above the items' total (items deleted after it was given) is not saved.
        if (Money::fromDouble(gravaTotaisOS(db, f.numped).value(QStringLiteral("vlliquido")).toDouble()) < Money())
            throw Recusa(QStringLiteral("O desconto é maior que o total da OS. Corrija o desconto antes de salvar."),
                         QStringLiteral("Atenção"), Recusa::Icone::Aviso, QStringLiteral("vldesconto"));
        // The last visit is set on every close, but the first-service date only while it is NULL,
        // so it keeps the first close's day.
        db.execute(QStringLiteral("UPDATE cadcliente SET dtultvisita = CURRENT_DATE WHERE codcli = ?"), {f.codcli});
        db.execute(QStringLiteral("UPDATE cadcliente SET dtprimeiroservico = CURRENT_DATE WHERE codcli = ? AND dtprimeiroservico IS NULL"),
                   {f.codcli});
        db.execute(QStringLiteral("UPDATE pedido SET tecnico = ? WHERE numped = ?"), {f.tecnico, f.numped});
        // HrSaida IS NULL limits this statement to the first close, so later closes keep both the
        // first exit moment and the customer written then, while the technician above is written
        // on every close.
        db.execute(QStringLiteral("UPDATE pedido SET codcli = ?, HrSaida = CURRENT_TIMESTAMP WHERE numped = ? AND HrSaida IS NULL"),
                   {f.codcli, f.numped});
        GeraFilaImpressao(db, f.numped, f.qtAbertaPorItem);
        t.commit();
    });
}

void GeraFilaImpressao(Database &db, qint64 numped, const QHash<qint64, double> &qtAbertaPorItem)
{
    const QList<Row> itens =
        db.rows(QStringLiteral("SELECT pedidoitens.coditem, pedidoitens.codprod, pedidoitens.qt, pedidoitens.CodImpressora,"
                               " cadprod.revenda, cadprod.codsecao, cadprod.ImpOS"
                               " FROM pedidoitens LEFT JOIN cadprod ON cadprod.codprod = pedidoitens.codprod"
                               " WHERE pedidoitens.numped = ? ORDER BY pedidoitens.coditem"),
                {numped});
    QList<LinhaFilaImpressao> fila;
    for (const Row &item : itens) {
        // A nonzero CodImpressora marks an item not yet sent; the reset to 0 at the end keeps the
        // next close from sending it again. Picking needs a good of section 1 or a product flagged
        // ImpOS.
        const bool novo = item.integer(QStringLiteral("CodImpressora")) != 0;
        const bool separa = (item.text(QStringLiteral("revenda")) == QLatin1String("S") &&
                             item.integer(QStringLiteral("codsecao")) == 1) ||
                            item.text(QStringLiteral("ImpOS")) == QLatin1String("S");
        if (novo && separa)
            fila.append({item.value(QStringLiteral("codprod")), item.number(QStringLiteral("qt"))});
    }
    // Quantities of goods changed since the order was opened, item by item, whatever was added
    // after them; services are never picked.
    for (const Row &item : itens) {
        const qint64 coditem = item.integer(QStringLiteral("coditem"));
        // Only goods known at opening are compared; items added later are absent from the hash.
        // Opened with 2 and now 5 adds a row of 3; now 1 adds a row of 1 with the third field
        // true; unchanged adds nothing.
        if (!qtAbertaPorItem.contains(coditem) || item.text(QStringLiteral("revenda")) != QLatin1String("S"))
            continue;
        const double antes = qtAbertaPorItem.value(coditem);
        const double agora = item.number(QStringLiteral("qt"));
        if (agora > antes)
            fila.append({item.value(QStringLiteral("codprod")), agora - antes});
        else if (antes > agora)
            fila.append({item.value(QStringLiteral("codprod")), antes - agora, true});
    }
    // Rows the print agent has not taken yet stay, such as the return ticket of an item deleted
    // since the last save.
    reescreveFilaImpressao(db, numped, fila, FilaPendente::Mantem);
    // Runs after the queue is rewritten, so items are marked sent in the same transaction as their
    // queue rows.
    db.execute(QStringLiteral("UPDATE pedidoitens SET CodImpressora = 0 WHERE numped = ?"), {numped});
}

bool insereLinhaServico(Database &db, const LinhaServico &l)
{
    // The existence check and the insert form one statement, with coditem bound twice, the last
    // time for NOT EXISTS. New rows start with liberado 'N', status 'A' and position 10. Texts are
    // cut to 80, 20, 30, 20, 50 and 80 characters, and only modelo and cor keep their accents.
    return db.execute(QStringLiteral("INSERT INTO servicos (codcli, numped, codprod, coditem, tpClasse, ordemAtendimento, cliente,"
                                     " placa, modelo, cor, codvendedor, vendedor, descricao, hrFila, dtFila, TimeFila, liberado,"
                                     " status, OrdemDaFila)"
                                     " SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, CURRENT_TIME, CURRENT_DATE, CURRENT_TIMESTAMP,"
                                     " 'N', 'A', 10 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM servicos WHERE coditem = ?)"),
                      {l.codcli, l.numped, l.codprod, l.coditem, l.tpClasse, l.ordemAtendimento,
                       RemoveAcentos(l.cliente).left(80), RemoveAcentos(l.placa).left(20), l.modelo.left(30), l.cor.left(20),
                       l.codvendedor, RemoveAcentos(l.vendedor).left(50), RemoveAcentos(l.descricao).left(80), l.coditem}) > 0;
}

std::optional<qint64> liberaPrimeiraEtapa(Database &db, qint64 numped, bool soNaoIniciadas)
{
    // Takes the lowest step among all the order's rows, whether released or not; an invalid result
    // is treated as the order having no queue row.
    const QVariant menor = db.scalar(
        QStringLiteral("SELECT ordemAtendimento FROM servicos WHERE numped = ? AND ordemAtendimento IS NOT NULL"
                       " ORDER BY ordemAtendimento LIMIT 1"), {numped});
    if (!menor.isValid())
        return std::nullopt;
    const qint64 etapa = menor.toLongLong();
    // Releases only that step's rows not yet released; IFNULL counts a NULL liberado as not
    // released, and soNaoIniciadas also spares rows whose service has begun.
    db.execute(QStringLiteral("UPDATE servicos SET liberado = 'S', hrLiberado = CURRENT_TIME WHERE numped = ?"
                              " AND ordemAtendimento = ? AND IFNULL(liberado, '') <> 'S'") +
                   (soNaoIniciadas ? QStringLiteral(" AND dtInicioServ IS NULL") : QString()),
               {numped, etapa});
    return etapa;
}

bool ColocaFilaProducao(Database &db, qint64 numped)
{
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        // Workstations queuing the same order take turns, also on the nodes of a cluster, so
        // an item gets one queue row.
        tomaVez(db, QStringLiteral("servicos:%1").arg(numped));
        const Row pedido = db.row(QStringLiteral("SELECT pedido.numped, pedido.codcli, pedido.placa, pedido.modelo, pedido.Cor,"
                                                 " pedido.codfunc, cadcliente.cliente, cadfunc.nome AS vendedor FROM pedido"
                                                 " LEFT JOIN cadcliente ON cadcliente.codcli = pedido.codcli"
                                                 " LEFT JOIN cadfunc ON cadfunc.codfunc = pedido.codfunc WHERE pedido.numped = ?"),
                                  {numped})
                               .value_or(Row());
        const QList<Row> itens = db.rows(
            QStringLiteral("SELECT pedidoitens.coditem, pedidoitens.codprod, cadprod.descricao, cadprod.revenda,"
                           " cadprod.ordemAtendimento, cadsecao.tpClasse"
                           " FROM pedidoitens JOIN cadprod ON cadprod.codprod = pedidoitens.codprod"
                           " LEFT JOIN cadsecao ON cadsecao.codsecao = cadprod.codsecao"
                           " WHERE pedidoitens.numped = ? ORDER BY pedidoitens.coditem"),
            {numped});
        bool colocou = false;
        for (const Row &item : itens) {
            const bool servico = item.text(QStringLiteral("revenda")) == QLatin1String("N");
            const QString classe = item.text(QStringLiteral("tpClasse"));
            // Services always enter; a good enters only when its section's class is present and
            // not "N", so a good without a section is skipped.
            if (!servico && (item.isNull(QStringLiteral("tpClasse")) || classe == QLatin1String("N")))
                continue;
            LinhaServico l;
            l.numped = numped;
            l.coditem = item.integer(QStringLiteral("coditem"));
            l.codcli = pedido.value(QStringLiteral("codcli"));
            l.codprod = item.value(QStringLiteral("codprod"));
            l.tpClasse = servico ? QVariant() : QVariant(classe);
            // A good's step comes from its class; a service's from the product.
            l.ordemAtendimento = servico ? item.integer(QStringLiteral("ordemAtendimento")) : (classe == QLatin1String("PC") ? 0 : 1);
            l.cliente = pedido.text(QStringLiteral("cliente"));
            l.placa = pedido.text(QStringLiteral("placa"));
            l.modelo = pedido.text(QStringLiteral("modelo"));
            l.cor = pedido.text(QStringLiteral("Cor"));
            l.codvendedor = pedido.integer(QStringLiteral("codfunc"));
            l.vendedor = pedido.text(QStringLiteral("vendedor"));
            l.descricao = item.text(QStringLiteral("descricao"));
            // An item already queued is updated instead: a service gets its step and a good its
            // class, never both. colocou is set for updated items as well as inserted ones.
            if (!insereLinhaServico(db, l)) {
                // Already queued: its description of order, vehicle and item follows the order.
                QString sql = QStringLiteral("UPDATE servicos SET codcli = ?, numped = ?, codprod = ?, ");
                QVariantList v{l.codcli, numped, l.codprod};
                if (servico) {
                    sql += QStringLiteral("ordemAtendimento = ?");
                    v << l.ordemAtendimento;
                } else {
                    sql += QStringLiteral("tpClasse = ?");
                    v << classe;
                }
                sql += QStringLiteral(", cliente = ?, placa = ?, modelo = ?, cor = ?, codvendedor = ?, vendedor = ?, descricao = ?"
                                      " WHERE coditem = ?");
                v << RemoveAcentos(l.cliente).left(80) << RemoveAcentos(l.placa).left(20) << l.modelo.left(30) << l.cor.left(20)
                  << l.codvendedor << RemoveAcentos(l.vendedor).left(50) << RemoveAcentos(l.descricao).left(80) << l.coditem;
                db.execute(sql, v);
            }
            colocou = true;
        }
        // value_or(0) treats no queue row and a lowest step of 0 alike: both release the unstarted
        // rows of step 1 below. A "PC" good (step 0) with a step-1 service gets both steps
        // released; with no rows the update changes nothing.
        const qint64 setor = liberaPrimeiraEtapa(db, numped, true).value_or(0);
        const QList<Row> emAndamento =
            db.rows(QStringLiteral("SELECT ordemAtendimento, codmecanico, mecanico FROM servicos WHERE numped = ? AND liberado = 'S'"
                                   " AND dtInicioServ IS NOT NULL AND dtFimServ IS NULL"
                                   " GROUP BY ordemAtendimento, codfunc, tpClasse, codmecanico"),
                    {numped});
        if (setor == 0)
            db.execute(QStringLiteral("UPDATE servicos SET liberado = 'S', hrLiberado = CURRENT_TIME WHERE numped = ?"
                                      " AND ordemAtendimento = 1 AND IFNULL(liberado, '') <> 'S' AND dtInicioServ IS NULL"),
                       {numped});
        // Unstarted rows of a step under way, new ones included, start now with that step's
        // mechanic; <=> also matches a NULL step. When a step has several groups, the first update
        // takes the rows and later ones find none left unstarted.
        for (const Row &etapa : emAndamento)
            db.execute(QStringLiteral("UPDATE servicos SET hrInicioServ = CURRENT_TIME, dtInicioServ = CURRENT_DATE,"
                                      " codmecanico = ?, mecanico = ? WHERE dtInicioServ IS NULL AND ordemAtendimento <=> ?"
                                      " AND numped = ?"),
                       {etapa.value(QStringLiteral("codmecanico")), RemoveAcentos(etapa.text(QStringLiteral("mecanico"))),
                        etapa.value(QStringLiteral("ordemAtendimento")), numped});
        t.commit();
        return colocou;
    });
}

void cancelaOS(Database &db, qint64 numped, qint64 codEmpresa)
{
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        const qint64 filial =
            filialDoPedido(travaPedido(db, numped, QStringLiteral("Pedido já faturado no caixa")), codEmpresa);
        // The items as stored now, also one added just before the lock was taken.
        const QList<Row> itens =
            db.rows(QStringLiteral("SELECT coditem, codprod, qt FROM pedidoitens WHERE numped = ? FOR UPDATE"), {numped});
        // Runs after the lock and before any stock moves, so a refusal throws with nothing
        // changed.
        recusaComissaoPaga(db, numped, std::nullopt, QStringLiteral("O pedido não pode ser cancelado."));
        for (const Row &item : itens) {
            // Each item's quantity goes back to the branch's stock before the item is deleted, and
            // the order row is deleted only after all its items.
            moveEstoqueFilial(db, item.integer(QStringLiteral("codprod")), filial, item.number(QStringLiteral("qt")));
            db.execute(QStringLiteral("DELETE FROM pedidoitens WHERE coditem = ?"), {item.value(QStringLiteral("coditem"))});
        }
        db.execute(QStringLiteral("DELETE FROM pedido WHERE numped = ?"), {numped});
        t.commit();
    });
}
