/*
 * Implements the stock-transfer window, with a page to build a transfer, a page listing transfers
 * with print and finish actions, and a hidden page for receiving items. The open transfer's number
 * lives in m_codigo. Novo creates the record at once through novaTransferencia, and
 * double-clicking an unfinished transfer in the list reopens it; both go through
 * carregaTransferencia to fill the header and items. Field exits are routed through eventFilter to
 * verificaFilial and edtCodProdExit, which resolve a code or open a look-up and keep the product
 * in m_produto; btnInserirClick then saves the header and inserts the item. m_criadaAqui and
 * m_editando record whether the open transfer was made here and is being edited, so closing can
 * remove an empty one made in this window.
 */
#include "UTransferenciaEstoque.h"

#include "Campos.h"
#include "Componentes.h"
#include "DataBr.h"
#include "Janelas.h"
#include "Prompts.h"
#include "Sessao.h"
#include "TextHelpers.h"
#include "Transferencias.h"
#include "UBuscasTransferencia.h"
#include "ImpressaoTexto.h"
#include "Visualizacao.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Each grid here gets a custom context-menu policy, so customContextMenuRequested fires with the
// click point for the menus built below.
QTableView *grade(QWidget *pai, ModeloLista *modelo)
{
    QTableView *g = gradeDaLista(pai, modelo);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    return g;
}

// Pairs the logged-in user's code and name from the session, for the data calls that record who
// acted.
Usuario usuarioDaSessao()
{
    return {sessao().CodUsuarioLogado, sessao().UsuarioLogado};
}

} // namespace

TfrmTransferenciaEstoque::TfrmTransferenciaEstoque(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmTransferenciaEstoque"));
    setWindowTitle(QStringLiteral("Transferência de Estoque"));
    resize(980, 620);
    btnNovoProduto = botaoDaBarra(QStringLiteral("Novo"), QStringLiteral("btnNovoProduto"), Panel1);
    btnSalvarProduto = botaoDaBarra(QStringLiteral("Salvar"), QStringLiteral("btnSalvarProduto"), Panel1);
    btnCancelarProduto = botaoDaBarra(QStringLiteral("Cancelar"), QStringLiteral("btnCancelarProduto"), Panel1);
    btnReeber = botaoDaBarra(QStringLiteral("Receber"), QStringLiteral("btnReeber"), Panel1);
    AdvGlowButton10 = botaoDaBarra(QStringLiteral("ESTOQUE FILIAIS"), QStringLiteral("AdvGlowButton10"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnNovoProduto, btnSalvarProduto, btnCancelarProduto, btnReeber, AdvGlowButton10, btnSair});
    // The receive page is kept out of reach, as the shop has it.
    btnReeber->setVisible(false);
    connect(btnNovoProduto, &QPushButton::clicked, this, &TfrmTransferenciaEstoque::btnNovoProdutoClick);
    connect(btnSalvarProduto, &QPushButton::clicked, this, &TfrmTransferenciaEstoque::btnSalvarProdutoClick);
    connect(btnCancelarProduto, &QPushButton::clicked, this, &TfrmTransferenciaEstoque::btnCancelarProdutoClick);
    connect(btnReeber, &QPushButton::clicked, this, &TfrmTransferenciaEstoque::btnReeberClick);
    // Opens the branch stock query as a separate window, without touching the open transfer.
    connect(AdvGlowButton10, &QPushButton::clicked, this, [this] { abreJanela(QStringLiteral("TfrmConsultaEstoque"), this); });
    connect(btnSair, &QPushButton::clicked, this, &TfrmTransferenciaEstoque::btnSairClick);

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->addTab(criaTransferencia(), QStringLiteral("Fazer Transferência"));
    PageControl1->addTab(criaListagem(), QStringLiteral("Listagem"));
    PageControl1->addTab(criaRecebimento(), QStringLiteral("Receber Transferência"));
    // The receive tab exists but stays hidden; only btnReeberClick shows it.
    PageControl1->setTabVisible(2, false);
    (new QVBoxLayout(Panel2))->addWidget(PageControl1);

    // The branch's search mode is used as the index into ComboBox2's three entries. edtCodProdExit
    // casts the index back to PesquisaProduto, so the combo order, code, reference, barcode, has
    // to follow that enum.
    ComboBox2->setCurrentIndex(int(pesquisaDaFilial(bancoDados(), sessao().CodEmpresaAtual)));
    // The list's period starts as the last 8 days, ending today.
    dtInicio->setData(QDate::currentDate().addDays(-8));
    dtFim->setData(QDate::currentDate());
    btnPesquisaListaClick();
    // The list is loaded first, then the header is disabled, leaving Novo as the only edit button
    // available until a transfer is opened.
    estadoEditando(false);
    PageControl1->setCurrentIndex(0);
}

QWidget *TfrmTransferenciaEstoque::criaTransferencia()
{
    auto *pagina = new QWidget(PageControl1);
    pnlCabecalho = new QFrame(pagina);
    pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    edtCodOrigem = new CampoNumero(pnlCabecalho);
    edtCodOrigem->setObjectName(QStringLiteral("edtCodOrigem"));
    edtCodDestino = new CampoNumero(pnlCabecalho);
    edtCodDestino->setObjectName(QStringLiteral("edtCodDestino"));
    lblOrigem = new QLabel(pnlCabecalho);
    lblDestino = new QLabel(pnlCabecalho);
    memHistorico = new QPlainTextEdit(pnlCabecalho);
    memHistorico->setMaximumHeight(60);
    ComboBox2 = new QComboBox(pnlCabecalho);
    ComboBox2->addItems({QStringLiteral("CÓD.PRODUTO"), QStringLiteral("REFERENCIA"), QStringLiteral("CÓD.BARRAS")});
    edtCodProd = campoNomeado(pnlCabecalho, QStringLiteral("edtCodProd"));
    FixaMaiusculas(edtCodProd);
    lblProduto = new QLabel(pnlCabecalho);
    lblEstoque = new QLabel(pnlCabecalho);
    // The quantity field starts with the rule for no product; edtCodProdExit swaps in the chosen
    // product's rule.
    edtQt = new CampoValor(regraQuantidadeTransferencia(std::nullopt), pnlCabecalho);
    edtQt->setObjectName(QStringLiteral("edtQt"));
    edtObservacao = campoNomeado(pnlCabecalho, QStringLiteral("edtObservacao"));
    FixaMaiusculas(edtObservacao);
    btnInserir = new QPushButton(QStringLiteral("Inserir"), pnlCabecalho);
    btnInserir->setObjectName(QStringLiteral("btnInserir"));
    connect(btnInserir, &QPushButton::clicked, this, &TfrmTransferenciaEstoque::btnInserirClick);
    // A product field typed over names no product until it is checked again.
    connect(edtCodProd, &QLineEdit::textEdited, this, [this] { m_produto.reset(); });
    // edtQt is not watched for exits; these four fields are, and eventFilter acts on them only
    // while the header is enabled.
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodOrigem, edtCodDestino, edtCodProd, edtObservacao})
        w->installEventFilter(this);
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodOrigem, edtCodDestino, edtCodProd, edtQt, edtObservacao})
        DestacaFoco(w);
    auto *g = new QGridLayout(pnlCabecalho);
    auto rot = [this](const QString &t) { return new QLabel(t, pnlCabecalho); };
    g->addWidget(rot(QStringLiteral("FILIAL DE ORIGEM")), 0, 0, 1, 2);
    g->addWidget(rot(QStringLiteral("FILIAL DE DESTINO")), 0, 2, 1, 2);
    g->addWidget(edtCodOrigem, 1, 0);
    g->addWidget(lblOrigem, 1, 1);
    g->addWidget(edtCodDestino, 1, 2);
    g->addWidget(lblDestino, 1, 3);
    g->addWidget(rot(QStringLiteral("OBSERVAÇÃO DA TRANSFERÊNCIA")), 2, 0, 1, 4);
    g->addWidget(memHistorico, 3, 0, 1, 4);
    g->addWidget(ComboBox2, 4, 0);
    g->addWidget(edtCodProd, 5, 0);
    g->addWidget(lblProduto, 5, 1, 1, 2);
    g->addWidget(lblEstoque, 5, 3);
    g->addWidget(rot(QStringLiteral("QTDE.")), 6, 0);
    g->addWidget(rot(QStringLiteral("OBSERVAÇÃO")), 6, 1, 1, 2);
    g->addWidget(edtQt, 7, 0);
    g->addWidget(edtObservacao, 7, 1, 1, 2);
    g->addWidget(btnInserir, 7, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    itens = new ModeloLista({{"codprod", "CÓDIGO", 80}, {"descricao", "DESCRIÇÃO", 360}, {"und", "UND", 60},
                             {"qt", "QTDE.", 80}, {"obs", "OBSERVAÇÃO"}},
                            this);
    grdItens = grade(pagina, itens);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->installEventFilter(this);
    // The menu's single action deletes the current item, as the Delete key does through
    // eventFilter.
    connect(grdItens, &QWidget::customContextMenuRequested, this, [this](const QPoint &onde) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("EXCLUIR"), this, &TfrmTransferenciaEstoque::excluiItemClick);
        menu.exec(grdItens->viewport()->mapToGlobal(onde));
    });
    auto *l = new QVBoxLayout(pagina);
    l->addWidget(pnlCabecalho);
    l->addWidget(grdItens, 1);
    return pagina;
}

QWidget *TfrmTransferenciaEstoque::criaListagem()
{
    auto *pagina = new QWidget(PageControl1);
    cbFilial = new QComboBox(pagina);
    for (const auto &[codigo, nome] : filiaisComTodas(bancoDados()))
        cbFilial->addItem(nome, codigo);
    cbFiltro = new QComboBox(pagina);
    cbFiltro->addItems({QStringLiteral("FILIAL DE ORIGEM"), QStringLiteral("FILIAL DE DESTINO")});
    criaPeriodo(pagina, dtInicio, dtFim, QStringLiteral("dtInicio"), QStringLiteral("dtFim"));
    cbPendentes = new QCheckBox(QStringLiteral("SOMENTE PENDENTES"), pagina);
    cbPendentes->setChecked(true);
    btnPesquisaLista = new QPushButton(QStringLiteral("Pesquisar"), pagina);
    connect(btnPesquisaLista, &QPushButton::clicked, this, &TfrmTransferenciaEstoque::btnPesquisaListaClick);
    // activated fires only on a user's choice, so filling the combo from code never starts a
    // search. The filter combo uses currentIndexChanged instead, and the checkbox uses clicked.
    connect(cbFilial, &QComboBox::activated, this, &TfrmTransferenciaEstoque::btnPesquisaListaClick);
    connect(cbFiltro, &QComboBox::currentIndexChanged, this, &TfrmTransferenciaEstoque::btnPesquisaListaClick);
    connect(cbPendentes, &QCheckBox::clicked, this, &TfrmTransferenciaEstoque::btnPesquisaListaClick);
    auto *filtros = new QGridLayout;
    // Labels go in row 0 and fields in row 1; dtFim shares the PERÍODO label by getting an empty
    // one.
    const std::pair<const char *, QWidget *> campos[] = {
        {"FILIAL", cbFilial}, {"FILTRO", cbFiltro}, {"PERÍODO", dtInicio}, {"", dtFim}};
    int c = 0;
    for (const auto &[rotulo, campo] : campos) {
        filtros->addWidget(new QLabel(QString::fromUtf8(rotulo), pagina), 0, c);
        filtros->addWidget(campo, 1, c++);
    }
    // After the loop c is 4, so the checkbox lands in column 4, the button in column 5, and column
    // 6 takes the stretch.
    filtros->addWidget(cbPendentes, 1, c++);
    filtros->addWidget(btnPesquisaLista, 1, c++);
    filtros->setColumnStretch(c, 1);
    lista = new ModeloLista({{"codtransferencia", "CÓDIGO", 70}, {"dttransferencia", "DATA", 90}, {"nmorigem", "ORIGEM", 140},
                             {"nmdestino", "DESTINO", 140}, {"usurario", "USUR. TRANSF.", 110}, {"dtbaixa", "BAIXA", 90},
                             {"usurbaixa", "USUR. BAIXA", 110}, {"historico", "HISTÓRICO"}},
                            this);
    DBGrid1 = grade(pagina, lista);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmTransferenciaEstoque::DBGrid1DblClick);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &onde) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Imprimir Relação"), this, &TfrmTransferenciaEstoque::ImprimirRelao1Click);
        menu.addAction(QStringLiteral("Imprimir Termica"), this, &TfrmTransferenciaEstoque::ImprimirTermica1Click);
        menu.addSeparator();
        menu.addAction(QStringLiteral("Finalizar Transferência"), this, &TfrmTransferenciaEstoque::FinalizarTransferncia1Click);
        menu.exec(DBGrid1->viewport()->mapToGlobal(onde));
    });
    auto *l = new QVBoxLayout(pagina);
    l->addLayout(filtros);
    l->addWidget(DBGrid1, 1);
    return pagina;
}

QWidget *TfrmTransferenciaEstoque::criaRecebimento()
{
    auto *pagina = new QWidget(PageControl1);
    receber = new ModeloLista({{"coditem", "ITEM"}, {"codtransferencia", "TRANSF."}, {"codprod", "CÓDIGO"},
                               {"descricao", "DESCRIÇÃO", 300}, {"qt", "QTDE."}, {"obs", "OBS"}, {"empresa", "EMPRESA"},
                               {"dttransferencia", "DATA"}},
                              this);
    grdReceber = grade(pagina, receber);
    connect(grdReceber, &QWidget::customContextMenuRequested, this, [this](const QPoint &onde) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Receber este item"), this, &TfrmTransferenciaEstoque::ReceberEsteItemClick);
        menu.addAction(QStringLiteral("Devolver este item"));
        menu.exec(grdReceber->viewport()->mapToGlobal(onde));
    });
    (new QVBoxLayout(pagina))->addWidget(grdReceber);
    return pagina;
}

void TfrmTransferenciaEstoque::estadoEditando(bool editando)
{
    pnlCabecalho->setEnabled(editando);
    btnNovoProduto->setEnabled(!editando);
    btnSalvarProduto->setEnabled(editando);
    btnCancelarProduto->setEnabled(editando);
    if (!editando)
        btnSair->setEnabled(true);
}

void TfrmTransferenciaEstoque::btnPesquisaListaClick()
{
    QDate de, ate;
    // An unreadable period leaves the list as it was.
    if (!lePeriodo(dtInicio, dtFim, de, ate))
        return;
    // The last argument is true when the filter combo is on "FILIAL DE ORIGEM", index 0.
    lista->setTabela(listaTransferencias(bancoDados(), de, ate, cbPendentes->isChecked(), cbFilial->currentData().toLongLong(),
                                         cbFiltro->currentIndex() == 0));
    // Selecting the first row gives the print, finish and Enter actions a row to act on.
    if (lista->rowCount() > 0)
        DBGrid1->setCurrentIndex(lista->index(0, 0));
}

void TfrmTransferenciaEstoque::posicionaNaLista(qint64 codigo)
{
    // The loop does not stop at the first match, so a repeated code selects its last row. A code
    // not in the list leaves the selection unchanged.
    for (int i = 0; i < lista->rowCount(); ++i)
        if (lista->valor(i, QStringLiteral("codtransferencia")).toLongLong() == codigo)
            DBGrid1->setCurrentIndex(lista->index(i, 0));
}

std::optional<qint64> TfrmTransferenciaEstoque::transferenciaDaLista() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return std::nullopt;
    return lista->valor(i.row(), QStringLiteral("codtransferencia")).toLongLong();
}

void TfrmTransferenciaEstoque::carregaItens()
{
    // With no open transfer the item grid is emptied, which also unlocks both branch fields.
    itens->setTabela(m_codigo ? itensTransferencia(bancoDados(), *m_codigo) : Tabela());
    // The branches are fixed once the transfer has items.
    const bool semItens = itens->rowCount() == 0;
    edtCodOrigem->setEnabled(semItens);
    edtCodDestino->setEnabled(semItens);
}

void TfrmTransferenciaEstoque::carregaTransferencia(qint64 codigo)
{
    m_codigo = codigo;
    // A record that isn't found gives an empty Row, so every header field is blanked.
    const Row t = transferencia(bancoDados(), codigo).value_or(Row());
    edtCodOrigem->setText(t.text(QStringLiteral("codfilialorigem")));
    lblOrigem->setText(t.text(QStringLiteral("nmorigem")));
    edtCodDestino->setText(t.text(QStringLiteral("codfilialdestino")));
    lblDestino->setText(t.text(QStringLiteral("nmdestino")));
    memHistorico->setPlainText(t.text(QStringLiteral("historico")));
    carregaItens();
}

void TfrmTransferenciaEstoque::btnNovoProdutoClick()
{
    // The record is created in the database before anything is typed; this is why closeEvent
    // cancels one that is left empty.
    const qint64 codigo = novaTransferencia(bancoDados(), usuarioDaSessao(), QDateTime::currentDateTime());
    m_criadaAqui = true;
    m_editando = true;
    carregaTransferencia(codigo);
    // The origin is set after carregaTransferencia, which would otherwise overwrite it with the
    // new record's own origin.
    edtCodOrigem->setText(sessao().CodEmpresaAtual);
    estadoEditando(true);
    btnSair->setEnabled(false); // ESC still leaves
    PageControl1->setCurrentIndex(0);
    // Checking the origin now fills lblOrigem before the focus moves on to the destination.
    verificaFilial(edtCodOrigem, lblOrigem, edtCodDestino);
    edtCodDestino->setFocus();
}

void TfrmTransferenciaEstoque::DBGrid1DblClick()
{
    const auto codigo = transferenciaDaLista();
    if (!codigo)
        return;
    const auto t = transferencia(bancoDados(), *codigo);
    // A transfer that is no longer found, or has a dtbaixa, is refused with the same message. The
    // list is refreshed and the cursor put back on the same code.
    if (!t || !t->isNull(QStringLiteral("dtbaixa"))) {
        prompts().warning(QStringLiteral("Não posso editar essa transferência JÁ ESTÁ FINALIZADA"), QStringLiteral("Atenção"));
        btnPesquisaListaClick();
        posicionaNaLista(*codigo);
        return;
    }
    m_criadaAqui = false;
    m_editando = true;
    carregaTransferencia(*codigo);
    estadoEditando(true);
    PageControl1->setCurrentIndex(0);
}

// Used for both branch fields. It first refuses the same branch on both sides, then looks the code
// up and opens the branch look-up when nothing matches. Cancelling the look-up leaves the typed
// text and the label as they were. m_verificando is shared with edtCodProdExit, so a check started
// while another one's dialog is open is skipped.
void TfrmTransferenciaEstoque::verificaFilial(CampoNumero *campo, QLabel *nome, CampoNumero *outro)
{
    if (m_verificando)
        return;
    m_verificando = true;
    const auto fim = qScopeGuard([this] { m_verificando = false; });
    if (auto r = recusaFiliaisIguais(campo->text(), outro->text())) {
        r->mostra();
        campo->setFocus();
        return;
    }
    auto achada = filial(bancoDados(), campo->text());
    if (!achada) {
        TfrmBuscaFilial busca(this);
        busca.exec();
        if (!busca.escolhido())
            return;
        campo->setText(QString::number(*busca.escolhido()));
        // The equality check is repeated because the branch picked in the look-up may be the one
        // already in the other field.
        if (auto r = recusaFiliaisIguais(campo->text(), outro->text())) {
            r->mostra();
            campo->setFocus();
            return;
        }
        achada = filial(bancoDados(), campo->text());
    }
    // If the chosen code still finds no branch, the label is cleared.
    nome->setText(achada ? achada->text(QStringLiteral("apelido")) : QString());
}

void TfrmTransferenciaEstoque::edtCodOrigemExit()
{
    verificaFilial(edtCodOrigem, lblOrigem, edtCodDestino);
}

void TfrmTransferenciaEstoque::edtCodDestinoExit()
{
    verificaFilial(edtCodDestino, lblDestino, edtCodOrigem);
}

void TfrmTransferenciaEstoque::edtCodProdExit()
{
    if (m_verificando)
        return;
    m_verificando = true;
    const auto fim = qScopeGuard([this] { m_verificando = false; });
    // The combo index is cast straight to the enum and picks which column the typed text is
    // matched against.
    const PesquisaProduto modo = PesquisaProduto(ComboBox2->currentIndex());
    QList<Row> achados = produtosDoCampo(bancoDados(), modo, edtCodProd->text());
    // Anything other than exactly one match opens the look-up filtered by the origin branch; that
    // covers no match, and several products sharing a reference or barcode.
    if (achados.size() != 1) {
        TfrmBuscaProdTrans busca(edtCodOrigem->text(), this);
        busca.exec();
        if (!busca.escolhido())
            return;
        // The chosen product is read again by code. If that does not give exactly one row, the
        // field keeps its text and m_produto stays as it was.
        achados = produtosDoCampo(bancoDados(), PesquisaProduto::Codigo, QString::number(*busca.escolhido()));
        if (achados.size() != 1)
            return;
        static const char *colunas[] = {"codprod", "Referencia", "ean13"};
        // The field is rewritten in the current mode's column; in REFERENCIA mode it shows the
        // product's Referencia. The array order follows the combo's order.
        edtCodProd->setText(achados.first().text(QString::fromLatin1(colunas[int(modo)])));
    }
    const Row &p = achados.first();
    m_produto = p.integer(QStringLiteral("codprod"));
    // Each product brings its own quantity rule, applied to edtQt before the next quantity is
    // typed.
    aplicaRegra(edtQt, regraQuantidadeTransferencia(p));
    lblProduto->setText(p.text(QStringLiteral("descricao")));
    lblEstoque->setText(QStringLiteral("ESTOQUE: ") + textoQtde(p.number(QStringLiteral("estoquereal"))));
}

void TfrmTransferenciaEstoque::btnInserirClick()
{
    // Without an open transfer there is nothing to insert into, so the click is ignored.
    if (!m_codigo)
        return;
    // The product is the one its field's check found; a field typed over is checked first.
    if (!m_produto && !edtCodProd->text().trimmed().isEmpty())
        edtCodProdExit();
    // An unresolved product is passed as empty text, and insereItem decides how to answer it.
    const QString produto = m_produto ? QString::number(*m_produto) : QString();
    try {
        // The header is saved before each item, so the branches and note typed so far are stored
        // along with it.
        salvaCabecalho(bancoDados(), *m_codigo, edtCodOrigem->text(), edtCodDestino->text(), memHistorico->toPlainText());
        insereItem(bancoDados(), *m_codigo,
                   {edtCodOrigem->text(), edtCodDestino->text(), produto, edtQt->text(), edtObservacao->text()},
                   usuarioDaSessao());
    } catch (const Recusa &r) {
        r.mostra();
        // The Recusa's campo names the field at fault. An unknown name makes value return nullptr,
        // and the focus stays where it was.
        const QHash<QString, QWidget *> campos = {{QStringLiteral("origem"), edtCodOrigem},
                                                  {QStringLiteral("destino"), edtCodDestino},
                                                  {QStringLiteral("produto"), edtCodProd},
                                                  {QStringLiteral("quantidade"), edtQt},
                                                  {QStringLiteral("obs"), edtObservacao},
                                                  {QStringLiteral("historico"), memHistorico}};
        if (QWidget *w = campos.value(r.campo))
            w->setFocus();
        return;
    }
    // Reloading the items also locks both branch fields once the first item exists.
    carregaItens();
    edtCodProd->setFocus();
}

void TfrmTransferenciaEstoque::excluiItemClick()
{
    const QModelIndex i = grdItens->currentIndex();
    if (!i.isValid())
        return;
    try {
        excluiItem(bancoDados(), itens->valor(i.row(), QStringLiteral("coditem")).toLongLong());
    } catch (const Recusa &r) {
        // Finished meanwhile, on another workstation.
        r.mostra();
    }
    // The items are reloaded whether or not the delete went through, so the grid matches the
    // database.
    carregaItens();
}

void TfrmTransferenciaEstoque::btnSalvarProdutoClick()
{
    if (!m_codigo)
        return;
    // With m_editando false, for example on a second press after saving, the header is not saved
    // again; the romaneio is printed and the list refreshed.
    if (m_editando) {
        try {
            salvaCabecalho(bancoDados(), *m_codigo, edtCodOrigem->text(), edtCodDestino->text(),
                           memHistorico->toPlainText());
        } catch (const Recusa &r) {
            r.mostra();
            return;
        }
        m_criadaAqui = false;
        m_editando = false;
        estadoEditando(false);
    }
    // Passing true marks this printout as coming right after saving, unlike the one printed from
    // the list.
    imprimeRomaneio({*m_codigo, lblOrigem->text(), lblDestino->text(), memHistorico->toPlainText()}, true);
    btnPesquisaListaClick();
}

void TfrmTransferenciaEstoque::btnCancelarProdutoClick()
{
    if (!m_codigo)
        return;
    // Answering no keeps the transfer in the database, but the form is still cleared and the list
    // page shown.
    if (prompts().question(QStringLiteral("Tem certeza que deseja EXCLUIR essa transferência?"), QStringLiteral("Atenção"))) {
        try {
            cancelaTransferencia(bancoDados(), *m_codigo);
        } catch (const Recusa &r) {
            // Finished meanwhile, from the list or on another workstation.
            r.mostra();
        }
        btnPesquisaListaClick();
    }
    m_codigo.reset();
    m_criadaAqui = false;
    m_editando = false;
    // carregaTransferencia(0) blanks the header and items but sets m_codigo to 0, so the reset
    // after it is what leaves no transfer open.
    carregaTransferencia(0);
    m_codigo.reset();
    estadoEditando(false);
    PageControl1->setCurrentIndex(1);
}

void TfrmTransferenciaEstoque::btnReeberClick()
{
    // Shows the receive page and leaves only Salvar and Cancelar usable there.
    PageControl1->setTabVisible(2, true);
    PageControl1->setCurrentIndex(2);
    btnSalvarProduto->setEnabled(true);
    btnCancelarProduto->setEnabled(true);
    btnNovoProduto->setEnabled(false);
    btnReeber->setEnabled(false);
    m_editando = false;
    // SoNumeros keeps only the digits of the current branch code before it is converted, and the
    // items addressed to that branch are listed.
    receber->setTabela(itensAReceber(bancoDados(), SoNumeros(sessao().CodEmpresaAtual).toLongLong()));
}

void TfrmTransferenciaEstoque::ReceberEsteItemClick()
{
    const QModelIndex i = grdReceber->currentIndex();
    if (!i.isValid() || !prompts().question(QStringLiteral("Deseja realmente tranferir este item?"), QStringLiteral("Atenção")))
        return;
    try {
        recebeItem(bancoDados(), receber->valor(i.row(), QStringLiteral("coditem")).toLongLong(), usuarioDaSessao());
    } catch (const Recusa &r) {
        r.mostra();
    }
    // The list is reloaded whether the receipt worked or was refused.
    btnReeberClick();
}

void TfrmTransferenciaEstoque::ImprimirRelao1Click()
{
    const auto codigo = transferenciaDaLista();
    if (!codigo)
        return;
    const int linha = DBGrid1->currentIndex().row();
    // The header comes from the selected list row, not from the form, so any transfer in the list
    // can be printed.
    imprimeRomaneio({*codigo, lista->valor(linha, QStringLiteral("nmorigem")).toString(),
                     lista->valor(linha, QStringLiteral("nmdestino")).toString(),
                     lista->valor(linha, QStringLiteral("historico")).toString()},
                    false);
}

void TfrmTransferenciaEstoque::imprimeRomaneio(const CabecalhoTransferencia &t, bool aposSalvar)
{
    // Read once; each printout lays the items out again, page by page.
    const Tabela itens = itensTransferencia(bancoDados(), t.codigo);
    const Impressao impressao{QString(), sessao().UsuarioLogado, QDateTime::currentDateTime()};
    visualizaRelatorio(
        [&](PageReport::Destination *destino) { return romaneio(itens, t, impressao, aposSalvar, destino); }, this);
}

void TfrmTransferenciaEstoque::ImprimirTermica1Click()
{
    const auto codigo = transferenciaDaLista();
    if (!codigo)
        return;
    const int linha = DBGrid1->currentIndex().row();
    // The width and font are read from the database and stored in the shared print layout before
    // the lines are composed at that width.
    const auto [largura, fonte] = larguraCupomTransferencia(bancoDados());
    layoutImpressao().LarguraCupom = largura;
    layoutImpressao().TamanhoFonteImpressao = fonte;
    const QStringList linhas =
        romaneioTermico(bancoDados(),
                        {*codigo, lista->valor(linha, QStringLiteral("nmorigem")).toString(),
                         lista->valor(linha, QStringLiteral("nmdestino")).toString(),
                         lista->valor(linha, QStringLiteral("historico")).toString()},
                        sessao().UsuarioLogado, QDateTime::currentDateTime(), largura);
    imprimeTexto(this, linhas, fonte);
}

void TfrmTransferenciaEstoque::FinalizarTransferncia1Click()
{
    const auto codigo = transferenciaDaLista();
    // Nothing happens without a selected row or without confirmation.
    if (!codigo || !prompts().question(QStringLiteral("Deseja FINALIZAR A TRANSFERÊNCIA?"), QStringLiteral("Ateção")))
        return;
    try {
        finalizaTransferencia(bancoDados(), *codigo, usuarioDaSessao());
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    prompts().warning(QStringLiteral("Transferencia FINALIZADA COM SUCESSO"), QStringLiteral("Atenção"));
    btnPesquisaListaClick();
    // With SOMENTE PENDENTES ticked, the finished transfer drops out of the refreshed list and the
    // cursor stays on the first row.
    posicionaNaLista(*codigo);
}

void TfrmTransferenciaEstoque::btnSairClick()
{
    // close() goes through closeEvent, so the exit button and ESC both get the empty-transfer
    // cleanup.
    close();
}

void TfrmTransferenciaEstoque::closeEvent(QCloseEvent *event)
{
    // A transfer made here and left with nothing in it is not kept.
    if (m_criadaAqui && m_codigo && itens->rowCount() == 0 && edtCodDestino->text().trimmed().isEmpty() &&
        memHistorico->toPlainText().trimmed().isEmpty()) {
        // All five conditions must hold: made in this window, still open, no items, no destination
        // and an empty note. A prefilled origin alone does not keep the record.
        try {
            cancelaTransferencia(bancoDados(), *m_codigo);
        } catch (const Recusa &) {
            // Already finished elsewhere: nothing to remove.
        }
    }
    // The flag is cleared so a later close event does not try the cancel again.
    m_criadaAqui = false;
    TfrmModelo::closeEvent(event);
}

void TfrmTransferenciaEstoque::keyPressEvent(QKeyEvent *event)
{
    // ESC leaves even while "Sair [ESC]" is disabled.
    if (event->key() == Qt::Key_Escape) {
        btnSairClick();
        return;
    }
    TfrmModelo::keyPressEvent(event);
}

bool TfrmTransferenciaEstoque::eventFilter(QObject *objeto, QEvent *evento)
{
    // Exits are handled only while the header is enabled, so moving through the fields of a
    // transfer that isn't being edited runs no checks or dialogs.
    if (saidaDoCampo(evento) && pnlCabecalho->isEnabled()) {
        if (objeto == edtCodOrigem)
            edtCodOrigemExit();
        else if (objeto == edtCodDestino)
            edtCodDestinoExit();
        else if (objeto == edtCodProd)
            edtCodProdExit();
    }
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Enter in the item's note inserts the item, Delete in the item grid removes the current
        // item, and Enter in the list opens the selected transfer. Each is consumed here.
        if (objeto == edtObservacao && teclaEnter(evento)) {
            btnInserirClick();
            return true;
        }
        if (objeto == grdItens && tecla == Qt::Key_Delete) {
            excluiItemClick();
            return true;
        }
        if (objeto == DBGrid1 && teclaEnter(evento)) {
            DBGrid1DblClick();
            return true;
        }
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UTransferenciaEstoque.cpp"
