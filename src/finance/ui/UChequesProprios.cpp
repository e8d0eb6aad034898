/*
 * Lists the blank own cheques of the bank picked in the combo and hands one filled-in cheque back
 * to the payable register that opened the list. A double click or Enter on a row opens
 * TfrmLancContasPagar for that cheque. There, Editar fills the fields from the register's payable,
 * and Salvar, once confirmed, keeps the result as a ChequePreenchido. The list passes that result
 * to the register through defineCheque and disables its grid. Sair on the list clicks the
 * register's own Salvar and then returns the register to browsing.
 */
#include "UChequesProprios.h"

#include "Campos.h"
#include "ChequesProprios.h"
#include "Componentes.h"
#include "DataBr.h"
#include "GradeFinanceiro.h"
#include "Prompts.h"
#include "Sessao.h"
#include "UCadastro.h"
#include "UCadastroContasAPagar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmCHDisponiveis::TfrmCHDisponiveis(TfrmCadastroContasAPagar *registro)
    : TfrmModelo(registro), m_registro(registro)
{
    setObjectName(QStringLiteral("frmCHDisponiveis"));
    setWindowTitle(QStringLiteral("Relação de Cheques Disponíveis"));
    resize(620, 420);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnSair});
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &TfrmCHDisponiveis::btnSairClick);
    DBLookupComboBox1 = new QComboBox(Panel2);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // Each combo entry shows the bank's name and carries its codbanco as item data, which the
    // cheque query reads back.
    const Tabela bancos = bancosCheques(bancoDados());
    for (int i = 0; i < bancos.tamanho(); ++i)
        DBLookupComboBox1->addItem(bancos.valor(i, QStringLiteral("banco")).toString(),
                                   bancos.valor(i, QStringLiteral("codbanco")));
    qryCheques = new ModeloLista({{"NumCheque", "Nº CHEQUE", 90},
                                  {"banco", "BANCO", 220},
                                  {"DtEmissaoTalao", "EMISSÃO", 90},
                                  {"CodBanco", "CÓD.BANCO"}},
                                 this);
    DBGrid1 = gradeDaLista(Panel2, qryCheques, QStringLiteral("DBGrid1"));
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmCHDisponiveis::DBGrid1DblClick);
    connect(DBLookupComboBox1, &QComboBox::activated, this, &TfrmCHDisponiveis::DBLookupComboBox1CloseUp);
    auto *l = new QVBoxLayout(Panel2);
    l->addWidget(new QLabel(QStringLiteral("BANCO DO CHEQUE"), Panel2));
    l->addWidget(DBLookupComboBox1);
    l->addWidget(DBGrid1, 1);
    // Setting the index in code does not emit activated, so no cheque query runs here. The grid
    // stays empty until the user picks a bank in the combo.
    DBLookupComboBox1->setCurrentIndex(0);
}

void TfrmCHDisponiveis::DBLookupComboBox1CloseUp()
{
    // An empty combo has index -1, and then nothing is queried.
    if (DBLookupComboBox1->currentIndex() < 0)
        return;
    // The chosen bank's code selects the cheques, and the first row becomes current so that Enter
    // works at once.
    qryCheques->setTabela(chequesDisponiveis(bancoDados(), DBLookupComboBox1->currentData().toLongLong()));
    if (qryCheques->rowCount() > 0)
        DBGrid1->setCurrentIndex(qryCheques->index(0, 0));
}

void TfrmCHDisponiveis::DBGrid1DblClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    // The grid is disabled once a cheque has been filled below, so this test turns away any
    // further double click or Enter for the rest of the visit.
    if (!i.isValid() || !DBGrid1->isEnabled())
        return;
    std::optional<ChequePreenchido> cheque;
    {
        // CodCheque is read from the row's data even though it is not one of the grid's columns.
        TfrmLancContasPagar editor(this, m_registro, qryCheques->valor(i.row(), QStringLiteral("CodCheque")).toLongLong());
        editor.exec();
        cheque = editor.preenchido();
    }
    // One visit to the list fills one cheque.
    if (cheque) {
        m_registro->defineCheque(cheque);
        DBGrid1->setEnabled(false);
    }
}

void TfrmCHDisponiveis::btnSairClick()
{
    m_registro->btnSalvar->click();
    m_registro->voltaANavegar();
    close();
}

bool TfrmCHDisponiveis::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid1 && teclaEnter(evento)) {
        DBGrid1DblClick();
        return true;
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

TfrmLancContasPagar::TfrmLancContasPagar(QWidget *parent, TfrmCadastroContasAPagar *registro, qint64 codcheque)
    : TfrmModelo(parent), m_registro(registro), m_codcheque(codcheque)
{
    setObjectName(QStringLiteral("frmLancContasPagar"));
    setWindowTitle(QStringLiteral("Lançamentos de Cheques"));
    resize(560, 300);
    btnAlterar = botaoDaBarra(QStringLiteral("Editar"), QStringLiteral("btnAlterar"), Panel1);
    btnSalvar = botaoDaBarra(QStringLiteral("Salvar"), QStringLiteral("btnSalvar"), Panel1);
    btnCancelar = botaoDaBarra(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnAlterar, btnSalvar, btnCancelar, btnSair});
    // The editor has no key of its own for leaving.
    setBotaoSair(nullptr);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmLancContasPagar::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmLancContasPagar::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmLancContasPagar::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmLancContasPagar::btnSairClick);
    edtNumCheque = campoSoLeitura(Panel2, QStringLiteral("edtNumCheque"));
    edtDtPagamento = campoSoLeitura(Panel2, QStringLiteral("edtDtPagamento"));
    edtUsuario = campoSoLeitura(Panel2, QStringLiteral("edtUsuario"));
    edtValor = new CampoValor(RegraNumero::dinheiro(QStringLiteral("VALOR")), Panel2);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtHistorico = campoNomeado(Panel2, QStringLiteral("edtHistorico"));
    edtFavorecido = campoNomeado(Panel2, QStringLiteral("edtFavorecido"));
    QGridLayout *g = camposRotulados(Panel2, {{"Nº CHEQUE", edtNumCheque},
                                              {"DT.PAGAMENTO", edtDtPagamento},
                                              {"USUÁRIO", edtUsuario},
                                              {"VALOR", edtValor},
                                              {"HISTÓRICO", edtHistorico},
                                              {"FAVORECIDO", edtFavorecido}});
    g->setRowStretch(g->rowCount(), 1);
    // A cheque that cannot be read gives an empty Row, so every field shows blank.
    const Row cheque = leCheque(bancoDados(), codcheque).value_or(Row());
    edtNumCheque->setText(cheque.text(QStringLiteral("NumCheque")));
    edtDtPagamento->setText(DataBr::format(cheque.value(QStringLiteral("DtPagamento")).toDate()));
    edtUsuario->setText(cheque.text(QStringLiteral("UsuarioPagamento")));
    // A null value leaves the value field empty instead of showing zero.
    if (!cheque.isNull(QStringLiteral("Valor")))
        edtValor->setValor(Money::fromDouble(cheque.number(QStringLiteral("Valor"))));
    edtHistorico->setText(cheque.text(QStringLiteral("Historico")));
    edtFavorecido->setText(cheque.text(QStringLiteral("Favorecido")));
    // The editor opens read-only. Only Editar enables the fields.
    editando(false);
}

void TfrmLancContasPagar::editando(bool sim)
{
    btnAlterar->setEnabled(!sim);
    btnSair->setEnabled(!sim);
    btnSalvar->setEnabled(sim);
    btnCancelar->setEnabled(sim);
    for (QWidget *w : std::initializer_list<QWidget *>{edtValor, edtHistorico, edtFavorecido})
        w->setEnabled(sim);
}

void TfrmLancContasPagar::btnAlterarClick()
{
    // The cheque is built from this cheque's code plus the due date, history, payer name and value
    // typed in the register. A register with no value typed passes a default Money.
    const ChequePreenchido c =
        chequeDaConta(m_codcheque, m_registro->vencimentoDigitado(), m_registro->historicoDigitado(),
                      m_registro->nomePagadorMostrado(), m_registro->valorDigitado().value_or(Money()));
    // The payment date is kept as a QDate because the field shows only formatted text. Salvar uses
    // this member, not the field.
    m_dtpagamento = c.dtpagamento;
    edtDtPagamento->setText(DataBr::format(c.dtpagamento));
    edtHistorico->setText(c.historico);
    edtFavorecido->setText(c.favorecido);
    edtValor->setText(c.valor);
    edtUsuario->setText(sessao().UsuarioLogado);
    editando(true);
}

void TfrmLancContasPagar::btnSalvarClick()
{
    if (!prompts().question(QStringLiteral("Deseja mesmo salvar esta alteração?")))
        return;
    editando(false);
    // btnSalvar is enabled only after Editar has set m_dtpagamento. The user name shown on screen
    // is not part of the saved cheque.
    m_preenchido = ChequePreenchido{m_codcheque, m_dtpagamento, edtHistorico->text(), edtFavorecido->text(), edtValor->text()};
    close();
}

void TfrmLancContasPagar::btnCancelarClick()
{
    // Cancelling only locks the fields again. The values that Editar filled stay visible, and
    // nothing is kept as preenchido.
    editando(false);
}

void TfrmLancContasPagar::btnSairClick()
{
    // Closing without a confirmed Salvar leaves preenchido empty, so the list does nothing with
    // this cheque.
    close();
}

#include "moc_UChequesProprios.cpp"
