/*
 * Pays one payable. The Detalhes page shows the stored payable, read-only, plus the discount,
 * interest, tender and bank fields that are editable while paying. The Listagem page lists the
 * open payables, and a double-click or Enter there loads another one. The payable's row (m_titulo)
 * and m_pagando are shared by every handler. The order is Quitar (re-read the row, check it is
 * still open and released, unlock), then Salvar (check, confirm, write), or Cancelar to discard.
 * trava switches the buttons and the editable fields between browsing and paying.
 */
#include "UBaixaDeTituloAPagar.h"

#include "Acoes.h"
#include "BaixaContasPagar.h"
#include "Campos.h"
#include "Componentes.h"
#include "DataBr.h"
#include "GradeFinanceiro.h"
#include "Prompts.h"
#include "Sessao.h"
#include "UCadastro.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmBaixaDeTituloAPagar::TfrmBaixaDeTituloAPagar(QWidget *parent, qint64 coddebito)
    : TfrmModelo(parent), m_coddebito(coddebito)
{
    setObjectName(QStringLiteral("frmBaixaDeTituloAPagar"));
    setWindowTitle(QStringLiteral("Baixa de Título a Pagar"));
    resize(820, 520);
    // The bar holds four buttons. trava enables Quitar and Sair only while browsing, and Salvar
    // and Cancelar only while paying.
    btnQuitar = botaoDaBarra(QStringLiteral("Quitar"), QStringLiteral("btnQuitar"), Panel1);
    btnSalvar = botaoDaBarra(QStringLiteral("Salvar"), QStringLiteral("btnSalvar"), Panel1);
    btnCancelar = botaoDaBarra(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnQuitar, btnSalvar, btnCancelar, btnSair});
    // The window has no key of its own for leaving.
    setBotaoSair(nullptr);
    connect(btnQuitar, &QPushButton::clicked, this, &TfrmBaixaDeTituloAPagar::btnQuitarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmBaixaDeTituloAPagar::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmBaixaDeTituloAPagar::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmBaixaDeTituloAPagar::btnSairClick);

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *detalhes = new QWidget(PageControl1);
    // Every field made through this lambda is read-only, with its object name set from the given
    // text and parented to the details page.
    auto leitura = [detalhes](const char *nome) { return campoSoLeitura(detalhes, QString::fromLatin1(nome)); };
    edtCodigo = leitura("edtCodigo");
    edtCodFornec = leitura("edtCodFornec");
    edtFornecedor = leitura("edtFornecedor");
    edtDtLancamento = leitura("edtDtLancamento");
    edtDtVencimento = leitura("edtDtVencimento");
    edtValor = leitura("edtValor");
    edtValorPago = leitura("edtValorPago");
    edtCodConta = leitura("edtCodConta");
    edtDescricao = leitura("edtDescricao");
    // Only discount and interest are typed as amounts, and each follows its own rule object.
    edtDesconto = new CampoValor(regraDescontoBaixa(), detalhes);
    edtDesconto->setObjectName(QStringLiteral("edtDesconto"));
    edtJuros = new CampoValor(regraJurosBaixa(), detalhes);
    edtJuros->setObjectName(QStringLiteral("edtJuros"));
    memHistorico = new QPlainTextEdit(detalhes);
    memHistorico->setReadOnly(true);
    memHistorico->setMaximumHeight(60);
    lkMoeda = new QComboBox(detalhes);
    lkMoeda->setObjectName(QStringLiteral("lkMoeda"));
    Edit1 = campoNomeado(detalhes, QStringLiteral("Edit1"));
    lblBanco = rotuloNomeado(detalhes, QStringLiteral("lblBanco"));
    // The bank code and the bank's name sit in one grid cell. The name label takes the spare
    // width.
    auto *banco = new QWidget(detalhes);
    auto *lb = new QHBoxLayout(banco);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->addWidget(Edit1);
    lb->addWidget(lblBanco, 1);
    Edit1->setMaximumWidth(90);
    QGridLayout *g = camposRotulados(
        detalhes, {{"Código:", edtCodigo},           {"Cód. Fornecedor:", edtCodFornec},   {"Fornecedor:", edtFornecedor},
                   {"Dt. Lançamento:", edtDtLancamento}, {"Dt. Vencimento:", edtDtVencimento}, {"Valor:", edtValor},
                   {"Valor Desconto:", edtDesconto},  {"Valor Juros:", edtJuros},           {"Valor Pago:", edtValorPago},
                   {"Histórico", memHistorico},      {"Cód. Conta:", edtCodConta},         {"Descrição:", edtDescricao},
                   {"Moeda:", lkMoeda},              {"Banco da Baixa:", banco}});
    // rowCount() is the first free row, so this stretches an empty row below the last field and
    // keeps the form at the top.
    g->setRowStretch(g->rowCount(), 1);
    PageControl1->addTab(detalhes, QStringLiteral("Detalhes"));

    auto *listagem = new QWidget(PageControl1);
    qryDebitosEmAberto = new ModeloLista({{"coddebito", "Débito"},
                                          {"dtvencimento", "Vencimento"},
                                          {"valor", "Valor"},
                                          {"codfornec", "Código"},
                                          {"fornecedor", "Fornecedor", 200},
                                          {"dtlancamento", "Lançado"},
                                          {"dtpagamento", "Dt.Pagamento"},
                                          {"vldesconto", "Desconto"},
                                          {"vljuros", "Juros"},
                                          {"vlpago", "Vl.Pago"},
                                          {"moeda", "Moeda"},
                                          {"historico", "Histórico", 200},
                                          {"codconta", "Cód.Conta"},
                                          {"quitado", "Quitado"}},
                                         this);
    DBGrid1 = gradeDaLista(listagem, qryDebitosEmAberto, QStringLiteral("DBGrid1"));
    // The delegate reads the dtvencimento column of each row, so rows past their due date are
    // drawn red.
    DBGrid1->setItemDelegate(new DelegateVencimento(QStringLiteral("dtvencimento"), DBGrid1));
    // The filter lets eventFilter turn Enter on the grid into a double-click.
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmBaixaDeTituloAPagar::DBGrid1DblClick);
    (new QVBoxLayout(listagem))->addWidget(DBGrid1);
    PageControl1->addTab(listagem, QStringLiteral("Listagem"));
    (new QVBoxLayout(Panel2))->addWidget(PageControl1);

    // Discount and interest share one handler, so a change to either recomputes the paid figure.
    // Their filters catch the moment the focus leaves them.
    for (QLineEdit *e : {static_cast<QLineEdit *>(edtDesconto), static_cast<QLineEdit *>(edtJuros)}) {
        connect(e, &QLineEdit::textChanged, this, &TfrmBaixaDeTituloAPagar::edtDescontoChange);
        e->installEventFilter(this);
    }
    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmBaixaDeTituloAPagar::Edit1Change);
    // Each currency is shown by name and carries codmoeda as its item data, which btnSalvarClick
    // reads back.
    const Tabela moedas = moedasBaixa(bancoDados());
    for (int i = 0; i < moedas.tamanho(); ++i)
        lkMoeda->addItem(moedas.valor(i, QStringLiteral("moeda")).toString(), moedas.valor(i, QStringLiteral("codmoeda")));

    // The list is read and the title is shown before trava(false) locks the fields. Filling the
    // fields while m_pagando is still false keeps edtDescontoChange from acting on them.
    releLista();
    mostraTitulo(coddebito);
    trava(false);
    PageControl1->setCurrentIndex(0);
}

void TfrmBaixaDeTituloAPagar::releLista()
{
    qryDebitosEmAberto->setTabela(debitosEmAberto(bancoDados()));
}

void TfrmBaixaDeTituloAPagar::mostraTitulo(qint64 coddebito)
{
    m_coddebito = coddebito;
    // A code that no longer reads gives an empty Row. The fields then show blank, and
    // btnQuitarClick refuses it as already paid.
    m_titulo = leTituloAPagar(bancoDados(), coddebito).value_or(Row());
    edtCodigo->setText(m_titulo.text(QStringLiteral("coddebito")));
    edtCodFornec->setText(m_titulo.text(QStringLiteral("codfornec")));
    edtFornecedor->setText(m_titulo.text(QStringLiteral("fornecedor")));
    edtDtLancamento->setText(DataBr::format(m_titulo.value(QStringLiteral("dtlancamento")).toDate()));
    edtDtVencimento->setText(DataBr::format(m_titulo.value(QStringLiteral("dtvencimento")).toDate()));
    // The face value goes through Money::fromDoubleCents, the same conversion edtDescontoChange
    // applies to it when it works out the paid figure.
    edtValor->setText(Money::fromDoubleCents(m_titulo.number(QStringLiteral("valor"))).toString());
    // Nullable amounts clear their field when they are null, so a payable never paid shows blanks
    // rather than zeros.
    const auto valor = [this](const char *coluna, QLineEdit *campo) {
        const QString c = QString::fromLatin1(coluna);
        if (m_titulo.isNull(c))
            campo->clear();
        else
            campo->setText(Money::fromDouble(m_titulo.number(c)).toString());
    };
    valor("vldesconto", edtDesconto);
    valor("vljuros", edtJuros);
    valor("vlpago", edtValorPago);
    memHistorico->setPlainText(m_titulo.text(QStringLiteral("historico")));
    edtCodConta->setText(m_titulo.text(QStringLiteral("codconta")));
    edtDescricao->setText(m_titulo.text(QStringLiteral("descricao")));
}

void TfrmBaixaDeTituloAPagar::trava(bool pagando)
{
    // m_pagando gates edtDescontoChange, btnSalvarClick, DBGrid1DblClick and the exit checks.
    // Clearing the style sheets also removes the aqua highlight left by a refusal.
    m_pagando = pagando;
    for (QWidget *w : std::initializer_list<QWidget *>{edtDesconto, edtJuros, lkMoeda, Edit1}) {
        w->setStyleSheet(QString());
        w->setEnabled(pagando);
    }
    btnSalvar->setEnabled(pagando);
    btnCancelar->setEnabled(pagando);
    btnQuitar->setEnabled(!pagando);
    btnSair->setEnabled(!pagando);
}

void TfrmBaixaDeTituloAPagar::btnQuitarClick()
{
    // The row and the list are read again first, so the check below sees the database as it is
    // now, not as it was when the title was loaded.
    mostraTitulo(m_coddebito);
    releLista();
    // Three cases are refused alike: a payable that no longer exists (empty row), one flagged
    // quitado "S", and one that already has a payment date.
    if (m_titulo.isEmpty() || m_titulo.text(QStringLiteral("quitado")) == QLatin1String("S") ||
        !m_titulo.isNull(QStringLiteral("dtpagamento"))) {
        prompts().info(QStringLiteral("Esse título já está quitado"), QStringLiteral("Atenção"));
        trava(false);
        return;
    }
    try {
        // The release check takes the blocking setting and the payable's liberado flag. If it
        // throws a Recusa, the message is shown and the window stays locked.
        exigeLiberado(pagamentosBloqueados(bancoDados()), m_titulo.text(QStringLiteral("liberado")));
    } catch (const Recusa &r) {
        r.mostra();
        trava(false);
        return;
    }
    trava(true);
    // No tender is preselected, so the user has to choose one for this payment.
    lkMoeda->setCurrentIndex(-1);
    edtDesconto->setFocus();
}

void TfrmBaixaDeTituloAPagar::edtDescontoChange()
{
    // Outside paying mode the fields are being filled by mostraTitulo, and no figure is
    // recomputed.
    if (!m_pagando)
        return;
    const auto desconto = valorSeLegivel(edtDesconto);
    const auto juros = valorSeLegivel(edtJuros);
    // If either amount is unreadable, the last figure shown stays.
    if (!desconto || !juros)
        return;
    // The figure shown while typing; the payment works it out again from the stored value.
    const Money pago = *juros + Money::fromDoubleCents(m_titulo.number(QStringLiteral("valor"))) - *desconto;
    edtValorPago->setText(pago.toString());
}

void TfrmBaixaDeTituloAPagar::Edit1Change()
{
    // This runs on each keystroke. An unknown code blanks the bank's name.
    const auto banco = bancoDaBaixa(bancoDados(), Edit1->text());
    lblBanco->setText(banco ? banco->text(QStringLiteral("banco")) : QString());
}

void TfrmBaixaDeTituloAPagar::Edit1Exit()
{
    // An unknown code only warns. The field keeps any aqua highlight until a valid code is left
    // behind.
    if (!bancoDaBaixa(bancoDados(), Edit1->text())) {
        prompts().error(QStringLiteral("Você tem que digitar um código válido para o banco em que vai baixar"),
                        QStringLiteral("Atenção"));
        return;
    }
    Edit1->setStyleSheet(QString());
}

void TfrmBaixaDeTituloAPagar::btnSalvarClick()
{
    if (!m_pagando)
        return;
    // No try surrounds this rights check, so whatever it throws leaves the handler before the
    // payment is built.
    exigeDireito(sessao().QueryLogin, QStringLiteral("OpIncContasPagar"));
    BaixaTitulo baixa;
    baixa.coddebito = m_coddebito;
    baixa.desconto = edtDesconto->text();
    baixa.juros = edtJuros->text();
    // When no tender is chosen, codmoeda is left at BaixaTitulo's default, and confereBaixa is
    // left to judge it.
    if (lkMoeda->currentIndex() >= 0)
        baixa.codmoeda = lkMoeda->currentData().toLongLong();
    baixa.codbanco = Edit1->text();
    baixa.codUsuario = sessao().CodUsuarioLogado;
    // The refusal's campo names the field at fault, which is then highlighted aqua and focused. An
    // empty or unlisted campo only shows the message.
    const auto recusa = [this](const Recusa &r) {
        r.mostra();
        QWidget *campo = r.campo == QLatin1String("moeda")        ? static_cast<QWidget *>(lkMoeda)
                         : r.campo == QLatin1String("codbanco")   ? static_cast<QWidget *>(Edit1)
                         : r.campo == QLatin1String("vljuros")    ? static_cast<QWidget *>(edtJuros)
                         : r.campo == QLatin1String("vldesconto") ? static_cast<QWidget *>(edtDesconto)
                                                                  : nullptr;
        if (campo) {
            campo->setStyleSheet(QStringLiteral("background-color: aqua;"));
            campo->setFocus();
        }
    };
    try {
        // The payment is checked before the confirmation, and nothing is written at this step.
        confereBaixa(bancoDados(), baixa);
    } catch (const Recusa &r) {
        recusa(r);
        return;
    }
    // Declining reloads the stored figures, which drops the typed discount and interest, and locks
    // the window.
    if (!prompts().question(QStringLiteral("Tem certeza de que quer quitar o título?"))) {
        mostraTitulo(m_coddebito);
        trava(false);
        prompts().info(QStringLiteral("O Processo foi abortado com sucesso."), QStringLiteral("Atenção"));
        return;
    }
    try {
        // The payment is dated with this machine's current date.
        quitaTitulo(bancoDados(), baixa, QDate::currentDate());
    } catch (const Recusa &r) {
        recusa(r);
        // A refusal tied to a field keeps paying mode so that field can be corrected. A refusal
        // with no field reloads the payable and the list and locks the window.
        if (r.campo.isEmpty()) {
            mostraTitulo(m_coddebito);
            trava(false);
            releLista();
        }
        return;
    }
    trava(false);
    mostraTitulo(m_coddebito);
    releLista();
    prompts().info(QStringLiteral("Baixa concluída com sucesso."), QStringLiteral("Atenção"));
}

void TfrmBaixaDeTituloAPagar::btnCancelarClick()
{
    // Reloading the stored payable discards whatever was typed.
    mostraTitulo(m_coddebito);
    trava(false);
    prompts().info(QStringLiteral("Operação cancelada com sucesso."), QStringLiteral("Atenção"));
}

void TfrmBaixaDeTituloAPagar::btnSairClick()
{
    close();
}

void TfrmBaixaDeTituloAPagar::DBGrid1DblClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    // While paying, the loaded payable cannot be swapped for another row.
    if (!i.isValid() || m_pagando)
        return;
    // The loaded code becomes m_coddebito, so Quitar then acts on the row that was picked.
    mostraTitulo(qryDebitosEmAberto->valor(i.row(), QStringLiteral("coddebito")).toLongLong());
    PageControl1->setCurrentIndex(0);
}

bool TfrmBaixaDeTituloAPagar::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter on the grid opens the current row and is consumed, so the grid does not also move
    // down.
    if (objeto == DBGrid1 && teclaEnter(evento)) {
        DBGrid1DblClick();
        return true;
    }
    // The exit checks run only while paying. The event is not consumed and still reaches the base
    // filter.
    if (m_pagando && saidaDoCampo(evento)) {
        if (objeto == Edit1)
            Edit1Exit();
        else if (objeto == edtDesconto || objeto == edtJuros)
            edtDescontoChange();
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UBaixaDeTituloAPagar.cpp"
