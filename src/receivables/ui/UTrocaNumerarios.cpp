/*
 * Builds and runs the exchange form that replaces the titles picked at the receivables desk with
 * new payment lines of the plan keyed by the order and kind 2. The constructor lays out the
 * fields, then takes the current title and the selection from contextoRecebimento(), reads their
 * sum and shows any plan already stored. Leaving the discount, bank-number or cheque field goes
 * through eventFilter. Choosing a currency opens its fields and arms Button1, which writes lines
 * with GeraParcelas. btnSairClick then closes untouched, drops an incomplete plan, or finalizes
 * the exchange, refreshes the desk and previews the receipt; m_total, the titles' sum less the
 * discount, is the target passed to every totaisPlano call.
 */
#include "UTrocaNumerarios.h"

#include "BaixaTitulo.h"
#include "Campos.h"
#include "CamposPlano.h"
#include "ConclusaoPlano.h"
#include "ContextoRecebimento.h"
#include "DataBr.h"
#include "Database.h"
#include "FormataMascara.h"
#include "LeiturasReceber.h"
#include "ModeloLista.h"
#include "ParcelasPlano.h"
#include "PesquisaTitulos.h"
#include "Portador.h"
#include "Prompts.h"
#include "ReciboTroca.h"
#include "Recusa.h"
#include "Sessao.h"
#include "TextHelpers.h"
#include "TrocaNumerarios.h"
#include "Visualizacao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Button1Click asks this once for each confirmation perguntasExcesso demands, and a single "no"
// drops the new line.
const QString perguntaExcesso = QStringLiteral("O valor das parcelas supera ou já iguala ao valor do pedido. Deseja continuar?");

// The session's company code, passed through SoNumeros and read as a number; text that doesn't
// parse gives 0, as QString::toLongLong does. It picks the parameters, goes into each new line and
// selects the receipt's company header.
qint64 filialDaSessao()
{
    return SoNumeros(sessao().CodEmpresaAtual).toLongLong();
}

} // namespace

TfrmTrocaNumerarios::TfrmTrocaNumerarios(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmTrocaNumerarios"));
    setWindowTitle(QStringLiteral("Troca de Numerários / Negociação"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    resize(900, 600);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnSair});
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &TfrmTrocaNumerarios::btnSairClick);

    // Every field made by this helper, like edtDesconto and the digit-only fields below, gets this
    // form as its event filter, so leaving the field reaches eventFilter.
    const auto campo = [this](const char *nome, const QString &texto, bool ativo = true) {
        auto *e = campoNomeado(Panel2, QString::fromLatin1(nome), texto, ativo);
        e->installEventFilter(this);
        return e;
    };
    lblCliente = rotuloNomeado(Panel2, QStringLiteral("lblCliente"));
    lblValor = rotuloNomeado(Panel2, QStringLiteral("lblValor"), QStringLiteral("0,00"));
    lblPedido = rotuloNomeado(Panel2, QStringLiteral("lblPedido"));
    edtDesconto = new CampoValor(regraDescontoGlobal(), Panel2);
    edtDesconto->setObjectName(QStringLiteral("edtDesconto"));
    edtDesconto->setText(QStringLiteral("0,00"));
    edtDesconto->installEventFilter(this);
    DBLookupComboBanco = new QComboBox(Panel2);
    DBLookupComboBanco->setObjectName(QStringLiteral("DBLookupComboBanco"));
    lblBanco = rotuloNomeado(Panel2, QStringLiteral("lblBanco"));
    // The label beside the bank combo mirrors the chosen account. activated fires only on a user's
    // choice, so the constructor sets the label by hand after choosing the default.
    connect(DBLookupComboBanco, &QComboBox::activated, this, [this] { lblBanco->setText(DBLookupComboBanco->currentText()); });

    edtParcela = campo("edtParcela", QStringLiteral("1"));
    DBLookupComboBox1 = new QComboBox(Panel2);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // Picking a currency runs DBLookupComboBox1CloseUp, which decides whether Adicionar can be
    // used.
    connect(DBLookupComboBox1, &QComboBox::activated, this, &TfrmTrocaNumerarios::DBLookupComboBox1CloseUp);
    edtVencimento = new QDateEdit(Panel2);
    edtVencimento->setObjectName(QStringLiteral("edtVencimento"));
    edtVencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtVencimento->setCalendarPopup(true);
    edtValor = new CampoValor(regraValorParcelar(), Panel2);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setText(QStringLiteral("0,00"));
    // Each Adicionar takes from 0 to 12 installments, and the count is reset to 1 after each line
    // is written.
    edtQtParcelas = new QSpinBox(Panel2);
    edtQtParcelas->setObjectName(QStringLiteral("edtQtParcelas"));
    edtQtParcelas->setRange(0, 12);
    edtQtParcelas->setValue(1);
    // Document, authorization, cheque, bank and "nosso número" start disabled; abreCamposMoeda
    // opens them to suit the chosen currency.
    edtDocumento = campo("edtDocumento", QStringLiteral("0"), false);
    edtAutorizacao = campo("edtAutorizacao", QStringLiteral("0"), false);
    // Cheque and bank numbers take digits only.
    const auto campoNumero = [this](const char *nome) {
        auto *e = new CampoNumero(Panel2);
        e->setObjectName(QString::fromLatin1(nome));
        e->setText(QStringLiteral("0"));
        e->setEnabled(false);
        e->installEventFilter(this);
        return e;
    };
    edtNumCheque = campoNumero("edtNumCheque");
    edtNumBanco = campoNumero("edtNumBanco");
    edtNossoNumero = campo("edtNossoNumero", QStringLiteral("0"), false);
    // Document and authorization are kept in upper case as they are typed.
    for (QLineEdit *e : {edtDocumento, edtAutorizacao})
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) { e->setText(t.toUpper()); });
    edtHistorico = campo("edtHistorico", QString());
    // The global history is read-only here and is filled from the current title in upper case.
    edtHistorico->setReadOnly(true);
    Button1 = new QPushButton(QStringLiteral("&Adicionar"), Panel2);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &TfrmTrocaNumerarios::Button1Click);
    lblValorParcelas = rotuloNomeado(Panel2, QStringLiteral("lblValorParcelas"), QStringLiteral("0,00"));
    lblQtde = rotuloNomeado(Panel2, QStringLiteral("lblQtde"), QStringLiteral("0"));
    lblSaldo = rotuloNomeado(Panel2, QStringLiteral("lblSaldo"), QStringLiteral("0,00"));
    for (QLabel *l : {lblValorParcelas, lblQtde, lblSaldo})
        l->setMinimumWidth(90);

    qryParcelas = modeloLinhasPlano(this);
    DBGrid1 = gradeDaLista(Panel2, qryParcelas, QStringLiteral("DBGrid1"));
    // The grid's right-click menu offers only the deletion of a line, handled by Excluir1Click.
    PopupMenu1 = new QMenu(DBGrid1);
    PopupMenu1->addAction(QStringLiteral("Excluir Lançamento"), this, &TfrmTrocaNumerarios::Excluir1Click)
        ->setObjectName(QStringLiteral("Excluir1"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    auto *topo = new QHBoxLayout;
    for (const auto &[texto, w] : {std::pair<QString, QWidget *>{QStringLiteral("Cliente:"), lblCliente},
                                   {QStringLiteral("Valor:"), lblValor},
                                   {QStringLiteral("Pedido:"), lblPedido},
                                   {QStringLiteral("DESC. GLOBAL:"), edtDesconto},
                                   {QStringLiteral("Banco/Caixa da Baixa:"), DBLookupComboBanco}}) {
        topo->addWidget(new QLabel(texto, Panel2));
        // Only the customer's name stretches; the other header values keep their natural width.
        topo->addWidget(w, w == lblCliente ? 1 : 0);
    }
    topo->addWidget(lblBanco);
    auto *entrada = new QGridLayout;
    const QList<std::pair<QString, QWidget *>> campos{{QStringLiteral("PARCELA"), edtParcela},
                                                      {QStringLiteral("MOEDA"), DBLookupComboBox1},
                                                      {QStringLiteral("VENCIMENTO"), edtVencimento},
                                                      {QStringLiteral("VALOR"), edtValor},
                                                      {QStringLiteral("QT.PARCELAS"), edtQtParcelas},
                                                      {QStringLiteral("Documento"), edtDocumento},
                                                      {QStringLiteral("Autorização"), edtAutorizacao},
                                                      {QStringLiteral("Nº Cheque:"), edtNumCheque},
                                                      {QStringLiteral("Nº Banco:"), edtNumBanco},
                                                      {QStringLiteral("Nosso Número:"), edtNossoNumero}};
    // Ten fields are laid out five to a row, each label above its field. Entry i goes to column i
    // % 5, with its label in row (i / 5) * 2 and its field one row below. For example, Nº Cheque
    // (i = 7) has its label in row 2, column 2 and its field in row 3.
    for (int i = 0; i < campos.size(); ++i) {
        entrada->addWidget(new QLabel(campos.at(i).first, Panel2), (i / 5) * 2, i % 5);
        entrada->addWidget(campos.at(i).second, (i / 5) * 2 + 1, i % 5);
    }
    auto *historico = new QHBoxLayout;
    historico->addWidget(new QLabel(QStringLiteral("Histórico Global:"), Panel2));
    historico->addWidget(edtHistorico, 1);
    historico->addWidget(Button1);
    auto *totais = new QHBoxLayout;
    totais->addWidget(new QLabel(QStringLiteral("Valor das Parcelas:"), Panel2));
    totais->addWidget(lblValorParcelas);
    totais->addWidget(new QLabel(QStringLiteral("Qtde de Parcelas:"), Panel2));
    totais->addWidget(lblQtde);
    totais->addWidget(new QLabel(QStringLiteral("Saldo a Parcelar:"), Panel2));
    totais->addWidget(lblSaldo);
    totais->addStretch(1);
    auto *v = new QVBoxLayout(Panel2);
    v->addLayout(topo);
    v->addLayout(entrada);
    v->addLayout(historico);
    v->addLayout(totais);
    v->addWidget(DBGrid1, 1);

    // Without a receivables context or a current title the form stays empty with its defaults, and
    // nothing is read from the database.
    const ContextoRecebimento *ctx = contextoRecebimento();
    if (!ctx || !ctx->tituloAtual)
        return;
    Database &db = bancoDados();
    // The current title and the chosen codes are held as this form's own values for the rest of
    // the exchange.
    m_atual = *ctx->tituloAtual;
    m_titulos = ctx->selecionados;
    m_numped = m_atual.integer(QStringLiteral("numped"));
    m_codcli = m_atual.integer(QStringLiteral("codcli"));
    m_parametros = parametrosFilial(db, filialDaSessao());
    for (const Row &b : contasPorNome(db))
        DBLookupComboBanco->addItem(b.text(QStringLiteral("banco")), b.integer(QStringLiteral("codbanco")));
    // The default settlement account comes from bancoDaBaixa. If the combo lacks that account,
    // findData returns -1 and nothing is selected.
    if (const std::optional<qint64> banco = bancoDaBaixa(db, m_parametros))
        DBLookupComboBanco->setCurrentIndex(DBLookupComboBanco->findData(*banco));
    lblBanco->setText(DBLookupComboBanco->currentText());
    carregaMoedas();
    // m_soma keeps the titles' own sum, and m_total starts equal to it until a discount is
    // accepted.
    m_soma = leTitulosTroca(db, m_titulos).soma;
    m_total = m_soma;
    mostraTotal();
    atualizaParcelas();
    // The next line number follows the lines already stored for this order; for example, 3 stored
    // lines give 4.
    edtParcela->setText(QString::number(m_linhas + 1));
    edtVencimento->setDate(hojeNoServidor(db));
    edtHistorico->setText(m_atual.text(QStringLiteral("historico")).toUpper());
}

// No currency is left chosen, so Adicionar refuses until one is picked.
void TfrmTrocaNumerarios::carregaMoedas()
{
    DBLookupComboBox1->clear();
    for (const Row &m : moedasPorNome(bancoDados()))
        DBLookupComboBox1->addItem(m.text(QStringLiteral("moeda")), m.integer(QStringLiteral("codmoeda")));
    DBLookupComboBox1->setCurrentIndex(-1);
}

// The header shows the customer, m_total with two decimals and the order number.
void TfrmTrocaNumerarios::mostraTotal()
{
    lblCliente->setText(m_atual.text(QStringLiteral("cliente")));
    lblValor->setText(FormataMascara(m_total, QStringLiteral("##,##0.00")));
    lblPedido->setText(QString::number(m_numped));
}

// Reloads the grid and the totals from the stored plan after a line is added or deleted and after
// the discount changes. m_linhas keeps the count for the next line number.
void TfrmTrocaNumerarios::atualizaParcelas()
{
    Database &db = bancoDados();
    // Plan kind 2 with the order number is the same key Button1Click and btnSairClick use, so all
    // three see the same lines.
    const Plano plano{m_numped, 2};
    qryParcelas->setTabela(tabelaLinhasPlano(db, plano));
    const TotaisPlano t = totaisPlano(db, plano, m_total);
    m_linhas = t.qtde;
    lblValorParcelas->setText(FormataMascara(t.soma, QStringLiteral("##,##0.00")));
    lblQtde->setText(QString::number(t.qtde));
    // With no line yet the balance shows 0,00, whatever totaisPlano reports for an empty plan.
    lblSaldo->setText(FormataMascara(t.qtde == 0 ? Money() : t.saldo, QStringLiteral("##,##0.00")));
    // The discount changes only while the exchange has no line.
    edtDesconto->setEnabled(t.qtde == 0);
}

// Acts only on the leave-field events that saidaDoCampo recognizes, coming from the fields that
// installed this filter; a blank cheque number is put back to 0.
bool TfrmTrocaNumerarios::eventFilter(QObject *objeto, QEvent *evento)
{
    if (saidaDoCampo(evento)) {
        if (objeto == edtDesconto)
            edtDescontoExit();
        else if (objeto == edtNumBanco)
            edtNumBancoExit();
        else if (objeto == edtNumCheque && edtNumCheque->text().trimmed().isEmpty())
            edtNumCheque->setText(QStringLiteral("0"));
    }
    // Each event is handed on to the base filter and its answer returned, so nothing is swallowed
    // here.
    return TfrmModelo::eventFilter(objeto, evento);
}

// A blank discount is read as 0. If totalTroca refuses, the message is shown, m_total and
// m_desconto keep their earlier values and false is returned.
bool TfrmTrocaNumerarios::edtDescontoExit()
{
    if (edtDesconto->text().trimmed().isEmpty())
        edtDesconto->setText(QStringLiteral("0"));
    try {
        // Checked against the titles' own sum, so a second discount replaces the first.
        m_total = totalTroca(m_soma, edtDesconto->valor());
        m_desconto = edtDesconto->valor();
    } catch (const Recusa &r) {
        r.mostra();
        return false;
    }
    // Only an accepted discount refreshes the header and recomputes the totals against the new
    // m_total.
    mostraTotal();
    atualizaParcelas();
    return true;
}

// Nothing happens while no currency is chosen.
void TfrmTrocaNumerarios::DBLookupComboBox1CloseUp()
{
    if (DBLookupComboBox1->currentIndex() < 0)
        return;
    Database &db = bancoDados();
    const Row moeda = moedaDoPlano(db, DBLookupComboBox1->currentData().toLongLong());
    const RegraMoeda &regra = regraMoeda(moeda.text(QStringLiteral("tipo")));
    try {
        // If the currency's rule refuses this customer, Adicionar stays disabled until a currency
        // passes; a currency that passes enables it.
        confereConsumidorConciliacao(db, regra, m_codcli);
        Button1->setEnabled(true);
    } catch (const Recusa &r) {
        r.mostra();
        Button1->setEnabled(false);
    }
    // The extra fields are opened or closed to suit the currency even when the check refused.
    abreCamposMoeda(regra, {edtDocumento, edtAutorizacao, edtNumCheque, edtNumBanco, edtNossoNumero});
}

// Button1Click uses this result to stop before writing a cheque line whose bank number didn't
// pass.
bool TfrmTrocaNumerarios::edtNumBancoExit()
{
    return confereBancoDigitado(this, edtNumBanco, Button1);
}

// Writes one entry into the plan. Every refusal, including a missing currency, is shown and leaves
// the fields as they were.
void TfrmTrocaNumerarios::Button1Click()
{
    Database &db = bancoDados();
    try {
        if (DBLookupComboBox1->currentIndex() < 0)
            throw Recusa(QStringLiteral("Escolha a moeda."), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
        const Row moeda = moedaDoPlano(db, DBLookupComboBox1->currentData().toLongLong());
        // For cheque currencies the bank number is checked again here, because the field may never
        // have lost focus; a false result stops without writing anything.
        if (regraMoeda(moeda.text(QStringLiteral("tipo"))).cheque && !edtNumBancoExit())
            return;
        EntradaPlano e;
        e.plano = Plano{m_numped, 2};
        e.codmoeda = moeda.integer(QStringLiteral("codmoeda"));
        e.valor = edtValor->valor();
        e.qt = edtQtParcelas->value();
        e.vencimento = edtVencimento->date();
        e.documento = edtDocumento->text();
        e.autorizacao = edtAutorizacao->text();
        e.NumCheque = edtNumCheque->text();
        e.NumBanco = edtNumBanco->text();
        e.NossoNumero = edtNossoNumero->text();
        // The settlement account, the branch and the customer go into each entry alongside the
        // currency fields.
        e.codbanco = DBLookupComboBanco->currentData().toLongLong();
        e.codfilial = filialDaSessao();
        e.codcli = m_codcli;
        // perguntasExcesso weighs the stored totals, the target and the new value, and returns how
        // many confirmations are needed; zero means the line is written straight away.
        const int perguntas = perguntasExcesso(totaisPlano(db, e.plano, m_total), m_total, e.valor);
        for (int i = 0; i < perguntas; ++i)
            if (!prompts().question(perguntaExcesso))
                return;
        // GeraParcelas writes the entry with its qt installments.
        GeraParcelas(db, e);
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    // After a write the form is made ready for the next line: one installment, refreshed totals,
    // the line number one higher and the due date a month later. Text that isn't a number counts
    // as 0 and gives 1. QDate::addMonths clamps the date, so 31/01 becomes the last day of
    // February.
    edtQtParcelas->setValue(1);
    atualizaParcelas();
    edtParcela->setText(QString::number(edtParcela->text().toInt() + 1));
    edtParcela->setFocus();
    edtVencimento->setDate(edtVencimento->date().addMonths(1));
}

// The totals are reloaded only when excluiLinhaDaGrade reports that a line was removed.
void TfrmTrocaNumerarios::Excluir1Click()
{
    if (excluiLinhaDaGrade(DBGrid1, qryParcelas))
        atualizaParcelas();
}

void TfrmTrocaNumerarios::btnSairClick()
{
    Database &db = bancoDados();
    const Plano plano{m_numped, 2};
    // How the form ends depends on the stored plan compared with m_total.
    const TotaisPlano t = totaisPlano(db, plano, m_total);
    if (t.qtde == 0) {
        // Nothing exchanged: the titles keep their amounts and no receipt prints.
        close();
        return;
    }
    bool aceitaCredito = false;
    // A negative balance means the lines exceed the target; continuing finalizes the exchange with
    // aceitaCredito set.
    if (t.saldo < Money()) {
        if (!prompts().question(QStringLiteral("O valor das parcelas supera ou já iguala ao valor do pedido. Deseja continuar e gerar crédito?")))
            return;
        aceitaCredito = true;
    } else if (t.saldo > Money()) {
        if (!prompts().question(QStringLiteral("Por favor informe o resto das parcelas, caso contrário excluirei todo o parcelamento."
                                               " Deseja realmente fechar esta rotina?")))
            return;
        excluiPlano(db, plano);
        close();
        return;
    }
    // Reached with a zero balance or an accepted credit. The exchange carries the titles, the
    // accepted discount and the settlement account chosen in the header.
    Troca troca;
    troca.numped = m_numped;
    troca.codcli = m_codcli;
    troca.codvendedor = m_atual.integer(QStringLiteral("CodVendedor"));
    troca.faturamentoAtual = m_atual.value(QStringLiteral("dtfaturamento")).toDate();
    troca.historico = edtHistorico->text();
    troca.codrecs = m_titulos;
    troca.desconto = m_desconto;
    troca.aceitaCredito = aceitaCredito;
    troca.conta = DBLookupComboBanco->currentData().toLongLong();
    troca.caixaAberto = quemBaixaDaSessao().caixaAberto;
    ResultadoTroca r;
    try {
        // If FinalizaTroca refuses, its message is shown and the form stays open with the plan
        // unchanged.
        r = FinalizaTroca(db, troca, quemConcluiDaSessao(), quemPortaDaSessao());
    } catch (const Recusa &e) {
        e.mostra();
        return;
    }
    // Warnings from a successful exchange are shown one by one before the receipt.
    for (const QString &aviso : std::as_const(r.avisos))
        prompts().warning(aviso);
    // The desk is asked to read its list again, with no key to return to.
    if (ContextoRecebimento *ctx = contextoRecebimento(); ctx && ctx->atualiza)
        ctx->atualiza(std::nullopt);
    // The receipt's header comes from the company of the session branch. Its value and orders come
    // from the finalization result, and its dates from the current title and the server.
    const Row empresa = empresaFilial(db, filialDaSessao());
    ReciboTroca recibo;
    recibo.impressoEm = QDateTime::currentDateTime();
    recibo.usuario = sessao().UsuarioLogado;
    recibo.faturamento = troca.faturamentoAtual;
    recibo.vencimento = m_atual.value(QStringLiteral("dtvencimento")).toDate();
    recibo.quitacao = hojeNoServidor(db);
    recibo.fantasia = empresa.text(QStringLiteral("fantasia"));
    recibo.endereco = empresa.text(QStringLiteral("endereco"));
    recibo.numero = empresa.text(QStringLiteral("numero"));
    recibo.cidade = empresa.text(QStringLiteral("cidade"));
    recibo.uf = empresa.text(QStringLiteral("uf"));
    recibo.bairro = empresa.text(QStringLiteral("bairro"));
    recibo.telefone = empresa.text(QStringLiteral("telefone"));
    recibo.cliente = m_atual.text(QStringLiteral("cliente"));
    recibo.valor = r.total;
    recibo.pedidos = r.pedidos;
    // The form closes before the preview opens, and the preview gets this form's parent rather
    // than the form itself.
    close();
    visualizaRelatorio(ImprimeRecibo(recibo), parentWidget());
}

#include "moc_UTrocaNumerarios.cpp"
