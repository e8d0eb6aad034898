#include "MovimentosPasseio.h"

#include "CancelPedidos.h"
#include "ComissaoManutencao.h"
#include "ComissaoPagamento.h"
#include "Entradas.h"
#include "Orcamento.h"
#include "PasseioComum.h"
#include "PrecosOS.h"
#include "Recusa.h"
#include "Transferencias.h"
#include "VendaFunc.h"

#include <algorithm>
#include <functional>

namespace {

using L = LojaLivros;

constexpr qint64 ContaComissao = 307;
constexpr qint64 ContaCompra = 308;
const qint64 vendedores[] = {41, 42, 43};

using Itens = QList<std::pair<qint64, double>>;

// The list price the walk types, and the commission the product's rate gives on it: 10 % of a
// filter, 5 % of a brake pad or of a litre of oil.
Money precoDe(qint64 codprod)
{
    return reais(codprod == L::Filtro ? 5000 : codprod == L::Pastilha ? 3000 : 2000);
}
Money comissaoDe(qint64 codprod, double qt)
{
    return reais(codprod == L::Filtro ? 500 : codprod == L::Pastilha ? 150 : 100).times(qt);
}

qint64 produtoSorteado(Estacao &e)
{
    const quint32 n = e.rng.bounded(3);
    return n == 0 ? L::Filtro : n == 1 ? L::Pastilha : L::Oleo;
}

// A quantity of up to `maximo`: whole units, or half litres of oil.
double quantidadeSorteada(Estacao &e, qint64 codprod, int maximo)
{
    if (codprod == L::Oleo)
        return 0.5 * (1 + int(e.rng.bounded(quint32(2 * maximo))));
    return 1 + int(e.rng.bounded(quint32(maximo)));
}

// The quantity as a user types it ("1,5").
QString digitada(double qt)
{
    return QString::number(qt).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The salesperson a followed item earns for: one of the stations', else none the walk pays.
qint64 pagoPor(qint64 codfunc)
{
    return std::find(std::begin(vendedores), std::end(vendedores), codfunc) != std::end(vendedores) ? codfunc : 0;
}

// One item of a service order as the editor writes it: the list price, the technician typed
// (a changed item keeps its own), the station's branch as the session's.
qint64 gravaItem(Estacao &e, qint64 numped, qint64 codcli, qint64 codprod, double qt, qint64 tecnico,
                 std::optional<qint64> coditem = std::nullopt)
{
    ItemOS i;
    i.numped = numped;
    i.codcli = codcli;
    i.produto = *e.db.row(QStringLiteral("SELECT * FROM cadprod WHERE codprod = ?"), {codprod});
    // Typed into the editor's quantity field and read by its rule.
    i.qt = leNumero(digitada(qt), regraQuantidadeOS(i.produto)).toDouble();
    i.punit = precoDe(codprod);
    i.codEmpresa = filial(e);
    i.lucro = calculaLucroItem(i.produto, QStringLiteral("I"), i.punit, qt);
    i.comissao = comissaoItemOS(e.db, i.produto, qt, i.punit.times(qt), i.punit.times(qt), Money(), QString(), tecnico);
    i.coditem = coditem;
    const qint64 cod = gravaItemOS(e.db, i);
    e.conta.item(numped, cod, codprod, qt, comissaoDe(codprod, qt), pagoPor(tecnico));
    return cod;
}

// A counter sale of the branch `filialVenda`, by the attendant, finished for the customer; the
// account follows its items.
qint64 abreVendaSeguida(Estacao &e, qint64 codcli, qint64 filialVenda, const Itens &itens, qint64 atendente)
{
    const qint64 numped = abreVenda(e.db, QString::number(e.usuario), e.hoje, filialVenda);
    e.conta.pedidoItens(numped, filialVenda, false);
    for (const auto &[codprod, qt] : itens) {
        ItemVenda i;
        i.numped = numped;
        i.codcli = codcli;
        i.codUsuario = QString::number(e.usuario);
        i.codprod = QString::number(codprod);
        i.qt = digitada(qt);
        i.preco = precoDe(codprod).toString();
        i.codfunc = QString::number(atendente);
        incluiItemVenda(e.db, i);
        const qint64 coditem =
            e.db.scalar(QStringLiteral("SELECT MAX(coditem) FROM pedidoitens WHERE numped = ?"), {numped}).toLongLong();
        e.conta.item(numped, coditem, codprod, qt, comissaoDe(codprod, qt), pagoPor(atendente));
    }
    finalizaVenda(e.db, numped, codcli);
    return numped;
}

Money valorDe(const Itens &itens)
{
    Money v;
    for (const auto &[codprod, qt] : itens)
        v += precoDe(codprod).times(qt);
    return v;
}

Itens itensSorteados(Estacao &e)
{
    Itens itens{{L::Filtro, quantidadeSorteada(e, L::Filtro, 2)}};
    if (e.rng.bounded(3))
        itens << std::pair<qint64, double>{L::Pastilha, quantidadeSorteada(e, L::Pastilha, 3)};
    if (e.rng.bounded(2))
        itens << std::pair<qint64, double>{L::Oleo, quantidadeSorteada(e, L::Oleo, 2)};
    return itens;
}

qint64 sorteiaDe(Estacao &e, const QList<qint64> &l)
{
    return l.isEmpty() ? 0 : l.at(int(e.rng.bounded(quint32(l.size()))));
}

// The order's customer, as the window shows it; an order the account holds open must be there.
qint64 clienteDo(Estacao &e, qint64 numped)
{
    const std::optional<Row> p =
        e.db.row(QStringLiteral("SELECT codcli, dtfatura FROM pedido WHERE numped = ?"), {numped});
    if (!p || !p->isNull(QStringLiteral("dtfatura")))
        errada(QStringLiteral("o pedido %1, aberto na conta do passeio, %2")
                   .arg(numped)
                   .arg(p ? QStringLiteral("está faturado") : QStringLiteral("não existe")));
    return p->integer(QStringLiteral("codcli"));
}

QString descreve(qint64 numped, const ContaPasseio::ItemPedido &i)
{
    return QStringLiteral("item %1 (produto %2) do pedido %3").arg(i.coditem).arg(i.codprod).arg(numped);
}

std::optional<ContaPasseio::ItemPedido> pago(const QList<ContaPasseio::ItemPedido> &itens)
{
    for (const ContaPasseio::ItemPedido &i : itens)
        if (i.pago)
            return i;
    return std::nullopt;
}

// A write the account knows must be refused: one that goes through is a wrong answer, named.
// Returns the refusal.
Recusa deveRecusar(const std::function<void()> &escrita, const QString &oQue)
{
    try {
        escrita();
    } catch (const Recusa &r) {
        return r;
    }
    errada(oQue);
}

// The changes an order whose commission is paid must refuse, each as its window makes it; the
// account is told of none.
void alteracoesRecusadas(Estacao &e, qint64 numped, const QList<ContaPasseio::ItemPedido> &itens)
{
    const ContaPasseio::ItemPedido &i = itens.first();
    const qint64 codcli = clienteDo(e, numped);
    const QString item = descreve(numped, i) + QStringLiteral(", de comissão paga,");
    if (e.conta.ehOrdem(numped)) {
        deveRecusar(
            [&] {
                ItemOS o;
                o.numped = numped;
                o.codcli = codcli;
                o.produto = *e.db.row(QStringLiteral("SELECT * FROM cadprod WHERE codprod = ?"), {i.codprod});
                o.qt = i.qt + 1;
                o.punit = precoDe(i.codprod);
                o.codEmpresa = filial(e);
                o.comissao.CodFuncItem = i.codfunc;
                o.coditem = i.coditem;
                gravaItemOS(e.db, o);
            },
            item + QStringLiteral(" foi alterado no editor"));
        deveRecusar([&] { excluiItemOS(e.db, {numped, i.coditem, false, false, filial(e)}); },
                    item + QStringLiteral(" foi excluído no editor"));
        deveRecusar([&] { cancelaOS(e.db, numped, filial(e)); },
                    item + QStringLiteral(" saiu com a ordem cancelada no editor"));
    } else {
        deveRecusar([&] { excluiItemVenda(e.db, numped, i.coditem, QString::number(e.usuario)); },
                    item + QStringLiteral(" foi excluído no balcão"));
        deveRecusar([&] { cancelaVenda(e.db, numped); }, item + QStringLiteral(" saiu com a venda cancelada"));
    }
    deveRecusar([&] { excluiPedidoNaoFaturado(e.db, numped, filial(e)); },
                item + QStringLiteral(" saiu com o pedido excluído no cancelamento de pedidos"));
}

Usuario quemTransfere(const Estacao &e)
{
    return {QString::number(e.usuario), L::login(e.usuario)};
}

void finaliza(Estacao &e, qint64 cod)
{
    finalizaTransferencia(e.db, cod, quemTransfere(e));
    e.conta.transferenciaFinalizada(cod);
}

void removeItem(Estacao &e, qint64 coditem)
{
    excluiItem(e.db, coditem);
    e.conta.itemTransferenciaRemovido(coditem);
}

} // namespace

qint64 vendedorDe(qint64 usuario)
{
    return vendedores[usuario == L::Ana ? 0 : usuario == L::Bia ? 1 : 2];
}

qint64 abreOrdem(Estacao &e, qint64 codcli, const Itens &itens, qint64 tecnico)
{
    return e.conta.naVez([&] {
        const qint64 numped = abreOS(e.db, {QString::number(e.usuario), QString::number(L::funcDe(e.usuario)),
                                            QString::number(filial(e))});
        e.conta.pedidoItens(numped, filial(e), true);
        for (const auto &[codprod, qt] : itens)
            gravaItem(e, numped, codcli, codprod, qt, tecnico);
        fechaOS(e.db, {numped, codcli, QVariant(), {}});
        return numped;
    });
}

void cancelaNaJanela(Estacao &e, qint64 numped)
{
    e.conta.naVez([&] {
        const std::optional<QList<ContaPasseio::ItemPedido>> itens = e.conta.itensDe(numped);
        const auto cancela = [&] {
            if (itens && e.conta.ehOrdem(numped))
                cancelaOS(e.db, numped, filial(e));
            else
                cancelaVenda(e.db, numped);
        };
        if (const auto i = itens ? pago(*itens) : std::nullopt) {
            throw deveRecusar(cancela,
                              descreve(numped, *i) + QStringLiteral(", de comissão paga, saiu com o pedido cancelado"));
        }
        cancela();
        if (itens)
            e.conta.pedidoExcluido(numped);
    });
}

// An order left in the order list, for other stations to change: a service order or a counter
// sale of the station's branch, its items earning the station's salesperson.
QString pedidoEmAberto(Estacao &e, qint64 codcli)
{
    const Itens itens = itensSorteados(e);
    if (e.rng.bounded(2))
        return QStringLiteral("ordem de serviço %1 em aberto").arg(abreOrdem(e, codcli, itens, vendedorDe(e.usuario)));
    return e.conta.naVez([&] {
        return QStringLiteral("venda %1 em aberto")
            .arg(abreVendaSeguida(e, codcli, filial(e), itens, vendedorDe(e.usuario)));
    });
}

// An item of a service order in the list changed to another quantity, from any station: the goods
// move at the order's branch by the difference.
QString alteraItem(Estacao &e)
{
    return e.conta.naVez([&] {
        const qint64 numped = sorteiaDe(e, e.conta.pedidosAbertos(true, false, false));
        const QList<ContaPasseio::ItemPedido> itens = numped ? *e.conta.itensDe(numped) : QList<ContaPasseio::ItemPedido>();
        if (itens.isEmpty())
            return nada(e, QStringLiteral("nenhum item de ordem a alterar"));
        const ContaPasseio::ItemPedido i = itens.at(int(e.rng.bounded(quint32(itens.size()))));
        const qint64 codcli = clienteDo(e, numped);
        const double qt = quantidadeSorteada(e, i.codprod, 4);
        // The editor shows the item's technician; an item of no salesperson the walk pays is Carlos's.
        const auto altera = [&] { gravaItem(e, numped, codcli, i.codprod, qt, i.codfunc ? i.codfunc : qint64(L::Carlos), i.coditem); };
        if (i.pago) {
            throw deveRecusar(altera, descreve(numped, i) + QStringLiteral(", de comissão paga, foi alterado"));
        }
        altera();
        return QStringLiteral("%1: quantidade %2").arg(descreve(numped, i)).arg(qt);
    });
}

// An item of an order in the list deleted, from any station: in the editor for a service order
// (its goods back to the order's branch), at the counter for a counter sale.
QString excluiItemPedido(Estacao &e)
{
    return e.conta.naVez([&] {
        const qint64 numped = sorteiaDe(e, e.conta.pedidosAbertos(true, true, false));
        const QList<ContaPasseio::ItemPedido> itens = numped ? *e.conta.itensDe(numped) : QList<ContaPasseio::ItemPedido>();
        if (itens.isEmpty())
            return nada(e, QStringLiteral("nenhum item a excluir"));
        const ContaPasseio::ItemPedido i = itens.at(int(e.rng.bounded(quint32(itens.size()))));
        clienteDo(e, numped);
        const auto exclui = [&] {
            if (e.conta.ehOrdem(numped))
                excluiItemOS(e.db, {numped, i.coditem, false, false, filial(e)});
            else
                excluiItemVenda(e.db, numped, i.coditem, QString::number(e.usuario));
        };
        if (i.pago) {
            throw deveRecusar(exclui, descreve(numped, i) + QStringLiteral(", de comissão paga, foi excluído"));
        }
        exclui();
        e.conta.itemExcluido(numped, i.coditem);
        return descreve(numped, i) + QStringLiteral(" excluído");
    });
}

// An order in the list cancelled in its window, from any station.
QString cancelaPedido(Estacao &e)
{
    return e.conta.naVez([&] {
        const qint64 numped = sorteiaDe(e, e.conta.pedidosAbertos(true, true, false));
        if (!numped)
            return nada(e, QStringLiteral("nenhum pedido a cancelar"));
        clienteDo(e, numped);
        cancelaNaJanela(e, numped);
        return QStringLiteral("pedido %1 cancelado").arg(numped);
    });
}

// An order in the list deleted in "Cancelamento de Pedidos", from any station: the goods its
// items took come back to the branch they left, the order's own.
QString excluiNoCancelamento(Estacao &e)
{
    return e.conta.naVez([&] {
        const qint64 numped = sorteiaDe(e, e.conta.pedidosAbertos(true, true, true));
        if (!numped)
            return nada(e, QStringLiteral("nenhum pedido a excluir"));
        const QList<ContaPasseio::ItemPedido> itens = *e.conta.itensDe(numped);
        clienteDo(e, numped);
        const auto exclui = [&] {
            if (!excluiPedidoNaoFaturado(e.db, numped, filial(e)))
                errada(QStringLiteral("o pedido %1, aberto, não foi excluído no cancelamento de pedidos").arg(numped));
        };
        if (const auto i = pago(itens)) {
            throw deveRecusar(exclui,
                              descreve(numped, *i) + QStringLiteral(", de comissão paga, saiu com o pedido excluído"));
        }
        exclui();
        e.conta.pedidoExcluido(numped);
        return QStringLiteral("pedido %1 excluído no cancelamento de pedidos").arg(numped);
    });
}

// A quote a workshop of either branch left, turned into an order at this station's cashier (its
// goods leave the order's own branch), now and then deleted in the cancelling window.
QString orcamento(Estacao &e, qint64 codcli)
{
    return e.conta.naVez([&] {
        const qint64 filialOrcamento = 1 + e.rng.bounded(2);
        // A pad or two, and now and then oil by the litre: the conversion and its delete sum
        // each product's items.
        Itens itens{{L::Pastilha, quantidadeSorteada(e, L::Pastilha, 2)}};
        if (e.rng.bounded(2))
            itens << std::pair<qint64, double>{L::Oleo, quantidadeSorteada(e, L::Oleo, 2)}
                  << std::pair<qint64, double>{L::Oleo, quantidadeSorteada(e, L::Oleo, 1)};
        const qint64 numped = abreVendaSeguida(e, codcli, filialOrcamento, itens, L::Carlos);
        e.db.execute(QStringLiteral("UPDATE pedido SET tipopedido = 'O' WHERE numped = ?"), {numped});
        transformaOrcamento(e.db, numped, filial(e));
        e.conta.convertido(numped);
        QString texto = QStringLiteral("orçamento %1 da filial %2 virou pedido").arg(numped).arg(filialOrcamento);
        if (e.rng.bounded(3) == 0) {
            if (!excluiPedidoNaoFaturado(e.db, numped, filial(e)))
                errada(QStringLiteral("o orçamento %1 que virou pedido não foi excluído").arg(numped));
            e.conta.pedidoExcluido(numped);
            texto += QStringLiteral(" e foi excluído");
        }
        return texto;
    });
}

// A transfer from the station's branch to the other: one or two items; then finished, finished
// after one item was removed, or left pending.
QString transferencia(Estacao &e)
{
    return e.conta.naVez([&] {
        const qint64 origem = filial(e), destino = 3 - origem;
        const qint64 cod = novaTransferencia(e.db, quemTransfere(e), QDateTime(e.hoje, QTime(10, 0)));
        salvaCabecalho(e.db, cod, QString::number(origem), QString::number(destino), QStringLiteral("PASSEIO"));
        e.conta.transferencia(cod, origem, destino);
        QList<qint64> itens;
        for (int n = 1 + int(e.rng.bounded(2)); n > 0; --n) {
            const qint64 codprod = produtoSorteado(e);
            const double qt = quantidadeSorteada(e, codprod, 3);
            insereItem(e.db, cod,
                       {QString::number(origem), QString::number(destino), QString::number(codprod), digitada(qt),
                        QString()},
                       quemTransfere(e));
            itens << e.db.scalar(QStringLiteral("SELECT MAX(coditem) FROM transfitens WHERE codtransferencia = ?"), {cod})
                         .toLongLong();
            e.conta.itemTransferencia(cod, itens.last(), codprod, qt);
        }
        switch (e.rng.bounded(4)) {
        case 0:
            return QStringLiteral("transferência %1 pendente").arg(cod);
        case 1:
            removeItem(e, itens.first());
            finaliza(e, cod);
            return QStringLiteral("transferência %1 finalizada sem o item %2").arg(cod).arg(itens.first());
        default:
            finaliza(e, cod);
            return QStringLiteral("transferência %1 finalizada").arg(cod);
        }
    });
}

// A pending transfer, of either branch: an item removed, or the whole finished.
QString transferenciaPendente(Estacao &e)
{
    return e.conta.naVez([&] {
        const qint64 cod = sorteia(e, QStringLiteral("SELECT codtransferencia chave FROM tabtransferencia"
                                                     " WHERE dtbaixa IS NULL"));
        if (!cod)
            return nada(e, QStringLiteral("nenhuma transferência pendente"));
        if (e.conta.finalizada(cod))
            errada(QStringLiteral("a transferência %1, finalizada pelo passeio, está pendente").arg(cod));
        const qint64 coditem = sorteia(e, QStringLiteral("SELECT coditem chave FROM transfitens WHERE codtransferencia = ?"),
                                       {cod});
        if (coditem && e.rng.bounded(2)) {
            removeItem(e, coditem);
            return QStringLiteral("item %1 removido da transferência %2").arg(coditem).arg(cod);
        }
        finaliza(e, cod);
        return QStringLiteral("transferência pendente %1 finalizada").arg(cod);
    });
}

// An item of a finished transfer: its removal must be refused, for its goods have moved. The
// refusal is the step going through.
QString itemDeTransferenciaFinalizada(Estacao &e)
{
    return e.conta.naVez([&] {
        const qint64 coditem = sorteia(e, QStringLiteral("SELECT coditem chave FROM transfitens WHERE baixado = 'S'"));
        if (!coditem)
            return nada(e, QStringLiteral("nenhuma transferência finalizada"));
        const std::optional<Row> item = e.db.row(
            QStringLiteral("SELECT coditem, codtransferencia, codprod FROM transfitens WHERE coditem = ?"), {coditem});
        const qint64 cod = item->integer(QStringLiteral("codtransferencia"));
        if (!e.conta.finalizada(cod))
            errada(QStringLiteral("a transferência %1 está finalizada, o passeio não a finalizou").arg(cod));
        deveRecusar([&] { excluiItem(e.db, item->integer(QStringLiteral("coditem"))); },
                    QStringLiteral("o item %1 (produto %2) da transferência finalizada %3 foi removido")
                        .arg(item->text(QStringLiteral("coditem")), item->text(QStringLiteral("codprod")))
                        .arg(cod));
        return QStringLiteral("remoção do item %1 da transferência finalizada %2 recusada")
            .arg(item->text(QStringLiteral("coditem")))
            .arg(cod);
    });
}

// The station's salesperson sells (a service order or a counter sale), the order is invoiced, now
// and then released for commission (a second release refused), and his commission paid: what the
// payment takes is what the account holds unpaid on invoiced orders. Then, while its pending total
// is still there, the invoicing is reversed, and every change of the order's window must be
// refused.
QString comissao(Estacao &e, qint64 codcli)
{
    return e.conta.naVez([&] {
        const qint64 vendedor = vendedorDe(e.usuario);
        const Itens itens = itensSorteados(e);
        const bool ordem = e.rng.bounded(2);
        const qint64 numped = ordem ? abreOrdem(e, codcli, itens, vendedor)
                                    : abreVendaSeguida(e, codcli, filial(e), itens, vendedor);
        e.conta.pedido(numped, codcli, valorDe(itens));
        const qint64 codrec = fatura(e, numped);
        QString texto = QStringLiteral("%1 %2 faturado")
                            .arg(ordem ? QStringLiteral("ordem de serviço") : QStringLiteral("venda"))
                            .arg(numped);
        if (e.rng.bounded(2)) {
            liberaPedidoComissao(e.db, numped, L::login(e.usuario), e.usuario);
            e.conta.liberado(numped);
            if (e.rng.bounded(2))
                deveRecusar([&] { liberaPedidoComissao(e.db, numped, L::login(e.usuario), e.usuario); },
                            QStringLiteral("o pedido %1 foi liberado para comissão duas vezes").arg(numped));
            texto += QStringLiteral(", liberado para comissão");
        }
        const Money esperado = e.conta.comissaoAPagar(vendedor);
        const Money pago = pagaComissao(e.db, vendedor, QStringLiteral("VENDEDOR"), QStringLiteral("1"));
        e.conta.comissaoPaga(vendedor);
        if (pago != esperado)
            errada(QStringLiteral("comissão paga ao vendedor %1: %2, o passeio esperava %3")
                       .arg(vendedor)
                       .arg(pago.toString(), esperado.toString()));
        texto += QStringLiteral(", comissão de %1 paga").arg(pago.toString());
        if (!codrec || !e.db.row(QStringLiteral("SELECT codrec FROM contasreceber WHERE codrec = ? AND parcela = '0'"
                                                " AND dtquitacao IS NULL"),
                                 {codrec}))
            return texto;
        verificaEstorno(e.db, numped, codrec);
        EstornarLancamento(e.db, numped, codrec);
        e.conta.estornado(codrec);
        alteracoesRecusadas(e, numped, *e.conta.itensDe(numped));
        return texto + QStringLiteral(", estornado; alterá-lo foi recusado");
    });
}

// Goods from the supplier received at the station's branch, as the receipt window takes them:
// oil by the litre in fractions (now and then in two items, which the save sums) and now and then
// pads; saved, and now and then saved again, which must be refused. The goods arrive at the
// station's branch.
QString entradaMercadorias(Estacao &e)
{
    const Usuario quem = quemTransfere(e);
    const qint64 numtransent = abreEntrada(e.db, quem, e.hoje);
    const NotaEntrada nota{numtransent, 10000 + e.passo, e.hoje.addDays(-1), L::Fornecedor};
    Itens itens{{L::Oleo, quantidadeSorteada(e, L::Oleo, 4)}};
    if (e.rng.bounded(2))
        itens << std::pair<qint64, double>{L::Oleo, quantidadeSorteada(e, L::Oleo, 2)};
    if (e.rng.bounded(2))
        itens << std::pair<qint64, double>{L::Pastilha, quantidadeSorteada(e, L::Pastilha, 3)};
    for (const auto &[codprod, qt] : itens)
        adicionaItemEntrada(e.db, nota,
                            {codprod, digitada(qt), QStringLiteral("12,00"), QString(), QString(), QString(), QString(),
                             QStringLiteral("1102")},
                            quem);
    const CabecalhoEntrada cabecalho{QStringLiteral("A"), QStringLiteral("1102"), QString(), QString(),
                                     QString(),           QString(),              QString()};
    salvaEntrada(e.db, nota, cabecalho, QString::number(filial(e)), quem);
    QStringList texto;
    for (const auto &[codprod, qt] : itens) {
        e.conta.estoque(filial(e), codprod, qt);
        texto << QStringLiteral("%1 de %2").arg(digitada(qt)).arg(codprod);
    }
    if (e.rng.bounded(3) == 0)
        deveRecusar([&] { salvaEntrada(e.db, nota, cabecalho, QString::number(filial(e)), quem); },
                    QStringLiteral("a nota de entrada %1 foi salva duas vezes").arg(numtransent));
    return QStringLiteral("nota de entrada %1 na filial %2: %3")
        .arg(numtransent)
        .arg(filial(e))
        .arg(texto.join(QStringLiteral(", ")));
}

// Pedro buys at the station's branch: oil by the litre in fractions (now and then in two items),
// now and then a filter, each 1,50 below its list price. The finish makes his voucher of the
// order's total and its paid payable, and the goods leave the station's branch; a second finish
// must be refused. In the account's turn, as every voucher is.
QString vendaFuncionario(Estacao &e)
{
    return e.conta.naVez([&] {
        const qint64 numped = abreVendaFunc(e.db, QString::number(e.usuario), e.hoje);
        Itens itens{{L::Oleo, quantidadeSorteada(e, L::Oleo, 3)}};
        if (e.rng.bounded(2))
            itens << std::pair<qint64, double>{L::Oleo, quantidadeSorteada(e, L::Oleo, 2)};
        if (e.rng.bounded(2))
            itens << std::pair<qint64, double>{L::Filtro, quantidadeSorteada(e, L::Filtro, 2)};
        Money total;
        for (const auto &[codprod, qt] : itens) {
            const Money preco = precoDe(codprod) - reais(150);
            incluiItemVendaFunc(e.db, {numped, QString::number(e.usuario), QString::number(L::Pedro),
                                       QString::number(codprod), digitada(qt), preco.toString(), e.hoje});
            total += preco.times(qt);
        }
        const QuemVendeFunc quem{QString::number(e.usuario), L::login(e.usuario), QString::number(filial(e))};
        finalizaVendaFunc(e.db, numped, quem);
        QStringList texto;
        for (const auto &[codprod, qt] : itens) {
            e.conta.estoque(filial(e), codprod, -qt);
            texto << QStringLiteral("%1 de %2").arg(digitada(qt)).arg(codprod);
        }
        e.conta.conta(total, total);
        // The voucher the finish made, named after the order.
        const QList<Row> vales =
            e.db.rows(QStringLiteral("SELECT codvale, valor FROM vale WHERE historico LIKE CONCAT('% REF. PEDIDO ', ?)"),
                      {numped});
        if (vales.size() != 1 || Money::fromDoubleCents(vales.first().number(QStringLiteral("valor"))) != total)
            errada(QStringLiteral("a venda a funcionário %1 de %2 deixou %3 vale(s) de %4")
                       .arg(numped)
                       .arg(total.toString())
                       .arg(vales.size())
                       .arg(vales.isEmpty() ? QString() : vales.first().text(QStringLiteral("valor"))));
        e.conta.vale(vales.first().integer(QStringLiteral("codvale")), total);
        if (e.rng.bounded(3) == 0)
            deveRecusar([&] { finalizaVendaFunc(e.db, numped, quem); },
                        QStringLiteral("a venda a funcionário %1 foi encerrada duas vezes").arg(numped));
        return QStringLiteral("venda a funcionário %1 de %2 na filial %3: %4")
            .arg(numped)
            .arg(total.toString())
            .arg(filial(e))
            .arg(texto.join(QStringLiteral(", ")));
    });
}

void preparaMovimentos(Database &db, ContaPasseio &conta)
{
    db.execute(QStringLiteral("INSERT INTO cadcontagerencial (codconta, descricao) VALUES (?, 'COMISSOES')"),
               {ContaComissao});
    db.execute(QStringLiteral("UPDATE cadparametos SET contacomissao = ?"), {ContaComissao});
    // Goods are received on the purchase account; an employee sale pays its voucher's payable on
    // account 2, as the vouchers are booked.
    db.execute(QStringLiteral("INSERT INTO cadcontagerencial (codconta, descricao) VALUES (?, 'COMPRA DE MERCADORIAS'),"
                              " (2, 'CONSUMO DA LOJA')"),
               {ContaCompra});
    db.execute(QStringLiteral("UPDATE cadparametos SET contcompramercadoria = ?"), {ContaCompra});
    for (qint64 f : vendedores)
        db.execute(QStringLiteral("INSERT INTO cadfunc (codfunc, nome, recebecomissao, tpcomissao, ativo)"
                                  " VALUES (?, ?, 'S', 'P', 'S')"),
                   {f, QStringLiteral("VENDEDOR %1").arg(f)});
    // Oil, sold by the litre in fractions (not marked whole), moves as the other goods do.
    db.execute(QStringLiteral("INSERT INTO cadprod (codprod, descricao, punit, revenda, qtestoque, TipoFracionamento)"
                               " VALUES (?, 'OLEO', 20, 'S', 0, 'FRACIONADO')"),
               {int(L::Oleo)});
    db.execute(QStringLiteral("UPDATE cadprod SET percomis = IF(codprod = ?, 10, 5)"), {int(L::Filtro)});
    // Each branch starts with a thousand of each product, so transfers have goods to send.
    for (qint64 codprod : {qint64(L::Filtro), qint64(L::Pastilha), qint64(L::Oleo)}) {
        for (qint64 f : {1, 2}) {
            db.execute(QStringLiteral("INSERT INTO estoquef (codfilial, codprod, qt, prunit) VALUES (?, ?, 1000, 0)"),
                       {f, codprod});
            conta.estoque(f, codprod, 1000);
        }
        db.execute(QStringLiteral("UPDATE cadprod SET qtestoque = 2000 WHERE codprod = ?"), {codprod});
    }
}
