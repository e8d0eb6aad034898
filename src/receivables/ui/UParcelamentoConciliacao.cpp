/*
 * Builds and runs the two conciliation windows that share JanelaConciliacao. The constructor lays
 * out the widgets, picking one of two captions by mode, then reads the cashier's current pending
 * row and gathers either the selected pending totals or all of the customer's into m_conc and
 * m_total. Plan lines live in the database under Plano{m_conc.numped, 1}: Button1Click adds one
 * line, Excluir1Click removes one, and atualiza rereads lines, totals and credits after each
 * change. btnSairClick either discards an incomplete plan or hands the conciliation to
 * FinalizaConciliacao and refreshes the cashier's pending list.
 */
#include "UParcelamentoConciliacao.h"

#include "Campos.h"
#include "CamposPlano.h"
#include "ContextoCaixa.h"
#include "CreditosPlano.h"
#include "Database.h"
#include "FormataMascara.h"
#include "LeParametros.h"
#include "LeiturasReceber.h"
#include "ModeloLista.h"
#include "ParcelasPlano.h"
#include "PontosConciliacao.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"
#include "TextHelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// An absent parameters row becomes an empty Row, so callers read fields from it without handling
// the optional.
Row primeirosParametros(Database &db)
{
    return primeiraLinhaParametros(db).value_or(Row());
}

} // namespace

JanelaConciliacao::JanelaConciliacao(bool selecionados, QWidget *parent) : TfrmModelo(parent), m_selecionados(selecionados)
{
    setObjectName(selecionados ? QStringLiteral("frmParcelamentoConciliacaoSelecionado") : QStringLiteral("frmParcelamentoConciliacao"));
    setWindowTitle(selecionados ? QStringLiteral("Conciliação dos Pedidos Selecionados") : QStringLiteral("Parcelamento da Conciliação"));
    // Without the title-bar close button, the Sair button is the visible way out, and btnSairClick
    // settles or discards the plan before closing.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    resize(900, 620);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnSair});
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &JanelaConciliacao::btnSairClick);

    lblCliente = rotuloNomeado(Panel2, QStringLiteral("lblCliente"));
    lblValor = rotuloNomeado(Panel2, QStringLiteral("lblValor"), QStringLiteral("0,00"));
    lblPedido = rotuloNomeado(Panel2, QStringLiteral("lblPedido"));
    edtParcela = campoNomeado(Panel2, QStringLiteral("edtParcela"), QStringLiteral("1"));
    DBLookupComboBox1 = new QComboBox(Panel2);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // activated fires only on a user's pick, not on setCurrentIndex, so the reset to -1 in
    // carregaMoedas does not run the currency rules.
    connect(DBLookupComboBox1, &QComboBox::activated, this, &JanelaConciliacao::DBLookupComboBox1CloseUp);
    edtVencimento = new QDateEdit(Panel2);
    edtVencimento->setObjectName(QStringLiteral("edtVencimento"));
    edtVencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtVencimento->setCalendarPopup(true);
    edtValor = new CampoValor(regraValorParcelar(), Panel2);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    // The selected-orders window starts with an empty value field, while the customer window
    // starts at 0,00.
    edtValor->setText(selecionados ? QString() : QStringLiteral("0,00"));
    edtDocumento = campoNomeado(Panel2, QStringLiteral("edtDocumento"), QStringLiteral("0"), false);
    edtAutorizacao = campoNomeado(Panel2, QStringLiteral("edtAutorizacao"), QStringLiteral("0"), false);
    edtNumCheque = campoNomeado(Panel2, QStringLiteral("edtNumCheque"), QStringLiteral("0"), false);
    edtNumBanco = campoNomeado(Panel2, QStringLiteral("edtNumBanco"), QStringLiteral("0"), false);
    edtNossoNumero = campoNomeado(Panel2, QStringLiteral("edtNossoNumero"), QStringLiteral("0"), false);
    DBLookupComboBanco = new QComboBox(Panel2);
    DBLookupComboBanco->setObjectName(QStringLiteral("DBLookupComboBanco"));
    Button1 = new QPushButton(QStringLiteral("&Adicionar"), Panel2);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &JanelaConciliacao::Button1Click);
    lblValorParcelas = rotuloNomeado(Panel2, QStringLiteral("lblValorParcelas"), QStringLiteral("0,00"));
    lblQtde = rotuloNomeado(Panel2, QStringLiteral("lblQtde"), QStringLiteral("0"));
    lblSaldo = rotuloNomeado(Panel2, QStringLiteral("lblSaldo"), QStringLiteral("0,00"));
    for (QLabel *l : {lblValorParcelas, lblQtde, lblSaldo})
        l->setMinimumWidth(90);

    qryParcelas = modeloLinhasPlano(this);
    DBGrid1 = gradeDaLista(Panel2, qryParcelas, QStringLiteral("DBGrid1"));
    auto *menu = new QMenu(DBGrid1);
    menu->addAction(QStringLiteral("Excluir Lançamento"), this, &JanelaConciliacao::Excluir1Click)->setObjectName(QStringLiteral("Excluir1"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request position is in viewport coordinates for a table view, so it is mapped through
    // the viewport to place the menu under the cursor.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint &p) {
        menu->popup(DBGrid1->viewport()->mapToGlobal(p));
    });
    qryFormas = new ModeloLista({{"FormaPag", "FORMA", 120}, {"valor", "VALOR", 90, Qt::AlignRight | Qt::AlignVCenter}}, this);
    QTableView *gridFormas = gradeDaLista(Panel2, qryFormas, QStringLiteral("DBGrid2"));

    const QString cli = selecionados ? QStringLiteral("Cliente:") : QStringLiteral("CLIENTE");
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(cli, Panel2));
    topo->addWidget(lblCliente, 1);
    topo->addWidget(new QLabel(selecionados ? QStringLiteral("Valor:") : QStringLiteral("VALOR"), Panel2));
    topo->addWidget(lblValor);
    topo->addWidget(new QLabel(selecionados ? QStringLiteral("Pedido:") : QStringLiteral("PEDIDO"), Panel2));
    topo->addWidget(lblPedido);
    auto *entrada = new QGridLayout;
    const QList<std::pair<QString, QWidget *>> campos{
        {selecionados ? QStringLiteral("Parcela") : QStringLiteral("PARCELA"), edtParcela},
        {selecionados ? QStringLiteral("Moeda") : QStringLiteral("MOEDA"), DBLookupComboBox1},
        {selecionados ? QStringLiteral("Vencimento") : QStringLiteral("VENCIMENTO"), edtVencimento},
        {selecionados ? QStringLiteral("Valor") : QStringLiteral("VALOR"), edtValor},
        {selecionados ? QStringLiteral("Banco:") : QStringLiteral("BANCO/CAIXA"), DBLookupComboBanco},
        {selecionados ? QStringLiteral("Documento") : QStringLiteral("DOCUMENTO"), edtDocumento},
        {selecionados ? QStringLiteral("Autorização") : QStringLiteral("AUTORIZAÇÃO"), edtAutorizacao},
        {selecionados ? QStringLiteral("Nº Cheque:") : QStringLiteral("Nº CHEQUE"), edtNumCheque},
        {selecionados ? QStringLiteral("Nº Banco:") : QStringLiteral("Nº BANCO"), edtNumBanco},
        {selecionados ? QStringLiteral("Nosso Número:") : QStringLiteral("NOSSO NÚMERO"), edtNossoNumero}};
    // Five fields per row, each label one grid row above its field: field i=7 gets its label at
    // row (7/5)*2 = 2, column 7%5 = 2, and the field itself at row 3, column 2.
    for (int i = 0; i < campos.size(); ++i) {
        entrada->addWidget(new QLabel(campos.at(i).first, Panel2), (i / 5) * 2, i % 5);
        entrada->addWidget(campos.at(i).second, (i / 5) * 2 + 1, i % 5);
    }
    auto *totais = new QHBoxLayout;
    totais->addWidget(new QLabel(selecionados ? QStringLiteral("Valor das Parcelas:") : QStringLiteral("VALOR PARCELAS"), Panel2));
    totais->addWidget(lblValorParcelas);
    totais->addWidget(new QLabel(selecionados ? QStringLiteral("Qtde de Parcelas.:") : QStringLiteral("QT. PARCELAS"), Panel2));
    totais->addWidget(lblQtde);
    totais->addWidget(new QLabel(selecionados ? QStringLiteral("Saldo a Parcelar:") : QStringLiteral("SALDO PARCELAR"), Panel2));
    totais->addWidget(lblSaldo);
    totais->addStretch(1);
    totais->addWidget(Button1);
    auto *baixo = new QHBoxLayout;
    auto *formas = new QVBoxLayout;
    formas->addWidget(new QLabel(selecionados ? QStringLiteral("Forma de Pagamento do Pedido") : QStringLiteral("FORMA DE PAGAMENTO DO PEDIDO"), Panel2));
    formas->addWidget(gridFormas);
    baixo->addLayout(formas);
    // Credits exist only in the customer window; in the selected window qryCredito stays null, and
    // atualiza tests it before use.
    if (!selecionados) {
        qryCredito = new ModeloLista({{"dtlancamento", "LANÇAMENTO", 80},
                                      {"hrlancamento", "HORA", 60},
                                      {"NumPedOrig", "PEDIDO", 70},
                                      {"valor", "VALOR", 80, Qt::AlignRight | Qt::AlignVCenter},
                                      {"Historico", "HISTÓRICO", 200}},
                                     this);
        gridCreditos = gradeDaLista(Panel2, qryCredito, QStringLiteral("gridCreditos"));
        auto *popup = new QMenu(gridCreditos);
        popup->addAction(QStringLiteral("Aproveitar Crédito"), this, &JanelaConciliacao::AproveitarCrdito1Click)
            ->setObjectName(QStringLiteral("AproveitarCrdito1"));
        gridCreditos->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(gridCreditos, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint &p) {
            popup->popup(gridCreditos->viewport()->mapToGlobal(p));
        });
        auto *creditos = new QVBoxLayout;
        creditos->addWidget(new QLabel(QStringLiteral("CRÉDITOS CONCEDIDOS"), Panel2));
        creditos->addWidget(gridCreditos);
        baixo->addLayout(creditos, 1);
    }
    auto *v = new QVBoxLayout(Panel2);
    v->addLayout(topo);
    v->addLayout(entrada);
    v->addLayout(totais);
    v->addWidget(DBGrid1, 2);
    v->addLayout(baixo, 1);

    const auto &caixa = contexto().caixa;
    // Without a cashier context or a current pending row, the window stays empty: m_conc, m_total,
    // the combos and the grids keep their defaults.
    if (!caixa || !caixa->pendenteAtual)
        return;
    Database &db = bancoDados();
    m_atual = *caixa->pendenteAtual;
    const PendentesConciliacao p = selecionados ? pendentesSelecionados(db, contexto().CodRecSelecionados)
                                                : pendentesDoCliente(db, m_atual.integer(QStringLiteral("codcli")));
    m_conc = conciliacaoDe(m_atual, p);
    m_total = p.total;
    // The 365-day points balance is read only for selected orders, the one mode whose Button1Click
    // checks points.
    if (selecionados)
        m_saldoPontos = saldoPontos365(db, m_conc.codcli);
    const Tabela contas = contasDoPlano(db);
    for (int i = 0; i < contas.tamanho(); ++i)
        DBLookupComboBanco->addItem(contas.valor(i, QStringLiteral("banco")).toString(),
                                    contas.valor(i, QStringLiteral("codbanco")).toLongLong());
    // Preselects the bank whose key is 1; when no item has that key, findData returns -1 and
    // std::max turns it into the first item.
    DBLookupComboBanco->setCurrentIndex(std::max(0, DBLookupComboBanco->findData(1)));
    carregaMoedas();
    // With no orders in the conciliation, the payment-forms grid keeps its empty model.
    if (!m_conc.pedidos.isEmpty())
        qryFormas->setTabela(formasDosPedidos(db, m_conc.pedidos));
    lblCliente->setText(m_atual.text(QStringLiteral("cliente")));
    lblPedido->setText(QString::number(m_conc.numped));
    atualiza();
    // The next parcel number follows the lines already stored: two existing lines make the field
    // read 3.
    edtParcela->setText(QString::number(qryParcelas->rowCount() + 1));
    edtVencimento->setDate(hojeNoServidor(db));
}

bool JanelaConciliacao::consumidor() const
{
    // The customer counts as the consumer when its key equals CodCliConsumidor in the first
    // parameters row.
    return m_conc.codcli == primeirosParametros(bancoDados()).integer(QStringLiteral("CodCliConsumidor"));
}

void JanelaConciliacao::carregaMoedas()
{
    Database &db = bancoDados();
    // A customer other than the consumer always gets every currency. The consumer gets every
    // currency only in the selected window, and only when conciliacaoTodasMoedas accepts the first
    // company row; otherwise the reduced list is loaded.
    const bool todas = !consumidor() ||
                       (m_selecionados && conciliacaoTodasMoedas(primeiraEmpresa(db).value_or(Row()), cnpjConciliacaoTodasMoedas()));
    DBLookupComboBox1->clear();
    for (const Row &m : moedasDaConciliacao(db, todas))
        DBLookupComboBox1->addItem(m.text(QStringLiteral("moeda")), m.integer(QStringLiteral("codmoeda")));
    // No currency is preselected, so Button1Click refuses to add a line until the user picks one.
    DBLookupComboBox1->setCurrentIndex(-1);
}

void JanelaConciliacao::atualiza()
{
    Database &db = bancoDados();
    // The plan key {numped, 1} must match the one used by Button1Click and btnSairClick, or the
    // window would show and settle different lines.
    const Plano plano{m_conc.numped, 1};
    qryParcelas->setTabela(tabelaLinhasPlano(db, plano));
    const TotaisPlano t = totaisPlano(db, plano, m_total);
    lblValor->setText(FormataMascara(m_total, QStringLiteral("##,##0.00")));
    lblValorParcelas->setText(FormataMascara(t.soma, QStringLiteral("##,##0.00")));
    lblQtde->setText(QString::number(t.qtde));
    // With no lines yet, the balance shows 0,00 instead of the full pending total.
    lblSaldo->setText(FormataMascara(t.qtde == 0 ? Money() : t.saldo, QStringLiteral("##,##0.00")));
    if (qryCredito)
        qryCredito->setTabela(creditosDoCliente(db, m_conc.codcli));
}

void JanelaConciliacao::DBLookupComboBox1CloseUp()
{
    if (DBLookupComboBox1->currentIndex() < 0)
        return;
    Database &db = bancoDados();
    const RegraMoeda &regra = regraMoeda(moedaDoPlano(db, DBLookupComboBox1->currentData().toLongLong()).text(QStringLiteral("tipo")));
    // The consumer check decides whether Button1 may add lines: a refusal disables it until
    // another currency passes. The field and date rules below still apply either way.
    try {
        confereConsumidorConciliacao(db, regra, m_conc.codcli);
        Button1->setEnabled(true);
    } catch (const Recusa &r) {
        r.mostra();
        Button1->setEnabled(false);
    }
    abreCamposMoeda(regra, {edtDocumento, edtAutorizacao, edtNumCheque, edtNumBanco, edtNossoNumero});
    // A currency whose due date is fixed to today forces the server date and locks the date field.
    // Any other currency unlocks it.
    const bool hoje = regra.vencimento == RegraMoeda::Vencimento::HojeFixo;
    if (hoje)
        edtVencimento->setDate(hojeNoServidor(db));
    edtVencimento->setEnabled(!hoje);
}

void JanelaConciliacao::Button1Click()
{
    Database &db = bancoDados();
    const Plano plano{m_conc.numped, 1};
    try {
        if (DBLookupComboBox1->currentIndex() < 0)
            throw Recusa(QStringLiteral("Escolha a moeda."), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
        const Row moeda = moedaDoPlano(db, DBLookupComboBox1->currentData().toLongLong());
        const QString tipo = moeda.text(QStringLiteral("tipo"));
        if (regraMoeda(tipo).cheque && !confereBancoDigitado(this, edtNumBanco, Button1))
            return;
        const Money valor = edtValor->valor();
        // Only the selected window checks points. It passes the parameter limit, the points
        // already in this plan and the customer's 365-day balance, together with the tender type,
        // the total and the typed value.
        if (m_selecionados)
            VerificaPontosCRM({Money::fromDouble(primeirosParametros(db).number(QStringLiteral("limiteMaxParaTroca"))),
                               pontosNoPlano(db, m_conc.numped), m_saldoPontos},
                              tipo, m_total, valor);
        // perguntasExcesso yields how many confirmations this value needs, and every one must be
        // answered yes. A single no returns before anything is inserted.
        const int perguntas = perguntasExcesso(totaisPlano(db, plano, m_total), m_total, valor);
        const QString pergunta = m_selecionados
                                     ? QStringLiteral("O valor das parcelas supera ou já iguala ao valor do pedido.")
                                     : QStringLiteral("O valor das parcelas supera ou já iguala ao valor do pedido. Deseja continuar para gerar crédito?");
        for (int i = 0; i < perguntas; ++i)
            if (!prompts().question(pergunta))
                return;
        LinhaPlano l;
        l.parcela = static_cast<int>(SoNumeros(edtParcela->text()).toLongLong());
        l.dtvencimento = edtVencimento->date();
        l.codmoeda = moeda.integer(QStringLiteral("codmoeda"));
        l.forma = DBLookupComboBox1->currentText();
        l.valor = valor;
        l.documento = edtDocumento->text();
        l.autorizacao = edtAutorizacao->text();
        l.NumCheque = edtNumCheque->text();
        l.NumBanco = edtNumBanco->text();
        l.NossoNumero = edtNossoNumero->text();
        l.codbanco = DBLookupComboBanco->currentData().toLongLong();
        // One line a click, as typed: no split and no shift off a Sunday.
        insereLinhasPlano(db, plano, {l});
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    // Only a successful insert reaches here; a refusal returns above, leaving the fields as typed
    // for correction.
    atualiza();
    // Increments the field's own text rather than recounting rows: "3" becomes "4", and
    // non-numeric text reads as 0 and becomes "1".
    edtParcela->setText(QString::number(edtParcela->text().toInt() + 1));
    edtParcela->setFocus();
    // A cash or points line is always due today; the next line of another tender a month later.
    if (edtVencimento->isEnabled())
        edtVencimento->setDate(edtVencimento->date().addMonths(1));
    else
        edtVencimento->setDate(hojeNoServidor(bancoDados()));
}

void JanelaConciliacao::Excluir1Click()
{
    // The lists and totals are reread only when a line was actually deleted.
    if (excluiLinhaDaGrade(DBGrid1, qryParcelas))
        atualiza();
}

void JanelaConciliacao::AproveitarCrdito1Click()
{
    // The credit grid exists only in the customer window, and a row must be current before the
    // question is asked.
    if (!gridCreditos || !gridCreditos->currentIndex().isValid())
        return;
    const int linha = gridCreditos->currentIndex().row();
    if (!prompts().question(QStringLiteral("Deseja aproveitar esse crédito?")))
        return;
    Database &db = bancoDados();
    try {
        aproveitaCreditoConciliacao(db, m_conc, m_atual.integer(QStringLiteral("codrec")),
                                    qryCredito->valor(linha, QStringLiteral("CodCred")).toLongLong(), quemConcluiDaSessao());
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    // Applying a credit changes what the customer owes, so the total is recomputed from the
    // customer's pending totals before atualiza redraws.
    m_total = pendentesDoCliente(db, m_conc.codcli).total;
    atualiza();
    if (auto &caixa = contexto().caixa; caixa && caixa->atualizaPendentes)
        caixa->atualizaPendentes();
}

void JanelaConciliacao::btnSairClick()
{
    Database &db = bancoDados();
    const Plano plano{m_conc.numped, 1};
    const TotaisPlano t = totaisPlano(db, plano, m_total);
    // With no lines, the window closes without touching the database.
    if (t.qtde == 0) {
        close();
        return;
    }
    // The credit flag is set on a copy, so a refused FinalizaConciliacao leaves m_conc as captured
    // at opening.
    Conciliacao c = m_conc;
    // A negative balance means the lines exceed the total. The surplus becomes credit only after
    // the user confirms; declining keeps the window open.
    if (t.saldo < Money()) {
        if (!prompts().question(QStringLiteral("O valor das parcelas supera ou já iguala ao valor do pedido. Deseja continuar e gerar crédito?")))
            return;
        c.aceitaCredito = true;
    } else if (t.saldo > Money()) {
        if (!prompts().question(QStringLiteral("Por favor informe o resto das parcelas, caso contrário excluirei todo o parcelamento."
                                               " Deseja realmente fechar esta rotina?")))
            return;
        excluiPlano(db, plano);
        close();
        return;
    }
    ResultadoConclusao r;
    try {
        // A refusal keeps the window and the stored plan as they are, so the user can adjust and
        // try again.
        r = FinalizaConciliacao(db, c, quemConcluiDaSessao());
    } catch (const Recusa &e) {
        e.mostra();
        return;
    }
    // Warnings from a successful conclusion are shown one at a time before the cashier's list is
    // refreshed.
    for (const QString &aviso : std::as_const(r.avisos))
        prompts().warning(aviso);
    if (auto &caixa = contexto().caixa; caixa && caixa->atualizaPendentes)
        caixa->atualizaPendentes();
    close();
}

#include "moc_UParcelamentoConciliacao.cpp"
