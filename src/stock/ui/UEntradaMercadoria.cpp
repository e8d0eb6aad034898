/*
 * Goods-receipt window for supplier invoices, plus three pick-list dialogs it opens.
 * TfrmEntradaMercadorias keeps the open entry's transaction number in m_numtransent. New opens
 * that entry in the database, and the header and item fields are then checked one by one as focus
 * leaves them, through eventFilter and verificaCampo. Items are added to or deleted from that
 * transaction, and Save, Cancel or closing the window ends it. The supplier, product and CFOP
 * dialogs are TfrmEscolha subclasses that only supply their columns and a leLista query; they open
 * from the "..." buttons or when a typed code is not found. habilita switches the form between
 * having an entry open and having none.
 */
#include "UEntradaMercadoria.h"

#include "Campos.h"
#include "DataBr.h"
#include "Prompts.h"
#include "Sessao.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Builds a "Filtros" box with one radio button per text, whose ids are their indexes 0, 1, 2. The
// lookups cast that id straight to a filter enum, so the order of the texts must follow that
// enum's order.
QButtonGroup *opcoes(QVBoxLayout *area, QWidget *pai, const QStringList &textos)
{
    auto *caixa = new QGroupBox(QStringLiteral("Filtros"), pai);
    auto *grupo = new QButtonGroup(caixa);
    auto *l = new QHBoxLayout(caixa);
    for (int i = 0; i < textos.size(); ++i) {
        auto *b = new QRadioButton(textos.at(i), caixa);
        grupo->addButton(b, i);
        l->addWidget(b);
    }
    l->addStretch();
    area->addWidget(caixa);
    return grupo;
}

// The logged-in user's code and name from the session, as every database call here records them.
Usuario usuarioAtual()
{
    return {sessao().CodUsuarioLogado, sessao().UsuarioLogado};
}

} // namespace

// Supplier lookup for the invoice. The filter field stays disabled until a search kind is picked,
// because leLista returns an empty table while no button is checked.
TfrmProcuraFornecedorNota::TfrmProcuraFornecedorNota(QWidget *parent)
    : TfrmEscolha(parent, QString(), QStringLiteral("Sair"),
                  {{"codfornec", "Código"}, {"fornecedor", "Razão Social", 260}, {"fantasia", "Nome Fantasia", 200},
                   {"cgc", "CNPJ"}, {"cidade", "Cidade"}},
                  QStringLiteral("codfornec"))
{
    setWindowTitle(QStringLiteral("Procura Fornecedor"));
    filtro = opcoes(areaOpcoes(), Panel2, {QStringLiteral("CNPJ"), QStringLiteral("Razão Social"), QStringLiteral("Nome Fantasia")});
    edtFiltro->setEnabled(false);
    connect(filtro, &QButtonGroup::idClicked, this, [this](int id) {
        static const char *prompts[] = {"Digite um CNPJ para a pesquisa", "Digite uma RAZÃO SOCIAL para a pesquisa",
                                        "Digite um NOME FANTASIA para a pesquisa"};
        lblFiltro->setText(QString::fromUtf8(prompts[id]));
        // Only the CNPJ search gets a mask. Clearing it for the other two keeps mask placeholders
        // out of names.
        edtFiltro->setInputMask(id == 0 ? QStringLiteral("99.999.999/9999-99;_") : QString());
        edtFiltro->clear();
        edtFiltro->setEnabled(true);
        edtFiltro->setFocus();
    });
}

Tabela TfrmProcuraFornecedorNota::leLista(const QString &texto)
{
    if (filtro->checkedId() < 0)
        return Tabela();
    // A CNPJ is matched from its start up to what was typed.
    QString t = texto;
    // With the mask on, displayText shows '_' for digits not yet typed, so the text is cut at the
    // first one. Typing 12345 shows "12.345.___/____-__" and searches "12.345."; a full CNPJ has
    // no '_' and is used whole.
    if (filtro->checkedId() == 0)
        t = edtFiltro->displayText().left(edtFiltro->displayText().indexOf(QLatin1Char('_')) < 0
                                              ? edtFiltro->displayText().size()
                                              : edtFiltro->displayText().indexOf(QLatin1Char('_')));
    // The checked id becomes the filter: 0 is CNPJ, 1 is razão social, 2 is nome fantasia,
    // following the button order.
    return buscaFornecedoresNota(bancoDados(), FiltroFornecedorNota(filtro->checkedId()), t);
}

// Product lookup for invoice items. It follows the supplier lookup's pattern but has no input
// mask.
TfrmProduraProdutosNF::TfrmProduraProdutosNF(QWidget *parent)
    : TfrmEscolha(parent, QString(), QStringLiteral("Sair"),
                  {{"codfabricante", "Cód Fabricante", 140}, {"codprod", "Cód. Produto", 100}, {"descricao", "Descrição"}},
                  QStringLiteral("codprod"))
{
    setWindowTitle(QStringLiteral("Procura Produtos"));
    filtro = opcoes(areaOpcoes(), Panel2,
                    {QStringLiteral("Cód. Fabricante"), QStringLiteral("Cód. Produto"), QStringLiteral("Descrição")});
    edtFiltro->setEnabled(false);
    connect(filtro, &QButtonGroup::idClicked, this, [this](int id) {
        static const char *prompts[] = {"Digite o Código do Fabricante desejado:", "Digite o Código do Produto desejado:",
                                        "Digite a Descrição desejada:"};
        lblFiltro->setText(QString::fromUtf8(prompts[id]));
        edtFiltro->clear();
        edtFiltro->setEnabled(true);
        edtFiltro->setFocus();
    });
}

Tabela TfrmProduraProdutosNF::leLista(const QString &texto)
{
    if (filtro->checkedId() < 0)
        return Tabela();
    // The id 0 to 2 picks manufacturer code, product code or description, in button order.
    return buscaProdutosNota(bancoDados(), FiltroProdutoNota(filtro->checkedId()), texto);
}

// CFOP lookup with no filter buttons: the prompt is fixed, and the typed text goes straight to the
// query.
TfrmProcuraCFOP::TfrmProcuraCFOP(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("Digite o CFOP Desejado:"), QStringLiteral("Sair"),
                  {{"cfop", "CFOP", 80}, {"descricao", "Descrição"}}, QStringLiteral("cfop"))
{
    setWindowTitle(QStringLiteral("Procura CFOP"));
}

Tabela TfrmProcuraCFOP::leLista(const QString &texto)
{
    return buscaCfopEntrada(bancoDados(), texto);
}

// m_campos is filled while criaFornecedor and criaItens build the tabs, so the tabs must exist
// before the event-filter loop below.
TfrmEntradaMercadorias::TfrmEntradaMercadorias(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmEntradaMercadorias"));
    setWindowTitle(QStringLiteral("Entrada de Mercadorias"));
    resize(1000, 640);
    btnNovo = botaoDaBarra(QStringLiteral("&Novo"), QStringLiteral("btnNovo"), Panel1);
    btnSalvar = botaoDaBarra(QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"), Panel1);
    btnCancelar = botaoDaBarra(QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnNovo, btnSalvar, btnCancelar, btnSair});
    connect(btnNovo, &QPushButton::clicked, this, &TfrmEntradaMercadorias::btnNovoClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmEntradaMercadorias::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmEntradaMercadorias::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
    PageControl2 = new QTabWidget(Panel2);
    PageControl2->addTab(criaFornecedor(), QStringLiteral("Dados do Fornecedor"));
    PageControl2->addTab(criaItens(), QStringLiteral("Itens"));
    auto *dados = new QGroupBox(QStringLiteral("Dados da NF"), Panel2);
    (new QVBoxLayout(dados))->addWidget(PageControl2);
    (new QVBoxLayout(Panel2))->addWidget(dados);
    // Opening the items tab puts focus on the invoice number, unless that number is frozen and
    // disabled.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == 1 && edtNumNota->isEnabled())
            edtNumNota->setFocus();
    });
    // Each registered field reports to eventFilter, which runs verificaCampo when focus leaves it.
    for (QWidget *w : std::as_const(m_campos)) {
        w->installEventFilter(this);
        DestacaFoco(w);
    }
    // The form starts with no open entry, so only New and Sair work.
    habilita(false);
}

QWidget *TfrmEntradaMercadorias::criaFornecedor()
{
    auto *p = new QWidget(PageControl2);
    edtCodFornec = new CampoNumero(p);
    edtCodFornec->setObjectName(QStringLiteral("edtCodFornec"));
    // Starts at "0" so the supplier lookup always gets a number.
    edtCodFornec->setText(QStringLiteral("0"));
    btnPesquisaFornecedor = new QPushButton(QStringLiteral("..."), p);
    btnPesquisaFornecedor->setFixedWidth(30);
    // Modal search. On a pick, the code is written and edtCodFornecExit runs directly, because
    // focus never left the field; that fills the supplier details.
    connect(btnPesquisaFornecedor, &QPushButton::clicked, this, [this] {
        TfrmProcuraFornecedorNota busca(this);
        busca.exec();
        if (busca.escolhido()) {
            edtCodFornec->setText(QString::number(*busca.escolhido()));
            edtCodFornecExit();
        }
    });
    lblFornecedor = new QLabel(p);
    lblFornecedor->setTextFormat(Qt::PlainText);
    lblFornecedor->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *g = new QGridLayout(p);
    g->addWidget(new QLabel(QStringLiteral("Código Fornecedor"), p), 0, 0);
    g->addWidget(edtCodFornec, 1, 0);
    g->addWidget(btnPesquisaFornecedor, 1, 1);
    g->addWidget(lblFornecedor, 2, 0, 1, 3);
    g->setColumnStretch(2, 1);
    g->setRowStretch(2, 1);
    m_campos << edtCodFornec;
    return p;
}

QWidget *TfrmEntradaMercadorias::criaItens()
{
    auto *p = new QWidget(PageControl2);
    // Creates a named field and registers it, so habilita switches it with the others and
    // eventFilter checks it on exit.
    auto campo = [&](const char *nome) {
        auto *e = campoNomeado(p, QString::fromLatin1(nome));
        m_campos << e;
        return e;
    };
    edtNumNota = campo("edtNumNota");
    edtSerie = campo("edtSerie");
    // The series is one uppercase character.
    edtSerie->setMaxLength(1);
    FixaMaiusculas(edtSerie);
    edtDtEmissao = new CampoData(p);
    edtDtEmissao->setObjectName(QStringLiteral("edtDtEmissao"));
    m_campos << edtDtEmissao;
    edtNfCFOP = campo("edtNfCFOP");
    lblCfop = new QLabel(p);
    lblTransacao = new QLabel(p);
    edtVlTotalNF = campo("edtVlTotalNF");
    edtBsIcms = campo("edtBsIcms");
    edtVlIcms = campo("edtVlIcms");
    edtBsIpi = campo("edtBsIpi");
    edtVlIpi = campo("edtVlIpi");
    edtCodProd = new CampoNumero(p);
    edtCodProd->setObjectName(QStringLiteral("edtCodProd"));
    edtCodProd->setToolTip(
        QStringLiteral("Nesse campo deve ser digitado somente código de itens que são mecadorias para revenda"));
    m_campos << edtCodProd;
    btnPesquisaProduto = new QPushButton(QStringLiteral("..."), p);
    btnPesquisaProduto->setFixedWidth(30);
    connect(btnPesquisaProduto, &QPushButton::clicked, this, [this] {
        TfrmProduraProdutosNF busca(this);
        busca.exec();
        if (busca.escolhido()) {
            edtCodProd->setText(QString::number(*busca.escolhido()));
            edtCodProdExit();
        }
    });
    lblProduto = new QLabel(p);
    edtQt = campo("edtQt");
    edtPrUnit = campo("edtPrUnit");
    edtIcms = campo("edtIcms");
    edtIpi = campo("edtIpi");
    edtPisCofins = campo("edtPisCofins");
    edtFrete = campo("edtFrete");
    edtCfop = campo("edtCfop");
    edtDesc = campo("edtDesc");
    aplicaRegra(edtNfCFOP, regraCfopEntrada(QStringLiteral("CFOP:")));
    aplicaRegra(edtCfop, regraCfopEntrada(QStringLiteral("CFOP:")));
    // Quantity rule with no product yet; edtCodProdExit replaces it with one built for the product
    // chosen.
    aplicaRegra(edtQt, regraQuantidadeEntrada(std::nullopt));
    aplicaRegra(edtDesc, regraDescontoEntrada());
    const std::pair<QLineEdit *, const char *> valores[] = {
        {edtVlTotalNF, "Vl Total NF:"}, {edtBsIcms, "Base de Cálculo"}, {edtVlIcms, "Valor ICMS"},
        {edtBsIpi, "Base de Cálculo"},  {edtVlIpi, "Valor IPI"},        {edtPrUnit, "Preço:"},
        {edtIcms, "% ICMS:"},           {edtIpi, "% IPI:"},             {edtPisCofins, "% PIS/CONFINS:"},
        {edtFrete, "Frete:"}};
    // Each money or percent field gets the value rule with its own label text.
    for (const auto &[e, rotulo] : valores)
        aplicaRegra(e, regraValorEntrada(QString::fromUtf8(rotulo)));
    btnAdicionaItem = new QPushButton(QStringLiteral("&Adiciona Item"), p);
    connect(btnAdicionaItem, &QPushButton::clicked, this, &TfrmEntradaMercadorias::btnAdicionaItemClick);

    auto *principal = new QGroupBox(QStringLiteral("Dados Principais:"), p);
    auto *gp = new QGridLayout(principal);
    const std::pair<const char *, QWidget *> topo[] = {{"Documento/NF", edtNumNota}, {"Série", edtSerie},
                                                       {"Emissão", edtDtEmissao}, {"CFOP:", edtNfCFOP},
                                                       {"Vl Total NF:", edtVlTotalNF}};
    int c = 0;
    for (const auto &[rotulo, w] : topo) {
        gp->addWidget(new QLabel(QString::fromUtf8(rotulo), principal), 0, c);
        gp->addWidget(w, 1, c++);
    }
    gp->addWidget(lblCfop, 2, 3, 1, 2);
    gp->addWidget(lblTransacao, 2, 0, 1, 3);
    auto *impostos = new QGroupBox(QStringLiteral("Impostos"), p);
    auto *gi = new QGridLayout(impostos);
    const std::pair<const char *, QWidget *> tributos[] = {{"ICMS Base de Cálculo", edtBsIcms}, {"Valor ICMS", edtVlIcms},
                                                           {"IPI Base de Cálculo", edtBsIpi}, {"Valor IPI", edtVlIpi}};
    c = 0;
    for (const auto &[rotulo, w] : tributos) {
        gi->addWidget(new QLabel(QString::fromUtf8(rotulo), impostos), 0, c);
        gi->addWidget(w, 1, c++);
    }
    auto *item = new QGridLayout;
    const std::pair<const char *, QWidget *> campos[] = {
        {"Código Produto:", edtCodProd}, {"Quantidade:", edtQt}, {"Preço:", edtPrUnit}, {"% ICMS:", edtIcms},
        {"% IPI:", edtIpi}, {"% PIS/CONFINS:", edtPisCofins}, {"Frete:", edtFrete}, {"CFOP:", edtCfop}, {"% Desc", edtDesc}};
    c = 0;
    for (const auto &[rotulo, w] : campos) {
        item->addWidget(new QLabel(QString::fromUtf8(rotulo), p), 0, c);
        item->addWidget(w, 1, c++);
    }
    item->addWidget(btnPesquisaProduto, 2, 0);
    item->addWidget(lblProduto, 2, 1, 1, 6);
    // The add button goes in the column after the last item field; c is 9 here.
    item->addWidget(btnAdicionaItem, 1, c);
    itens = new ModeloLista({{"codprod", "Código", 70}, {"descricao", "Descrição", 280}, {"undprod", "UND", 50},
                             {"qtent", "Qtde.", 70}, {"prcompra", "Vlr. Unit.", 90}, {"aliqdesc", "Desc. %", 70},
                             {"aliqicms", "ICMS %", 70}, {"aliqipi", "IPI %", 70}, {"vltotalnf", "Vlr. Total"}},
                            this);
    grdItens = gradeDaLista(p, itens);
    grdItens->setContextMenuPolicy(Qt::CustomContextMenu);
    // Right-click offers to delete the item in the grid's current row.
    connect(grdItens, &QWidget::customContextMenuRequested, this, [this](const QPoint &onde) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Excluir item da nota fiscal"), this,
                       &TfrmEntradaMercadorias::Excluiritemdanotafiscal1Click);
        menu.exec(grdItens->viewport()->mapToGlobal(onde));
    });
    auto *caixaItens = new QGroupBox(QStringLiteral("Itens da Nota Fiscal:"), p);
    (new QVBoxLayout(caixaItens))->addWidget(grdItens);
    auto *l = new QVBoxLayout(p);
    l->addWidget(principal);
    l->addWidget(impostos);
    l->addLayout(item);
    l->addWidget(caixaItens, 1);
    return p;
}

// aberta true means an entry is open: its fields and search buttons work, and New and Sair are
// off.
void TfrmEntradaMercadorias::habilita(bool aberta)
{
    for (QWidget *w : std::as_const(m_campos))
        w->setEnabled(aberta);
    btnPesquisaFornecedor->setEnabled(aberta);
    btnPesquisaProduto->setEnabled(aberta);
    // The add button is disabled in both states. Only verificaCampo turns it on, once the discount
    // field is accepted.
    btnAdicionaItem->setEnabled(false);
    btnSalvar->setEnabled(aberta);
    btnCancelar->setEnabled(aberta);
    // With an entry open, it ends only by Save, Cancel or closing the window, which closeEvent
    // handles.
    btnNovo->setEnabled(!aberta);
    btnSair->setEnabled(!aberta);
}

// Header of the entry as it stands. Fallbacks: transaction 0 when none is open, invoice number 0
// when the text is not a number, and a null QDate when the date does not parse.
NotaEntrada TfrmEntradaMercadorias::nota() const
{
    return {m_numtransent.value_or(0), edtNumNota->text().trimmed().toLongLong(),
            DataBr::tryParse(edtDtEmissao->text()).value_or(QDate()), edtCodFornec->text().toLongLong()};
}

void TfrmEntradaMercadorias::carregaItens()
{
    // With no open entry the grid gets an empty table, so old items disappear.
    itens->setTabela(m_numtransent ? itensEntrada(bancoDados(), *m_numtransent) : Tabela());
}

void TfrmEntradaMercadorias::mostraTransacao()
{
    // The account may be missing; code and description are then blank. The date shown is today's,
    // not the invoice date.
    const auto conta = contaCompraMercadoria(bancoDados());
    lblTransacao->setText(QStringLiteral("Transação: %1   Plano de Contas: %2 - %3   Entrada: %4")
                              .arg(m_numtransent.value_or(0))
                              .arg(conta ? conta->text(QStringLiteral("codconta")) : QString())
                              .arg(conta ? conta->text(QStringLiteral("descricao")) : QString())
                              .arg(DataBr::format(QDate::currentDate())));
}

void TfrmEntradaMercadorias::congelaNumeroNota()
{
    edtNumNota->setEnabled(false);
    // A disabled field would normally be greyed; the style keeps the frozen number easy to read.
    edtNumNota->setStyleSheet(QStringLiteral("QLineEdit:disabled { background: #87ceeb; color: black; }"));
}

void TfrmEntradaMercadorias::retomaEntradaGuardada()
{
    // An entry kept "para continuar depois" is taken up again by typing its supplier and invoice
    // number, as long as the one just opened has no items of its own.
    if (!m_numtransent || itens->rowCount() > 0)
        return;
    const NotaEntrada n = nota();
    const auto guardada = entradaGuardada(bancoDados(), n.codfornec, n.numnota, *m_numtransent);
    if (!guardada || !retomaEntrada(bancoDados(), *m_numtransent, *guardada))
        return;
    // From here the form works on the kept transaction. Its items fill the grid, and the invoice
    // number is frozen as after an added item.
    m_numtransent = guardada;
    mostraTransacao();
    carregaItens();
    congelaNumeroNota();
    prompts().info(QStringLiteral("Esta nota tem uma entrada guardada para continuar depois (transação %1). Ela foi "
                                  "reaberta com os seus itens.")
                       .arg(*guardada));
}

void TfrmEntradaMercadorias::btnNovoClick()
{
    try {
        // If no entry can be opened, the refusal is shown and the whole window closes.
        m_numtransent = abreEntrada(bancoDados(), usuarioAtual(), QDate::currentDate());
    } catch (const Recusa &r) {
        r.mostra();
        close();
        return;
    }
    // Clears every line edit on the form, including ones that held "0". The supplier code then
    // gets its "0" back.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    edtCodFornec->setText(QStringLiteral("0"));
    lblFornecedor->clear();
    lblProduto->clear();
    mostraTransacao();
    carregaItens();
    // Fields are enabled only after the transaction and empty grid are ready, then focus goes to
    // the supplier tab.
    habilita(true);
    PageControl2->setCurrentIndex(0);
    edtCodFornec->setFocus();
}

void TfrmEntradaMercadorias::edtCodFornecExit()
{
    // An empty code is looked up as 0.
    if (edtCodFornec->text().trimmed().isEmpty())
        edtCodFornec->setText(QStringLiteral("0"));
    const auto f = fornecedorDaEntrada(bancoDados(), edtCodFornec->text().toLongLong());
    if (!f) {
        lblFornecedor->clear();
        prompts().error(QStringLiteral("Não foi encontrado registros desse fornecedor, por favor, verifique o código desse "
                                       "fornecedor"),
                        QStringLiteral("Atenção!"));
        // Not found: clicking the search button opens the modal lookup. A pick there runs this
        // method again through that button's handler.
        btnPesquisaFornecedor->click();
        return;
    }
    QStringList linhas;
    const std::pair<const char *, const char *> dados[] = {
        {"Nome Fantasia:", "fantasia"}, {"Razão Social:", "fornecedor"}, {"CNPJ:", "cgc"}, {"Endereço:", "endereco"},
        {"Bairro:", "bairro"}, {"Cidade:", "cidade"}, {"CEP:", "cep"}, {"Inscrição Estadual:", "ie"},
        {"Tel. Contato:", "telcontato"}, {"Contato:", "contato"}};
    // Ten "Label: value" lines, one per supplier column, joined with line breaks into the
    // plain-text label.
    for (const auto &[rotulo, coluna] : dados)
        linhas << QString::fromUtf8(rotulo) + QLatin1Char(' ') + f->text(QString::fromLatin1(coluna));
    lblFornecedor->setText(linhas.join(QLatin1Char('\n')));
}

void TfrmEntradaMercadorias::edtCodProdExit()
{
    if (edtCodProd->text().trimmed().isEmpty())
        edtCodProd->setText(QStringLiteral("0"));
    const auto p = produtoDaEntrada(bancoDados(), edtCodProd->text().toLongLong());
    if (!p) {
        lblProduto->clear();
        prompts().error(QStringLiteral("Não foi encontrado o código do produto digitado, por favor, verifique o código correto"),
                        QStringLiteral("Atenção!"));
        btnPesquisaProduto->click();
        return;
    }
    lblProduto->setText(p->text(QStringLiteral("descricao")));
    // The quantity rule is rebuilt for this product, so limits depending on it apply from now on.
    aplicaRegra(edtQt, regraQuantidadeEntrada(p));
}

void TfrmEntradaMercadorias::edtNfCFOPExit()
{
    if (edtNfCFOP->text().trimmed().isEmpty())
        edtNfCFOP->setText(QStringLiteral("0"));
    const auto c = cfopDaEntrada(bancoDados(), edtNfCFOP->text().toLongLong());
    // A known CFOP is described, and the method returns here.
    if (c) {
        lblCfop->setText(c->text(QStringLiteral("descricao")));
        return;
    }
    if (prompts().question(QStringLiteral("Este CFOP não foi encontrado em nossos registros. Deseja pesquisá-lo em uma lista?"),
                           QStringLiteral("Atenção"))) {
        TfrmProcuraCFOP busca(this);
        busca.exec();
        if (busca.escolhido()) {
            edtNfCFOP->setText(QString::number(*busca.escolhido()));
            if (const auto escolhido = cfopDaEntrada(bancoDados(), *busca.escolhido()))
                lblCfop->setText(escolhido->text(QStringLiteral("descricao")));
        }
    }
    // Reached only after an unknown CFOP. The item CFOP takes whatever the header field now holds,
    // whether or not a code was chosen from the list.
    edtCfop->setText(edtNfCFOP->text());
}

// Returns true when the field is accepted. On a refusal it shows the message, puts focus back on
// the field and returns false.
bool TfrmEntradaMercadorias::verificaCampo(QObject *campo)
{
    std::optional<Recusa> recusa;
    if (campo == edtCodFornec) {
        edtCodFornecExit();
    } else if (campo == edtNumNota) {
        const QString t = edtNumNota->text().trimmed();
        bool numero = false;
        // "12a" fails to parse, and "0" or "-3" are not above zero; all three are refused.
        if (t.toLongLong(&numero) <= 0 || !numero)
            recusa = Recusa(QStringLiteral("Por favor, digite um valor válido para o campo de número de nota fiscal"),
                            QStringLiteral("Atenção!"), Recusa::Icone::Erro);
        else {
            // Once a valid number is in, the supplier can no longer change. The pair may match an
            // entry kept earlier, which is then resumed.
            edtCodFornec->setEnabled(false);
            retomaEntradaGuardada();
        }
    } else if (campo == edtSerie) {
        if (edtSerie->text().trimmed().isEmpty())
            recusa = Recusa(QStringLiteral("Por favor, informe a série da nota de entrada."), QStringLiteral("Atenção"),
                            Recusa::Icone::Erro);
    } else if (campo == edtDtEmissao) {
        recusa = recusaEmissao(edtDtEmissao->text(), QDate::currentDate());
    } else if (campo == edtNfCFOP) {
        edtNfCFOPExit();
    } else if (campo == edtCodProd) {
        edtCodProdExit();
    } else if (campo == edtDesc) {
        if (edtDesc->text().trimmed().isEmpty())
            edtDesc->setText(QStringLiteral("0"));
    }
    // Every number field is read as it is left. The quantity is read when the item is added: an
    // empty one becomes "0" here, as before, and is refused there.
    if (campo == edtQt && edtQt->text().trimmed().isEmpty())
        edtQt->setText(QStringLiteral("0"));
    else if (!recusa && campo != edtNfCFOP && campo != edtCodProd && campo != edtQt)
        if (auto *e = qobject_cast<QLineEdit *>(campo); e && dynamic_cast<const ValidadorNumero *>(e->validator()))
            try {
                // Only fields with a ValidadorNumero are read, and only if nothing was refused
                // yet. A Recusa from leCampo becomes this field's refusal.
                leCampo(e);
            } catch (const Recusa &r) {
                recusa = r;
            }
    // Accepting the discount, the last item field, is what enables adding. An empty discount was
    // set to "0" above, so it passes as 0.
    if (!recusa && campo == edtDesc)
        btnAdicionaItem->setEnabled(true);
    if (!recusa)
        return true;
    recusa->mostra();
    // Focus goes back to the refused field. eventFilter's flag keeps this move from starting
    // another check.
    static_cast<QWidget *>(campo)->setFocus();
    return false;
}

void TfrmEntradaMercadorias::btnAdicionaItemClick()
{
    if (!m_numtransent)
        return;
    // An unknown product is refused here too; nothing is frozen then.
    try {
        // The header comes from nota(), and the item fields go as raw text for adicionaItemEntrada
        // to check. On a refusal, focus returns to the product code and the number stays editable.
        adicionaItemEntrada(bancoDados(), nota(),
                            {edtCodProd->text().toLongLong(), edtQt->text(), edtPrUnit->text(), edtIcms->text(),
                             edtIpi->text(), edtFrete->text(), edtDesc->text(), edtCfop->text()},
                            usuarioAtual());
    } catch (const Recusa &r) {
        r.mostra();
        edtCodProd->setFocus();
        return;
    }
    // The invoice number stays as it is once an item was added.
    congelaNumeroNota();
    // Adding is off again until the discount field is passed for the next item.
    btnAdicionaItem->setEnabled(false);
    carregaItens();
    edtCodProd->setFocus();
}

void TfrmEntradaMercadorias::Excluiritemdanotafiscal1Click()
{
    const QModelIndex i = grdItens->currentIndex();
    // Needs an open entry and a selected row.
    if (!m_numtransent || !i.isValid())
        return;
    if (prompts().question(QStringLiteral("Tem certeza de que quer excluir esse item?"), QStringLiteral("Pergunta"))) {
        // Deletion is keyed by the product code read from the selected row, not by row position.
        excluiItensEntrada(bancoDados(), *m_numtransent, itens->valor(i.row(), QStringLiteral("codprod")).toLongLong());
        edtCodProd->setFocus();
    }
    // Reloads whether or not the user confirmed.
    carregaItens();
}

void TfrmEntradaMercadorias::btnSalvarClick()
{
    if (!m_numtransent)
        return;
    if (!prompts().question(QStringLiteral("Tem certeza de que quer salvar essa nota de entrada e atualizar o estoque?"),
                            QStringLiteral("Perguta.")))
        return;
    // The header's own checks, again before anything is written.
    for (QObject *campo : {static_cast<QObject *>(edtNumNota), static_cast<QObject *>(edtSerie),
                           static_cast<QObject *>(edtDtEmissao)})
        if (!verificaCampo(campo)) {
            // Those three fields sit on the items tab, so that tab is shown. verificaCampo has
            // already shown the message and set focus.
            PageControl2->setCurrentIndex(1);
            return;
        }
    try {
        // Header texts go raw with the current company; salvaEntrada checks and writes them.
        salvaEntrada(bancoDados(), nota(),
                     {edtSerie->text(), edtNfCFOP->text(), edtBsIcms->text(), edtVlIcms->text(), edtBsIpi->text(),
                      edtVlIpi->text(), edtVlTotalNF->text()},
                     sessao().CodEmpresaAtual, usuarioAtual());
    } catch (const Recusa &r) {
        r.mostra();
        // After a refused save, the entry is dropped here only if the database no longer has it
        // open.
        largaEntradaFechada();
        return;
    }
    // Saved: the form forgets the transaction and returns to its closed state.
    m_numtransent.reset();
    habilita(false);
    prompts().info(QStringLiteral("A esta nota está salva com sucesso e seu estoque atualizado, não esqueça de verificar os "
                                  "custos desses produtos na planilha de custos do sistema"),
                   QStringLiteral("Informação."));
}

void TfrmEntradaMercadorias::btnCancelarClick()
{
    // Needs an open entry and a confirmation.
    if (!m_numtransent || !prompts().question(QStringLiteral("Tem certeza que quer cancelar a entrada?"), QStringLiteral("Atenção!")))
        return;
    try {
        cancelaEntrada(bancoDados(), *m_numtransent);
    } catch (const Recusa &r) {
        r.mostra();
        // As with saving, a failed cancel drops the entry only when it is no longer open.
        largaEntradaFechada();
        return;
    }
    m_numtransent.reset();
    carregaItens();
    habilita(false);
}

void TfrmEntradaMercadorias::largaEntradaFechada()
{
    // An entry saved by an earlier try (whose answer was lost) or gone can only be let go.
    if (!m_numtransent || entradaEmAberto(bancoDados(), *m_numtransent))
        return;
    // The number is forgotten and the form cleared, so no later action reaches that transaction.
    m_numtransent.reset();
    carregaItens();
    habilita(false);
}

void TfrmEntradaMercadorias::closeEvent(QCloseEvent *event)
{
    // An entry left open would stay half made: it is cancelled, or kept when the user says so.
    if (m_numtransent) {
        // Yes keeps the entry for later; No cancels it in the database, showing any refusal.
        if (!prompts().question(QStringLiteral("Existe uma entrada em aberto. Deseja mantê-la para continuar depois? "
                                               "Responda Não para cancelá-la."),
                                QStringLiteral("Atenção"))) {
            try {
                cancelaEntrada(bancoDados(), *m_numtransent);
            } catch (const Recusa &r) {
                r.mostra();
            }
        }
        // Either way the window forgets the number, and the close goes on.
        m_numtransent.reset();
    }
    TfrmModelo::closeEvent(event);
}

bool TfrmEntradaMercadorias::eventFilter(QObject *objeto, QEvent *evento)
{
    // Checks run only while an entry is open. m_verificando stops nesting, since the prompts and
    // setFocus inside verificaCampo move focus and can raise exits of their own.
    if (saidaDoCampo(evento) && m_numtransent && !m_verificando) {
        m_verificando = true;
        verificaCampo(objeto);
        m_verificando = false;
    }
    // The event always passes on. A refusal does not block the focus change itself; verificaCampo
    // moves focus back instead.
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UEntradaMercadoria.cpp"
