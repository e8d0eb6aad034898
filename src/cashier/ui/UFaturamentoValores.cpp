/*
 * Builds the tab of received values and runs the till commands on it. criaAbaPosicao creates three
 * lists with their grids, the total labels, the filter boxes and the buttons, and wires them to
 * the slots. btnAtualizarClick reads the till position once into m_posicao. It spreads that
 * position into the lists, the labels and the shared context, and printing and the thermal slip
 * then reuse it. btnEncerrarClick chains checks, printing, confirmation and the closing itself.
 * After that it reports each later failure as a warning on a till that is already closed. The user
 * combo and m_usuarios are filled together, so a combo index is an index into m_usuarios.
 */
#include "UFaturamento.h"

#include "Campos.h"
#include "ConferenciaTermica.h"
#include "ContratoVenda.h"
#include "EmailFechamento.h"
#include "FechamentoCaixa.h"
#include "FormataMascara.h"
#include "RelatorioCaixa.h"
#include "ReportOutput.h"
#include "Visualizacao.h"
#include "GradeCaixa.h"
#include "GuardasCaixa.h"
#include "Janelas.h"
#include "LeParametros.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"
#include "TextHelpers.h"
#include "VendasCampos.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

// The tab "Valores Recebidos": the position of the open till and the till dialogs.

QWidget *TfrmFaturamento::criaAbaPosicao()
{
    auto *aba = new QWidget(PageControl1);
    aba->setObjectName(QStringLiteral("TabSheet4"));
    // Each column gives a field, a title and a width. The last column is given no width.
    qryValoresAnaliticos = new ModeloLista({{"numped", "PEDIDO", 60},
                                            {"cliente", "CLIENTE", 210},
                                            {"moeda", "MOEDA", 110},
                                            {"vlliq", "TOTAL", 85},
                                            {"parcela", "PARC.", 50},
                                            {"dtvencimento", "VENCIMENTO"}},
                                           this);
    DBGrid4 = gradeDaLista(aba, qryValoresAnaliticos, QStringLiteral("DBGrid4"));
    // Each row's colour comes from its "Acerto" field, which is read even though it is not among
    // the columns shown.
    DBGrid4->setItemDelegate(new DelegateCaixa(
        [](const ModeloLista &m, int i) {
            return corDaLinhaAnaliticaCaixa(m.valor(i, QStringLiteral("Acerto")).toString());
        },
        true, {QStringLiteral("moeda"), QStringLiteral("vlliq")}, DBGrid4));
    // Tender names differ only at their ends ("CARTAO DE CREDITO VISA" and "... MASTERCARD").
    colunasAoConteudo(DBGrid4);
    PopupMenu4 = menuDaGradeVendas(DBGrid4);
    PopupMenu4->addAction(QStringLiteral("Lançar Sangria"), this, &TfrmFaturamento::LanarSangria1Click);
    PopupMenu4->addAction(QStringLiteral("Lançar Abastecimento"), this, &TfrmFaturamento::LanarAbastecimento1Click);
    PopupMenu4->addAction(QStringLiteral("Imprimir Contrato de Compra e Venda"), this,
                          &TfrmFaturamento::ImprimirContrato1Click);
    qryValoresRecebidosSintetico = new ModeloLista({{"moeda", "MOEDA", 160}, {"Valor", "TOTAL"}}, this);
    DBGrid3 = gradeDaLista(aba, qryValoresRecebidosSintetico, QStringLiteral("DBGrid3"));
    DBGrid3->setItemDelegate(
        new DelegateCaixa([](const ModeloLista &, int i) { return corDaLinhaSinteticaCaixa(i); }, true, {}, DBGrid3));
    colunasAoConteudo(DBGrid3);
    qryDespesas = new ModeloLista({{"dtpagamento", "PAGAMENTO", 85},
                                   {"banco", "BANCO/CAIXA", 100},
                                   {"fornecedor", "FORNECEDOR", 160},
                                   {"vlpago", "VALOR"}},
                                  this);
    DBGrid5 = gradeDaLista(aba, qryDespesas, QStringLiteral("DBGrid5"));

    lblFaturamento = valorCaixa(aba, QStringLiteral("lblFaturamento"));
    DBText3 = valorCaixa(aba, QStringLiteral("DBText3"));
    lblQuitado = valorCaixa(aba, QStringLiteral("lblQuitado"));
    lblAbastecimento = valorCaixa(aba, QStringLiteral("lblAbastecimento"));
    lblSangria = valorCaixa(aba, QStringLiteral("lblSangria"));
    lblPagamentos = valorCaixa(aba, QStringLiteral("lblPagamentos"));
    LblFolha = valorCaixa(aba, QStringLiteral("LblFolha"));
    LabelValeFuncionario = rotuloNomeado(aba, QStringLiteral("LabelValeFuncionario"),
                                         QStringLiteral("Imprimir despesas de funcionários ativa nos parametros"));
    // Stays hidden until a refresh finds the ValeFechamento parameter set to "S".
    LabelValeFuncionario->hide();
    CheckBox1 = new QCheckBox(QStringLiteral("Filtrar por USUÁRIO"), aba);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    DBLookupComboBox1 = new QComboBox(aba);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // Stays disabled and empty until CheckBox1 is checked. CheckBox1Click fills it then.
    DBLookupComboBox1->setEnabled(false);
    CBContasPagas = new QCheckBox(QStringLiteral("Imprimir contas pagas de Hoje"), aba);
    CBContasPagas->setObjectName(QStringLiteral("CBContasPagas"));
    CBContasPagas->setChecked(true);
    CBTesourariaBanco = new QCheckBox(QStringLiteral("Considera Somente Conta Banco Caixa Tesouraria"), aba);
    CBTesourariaBanco->setObjectName(QStringLiteral("CBTesourariaBanco"));
    CheckBox4 = new QCheckBox(QStringLiteral("IMPRIMIR SINTÉTICA"), aba);
    CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
    CheckBox4->setChecked(true);
    // Hidden but checked, so the thermal slip prints the synthetic version unless something else
    // changes this box.
    CheckBox4->hide();
    const auto botao = [aba](const char *texto, const char *nome) {
        auto *b = new QPushButton(QString::fromUtf8(texto), aba);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    btnAtualizar = botao("Atualizar", "btnAtualizar");
    btnImprimir = botao("Imprimir", "btnImprimir");
    btnImpFechamento = botao("Imprimir Fechamento", "btnImpFechamento");
    btnEncerrar = botao("Encerrar", "btnEncerrar");
    AdvGlowButton3 = botao("ABASTECIMENTO", "AdvGlowButton3");
    AdvGlowButton4 = botao("SANGRIA", "AdvGlowButton4");
    AdvGlowButton8 = botao("Adiantamento de Pagamento", "AdvGlowButton8");
    // Carries only an icon. ligaAcoesImpressao connects it to the printer panel.
    AdvGlowButton7 = botao("", "AdvGlowButton7");
    AdvGlowButton7->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    AdvGlowButton7->setToolTip(QStringLiteral("Configuração da impressora térmica"));

    auto *totais = new QGridLayout;
    // Captured by reference, so each call to total takes the next grid row. The six totals land in
    // rows 0 to 5.
    int linha = 0;
    const auto total = [&](const char *rotulo, QLabel *valor) {
        totais->addWidget(new QLabel(QString::fromUtf8(rotulo), aba), linha, 0);
        totais->addWidget(valor, linha++, 1);
    };
    total("Total do Faturamento", lblFaturamento);
    total("Quitado", lblQuitado);
    total("Abastecimentos", lblAbastecimento);
    total("Sangrias", lblSangria);
    total("Pagamentos", lblPagamentos);
    total("Despesas de Funcionários", LblFolha);
    auto *direita = new QVBoxLayout;
    direita->addWidget(DBGrid3, 2);
    auto *somaMoedas = new QHBoxLayout;
    somaMoedas->addStretch();
    somaMoedas->addWidget(new QLabel(QStringLiteral("TOTAL"), aba));
    somaMoedas->addWidget(DBText3);
    direita->addLayout(somaMoedas);
    direita->addLayout(totais);
    direita->addWidget(LabelValeFuncionario);
    direita->addWidget(DBGrid5, 2);
    auto *usuario = new QHBoxLayout;
    usuario->addWidget(CheckBox1);
    usuario->addWidget(DBLookupComboBox1, 1);
    auto *opcoes = new QVBoxLayout;
    opcoes->addLayout(usuario);
    opcoes->addWidget(CBContasPagas);
    opcoes->addWidget(CBTesourariaBanco);
    opcoes->addWidget(CheckBox4);
    auto *botoes = new QGridLayout;
    botoes->addWidget(btnAtualizar, 0, 0);
    botoes->addWidget(btnImprimir, 0, 1);
    botoes->addWidget(btnImpFechamento, 0, 2);
    botoes->addWidget(btnEncerrar, 0, 3);
    botoes->addWidget(AdvGlowButton3, 1, 0);
    botoes->addWidget(AdvGlowButton4, 1, 1);
    botoes->addWidget(AdvGlowButton8, 1, 2, 1, 2);
    botoes->addWidget(AdvGlowButton7, 0, 4);
    auto *baixo = new QHBoxLayout;
    baixo->addLayout(opcoes, 1);
    baixo->addLayout(botoes);
    auto *cima = new QHBoxLayout;
    cima->addWidget(DBGrid4, 3);
    cima->addLayout(direita, 2);
    auto *l = new QVBoxLayout(aba);
    l->addLayout(cima, 1);
    l->addLayout(baixo);

    connect(btnAtualizar, &QPushButton::clicked, this, &TfrmFaturamento::btnAtualizarClick);
    connect(CheckBox1, &QCheckBox::clicked, this, &TfrmFaturamento::CheckBox1Click);
    // activated fires only on a user's choice. Filling the combo in CheckBox1Click therefore does
    // not trigger a refresh, and that method refreshes by itself.
    connect(DBLookupComboBox1, &QComboBox::activated, this, &TfrmFaturamento::btnAtualizarClick);
    connect(AdvGlowButton3, &QPushButton::clicked, this, &TfrmFaturamento::LanarAbastecimento1Click);
    connect(AdvGlowButton4, &QPushButton::clicked, this, &TfrmFaturamento::LanarSangria1Click);
    // Unlike sangria and abastecimento, this dialog opens without the check on the previous till.
    // The list is refreshed after it closes.
    connect(AdvGlowButton8, &QPushButton::clicked, this,
            [this] {
                abreJanela(QStringLiteral("TfrmCreditoPeloAdministrador"), this);
                btnAtualizarClick();
            });
    connect(btnImpFechamento, &QPushButton::clicked, this,
            [this] { abreJanela(QStringLiteral("TfrmImpCaixaAntigo"), this); });
    // The lambda drops the success flag that btnImprimirClick returns.
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnEncerrar, &QPushButton::clicked, this, &TfrmFaturamento::btnEncerrarClick);
    return aba;
}

// The position is read again from the database. Refusals and database errors are not caught here.
void TfrmFaturamento::btnAtualizarClick()
{
    FiltrosPosicao f;
    f.filial = filial();
    // An empty combo gives index -1, and an unchecked box leaves m_usuarios empty. Either way no
    // user is set and the position covers every user.
    if (CheckBox1->isChecked() && DBLookupComboBox1->currentIndex() >= 0 &&
        DBLookupComboBox1->currentIndex() < m_usuarios.size())
        f.usuario = m_usuarios.at(DBLookupComboBox1->currentIndex());
    f.contasPagas = CBContasPagas->isChecked();
    f.tesourariaBanco = CBTesourariaBanco->isChecked();
    f.valeFechamento = m_abertura.paramGerais.text(QStringLiteral("ValeFechamento")) == QLatin1String("S");
    m_posicao = ::btnAtualizarClick(bancoDados(), f);
    ContextoCaixa &c = ctx();
    // Printing and the thermal slip read the user filter and the totals from the context, so they
    // match this refresh.
    c.filtroUsuario = f.usuario;
    c.TotalFaturamentoCaixa = m_posicao.TotalFaturamentoCaixa;
    c.TotalFolha = m_posicao.TotalFolha;
    qryValoresAnaliticos->setTabela(m_posicao.analiticos);
    qryValoresRecebidosSintetico->setTabela(m_posicao.sintetico);
    qryDespesas->setTabela(m_posicao.despesas);
    lblFaturamento->setText(dinheiroCaixa(m_posicao.TotalFaturamentoCaixa));
    DBText3->setText(dinheiroCaixa(m_posicao.TotalFaturamentoCaixa));
    // Unlike the other totals, the amount paid off is formatted with an explicit mask.
    lblQuitado->setText(FormataMascara(m_posicao.quitado, QStringLiteral("#,##0.00")));
    lblAbastecimento->setText(dinheiroCaixa(m_posicao.totalAbastecimento));
    lblSangria->setText(dinheiroCaixa(m_posicao.totalSangria));
    lblPagamentos->setText(dinheiroCaixa(m_posicao.totalPagamentos));
    LabelValeFuncionario->setVisible(f.valeFechamento);
    LblFolha->setText(dinheiroCaixa(m_posicao.TotalFolha));
}

// Returns false only when printing is not permitted. btnEncerrarClick stops the closing on false.
bool TfrmFaturamento::btnImprimirClick()
{
    try {
        confereImpressaoCaixa(sessao().PermImpCaixa);
    } catch (const Recusa &r) {
        r.mostra();
        return false;
    }
    // The refresh stores the user filter in the context just before the filter below reads it from
    // there.
    btnAtualizarClick();
    Database &db = bancoDados();
    // Where the branch prints its till on the receipt printer, the slip comes first; the page
    // report follows either way.
    if (linhaParamGerais(db).text(QStringLiteral("ImpCaixaTermica")) == QLatin1String("S") &&
        prompts().question(QStringLiteral("Imprimir na impressora térmica"), QStringLiteral("Atenção")))
        ImprimeConferenciaTermica();
    CabecalhoCaixa c;
    c.nomeFilial = m_abertura.empresa.text(QStringLiteral("fantasia"));
    c.usuario = sessao().UsuarioLogado;
    c.caixa = ctx().filtroUsuario ? ctx().filtroUsuario->nomeusur : QStringLiteral("TODOS");
    // The till's time is read from the database. It dates the header and names the saved copy.
    c.agora = agoraDoCaixa(db);
    FiltrosPosicao f;
    f.filial = filial();
    f.usuario = ctx().filtroUsuario;
    f.contasPagas = CBContasPagas->isChecked();
    // Read once: the copy, the preview and what is printed from it lay out the same figures, page by page.
    const PosicaoCaixa pos = posicao();
    const LeituraRelatorioCaixa lido = leRelatorioCaixa(db, f);
    // A branch with no cash tender found is passed as 0.
    const qint64 moedaDinheiro = moedaDinheiroFilial(db, f.filial).value_or(0);
    const PageReport::Layout relatorio = [&](PageReport::Destination *destino) {
        return relatorioCaixa(pos, lido, f, moedaDinheiro, c, nullptr, destino);
    };
    // A copy of every cash report stays in the work folder; a copy that cannot be written is no
    // reason to stop.
    try {
        const QString copia = arquivoCopiaCaixa(c.agora);
        QDir().mkpath(QFileInfo(copia).absolutePath());
        ReportOutput::writePdf(relatorio, copia);
    } catch (const std::exception &) {
    }
    visualizaRelatorio(relatorio, this, [this](const ReportOutput::RelatorioEmail &email) { mandaPorEmail(email); });
    return true;
}

void TfrmFaturamento::mandaPorEmail(const ReportOutput::RelatorioEmail &email)
{
    // The PDF and the subject are handed to the e-mail window through the shared context, so they
    // must be set before it opens.
    contexto().ArquivoRelatorioPDF = email.ArquivoRelatorioPDF;
    contexto().AssuntoEmail = email.AssuntoEmail;
    abreJanela(QStringLiteral("TfrmEnvioEmail"), this);
}

// The order is fixed: closing checks, confirmation when no user is chosen, printing, final
// confirmation, then the closing. Any refusal up to and including the closing ends the command
// without refreshing.
void TfrmFaturamento::btnEncerrarClick()
{
    PageControl1->setCurrentIndex(2);
    PedidoFechamento p;
    p.filial = filial();
    p.quem = quemPortaDaSessao();
    p.filtrarPorUsuario = CheckBox1->isChecked();
    const int escolhido = DBLookupComboBox1->currentIndex();
    // Like btnAtualizarClick, an index outside m_usuarios leaves the closing unfiltered by user.
    if (p.filtrarPorUsuario && escolhido >= 0 && escolhido < m_usuarios.size())
        p.usuario = m_usuarios.at(escolhido);
    p.cnpjBaixaDeposito = cnpjBaixaDepositoCaixa();
    Database &db = bancoDados();
    std::optional<EmailFechamento> email;
    FechamentoCaixa fechado;
    try {
        confereFechamento(db, p);
        if (!p.filtrarPorUsuario &&
            !prompts().question(QStringLiteral("Não foi selecionado o usuário do caixa. Deseja continuar?")))
            return;
        if (!btnImprimirClick())
            return;
        if (!prompts().question(QStringLiteral("Tem certeza de que quer fechar o caixa?")))
            return;
        // The summary is read under the closing's locks, so it shows what this closing closes; it
        // goes out once the closing is done, and only when it closed something.
        FiltrosPosicao f;
        f.filial = p.filial;
        f.usuario = p.usuario;
        f.contasPagas = CBContasPagas->isChecked();
        f.tesourariaBanco = CBTesourariaBanco->isChecked();
        const bool contasPagas = CBContasPagas->isChecked();
        const QString login = sessao().UsuarioLogado;
        // The e-mail is captured by reference so the callback can fill it. The filter, the flag
        // and the login are captured by value. The callback runs inside encerraCaixa on that
        // call's database.
        p.antesDeGravar = [&email, f, contasPagas, login](Database &d) {
            // Cleared on every run, so a run that sends nothing leaves no summary from an earlier
            // run.
            email.reset();
            if (enviaEmailCaixa(d, f.filial))
                email =
                    EnviaEmailFechamento(d, ::btnAtualizarClick(d, f), contasPagas, f.filial, login, agoraDoCaixa(d));
        };
        fechado = encerraCaixa(db, p);
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    btnAtualizarClick();
    // When nothing was closed, the message is shown, and neither the e-mail nor the renumbering
    // runs.
    if (fechado.vazio()) {
        prompts().info(mensagemFechamento(fechado), QStringLiteral("Informação"));
        return;
    }
    // The till is closed: whatever fails from here on is told as such, never as a closing that failed.
    try {
        // An empty error text means the e-mail was sent.
        if (email)
            if (const QString erro = enviaEmailFechamento(db, sessao().CodEmpresaAtual, *email); !erro.isEmpty())
                prompts().warning(QStringLiteral("O caixa foi fechado, mas o e-mail de fechamento não foi enviado: ") + erro);
    } catch (const DbError &e) {
        prompts().warning(QStringLiteral("O caixa foi fechado, mas o envio do e-mail de fechamento não foi registrado: ") +
                          e.serverMessage());
    }
    // The labels and the commissions follow, each on its own.
    try {
        // Both steps share one try, so a failure in the renumbering also skips the release of
        // commissions.
        RenumeraParcelas(db);
        LiberaComissaoPromissoria(db);
    } catch (const DbError &e) {
        prompts().warning(QStringLiteral("O caixa foi fechado, mas a renumeração das parcelas e a liberação das "
                                         "comissões não terminaram: ") +
                          e.serverMessage());
    }
    // Refreshed again so the lists show the renumbered parcels.
    btnAtualizarClick();
    prompts().info(mensagemFechamento(fechado), QStringLiteral("Informação"));
}

void TfrmFaturamento::CheckBox1Click()
{
    // The combo and m_usuarios are emptied together, so their indexes keep matching.
    DBLookupComboBox1->clear();
    m_usuarios.clear();
    DBLookupComboBox1->setEnabled(CheckBox1->isChecked());
    if (CheckBox1->isChecked()) {
        m_usuarios = usuariosDoCaixa(bancoDados());
        for (const UsuarioCaixa &u : std::as_const(m_usuarios))
            DBLookupComboBox1->addItem(u.nomeusur);
    }
    btnAtualizarClick();
}

// Turns a refusal about the previous till into false, after showing it.
bool TfrmFaturamento::VerificaCaixaAnteriorAberto()
{
    try {
        ::VerificaCaixaAnteriorAberto(bancoDados(), filial());
        return true;
    } catch (const Recusa &r) {
        r.mostra();
        return false;
    }
}

void TfrmFaturamento::abreDialogoDoCaixa(const QString &janela)
{
    if (!VerificaCaixaAnteriorAberto())
        return;
    try {
        // The position is refreshed whether the dialog returns normally or throws. The exception
        // is then passed on unchanged.
        abreJanela(janela, this);
    } catch (...) {
        btnAtualizarClick();
        throw;
    }
    btnAtualizarClick();
}

void TfrmFaturamento::LanarSangria1Click()
{
    abreDialogoDoCaixa(QStringLiteral("TfrmSangria"));
}

void TfrmFaturamento::LanarAbastecimento1Click()
{
    abreDialogoDoCaixa(QStringLiteral("TfrmAbastecimento"));
}

void TfrmFaturamento::ImprimirContrato1Click()
{
    const QModelIndex atual = DBGrid4->currentIndex();
    if (!atual.isValid())
        return;
    // The number is read as text and kept to digits before converting.
    const qint64 numped =
        SoNumeros(qryValoresAnaliticos->valor(atual.row(), QStringLiteral("numped")).toString()).toLongLong();
    ImprimeContrato(bancoDados(), numped, contratoDoCaixa(), this);
}
