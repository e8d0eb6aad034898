/*
 * Lists receivable titles and routes each way of settling them from the grid's context menu.
 * PesquisaTitulos turns the search controls into a FiltroTitulos and a query (m_consulta), runs it
 * through PesquisaEmFundo, and keeps the whole result in m_carregada. filtraBanco narrows
 * m_carregada by bank into qryTitulosAberto, and linhaAtual copies the current row into
 * m_ctx.tituloAtual and the footer labels. m_ctx is published with defineContextoRecebimento, so
 * code outside this window can reach the current title, the selection, the receipt and the
 * atualiza refresh callback. Each action refuses early through Recusa exceptions, which are shown
 * to the user, and most end by rereading the list with atualizaLista.
 */
#include "URecebimentoCaixa.h"

#include "BancosBaixa.h"
#include "Cadastro.h"
#include "Campos.h"
#include "DataBr.h"
#include "Database.h"
#include "FormataMascara.h"
#include "ImprimeReciboTitulo.h"
#include "Janelas.h"
#include "LeiturasReceber.h"
#include "ManutencaoTitulo.h"
#include "PesquisaEmFundo.h"
#include "PesquisaTitulos.h"
#include "Prompts.h"
#include "RecibosTitulos.h"
#include "Recusa.h"
#include "Sessao.h"
#include "TrocaNumerarios.h"
#include "Visualizacao.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// One search kind per radio button. A row's index is both the button id and the value cast to
// TipoPesquisa in PesquisaTitulos, so the rows must stay in the enum's order.
struct FormaPesquisa {
    const char *rotulo;
    // Prompt shown in lblPesquisa above the search box when this kind is chosen.
    const char *label;
    // Fixed width given to edt for this kind.
    int largura;
    // Qt input mask put on edt; an empty string means free text, and a non-empty one also forces a
    // new search when the kind changes.
    const char *mascara;
};

// rotulo and label are read with fromUtf8 because of the accented text, while mascara is read with
// fromLatin1.
const FormaPesquisa formasPesquisa[] = {
    {"Nome", "DIGITE O NOME DO CLIENTE", 300, ""},
    {"CPF", "DIGITE O CPF DO CLIENTE", 160, "999.999.999-99;_"},
    {"CNPJ", "DIGITE O CNPJ DO CLIENTE", 160, ">NN.NNN.NNN/NNNN-99;_"},
    {"Pedido", "DIGITE O NÚMEDO DO PEDIDO", 300, ""},
    {"Histórico", "DIGITE O HISTÓRICO", 300, ""},
    {"Nosso Número", "DIGITE O NOSSO NÚMERO", 300, ""},
    {"Cód. Cliente", "DIGITE O CÓDIGO DO CLIENTE", 100, ""},
};

// Titles due today or earlier in red.
class DelegateVencidos : public DelegateLinhaSelecionada {
public:
    // Keeps the model so each cell can look up its own row's dtvencimento, whatever column the
    // cell is in.
    DelegateVencidos(ModeloLista *modelo, QObject *parent) : DelegateLinhaSelecionada(parent), m_modelo(modelo) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        DelegateLinhaSelecionada::initStyleOption(option, index);
        // The date is read by row, not by the cell's column, so every cell of an overdue row gets
        // the same red colour.
        const QDate venc = m_modelo->valor(index.row(), QStringLiteral("dtvencimento")).toDate();
        if (tituloVencido(venc, QDate::currentDate()))
            pintaCelula(option, std::nullopt, QColor(Qt::red));
    }

private:
    ModeloLista *m_modelo;
};

// First item of the bank filter combo; it carries data 0, and that 0 is what filtraPorBanco
// receives while it is chosen.
QString bancoTodos()
{
    return QStringLiteral("<< TODOS >>");
}

} // namespace

// Builds the toolbar, the filters, the grid, the footer and the menu, then wires signals. It loads
// the branch context before the first search, because PesquisaTitulos and the bank combo read it.
TfrmRecebimentoCaixa::TfrmRecebimentoCaixa(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmRecebimentoCaixa"));
    setWindowTitle(QStringLiteral("Recebimento de Títulos em Aberto"));
    resize(1100, 640);
    btnImprimir = botaoDaBarra(QStringLiteral("Imprimir [F3]"), QStringLiteral("btnImprimir"), Panel1);
    btnImprimirCli = botaoDaBarra(QStringLiteral("Imprimir Detalhado"), QStringLiteral("btnImprimirCli"), Panel1);
    AdvGlowButton1 = botaoDaBarra(QStringLiteral("Imprimir Resumido"), QStringLiteral("AdvGlowButton1"), Panel1);
    btnCalculadora = botaoDaBarra(QStringLiteral("Calculadora"), QStringLiteral("btnCalculadora"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    btnBaixar = botaoDaBarra(QStringLiteral("Quitar"), QStringLiteral("btnBaixar"), Panel1);
    // Kept off the bar; only the "Quitar Total" menu item reaches it, by calling click().
    btnBaixar->hide();
    poeNaBarra({btnImprimir, btnImprimirCli, AdvGlowButton1, btnCalculadora, btnSair});
    setBotaoSair(btnSair);

    rgFiltros = new QButtonGroup(this);
    auto *filtros = new QHBoxLayout;
    for (int i = 0; i < int(std::size(formasPesquisa)); ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(formasPesquisa[i].rotulo), Panel2);
        // The button id is the index into formasPesquisa, which rgFiltrosClick and PesquisaTitulos
        // rely on.
        rgFiltros->addButton(r, i);
        filtros->addWidget(r);
    }
    // A button is checked from the start, so checkedId is not -1 at first. setChecked emits no
    // idClicked, so no search runs here; the last line of the constructor runs it.
    rgFiltros->button(0)->setChecked(true);
    lblPesquisa = new QLabel(QStringLiteral("Digite o nome do(a) cliente desejado(a):"), Panel2);
    edt = campoNomeado(Panel2, QStringLiteral("edt"));
    edt->setFixedWidth(300);
    fixaCaixa(edt, true);
    ComboBox1 = new QComboBox(Panel2);
    ComboBox1->addItems({QStringLiteral("TODOS"), QStringLiteral("BOLETO"), QStringLiteral("PROMISSÓRIA")});
    CheckBox1 = new QCheckBox(QStringLiteral("MOSTRAR QUITADOS"), Panel2);
    CheckBox2 = new QCheckBox(QStringLiteral("Somente Títulos que NÃO ESTÃO no caixa"), Panel2);
    // Only CheckBox2's click starts a search; CheckBox1 and CBCliente are read at whatever search
    // runs next.
    CheckBox2->setChecked(true);
    CBCliente = new QCheckBox(QStringLiteral("AGRUPAR POR CLIENTE"), Panel2);
    DBLookupComboBox1 = new QComboBox(Panel2);
    DBLookupComboBanco = new QComboBox(Panel2);
    lblBanco = new QLabel(Panel2);

    // Each column is a field key, a heading, a width and an optional alignment. The keys are what
    // valor(), Row and the header sort look up.
    qryTitulosAberto = new ModeloLista({{"parcela", "PARCELA", 66},
                                        {"codrec", "LANÇAMENTO", 92},
                                        {"numped", "PEDIDO", 70},
                                        {"codcli", "CÓDIGO", 60},
                                        {"cliente", "CLIENTE", 240},
                                        {"moeda", "MOEDA", 110},
                                        {"dtvencimento", "VENCIMENTO", 92},
                                        {"atraso", "DIAS", 45},
                                        {"vlliq", "VALOR", 85, Qt::AlignRight | Qt::AlignVCenter},
                                        {"NossoNumero", "NOSSO NÚMERO", 120},
                                        {"historico", "HISTÓRICO", 200}},
                                       this);
    DBGrid1 = gradeDaLista(Panel2, qryTitulosAberto, QStringLiteral("DBGrid1"));
    // Several rows can be selected for Troca de Numerários; the single-title actions refuse more
    // than one through umTituloSoltoSelecionado.
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pesquisa = new PesquisaEmFundo(DBGrid1);
    // The delegate is parented to the grid, so it is freed with the grid.
    DBGrid1->setItemDelegate(new DelegateVencidos(qryTitulosAberto, DBGrid1));
    // Every column in sight at the desk's own size, tender names whole; HISTÓRICO, the last, gives way.
    colunasAoConteudo(DBGrid1, true);
    DBGrid1->setToolTip(QStringLiteral("Dê um clique com botão direito do mouse e selecione o tipo de baixa desejada"));
    // The view does not sort; the header click below reorders m_carregada instead, so the bank
    // filter and the reports keep that order.
    DBGrid1->setSortingEnabled(false);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);

    lblCliente = new QLabel(Panel2);
    lblValor = new QLabel(Panel2);
    lblAtraso = new QLabel(Panel2);
    lblVencimento = new QLabel(Panel2);
    lblHistorico = new QLabel(Panel2);

    auto *topo = new QGridLayout;
    topo->addLayout(filtros, 0, 0, 1, 4);
    topo->addWidget(lblPesquisa, 1, 0);
    topo->addWidget(edt, 2, 0);
    topo->addWidget(ComboBox1, 2, 1);
    topo->addWidget(new QLabel(QStringLiteral("FILTRO POR BANCO"), Panel2), 1, 2);
    topo->addWidget(DBLookupComboBox1, 2, 2);
    topo->addWidget(new QLabel(QStringLiteral("BANCO / CAIXA DA BAIXA"), Panel2), 1, 3);
    topo->addWidget(DBLookupComboBanco, 2, 3);
    topo->addWidget(lblBanco, 2, 4);
    topo->addWidget(CheckBox1, 3, 0);
    topo->addWidget(CheckBox2, 3, 1);
    topo->addWidget(CBCliente, 3, 2);
    auto *rodape = new QGridLayout;
    const auto rodapeItem = [&](int col, const QString &rotulo, QLabel *l) {
        rodape->addWidget(new QLabel(rotulo, Panel2), 0, col);
        rodape->addWidget(l, 1, col);
    };
    rodapeItem(0, QStringLiteral("CLIENTE"), lblCliente);
    rodapeItem(1, QStringLiteral("VALOR"), lblValor);
    rodapeItem(2, QStringLiteral("ATRASO"), lblAtraso);
    rodapeItem(3, QStringLiteral("VENCIMENTO"), lblVencimento);
    rodapeItem(4, QStringLiteral("HISTÓRICO"), lblHistorico);
    auto *v = new QVBoxLayout(Panel2);
    v->addLayout(topo);
    v->addWidget(DBGrid1, 1);
    v->addLayout(rodape);

    PopupMenu1 = new QMenu(DBGrid1);
    // Adds a menu action that calls the given functor, and names it so it can be found by object
    // name.
    const auto item = [this](const QString &texto, const QString &nome, auto acao) {
        QAction *a = PopupMenu1->addAction(texto, this, acao);
        a->setObjectName(nome);
        return a;
    };
    item(QStringLiteral("Receber em Mãos"), QStringLiteral("ReceberemMos1"), [this] { ReceberemMos1Click(); });
    item(QStringLiteral("Quitar Total"), QStringLiteral("Quitar1"), [this] { btnBaixar->click(); });
    item(QStringLiteral("Quitar Parcial"), QStringLiteral("QuitarParcial1"), [this] { QuitarParcial1Click(); });
    item(QStringLiteral("Quitar com Juros"), QStringLiteral("QuitarcomJuros1"), [this] { QuitarcomJuros1Click(); });
    item(QStringLiteral("Troca de Numerários"), QStringLiteral("TrocadeNumerarios1"), [this] { TrocadeNumerarios1Click(); });
    item(QStringLiteral("Editar Histórico"), QStringLiteral("EditarHistrico1"), [this] { EditarHistrico1Click(); });
    item(QStringLiteral("Imprimir Promissória"), QStringLiteral("ImprimirPromissria1"), [this] { ImprimirPromissria1Click(); });
    item(QStringLiteral("Alterar Nosso Número"), QStringLiteral("AlterarNossoNmero1"), [this] { AlterarNossoNmero1Click(); });
    item(QStringLiteral("Mudar a Data de Quitação"), QStringLiteral("MudaraDatadeQuitao1"),
         [this] { MudaraDatadeQuitao1Click(); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request arrives in viewport coordinates, so the point is mapped to global coordinates
    // before the menu opens.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    connect(rgFiltros, &QButtonGroup::idClicked, this, &TfrmRecebimentoCaixa::rgFiltrosClick);
    // Every edit of the box runs a new search.
    connect(edt, &QLineEdit::textChanged, this, &TfrmRecebimentoCaixa::PesquisaTitulos);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmRecebimentoCaixa::PesquisaTitulos);
    connect(CheckBox2, &QCheckBox::clicked, this, &TfrmRecebimentoCaixa::PesquisaTitulos);
    // activated fires only on a user choice. The bank filter then narrows the loaded rows again
    // without reading the database.
    connect(DBLookupComboBox1, &QComboBox::activated, this, &TfrmRecebimentoCaixa::filtraBanco);
    // The settlement bank is kept in m_ctx.bancoBaixa, which baixa sends as p.banco; the label
    // echoes the chosen name.
    connect(DBLookupComboBanco, &QComboBox::activated, this, [this] {
        m_ctx.bancoBaixa = DBLookupComboBanco->currentData().toLongLong();
        lblBanco->setText(DBLookupComboBanco->currentText());
    });
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmRecebimentoCaixa::DBGrid1DblClick);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int secao) {
        // Each click on the same heading turns the order; the list is not read again.
        m_decrescente = secao == m_colunaOrdem ? !m_decrescente : false;
        m_colunaOrdem = secao;
        // The section index picks the field key from the model's columns. The sorted table
        // replaces m_carregada, so this order lasts until the next search replaces it.
        m_carregada = m_carregada.ordenada(qryTitulosAberto->colunas().at(secao).coluna, m_decrescente);
        filtraBanco();
    });
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmRecebimentoCaixa::btnImprimirClick);
    connect(btnImprimirCli, &QPushButton::clicked, this, &TfrmRecebimentoCaixa::btnImprimirCliClick);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &TfrmRecebimentoCaixa::AdvGlowButton1Click);
    connect(btnCalculadora, &QPushButton::clicked, this, [this] {
        abreJanela(QStringLiteral("TfrmCalculadora"), this,
                   [](QDialog *d) { d->setWindowTitle(QStringLiteral("CALCULADORA")); });
    });
    connect(btnBaixar, &QPushButton::clicked, this, &TfrmRecebimentoCaixa::btnBaixarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);

    // Opening: the branch's rows, the banks, the fixes, the list.
    Database &db = bancoDados();
    // The branch code is kept as text in the session and converted with toLongLong for the
    // parameter reads.
    const QString filial = sessao().CodEmpresaAtual;
    m_ctx.parametros = parametrosFilial(db, filial.toLongLong());
    m_ctx.paramGerais = paramGeraisFilial(db, filial.toLongLong());
    // When there is no company row, an empty Row stands in, and later reads from it find nothing.
    m_ctx.empresa = primeiraEmpresa(db).value_or(Row());
    carregaBancos();
    // With an empty bank combo the index is -1, and bancoBaixa keeps the value it had.
    if (DBLookupComboBanco->currentIndex() >= 0)
        m_ctx.bancoBaixa = DBLookupComboBanco->currentData().toLongLong();
    lblBanco->setText(DBLookupComboBanco->currentText());
    // Runs before the first search, so the first listing already reflects it.
    corrigeTitulosAbertura(db);
    // Lets code holding the context refresh this list and reselect a title by its codrec.
    m_ctx.atualiza = [this](std::optional<qint64> codrec) { atualizaLista(codrec); };
    defineContextoRecebimento(&m_ctx);
    PesquisaTitulos();
}

// The context is cleared only if it is still this window's, so a context published later by
// another window stays in place.
TfrmRecebimentoCaixa::~TfrmRecebimentoCaixa()
{
    if (contextoRecebimento() == &m_ctx)
        defineContextoRecebimento(nullptr);
}

// The settlement combo is filled first, and the filter combo then copies its items, text and data,
// behind the all-banks item.
void TfrmRecebimentoCaixa::carregaBancos()
{
    preencheBancosBaixa(DBLookupComboBanco, bancoDados(), m_ctx.parametros);
    DBLookupComboBox1->clear();
    DBLookupComboBox1->addItem(bancoTodos(), 0);
    for (int i = 0; i < DBLookupComboBanco->count(); ++i)
        DBLookupComboBox1->addItem(DBLookupComboBanco->itemText(i), DBLookupComboBanco->itemData(i));
}

// Changing the search kind resets the box to that kind's mask, width and prompt.
void TfrmRecebimentoCaixa::rgFiltrosClick()
{
    // qMax guards against checkedId returning -1 when no button is checked.
    const FormaPesquisa &f = formasPesquisa[qMax(0, rgFiltros->checkedId())];
    const bool tinhaTexto = !edt->text().isEmpty();
    // Signals are blocked so that setting the mask and clearing the text do not start a search of
    // their own through textChanged.
    edt->blockSignals(true);
    edt->setInputMask(QString::fromLatin1(f.mascara));
    edt->clear();
    edt->blockSignals(false);
    edt->setFixedWidth(f.largura);
    lblPesquisa->setText(QString::fromUtf8(f.label));
    // The search reruns only when the old text had narrowed the list or the new kind has a mask.
    // For example, going from an empty Nome box to Pedido runs no search, while going to CPF runs
    // one.
    if (tinhaTexto || f.mascara[0])
        PesquisaTitulos();
}

// Gathers every control into a filter and also rereads the branch parameters and the company, so a
// changed setting counts from the next search on.
void TfrmRecebimentoCaixa::PesquisaTitulos()
{
    FiltroTitulos f;
    f.tipo = TipoPesquisa(qMax(0, rgFiltros->checkedId()));
    // The masked kinds read displayText, which includes mask literals and blanks, through
    // prefixoMascara; the other kinds use the plain text.
    f.texto = f.tipo == TipoPesquisa::CPF || f.tipo == TipoPesquisa::CNPJ ? prefixoMascara(edt->displayText())
                                                                          : edt->text();
    f.moeda = FiltroMoedaTitulos(ComboBox1->currentIndex());
    f.mostrarQuitados = CheckBox1->isChecked();
    f.somenteForaDoCaixa = CheckBox2->isChecked();
    f.agrupar = CBCliente->isChecked();
    m_ctx.parametros = parametrosFilial(bancoDados(), sessao().CodEmpresaAtual.toLongLong());
    f.controleCheques = m_ctx.parametros.text(QStringLiteral("UsaControlCheques")) == QLatin1String("S");
    m_ctx.empresa = primeiraEmpresa(bancoDados()).value_or(Row());
    f.caixaFechadoOuAvulso = listaSoCaixaFechado(m_ctx.empresa);
    // The filter is stored in the context, where selecaoPedidosF10 later reads its
    // controleCheques.
    m_ctx.filtro = f;
    m_ctx.listaAgrupada = f.agrupar;
    m_consulta = pesquisaTitulos(f);
    // The worker captures a copy of the query, so a newer search that changes m_consulta does not
    // alter the one already running. The result lands in m_carregada and goes on to the bank
    // filter.
    m_pesquisa->pesquisa<Tabela>([c = m_consulta](Database &db) { return leTabela(db, c.sql, c.valores); },
                                 [this](Tabela &t) {
                                     m_carregada = t;
                                     filtraBanco();
                                 },
                                 true);
}

// Rereads the same query synchronously and then reselects codrec if it is given and still visible.
// If it is not visible, the selection stays on the first row that filtraBanco chose.
void TfrmRecebimentoCaixa::atualizaLista(std::optional<qint64> codrec)
{
    // After a settlement the list is read at once; a search still running would cover it.
    m_pesquisa->cancela();
    // Reuses m_consulta, so after an F10 selection the refresh keeps showing those orders and not
    // the search controls.
    m_carregada = leTabela(bancoDados(), m_consulta.sql, m_consulta.valores);
    filtraBanco();
    if (!codrec)
        return;
    for (int i = 0; i < qryTitulosAberto->rowCount(); ++i)
        if (qryTitulosAberto->valor(i, QStringLiteral("codrec")).toLongLong() == *codrec) {
            DBGrid1->selectRow(i);
            return;
        }
}

// Applied after every load and every header sort. It always moves the selection to the first row,
// or leaves none on an empty list.
void TfrmRecebimentoCaixa::filtraBanco()
{
    // The list itself is narrowed: the listing, the totals and a selection of all see only these.
    qryTitulosAberto->setTabela(filtraPorBanco(m_carregada, DBLookupComboBox1->currentData().toLongLong()));
    if (qryTitulosAberto->rowCount() > 0)
        DBGrid1->selectRow(0);
    // Called directly because selecting row 0 may not change the current row, for example when it
    // was already row 0, or the list may be empty; either way the context is brought in step.
    linhaAtual();
    // UniqueConnection keeps this connection single even though filtraBanco runs many times.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmRecebimentoCaixa::linhaAtual, Qt::UniqueConnection);
}

// With no valid current row, tituloAtual is reset and the labels cleared, so each action that
// needs a title refuses.
void TfrmRecebimentoCaixa::linhaAtual()
{
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
    if (linha < 0 || linha >= qryTitulosAberto->rowCount()) {
        m_ctx.tituloAtual.reset();
        for (QLabel *l : {lblCliente, lblValor, lblAtraso, lblVencimento, lblHistorico})
            l->clear();
        return;
    }
    // Copies every column of the row, so code reading the context sees all the fields the query
    // returned.
    Row r;
    const Tabela &t = qryTitulosAberto->tabela();
    for (const QString &c : t.colunas)
        r.set(c, t.valor(linha, c));
    m_ctx.tituloAtual = r;
    lblCliente->setText(r.text(QStringLiteral("cliente")));
    // vlliq is read as a number, turned into Money with fromDoubleCents, and shown with the
    // "##,##0.00" mask.
    lblValor->setText(FormataMascara(Money::fromDoubleCents(r.number(QStringLiteral("vlliq"))), QStringLiteral("##,##0.00")));
    lblAtraso->setText(r.text(QStringLiteral("atraso")));
    lblVencimento->setText(DataBr::format(r.value(QStringLiteral("dtvencimento")).toDate()));
    lblHistorico->setText(r.text(QStringLiteral("historico")));
}

// Row numbers of the selection, sorted so titles are taken in list order whatever order the user
// clicked them.
QList<int> TfrmRecebimentoCaixa::linhasSelecionadas() const
{
    QList<int> linhas;
    for (const QModelIndex &i : DBGrid1->selectionModel()->selectedRows())
        linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

// Refuses more than one selected row, then asks umTituloDaLista for the rest of the checks.
bool TfrmRecebimentoCaixa::umTituloSoltoSelecionado()
{
    if (linhasSelecionadas().size() > 1) {
        prompts().warning(QStringLiteral("Só selecione um lançamento"));
        return false;
    }
    return umTituloDaLista();
}

// A grouped list is refused, and so is a list with no current title.
bool TfrmRecebimentoCaixa::umTituloDaLista()
{
    if (m_ctx.listaAgrupada) {
        prompts().warning(QStringLiteral("A lista está agrupada por cliente. Desmarque \"AGRUPAR POR CLIENTE\" e "
                                         "escolha um título."));
        return false;
    }
    if (!m_ctx.tituloAtual) {
        prompts().warning(QStringLiteral("Escolha um título da lista."));
        return false;
    }
    return true;
}

// Answering No records the collector as "0" and carries on. An invalid code raises a Recusa, which
// is shown, and the false result stops the settlement.
bool TfrmRecebimentoCaixa::perguntaCobrador()
{
    if (!prompts().question(QStringLiteral("Deseja Informar o Cobrador?"))) {
        m_ctx.CobradorInformado = QStringLiteral("0");
        return true;
    }
    bool ok = false;
    const QString texto = QInputDialog::getText(this, QStringLiteral("Código do Cobrador"),
                                                QStringLiteral("Digite o código do Cobrador"), QLineEdit::Normal,
                                                m_ctx.CobradorInformado, &ok);
    if (!ok)
        return true; // Cancel keeps the last code typed
    try {
        m_ctx.CobradorInformado = leCobrador(texto);
    } catch (const Recusa &r) {
        r.mostra();
        return false;
    }
    return true;
}

// Order of steps: one title, collector, duplicate and employee checks, confirmation, then
// baixaTitulo. A refusal at the write step still rereads the list, so the grid shows the database
// as it now stands.
void TfrmRecebimentoCaixa::baixa(ModoBaixa modo)
{
    if (!umTituloSoltoSelecionado() || !perguntaCobrador())
        return;
    // A copy is taken, so a later refresh that changes tituloAtual cannot alter the request being
    // built.
    const Row titulo = *m_ctx.tituloAtual;
    const QuemBaixa quem = quemBaixaDaSessao();
    try {
        confereDuplicata(titulo.text(QStringLiteral("tipo")), m_ctx.parametros);
        confereFuncionario(quem);
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    if (!prompts().question(QStringLiteral("Tem certeza de que quer baixar esse título e escolheu código do banco correto?")))
        return;
    PedidoBaixa p;
    p.codrec = titulo.integer(QStringLiteral("codrec"));
    p.modo = modo;
    p.banco = m_ctx.bancoBaixa;
    p.cobrador = m_ctx.CobradorInformado;
    p.mantemMoeda = quitaMantemMoeda(m_ctx.empresa);
    // The amount as the list showed it, sent along with the request.
    p.valorVisto = Money::fromDoubleCents(titulo.number(QStringLiteral("vlliq")));
    std::optional<ReciboTitulo> recibo;
    try {
        recibo = baixaTitulo(bancoDados(), p, quem);
    } catch (const Recusa &r) {
        r.mostra();
        atualizaLista();
        return;
    }
    // A receipt, when one is returned, is kept in the context and printed before the list is
    // reread.
    if (recibo) {
        m_ctx.recibo = *recibo;
        ImprimeReciboTitulo(this, *recibo);
    }
    atualizaLista();
    prompts().info(QStringLiteral("Título baixado com sucesso."), QStringLiteral("Informação"));
}

void TfrmRecebimentoCaixa::ReceberemMos1Click()
{
    baixa(ModoBaixa::EmMaos);
}

void TfrmRecebimentoCaixa::btnBaixarClick()
{
    baixa(ModoBaixa::Total);
}

// Type DS asks before going on, while type CH is refused outright. Only after a final confirmation
// does the partial-payment window open.
void TfrmRecebimentoCaixa::QuitarParcial1Click()
{
    if (!umTituloSoltoSelecionado())
        return;
    const QString tipo = m_ctx.tituloAtual->text(QStringLiteral("tipo"));
    if (tipo == QLatin1String("DS") &&
        !prompts().question(QStringLiteral("Este título é uma duplicata bancária. Não posso permitir baixa parcial. "
                                           "Deseja prosseguir mesmo assim?")))
        return;
    if (tipo == QLatin1String("CH")) {
        prompts().info(QStringLiteral("Este título é um cheque. Não posso permitir baixa parcial"));
        return;
    }
    if (!prompts().question(QStringLiteral("Deseja quitar parcialmente esse título?")))
        return;
    abreJanela(QStringLiteral("TfrmQuitarParcial"), this);
}

// Refused when the title has no positive days of delay.
void TfrmRecebimentoCaixa::QuitarcomJuros1Click()
{
    if (!umTituloSoltoSelecionado())
        return;
    if (m_ctx.tituloAtual->integer(QStringLiteral("atraso")) <= 0) {
        prompts().error(QStringLiteral("Este título não está em atraso."));
        return;
    }
    abreJanela(QStringLiteral("TfrmBaixaComJuros"), this);
}

void TfrmRecebimentoCaixa::TrocadeNumerarios1Click()
{
    // A grouped list is always refused here, because umTituloDaLista returns false for it.
    if (m_ctx.listaAgrupada && !umTituloDaLista())
        return;
    const QList<int> linhas = linhasSelecionadas();
    if (linhas.isEmpty()) {
        prompts().warning(
            QStringLiteral("Você tem que selecionar pelo menos um lançamento para que possamos prosseguir."));
        return;
    }
    QList<qint64> codrecs;
    QList<Row> titulos;
    const Tabela &t = qryTitulosAberto->tabela();
    // Collects codrec for the check against the database and codcli for the different-clients
    // question.
    for (int l : linhas) {
        codrecs << t.valor(l, QStringLiteral("codrec")).toLongLong();
        Row r;
        r.set(QStringLiteral("codcli"), t.valor(l, QStringLiteral("codcli")));
        titulos << r;
    }
    try {
        confereTitulosAbertos(bancoDados(), codrecs);
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    if (m_ctx.tituloAtual) {
        // An empty question means there is nothing to confirm, and the exchange goes ahead.
        const QString pergunta = perguntaClientesDiferentes(titulos, *m_ctx.tituloAtual);
        if (!pergunta.isEmpty() && !prompts().question(pergunta))
            return;
    }
    // The chosen titles reach the exchange window through the context.
    m_ctx.selecionados = codrecs;
    abreJanela(QStringLiteral("TfrmTrocaNumerarios"), this);
}

// The history is edited in a local dialog whose widgets are parented to it and die with it. The
// list is reread and the title reselected even after a cancel.
void TfrmRecebimentoCaixa::EditarHistrico1Click()
{
    if (!umTituloDaLista())
        return;
    const qint64 codrec = m_ctx.tituloAtual->integer(QStringLiteral("codrec"));
    QDialog painel(this);
    painel.setWindowTitle(QStringLiteral("DIGITE O HISTÓRICO"));
    auto *memo = new QPlainTextEdit(m_ctx.tituloAtual->text(QStringLiteral("historico")), &painel);
    auto *botoes = new QDialogButtonBox(&painel);
    botoes->addButton(QStringLiteral("SALVAR"), QDialogButtonBox::AcceptRole);
    botoes->addButton(QStringLiteral("X"), QDialogButtonBox::RejectRole);
    connect(botoes, &QDialogButtonBox::accepted, &painel, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, &painel, &QDialog::reject);
    auto *l = new QVBoxLayout(&painel);
    l->addWidget(memo);
    l->addWidget(botoes);
    if (painel.exec() == QDialog::Accepted) {
        try {
            salvaHistorico(bancoDados(), codrec, memo->toPlainText());
        } catch (const Recusa &r) {
            r.mostra();
        }
    }
    atualizaLista(codrec);
}

void TfrmRecebimentoCaixa::ImprimirPromissria1Click()
{
    if (!umTituloDaLista())
        return;
    try {
        visualizaRelatorio(promissoriaTitulo(bancoDados(), m_ctx.tituloAtual->integer(QStringLiteral("codrec"))), this);
    } catch (const Recusa &r) {
        r.mostra();
    }
}

void TfrmRecebimentoCaixa::AlterarNossoNmero1Click()
{
    if (!umTituloDaLista())
        return;
    abreJanela(QStringLiteral("TfrmAlteraNossoNumero"), this);
}

// confereMudaVencimento is checked before the dialog opens. The calendar starts on the due date, a
// click or activation accepts at once, and X cancels with no refresh.
void TfrmRecebimentoCaixa::MudaraDatadeQuitao1Click()
{
    if (!umTituloDaLista())
        return;
    try {
        confereMudaVencimento(m_ctx.paramGerais);
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    const Row t = *m_ctx.tituloAtual;
    QDialog painel(this);
    painel.setWindowTitle(QStringLiteral("ALTERAR DATA QUITAÇÃO"));
    auto *rotulo = new QLabel(QStringLiteral("%1 - Pedido %2 - Parcela %3")
                                  .arg(t.text(QStringLiteral("cliente")), t.text(QStringLiteral("numped")),
                                       t.text(QStringLiteral("parcela"))),
                              &painel);
    auto *d1 = new QCalendarWidget(&painel);
    d1->setSelectedDate(t.value(QStringLiteral("dtvencimento")).toDate());
    auto *fechar = new QPushButton(QStringLiteral("X"), &painel);
    connect(d1, &QCalendarWidget::activated, &painel, &QDialog::accept);
    connect(d1, &QCalendarWidget::clicked, &painel, &QDialog::accept);
    connect(fechar, &QPushButton::clicked, &painel, &QDialog::reject);
    auto *l = new QVBoxLayout(&painel);
    l->addWidget(rotulo);
    l->addWidget(d1);
    l->addWidget(fechar);
    if (painel.exec() != QDialog::Accepted)
        return;
    const qint64 codrec = t.integer(QStringLiteral("codrec"));
    try {
        alteraVencimento(bancoDados(), codrec, d1->selectedDate());
    } catch (const Recusa &r) {
        r.mostra();
    }
    atualizaLista(codrec);
}

// The order window opens only for a title with a positive numped; Enter on the grid comes here
// too.
void TfrmRecebimentoCaixa::DBGrid1DblClick()
{
    if (!m_ctx.tituloAtual)
        return;
    if (m_ctx.tituloAtual->integer(QStringLiteral("numped")) <= 0) {
        prompts().warning(QStringLiteral("Não tem pedido para esse lançamento."));
        return;
    }
    abreJanela(QStringLiteral("TfrmListaProdutos"), this);
}

void TfrmRecebimentoCaixa::btnImprimirClick()
{
    // Each printout lays the list out again: the same lines (a copy shares them), the same time.
    const Tabela titulos = qryTitulosAberto->tabela();
    const QString usuario = sessao().UsuarioLogado;
    const QDateTime agora = QDateTime::currentDateTime();
    visualizaRelatorio(
        [&](PageReport::Destination *destino) { return listagemSimples(titulos, usuario, agora, destino); }, this);
}

void TfrmRecebimentoCaixa::btnImprimirCliClick()
{
    // The reports below capture locals by reference, which holds only because visualizaRelatorio
    // uses the callback before these locals go out of scope.
    Database &db = bancoDados();
    const Tabela titulos = leListagemDetalhada(db);
    const QString usuario = sessao().UsuarioLogado;
    const QDateTime agora = QDateTime::currentDateTime();
    visualizaRelatorio(
        [&](PageReport::Destination *destino) { return listagemDetalhada(db, titulos, usuario, agora, destino); },
        this);
}

void TfrmRecebimentoCaixa::AdvGlowButton1Click()
{
    const Tabela clientes = leListagemResumida(bancoDados());
    const QString usuario = sessao().UsuarioLogado;
    const QDateTime agora = QDateTime::currentDateTime();
    visualizaRelatorio(
        [&](PageReport::Destination *destino) { return listagemResumida(clientes, usuario, agora, destino); }, this);
}

// Replaces m_consulta with a query for the typed order numbers, grouped as CBCliente stands.
// Refreshes keep this query until the next PesquisaTitulos.
void TfrmRecebimentoCaixa::selecaoPedidosF10()
{
    bool ok = false;
    const QString texto = QInputDialog::getText(this, QStringLiteral("Seleção de Pedidos"),
                                                QStringLiteral("Digite os Números de Pedidos separados por vírgulas"),
                                                QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return;
    try {
        const QList<qint64> pedidos = lePedidosSelecao(texto);
        m_ctx.listaAgrupada = CBCliente->isChecked();
        m_consulta = selecaoPedidos(pedidos, m_ctx.listaAgrupada, m_ctx.filtro.controleCheques);
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    atualizaLista();
}

// F3 prints, F10 opens the order selection, and Enter on the grid acts as a double-click. Every
// other key goes to the base class.
void TfrmRecebimentoCaixa::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F3:
        btnImprimir->click();
        return;
    case Qt::Key_F10:
        selecaoPedidosF10();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (DBGrid1->hasFocus()) {
            DBGrid1DblClick();
            return;
        }
        break;
    default:
        break;
    }
    TfrmModelo::keyPressEvent(event);
}

#include "moc_URecebimentoCaixa.cpp"
