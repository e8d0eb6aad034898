/*
 * Provides the shared frame of the till withdrawal and supply windows, and the employee combo they
 * use. The constructor lays out an entry tab and a list tab whose origin and destination columns
 * swap with the movement type. Subclasses save or give up the entry through the virtual salva and
 * descarta. Leaving through Sair checks the till employee, asks whether to save, then either
 * discards, or saves, prints and closes. The list's context menu deletes or reprints the selected
 * row.
 */
#include "UMovimentoCaixa.h"

#include "Campos.h"
#include "Componentes.h"
#include "Cupom.h"
#include "Database.h"
#include "ImpressaoTexto.h"
#include "LeParametros.h"
#include "PageReport.h"
#include "Prompts.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

ComboFuncionarios::ComboFuncionarios(Database &db, const TipoMovimento &tipo, QWidget *parent)
    : QComboBox(parent), m_db(db), m_tipo(tipo)
{
}

void ComboFuncionarios::carrega()
{
    // The current code is kept across the reload; if that employee is no longer listed, findData
    // gives -1 and the combo is left with no choice.
    const std::optional<qint64> antes = codfunc();
    clear();
    const Tabela t = funcionariosMovimento(m_db, m_tipo);
    for (int i = 0; i < t.tamanho(); ++i)
        addItem(t.valor(i, QStringLiteral("nome")).toString(), t.valor(i, QStringLiteral("codfunc")));
    setCurrentIndex(antes ? findData(*antes) : -1);
}

std::optional<qint64> ComboFuncionarios::codfunc() const
{
    // An empty combo, or one whose reload lost the choice, yields nullopt rather than a zero code.
    if (currentIndex() < 0)
        return std::nullopt;
    return currentData().toLongLong();
}

void ComboFuncionarios::showPopup()
{
    // Reloading before the list opens makes employees added since the window opened appear.
    carrega();
    QComboBox::showPopup();
}

QuemLanca quemLancaMovimento()
{
    const Sessao &s = sessao();
    // Session codes are held as text; toLongLong gives 0 for one that does not read as a number.
    return {s.CodUsuarioLogado.toLongLong(), s.UsuarioLogado, s.CodCaixaUsuario.toLongLong(), s.CodEmpresaAtual.toLongLong()};
}

namespace {

// The withdrawal and supply receipts print 48 columns in font 7, and the width stays so.
void imprimeReciboTexto(QWidget *owner, const QStringList &linhas)
{
    layoutImpressao().LarguraCupom = Cupom::LarguraCupomCaixa;
    layoutImpressao().TamanhoFonteImpressao = Cupom::TamanhoFonteImpressao;
    imprimeTexto(owner, linhas);
}

} // namespace

TfrmMovimentoCaixa::TfrmMovimentoCaixa(QWidget *parent, const TipoMovimento &tipo, const QString &titulo,
                                       const QString &barra, const QString &rotuloFunc, const QString &rotuloCaixa,
                                       const QString &excluir, const QString &imprimir)
    : TfrmModelo(parent), m_tipo(tipo)
{
    setWindowTitle(titulo);
    // No close box: every way out passes through "Sair [ESC]".
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    resize(760, 460);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    auto *lblBarra = rotuloNegrito(barra, Panel1, 6);
    auto *b = new QHBoxLayout(Panel1);
    b->addWidget(btnSair);
    b->addStretch();
    b->addWidget(lblBarra);
    b->addStretch();
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &TfrmMovimentoCaixa::btnSairClick);

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet2 = new QWidget(PageControl1);
    PageControl1->addTab(TabSheet1, QStringLiteral("Detalhes da Nova"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Listagem"));
    auto *l = new QVBoxLayout(Panel2);
    l->addWidget(PageControl1);

    DBLookupComboBox1 = new ComboFuncionarios(bancoDados(), tipo, TabSheet1);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    campoValor = new CampoValor(RegraNumero::dinheiro(QStringLiteral("VALOR")), TabSheet1);
    // The amount starts at 0,00, so it reads as zero if the user never types one.
    campoValor->setText(QStringLiteral("0,00"));
    DBEdit2 = campoNomeado(TabSheet1, QStringLiteral("DBEdit2"));
    DBEdit2->setMaxLength(70);
    FixaMaiusculas(DBEdit2);
    DBLookupComboBox2 = new ComboFuncionarios(bancoDados(), tipo, TabSheet1);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    m_grade = new QGridLayout(TabSheet1);
    int linha = 0;
    // Rows are numbered in this order, 0 to 3, so a subclass adding controls below through
    // gradeEntrada starts at row 4.
    for (const auto &[rotulo, campo] : {std::pair<QString, QWidget *>{rotuloFunc, DBLookupComboBox1},
                                        {QStringLiteral("VALOR"), campoValor},
                                        {QStringLiteral("HISTÓRICO"), DBEdit2},
                                        {rotuloCaixa, DBLookupComboBox2}}) {
        m_grade->addWidget(new QLabel(rotulo, TabSheet1), linha, 0);
        m_grade->addWidget(campo, linha++, 1);
    }
    m_grade->setColumnStretch(1, 1);

    // For a withdrawal the employee name column is headed DESTINO and Origem is headed ORIGEM; for
    // any other type the two swap. The type is matched by address, so only the object tipoSangria
    // returns counts as a withdrawal.
    qryLista = new ModeloLista({{tipo.data, QStringLiteral("DATA"), 80},
                                {tipo.hora, QStringLiteral("HORA"), 70},
                                {&tipo == &tipoSangria() ? QStringLiteral("nome") : QStringLiteral("Origem"),
                                 &tipo == &tipoSangria() ? QStringLiteral("DESTINO") : QStringLiteral("ORIGEM"), 150},
                                {&tipo == &tipoSangria() ? QStringLiteral("Origem") : QStringLiteral("nome"),
                                 &tipo == &tipoSangria() ? QStringLiteral("ORIGEM") : QStringLiteral("DESTINO"), 150},
                                {QStringLiteral("Valor"), QStringLiteral("VALOR"), 90},
                                {QStringLiteral("Historico"), QStringLiteral("HISTÓRICO"), 0}},
                               this);
    DBGrid1 = gradeDaLista(TabSheet2, qryLista, QStringLiteral("DBGrid1"));
    FormataCamposValor(DBGrid1);
    auto *lLista = new QVBoxLayout(TabSheet2);
    lLista->addWidget(DBGrid1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(excluir, this, &TfrmMovimentoCaixa::ExcluirLancamentoClick);
    PopupMenu1->addAction(imprimir, this, &TfrmMovimentoCaixa::ImprimirReciboClick);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    PageControl1->setCurrentWidget(TabSheet1);
}

DadosMovimento TfrmMovimentoCaixa::dados() const
{
    DadosMovimento d;
    // Reading the amount may throw Recusa; an empty combo gives nullopt for its code.
    d.codFunc = DBLookupComboBox1->codfunc();
    d.codFuncCaixa = DBLookupComboBox2->codfunc();
    d.valor = campoValor->valor();
    d.historico = DBEdit2->text();
    return d;
}

void TfrmMovimentoCaixa::atualizaLista()
{
    // Lists only the movements of the session's branch.
    qryLista->setTabela(listaMovimentos(bancoDados(), m_tipo, quemLancaMovimento().filial));
}

std::optional<qint64> TfrmMovimentoCaixa::chaveListada() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return std::nullopt;
    // The key comes from the m_tipo.chave value of the selected row, whichever column of that row
    // has the focus.
    return qryLista->valor(i.row(), m_tipo.chave).toLongLong();
}

void TfrmMovimentoCaixa::imprime(qint64 chave, bool lista)
{
    const std::optional<ReciboMovimento> r = leReciboMovimento(bancoDados(), m_tipo, chave);
    // A key that no longer reads a receipt prints nothing and shows no message.
    if (!r)
        return;
    const QDateTime agora = QDateTime::currentDateTime();
    // The thermal text receipt is offered only when the general parameter ImpCaixaTermica is
    // exactly S and the user agrees; the paged report is shown in either case.
    if (linhaParamGerais(bancoDados()).text(QStringLiteral("ImpCaixaTermica")) == QLatin1String("S") &&
        prompts().question(QStringLiteral("Imprimir na impressora térmica"), QStringLiteral("Atenção")))
        imprimeReciboTexto(this, reciboTextoMovimento(m_tipo, *r, sessao().UsuarioLogado, agora));
    // lista picks the listing layout for a reprint from the list, and the entry layout right after
    // saving.
    visualizaRelatorio(lista ? paginaMovimentoLista(m_tipo, *r, sessao().UsuarioLogado, agora)
                             : paginaMovimentoEntrada(m_tipo, *r, sessao().UsuarioLogado, agora),
                       this);
}

void TfrmMovimentoCaixa::btnSairClick()
{
    // The amount is read only to be saved: one still empty or mistyped asks for no till employee
    // and never keeps the user from giving the entry up.
    DadosMovimento saida;
    saida.codFuncCaixa = DBLookupComboBox2->codfunc();
    try {
        saida.valor = campoValor->valor();
    } catch (const Recusa &) {
    }
    try {
        // confereSaida sees only the till employee and the amount; a refusal puts the focus on the
        // till employee combo and keeps the window open.
        confereSaida(m_tipo, saida);
    } catch (const Recusa &r) {
        r.mostra();
        DBLookupComboBox2->setFocus();
        return;
    }
    // Declining to save discards the entry and closes even when discarding is refused: the refusal
    // is only shown.
    if (!prompts().question(m_tipo.perguntaSalvar, QStringLiteral("Atenção"))) {
        try {
            descarta();
        } catch (const Recusa &r) {
            r.mostra();
        }
        accept();
        return;
    }
    DadosMovimento d;
    try {
        // The amount is read again, this time with its error kept: a bad one keeps the window open
        // with the focus on the value.
        d = dados();
    } catch (const Recusa &r) {
        r.mostra();
        campoValor->setFocus();
        return;
    }
    qint64 chave = 0;
    try {
        // A refused save leaves the window open with its fields as typed.
        chave = salva(d);
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    // The receipt is printed from the saved row's key before the window closes.
    imprime(chave, false);
    accept();
}

void TfrmMovimentoCaixa::ExcluirLancamentoClick()
{
    // With no row selected, nothing happens and the list is not reread.
    const std::optional<qint64> chave = chaveListada();
    if (!chave)
        return;
    const qint64 codUsuario = quemLancaMovimento().codUsuario;
    try {
        // The right to delete is checked before the question, so a user without it is refused
        // without being asked; answering no returns without rereading the list.
        exigeDireitoExclusao(bancoDados(), m_tipo, codUsuario);
        if (!prompts().question(QStringLiteral("Deseja Excluir este lançamento?"), QStringLiteral("Atenção")))
            return;
        excluiMovimento(bancoDados(), m_tipo, *chave, codUsuario);
    } catch (const Recusa &r) {
        r.mostra();
    }
    // Reached after a deletion or a refusal, so the list shows what the database now holds.
    atualizaLista();
}

void TfrmMovimentoCaixa::ImprimirReciboClick()
{
    if (const std::optional<qint64> chave = chaveListada())
        imprime(*chave, true);
}

#include "moc_UMovimentoCaixa.cpp"
