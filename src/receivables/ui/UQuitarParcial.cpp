/*
 * Runs the partial-payment window for one receivable title. The constructor fills the bank and
 * currency combos from the branch parameters and takes the desk's current title key into m_codrec;
 * mostraTitulo then shows its liquid value m_valor and the customer's open credits. Typing in
 * Edit1 redraws the remaining balance, while leaving the field or processing checks the amount
 * through recusaSaldoParcial and enables btnProcessar only for an accepted amount. Processing
 * sends a PedidoParcial to quitaParcial, hands the receipt to the desk, prints it and closes.
 * Using a credit instead rereads the title by key and closes when nothing is left to receive.
 */
#include "UQuitarParcial.h"

#include "BaixaTitulo.h"
#include "BancosBaixa.h"
#include "Campos.h"
#include "ContextoRecebimento.h"
#include "CreditosPlano.h"
#include "DataBr.h"
#include "Database.h"
#include "FormataMascara.h"
#include "ImprimeReciboTitulo.h"
#include "LeiturasReceber.h"
#include "PesquisaTitulos.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmQuitarParcial::TfrmQuitarParcial(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmQuitarParcial"));
    setWindowTitle(QStringLiteral("Quitar Parcial"));
    resize(680, 520);
    btnProcessar = botaoDaBarra(QStringLiteral("Processar"), QStringLiteral("btnProcessar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnProcessar, btnSair});
    setBotaoSair(btnSair);
    connect(btnProcessar, &QPushButton::clicked, this, &TfrmQuitarParcial::btnProcessarClick);
    // Leaving through Sair asks the desk to refresh at this title's key before the window closes.
    connect(btnSair, &QPushButton::clicked, this, [this] {
        if (ContextoRecebimento *ctx = contextoRecebimento(); ctx && ctx->atualiza)
            ctx->atualiza(m_codrec);
        close();
    });

    lblCliente = rotuloNomeado(Panel2, QStringLiteral("lblCliente"));
    lblVencimento = rotuloNomeado(Panel2, QStringLiteral("lblVencimento"));
    lblValor = rotuloNomeado(Panel2, QStringLiteral("lblValor"));
    lblMoeda = rotuloNomeado(Panel2, QStringLiteral("lblMoeda"));
    lblSaldo = rotuloNomeado(Panel2, QStringLiteral("lblSaldo"));
    lblBanco = rotuloNomeado(Panel2, QStringLiteral("lblBanco"));
    Edit1 = new CampoValor(regraValorRecebido(), Panel2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The filter lets leaving Edit1 run Edit1Exit, which enables or disables btnProcessar.
    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmQuitarParcial::Edit1Change);
    DBLookupComboBanco = new QComboBox(Panel2);
    cbxMoeda = new QComboBox(Panel2);
    qryCredito = new ModeloLista({{"dtlancamento", "LANÇAMENTO", 80},
                                  {"hrlancamento", "HORA", 60},
                                  {"NumPedOrig", "PEDIDO", 70},
                                  {"valor", "VALOR", 80, Qt::AlignRight | Qt::AlignVCenter},
                                  {"Historico", "HISTÓRICO", 200}},
                                 this);
    gridCreditos = gradeDaLista(Panel2, qryCredito, QStringLiteral("gridCreditos"));
    PopupCredito = new QMenu(gridCreditos);
    PopupCredito->addAction(QStringLiteral("Aproveitar Crédito"), this, &TfrmQuitarParcial::AproveitarCrdito1Click)
        ->setObjectName(QStringLiteral("AproveitarCrdito1"));
    gridCreditos->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gridCreditos, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupCredito->popup(gridCreditos->viewport()->mapToGlobal(p)); });

    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("CLIENTE:"), lblCliente);
    f->addRow(QStringLiteral("VENCIMENTO:"), lblVencimento);
    f->addRow(QStringLiteral("VALOR:"), lblValor);
    f->addRow(QStringLiteral("MOEDA:"), lblMoeda);
    f->addRow(QStringLiteral("VALOR RECEBIDO:"), Edit1);
    f->addRow(QStringLiteral("SALDO EM ABERTO:"), lblSaldo);
    f->addRow(QStringLiteral("MOEDA RECEBIMENTO:"), cbxMoeda);
    f->addRow(QStringLiteral("BANCO / CAIXA DA BAIXA:"), DBLookupComboBanco);
    f->addRow(QString(), lblBanco);
    auto *v = new QVBoxLayout(Panel2);
    v->addLayout(f);
    v->addWidget(new QLabel(QStringLiteral("CRÉDITOS EM ABERTO"), Panel2));
    v->addWidget(gridCreditos, 1);

    Database &db = bancoDados();
    const Row par = parametrosFilial(db, sessao().CodEmpresaAtual.toLongLong());
    preencheBancosBaixa(DBLookupComboBanco, db, par);
    lblBanco->setText(DBLookupComboBanco->currentText());
    connect(DBLookupComboBanco, &QComboBox::activated, this,
            [this] { lblBanco->setText(DBLookupComboBanco->currentText()); });
    for (const Row &m : moedasPorNome(db))
        cbxMoeda->addItem(m.text(QStringLiteral("moeda")), m.integer(QStringLiteral("codmoeda")));
    // The receipt currency defaults to the branch's moedadinheiro; when no item has that key,
    // findData gives -1 and no currency is selected.
    cbxMoeda->setCurrentIndex(cbxMoeda->findData(par.integer(QStringLiteral("moedadinheiro"))));
    // Only the opening takes the desk's current row; from then on the title is read by its key.
    if (const ContextoRecebimento *ctx = contextoRecebimento(); ctx && ctx->tituloAtual) {
        m_codrec = ctx->tituloAtual->integer(QStringLiteral("codrec"));
        mostraTitulo(*ctx->tituloAtual);
    }
}

void TfrmQuitarParcial::mostraTitulo(const Row &t)
{
    m_valor = Money::fromDoubleCents(t.number(QStringLiteral("vlliq")));
    lblCliente->setText(t.text(QStringLiteral("cliente")));
    lblVencimento->setText(DataBr::format(t.value(QStringLiteral("dtvencimento")).toDate()));
    lblValor->setText(FormataMascara(m_valor, QStringLiteral("##,##0.00")));
    lblMoeda->setText(t.text(QStringLiteral("moeda")));
    qryCredito->setTabela(creditosDoCliente(bancoDados(), t.integer(QStringLiteral("codcli"))));
    // Recomputes the balance label against the new m_valor, keeping any amount already typed.
    Edit1Change();
}

bool TfrmQuitarParcial::releTitulo(const QString &jaDito)
{
    const std::optional<Row> t = tituloPorChave(bancoDados(), m_codrec);
    QString motivo;
    // A missing title and a settled title get the same reason, and a title whose liquid value is
    // zero gets its own. An empty reason means the title can still be received and is redisplayed.
    if (!t || !t->isNull(QStringLiteral("dtquitacao")))
        motivo = tituloJaBaixado();
    else if (Money::fromDoubleCents(t->number(QStringLiteral("vlliq"))).isZero())
        motivo = QStringLiteral("Este título ficou com valor 0,00: não há mais nada a receber nele.");
    if (motivo.isEmpty()) {
        mostraTitulo(*t);
        return true;
    }
    // Clearing the key and disabling Processar means neither processing nor using a credit can run
    // again before the close, since both return early on a zero key.
    m_codrec = 0;
    btnProcessar->setEnabled(false);
    // jaDito holds a message already shown, for example a credit refusal, so the same text is not
    // shown twice.
    if (motivo != jaDito)
        prompts().info(motivo);
    close();
    return false;
}

void TfrmQuitarParcial::Edit1Change()
{
    // Text that cannot be read counts as nothing received, so the balance shows the full title
    // value.
    const Money recebido = valorSeLegivel(Edit1).value_or(Money());
    lblSaldo->setText((m_valor - recebido).toString());
}

bool TfrmQuitarParcial::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Edit1 && saidaDoCampo(evento))
        Edit1Exit();
    return TfrmModelo::eventFilter(objeto, evento);
}

bool TfrmQuitarParcial::Edit1Exit()
{
    const std::optional<Money> recebido = valorSeLegivel(Edit1);
    // The balance rule runs only on a readable amount. Unreadable text just disables Processar,
    // without a warning.
    const std::optional<QString> recusa = recebido ? recusaSaldoParcial(m_valor, *recebido) : std::nullopt;
    const bool saldoPositivo = recebido && !recusa;
    btnProcessar->setEnabled(saldoPositivo);
    if (recusa)
        prompts().warning(*recusa);
    return saldoPositivo;
}

void TfrmQuitarParcial::AproveitarCrdito1Click()
{
    const QModelIndex i = gridCreditos->currentIndex();
    if (!i.isValid() || m_codrec == 0)
        return;
    const Money credito = Money::fromDoubleCents(qryCredito->valor(i.row(), QStringLiteral("valor")).toDouble());
    // A credit larger than the title's value is refused before the user is asked anything.
    if (m_valor < credito) {
        prompts().warning(QStringLiteral("Crédito supera o valor do título"));
        return;
    }
    if (!prompts().question(QStringLiteral("Deseja aproveitar esse crédito?")))
        return;
    QString recusa;
    try {
        aproveitaCredito(bancoDados(), m_codrec, qryCredito->valor(i.row(), QStringLiteral("CodCred")).toLongLong(),
                         quemBaixaDaSessao());
    } catch (const Recusa &r) {
        r.mostra();
        // The refusal text is kept so releTitulo does not repeat it if the reread finds the same
        // reason.
        recusa = r.mensagem;
    }
    // The desk is refreshed and the title reread even after a refusal, since the window then shows
    // whatever state the database holds.
    if (ContextoRecebimento *ctx = contextoRecebimento(); ctx && ctx->atualiza)
        ctx->atualiza(m_codrec);
    releTitulo(recusa);
}

void TfrmQuitarParcial::btnProcessarClick()
{
    if (m_codrec == 0)
        return;
    const std::optional<Money> recebido = confereCampo(Edit1);
    // Both the field check and the balance rule must pass; Edit1Exit reruns the rule and warns
    // again on a refused amount.
    if (!recebido || !Edit1Exit())
        return;
    try {
        confereFuncionario(quemBaixaDaSessao());
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    if (!prompts().question(QStringLiteral("Deseja processar esse recebimento?")))
        return;
    PedidoParcial p;
    p.codrec = m_codrec;
    p.valorVisto = m_valor;
    p.recebido = *recebido;
    p.moedaRecebimento = cbxMoeda->currentData().toLongLong();
    // A bank is sent only when one is selected; otherwise p.banco keeps its default.
    if (DBLookupComboBanco->currentIndex() >= 0)
        p.banco = DBLookupComboBanco->currentData().toLongLong();
    ResultadoParcial r;
    try {
        r = quitaParcial(bancoDados(), p, quemBaixaDaSessao());
    } catch (const Recusa &recusa) {
        recusa.mostra();
        return;
    }
    ContextoRecebimento *ctx = contextoRecebimento();
    if (ctx) {
        ctx->recibo = r.recibo;
        if (ctx->atualiza)
            ctx->atualiza(std::nullopt);
    }
    ImprimeReciboTitulo(this, r.recibo);
    prompts().info(QStringLiteral("Operação concluída com sucesso!!!"));
    close();
}

#include "moc_UQuitarParcial.cpp"
