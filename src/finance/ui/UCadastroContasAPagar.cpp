/*
 * Registers payables on the TfrmCadastro base. The list tab (TabSheet2) is filtered and sorted by
 * MaskEdit1Change, which passes its filters to listaContasPagar. The details tab (TabSheet1) is
 * filled by mostraConta from leContaPagar, and its widgets are bound to columns through vincula.
 * m_estado (navigating, inserting, editing), m_codigo, m_codfunc and m_pago guide every handler,
 * and momento sets the buttons for each step. grava is shared by Salvar and Imagem, and it writes
 * through salvaContaPagar, optionally together with a payment. The list's context menu opens the
 * payment window or the authorization report. A modal search picks a management account.
 */
#include "UCadastroContasAPagar.h"

#include "Acoes.h"
#include "AutorizacaoPagamento.h"
#include "BaixaContasPagar.h"
#include "Campos.h"
#include "Componentes.h"
#include "DataBr.h"
#include "Database.h"
#include "Janelas.h"
#include "LeParametros.h"
#include "Pesquisas.h"
#include "Prompts.h"
#include "Sessao.h"
#include "TeclasBotoes.h"
#include "UBaixaDeTituloAPagar.h"
#include "UChequesProprios.h"
#include "Visualizacao.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Used to highlight fields that a save refused or that are required.
const QString aqua = QStringLiteral("background-color: aqua;");

// Rows drawn by the list's colours: overdue red, an employee's blue, paid struck out.
class DelegateContasPagar : public DelegateLinhaSelecionada {
public:
    using DelegateLinhaSelecionada::DelegateLinhaSelecionada;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        DelegateLinhaSelecionada::initStyleOption(option, index);
        const auto *m = static_cast<const ModeloLista *>(index.model());
        // The colour and the strike-out come from the due date, the payment date, the Tipo2 column
        // and today. This delegate only applies them to the cell.
        const AparenciaContaPagar a = aparenciaContaPagar(
            m->valor(index.row(), QStringLiteral("dtvencimento")).toDate(),
            m->valor(index.row(), QStringLiteral("dtpagamento")).toDate(),
            m->valor(index.row(), QStringLiteral("Tipo2")).toString(), QDate::currentDate());
        option->font.setStrikeOut(a.riscado);
        pintaCelula(option, std::nullopt, a.texto);
    }
};

} // namespace

TfrmCadastroContasAPagar::TfrmCadastroContasAPagar(QWidget *parent)
    : TfrmCadastro(parent,
                   {{"coddebito", "DÉBITO", 70},
                    {"dtlancamento", "LANÇAMENTO", 105},
                    {"dtvencimento", "VENCIMENTO", 105},
                    {"codfornec", "CÓDIGO", 70},
                    {"fornecedor", "FORNECEDOR", 240},
                    {"fantasia", "FANTASIA", 160},
                    {"valor", "VALOR", 90}},
                   QStringLiteral("DETALHES"))
{
    setObjectName(QStringLiteral("frmCadastroContasAPagar"));
    setWindowTitle(QStringLiteral("Contas a Pagar"));
    resize(900, 600);
    PageControl1->setTabText(1, QStringLiteral("LISTAGEM"));
    // The captions show the keys that keyPressEvent maps to these buttons.
    btnNovo->setText(QStringLiteral("Novo [F1]"));
    btnAlterar->setText(QStringLiteral("Editar [F2]"));
    btnSalvar->setText(QStringLiteral("Salvar [F5]"));
    btnCancelar->setText(QStringLiteral("Cancelar [F6]"));
    btnExcluir->setText(QStringLiteral("Excluir [F8]"));
    btnSair->setText(QStringLiteral("Sair [ESC]"));
    // The keys are this window's own, each only while its button is enabled.
    setBotaoSair(nullptr);
    connect(btnNovo, &QPushButton::clicked, this, &TfrmCadastroContasAPagar::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmCadastroContasAPagar::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCadastroContasAPagar::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCadastroContasAPagar::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadastroContasAPagar::btnExcluirClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmCadastroContasAPagar::btnSairClick);
    (new QVBoxLayout(TabSheet1))->addWidget(criaDetalhes());
    criaFiltros();
    // The delegate paints the colours the tooltip below describes.
    DBGrid1->setItemDelegate(new DelegateContasPagar(DBGrid1));
    DBGrid1->setToolTip(QStringLiteral("Caso a letra esteja na cor azul esse lançamento foi feito para um funcionário"));
    // A header click sorts by that column. See DBGrid1TitleClick.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmCadastroContasAPagar::DBGrid1TitleClick);
    PopupMenu2 = new QMenu(this);
    connect(PopupMenu2->addAction(QStringLiteral("Impressão de Autorição de Pagamento")), &QAction::triggered, this,
            &TfrmCadastroContasAPagar::ImpressodeAutoriodePagamento1Click);
    connect(PopupMenu2->addAction(QStringLiteral("Baixa de Contas a Pagar")), &QAction::triggered, this,
            &TfrmCadastroContasAPagar::BaixadeContasaPagar1Click);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu2->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    // Each company is shown by fantasia and carries codempresa as text in its item data.
    for (const Row &e : empresasContasPagar(bancoDados()))
        cbxFilial->addItem(e.text(QStringLiteral("fantasia")), e.text(QStringLiteral("codempresa")));
    // The search is for the text "1". If no company has that code, the combo is left without a
    // current item.
    cbxFilial->setCurrentIndex(cbxFilial->findData(QStringLiteral("1")));
    // Each tender carries its tipo code. grava treats "D" and lkMoedaClick treats "CP" in their
    // own ways.
    for (const Row &m : moedasPagamentoRegistro(bancoDados()))
        lkMoeda->addItem(m.text(QStringLiteral("moeda")), m.text(QStringLiteral("tipo")));
    // No tender at the start, so a save carries no payment unless one is chosen.
    lkMoeda->setCurrentIndex(-1);
    lblFotos->setText(QStringLiteral("Armazenamento do Documento: ") + pastaFotos(bancoDados()));

    // The window opens on the list, with the opening buttons, and runs its first query.
    PageControl1->setCurrentWidget(TabSheet2);
    momento(Momento::Abertura);
    MaskEdit1Change();
}

QWidget *TfrmCadastroContasAPagar::criaDetalhes()
{
    auto *p = new QWidget(TabSheet1);
    edtCodigo = campoSoLeitura(p, QStringLiteral("edtCodigo"));
    edtDtLancamento = campoSoLeitura(p, QStringLiteral("edtDtLancamento"));
    lblFornecedor = new QLabel(QStringLiteral("Fornecedor"), p);
    edtCodFornec = new CampoNumero(p);
    edtCodFornec->setObjectName(QStringLiteral("edtCodFornec"));
    // The filter lets Enter on the supplier code look the supplier up, through
    // edtCodFornecKeyPress.
    edtCodFornec->installEventFilter(this);
    edtCodFunc = campoSoLeitura(p, QStringLiteral("edtCodFunc"));
    btnPesquisarFornecedor = new QPushButton(QStringLiteral("..."), p);
    btnPesquisarFornecedor->setObjectName(QStringLiteral("btnPesquisarFornecedor"));
    // NoFocus keeps the search buttons out of the Tab order between the fields.
    btnPesquisarFornecedor->setFocusPolicy(Qt::NoFocus);
    edtNomeFornecedor = campoSoLeitura(p, QStringLiteral("edtNomeFornecedor"));
    edtDtVenc = new CampoData(p);
    edtDtVenc->setObjectName(QStringLiteral("edtDtVenc"));
    lblDataMenor = new QLabel(QStringLiteral("Data Menor que Atual"), p);
    lblDataMenor->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Shown only by edtDtVencExit, when the due date typed is already past.
    lblDataMenor->hide();
    edtValor = new CampoValor(regraValorContaPagar(), p);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    memHistorico = new QPlainTextEdit(p);
    memHistorico->setObjectName(QStringLiteral("memHistorico"));
    // Tab moves on to the next field instead of typing a tab into the history.
    memHistorico->setTabChangesFocus(true);
    memHistorico->setMaximumHeight(70);
    edtContaGerencial = new CampoNumero(p);
    edtContaGerencial->setObjectName(QStringLiteral("edtContaGerencial"));
    btnPesquisaConta = new QPushButton(QStringLiteral("..."), p);
    btnPesquisaConta->setObjectName(QStringLiteral("btnPesquisaConta"));
    btnPesquisaConta->setFocusPolicy(Qt::NoFocus);
    edtDescricaoConta = campoSoLeitura(p, QStringLiteral("edtDescricaoConta"));
    edtNumNota = campoTexto(p, QStringLiteral("edtNumNota"));
    edtDtEmissao = new CampoData(p);
    edtDtEmissao->setObjectName(QStringLiteral("edtDtEmissao"));
    edtDuplicata = campoTexto(p, QStringLiteral("edtDuplicata"));
    cbNotaEletronica = new QCheckBox(QStringLiteral("Nota Fiscal Eletrônica"), p);
    cbNotaEletronica->setObjectName(QStringLiteral("cbNotaEletronica"));
    cbDocRecebido = new QCheckBox(QStringLiteral("Documento Recebido"), p);
    cbDocRecebido->setObjectName(QStringLiteral("cbDocRecebido"));
    edtBarras = campoTexto(p, QStringLiteral("edtBarras"));
    cbxFilial = new QComboBox(p);
    cbxFilial->setObjectName(QStringLiteral("CodFilial"));
    edtUsuario = campoSoLeitura(p, QStringLiteral("edtUsuario"));
    edtCodUsuario = campoSoLeitura(p, QStringLiteral("edtCodUsuario"));
    btnImagem = new QPushButton(QStringLiteral("Imagem do Documento"), p);
    btnImagem->setObjectName(QStringLiteral("btnImagem"));
    btnImagem->setToolTip(QStringLiteral("Aqui você pode inserir uma imagem de um boleto, por exemplo."));
    lblFotos = new QLabel(p);
    gbMoeda = new QGroupBox(QStringLiteral("Moeda a ser utilizada para pagamento:"), p);
    lkMoeda = new QComboBox(gbMoeda);
    lkMoeda->setObjectName(QStringLiteral("lkMoeda"));
    (new QHBoxLayout(gbMoeda))->addWidget(lkMoeda);
    // The payment group stays hidden, as the shop has always had it.
    gbMoeda->hide();
    // These four widgets get checks when the focus leaves them. eventFilter runs those checks only
    // while a row is being typed.
    for (QWidget *w : std::initializer_list<QWidget *>{edtValor, edtDtVenc, edtDtEmissao, edtContaGerencial})
        w->installEventFilter(this);
    connect(btnPesquisarFornecedor, &QPushButton::clicked, this, &TfrmCadastroContasAPagar::btnPesquisarFornecedorClick);
    connect(btnPesquisaConta, &QPushButton::clicked, this, &TfrmCadastroContasAPagar::btnPesquisaContaClick);
    connect(btnImagem, &QPushButton::clicked, this, &TfrmCadastroContasAPagar::btnImagemClick);
    // activated fires only on the user's choice, so the setCurrentIndex(-1) calls elsewhere never
    // run lkMoedaClick.
    connect(lkMoeda, &QComboBox::activated, this, &TfrmCadastroContasAPagar::lkMoedaClick);

    auto *g = new QGridLayout(p);
    g->setVerticalSpacing(2);
    auto rot = [p](const QString &t) { return new QLabel(t, p); };
    g->addWidget(rot(QStringLiteral("LANÇAMENTO:")), 0, 0);
    g->addWidget(edtCodigo, 0, 1);
    g->addWidget(rot(QStringLiteral("DT. LANÇAMENTO:")), 0, 2);
    g->addWidget(edtDtLancamento, 0, 3);
    g->addWidget(rot(QStringLiteral("CÓD. FORNECEDOR:")), 1, 0);
    auto *fornec = new QHBoxLayout;
    fornec->addWidget(edtCodFornec);
    fornec->addWidget(edtCodFunc);
    fornec->addWidget(btnPesquisarFornecedor);
    g->addLayout(fornec, 1, 1);
    g->addWidget(lblFornecedor, 1, 2);
    g->addWidget(edtNomeFornecedor, 1, 3, 1, 3);
    g->addWidget(rot(QStringLiteral("DT. VENCIMENTO:")), 2, 0);
    g->addWidget(edtDtVenc, 2, 1);
    g->addWidget(lblDataMenor, 2, 2);
    g->addWidget(rot(QStringLiteral("VALOR:")), 2, 3);
    g->addWidget(edtValor, 2, 4);
    g->addWidget(rot(QStringLiteral("HISTÓRICO:")), 3, 0);
    g->addWidget(memHistorico, 3, 1, 1, 5);
    g->addWidget(rot(QStringLiteral("CONTA GERENCIAL:")), 4, 0);
    auto *conta = new QHBoxLayout;
    conta->addWidget(edtContaGerencial);
    conta->addWidget(btnPesquisaConta);
    g->addLayout(conta, 4, 1);
    g->addWidget(edtDescricaoConta, 4, 2, 1, 4);
    g->addWidget(rot(QStringLiteral("Nº Nota")), 5, 0);
    g->addWidget(edtNumNota, 5, 1);
    g->addWidget(rot(QStringLiteral("Dt. Emissão")), 5, 2);
    g->addWidget(edtDtEmissao, 5, 3);
    g->addWidget(rot(QStringLiteral("Duplicata")), 5, 4);
    g->addWidget(edtDuplicata, 5, 5);
    g->addWidget(cbNotaEletronica, 6, 1);
    g->addWidget(cbDocRecebido, 6, 3);
    g->addWidget(rot(QStringLiteral("BARRAS:")), 7, 0);
    g->addWidget(edtBarras, 7, 1, 1, 5);
    g->addWidget(rot(QStringLiteral("FILIAL:")), 8, 0);
    g->addWidget(cbxFilial, 8, 1);
    g->addWidget(rot(QStringLiteral("USUÁRIO:")), 8, 2);
    g->addWidget(edtUsuario, 8, 3);
    g->addWidget(rot(QStringLiteral("CÓDIGO:")), 8, 4);
    g->addWidget(edtCodUsuario, 8, 5);
    g->addWidget(btnImagem, 9, 0, 1, 2);
    g->addWidget(lblFotos, 9, 2, 1, 4);
    g->addWidget(gbMoeda, 10, 0, 1, 3);
    // The last row in use is 10, so row 11 takes the spare height and keeps the form at the top.
    g->setRowStretch(11, 1);

    // Each binding lets carregaRegistro and carregaValores fill the widget from the named column.
    vincula(QStringLiteral("coddebito"), edtCodigo);
    vincula(QStringLiteral("dtlancamento"), edtDtLancamento);
    vincula(QStringLiteral("codfornec"), edtCodFornec);
    vincula(QStringLiteral("codfunc"), edtCodFunc);
    vincula(QStringLiteral("dtvencimento"), edtDtVenc);
    vincula(QStringLiteral("valor"), edtValor);
    vincula(QStringLiteral("historico"), memHistorico);
    vincula(QStringLiteral("codconta"), edtContaGerencial);
    vincula(QStringLiteral("numnota"), edtNumNota);
    vincula(QStringLiteral("dtemissaonf"), edtDtEmissao);
    vincula(QStringLiteral("Duplicata"), edtDuplicata);
    vincula(QStringLiteral("DocRecebido"), cbDocRecebido);
    vincula(QStringLiteral("Barras"), edtBarras);
    vincula(QStringLiteral("CodFilial"), cbxFilial);
    vincula(QStringLiteral("Usuario"), edtUsuario);
    vincula(QStringLiteral("CodUsuario"), edtCodUsuario);
    // These are the controls handed to the base class as the record's editable ones. Read-only
    // fields and the tender combo are left out.
    setControlesRegistro({edtCodFornec, btnPesquisarFornecedor, edtDtVenc, edtValor, memHistorico, edtContaGerencial,
                          btnPesquisaConta, edtDtEmissao, edtNumNota, edtDuplicata, cbDocRecebido, cbxFilial, edtBarras});

    // The registers an account or a supplier comes from, as the main window opens them.
    PopupMenu1 = new QMenu(this);
    // Names the main window does not resolve are skipped, so the menu may end up with fewer items
    // or none.
    for (const char *nome : {"CadGrupoConta", "CadContaGerencial", "CadForncedor"})
        if (QAction *acao = acaoPrincipal(QString::fromLatin1(nome)))
            PopupMenu1->addAction(acao);
    p->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(p, &QWidget::customContextMenuRequested, this, [this, p](const QPoint &pos) {
        // An empty menu is never popped up.
        if (!PopupMenu1->isEmpty())
            PopupMenu1->popup(p->mapToGlobal(pos));
    });
    return p;
}

void TfrmCadastroContasAPagar::criaFiltros()
{
    MaskEdit1 = campoTexto(TabSheet2, QStringLiteral("MaskEdit1"));
    ComboBox1 = new QComboBox(TabSheet2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("FORNECEDOR"), QStringLiteral("FANTASIA"), QStringLiteral("VALOR"),
                         QStringLiteral("LANÇAMENTO"), QStringLiteral("CÓD. CONTA")});
    ComboBox2 = new QComboBox(TabSheet2);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("ABERTAS"), QStringLiteral("QUITADAS"), QStringLiteral("TODAS")});
    criaPeriodo(TabSheet2, D1, D2, QStringLiteral("D1"), QStringLiteral("D2"));
    // The default period runs from a year back to 180 days ahead. It stays disabled, and is not
    // used, while CheckBox2 is checked.
    D1->setData(QDate::currentDate().addDays(-365));
    D2->setData(QDate::currentDate().addDays(180));
    CheckBox2 = new QCheckBox(QStringLiteral("Todos sem filtrar por data"), TabSheet2);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);
    D1->setEnabled(false);
    D2->setEnabled(false);
    lblQuantidade = rotuloNegrito(quantidadeContasPagar(0), TabSheet2);
    lblQuantidade->setObjectName(QStringLiteral("lblQuantidade"));
    auto coluna = [this](const QString &rotulo, QWidget *w) {
        auto *l = new QVBoxLayout;
        l->addWidget(new QLabel(rotulo, TabSheet2));
        l->addWidget(w);
        return l;
    };
    // The filter text column takes twice the stretch of the columns beside it.
    areaFiltro()->addLayout(coluna(QStringLiteral("DIGITE O FILTRO"), MaskEdit1), 2);
    areaFiltro()->addLayout(coluna(QStringLiteral("FILTRO"), ComboBox1));
    areaFiltro()->addLayout(coluna(QStringLiteral("SITUAÇÃO"), ComboBox2));
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(D1);
    periodo->addWidget(D2);
    auto *datas = new QVBoxLayout;
    datas->addWidget(new QLabel(QStringLiteral("PERÍODO VENCIMENTO"), TabSheet2));
    datas->addLayout(periodo);
    areaFiltro()->addLayout(datas);
    areaFiltro()->addWidget(CheckBox2);
    areaFiltro()->addWidget(lblQuantidade);
    connect(MaskEdit1, &QLineEdit::textChanged, this, &TfrmCadastroContasAPagar::MaskEdit1Change);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmCadastroContasAPagar::MaskEdit1Change);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TfrmCadastroContasAPagar::MaskEdit1Change);
    // The dates query only when their editing is finished, so a half-typed date does not run a
    // query on each key.
    connect(D1, &QLineEdit::editingFinished, this, &TfrmCadastroContasAPagar::MaskEdit1Change);
    connect(D2, &QLineEdit::editingFinished, this, &TfrmCadastroContasAPagar::MaskEdit1Change);
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool marcado) {
        D1->setEnabled(!marcado);
        D2->setEnabled(!marcado);
        MaskEdit1Change();
    });
}

void TfrmCadastroContasAPagar::momento(Momento m)
{
    // The buttons come from the base's table for this moment. Only the Carregou case is then
    // adjusted below.
    aplicaBotoes(botoesCadastroComExclusao().at(m));
    if (m == Momento::Carregou)
        btnAlterar->setEnabled(m_codigo && !m_pago);
    const bool digitando = m == Momento::Novo || m == Momento::Editar;
    // An employee's payable keeps its payee.
    edtCodFornec->setEnabled(digitando && !m_codfunc);
    btnPesquisarFornecedor->setEnabled(digitando && !m_codfunc);
}

void TfrmCadastroContasAPagar::MaskEdit1Change()
{
    FiltrosContasPagar f;
    // std::max(0, ...) turns a combo with no current item (-1) into the first filter and the first
    // situation.
    f.filtro = FiltroContasPagar(std::max(0, ComboBox1->currentIndex()));
    f.texto = MaskEdit1->text();
    f.situacao = SituacaoContasPagar(std::max(0, ComboBox2->currentIndex()));
    f.semData = CheckBox2->isChecked();
    if (!f.semData) {
        const auto de = DataBr::tryParse(D1->text());
        const auto ate = DataBr::tryParse(D2->text());
        // If either date cannot be read, no query runs and the list keeps its last rows.
        if (!de || !ate)
            return;
        f.de = *de;
        f.ate = *ate;
    }
    f.ordem = m_ordem;
    f.decrescente = m_decrescente;
    // The filters are captured by value, so the query uses them exactly as they were when it
    // started.
    pesquisaLista([f](Database &db) { return listaContasPagar(db, f); }, [this] {
        // The count is the whole list's: while only its first page is shown, it waits for the rest.
        lblQuantidade->setText(pesquisando() ? QStringLiteral("Quantidade: ...")
                                             : quantidadeContasPagar(lista->rowCount()));
    });
}

void TfrmCadastroContasAPagar::DBGrid1TitleClick(int coluna)
{
    const QString campo = lista->colunas().at(coluna).coluna;
    // A click on the column already sorted flips the direction. A click on a new column sorts
    // ascending. For example, valor, valor, valor gives ascending, then descending, then ascending
    // again.
    m_decrescente = m_ordem == campo && !m_decrescente;
    m_ordem = campo;
    MaskEdit1Change();
}

std::optional<qint64> TfrmCadastroContasAPagar::debitoDaLista() const
{
    // An invalid QVariant means there is no current row in the list.
    const QVariant v = valorAtual(QStringLiteral("coddebito"));
    if (!v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

void TfrmCadastroContasAPagar::mostraConta(const std::optional<Row> &conta)
{
    // The key and the employee code are set before carregaRegistro. The employee code is set only
    // when contaDeFuncionario accepts the row. An empty optional clears both.
    m_codigo = conta ? std::optional<qint64>(conta->integer(QStringLiteral("coddebito"))) : std::nullopt;
    m_codfunc = conta && contaDeFuncionario(*conta) ? std::optional<qint64>(conta->integer(QStringLiteral("codfunc")))
                                                    : std::nullopt;
    carregaRegistro(conta.value_or(Row()));
    // A payable counts as paid when it has a payment date, and momento then keeps Editar off.
    m_pago = conta && !conta->isNull(QStringLiteral("dtpagamento"));
    // An employee's payable shows its codfunc in place of the supplier code, and its search button
    // is hidden.
    lblFornecedor->setText(m_codfunc ? QStringLiteral("Funcionário") : QStringLiteral("Fornecedor:"));
    edtCodFunc->setVisible(m_codfunc.has_value());
    edtCodFornec->setVisible(!m_codfunc);
    btnPesquisarFornecedor->setVisible(!m_codfunc);
    edtNomeFornecedor->setText(conta ? nomePagador(bancoDados(), *conta) : QString());
    // A loaded payable with no account shows 0, so the account's description is looked up for 0.
    if (conta && edtContaGerencial->text().isEmpty())
        edtContaGerencial->setText(QStringLiteral("0"));
    mostraContaGerencial();
    // The electronic-note flag is not bound to a column, so every load resets it.
    cbNotaEletronica->setChecked(false);
    lblDataMenor->hide();
}

void TfrmCadastroContasAPagar::mostraContaGerencial()
{
    // Text that is not a number reads as 0.
    const auto conta = contaGerencial(bancoDados(), edtContaGerencial->text().toLongLong());
    edtDescricaoConta->setText(conta ? conta->text(QStringLiteral("descricao")) : QString());
}

void TfrmCadastroContasAPagar::mostraFornecedor(const QString &codigo)
{
    edtNomeFornecedor->setText(nomeFornecedor(bancoDados(), codigo).value_or(QString()));
}

void TfrmCadastroContasAPagar::DBGrid1DblClick()
{
    // A row cannot be loaded while one is being typed, which would overwrite the typed values.
    if (m_estado != EstadoRegistro::Navegando)
        return;
    const auto coddebito = debitoDaLista();
    if (!coddebito)
        return;
    PageControl1->setCurrentWidget(TabSheet1);
    mostraConta(leContaPagar(bancoDados(), *coddebito));
    momento(Momento::Carregou);
}

void TfrmCadastroContasAPagar::btnNovoClick()
{
    PageControl1->setCurrentWidget(TabSheet1);
    // Clearing first resets m_codigo, m_codfunc and m_pago, so the new row is a supplier's payable
    // with no key.
    mostraConta(std::nullopt);
    m_estado = EstadoRegistro::Inserindo;
    m_cheque.reset();
    carregaValores({{QStringLiteral("dtlancamento"), QDate::currentDate()},
                    {QStringLiteral("Usuario"), sessao().UsuarioLogado},
                    {QStringLiteral("CodUsuario"), sessao().CodUsuarioLogado},
                    {QStringLiteral("DocRecebido"), QStringLiteral("S")},
                    {QStringLiteral("CodFilial"), 1}});
    lblFornecedor->setText(QStringLiteral("Fornecedor"));
    momento(Momento::Novo);
    edtCodFornec->setFocus();
}

void TfrmCadastroContasAPagar::btnAlterarClick()
{
    if (!m_codigo)
        return;
    // The row is read again so that a payment made since it was loaded, for example in the payment
    // window, is caught.
    const auto conta = leContaPagar(bancoDados(), *m_codigo);
    if (!conta || conta->text(QStringLiteral("quitado")) == QLatin1String("S") || !conta->isNull(QStringLiteral("dtpagamento"))) {
        prompts().error(QStringLiteral("Não posso fazer essa alteração pelo fato desse lançamento já está baixado."),
                        QStringLiteral("Atenção!"));
        return;
    }
    m_estado = EstadoRegistro::Editando;
    m_cheque.reset();
    momento(Momento::Editar);
}

ContaPagar TfrmCadastroContasAPagar::contaDigitada() const
{
    ContaPagar c;
    // An insert sends no key. Editing sends the loaded one.
    c.coddebito = m_estado == EstadoRegistro::Inserindo ? std::nullopt : m_codigo;
    c.codfunc = m_codfunc;
    c.codfornec = edtCodFornec->text();
    c.dtvencimento = edtDtVenc->text();
    c.valor = edtValor->text();
    c.historico = memHistorico->toPlainText();
    c.codconta = edtContaGerencial->text();
    c.numnota = edtNumNota->text();
    c.dtemissaonf = edtDtEmissao->text();
    c.duplicata = edtDuplicata->text();
    c.docRecebido = cbDocRecebido->isChecked();
    c.barras = edtBarras->text();
    c.codfilial = cbxFilial->currentData();
    return c;
}

void TfrmCadastroContasAPagar::destacaObrigatorios(bool destaca)
{
    // These five fields are the ones highlighted when the save's generic refusal names no field.
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodFornec, edtDtVenc, edtValor, memHistorico, edtContaGerencial})
        w->setStyleSheet(destaca ? aqua : QString());
}

bool TfrmCadastroContasAPagar::grava()
{
    exigeDireito(sessao().QueryLogin, QStringLiteral("OpIncContasPagar"));
    const ContaPagar conta = contaDigitada();
    const QuemPaga quem{sessao().CodUsuarioLogado, sessao().UsuarioLogado, sessao().CodCaixaUsuario};
    try {
        exigeFornecedor(bancoDados(), conta);
        // The note check only warns, and the save goes on.
        if (cbNotaEletronica->isChecked() && !notaRecebida(bancoDados(), conta.numnota))
            prompts().info(QStringLiteral("A mercadoria desta nota ainda não chegou!."), QStringLiteral("Atenção"));
        std::optional<PagamentoRegistro> pagamento;
        // With tender "D" the payment is booked at once. Any other tender asks about a post-dated
        // cheque, and declining saves the payable without a payment.
        if (lkMoeda->currentIndex() >= 0) {
            const QString tipo = lkMoeda->currentData().toString();
            if (tipo == QLatin1String("D") ||
                prompts().question(QStringLiteral("Foi informado um cheque pré-datado. Deseja baixar este lançamento?")))
                pagamento = PagamentoRegistro{tipo, m_cheque};
        }
        // m_codigo takes the key returned by the save, so after an insert the window holds the new
        // row's key. btnImagemClick relies on this.
        m_codigo = salvaContaPagar(bancoDados(), conta, quem, QDate::currentDate(), pagamento);
    } catch (const Recusa &r) {
        // The refusal's campo picks the field to highlight. A refusal with no field whose message
        // starts with the generic text highlights all required fields instead.
        if (r.campo == QLatin1String("codfornec"))
            edtCodFornec->setStyleSheet(aqua);
        if (r.campo == QLatin1String("codconta"))
            edtContaGerencial->setStyleSheet(aqua);
        if (r.campo.isEmpty() && r.mensagem.startsWith(QStringLiteral("Por favor, verifique se algum campo")))
            destacaObrigatorios(true);
        mostraRecusa(r);
        return false;
    }
    // The cheque and the tender are cleared only after a successful save, so a refused save keeps
    // them for the next try.
    m_cheque.reset();
    lkMoeda->setCurrentIndex(-1);
    return true;
}

void TfrmCadastroContasAPagar::btnSalvarClick()
{
    // A failed save keeps the typing state, with its highlights, so the user can correct the row.
    if (m_estado == EstadoRegistro::Navegando || !grava())
        return;
    m_estado = EstadoRegistro::Navegando;
    destacaObrigatorios(false);
    // The due date is enabled again after lkMoedaClick disabled it for a cheque.
    edtDtVenc->setEnabled(true);
    MaskEdit1Change();
    momento(Momento::Salvou);
}

void TfrmCadastroContasAPagar::btnCancelarClick()
{
    m_estado = EstadoRegistro::Navegando;
    m_cheque.reset();
    lkMoeda->setCurrentIndex(-1);
    destacaObrigatorios(false);
    mostraConta(std::nullopt);
    momento(Momento::Cancelou);
}

void TfrmCadastroContasAPagar::btnExcluirClick()
{
    // Deletion runs only on a stored row opened for editing.
    if (m_estado != EstadoRegistro::Editando || !m_codigo)
        return;
    exigeDireito(sessao().QueryLogin, QStringLiteral("OpIncContasPagar"));
    const qint64 coddebito = *m_codigo;
    // The window leaves editing before the question, so declining reloads the stored row and shows
    // it as loaded.
    m_estado = EstadoRegistro::Navegando;
    momento(Momento::Cancelou);
    if (!prompts().question(QStringLiteral("Tem certeza de que deseja excluir o lançamento?"))) {
        mostraConta(leContaPagar(bancoDados(), coddebito));
        momento(Momento::Carregou);
        prompts().info(QStringLiteral("A operação foi abortada com sucesso."), QStringLiteral("Atenção"));
        return;
    }
    try {
        excluiContaPagar(bancoDados(), coddebito);
    } catch (const Recusa &r) {
        // After a refused deletion the window stays in browsing, with the buttons set for
        // Cancelou, while the fields still show the row.
        r.mostra();
        return;
    }
    MaskEdit1Change();
    mostraConta(std::nullopt);
    prompts().info(QStringLiteral("Registro excluído com sucesso."), QStringLiteral("Atenção"));
}

void TfrmCadastroContasAPagar::btnSairClick()
{
    close();
}

void TfrmCadastroContasAPagar::edtCodFornecKeyPress()
{
    // An unknown or empty code opens the supplier search. A known code shows the supplier's name.
    if (!nomeFornecedor(bancoDados(), edtCodFornec->text())) {
        btnPesquisarFornecedorClick();
        return;
    }
    mostraFornecedor(edtCodFornec->text());
}

void TfrmCadastroContasAPagar::edtValorExit()
{
    // The aqua highlight is cleared on leaving the field. A refusal moves the focus back to the
    // value field.
    edtValor->setStyleSheet(QString());
    if (auto r = recusaValorContaPagar(edtValor->text())) {
        r->mostra();
        edtValor->setFocus();
    }
}

void TfrmCadastroContasAPagar::edtDtVencExit()
{
    edtDtVenc->setStyleSheet(QString());
    // A past due date is not refused. It only beeps and shows the red label.
    const bool passado = vencimentoPassado(edtDtVenc->text(), QDate::currentDate());
    if (passado)
        QApplication::beep();
    lblDataMenor->setVisible(passado);
}

void TfrmCadastroContasAPagar::edtDtEmissaoExit()
{
    edtDtEmissao->setStyleSheet(QString());
    if (auto r = recusaEmissaoContaPagar(edtDtEmissao->text(), QDate::currentDate())) {
        r->mostra();
        edtDtEmissao->setFocus();
    }
}

void TfrmCadastroContasAPagar::edtContaGerencialExit()
{
    // A blank account becomes 0 before the lookup.
    if (edtContaGerencial->text().trimmed().isEmpty())
        edtContaGerencial->setText(QStringLiteral("0"));
    mostraContaGerencial();
    // For an unknown account, the list search is offered and not forced.
    if (!contaGerencial(bancoDados(), edtContaGerencial->text().toLongLong()) &&
        prompts().question(
            QStringLiteral("Não foi encontrada essa conta em nossos registros, deseja procurar em uma lista?")))
        btnPesquisaContaClick();
}

void TfrmCadastroContasAPagar::btnPesquisarFornecedorClick()
{
    // A cancelled search leaves the code as it was.
    if (const auto codigo = escolheFornecedor(this)) {
        edtCodFornec->setText(QString::number(*codigo));
        mostraFornecedor(edtCodFornec->text());
    }
}

void TfrmCadastroContasAPagar::btnPesquisaContaClick()
{
    // The dialog is modal and is destroyed when this handler returns.
    TfrmPesquisaContaGerencial pesquisa(this);
    pesquisa.exec();
    if (const auto codigo = pesquisa.escolhido()) {
        edtContaGerencial->setText(QString::number(*codigo));
        // The exit handler runs again, so the description is shown and the chosen code is checked.
        edtContaGerencialExit();
    }
}

void TfrmCadastroContasAPagar::btnImagemClick()
{
    // From browsing, btnAlterarClick first tries to open the row for editing. It refuses paid rows
    // and leaves the state unchanged, and in that case this handler stops.
    if (m_estado == EstadoRegistro::Navegando) {
        if (!m_codigo)
            return;
        btnAlterarClick();
        if (m_estado != EstadoRegistro::Editando)
            return;
    }
    // Written with the save's own checks; the row stays in editing.
    if (!grava())
        return;
    // After an insert the row now has a key, so the state becomes editing and the next save
    // updates that row.
    m_estado = EstadoRegistro::Editando;
    edtCodigo->setText(QString::number(*m_codigo));
    MaskEdit1Change();
    momento(Momento::Editar);
}

void TfrmCadastroContasAPagar::ImpressodeAutoriodePagamento1Click()
{
    const auto coddebito = debitoDaLista();
    if (!coddebito)
        return;
    const auto dados = leAutorizacao(bancoDados(), *coddebito);
    // Nothing is shown when the authorization's data cannot be read.
    if (!dados)
        return;
    // The report is stamped with the session's user and the current date and time.
    visualizaRelatorio(autorizacaoPagamento(*dados, sessao().UsuarioLogado, QDateTime::currentDateTime()), this);
}

void TfrmCadastroContasAPagar::BaixadeContasaPagar1Click()
{
    const auto coddebito = debitoDaLista();
    if (!coddebito)
        return;
    {
        // The payment window is modal and is scoped so it is destroyed before the list is
        // refreshed.
        TfrmBaixaDeTituloAPagar baixa(this, *coddebito);
        baixa.exec();
    }
    // The list is read again so that a payment made in the window shows in it.
    MaskEdit1Change();
}

QString TfrmCadastroContasAPagar::nomePagadorMostrado() const
{
    return edtNomeFornecedor->text();
}

QDate TfrmCadastroContasAPagar::vencimentoDigitado() const
{
    // An unreadable date gives an invalid QDate.
    return DataBr::tryParse(edtDtVenc->text()).value_or(QDate());
}

QString TfrmCadastroContasAPagar::historicoDigitado() const
{
    return memHistorico->toPlainText();
}

std::optional<Money> TfrmCadastroContasAPagar::valorDigitado() const
{
    return valorSeLegivel(edtValor);
}

void TfrmCadastroContasAPagar::lkMoedaClick()
{
    const ContaPagar c = contaDigitada();
    // A tender is accepted only when each of these is filled, checked in this order. Only the
    // first missing one is reported, and the tender is reset. For example, the due date "12/0" has
    // digits but only 4 characters, so it fails. An employee's payable skips the supplier check.
    const std::pair<bool, const char *> exigidos[] = {
        {semDigitos(c.dtvencimento) || c.dtvencimento.trimmed().size() < 5, "Por favor, informe uma data para pagamento."},
        {c.valor.trimmed().isEmpty() || c.valor.trimmed() == QLatin1String("0"), "Por favor, informe um valor para o pagamento."},
        {!c.codfunc && c.codfornec.trimmed().isEmpty(), "Por favor, informe um fornecedor para o pagamento."},
        {c.codconta.trimmed().isEmpty(), "Por favor, informe uma conta para o pagamento."},
        {c.historico.trimmed().size() < 5, "Por favor, informe um histórico para o pagamento."}};
    for (const auto &[falta, mensagem] : exigidos)
        if (falta) {
            prompts().warning(QString::fromUtf8(mensagem));
            lkMoeda->setCurrentIndex(-1);
            return;
        }
    // Choosing an own cheque opens the cheque window, and the due date is then locked. Any other
    // tender unlocks it.
    if (lkMoeda->currentData().toString() == QLatin1String("CP")) {
        prompts().info(QStringLiteral("Foi selecionado a forma de pagamento de CHEQUE PRÓPRIO, por favor, selecione os cheques"
                                      " a serem utilizados e selecione os prazos."));
        {
            TfrmCHDisponiveis cheques(this);
            cheques.exec();
        }
        edtDtVenc->setEnabled(false);
    } else {
        edtDtVenc->setEnabled(true);
    }
}

void TfrmCadastroContasAPagar::voltaANavegar()
{
    // This leaves typing the way a successful save does, except that the buttons are set before
    // the list is queried.
    m_estado = EstadoRegistro::Navegando;
    destacaObrigatorios(false);
    edtDtVenc->setEnabled(true);
    momento(Momento::Salvou);
    MaskEdit1Change();
}

void TfrmCadastroContasAPagar::keyPressEvent(QKeyEvent *event)
{
    // Keys that match none of these buttons go on to the base class.
    if (teclaDoBotao(event, {{Qt::Key_F1, btnNovo},
                             {Qt::Key_F2, btnAlterar},
                             {Qt::Key_F5, btnSalvar},
                             {Qt::Key_F6, btnCancelar},
                             {Qt::Key_F8, btnExcluir},
                             {Qt::Key_Escape, btnSair}}))
        return;
    TfrmCadastro::keyPressEvent(event);
}

bool TfrmCadastroContasAPagar::eventFilter(QObject *objeto, QEvent *evento)
{
    // The exit checks and the Enter lookup run only while a row is being inserted or edited.
    const bool digitando = m_estado != EstadoRegistro::Navegando;
    if (digitando && saidaDoCampo(evento)) {
        if (objeto == edtValor)
            edtValorExit();
        else if (objeto == edtDtVenc)
            edtDtVencExit();
        else if (objeto == edtDtEmissao)
            edtDtEmissaoExit();
        else if (objeto == edtContaGerencial)
            edtContaGerencialExit();
    }
    if (digitando && objeto == edtCodFornec && teclaEnter(evento)) {
        edtCodFornecKeyPress();
        // Enter on the supplier code is consumed after the lookup, so it does not also reach the
        // field.
        return true;
    }
    return TfrmCadastro::eventFilter(objeto, evento);
}

// A modal search for management accounts, listing code and description. The code column is the
// value returned as the choice.
TfrmPesquisaContaGerencial::TfrmPesquisaContaGerencial(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("Digite o nome da conta gerencial:"), QStringLiteral("Sair"),
                  {{"codconta", "Código:", 80}, {"descricao", "Descrição:"}}, QStringLiteral("codconta"))
{
    setObjectName(QStringLiteral("frmPesquisaContaGerencial"));
    setWindowTitle(QStringLiteral("Pesquisa Conta Gerencial"));
}

Tabela TfrmPesquisaContaGerencial::leLista(const QString &texto)
{
    // Called with the typed text, which is passed as is to pesquisaContasGerenciais.
    return pesquisaContasGerenciais(bancoDados(), texto);
}

#include "moc_UCadastroContasAPagar.cpp"
