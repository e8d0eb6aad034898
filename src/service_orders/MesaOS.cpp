/*
 * Serves the order desk for service orders. It lists and counts the orders, works out each row's
 * colours and status sentence, and guards editing and the status changes. It also feeds the
 * workshop queue and the print queue. The listing builds its SQL from FiltrosMesaOS, appending
 * each condition together with its bound value so that every ? gets its value in order. A status
 * change runs recusaMudancaStatus against the status read under a row lock, then writes the new
 * status and appends a line to the order's change history. That happens in one transaction, and
 * retryOnDeadlock runs it again on a deadlock. The two queue builders read the order's items and
 * pass them on in their own transaction.
 */
#include "MesaOS.h"

#include "Database.h"
#include "FechamentoOS.h"
#include "FilaImpressao.h"
#include "TextHelpers.h"

namespace {

// Every refusal of the desk carries the title "Atenção"; only the message and the icon vary.
Recusa avisoMesa(const QString &mensagem, Recusa::Icone icone)
{
    return Recusa(mensagem, QStringLiteral("Atenção"), icone);
}

// The history line, e.g. "Alterado por <user> dia dd/MM/yyyy às hh:mm:ss" followed by the sentence
// naming the new status.
QString historico(const QDateTime &agora, const QString &usuario, const QString &fim)
{
    return QStringLiteral("Alterado por %1 dia %2 às %3%4")
        .arg(usuario, agora.date().toString(QStringLiteral("dd/MM/yyyy")), agora.time().toString(QStringLiteral("hh:mm:ss")), fim);
}

} // namespace

Tabela MontaListaOS(Database &db, const FiltrosMesaOS &f)
{
    // Unless a customer's name is searched, the orders lead the join: the server would otherwise
    // walk every customer's orders. A plate or a model is read from its index as a range, the
    // pattern checked inside the index, since a pattern that starts with "%" cannot seek; among
    // the orders not invoiced a model or a brand is checked inside the index of those orders, and
    // over every order a brand inside the index of the service orders not cancelled.
    const bool porCliente = !f.texto.isEmpty() && f.campo == FiltrosMesaOS::Campo::Cliente;
    // An index hint is chosen only when a text is searched; a number search and a customer search
    // take none.
    QString indice;
    if (!f.texto.isEmpty() && f.campo == FiltrosMesaOS::Campo::Placa)
        indice = QStringLiteral(" FORCE INDEX (ix_placa)");
    else if (!f.texto.isEmpty() && f.campo == FiltrosMesaOS::Campo::Modelo)
        indice = QStringLiteral(" FORCE INDEX (ix_modelo, ix_dtfatura_codmarca)");
    else if (!f.texto.isEmpty() && f.campo == FiltrosMesaOS::Campo::Marca)
        indice = f.soNaoFaturadas ? QStringLiteral(" FORCE INDEX (ix_dtfatura_codmarca)")
                                  : QStringLiteral(" FORCE INDEX (ix_tipoos_dtcancel_marca)");
    // %1 receives the hint and %2 the join word. MySQL's STRAIGHT_JOIN reads the tables in the
    // order written, which puts pedido first.
    QString sql = QStringLiteral(
        "SELECT cadcliente.codcli, cadcliente.cliente, pedido.numped, pedido.dtpedido, pedido.funcfechaos, pedido.dtfatura,"
        " pedido.funcreabreos, pedido.usuarioaguardaretirada, pedido.codusuarioaguadaretirarada, pedido.status,"
        " pedido.dtprevisao, pedido.osgarantia, pedido.obsinterna, pedido.marca, pedido.modelo, pedido.placa, cadmoeda.moeda"
        " FROM pedido%1 %2 cadcliente ON cadcliente.codcli = pedido.codcli"
        " LEFT JOIN cadmoeda ON cadmoeda.codmoeda = pedido.codmoeda"
        " WHERE pedido.status IS NOT NULL")
                      .arg(indice, porCliente ? QStringLiteral("JOIN") : QStringLiteral("STRAIGHT_JOIN"));
    // Bound values in the order of their ?: the search text first, then the brand, then the sale
    // type.
    QVariantList v;
    if (!f.texto.isEmpty()) {
        switch (f.campo) {
        case FiltrosMesaOS::Campo::Cliente: sql += QStringLiteral(" AND cadcliente.cliente LIKE ?"); break;
        case FiltrosMesaOS::Campo::Placa: sql += QStringLiteral(" AND pedido.placa IS NOT NULL AND pedido.placa LIKE ?"); break;
        case FiltrosMesaOS::Campo::Marca: sql += QStringLiteral(" AND pedido.Marca LIKE ?"); break;
        case FiltrosMesaOS::Campo::Modelo:
            sql += QStringLiteral(" AND pedido.modelo IS NOT NULL AND pedido.modelo LIKE ?");
            break;
        case FiltrosMesaOS::Campo::Numero: sql += QStringLiteral(" AND pedido.numped = ?"); break;
        }
        if (f.campo == FiltrosMesaOS::Campo::Numero) {
            // The digits of the text; none (or too many to be a number) finds nothing.
            const QString digitos = SoNumeros(f.texto);
            bool ok = false;
            const qint64 n = digitos.toLongLong(&ok);
            v << (ok ? n : -1);
        } else {
            // Every field but the number is matched anywhere in its text, not only at the start.
            v << Database::likeContains(f.texto);
        }
    }
    if (f.filtraMarca || f.codmarca) {
        sql += QStringLiteral(" AND pedido.codmarca = ?");
        // Asking for the brand filter with no brand chosen binds a null LongLong; "= NULL" is
        // never true in SQL, so the list comes back empty.
        v << (f.codmarca ? QVariant(*f.codmarca) : QVariant(QMetaType(QMetaType::LongLong)));
    }
    if (f.soNaoFaturadas)
        sql += QStringLiteral(" AND pedido.dtfatura IS NULL");
    // A sale type whose value is n picks tipos[n-1]: the enum's values 1 to 4 must stay in the
    // order R, T, C, M.
    static const char *tipos[] = {"R", "T", "C", "M"};
    if (f.tipoVenda == FiltrosMesaOS::TipoVenda::VendaDireta) {
        // A direct sale is a customer whose type is none of the four; a null type counts as '' and
        // so qualifies.
        sql += QStringLiteral(" AND IFNULL(cadcliente.tipovenda, '') NOT IN ('R','T','C','M')");
    } else if (f.tipoVenda != FiltrosMesaOS::TipoVenda::Todos) {
        sql += QStringLiteral(" AND cadcliente.tipovenda = ?");
        v << QString::fromLatin1(tipos[int(f.tipoVenda) - 1]);
    }
    // One row per order already: the customer and the currency are joined by their keys, so no
    // grouping (and no temporary table) is needed.
    sql += QStringLiteral(" AND pedido.tipoos = 'S' AND pedido.dtcancel IS NULL ORDER BY pedido.numped DESC");
    // With no text, only the 1000 highest order numbers are listed.
    if (f.texto.isEmpty())
        sql += QStringLiteral(" LIMIT 1000");
    return leTabela(db, sql, v);
}

// Counts the orders not invoiced per model and brand, skipping brands of one character or less.
// The comma join is an inner join, so an order without a customer row is not counted.
Tabela resumoMesaOS(Database &db)
{
    // Read from the index of the orders not invoiced alone.
    return leTabela(db, QStringLiteral("SELECT pedido.modelo, pedido.Marca, COUNT(*) AS QTDE"
                                       " FROM pedido FORCE INDEX (ix_dtfatura_codmarca), cadcliente"
                                       " WHERE dtfatura IS NULL AND pedido.status IS NOT NULL AND pedido.codcli = cadcliente.codcli"
                                       " AND LENGTH(pedido.marca) > 1 GROUP BY pedido.modelo, pedido.Marca ORDER BY pedido.modelo"));
}

// The checks run in turn and each match overwrites the last, so later rules win. An approved order
// past its forecast turns from green to red; one due today turns yellow. An unknown status keeps
// the colours CorLinhaOS starts with.
CorLinhaOS corDaLinhaOS(const QString &status, const QString &osgarantia, const QDate &dtprevisao, const QDate &dtfatura,
                        const QDate &hoje)
{
    CorLinhaOS c;
    const auto pinta = [&c](QColor fundo, QColor texto, bool negrito = false) {
        c.fundo = fundo;
        c.texto = texto;
        c.negrito = negrito;
    };
    // An empty date is the earliest date there is.
    const QDate previsao = dtprevisao.isValid() ? dtprevisao : QDate(1, 1, 1);
    const QDate fatura = dtfatura.isValid() ? dtfatura : QDate(1, 1, 1);
    if (status == QLatin1String("O"))
        pinta(Qt::black, Qt::white);
    if (status == QLatin1String("R"))
        pinta(QColor(0xE3, 0xE3, 0xE3), Qt::black);
    if (status == QLatin1String("P") && osgarantia == QLatin1String("S"))
        pinta(QColor(255, 128, 0), Qt::white);
    if (status == QLatin1String("P") && osgarantia == QLatin1String("N"))
        pinta(QColor(188, 188, 197), Qt::white);
    if (status == QLatin1String("A"))
        pinta(QColor(0, 128, 0), Qt::white);
    if (status == QLatin1String("C"))
        pinta(Qt::black, Qt::white);
    if (status == QLatin1String("F"))
        pinta(QColor(0, 0, 255), Qt::white);
    if (status == QLatin1String("A") && hoje > previsao)
        pinta(Qt::red, Qt::white);
    if (status == QLatin1String("A") && hoje == previsao)
        pinta(Qt::yellow, Qt::black);
    // A delivered order with no invoice date counts from year 1, so it is always painted olive and
    // bold.
    if (status == QLatin1String("F") && fatura.daysTo(hoje) >= 90)
        pinta(QColor(128, 128, 0), Qt::black, true);
    return c;
}

// Same overriding order as the colours. "C" and any unknown status get no sentence (nullopt). An
// approved order with no forecast date reads as late, since today is always past year 1.
std::optional<QString> situacaoDaOS(const QString &status, const QDate &dtprevisao, const QDate &hoje)
{
    const QDate previsao = dtprevisao.isValid() ? dtprevisao : QDate(1, 1, 1);
    std::optional<QString> s;
    if (status == QLatin1String("O"))
        s = QStringLiteral("Esta 'OS' está aguardando aprovação do cliente.");
    if (status == QLatin1String("A"))
        s = QStringLiteral("Esta 'OS' está com o orçamento aprovado.");
    if (status == QLatin1String("P"))
        s = QStringLiteral("Esta 'OS' está aguardando a peça.");
    if (status == QLatin1String("A") && hoje > previsao)
        s = QStringLiteral("Esta 'OS' está atrasada.");
    if (status == QLatin1String("F"))
        s = QStringLiteral("Esta 'OS' já está entregue ao cliente.");
    if (status == QLatin1String("A") && hoje == previsao)
        s = QStringLiteral("Esta 'OS' deverá ser entregue hoje.");
    if (status == QLatin1String("R"))
        s = QStringLiteral("Esta 'OS' já está aguardando a retirada do cliente.");
    return s;
}

// The checks run in order: gone, then invoiced, then the service status. Only the service values
// A, P and C refuse; any other value, null included, lets the edit go ahead. Nothing is locked
// here.
void podeEditarOS(Database &db, qint64 numped)
{
    const std::optional<Row> p = db.row(QStringLiteral("SELECT StatusServico, dtfatura FROM pedido WHERE numped = ?"), {numped});
    if (!p)
        throw avisoMesa(QStringLiteral("Pedido não encontrado"), Recusa::Icone::Informacao);
    if (!p->isNull(QStringLiteral("dtfatura")))
        throw avisoMesa(QStringLiteral("Esta \"OS\" não será possível ser editada pelo fato de já ter passada pelo caixa."),
                        Recusa::Icone::Aviso);
    const QString servico = p->text(QStringLiteral("StatusServico"));
    if (servico == QLatin1String("A"))
        throw avisoMesa(QStringLiteral("Pedido não pode ser editado ESTÁ EM SERVIÇO"), Recusa::Icone::Informacao);
    if (servico == QLatin1String("P"))
        throw avisoMesa(QStringLiteral("Pedido não pode ser editado ESTÁ EM PAUSA"), Recusa::Icone::Informacao);
    if (servico == QLatin1String("C"))
        throw avisoMesa(QStringLiteral("Pedido não pode ser editado ESTÁ CONCLUÍDO"), Recusa::Icone::Informacao);
}

// Indexed by the enum's value, so the enum must keep the order R, O, A, P; fins in mudaStatusOS
// follows the same order.
QString novoStatus(MudancaStatusOS m)
{
    static const char *codigos[] = {"R", "O", "A", "P"};
    return QString::fromLatin1(codigos[int(m)]);
}

// For each target status, the current statuses that refuse it. Waiting for a part is allowed only
// from "A"; nullopt means the change may go ahead.
std::optional<Recusa> recusaMudancaStatus(MudancaStatusOS m, const QString &s)
{
    switch (m) {
    case MudancaStatusOS::AguardandoRetirada:
        if (s == QLatin1String("F"))
            return avisoMesa(QStringLiteral("Esta \"OS\" já está fechada não posso executar a tarefa solicitada"),
                             Recusa::Icone::Erro);
        break;
    case MudancaStatusOS::AguardandoAprovacao:
        if (s == QLatin1String("F") || s == QLatin1String("P"))
            return avisoMesa(QStringLiteral("Esta \"OS\" já está fechada ou aguardando peça, portado não posso executar o serviço "
                                            "solicitado."),
                             Recusa::Icone::Informacao);
        break;
    case MudancaStatusOS::Aprovada:
        if (s == QLatin1String("A") || s == QLatin1String("P"))
            return avisoMesa(QStringLiteral("Esta \"OS\" já está aberta, não posso atender à esta solicitação"), Recusa::Icone::Erro);
        break;
    case MudancaStatusOS::AguardandoPeca:
        if (s != QLatin1String("A"))
            return avisoMesa(QStringLiteral("Esta \"OS\" já está como aguardando peça ou já está fechada, não posso atender à esta "
                                            "solicitação"),
                             Recusa::Icone::Erro);
        break;
    }
    return std::nullopt;
}

// The confirmation asked before the change; a value outside the enum gets an empty string.
QString perguntaMudancaStatus(MudancaStatusOS m)
{
    switch (m) {
    case MudancaStatusOS::AguardandoRetirada:
        return QStringLiteral("Tem certeza de quer fechar deixar esta \"OS\" como aguardando retirada?");
    case MudancaStatusOS::AguardandoAprovacao:
        return QStringLiteral("Tem certeza de quer colocar esta \"OS\" como \"Aguaradando aprocação do Cleinte?\"");
    case MudancaStatusOS::Aprovada:
        return QStringLiteral("Tem certeza de quer reabrir esta \"OS\"?");
    case MudancaStatusOS::AguardandoPeca:
        return QStringLiteral("Tem certeza de quer colocar esta \"OS\" como se estivesse aguardando a peça?");
    }
    return QString();
}

// nullopt only when the order is gone.
std::optional<QString> statusDaOS(Database &db, qint64 numped)
{
    const std::optional<Row> r = db.row(QStringLiteral("SELECT status FROM pedido WHERE numped = ?"), {numped});
    if (!r)
        return std::nullopt;
    return r->text(QStringLiteral("status"));
}

void mudaStatusOS(Database &db, qint64 numped, MudancaStatusOS m, const QuemMuda &quem, const QDateTime &agora)
{
    static const char *fins[] = {" para \"OS Fechada ou Aguardando Retirada\".", " para \"OS Aguardando Aprovação\".",
                                 " para \"OS Aprovada para o Conserto\".", " para \"OS Aguardando Peça\"."};
    // A retry runs the whole lambda again, read and check included, so the check always sees the
    // status current at the time.
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        // The row lock keeps a second workstation waiting until this one commits. Without it, both
        // could pass the check and one of the two history lines would be lost.
        const std::optional<Row> p =
            db.row(QStringLiteral("SELECT status, AlteracoesOS FROM pedido WHERE numped = ? FOR UPDATE"), {numped});
        if (!p)
            throw avisoMesa(QStringLiteral("Pedido não encontrado"), Recusa::Icone::Informacao);
        if (const std::optional<Recusa> r = recusaMudancaStatus(m, p->text(QStringLiteral("status"))))
            throw *r;
        // Only the digits of the user code are stored, as a number.
        const qint64 codUsuario = SoNumeros(quem.CodUsuarioLogado).toLongLong();
        const QString data = agora.date().toString(QStringLiteral("dd/MM/yyyy"));
        const QString hora = agora.time().toString(QStringLiteral("hh:mm:ss"));
        switch (m) {
        case MudancaStatusOS::AguardandoRetirada:
            // Waiting for pickup also stamps the conclusion date and "user - date - time".
            db.execute(QStringLiteral("UPDATE pedido SET status = 'R', dtconclusaoos = ?, usuarioaguardaretirada = ?,"
                                      " codusuarioaguadaretirarada = ? WHERE numped = ?"),
                       {agora.date(), quem.UsuarioLogado + QStringLiteral(" - ") + data + QStringLiteral(" - ") + hora, codUsuario,
                        numped});
            break;
        case MudancaStatusOS::Aprovada:
            // Reopening stamps who reopened it, with the text cut to 100 characters.
            db.execute(QStringLiteral("UPDATE pedido SET status = 'A', codfuncreabreos = ?, funcreabreos = ? WHERE numped = ?"),
                       {codUsuario,
                        (QStringLiteral("Código: %1 Nome Usuário: %2 %3 %4").arg(quem.CodUsuarioLogado, quem.UsuarioLogado, data, hora))
                            .left(100),
                        numped});
            break;
        // Waiting for approval and waiting for a part change only the status.
        default:
            db.execute(QStringLiteral("UPDATE pedido SET status = ? WHERE numped = ?"), {novoStatus(m), numped});
            break;
        }
        QString texto = p->text(QStringLiteral("AlteracoesOS"));
        // A line break is added first unless the history is empty or already ends in one, so each
        // change gets a line of its own.
        if (!texto.isEmpty() && !texto.endsWith(QLatin1Char('\n')))
            texto += QStringLiteral("\r\n");
        texto += historico(agora, quem.UsuarioLogado, QString::fromUtf8(fins[int(m)])) + QStringLiteral("\r\n");
        db.execute(QStringLiteral("UPDATE pedido SET AlteracoesOS = ? WHERE numped = ?"), {texto, numped});
        t.commit();
    });
}

void chamaClienteOS(Database &db, qint64 numped)
{
    // A call already made changes no row: only an order that is gone is refused.
    if (db.execute(QStringLiteral("UPDATE pedido SET chamarcliente = TRUE WHERE numped = ?"), {numped}) == 0 &&
        !db.row(QStringLiteral("SELECT numped FROM pedido WHERE numped = ?"), {numped}))
        throw avisoMesa(QStringLiteral("Pedido não encontrado"), Recusa::Icone::Informacao);
}

QString historicoOS(Database &db, qint64 numped)
{
    // An empty string for an order that is gone and for one with no history.
    return db.scalar(QStringLiteral("SELECT AlteracoesOS FROM pedido WHERE numped = ?"), {numped}).toString();
}

bool ColocaOSNaFilaProducao(Database &db, qint64 numped)
{
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        // Workstations queuing the same order take turns, also on the nodes of a cluster, so
        // an item gets one queue row.
        tomaVez(db, QStringLiteral("servicos:%1").arg(numped));
        // Every service item, whatever its technician; the order's attendant may be none.
        const QList<Row> itens = db.rows(
            QStringLiteral("SELECT cadprod.codprod, pedidoitens.coditem, pedido.codcli, IFNULL(cadprod.ordemAtendimento, 0) AS etapa,"
                           " pedido.placa, cadprod.descricao, pedido.Cor, pedido.modelo, IFNULL(pedido.codfunc, 0) AS codfunc,"
                           " IFNULL(cadfunc.nome, '') AS nome, cadcliente.cliente"
                           " FROM pedidoitens JOIN pedido ON pedido.numped = pedidoitens.numped"
                           " JOIN cadprod ON cadprod.codprod = pedidoitens.codprod"
                           " LEFT JOIN cadfunc ON cadfunc.codfunc = pedido.codfunc"
                           " LEFT JOIN cadcliente ON cadcliente.codcli = pedido.codcli"
                           " WHERE pedido.numped = ? AND cadprod.revenda = 'N' ORDER BY pedidoitens.coditem"),
            {numped});
        // True when at least one item got a new queue row.
        bool inseriu = false;
        for (const Row &i : itens) {
            LinhaServico l;
            l.numped = numped;
            // A product with no service step gets step 0.
            l.coditem = i.integer(QStringLiteral("coditem"));
            l.codcli = i.value(QStringLiteral("codcli"));
            l.codprod = i.value(QStringLiteral("codprod"));
            l.ordemAtendimento = i.integer(QStringLiteral("etapa"));
            l.cliente = i.text(QStringLiteral("cliente"));
            l.placa = i.text(QStringLiteral("placa"));
            l.modelo = i.text(QStringLiteral("modelo"));
            l.cor = i.text(QStringLiteral("Cor"));
            l.codvendedor = i.integer(QStringLiteral("codfunc"));
            l.vendedor = i.text(QStringLiteral("nome"));
            l.descricao = i.text(QStringLiteral("descricao"));
            // The call comes before "||" so that it runs for every item; written the other way
            // round, the first insertion would skip the rest.
            inseriu = insereLinhaServico(db, l) || inseriu;
        }
        // Runs even when nothing was inserted.
        liberaPrimeiraEtapa(db, numped, false);
        t.commit();
        return inseriu;
    });
}

void GeraFilaSeparacao(Database &db, qint64 numped)
{
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        // The product is left-joined, so an item whose product is gone reads null fields and gets
        // no ticket.
        const QList<Row> itens = db.rows(QStringLiteral("SELECT pedidoitens.codprod, pedidoitens.qt, cadprod.revenda, cadprod.codsecao,"
                                                        " cadprod.ImpOS FROM pedidoitens"
                                                        " LEFT JOIN cadprod ON cadprod.codprod = pedidoitens.codprod"
                                                        " WHERE pedidoitens.numped = ? ORDER BY pedidoitens.coditem"),
                                         {numped});
        QList<LinhaFilaImpressao> fila;
        for (const Row &i : itens) {
            // A product gets a ticket when it is marked ImpOS "S", or when it is a resale product
            // of section 1.
            const bool ticket = i.text(QStringLiteral("ImpOS")) == QLatin1String("S") ||
                                (i.text(QStringLiteral("revenda")) == QLatin1String("S") && i.integer(QStringLiteral("codsecao")) == 1);
            if (ticket)
                fila.append({i.value(QStringLiteral("codprod")), i.number(QStringLiteral("qt"))});
        }
        // The queue is rewritten from this list even when the list is empty.
        reescreveFilaImpressao(db, numped, fila);
        t.commit();
    });
}
