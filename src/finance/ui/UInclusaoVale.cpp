/*
 * Records employee advances ("vales") and lists the open ones. Novo clears the Detalhes tab and
 * enables four entry fields. Each of those fields is checked when it is left, through the event
 * filter, while entry mode is on. Salvar sends the raw texts to incluiVale together with the
 * session's user and cashier and today's date, then shows the new voucher number. On the Listagem
 * tab, typing a name re-queries the open vouchers, and a double click loads one into Detalhes for
 * viewing. The "..." button opens an employee search whose choice goes through the same check as
 * leaving the code field.
 */
#include "UInclusaoVale.h"

#include "Acoes.h"
#include "Campos.h"
#include "Componentes.h"
#include "DataBr.h"
#include "GradeFinanceiro.h"
#include "Prompts.h"
#include "Sessao.h"
#include "UCadastro.h"
#include "Vales.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The identity is read from the session at each call, so a save uses whoever is logged in at that
// moment.
QuemVale quemVale()
{
    return QuemVale{sessao().CodUsuarioLogado, sessao().UsuarioLogado, sessao().CodCaixaUsuario};
}

} // namespace

TfrmInclusaoVale::TfrmInclusaoVale(QWidget *parent)
    : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmInclusaoVale"));
    setWindowTitle(QStringLiteral("Inclusão de Vales"));
    resize(720, 460);
    btnNovo = botaoDaBarra(QStringLiteral("Novo"), QStringLiteral("btnNovo"), Panel1);
    btnAlterar = botaoDaBarra(QStringLiteral("Alterar"), QStringLiteral("btnAlterar"), Panel1);
    btnSalvar = botaoDaBarra(QStringLiteral("Salvar"), QStringLiteral("btnSalvar"), Panel1);
    btnCancel = botaoDaBarra(QStringLiteral("Cancelar"), QStringLiteral("btnCancel"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnNovo, btnAlterar, btnSalvar, btnCancel, btnSair});
    setBotaoSair(nullptr);
    btnAlterar->setEnabled(false);
    connect(btnNovo, &QPushButton::clicked, this, &TfrmInclusaoVale::btnNovoClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmInclusaoVale::btnSalvarClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmInclusaoVale::btnCancelClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmInclusaoVale::btnSairClick);

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *detalhes = new QWidget(PageControl1);
    // The voucher number is filled only by a successful save or by loading a voucher from the
    // list.
    edtCodVale = campoSoLeitura(detalhes, QStringLiteral("edtCodVale"));
    edtCodFunc = new CampoNumero(detalhes);
    edtCodFunc->setObjectName(QStringLiteral("edtCodFunc"));
    btnPesquisa = new QPushButton(QStringLiteral("..."), detalhes);
    btnPesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    // Because the search button takes no focus, clicking it does not move focus out of the
    // employee code field, so that field's exit check does not fire before the search opens.
    btnPesquisa->setFocusPolicy(Qt::NoFocus);
    connect(btnPesquisa, &QPushButton::clicked, this, &TfrmInclusaoVale::btnPesquisaClick);
    edtNome = campoSoLeitura(detalhes, QStringLiteral("edtNome"));
    edtDtVale = campoSoLeitura(detalhes, QStringLiteral("edtDtVale"));
    edtDtVenc = new CampoData(detalhes);
    edtDtVenc->setObjectName(QStringLiteral("edtDtVenc"));
    edtValor = new CampoValor(regraValorVale(), detalhes);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    memHistorico = new QPlainTextEdit(detalhes);
    memHistorico->setObjectName(QStringLiteral("memHistorico"));
    // Tab moves focus out of the history box instead of inserting a tab character, so leaving it
    // triggers its check like the other fields.
    memHistorico->setTabChangesFocus(true);
    QGridLayout *g = camposRotulados(detalhes, {{"Número do Vale:", edtCodVale},
                                                {"Cod. Funcionário:", edtCodFunc},
                                                {"Nome:", edtNome},
                                                {"Dt. Vale:", edtDtVale},
                                                {"Dt. Vencimento:", edtDtVenc},
                                                {"Valor:", edtValor},
                                                {"Histórico:", memHistorico}});
    g->addWidget(btnPesquisa, 1, 2);
    // These are the four entry fields: they get the focus highlight, and the window filters their
    // events to check them when they are left.
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodFunc, edtDtVenc, edtValor, memHistorico}) {
        DestacaFoco(w);
        w->installEventFilter(this);
    }
    PageControl1->addTab(detalhes, QStringLiteral("Detalhes"));

    auto *listagem = new QWidget(PageControl1);
    edtBusca = campoTexto(listagem, QStringLiteral("edtBusca"));
    connect(edtBusca, &QLineEdit::textChanged, this, &TfrmInclusaoVale::edtBuscaChange);
    qryVales = new ModeloLista({{"dtvale", "Dt. Vale"},
                                {"dtvenc", "Vencimento"},
                                {"valor", "Valor"},
                                {"codvale", "Vale"},
                                {"codfunc", "Código"},
                                {"nome", "Nome", 220}},
                               this);
    DBGrid1 = gradeDaLista(listagem, qryVales, QStringLiteral("DBGrid1"));
    DBGrid1->setItemDelegate(new DelegateVencimento(QStringLiteral("dtvenc"), DBGrid1));
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmInclusaoVale::DBGrid1DblClick);
    auto *l = new QVBoxLayout(listagem);
    l->addWidget(new QLabel(QStringLiteral("DIGITE O NOME DO FUNCIONÁRIO DESEJADO:"), listagem));
    l->addWidget(edtBusca);
    l->addWidget(DBGrid1, 1);
    PageControl1->addTab(listagem, QStringLiteral("Listagem"));
    (new QVBoxLayout(Panel2))->addWidget(PageControl1);
    // The window starts outside entry mode, with the entry fields and Salvar disabled.
    entrada(false);
    PageControl1->setCurrentIndex(0);
}

void TfrmInclusaoVale::entrada(bool sim)
{
    // m_entrando gates Salvar, the exit checks and loading from the list.
    m_entrando = sim;
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodFunc, edtDtVenc, edtValor, memHistorico})
        w->setEnabled(sim);
    btnSalvar->setEnabled(sim);
    btnCancel->setEnabled(sim);
    btnNovo->setEnabled(!sim);
    btnSair->setEnabled(!sim);
    // The search button stays enabled in both modes.
    btnPesquisa->setEnabled(true);
}

void TfrmInclusaoVale::destaca(bool sim)
{
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodFunc, edtDtVenc, edtValor, memHistorico})
        w->setStyleSheet(sim ? QStringLiteral("background-color: aqua;") : QString());
}

void TfrmInclusaoVale::btnNovoClick()
{
    // CampoData and CampoValor are cast to QLineEdit only so one list can clear them together.
    for (QLineEdit *e : {edtCodVale, edtCodFunc, edtNome, static_cast<QLineEdit *>(edtDtVenc), static_cast<QLineEdit *>(edtValor)})
        e->clear();
    memHistorico->clear();
    // The date shown is display only. The save passes QDate::currentDate() to incluiVale
    // separately.
    edtDtVale->setText(DataBr::format(QDate::currentDate()));
    PageControl1->setCurrentIndex(0);
    entrada(true);
    edtCodFunc->setFocus();
}

void TfrmInclusaoVale::btnSalvarClick()
{
    if (!m_entrando)
        return;
    exigeDireito(sessao().QueryLogin, QStringLiteral("OpIncVale"));
    // Answering No leaves entry mode with the typed values still on screen, unsaved.
    if (!prompts().question(QStringLiteral("Deseja gravar esse vale?"))) {
        entrada(false);
        return;
    }
    // The four values go as typed text, and incluiVale decides whether they are acceptable.
    const NovoVale vale{edtCodFunc->text(), edtDtVenc->text(), edtValor->text(), memHistorico->toPlainText()};
    qint64 codvale = 0;
    try {
        codvale = incluiVale(bancoDados(), vale, quemVale(), QDate::currentDate());
    } catch (const Recusa &r) {
        // A refusal that names no field marks all four entry fields and returns focus to the
        // employee code. Either way the window stays in entry mode, so the user can correct and
        // save again.
        if (r.campo.isEmpty()) {
            destaca(true);
            edtCodFunc->setFocus();
        }
        r.mostra();
        return;
    }
    destaca(false);
    edtCodVale->setText(QString::number(codvale));
    entrada(false);
    prompts().info(QStringLiteral("Vale gravado com sucesso!"));
}

void TfrmInclusaoVale::btnCancelClick()
{
    entrada(false);
    destaca(false);
}

void TfrmInclusaoVale::btnSairClick()
{
    close();
}

void TfrmInclusaoVale::btnPesquisaClick()
{
    TfrmPesquisaFuncionarioVale pesquisa(this);
    pesquisa.exec();
    // Closing the search without a choice leaves the code field unchanged.
    if (const auto codigo = pesquisa.escolhido()) {
        edtCodFunc->setText(QString::number(*codigo));
        // The chosen code is checked and its name filled exactly as when the user leaves the
        // field.
        edtCodFuncExit();
    }
}

bool TfrmInclusaoVale::edtCodFuncExit()
{
    // The employee record is read only when no refusal came back. That read fills the name.
    if (auto r = recusaFuncionarioVale(bancoDados(), edtCodFunc->text())) {
        r->mostra();
        edtCodFunc->setFocus();
        return false;
    }
    edtNome->setText(funcionarioVale(bancoDados(), edtCodFunc->text())->text(QStringLiteral("nome")));
    return true;
}

void TfrmInclusaoVale::edtBuscaChange()
{
    // Every keystroke re-queries the open vouchers for the current text.
    qryVales->setTabela(valesEmAberto(bancoDados(), edtBusca->text()));
}

void TfrmInclusaoVale::DBGrid1DblClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    // A double click during entry is ignored, so a voucher being typed is never overwritten.
    if (!i.isValid() || m_entrando)
        return;
    // A voucher that can no longer be read gives an empty Row and blank fields. The loaded voucher
    // is only shown, because the entry fields stay disabled.
    const Row v = leVale(bancoDados(), qryVales->valor(i.row(), QStringLiteral("codvale")).toLongLong()).value_or(Row());
    edtCodVale->setText(v.text(QStringLiteral("codvale")));
    edtCodFunc->setText(v.text(QStringLiteral("codfunc")));
    edtNome->setText(v.text(QStringLiteral("nome")));
    edtDtVale->setText(DataBr::format(v.value(QStringLiteral("dtvale")).toDate()));
    edtDtVenc->setData(v.value(QStringLiteral("dtvenc")).toDate());
    edtValor->setValor(Money::fromDouble(v.number(QStringLiteral("valor"))));
    memHistorico->setPlainText(v.text(QStringLiteral("historico")));
    PageControl1->setCurrentIndex(0);
}

bool TfrmInclusaoVale::eventFilter(QObject *objeto, QEvent *evento)
{
    // The checks run only in entry mode. The employee code handles its own refusal and refocus in
    // edtCodFuncExit, so r stays empty for it.
    if (m_entrando && saidaDoCampo(evento)) {
        std::optional<Recusa> r;
        QWidget *campo = qobject_cast<QWidget *>(objeto);
        if (objeto == edtCodFunc) {
            edtCodFuncExit();
        } else if (objeto == edtDtVenc) {
            r = recusaVencimentoVale(edtDtVenc->text(), QDate::currentDate());
        } else if (objeto == edtValor) {
            r = recusaValorVale(edtValor->text());
        } else if (objeto == memHistorico) {
            r = recusaHistoricoVale(memHistorico->toPlainText());
        }
        if (r) {
            r->mostra();
            // Focus goes back to the refused field, so the user cannot move past a bad value. The
            // event still reaches the base filter.
            campo->setFocus();
        }
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

// The base dialog gets the prompt, the exit button's label, the list columns and codfunc as the
// column whose value is returned as the choice.
TfrmPesquisaFuncionarioVale::TfrmPesquisaFuncionarioVale(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("DIGITE O NOME DE UM FUNCIONÁRIO:"), QStringLiteral("Sair"),
                  {{"codfunc", "Código", 80}, {"nome", "Nome"}}, QStringLiteral("codfunc"))
{
    setObjectName(QStringLiteral("frmPesquisaFuncionarioVale"));
    setWindowTitle(QStringLiteral("Pesquisar Funcionário"));
}

Tabela TfrmPesquisaFuncionarioVale::leLista(const QString &texto)
{
    // The base calls this with the typed text to fill its list.
    return funcionariosVale(bancoDados(), texto);
}

#include "moc_UInclusaoVale.cpp"
