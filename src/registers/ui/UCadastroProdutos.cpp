/*
 * Runs the product register on the general register base with its own editing flow instead of a
 * button table. m_estado (navigating, inserting or editing) and m_codigo, the product shown, are
 * set by the button slots. Every change ends in dscProdDataChange, which enables the buttons from
 * those two values. The listing tab searches again whenever the filter text or either filter combo
 * changes, through pesquisaProdutos, which can then put the grid back on a given product code. A
 * floating panel over the grid, opened from the grid's context menu and dragged by its title bar
 * through eventFilter, moves the selected product, or every listed product, to another section.
 */
#include "UCadastroProdutos.h"

#include "Campos.h"
#include "Database.h"
#include "Janelas.h"
#include "Produtos.h"
#include "Prompts.h"
#include "Secoes.h"
#include "Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// The order matters: carregaListasSecoes fills combos that criaDetalhes and criaListagem create,
// so it must follow both. The first search then runs with the empty filter text, and
// dscProdDataChange sets the buttons for navigating with no product loaded.
TfrmCadastroProdutos::TfrmCadastroProdutos(QWidget *parent)
    : TfrmCadastro(parent,
                   {{"codprod", "CÓDIGO"},
                    {"ORDE", "TIPO"},
                    {"descricao", "DESCRIÇÃO", 320},
                    {"Secao", "SEÇÃO", 140},
                    {"codfabricante", "C.FABRICANTE"},
                    {"ean13", "BARRAS"}},
                   QStringLiteral("Detalhes"))
{
    setObjectName(QStringLiteral("frmCadastroProdutos"));
    setWindowTitle(QStringLiteral("Cadastro de Produtos"));
    resize(860, 520);
    // Products are not deleted: the "EXCLUÍDO" flag takes the place of deletion.
    btnExcluir->hide();
    connect(btnNovo, &QPushButton::clicked, this, &TfrmCadastroProdutos::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmCadastroProdutos::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCadastroProdutos::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCadastroProdutos::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmCadastroProdutos::btnSairClick);
    (new QVBoxLayout(TabSheet1))->addWidget(criaDetalhes());
    criaListagem();
    PageControl1->setCurrentWidget(TabSheet2);
    carregaListasSecoes();
    edtLocalizaProdutoChange();
    dscProdDataChange();
}

QWidget *TfrmCadastroProdutos::criaDetalhes()
{
    auto *p = new QWidget(TabSheet1);
    // Read-only fields get no focus highlight, since the user never types in them.
    auto linha = [p](const char *nome, bool soLeitura = false) {
        QLineEdit *e = soLeitura ? campoSoLeitura(p, QString::fromLatin1(nome)) : campoTexto(p, QString::fromLatin1(nome));
        if (!soLeitura)
            DestacaFoco(e);
        return e;
    };
    auto combo = [p](const char *nome, const QList<QPair<QString, QString>> &itens) {
        auto *c = new QComboBox(p);
        c->setObjectName(QString::fromLatin1(nome));
        for (const auto &[valor, texto] : itens)
            c->addItem(texto, valor);
        return c;
    };
    edtCodigo = linha("edtCodigo", true);
    edtDtCadastro = linha("edtDtCadastro", true);
    edtDtUltVenda = linha("edtDtUltVenda", true);
    edtDescricao = linha("edtDescricao");
    edtCodFab = linha("edtCodFab");
    edtBarras = linha("edtBarras");
    rdRevenda = combo("rdRevenda", {{"S", "PRODUTO"}, {"N", "SERVIÇO"}});
    cbTipo = combo("cbTipo", setoresProduto());
    cbTipoProduto = combo("cbTipoProduto", classificacoesProduto());
    DBLookupComboBox1 = combo("DBLookupComboBox1", {});
    QList<QPair<QString, QString>> classes = classesSecao();
    classes.removeLast(); // "PASTILHAS" is not shown here
    RzDBComboBox1 = combo("RzDBComboBox1", classes);
    // The class combo is disabled and never bound with vincula. It only shows the class of the
    // chosen section, which mostraClasseDaSecao sets.
    RzDBComboBox1->setEnabled(false);
    DBLookupComboBox2 = combo("DBLookupComboBox2", {});
    // Choosing another section refreshes the class shown beside it.
    connect(DBLookupComboBox1, &QComboBox::currentIndexChanged, this, &TfrmCadastroProdutos::mostraClasseDaSecao);
    cbImprime = new QCheckBox(QStringLiteral("IMPRIMIR SEPARAÇÃO"), p);
    cbImprime->setObjectName(QStringLiteral("cbImprime"));
    cbExcluido = new QCheckBox(QStringLiteral("EXCLUÍDO"), p);
    cbExcluido->setObjectName(QStringLiteral("cbExcluido"));
    AdvGlowButton1 = new QPushButton(QStringLiteral("CADASTRO DE SEÇÃO"), p);
    AdvGlowButton1->setObjectName(QStringLiteral("AdvGlowButton1"));
    connect(AdvGlowButton1, &QPushButton::clicked, this, &TfrmCadastroProdutos::AdvGlowButton1Click);

    auto *g = new QGridLayout(p);
    g->setVerticalSpacing(2);
    auto rot = [p](const QString &t) { return new QLabel(t, p); };
    g->addWidget(rot(QStringLiteral("CÓDIGO")), 0, 0);
    g->addWidget(rot(QStringLiteral("DATA CADASTRO")), 0, 1);
    g->addWidget(rot(QStringLiteral("ÚLTIMA VENDA")), 0, 2);
    g->addWidget(rot(QStringLiteral("PRODUTO / SERVIÇO")), 0, 3);
    g->addWidget(edtCodigo, 1, 0);
    g->addWidget(edtDtCadastro, 1, 1);
    g->addWidget(edtDtUltVenda, 1, 2);
    g->addWidget(rdRevenda, 1, 3);
    g->addWidget(rot(QStringLiteral("DESCRIÇÃO")), 2, 0);
    g->addWidget(edtDescricao, 3, 0, 1, 4);
    g->addWidget(rot(QStringLiteral("CÓD.FABRICANTE")), 4, 0);
    g->addWidget(rot(QStringLiteral("BARRAS")), 4, 2);
    g->addWidget(edtCodFab, 5, 0, 1, 2);
    g->addWidget(edtBarras, 5, 2, 1, 2);
    g->addWidget(rot(QStringLiteral("SETOR DE EXECUÇÃO")), 6, 0);
    g->addWidget(rot(QStringLiteral("TIPO CLASSIFICAÇÃO")), 6, 2);
    g->addWidget(cbTipo, 7, 0, 1, 2);
    g->addWidget(cbTipoProduto, 7, 2, 1, 2);
    g->addWidget(rot(QStringLiteral("SEÇÃO")), 8, 0);
    g->addWidget(rot(QStringLiteral("CLASSE DA SEÇÃO")), 8, 2);
    g->addWidget(DBLookupComboBox1, 9, 0, 1, 2);
    g->addWidget(RzDBComboBox1, 9, 2);
    g->addWidget(AdvGlowButton1, 9, 3);
    g->addWidget(rot(QStringLiteral("FORNECEDOR")), 10, 0);
    g->addWidget(DBLookupComboBox2, 11, 0, 1, 4);
    g->addWidget(cbImprime, 12, 0);
    g->addWidget(cbExcluido, 12, 1);
    g->setRowStretch(13, 1);
    for (int c = 0; c < 4; ++c)
        g->setColumnStretch(c, 1);

    vincula(QStringLiteral("codprod"), edtCodigo);
    vincula(QStringLiteral("dtcadastro"), edtDtCadastro);
    vincula(QStringLiteral("dtultvenda"), edtDtUltVenda);
    vincula(QStringLiteral("descricao"), edtDescricao);
    vincula(QStringLiteral("codfabricante"), edtCodFab);
    vincula(QStringLiteral("ean13"), edtBarras);
    vincula(QStringLiteral("revenda"), rdRevenda);
    vincula(QStringLiteral("ordemAtendimento"), cbTipo);
    vincula(QStringLiteral("Alinhamento"), cbTipoProduto);
    vincula(QStringLiteral("codsecao"), DBLookupComboBox1);
    vincula(QStringLiteral("codfornec"), DBLookupComboBox2);
    vincula(QStringLiteral("ImpOS"), cbImprime);
    vincula(QStringLiteral("Excluido"), cbExcluido);
    // The code, the dates and the class combo are left out, so starting an edit leaves them
    // read-only.
    setControlesRegistro({edtDescricao, cbImprime, cbExcluido, cbTipo, cbTipoProduto, edtBarras, edtCodFab, rdRevenda,
                          DBLookupComboBox1, DBLookupComboBox2});
    return p;
}

void TfrmCadastroProdutos::criaListagem()
{
    edtLocalizaProduto = campoNomeado(TabSheet2, QStringLiteral("edtLocalizaProduto"));
    FixaMaiusculas(edtLocalizaProduto);
    rg = new QComboBox(TabSheet2);
    rg->setObjectName(QStringLiteral("rg"));
    rg->addItems({QStringLiteral("DESCRIÇÃO"), QStringLiteral("CÓDIGO FABRICANTE"), QStringLiteral("CÓDIGO INTERNO"),
                  QStringLiteral("BARRAS")});
    ComboBox1 = new QComboBox(TabSheet2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("TODOS"), QStringLiteral("PRODUTOS"), QStringLiteral("SERVIÇOS")});
    // Each filter control gets its label stacked above it. The three columns then share the filter
    // area in a 3:1:1 width ratio.
    auto coluna = [this](const QString &rotulo, QWidget *campo) {
        auto *l = new QVBoxLayout;
        l->addWidget(new QLabel(rotulo, TabSheet2));
        l->addWidget(campo);
        return l;
    };
    areaFiltro()->addLayout(coluna(QStringLiteral("DIGITE O FILTRO"), edtLocalizaProduto), 3);
    areaFiltro()->addLayout(coluna(QStringLiteral("FILTRO"), rg), 1);
    areaFiltro()->addLayout(coluna(QStringLiteral("FILTRO 2"), ComboBox1), 1);
    // Each of the three filter controls runs a full new search as soon as it changes.
    connect(edtLocalizaProduto, &QLineEdit::textChanged, this, &TfrmCadastroProdutos::edtLocalizaProdutoChange);
    connect(rg, &QComboBox::currentIndexChanged, this, &TfrmCadastroProdutos::edtLocalizaProdutoChange);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmCadastroProdutos::edtLocalizaProdutoChange);

    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is built again on each request, and exec blocks until the single "Mudar Seção"
    // action is chosen or the menu is dismissed.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &onde) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Mudar Seção"), this, &TfrmCadastroProdutos::MudarSeo1Click);
        menu.exec(DBGrid1->viewport()->mapToGlobal(onde));
    });

    // The panel is a child of the listing tab but sits in no layout. It floats over the grid, is
    // placed only by move, and stays hidden until MudarSeo1Click.
    pnlSecao = new QFrame(TabSheet2);
    pnlSecao->setObjectName(QStringLiteral("pnlSecao"));
    pnlSecao->setFrameShape(QFrame::Box);
    pnlSecao->setAutoFillBackground(true);
    pnlSecao->resize(420, 190);
    auto *titulo = new QFrame(pnlSecao);
    titulo->setObjectName(QStringLiteral("Panel7"));
    titulo->setStyleSheet(QStringLiteral("background: #1f4e79; color: white;"));
    titulo->setCursor(Qt::SizeAllCursor);
    // The title bar's mouse events go to eventFilter, which uses them to drag the panel.
    titulo->installEventFilter(this);
    m_tituloPainel = new QLabel(QStringLiteral("MUDAR SEÇÃO"), titulo);
    auto *fechar = new QPushButton(QStringLiteral("X"), titulo);
    fechar->setObjectName(QStringLiteral("AdvGlowButton2"));
    fechar->setFixedWidth(28);
    connect(fechar, &QPushButton::clicked, this, &TfrmCadastroProdutos::AdvGlowButton2Click);
    auto *lt = new QHBoxLayout(titulo);
    lt->setContentsMargins(6, 2, 2, 2);
    lt->addWidget(m_tituloPainel, 1);
    lt->addWidget(fechar);
    edtProdutoSelecionado = new QLineEdit(pnlSecao);
    edtProdutoSelecionado->setReadOnly(true);
    DBLookupComboBox3 = new QComboBox(pnlSecao);
    DBLookupComboBox3->setObjectName(QStringLiteral("DBLookupComboBox3"));
    btnMudarUmItem = new QPushButton(QStringLiteral("Mudar SOMENTE ITEM SELECIONADO"), pnlSecao);
    btnMudarUmItem->setObjectName(QStringLiteral("btnMudarUmItem"));
    btnLista = new QPushButton(QStringLiteral("Mudar LISTA INTEIRA"), pnlSecao);
    btnLista->setObjectName(QStringLiteral("btnLista"));
    connect(btnMudarUmItem, &QPushButton::clicked, this, &TfrmCadastroProdutos::btnMudarUmItemClick);
    connect(btnLista, &QPushButton::clicked, this, &TfrmCadastroProdutos::btnListaClick);
    auto *lp = new QVBoxLayout(pnlSecao);
    lp->setContentsMargins(0, 0, 0, 6);
    lp->addWidget(titulo);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 4, 8, 0);
    corpo->addWidget(new QLabel(QStringLiteral("PRODUTO SELECIONADO"), pnlSecao));
    corpo->addWidget(edtProdutoSelecionado);
    corpo->addWidget(new QLabel(QStringLiteral("SEÇÃO"), pnlSecao));
    corpo->addWidget(DBLookupComboBox3);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnMudarUmItem);
    botoes->addWidget(btnLista);
    corpo->addLayout(botoes);
    lp->addLayout(corpo);
    pnlSecao->hide();
}

// Each combo keeps its choice across a reload: its currentData is saved, the combo is refilled,
// and findData restores the choice. A choice that is gone gives -1, which leaves that combo with
// nothing selected. Codes are stored as strings, so the saved value and the new data are compared
// as strings.
void TfrmCadastroProdutos::carregaListasSecoes()
{
    const QVariant secao = DBLookupComboBox1->currentData();
    // Signals are blocked so clearing and refilling don't call mostraClasseDaSecao once per item;
    // it is called once at the end instead.
    DBLookupComboBox1->blockSignals(true);
    DBLookupComboBox1->clear();
    for (const auto &[codigo, nome] : secoesProduto(bancoDados()))
        DBLookupComboBox1->addItem(nome, QString::number(codigo));
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(secao));
    DBLookupComboBox1->blockSignals(false);
    const QVariant fornecedor = DBLookupComboBox2->currentData();
    DBLookupComboBox2->clear();
    for (const auto &[codigo, nome] : fornecedoresProduto(bancoDados()))
        DBLookupComboBox2->addItem(nome, QString::number(codigo));
    DBLookupComboBox2->setCurrentIndex(DBLookupComboBox2->findData(fornecedor));
    const QVariant destino = DBLookupComboBox3->currentData();
    DBLookupComboBox3->clear();
    m_classes.clear();
    const Tabela secoes = secoesParaMudar(bancoDados());
    // Columns 0, 1 and 2 of each row are taken as code, name and class. m_classes is rebuilt in
    // step with the destination combo, and mostraClasseDaSecao reads it later.
    for (int i = 0; i < secoes.tamanho(); ++i) {
        const QVariantList &l = secoes.linha(i);
        DBLookupComboBox3->addItem(l.at(1).toString(), l.at(0).toString());
        m_classes.append({l.at(0).toLongLong(), l.at(2).toString()});
    }
    const int i = DBLookupComboBox3->findData(destino);
    // Unlike the other two combos, this one falls back to its first item. If the old destination
    // is gone and five sections are listed, item 0 is chosen; an empty combo stays at -1.
    DBLookupComboBox3->setCurrentIndex(i < 0 && DBLookupComboBox3->count() > 0 ? 0 : i);
    mostraClasseDaSecao();
}

// The section code is read from the combo's string data. No selection gives an invalid value,
// which converts to 0, and section 0 shows the class whose data is "N". Any other code is looked
// up in m_classes, and the last match wins. A section missing from m_classes leaves the class
// empty, and findData then searches for an empty value.
void TfrmCadastroProdutos::mostraClasseDaSecao()
{
    const qint64 secao = DBLookupComboBox1->currentData().toLongLong();
    QString classe;
    for (const auto &[codigo, tpClasse] : std::as_const(m_classes))
        if (codigo == secao)
            classe = tpClasse;
    RzDBComboBox1->setCurrentIndex(secao == 0 ? RzDBComboBox1->findData(QStringLiteral("N"))
                                              : RzDBComboBox1->findData(classe));
}

void TfrmCadastroProdutos::dscProdDataChange()
{
    aplicaBotoes(botoesPeloRegistro(m_estado, m_codigo.has_value()));
}

void TfrmCadastroProdutos::edtLocalizaProdutoChange()
{
    pesquisaProdutos();
}

// The filter index, kind index and text are captured by value, so the query uses the values as
// they were at this call. Both indexes are cast straight to FiltroProduto and TipoProduto, so the
// item order of rg and ComboBox1 must stay in step with those enums. The second callback puts the
// grid on `localizar` only when one is given.
void TfrmCadastroProdutos::pesquisaProdutos(const QVariant &localizar)
{
    pesquisaLista(
        [filtro = FiltroProduto(rg->currentIndex()), tipo = TipoProduto(ComboBox1->currentIndex()),
         texto = edtLocalizaProduto->text()](Database &db) { return listaProdutos(db, filtro, tipo, texto); },
        [this, localizar] {
            if (localizar.isValid())
                localiza(QStringLiteral("codprod"), localizar);
        });
}

// m_codigo is set first. A nullopt code, or a code with no product, loads an empty Row, which
// clears the fields. The class is refreshed here explicitly, because loading may leave the section
// index unchanged and so raise no signal.
void TfrmCadastroProdutos::mostraProduto(std::optional<qint64> codprod)
{
    m_codigo = codprod;
    const auto linha = codprod ? produtoPorCodigo(bancoDados(), *codprod) : std::nullopt;
    carregaRegistro(linha.value_or(Row()));
    mostraClasseDaSecao();
}

// A double-click is ignored while inserting or editing, while the section panel is open, or when
// no row is current.
void TfrmCadastroProdutos::DBGrid1DblClick()
{
    if (m_estado != EstadoRegistro::Navegando || pnlSecao->isVisible())
        return;
    const QVariant codigo = valorAtual(QStringLiteral("codprod"));
    if (!codigo.isValid())
        return;
    PageControl1->setCurrentWidget(TabSheet1);
    mostraProduto(codigo.toLongLong());
    dscProdDataChange();
}

// The order matters: the state is set first, then mostraProduto(nullopt) clears the fields and
// m_codigo. Today's defaults are then loaded over the blank row and kept in m_novo so that saving
// starts from them. Because m_codigo is now empty, cancelling a new product shows a blank form.
void TfrmCadastroProdutos::btnNovoClick()
{
    PageControl1->setCurrentWidget(TabSheet1);
    m_estado = EstadoRegistro::Inserindo;
    mostraProduto(std::nullopt);
    m_novo = novoProduto(QDate::currentDate());
    carregaValores(m_novo);
    mostraClasseDaSecao();
    dscProdDataChange();
    edtDescricao->setFocus();
}

void TfrmCadastroProdutos::btnAlterarClick()
{
    // Editing needs a product already loaded.
    if (!m_codigo)
        return;
    PageControl1->setCurrentWidget(TabSheet1);
    m_estado = EstadoRegistro::Editando;
    dscProdDataChange();
}

void TfrmCadastroProdutos::btnSalvarClick()
{
    if (m_estado == EstadoRegistro::Navegando)
        return;
    PageControl1->setCurrentWidget(TabSheet1);
    // A new product's values start from m_novo, and the form's values replace any keys they share.
    // An edit sends only the form's values, together with m_codigo. If a Recusa is thrown, its
    // message is shown and the state stays unchanged, so the user can correct the fields and save
    // again.
    const bool novo = m_estado == EstadoRegistro::Inserindo;
    qint64 codigo = 0;
    try {
        QHash<QString, QVariant> valores = novo ? m_novo : QHash<QString, QVariant>();
        valores.insert(valoresRegistro());
        codigo = salvaProduto(bancoDados(), novo ? std::nullopt : m_codigo, valores);
    } catch (const Recusa &recusa) {
        mostraRecusa(recusa);
        return;
    }
    // After a save, the saved row is reloaded and the search runs again, this time positioned on
    // that code.
    m_estado = EstadoRegistro::Navegando;
    mostraProduto(codigo);
    pesquisaProdutos(codigo);
    dscProdDataChange();
}

void TfrmCadastroProdutos::btnCancelarClick()
{
    // Cancelling reloads m_codigo from the database, which discards any unsaved edits.
    m_estado = EstadoRegistro::Navegando;
    mostraProduto(m_codigo);
    dscProdDataChange();
}

void TfrmCadastroProdutos::btnSairClick()
{
    close();
}

// The panel is centered on the grid. For a grid at x 10 and 800 wide, the 420-wide panel goes to x
// (800 - 420) / 2 + 10 = 200. The grid is disabled so the selected row can't change while the
// panel is open.
void TfrmCadastroProdutos::MudarSeo1Click()
{
    edtProdutoSelecionado->setText(valorAtual(QStringLiteral("descricao")).toString());
    pnlSecao->move((DBGrid1->width() - pnlSecao->width()) / 2 + DBGrid1->x(),
                   (DBGrid1->height() - pnlSecao->height()) / 2 + DBGrid1->y());
    pnlSecao->show();
    pnlSecao->raise();
    DBGrid1->setEnabled(false);
}

void TfrmCadastroProdutos::escondePainel()
{
    pnlSecao->hide();
    DBGrid1->setEnabled(true);
}

void TfrmCadastroProdutos::AdvGlowButton2Click()
{
    escondePainel();
}

// The change needs a current row and a chosen destination, and the user must confirm it.
// Afterwards the grid is put back on the same product.
void TfrmCadastroProdutos::btnMudarUmItemClick()
{
    const QVariant codprod = valorAtual(QStringLiteral("codprod"));
    if (!codprod.isValid() || DBLookupComboBox3->currentIndex() < 0)
        return;
    if (!prompts().question(QStringLiteral("Alter ITEM SELECIONADO?"), QString()))
        return;
    mudaSecao(bancoDados(), DBLookupComboBox3->currentData().toLongLong(), {codprod.toLongLong()});
    escondePainel();
    pesquisaProdutos(codprod);
}

void TfrmCadastroProdutos::btnListaClick()
{
    if (DBLookupComboBox3->currentIndex() < 0)
        return;
    if (!prompts().question(QStringLiteral("Alter TODOS OS ITENS?"), QString()))
        return;
    // Every row currently in the grid is taken, which is the list as filtered on screen. If the
    // grid is empty, mudaSecao gets an empty list.
    QList<qint64> produtos;
    for (int i = 0; i < lista->rowCount(); ++i)
        produtos.append(lista->valor(i, QStringLiteral("codprod")).toLongLong());
    mudaSecao(bancoDados(), DBLookupComboBox3->currentData().toLongLong(), produtos);
    escondePainel();
    // The search runs again without positioning, so the grid shows the products with their new
    // section.
    edtLocalizaProdutoChange();
}

void TfrmCadastroProdutos::AdvGlowButton1Click()
{
    abreJanela(QStringLiteral("TfrmCadSecao"), this);
    // Sections made or renamed there are offered at once.
    carregaListasSecoes();
}

// On a press, the offset between the cursor's global position and the panel's position is stored.
// Each move then keeps that offset. For a panel at (200,100) pressed at (650,400), the offset is
// (450,300), so the cursor at (700,420) puts the panel at (250,120). Returning true keeps the
// title bar from handling these events; all other objects and events go to the base class.
bool TfrmCadastroProdutos::eventFilter(QObject *objeto, QEvent *evento)
{
    // The panel's title bar drags the panel.
    if (objeto->objectName() == QLatin1String("Panel7")) {
        if (evento->type() == QEvent::MouseButtonPress) {
            m_arrasto = static_cast<QMouseEvent *>(evento)->globalPosition().toPoint() - pnlSecao->pos();
            return true;
        }
        if (evento->type() == QEvent::MouseMove) {
            pnlSecao->move(static_cast<QMouseEvent *>(evento)->globalPosition().toPoint() - m_arrasto);
            return true;
        }
    }
    return TfrmCadastro::eventFilter(objeto, evento);
}

#include "moc_UCadastroProdutos.cpp"
