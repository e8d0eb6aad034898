/*
 * Creates, edits and deletes standalone receivable titles, and prints receipts from the list. The
 * window moves between the states Parado, Novo, Escolhido and Edicao through mudaEstado, which
 * decides what can be typed and which buttons act. A title lives in m_titulo. mostraTitulo puts it
 * on screen, and tituloDigitado rebuilds it from the screen on top of m_titulo, so values that
 * have no field, such as codrec or codContaN4, survive until the save. Leaving the client,
 * account, bank, due date and order fields runs lookups through the event filter; the lookups may
 * open a search dialog and fill the description labels. The Listagem tab filters titles by one of
 * four criteria and loads one into the form on double click or Enter.
 */
#include "ULancamentoAvulsoContasReceber.h"

#include "Acoes.h"
#include "Campos.h"
#include "Componentes.h"
#include "DataBr.h"
#include "Prompts.h"
#include "Sessao.h"
#include "UProcAvulso.h"
#include "Visualizacao.h"

#include <QAction>
#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmLancamentoAvulsoContasReceber::TfrmLancamentoAvulsoContasReceber(QWidget *parent)
    : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmLancamentoAvulsoContasReceber"));
    setWindowTitle(QStringLiteral("Lancamento Avulso de Contas a Receber"));
    resize(860, 560);
    btnNovo = botaoDaBarra(QStringLiteral("Novo"), QStringLiteral("btnNovo"), Panel1);
    btnAlterar = botaoDaBarra(QStringLiteral("Editar"), QStringLiteral("btnAlterar"), Panel1);
    btnSalvar = botaoDaBarra(QStringLiteral("Salvar"), QStringLiteral("btnSalvar"), Panel1);
    btnCancelar = botaoDaBarra(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), Panel1);
    btnExcluir = botaoDaBarra(QStringLiteral("Excluir"), QStringLiteral("btnExcluir"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnNovo, btnAlterar, btnSalvar, btnCancelar, btnExcluir, btnSair});
    setBotaoSair(btnSair);
    connect(btnNovo, &QPushButton::clicked, this, &TfrmLancamentoAvulsoContasReceber::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmLancamentoAvulsoContasReceber::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmLancamentoAvulsoContasReceber::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmLancamentoAvulsoContasReceber::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmLancamentoAvulsoContasReceber::btnExcluirClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmLancamentoAvulsoContasReceber::btnSairClick);

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *dados = new QWidget(PageControl1);
    // Creates a numeric field on the data page with the given object name.
    const auto numero = [dados](const char *nome) {
        auto *c = new CampoNumero(dados);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    // Creates a text field with a length limit and forced upper case, for document-like codes.
    const auto texto = [dados](const char *nome, int limite) {
        auto *c = campoNomeado(dados, QString::fromLatin1(nome));
        c->setMaxLength(limite);
        FixaMaiusculas(c);
        return c;
    };
    edtCodCli = numero("edtCodCli");
    lblCliente = new QLabel(dados);
    edtValor = new CampoValor(regraValorAvulso(), dados);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtVencimento = new CampoData(dados);
    edtVencimento->setObjectName(QStringLiteral("edtVencimento"));
    chkContraApresentacao = new QCheckBox(QStringLiteral("Pgto. Contra Apresentação"), dados);
    cbxMoeda = new QComboBox(dados);
    cbxMoeda->setObjectName(QStringLiteral("cbxMoeda"));
    // The currency combo is filtered so that a mouse press reloads its list before it opens.
    cbxMoeda->installEventFilter(this);
    edtCodConta = numero("edtCodConta");
    lblConta = new QLabel(dados);
    edtOS = numero("edtOS");
    edtNumCheque = texto("edtNumCheque", 15);
    edtNumBanco = numero("edtNumBanco");
    // Bank numbers are limited to five characters on top of the numeric field's rules.
    edtNumBanco->setMaxLength(5);
    lblBanco = new QLabel(dados);
    edtNossoNumero = texto("edtNossoNumero", 50);
    edtDocumento = texto("edtDocumento", 50);
    edtHistorico = new QPlainTextEdit(dados);
    edtHistorico->setObjectName(QStringLiteral("edtHistorico"));
    auto *especie = new QGroupBox(QStringLiteral("Espécie Pagamento:"), dados);
    rbAVista = new QRadioButton(QStringLiteral("A Vista"), especie);
    rbAPrazo = new QRadioButton(QStringLiteral("A Prazo"), especie);
    auto *le = new QHBoxLayout(especie);
    le->addWidget(rbAVista);
    le->addWidget(rbAPrazo);
    cbxFilial = new QComboBox(dados);
    cbxFilial->setObjectName(QStringLiteral("cbxFilial"));
    chkVendedor = new QCheckBox(QStringLiteral("Código Vendedor"), dados);
    lblVendedor = new QLabel(QStringLiteral("Vendedor:"), dados);
    cbxVendedor = new QComboBox(dados);
    cbxVendedor->setObjectName(QStringLiteral("cbxVendedor"));
    // The seller label and combo stay hidden until "Código Vendedor" is checked. A seller is only
    // taken into the title while the box is checked.
    lblVendedor->hide();
    cbxVendedor->hide();
    connect(chkVendedor, &QCheckBox::toggled, this, [this](bool marcado) {
        lblVendedor->setVisible(marcado);
        cbxVendedor->setVisible(marcado);
    });
    // These fields get the focus highlight, and their focus-out events reach the event filter,
    // which runs the lookups.
    for (QWidget *c : std::initializer_list<QWidget *>{edtCodCli, edtValor, edtVencimento, edtCodConta, edtOS, edtNumCheque,
                                                        edtNumBanco, edtNossoNumero, edtDocumento, edtHistorico}) {
        DestacaFoco(c);
        c->installEventFilter(this);
    }

    auto *g = new QGridLayout(dados);
    int linha = 0;
    // Each call places a label in column 0, the field in column 1 and an optional companion widget
    // in column 2, then moves to the next row. Column 2 stretches to take the spare width.
    const auto poe = [&](const char *rotulo, QWidget *campo, QWidget *ao_lado = nullptr) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), dados), linha, 0);
        g->addWidget(campo, linha, 1);
        if (ao_lado)
            g->addWidget(ao_lado, linha, 2);
        ++linha;
    };
    poe("CÓD. CLIENTE:", edtCodCli, lblCliente);
    poe("VALOR:", edtValor);
    poe("VENCIMENTO:", edtVencimento, chkContraApresentacao);
    poe("Moeda:", cbxMoeda);
    poe("Conta Gerencial:", edtCodConta, lblConta);
    poe("COMANDA:", edtOS);
    poe("Nº CHEQUE:", edtNumCheque);
    poe("Nº BANCO:", edtNumBanco, lblBanco);
    poe("NOSSO NÚMERO:", edtNossoNumero);
    poe("DOCUMENTO:", edtDocumento);
    poe("HISTÓRICO:", edtHistorico);
    poe("Filial:", cbxFilial, especie);
    g->addWidget(chkVendedor, linha, 0);
    g->addWidget(lblVendedor, linha, 1);
    g->addWidget(cbxVendedor, linha, 2);
    g->setColumnStretch(2, 1);
    PageControl1->addTab(dados, QStringLiteral("Dados do Contas a Receber"));

    auto *listagem = new QWidget(PageControl1);
    lblPesquisa = new QLabel(rotuloFiltroAvulso(FiltroAvulso::Cliente), listagem);
    edtPesquisa = campoNomeado(listagem, QStringLiteral("edtPesquisa"));
    FixaMaiusculas(edtPesquisa);
    DestacaFoco(edtPesquisa);
    connect(edtPesquisa, &QLineEdit::textChanged, this, &TfrmLancamentoAvulsoContasReceber::releLista);
    auto *filtro = new QGroupBox(QStringLiteral("Filtro:"), listagem);
    auto *lf = new QHBoxLayout(filtro);
    rgFiltro = new QButtonGroup(this);
    // The buttons get ids 0 to 3 in the order of these labels, because each id is the group's size
    // before the button is added. The ids are cast directly to FiltroAvulso.
    for (const char *rotulo : {"Cliente", "Histórico", "Nº Cheque", "Nosso Número"}) {
        auto *b = new QRadioButton(QString::fromUtf8(rotulo), filtro);
        rgFiltro->addButton(b, int(rgFiltro->buttons().size()));
        lf->addWidget(b);
    }
    // The Cliente filter starts checked, matching the label set above.
    rgFiltro->button(0)->setChecked(true);
    connect(rgFiltro, &QButtonGroup::idClicked, this, [this](int id) {
        lblPesquisa->setText(rotuloFiltroAvulso(FiltroAvulso(id)));
        releLista();
    });
    qryLista = new ModeloLista({{"dtfaturamento", "Faturamento"},
                                {"dtvencimento", "Vencimento"},
                                {"numped", "Nº OS"},
                                {"codcli", "Código"},
                                {"cliente", "Cliente", 220},
                                {"vlliq", "Valor"},
                                {"historico", "Histórico"}},
                               this);
    DBGrid1 = gradeDaLista(listagem, qryLista, QStringLiteral("DBGrid1"));
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmLancamentoAvulsoContasReceber::DBGrid1DblClick);
    PopupMenu1 = new QMenu(this);
    connect(PopupMenu1->addAction(QStringLiteral("Emitir Recibo")), &QAction::triggered, this,
            &TfrmLancamentoAvulsoContasReceber::EmitirRecibo1Click);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    auto *ll = new QVBoxLayout(listagem);
    ll->addWidget(lblPesquisa);
    ll->addWidget(edtPesquisa);
    ll->addWidget(filtro);
    ll->addWidget(DBGrid1, 1);
    PageControl1->addTab(listagem, QStringLiteral("Listagem de Contas a Receber"));
    (new QVBoxLayout(Panel2))->addWidget(PageControl1);

    carregaMoedas();
    // The seller combo shows names and carries codfunc as item data, which tituloDigitado reads.
    for (const Row &f : vendedoresAvulso(bancoDados()))
        cbxVendedor->addItem(f.text(QStringLiteral("nome")), f.integer(QStringLiteral("codfunc")));
    // m_empresas and cbxFilial are filled in the same loop, so index i of the combo always names
    // row i of m_empresas. The receipt relies on this.
    m_empresas = empresasAvulso(bancoDados());
    for (const Row &e : m_empresas) {
        cbxFilial->addItem(e.text(QStringLiteral("fantasia")), e.integer(QStringLiteral("codempresa")));
        // The receipt company defaults to the session's current company. If none matches,
        // m_empresaRecibo keeps its initial value.
        if (e.text(QStringLiteral("codempresa")) == sessao().CodEmpresaAtual)
            m_empresaRecibo = int(cbxFilial->count()) - 1;
    }
    cbxFilial->setCurrentIndex(m_empresaRecibo);
    // Only a user's pick emits activated. The filial shown for a loaded title does not change the
    // receipt company; only the user's last choice in the combo does.
    connect(cbxFilial, &QComboBox::activated, this, [this](int i) { m_empresaRecibo = i; });
    // The list is filled once at start, using the default Cliente filter and empty search text.
    releLista();
    PageControl1->setCurrentIndex(0);
    mudaEstado(Estado::Parado);
}

void TfrmLancamentoAvulsoContasReceber::carregaMoedas()
{
    // The current choice is remembered by its code, so a reload keeps it when that currency still
    // exists. If it no longer exists, findData gives -1 and the combo shows nothing.
    const QVariant atual = cbxMoeda->currentData();
    cbxMoeda->clear();
    for (const Row &m : moedasAvulso(bancoDados()))
        cbxMoeda->addItem(m.text(QStringLiteral("moeda")), m.integer(QStringLiteral("codmoeda")));
    cbxMoeda->setCurrentIndex(cbxMoeda->findData(atual));
}

void TfrmLancamentoAvulsoContasReceber::mudaEstado(Estado estado)
{
    m_estado = estado;
    // The fields are typeable only in Novo and Edicao. Editar is enabled only in Escolhido, and
    // Excluir only in Edicao, so deleting takes a pick from the list, then Editar, then Excluir.
    // Sair is off while typing.
    const bool digitando = estado == Estado::Novo || estado == Estado::Edicao;
    for (QWidget *c : std::initializer_list<QWidget *>{edtCodCli, edtValor, edtVencimento, cbxMoeda, edtOS, edtNumCheque,
                                                        edtNumBanco, edtHistorico, edtNossoNumero, edtDocumento, rbAVista,
                                                        rbAPrazo, cbxFilial})
        c->setEnabled(digitando);
    btnNovo->setEnabled(!digitando);
    btnAlterar->setEnabled(estado == Estado::Escolhido);
    btnSalvar->setEnabled(digitando);
    btnCancelar->setEnabled(digitando);
    btnExcluir->setEnabled(estado == Estado::Edicao);
    btnSair->setEnabled(!digitando);
}

void TfrmLancamentoAvulsoContasReceber::limpa()
{
    // The title is reset to a default TituloAvulso and shown, which also clears the labels that
    // mostraTitulo fills.
    m_titulo = TituloAvulso();
    mostraTitulo(m_titulo);
    // Setting index -1 makes sure no currency stays selected, even if the default title's currency
    // code matches an item.
    cbxMoeda->setCurrentIndex(-1);
    lblCliente->clear();
    lblConta->clear();
    lblBanco->clear();
}

void TfrmLancamentoAvulsoContasReceber::mostraTitulo(const TituloAvulso &t)
{
    edtCodCli->setText(t.codcli);
    edtValor->setText(t.valor);
    edtVencimento->setText(t.dtvencimento);
    // A code missing from a combo gives -1 and leaves that combo empty.
    cbxMoeda->setCurrentIndex(cbxMoeda->findData(t.moeda));
    edtCodConta->setText(t.codconta);
    edtOS->setText(t.comanda);
    edtNumCheque->setText(t.numcheque);
    edtNumBanco->setText(t.numbanco);
    edtNossoNumero->setText(t.nossoNumero);
    edtDocumento->setText(t.documento);
    edtHistorico->setPlainText(t.historico);
    // "A" selects A Vista. Any other value, including an empty one, selects A Prazo.
    rbAVista->setChecked(t.formaPag == QLatin1String("A"));
    rbAPrazo->setChecked(t.formaPag != QLatin1String("A"));
    cbxFilial->setCurrentIndex(cbxFilial->findData(t.codfilial));
    cbxVendedor->setCurrentIndex(cbxVendedor->findData(t.codvendedor));
    // The account and bank labels are looked up again from the codes, and a code that is not found
    // shows an empty label.
    const auto conta = contaGerencialAvulso(bancoDados(), t.codconta);
    lblConta->setText(conta ? conta->text(QStringLiteral("descricao")) : QString());
    const auto banco = bancoAvulso(bancoDados(), t.numbanco);
    lblBanco->setText(banco ? banco->text(QStringLiteral("banco")) : QString());
}

TituloAvulso TfrmLancamentoAvulsoContasReceber::tituloDigitado() const
{
    // The rebuild starts from m_titulo, so values without a field on screen are kept.
    TituloAvulso t = m_titulo;
    t.codcli = edtCodCli->text();
    t.valor = edtValor->text();
    // An empty date field gives an empty due date instead of the field's raw text.
    t.dtvencimento = edtVencimento->vazio() ? QString() : edtVencimento->text();
    t.contraApresentacao = chkContraApresentacao->isChecked();
    t.codconta = edtCodConta->text();
    t.moedaMostrada = cbxMoeda->currentIndex() < 0 ? QString() : cbxMoeda->currentData().toString();
    // With no currency selected, the currency code in m_titulo is kept.
    if (cbxMoeda->currentIndex() >= 0)
        t.moeda = cbxMoeda->currentData().toLongLong();
    t.comanda = edtOS->text();
    t.numcheque = edtNumCheque->text();
    t.numbanco = edtNumBanco->text();
    t.nossoNumero = edtNossoNumero->text();
    t.documento = edtDocumento->text();
    t.historico = edtHistorico->toPlainText();
    t.formaPag = rbAVista->isChecked() ? QStringLiteral("A") : QStringLiteral("P");
    if (cbxFilial->currentIndex() >= 0)
        t.codfilial = cbxFilial->currentData().toLongLong();
    // With the seller box unchecked, the seller code in m_titulo is kept.
    if (chkVendedor->isChecked() && cbxVendedor->currentIndex() >= 0)
        t.codvendedor = cbxVendedor->currentData().toLongLong();
    return t;
}

void TfrmLancamentoAvulsoContasReceber::btnNovoClick()
{
    exigeDireito(sessao().QueryLogin, QStringLiteral("OpLancAvulsoContasRec"));
    // The form is cleared first, so leftovers of an earlier title do not show under the new one;
    // novoTituloAvulso then supplies the starting values.
    limpa();
    PageControl1->setCurrentIndex(0);
    m_titulo = novoTituloAvulso(bancoDados());
    mostraTitulo(m_titulo);
    mudaEstado(Estado::Novo);
    edtCodCli->setFocus();
}

void TfrmLancamentoAvulsoContasReceber::btnAlterarClick()
{
    mudaEstado(Estado::Edicao);
    PageControl1->setCurrentIndex(0);
}

void TfrmLancamentoAvulsoContasReceber::btnSalvarClick()
{
    // The right is checked again at save time, not only when Novo was pressed.
    exigeDireito(sessao().QueryLogin, QStringLiteral("OpLancAvulsoContasRec"));
    const TituloAvulso t = tituloDigitado();
    // The save records the person derived from the session and the user's cashier.
    QuemLancaAvulso quem{quemPortaDaSessao(), sessao().CodCaixaUsuario};
    try {
        salvaTituloAvulso(bancoDados(), t, quem);
    } catch (const Recusa &r) {
        r.mostra();
        // A check of what was typed (one that names its field) leaves the title to be corrected;
        // any other refusal (the user's employee code, a title no longer open) discards it.
        if (r.campo.isEmpty() && !recusaTituloAvulso(t)) {
            limpa();
            mudaEstado(Estado::Parado);
            releLista();
        }
        return;
    }
    // A successful save clears the form and reloads the list so the saved title shows up.
    limpa();
    mudaEstado(Estado::Parado);
    releLista();
}

void TfrmLancamentoAvulsoContasReceber::btnCancelarClick()
{
    limpa();
    // Cancelling discards the typed values without touching the database.
    mudaEstado(Estado::Parado);
}

void TfrmLancamentoAvulsoContasReceber::btnExcluirClick()
{
    // The confirmation comes before the right check.
    if (!prompts().question(QStringLiteral("Deseja realmente excluir este lançamento?")))
        return;
    exigeDireito(sessao().QueryLogin, QStringLiteral("OpLancAvulsoContasRec"));
    // The code is taken before limpa, because limpa replaces m_titulo with a default title.
    const qint64 codrec = m_titulo.codrec;
    limpa();
    mudaEstado(Estado::Parado);
    // The form is already cleared when the delete runs, so a refusal only shows its message. The
    // list is reloaded in both cases.
    try {
        excluiTituloAvulso(bancoDados(), codrec);
    } catch (const Recusa &r) {
        r.mostra();
    }
    releLista();
}

void TfrmLancamentoAvulsoContasReceber::btnSairClick()
{
    close();
}

void TfrmLancamentoAvulsoContasReceber::releLista()
{
    // checkedId() is -1 when no button is checked, and clamping it to 0 falls back to the first
    // filter. The first row is made current so that Enter and the receipt menu have a target.
    qryLista->setTabela(
        titulosAvulsos(bancoDados(), FiltroAvulso(std::max(0, rgFiltro->checkedId())), edtPesquisa->text()));
    if (qryLista->rowCount() > 0)
        DBGrid1->setCurrentIndex(qryLista->index(0, 0));
}

void TfrmLancamentoAvulsoContasReceber::DBGrid1DblClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    // A double click or Enter is ignored while typing, so typed values are not overwritten.
    if (!i.isValid() || m_estado == Estado::Novo || m_estado == Estado::Edicao)
        return;
    const auto t = leTituloAvulso(bancoDados(), qryLista->valor(i.row(), QStringLiteral("codrec")).toLongLong());
    // A title that can no longer be read, for example one deleted elsewhere, only refreshes the
    // list.
    if (!t) {
        releLista();
        return;
    }
    m_titulo = *t;
    mostraTitulo(m_titulo);
    // The client label is filled without opening a search, even when the stored client code is not
    // found.
    carregaCliente(false);
    PageControl1->setCurrentIndex(0);
    mudaEstado(Estado::Escolhido);
}

void TfrmLancamentoAvulsoContasReceber::EmitirRecibo1Click()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    // The receipt takes the client and net value from the grid row, not from the title loaded in
    // the form, and the company chosen through cbxFilial.
    const Row empresa = m_empresaRecibo >= 0 ? m_empresas.at(m_empresaRecibo) : Row();
    visualizaRelatorio(reciboTituloAvulso(qryLista->valor(i.row(), QStringLiteral("cliente")).toString(),
                                          Money::fromDouble(qryLista->valor(i.row(), QStringLiteral("vlliq")).toDouble()),
                                          empresa, QDate::currentDate()),
                       this);
}

void TfrmLancamentoAvulsoContasReceber::carregaCliente(bool procuraSeFaltar)
{
    // An empty code is replaced by "0" before the lookup.
    if (edtCodCli->text().trimmed().isEmpty())
        edtCodCli->setText(QStringLiteral("0"));
    auto c = clienteAvulso(bancoDados(), edtCodCli->text());
    // A client that is not found opens the search only when called for a field exit. Picking no
    // one leaves the label empty.
    if (!c && procuraSeFaltar) {
        TfrmProcClienteAvulso procura(this);
        procura.exec();
        if (procura.escolhido()) {
            edtCodCli->setText(QString::number(*procura.escolhido()));
            c = clienteAvulso(bancoDados(), edtCodCli->text());
        }
    }
    // The label reads, for example, "cliente - endereco, bairro - cidade/uf".
    lblCliente->setText(c ? QStringLiteral("%1 - %2, %3 - %4/%5")
                                .arg(c->text(QStringLiteral("cliente")), c->text(QStringLiteral("endereco")),
                                     c->text(QStringLiteral("bairro")), c->text(QStringLiteral("cidade")),
                                     c->text(QStringLiteral("uf")))
                          : QString());
}

void TfrmLancamentoAvulsoContasReceber::edtCodCliExit()
{
    carregaCliente(true);
}

void TfrmLancamentoAvulsoContasReceber::edtCodContaExit()
{
    if (edtCodConta->text().trimmed().isEmpty())
        edtCodConta->setText(QStringLiteral("0"));
    auto conta = contaGerencialAvulso(bancoDados(), edtCodConta->text());
    // Unlike client and bank, the account search opens only after the user says Yes.
    if (!conta && prompts().question(QStringLiteral("Não foi encontrada a conta gerencial desejada. Deseja procurar em uma lista?"))) {
        TfrmProcContaGerencial procura(this);
        procura.exec();
        if (procura.escolhido()) {
            edtCodConta->setText(QString::number(*procura.escolhido()));
            conta = contaGerencialAvulso(bancoDados(), edtCodConta->text());
            // Only an account picked from the search can change codContaN4, and only when it has
            // one. Otherwise the title keeps the value it had, and tituloDigitado carries it into
            // the save.
            const QString n4 = conta ? conta->text(QStringLiteral("codcontan4")) : QString();
            if (!n4.isEmpty())
                m_titulo.codContaN4 = n4;
        }
    }
    lblConta->setText(conta ? conta->text(QStringLiteral("descricao")) : QString());
}

void TfrmLancamentoAvulsoContasReceber::edtNumBancoExit()
{
    if (edtNumBanco->text().trimmed().isEmpty())
        edtNumBanco->setText(QStringLiteral("0"));
    auto banco = bancoAvulso(bancoDados(), edtNumBanco->text());
    // An unknown bank number opens the search at once, with no question. Picking nothing leaves
    // the label empty.
    if (!banco) {
        TfrmProcBanco11 procura(this);
        procura.exec();
        if (procura.escolhido()) {
            edtNumBanco->setText(QString::number(*procura.escolhido()));
            banco = bancoAvulso(bancoDados(), edtNumBanco->text());
        }
    }
    lblBanco->setText(banco ? banco->text(QStringLiteral("banco")) : QString());
}

void TfrmLancamentoAvulsoContasReceber::edtVencimentoExit()
{
    // A past due date only warns and is still accepted. Text that does not parse gives no warning.
    const auto data = DataBr::tryParse(edtVencimento->text().trimmed());
    if (data && *data < QDate::currentDate())
        prompts().warning(QStringLiteral("Esse vencimento está menor que a data atual."));
}

bool TfrmLancamentoAvulsoContasReceber::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter on the grid acts as a double click and is consumed, so the grid does not also move to
    // the next row.
    if (objeto == DBGrid1 && teclaEnter(evento)) {
        DBGrid1DblClick();
        return true;
    }
    // A field the window disables itself, on saving or cancelling, is not one the user leaves:
    // its check would run on the emptied field and open a search.
    if (evento->type() == QEvent::FocusOut && saidaDoCampo(evento) && static_cast<QWidget *>(objeto)->isEnabled()) {
        if (objeto == edtCodCli)
            edtCodCliExit();
        else if (objeto == edtCodConta)
            edtCodContaExit();
        else if (objeto == edtNumBanco)
            edtNumBancoExit();
        else if (objeto == edtVencimento)
            edtVencimentoExit();
        else if (objeto == edtOS && edtOS->text().trimmed().isEmpty())
            edtOS->setText(QStringLiteral("0"));
    }
    // The currency list is reloaded on each mouse press, before the popup opens, so currencies
    // added meanwhile appear. The press is still passed on, so the combo opens as usual.
    if (objeto == cbxMoeda && evento->type() == QEvent::MouseButtonPress)
        carregaMoedas();
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_ULancamentoAvulsoContasReceber.cpp"
