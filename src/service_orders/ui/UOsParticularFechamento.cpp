// The editor's save, cancel, stock-out note and order discount.
#include "UOsParticular.h"

#include "Campos.h"
#include "ClienteOS.h"
#include "DadosComandaOS.h"
#include "ConsultaProdutos.h"
#include "Database.h"
#include "DataBr.h"
#include "DescontosOS.h"
#include "FechamentoOS.h"
#include "Janelas.h"
#include "OrdemServico.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"
#include "TextHelpers.h"
#include "UDescEspecial.h"
#include "ImpressaoTexto.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

qint64 filialDaSessao()
{
    return qMax<qint64>(1, SoNumeros(sessao().CodEmpresaAtual).toLongLong());
}

} // namespace

// Runs the close in a fixed order: write the header, run the save checks, apply the discount still
// pending, write the totals, ask for confirmation, then close the order. Each step returns early
// on refusal, so a later step never sees data the earlier one refused. After the close, the window
// reloads, prints, locks and offers the production queue.
void TfrmOsParticular::btnSalvarClick()
{
    if (!os.aberta())
        return;
    // Leaves item-editing mode first, so nothing afterwards treats the entry fields as a grid row
    // being changed.
    EditandoItem = false;
    Database &db = bancoDados();
    // A false return means the order was found closed elsewhere, and escreveNaOS has already
    // locked the window and dropped the order.
    if (!escreveNaOS([&] { os.grava(db); }))
        return;
    try {
        // A refusal naming "codcli" reopens the customer field, which qryItensPedidoAfterOpen
        // disables once the order has items.
        verificaSalvamentoOS(db, {os.NumOSAtual, edtCodCli->text(), os.valor(QStringLiteral("CodMoeda")),
                                  os.valor(QStringLiteral("CodForma"))});
    } catch (const Recusa &r) {
        r.mostra();
        if (r.campo == QLatin1String("codcli")) {
            edtCodCli->setEnabled(true);
            edtCodCli->setFocus();
        }
        return;
    }
    // The discount typed last (the bar's buttons take no focus, so its field may not have been
    // left) is stored and the totals follow it; a discount refused there stops the save, with
    // the field to mend.
    if (!(m_descontoPendente == DescontoPendente::Percentual ? edtPercDescExit() : edtDescsExit()))
        return;
    // The totals are written only after the discount has been stored, so they include it.
    if (!escreveNaOS([&] { os.gravaTotais(db); }))
        return;
    mostraItensETotais();
    // Declining here leaves the header, discount and totals written but the order still open.
    if (!prompts().question(QStringLiteral("Tem certeza de que quer encerrar essa OS?")))
        return;
    FechamentoOS f;
    f.numped = os.NumOSAtual;
    f.codcli = SoNumeros(edtCodCli->text()).toLongLong();
    // An empty technician field is passed as a null value rather than as 0.
    f.tecnico = edtCodfunc->text().trimmed().isEmpty() ? QVariant() : QVariant(SoNumeros(edtCodfunc->text()).toLongLong());
    f.qtAbertaPorItem = os.qtAbertaPorItem;
    try {
        // fechaOS may refuse with a Recusa. When that refusal names "vldesconto", focus goes to
        // the order's discount field.
        if (!escreveNaOS([&] { fechaOS(db, f); }))
            return;
    } catch (const Recusa &r) {
        r.mostra();
        if (r.campo == QLatin1String("vldesconto"))
            edtDescs->setFocus();
        return;
    }
    // Once closed, totals are reloaded from storage and the overdue-debts table is emptied.
    os.recarregaTotais(db);
    qryDebitosEmAtraso->setTabela(Tabela());
    mostraItensETotais();
    // Marked closed before printing and locking, so the item handlers that check os.encerrada
    // refuse from here on.
    os.encerrada = true;
    // The true flag prints the copy without values as well as the one with values.
    imprimeComandas(os.NumOSAtual, true);
    travaJanela();
    if (qryItensPedido->rowCount() > 0) {
        // Signals are blocked so setting the last item's code does not start the product look-up
        // wired to textChanged.
        const QSignalBlocker b(edtCodProd);
        edtCodProd->setText(qryItensPedido->valor(qryItensPedido->rowCount() - 1, QStringLiteral("codprod")).toString());
    }
    // The queue is offered only when the order has items, and the confirmation appears only if
    // ColocaFilaProducao returns true.
    if (qryItensPedido->rowCount() > 0 && prompts().question(QStringLiteral("Colocar \"OS\" na fila de produção?")) &&
        ColocaFilaProducao(db, os.NumOSAtual))
        prompts().info(QStringLiteral("\"OS\" colocada na fila de produção"));
    atualizaPainelMetasSeExibido();
}

// Builds one DadosComanda from the window's fields and the session, then prints a ticket with
// values and, on request, one without. Items come from memory for the current order; for any other
// number they are read from the database.
void TfrmOsParticular::imprimeComandas(qint64 numpedItens, bool semValoresTambem)
{
    Database &db = bancoDados();
    DadosComanda d;
    d.empresa = empresaDaComanda(db, sessao().qryEmpresa, filialDaSessao());
    d.usuario = sessao().UsuarioLogado;
    d.agora = QDateTime::currentDateTime();
    d.numped = os.NumOSAtual;
    d.dataPedido = lblDtPedido->text();
    d.cliente = clienteOS(db, edtCodCli->text(), true);
    d.placa = edtPlaca->text();
    d.chassi = edtChassi->text();
    d.marca = edtMarca->text();
    d.modelo = edtModelo->text();
    d.ano = edtAno->text();
    d.cor = edtCor->text();
    d.km = edtKm->text();
    d.itens = numpedItens == os.NumOSAtual ? os.itens() : itensOS(db, numpedItens);
    // The attendant, payment form and tender of the order itself.
    leNomesComanda(db, d, os.valor(QStringLiteral("codfunc")), os.valor(QStringLiteral("CodForma")),
                   os.valor(QStringLiteral("CodMoeda")));
    // With no totals, the three amount fields keep their defaults.
    if (os.total()) {
        d.totalBruto = os.total()->TotalReal;
        d.desconto = os.total()->Desconto;
        d.totalLiquido = os.total()->TotalLiquido;
    }
    QList<QStringList> documentos{MontaComandaValores(d)};
    if (semValoresTambem)
        documentos << MontaComandaSemValores(d);
    // Each document is printed separately, in order: the one with values first.
    for (const QStringList &linhas : std::as_const(documentos))
        imprimeTexto(this, linhas);
}

// Enables New and Exit and disables the listed entry widgets; widgets not listed keep their state.
// DBText12Click reads an enabled New button as "no order open".
void TfrmOsParticular::travaJanela()
{
    btnNovo->setEnabled(true);
    btnSair->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{
             btnSalvar, btnCancelar, btnInserir, btnPesquisar, btnPesquisaCliente, btnFunc, edtCodCli, edtCodProd, edtQTDE,
             edtCodfunc, edtUNIT, edtDtPrevisao, edtHrPrev, edtModelo, edtMarca, grpAtendimento, memObs, edtPercDesc, edtDescs,
             edtPlaca})
        w->setEnabled(false);
}

// Runs a write to the order and reports whether it went through. Only PedidoEncerrado is handled
// here: it is shown, the window is locked, the item grid and looked-up product are cleared, and
// the order is closed in memory. Any other exception, such as Recusa, reaches the caller.
bool TfrmOsParticular::escreveNaOS(const std::function<void()> &escrita)
{
    try {
        escrita();
        return true;
    } catch (const PedidoEncerrado &r) {
        r.mostra();
        travaJanela();
        qryItensPedido->setTabela(Tabela());
        qryProcuraItens.reset();
        os.fecha();
        return false;
    }
}

void TfrmOsParticular::btnCancelarClick()
{
    if (!os.aberta())
        return;
    if (!prompts().question(QStringLiteral("Tem certeza de que quer cancelar o pedido?"))) {
        // Declining moves the page control to tab 2 and writes nothing.
        PageControl1->setCurrentIndex(2);
        return;
    }
    if (!escreveNaOS([&] { cancelaOS(bancoDados(), os.NumOSAtual, filialDaSessao()); }))
        return;
    // Same clean-up as escreveNaOS performs for an order closed elsewhere, here after a successful
    // cancel.
    travaJanela();
    qryItensPedido->setTabela(Tabela());
    qryProcuraItens.reset();
    os.fecha();
    prompts().info(QStringLiteral("\"OS\" excluída com sucesso"));
}

// Records a shortage for the selected grid row's product, quantity and price, then hands off to
// the item delete. The note is written before the delete's own confirmation, so declining that
// question leaves the note written and the item in place.
void TfrmOsParticular::INFORMARFALTA2Click()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!os.aberta() || os.encerrada || !i.isValid())
        return;
    const Sessao &s = sessao();
    informaFalta(bancoDados(), {s.CodEmpresaAtual, s.CodUsuarioLogado, s.UsuarioLogado},
                 qryItensPedido->valor(i.row(), QStringLiteral("codprod")).toLongLong(),
                 qryItensPedido->valor(i.row(), QStringLiteral("qt")).toDouble(), SoNumeros(edtCodCli->text()).toLongLong(),
                 os.NumOSAtual, qryItensPedido->valor(i.row(), QStringLiteral("punit")));
    ExcluirItem2Click();
}

// Shows the percentage and value discounts stored on the order, not what was typed.
void TfrmOsParticular::mostraDescontos()
{
    edtPercDesc->setValor(Money::fromDouble(os.valor(QStringLiteral("percdesconto")).toDouble()));
    edtDescs->setValor(Money::fromDouble(os.valor(QStringLiteral("vldesconto")).toDouble()));
}

// Returns true with no order open. An empty field becomes "0" before reading, so clearing the
// field stores a zero discount.
bool TfrmOsParticular::edtDescsExit()
{
    m_descontoPendente = DescontoPendente::Nenhum;
    if (!os.aberta())
        return true;
    if (edtDescs->text().trimmed().isEmpty())
        edtDescs->setText(QStringLiteral("0"));
    const std::optional<TotaisOS> t = os.total();
    // Without items there is no total to measure it by: the logic stores none.
    RegraNumero regra = t ? regraValorDescontoOS(t->TotalReal) : regraDoCampo(edtDescs);
    return aplicaDesconto(edtDescs, regra, descontoPorValorOS);
}

bool TfrmOsParticular::edtPercDescExit()
{
    m_descontoPendente = DescontoPendente::Nenhum;
    if (!os.aberta())
        return true;
    if (edtPercDesc->text().trimmed().isEmpty())
        edtPercDesc->setText(QStringLiteral("0"));
    // The percentage always uses the field's own rule, whatever the total.
    return aplicaDesconto(edtPercDesc, regraDoCampo(edtPercDesc), descontoPorPercentualOS);
}

// Parses the field by the rule, writes the header, then calls the given store function with the
// number. A parse refusal writes nothing and keeps focus in the field. A refusal from the store is
// shown, but totals and both discount fields are still reloaded, so the screen shows what is
// stored. A closed order returns false without reloading.
bool TfrmOsParticular::aplicaDesconto(QLineEdit *campo, const RegraNumero &regra,
                                      std::optional<DescontoOS> (*grava)(Database &, qint64, Money))
{
    Money digitado;
    try {
        digitado = leNumero(campo->text(), regra);
    } catch (const Recusa &r) {
        // What was typed stays to be mended; nothing is written.
        r.mostra();
        campo->setFocus();
        return false;
    }
    Database &db = bancoDados();
    bool gravado = true;
    try {
        if (!escreveNaOS([&] {
                os.grava(db);
                grava(db, os.NumOSAtual, digitado);
            }))
            return false;
    } catch (const Recusa &r) {
        r.mostra();
        gravado = false;
    }
    os.recarregaTotais(db);
    mostraDescontos();
    mostraItensETotais();
    return gravado;
}

void TfrmOsParticular::DBText12Click()
{
    // An enabled New button means no order is open.
    if (btnNovo->isEnabled()) {
        prompts().warning(QStringLiteral("Rotina somente pode ser acessada se tiver um pedido aberto"));
        return;
    }
    const std::optional<TotaisOS> t = os.total();
    // Each amount is zero when the order has no totals yet, and an unreadable percentage is passed
    // as zero.
    TfrmDescEspecial janela(t ? t->TotalReal : Money(), t ? t->Desconto : Money(),
                            valorSeLegivel(edtPercDesc).value_or(Money()), t ? t->TotalLiquido : Money(), this);
    janela.exec();
    try {
        // The dialog's discount goes into the value field, which may refuse it.
        edtDescs->setValor(janela.desconto());
    } catch (const Recusa &r) {
        // The order keeps the discount it had.
        r.mostra();
        return;
    }
    // Applied as if the field had been left, through the same rule and store as a typed value.
    edtDescsExit();
}
