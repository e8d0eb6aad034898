/*
 * Builds the SQL fragments the commission windows append to their queries, picks the period rule
 * by the start date, and runs the state changes and unpaid-guarded writes on pedidoitens. The
 * period rules return TrechoSql, so each fragment carries its values in the order of its
 * placeholders, and callers append fragments in statement order. Confirmation, return to pending
 * and the unpaid guard each detect a change made by another workstation through an update that
 * changes no row, and turn it into a Recusa.
 */
#include "ComissaoRegras.h"

#include "DataBr.h"
#include "Database.h"
#include "PageReport.h"

QDate dataViradaComissao()
{
    return QDate(2021, 9, 1);
}

bool periodoPorPedido(const QDate &inicio)
{
    // Strictly before: a period starting on the switch day itself already uses the invoicing form,
    // and the end date plays no part.
    return inicio < dataViradaComissao();
}

QString regraTiposPedido()
{
    return QStringLiteral(" AND pedido.TipoPedido <> 'O' AND pedido.TipoPedido <> 'C'"
                          " AND pedido.TipoPedido <> 'T' AND pedido.TipoPedido <> 'X'");
}

QString regraPedidosQueContam()
{
    return regraTiposPedido() + QStringLiteral(" AND pedido.Estatistica = 'S' AND pedido.dtcancel IS NULL"
                                               " AND pedido.DtPagComissInicialVendedor IS NULL");
}

// Traced: a goods item (revenda 'S', not accessory) of a promissory-note order with no release
// date fails both branches and counts nowhere. After release, the first branch fails on
// DtPrevComissao and the second counts it by release date. A service passes the first branch by
// order date, whatever the tender.
TrechoSql regraPeriodoPorPedido(const QDate &de, const QDate &ate)
{
    // An accessory of a released order counts when either date falls in the period, once.
    return {QStringLiteral(" AND ((pedido.dtpedido BETWEEN ? AND ?"
                           " AND (pedido.DtPrevComissao IS NULL OR (cadprod.revenda = 'N' OR cadprod.acessorio = 'S'))"
                           " AND (pedido.codmoeda IN (SELECT codmoeda FROM cadmoeda WHERE tipo <> 'PR')"
                           " OR (cadprod.revenda = 'N' OR cadprod.acessorio = 'S')))"
                           " OR (pedido.DtPrevComissao BETWEEN ? AND ? AND cadprod.revenda = 'S'))"),
            {de, ate, de, ate}};
}

TrechoSql regraPeriodoPorFaturamento(const QDate &de, const QDate &ate)
{
    return {QStringLiteral(" AND ((pedido.dtfatura BETWEEN ? AND ?)"
                           " OR (pedido.vlliquido = 0 AND pedido.dtpedido BETWEEN ? AND ?))"),
            {de, ate, de, ate}};
}

TrechoSql regraPeriodo(const QDate &de, const QDate &ate)
{
    return periodoPorPedido(de) ? regraPeriodoPorPedido(de, ate) : regraPeriodoPorFaturamento(de, ate);
}

QString parteDoVendedor(const QString &codigo)
{
    // The code is spliced into the text, not bound. With "?", the caller must place the
    // salesperson's code among the values at the point where this expression sits in the
    // statement.
    return QStringLiteral("IF(pedidoitens.codfunc = %1, pedidoitens.vlcomissao, pedidoitens.vlcomissaoexterna)").arg(codigo);
}

QStringList situacoesComissao()
{
    return {QStringLiteral("CONFIRMADOS"), QStringLiteral("PENDENTES"), QStringLiteral("TODOS")};
}

SituacaoComissao situacaoDaLista(int indice)
{
    switch (indice) {
    case 0: return SituacaoComissao::Confirmados;
    case 1: return SituacaoComissao::Pendentes;
    default: return SituacaoComissao::Todos;
    }
}

QStringList filtrosPromissoria()
{
    return {QStringLiteral("<< TODOS >>"), QStringLiteral("SOMENTE PROMISSÓRIAS"), QStringLiteral("SOMENTE NÃO PROMISSÓRIAS")};
}

QString regraFiltroPromissoria(FiltroPromissoria filtro)
{
    switch (filtro) {
    case FiltroPromissoria::SomentePromissorias:
        return QStringLiteral(" AND pedido.codmoeda IN (SELECT codmoeda FROM cadmoeda WHERE tipo = 'PR')");
    case FiltroPromissoria::SomenteNaoPromissorias:
        return QStringLiteral(" AND pedido.codmoeda IN (SELECT codmoeda FROM cadmoeda WHERE tipo <> 'PR')");
    case FiltroPromissoria::Todos:
        break;
    }
    return QString();
}

namespace {

// What a confirmation and a return to pending leave: the same action finding it is a second one.
const QString jaConfirmada = QStringLiteral("(situacao <=> 'C' AND dtConfirma IS NOT NULL)");
// <=> is null-safe equality. It keeps NOT from turning a NULL situacao into NULL, which can leave
// the row out of the update.
const QString jaPendente = QStringLiteral("(situacao <=> 'P' AND dtConfirma IS NULL)");

} // namespace

void confirmaComissao(Database &db, qint64 coditem, const QString &usuario, qint64 codUsuario)
{
    // Zero changed rows means the row is already in the target state, or no item has that coditem,
    // and both are refused. Example: two stations confirm item 7; the second update matches no row
    // and throws.
    if (retryOnDeadlock(db, [&] {
            return db.execute(QStringLiteral("UPDATE pedidoitens SET situacao = 'C', dtConfirma = CURRENT_DATE, hrConfirma = CURRENT_TIME,"
                                             " UsurConfirma = ?, CodUsurConfirma = ? WHERE coditem = ? AND NOT ") +
                                  jaConfirmada,
                              {usuario, codUsuario, coditem});
        }) == 0)
        throw Recusa(QStringLiteral("Essa comissão já foi confirmada em outra estação."), QStringLiteral("Atenção"),
                     Recusa::Icone::Aviso);
}

void tornaComissaoPendente(Database &db, qint64 coditem)
{
    if (retryOnDeadlock(db, [&] {
            return db.execute(QStringLiteral("UPDATE pedidoitens SET situacao = 'P', dtConfirma = NULL WHERE coditem = ? AND NOT ") +
                                  jaPendente,
                              {coditem});
        }) == 0)
        throw Recusa(QStringLiteral("Essa comissão já foi tornada pendente em outra estação."), QStringLiteral("Atenção"),
                     Recusa::Icone::Aviso);
}

std::optional<Recusa> recusaAcaoSituacao(AcaoSituacao acao, SituacaoComissao filtro)
{
    const bool confirma = acao == AcaoSituacao::Confirmar || acao == AcaoSituacao::ConfirmarTodas;
    if (confirma && filtro != SituacaoComissao::Pendentes)
        return Recusa(QStringLiteral("Por favor, selecionar SITUAÇAO = PENDENTE"), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    if (!confirma && filtro != SituacaoComissao::Confirmados)
        return Recusa(QStringLiteral("Por favor, selecionar SITUAÇAO = CONFIRMADO"), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    return std::nullopt;
}

QString perguntaAcaoSituacao(AcaoSituacao acao)
{
    switch (acao) {
    case AcaoSituacao::Confirmar: return QStringLiteral("Tornar a comissão CONFIRMADA?");
    case AcaoSituacao::ConfirmarTodas: return QStringLiteral("Tornar a TODA comissão CONFIRMADA?");
    case AcaoSituacao::TornarPendente: return QStringLiteral("Tornar a comissão PENDENTE?");
    // Breaks out to the return below, which also covers any value outside the enum.
    case AcaoSituacao::TornarTodasPendentes: break;
    }
    return QStringLiteral("Tornar a TODA comissão PENDENTE?");
}

void aplicaAcaoSituacao(Database &db, AcaoSituacao acao, const QList<qint64> &itens, const QString &usuario,
                        qint64 codUsuario, const std::function<void(int, int)> &progresso)
{
    const bool confirma = acao == AcaoSituacao::Confirmar || acao == AcaoSituacao::ConfirmarTodas;
    std::optional<Recusa> recusa;
    int alteradas = 0;
    for (int i = 0; i < itens.size(); ++i) {
        // A Recusa does not stop the loop: the remaining items are still changed, each in its own
        // statement, and progress is still reported. Any other exception leaves the loop at once,
        // and the items already done stay changed.
        try {
            if (confirma)
                confirmaComissao(db, itens.at(i), usuario, codUsuario);
            else
                tornaComissaoPendente(db, itens.at(i));
        } catch (const Recusa &r) {
            recusa = r;
            // Counts the refused items, the ones already in the target state.
            ++alteradas;
        }
        if (progresso)
            progresso(i + 1, static_cast<int>(itens.size()));
    }
    if (!recusa)
        return;
    if (itens.size() == 1)
        throw *recusa;
    // Example: with five items, two of them already confirmed elsewhere, three get confirmed and
    // the message reads "2 das comissões já tinham sido alteradas...".
    throw Recusa(alteradas == 1 ? QStringLiteral("1 das comissões já tinha sido alterada em outra estação e ficou como estava.")
                                : QStringLiteral("%1 das comissões já tinham sido alteradas em outra estação e ficaram como estavam.")
                                      .arg(alteradas),
                 QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

RegraNumero regraValorComissao()
{
    RegraNumero r = RegraNumero::valor(QStringLiteral("VALOR COMISSÃO"));
    r.vazioEhZero = true;
    return r;
}

void exigeComissaoNaoPaga(Database &db, qint64 coditem)
{
    // FOR UPDATE locks the unpaid row until the surrounding transaction ends, so a concurrent
    // write to it waits. A coditem with no row is refused as paid.
    if (!db.row(QStringLiteral("SELECT coditem FROM pedidoitens WHERE dtpagcomissao IS NULL AND coditem = ? FOR UPDATE"), {coditem}))
        throw Recusa(QStringLiteral("Comissão já paga."), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

void gravaComissaoNaoPaga(Database &db, qint64 coditem, const std::function<int()> &escreve)
{
    retryOnDeadlock(db, [&] {
        // The whole transaction is rerun on deadlock, so escreve may be called more than once.
        Transaction t(db);
        if (escreve() == 0)
            exigeComissaoNaoPaga(db, coditem);
        t.commit();
    });
}

void imprimeCabecalhoComissao(PageReport &r, int pagina, const CabecalhoComissao &c)
{
    const auto letra = [](int pitch, bool negrito) {
        ReportStyle s;
        s.pitch = pitch;
        s.bold = negrito;
        return s;
    };
    // Only the labels pass through caixa; the date, time, user and " de &page&" print as given.
    // Example: with maiusculas on, page 2 prints "PÁGINA: 2 de &page&".
    const auto caixa = [&c](const QString &t) { return c.maiusculas ? t.toUpper() : t; };
    r.printCenter(1, 48, c.titulo, letra(12, true));
    r.printCenter(2, 48, c.periodo, letra(17, false));
    r.printRight(1, 96, caixa(c.maiusculas ? QStringLiteral("Página: ") : QStringLiteral("Página ")) + QString::number(pagina) +
                            QStringLiteral(" de &page&"),
                 letra(20, false));
    r.printRight(2, 96,
                 caixa(QStringLiteral("Impresso em: ")) + DataBr::format(c.impressoEm.date()) + QLatin1Char(' ') +
                     c.impressoEm.time().toString(QStringLiteral("HH:mm:ss")),
                 letra(20, false));
    r.printRight(3, 96, caixa(QStringLiteral("Impresso por: ")) + c.usuario, letra(20, false));
}
