/*
 * Runs the employee register screen: a list tab filtered by name and by active, inactive or all,
 * and a details tab whose controls are bound to the employee's columns with vincula. Two members
 * carry the form's state: m_estado (browsing, inserting or editing) and m_codigo (the employee now
 * loaded). Each action changes them, reloads the details through mostraFuncionario and then calls
 * DataSource1DataChange to refresh the buttons. A save merges the defaults kept in m_novo with the
 * values read from the controls. A Recusa from the data layer is shown and leaves the state
 * unchanged. The CPF is checked when the field loses focus, through eventFilter.
 */
#include "UCadastroDeFuncionarios.h"

#include "Campos.h"
#include "Funcionarios.h"
#include "Prompts.h"
#include "Sessao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Hands the base class the grid columns as column name and header, with an optional third value
// (220 for nome), plus the title of the details tab.
TfrmCadastroDeFuncionarios::TfrmCadastroDeFuncionarios(QWidget *parent)
    : TfrmCadastro(parent,
                   {{"codfunc", "Código"},          {"nome", "Nome", 220},
                    {"endereco", "Endereço"},       {"bairro", "Bairro"},
                    {"cidade", "Cidade"},           {"cep", "Cep"},
                    {"cpf", "Cpf"},                 {"identidade", "Identidade"},
                    {"ctps", "CTPS"},               {"pis", "PIS"},
                    {"titulo", "Tíitulo de Eleitor"}, {"reservista", "Reservista"},
                    {"sro", "SRO"},                 {"dtnascimento", "Dt. Nascimento"},
                    {"dtadmissao", "Dt. Admissão"}, {"dtdemissao", "Dt. Demissão"},
                    {"sexo", "Sexo"},               {"funcao", "Função"},
                    {"dtcadastro", "Dt. Cadastro"}},
                   QStringLiteral("Detalhes"))
{
    setObjectName(QStringLiteral("frmCadastroDeFuncionarios"));
    setWindowTitle(QStringLiteral("Cadastro de Funcionários"));
    resize(880, 560);
    // ESC does not close this window.
    setBotaoSair(nullptr);
    // Each base button is wired to this form's own slot, so every action goes through the state
    // handling below.
    connect(btnNovo, &QPushButton::clicked, this, &TfrmCadastroDeFuncionarios::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmCadastroDeFuncionarios::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCadastroDeFuncionarios::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCadastroDeFuncionarios::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadastroDeFuncionarios::btnExcluirClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmCadastroDeFuncionarios::btnSairClick);
    (new QVBoxLayout(TabSheet1))->addWidget(criaDetalhes());

    // The search controls sit on the list tab and go into the base's filter area: the name box
    // stretches and the option box keeps its size.
    edtBuscaFuncionario = campoNomeado(TabSheet2, QStringLiteral("edtBuscaFuncionario"));
    FixaMaiusculas(edtBuscaFuncionario);
    rgTipo = criaOpcoes(QStringLiteral("Tipo:"), QStringLiteral("rgTipo"),
                        {{"A", "Ativo"}, {"I", "Inativo"}, {"T", "Todos"}}, TabSheet2);
    // Button 0 is "Ativo", so the first list shows active employees, matching the fallback in
    // edtBuscaFuncionarioChange.
    rgTipo.grupo->button(0)->setChecked(true);
    auto *busca = new QVBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("NOME DO FUNCIONÁRIO"), TabSheet2));
    busca->addWidget(edtBuscaFuncionario);
    areaFiltro()->addLayout(busca, 1);
    areaFiltro()->addWidget(rgTipo.caixa);
    connect(edtBuscaFuncionario, &QLineEdit::textChanged, this, &TfrmCadastroDeFuncionarios::edtBuscaFuncionarioChange);
    // A click on any filter option reruns the same search. The id the signal carries is ignored,
    // because the slot reads the checked id itself.
    connect(rgTipo.grupo, &QButtonGroup::idClicked, this, &TfrmCadastroDeFuncionarios::edtBuscaFuncionarioChange);

    // Starts on the list tab with the list filled and the buttons set for browsing with no
    // employee loaded.
    PageControl1->setCurrentWidget(TabSheet2);
    edtBuscaFuncionarioChange();
    DataSource1DataChange();
}

// Creates every detail control, lays them out on a five-column grid and binds each one to its
// column. The form's fields are assigned here, so this must run before anything reads them.
QWidget *TfrmCadastroDeFuncionarios::criaDetalhes()
{
    auto *p = new QWidget(TabSheet1);
    auto linha = [p](const char *nome) { return campoTexto(p, QString::fromLatin1(nome)); };
    auto data = [p](const char *nome) {
        auto *e = new CampoData(p);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    auto caixa = [p](const QString &texto, const char *nome) {
        auto *c = new QCheckBox(texto, p);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    edtCodigo = campoSoLeitura(p, QStringLiteral("edtCodigo"));
    edtNome = linha("edtNome");
    edtEndereco = linha("edtEndereco");
    edtBairro = linha("edtBairro");
    edtCidade = linha("edtCidade");
    edtCep = new CampoMascara(CampoMascara::Tipo::CEP, p);
    edtCep->setObjectName(QStringLiteral("edtCep"));
    edtCpfFuncionario = new CampoMascara(CampoMascara::Tipo::CPF, p);
    edtCpfFuncionario->setObjectName(QStringLiteral("edtCpfFuncionario"));
    // Lets eventFilter see this field losing focus, which is when the CPF is validated.
    edtCpfFuncionario->installEventFilter(this);
    edtIdentidade = linha("edtIdentidade");
    edtCtps = linha("edtCtps");
    edtPis = linha("edtPis");
    edtTitulo = linha("edtTitulo");
    edtReservista = linha("edtReservista");
    edtSro = linha("edtSro");
    edtNascimento = data("edtNascimento");
    edtAdmissao = data("edtAdmissao");
    edtDemissao = data("edtDemissao");
    edtDtCadastro = campoSoLeitura(p, QStringLiteral("edtDtCadastro"));
    edtFuncao = linha("edtFuncao");
    rgTipoVendedor = criaOpcoes(QStringLiteral("Tipo de Vendedor:"), QStringLiteral("rgTipoVendedor"),
                                {{"I", "Interno "}, {"E", "Externo"}}, p);
    rgRecebeComissao = criaOpcoes(QStringLiteral("Recebe Comissão:"), QStringLiteral("rgRecebeComissao"),
                                  {{"S", "Sim"}, {"N", "Não"}}, p);
    rgTpComissao = criaOpcoes(QStringLiteral("Recebe Comissão de:"), QStringLiteral("rgTpComissao"),
                              {{"P", "Produtos"}, {"S", "Serviços"}, {"T", "Todos"}}, p);
    // The workshop panel reads this password as stored; here it is only ever shown masked.
    edtSenha = campoNomeado(p, QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    cbMEC = caixa(QStringLiteral("MECÂNICA"), "cbMEC");
    cbBAL = caixa(QStringLiteral("BALANCEAMENTO"), "cbBAL");
    cbALI = caixa(QStringLiteral("ALINHAMENTO"), "cbALI");
    cbTRO = caixa(QStringLiteral("TROCA DE ÓLEO"), "cbTRO");
    cbAtivo = caixa(QStringLiteral("ATIVO"), "cbAtivo");
    auto *servicos = new QGroupBox(QStringLiteral("TIPOS DE SERVIÇOS"), p);
    auto *ls = new QHBoxLayout(servicos);
    for (QCheckBox *c : {cbMEC, cbBAL, cbALI, cbTRO})
        ls->addWidget(c);
    for (QWidget *w : std::initializer_list<QWidget *>{edtNome, edtEndereco, edtBairro, edtCidade, edtCep})
        DestacaFoco(w);

    // Each field takes two grid rows, its label above it. par writes at rows r and r+1 and r then
    // steps by 2, so the first block uses rows 0–1 and the address block rows 2–3.
    auto *g = new QGridLayout(p);
    g->setVerticalSpacing(2);
    auto rot = [p](const QString &t) { return new QLabel(t, p); };
    int r = 0;
    auto par = [&](int coluna, const QString &rotulo, QWidget *campo, int largura = 1) {
        g->addWidget(rot(rotulo), r, coluna, 1, largura);
        g->addWidget(campo, r + 1, coluna, 1, largura);
    };
    par(0, QStringLiteral("CÓDIGO"), edtCodigo);
    par(1, QStringLiteral("NOME"), edtNome, 3);
    par(4, QStringLiteral("DT.CADASTRO"), edtDtCadastro);
    r += 2;
    par(0, QStringLiteral("ENDEREÇO"), edtEndereco, 2);
    par(2, QStringLiteral("BAIRRO"), edtBairro);
    par(3, QStringLiteral("CIDADE"), edtCidade);
    par(4, QStringLiteral("CEP"), edtCep);
    r += 2;
    par(0, QStringLiteral("CPF:"), edtCpfFuncionario);
    par(1, QStringLiteral("IDENTIDADE"), edtIdentidade);
    par(2, QStringLiteral("CTPS:"), edtCtps);
    par(3, QStringLiteral("PIS:"), edtPis);
    par(4, QStringLiteral("SRO:"), edtSro);
    r += 2;
    par(0, QStringLiteral("TÍTULO DE ELEITOR"), edtTitulo);
    par(1, QStringLiteral("RESERVISTA"), edtReservista);
    par(2, QStringLiteral("DT.NASCIMENTO"), edtNascimento);
    par(3, QStringLiteral("DT.ADMISSÃO"), edtAdmissao);
    par(4, QStringLiteral("DT.DEMISSÃO"), edtDemissao);
    r += 2;
    par(0, QStringLiteral("FUNÇÃO"), edtFuncao, 2);
    par(2, QStringLiteral("SENHA CARROSSEL"), edtSenha);
    // The active box has no label. It sits on the field row (r+1) in column 3 of the
    // function/password block.
    g->addWidget(cbAtivo, r + 1, 3);
    r += 2;
    g->addWidget(rgRecebeComissao.caixa, r, 0, 1, 1);
    g->addWidget(rgTpComissao.caixa, r, 1, 1, 2);
    g->addWidget(rgTipoVendedor.caixa, r, 3, 1, 2);
    g->addWidget(servicos, r + 1, 0, 1, 5);
    // The empty row below the services box takes up extra height, so the fields stay packed at the
    // top.
    g->setRowStretch(r + 2, 1);
    for (int c = 0; c < 5; ++c)
        g->setColumnStretch(c, 1);

    // Binds column names to controls. These cover the grid columns and also columns the grid does
    // not show, such as tipovendedor, SenhaVendedor and the four service flags.
    vincula(QStringLiteral("codfunc"), edtCodigo);
    vincula(QStringLiteral("nome"), edtNome);
    vincula(QStringLiteral("endereco"), edtEndereco);
    vincula(QStringLiteral("bairro"), edtBairro);
    vincula(QStringLiteral("cidade"), edtCidade);
    vincula(QStringLiteral("cep"), edtCep);
    vincula(QStringLiteral("cpf"), edtCpfFuncionario);
    vincula(QStringLiteral("identidade"), edtIdentidade);
    vincula(QStringLiteral("ctps"), edtCtps);
    vincula(QStringLiteral("pis"), edtPis);
    vincula(QStringLiteral("titulo"), edtTitulo);
    vincula(QStringLiteral("reservista"), edtReservista);
    vincula(QStringLiteral("sro"), edtSro);
    vincula(QStringLiteral("dtnascimento"), edtNascimento);
    vincula(QStringLiteral("dtadmissao"), edtAdmissao);
    vincula(QStringLiteral("dtdemissao"), edtDemissao);
    vincula(QStringLiteral("dtcadastro"), edtDtCadastro);
    vincula(QStringLiteral("funcao"), edtFuncao);
    vincula(QStringLiteral("tipovendedor"), rgTipoVendedor.grupo);
    vincula(QStringLiteral("recebecomissao"), rgRecebeComissao.grupo);
    vincula(QStringLiteral("tpcomissao"), rgTpComissao.grupo);
    vincula(QStringLiteral("SenhaVendedor"), edtSenha);
    vincula(QStringLiteral("MEC"), cbMEC);
    vincula(QStringLiteral("BAL"), cbBAL);
    vincula(QStringLiteral("ALI"), cbALI);
    vincula(QStringLiteral("TRO"), cbTRO);
    vincula(QStringLiteral("ativo"), cbAtivo);
    // Lists the controls that belong to the record being edited. The code and registration-date
    // fields are not among them.
    setControlesRegistro({edtNome, edtEndereco, edtBairro, edtCidade, edtCep, edtCpfFuncionario, edtIdentidade, edtCtps,
                          edtPis, edtTitulo, edtDemissao, edtReservista, edtNascimento, edtAdmissao, edtSro,
                          rgTipoVendedor.grupo, edtSenha, rgTpComissao.grupo, rgRecebeComissao.grupo, cbMEC, cbBAL,
                          cbALI, cbTRO, edtFuncao, cbAtivo});
    return p;
}

// Chooses the button states from the current m_estado and from whether an employee is loaded.
// Every path that changes either value calls this afterwards.
void TfrmCadastroDeFuncionarios::DataSource1DataChange()
{
    aplicaBotoes(botoesPeloRegistro(m_estado, m_codigo.has_value()));
}

void TfrmCadastroDeFuncionarios::edtBuscaFuncionarioChange()
{
    const int tipo = rgTipo.grupo->checkedId();
    const SituacaoFuncionario situacao = tipo == 1 ? SituacaoFuncionario::Inativo
                                         : tipo == 2 ? SituacaoFuncionario::Todos
                                                     : SituacaoFuncionario::Ativo;
    mostraLista(listaFuncionarios(bancoDados(), edtBuscaFuncionario->text(), situacao));
}

// Sets m_codigo first. With no code, or a code that is not found, it loads an empty Row, which
// blanks the details.
void TfrmCadastroDeFuncionarios::mostraFuncionario(std::optional<qint64> codfunc)
{
    m_codigo = codfunc;
    const auto linha = codfunc ? funcionarioPorCodigo(bancoDados(), *codfunc) : std::nullopt;
    carregaRegistro(linha.value_or(Row()));
}

void TfrmCadastroDeFuncionarios::DBGrid1DblClick()
{
    // Ignored while inserting or editing, so a double click cannot replace unsaved changes.
    if (m_estado != EstadoRegistro::Navegando)
        return;
    const QVariant codigo = valorAtual(QStringLiteral("codfunc"));
    // An invalid value means the grid has no current row with a code.
    if (!codigo.isValid())
        return;
    PageControl1->setCurrentWidget(TabSheet1);
    mostraFuncionario(codigo.toLongLong());
    // The chosen employee opens straight for editing.
    m_estado = EstadoRegistro::Editando;
    DataSource1DataChange();
}

// Order matters here. Clearing first resets m_codigo. The defaults from novoFuncionario for
// today's date are then kept in m_novo and loaded into the controls, so a later save can merge
// them.
void TfrmCadastroDeFuncionarios::btnNovoClick()
{
    PageControl1->setCurrentWidget(TabSheet1);
    mostraFuncionario(std::nullopt);
    m_estado = EstadoRegistro::Inserindo;
    m_novo = novoFuncionario(QDate::currentDate());
    carregaValores(m_novo);
    DataSource1DataChange();
    edtNome->setFocus();
}

void TfrmCadastroDeFuncionarios::btnAlterarClick()
{
    // Editing needs a loaded employee. With a blank form this does nothing.
    if (!m_codigo)
        return;
    m_estado = EstadoRegistro::Editando;
    DataSource1DataChange();
}

void TfrmCadastroDeFuncionarios::btnSalvarClick()
{
    if (m_estado == EstadoRegistro::Navegando)
        return;
    const bool novo = m_estado == EstadoRegistro::Inserindo;
    try {
        // For an insert the values start from the m_novo defaults. insert then overwrites any key
        // that also comes from the controls, so the control's value wins.
        QHash<QString, QVariant> valores = novo ? m_novo : QHash<QString, QVariant>();
        valores.insert(valoresRegistro());
        // An insert passes no code. An edit passes m_codigo.
        salvaFuncionario(bancoDados(), novo ? std::nullopt : m_codigo, valores);
    } catch (const Recusa &recusa) {
        // On a refusal the state stays Inserindo or Editando, so the user can correct the form and
        // save again.
        mostraRecusa(recusa);
        return;
    }
    // After a successful save the form returns to browsing, refreshes the list and clears the
    // details.
    m_estado = EstadoRegistro::Navegando;
    edtBuscaFuncionarioChange();
    mostraFuncionario(std::nullopt);
    DataSource1DataChange();
}

void TfrmCadastroDeFuncionarios::btnCancelarClick()
{
    // Reloads the saved row for m_codigo, which drops the edits. After a cancelled insert m_codigo
    // is empty, so the details go blank.
    m_estado = EstadoRegistro::Navegando;
    mostraFuncionario(m_codigo);
    DataSource1DataChange();
}

void TfrmCadastroDeFuncionarios::btnExcluirClick()
{
    // Deleting needs a loaded employee and browsing state, and it asks for confirmation first.
    if (!m_codigo || m_estado != EstadoRegistro::Navegando)
        return;
    if (!prompts().question(QStringLiteral("Deseja excluir este funcionário?"), QStringLiteral("Atenção")))
        return;
    try {
        excluiFuncionario(bancoDados(), *m_codigo);
    } catch (const Recusa &recusa) {
        // If the delete is refused, the employee stays loaded and the list is not reloaded.
        recusa.mostra();
        return;
    }
    // After a delete the details are cleared before the list is refreshed, so the removed code is
    // no longer held in m_codigo.
    mostraFuncionario(std::nullopt);
    edtBuscaFuncionarioChange();
    DataSource1DataChange();
}

void TfrmCadastroDeFuncionarios::btnSairClick()
{
    close();
}

void TfrmCadastroDeFuncionarios::edtCpfFuncionarioExit()
{
    // recusaCpfFuncionario returns a refusal only for a CPF it rejects. In that case the message
    // is shown and the field is emptied.
    if (auto recusa = recusaCpfFuncionario(edtCpfFuncionario->valor())) {
        recusa->mostra();
        edtCpfFuncionario->clear();
    }
}

bool TfrmCadastroDeFuncionarios::eventFilter(QObject *objeto, QEvent *evento)
{
    // The CPF is checked only when that field loses focus while inserting or editing. Every event
    // is still passed on to the base filter.
    if (objeto == edtCpfFuncionario && saidaDoCampo(evento) && m_estado != EstadoRegistro::Navegando)
        edtCpfFuncionarioExit();
    return TfrmCadastro::eventFilter(objeto, evento);
}

#include "moc_UCadastroDeFuncionarios.cpp"
