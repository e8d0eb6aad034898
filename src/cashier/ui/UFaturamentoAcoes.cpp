// The cashier window's invoicing and the actions on its lists: reversal, quote to order,
// conciliations, sorting by a title and the order ticket of a received row.
#include "UFaturamento.h"

#include "ComandaCaixa.h"
#include "Cupom.h"
#include "Database.h"
#include "Estorno.h"
#include "Faturamento.h"
#include "ImpressaoTexto.h"
#include "Janelas.h"
#include "Orcamento.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Separacao.h"
#include "Sessao.h"
#include "TextHelpers.h"
#include "Visualizacao.h"

#include <QDateTime>
#include <QHeaderView>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>

// Each list keeps its own sort string, in m_ordemPendentes or m_ordemAnaliticos. That string
// survives only until the list is loaded again. DBGrid2 and DBGrid4 must already exist, since
// their headers and signals are wired here.
void TfrmFaturamento::ligaAcoesFaturamento()
{
    PopupMenu1->addAction(QStringLiteral("Transformar ORÇAMENTO em PEDIDO"), this,
                          &TfrmFaturamento::ransformaroramentoempedido1Click);
    PopupMenu3->addAction(QStringLiteral("Conciliar Pedidos deste Cliente"), this,
                          &TfrmFaturamento::ConciliarPedidosdesteCliente1Click);
    PopupMenu3->addAction(QStringLiteral("Conciliar Pedidos Selecionados"), this,
                          &TfrmFaturamento::ConciliarPedidosSelecionados1Click);
    PopupMenu3->addAction(QStringLiteral("Estornar Lançamento"), this, &TfrmFaturamento::EstornarLanamento1Click);
    // Header sections must be clickable, or sectionClicked is never emitted and sorting by a title
    // cannot start.
    for (QTableView *grade : {DBGrid2, DBGrid4})
        grade->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmFaturamento::DBGrid2TitleClick);
    connect(DBGrid4->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmFaturamento::DBGrid4TitleClick);
    // A list read again comes in the query's own order.
    connect(qryContasAReceberPendentes, &QAbstractItemModel::modelReset, this, [this] {
        // ordena raises m_ordenando around its own setTabela. A reset caused by sorting therefore
        // keeps the sort string that was just computed. Only a real reload clears it, so the next
        // title click starts again from an empty order.
        if (!m_ordenando)
            m_ordemPendentes.clear();
    });
    connect(qryValoresAnaliticos, &QAbstractItemModel::modelReset, this, [this] {
        if (!m_ordenando)
            m_ordemAnaliticos.clear();
    });
    connect(DBGrid4, &QTableView::doubleClicked, this, &TfrmFaturamento::DBGrid4DblClick);
    DBGrid4->installEventFilter(this);
}

// Scans the pending rows in order and selects the first one whose numped matches. It returns false
// and leaves the selection alone when no row matches.
bool TfrmFaturamento::localizaPendente(qint64 numped)
{
    for (int i = 0; i < qryContasAReceberPendentes->rowCount(); ++i)
        if (qryContasAReceberPendentes->valor(i, QStringLiteral("numped")).toLongLong() == numped) {
            DBGrid2->setCurrentIndex(qryContasAReceberPendentes->index(i, 0));
            // Called directly after moving the selection, so that whatever follows the current
            // pending row is in step before the caller acts on it.
            pendenteAtualMudou();
            return true;
        }
    return false;
}

// Runs in a fixed order: check the selection, re-read and re-find the order, invoice, show the
// warnings, then follow the path the invoicing chose.
void TfrmFaturamento::btnGeraFaturamentoClick()
{
    if (!ctx().pedidoAtual) {
        prompts().warning(QStringLiteral("Selecione na lista o pedido a faturar."));
        return;
    }
    const qint64 numped = ctx().pedidoAtual->integer(QStringLiteral("numped"));
    // Stored before the re-read, and left set even when the order turns out to be gone from the
    // list.
    ctx().NumPedFaturando = numped;
    // The list read again first: an order another station invoiced or changed is not touched.
    releListaPedidos(true);
    if (!localizaPedido(numped)) {
        prompts().warning(QStringLiteral("O pedido %1 não está mais na lista de pedidos a faturar.").arg(numped));
        return;
    }
    ctx().NumPedSelecionado = QString::number(numped);
    Database &db = bancoDados();
    QuemFatura quem;
    quem.filial = filial();
    quem.codusur = SoNumeros(sessao().CodUsuarioLogado).toLongLong();
    quem.login = sessao().UsuarioLogado;
    quem.codCaixa = SoNumeros(sessao().CodCaixaUsuario).toLongLong();
    ResultadoFaturamento r;
    // A refusal is shown and ends the command, and none of the list refreshing below happens.
    try {
        r = ::btnGeraFaturamento(db, numped, quem);
    } catch (const Recusa &e) {
        e.mostra();
        return;
    }
    for (const QString &aviso : std::as_const(r.avisos))
        prompts().info(aviso);

    // The bonus path only refreshes the list and may queue the separation. Separation is skipped
    // when the order was already invoiced. It opens no pending tab, no payment plan and no lot
    // copy.
    if (r.plano.caminho == CaminhoFaturamento::Bonificacao) {
        releListaPedidos(true);
        if (!r.jaFaturado && separacaoLigada(db))
            EnfileiraSeparacao(db, numped);
        return;
    }
    removePendentesZerados(db);
    releListaPedidos(true);
    ctx().pedido = pedidoDoCaixa(db, numped);
    // If TabSheet3 is already current, setCurrentWidget changes nothing. The pending list is then
    // refreshed directly instead.
    if (PageControl1->currentWidget() != TabSheet3)
        PageControl1->setCurrentWidget(TabSheet3);
    else
        AtualizaListaPendentes();
    // The plan opens only on this order's own pending total, never on another row of the list.
    if (localizaPendente(numped))
        ParcelarPedido1Click();
    // Runs even when the order's pending row was not found and no plan was opened.
    copiaLoteDoPedido(db, numped);
    if (separacaoLigada(db))
        EnfileiraSeparacao(db, numped);
}

// The reversal needs a current pending row. If the bordero check answers true, the cashier must
// confirm it. A final confirmation and a non-empty list are also required. Both lists are re-read
// only after a reversal went through.
void TfrmFaturamento::EstornarLanamento1Click()
{
    if (!ctx().pendenteAtual)
        return;
    const qint64 numped = ctx().pendenteAtual->integer(QStringLiteral("numped"));
    const qint64 codrec = ctx().pendenteAtual->integer(QStringLiteral("codrec"));
    Database &db = bancoDados();
    try {
        if (verificaEstorno(db, numped, codrec) &&
            !prompts().question(QStringLiteral("Este pedido é um borderô, deseja continuar mesmo assim?")))
            return;
        if (!prompts().question(QStringLiteral("Deseja estorna o faturamento?")) ||
            qryContasAReceberPendentes->rowCount() == 0)
            return;
        EstornarLancamento(db, numped, codrec);
    } catch (const Recusa &e) {
        e.mostra();
        return;
    }
    releListaPedidos(false);
    releListaPendentes();
}

void TfrmFaturamento::ransformaroramentoempedido1Click()
{
    if (!ctx().pedidoAtual)
        return;
    const qint64 numped = ctx().pedidoAtual->integer(QStringLiteral("numped"));
    Database &db = bancoDados();
    try {
        const ConferenciaOrcamento c = confereOrcamento(db, numped, filial());
        // Missing stock is only shown as a report. The transformation below still runs.
        if (!c.faltas.isEmpty())
            visualizaRelatorio(::ImprimeFaltaEstoque(c, QDateTime::currentDateTime(), sessao().UsuarioLogado), this);
        transformaOrcamento(db, numped, filial());
    } catch (const Recusa &e) {
        e.mostra();
        // The list is re-read even on a refusal, so it shows whatever state the order was left in.
        releListaPedidos(true);
        return;
    }
    prompts().info(QStringLiteral("Pedido transformado com sucesso."));
    releListaPedidos(true);
}

void TfrmFaturamento::ConciliarPedidosdesteCliente1Click()
{
    if (!VerificaCaixaAnteriorAberto())
        return;
    if (!prompts().question(QStringLiteral("Deseja conciliar os pedidos deste cliente?")))
        return;
    abreJanela(QStringLiteral("TfrmParcelamentoConciliacao"), this);
}

void TfrmFaturamento::ConciliarPedidosSelecionados1Click()
{
    if (!VerificaCaixaAnteriorAberto())
        return;
    // Row numbers are sorted so the keys follow the grid's order, not the order of selection.
    // Selecting rows 5 and then 2 stores the keys of rows 2 and 5.
    QList<int> linhas;
    for (const QModelIndex &i : DBGrid2->selectionModel()->selectedRows())
        linhas.append(i.row());
    std::sort(linhas.begin(), linhas.end());
    // The keys are stored whenever at least one row is selected, even when the warning below then
    // stops the command. With no row selected, the earlier keys stay in the context.
    if (!linhas.isEmpty()) {
        QList<qint64> chaves;
        for (const int linha : std::as_const(linhas))
            chaves.append(qryContasAReceberPendentes->valor(linha, QStringLiteral("codrec")).toLongLong());
        contexto().CodRecSelecionados = chaves;
    }
    if (linhas.size() < 2) {
        prompts().warning(QStringLiteral("Não está selecionado mais de um lançamento para que possamos prosseguir."));
        return;
    }
    abreJanela(QStringLiteral("TfrmParcelamentoConciliacaoSelecionado"), this);
}

// Maps the clicked section to the list's field and asks proximaOrdem for the next sort string. A
// string ending in " DESC" sorts descending. An out-of-range section does nothing.
void TfrmFaturamento::ordena(QTableView *grade, ModeloLista *lista, QString &ordem, int coluna)
{
    if (coluna < 0 || coluna >= lista->colunas().size())
        return;
    const QString campo = lista->colunas().at(coluna).coluna;
    ordem = proximaOrdem(ordem, campo);
    m_ordenando = true;
    lista->setTabela(lista->tabela().ordenada(campo, ordem.endsWith(QLatin1String(" DESC"))));
    m_ordenando = false;
    // The old current row would now point at a different record, so the selection moves to the
    // first row.
    if (lista->rowCount() > 0)
        grade->setCurrentIndex(lista->index(0, 0));
}

void TfrmFaturamento::DBGrid2TitleClick(int coluna)
{
    ordena(DBGrid2, qryContasAReceberPendentes, m_ordemPendentes, coluna);
    // Only the pending grid needs this follow-up, because its current row feeds the actions on
    // that list.
    pendenteAtualMudou();
}

void TfrmFaturamento::DBGrid4TitleClick(int coluna)
{
    ordena(DBGrid4, qryValoresAnaliticos, m_ordemAnaliticos, coluna);
}

void TfrmFaturamento::DBGrid4DblClick()
{
    ImprimeComandaCaixa();
}

void TfrmFaturamento::ImprimeComandaCaixa()
{
    const QModelIndex atual = DBGrid4->currentIndex();
    if (!atual.isValid())
        return;
    const qint64 numped = qryValoresAnaliticos->valor(atual.row(), QStringLiteral("numped")).toLongLong();
    // The receipt width and font size are set on the shared print layout and stay that way after
    // printing.
    layoutImpressao().LarguraCupom = Cupom::LarguraCupomCaixa;
    layoutImpressao().TamanhoFonteImpressao = Cupom::TamanhoFonteImpressao;
    imprimeTexto(this, ::ImprimeComandaCaixa(carregaComanda(bancoDados(), numped), sessao().UsuarioLogado,
                                             QDateTime::currentDateTime()));
}
