/*
 * Runs the customer register on TfrmCadastro, keeping its own record state instead of the simple
 * register flow. A search on the list tab, by name, CPF or CNPJ, fills the grid through
 * pesquisaClientes. A double-click loads the customer through mostraCliente, Alterar unlocks
 * editing, and Salvar merges the control values into a new customer's defaults and stores them
 * with salvaCliente. m_estado, m_codigo and m_novo are shared by every handler: m_codigo is the
 * customer shown and m_novo holds a new customer's defaults. Leaving the CPF or CNPJ field while
 * typing a record checks the number against other customers and its check digits.
 */
#include "UCadastroClientes.h"

#include "Campos.h"
#include "Clientes.h"
#include "Database.h"
#include "Sessao.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// Each button is wired to a handler of this form. The details and filters must exist before
// FormCreate, which fills rgVendedor and calls RadioGroup1Click on RadioGroup1.
TfrmCadastroClientes::TfrmCadastroClientes(QWidget *parent)
    : TfrmCadastro(parent,
                   {{"codcli", "Código"},      {"cliente", "Cliente", 280}, {"apelido", "Apelido", 140},
                    {"fantasia", "Fantasia", 200},  {"endereco", "Endereço", 220}, {"bairro", "Bairro"},
                    {"cidade", "Cidade"},      {"uf", "UF"},           {"cep", "Cep"},
                    {"cnpj", "CNPJ"},          {"cpf", "CPF"},         {"tel1", "Telefone1"},
                    {"tel2", "Telefone2"},     {"tel3", "Telefone3"}},
                   QStringLiteral("Detalhes"))
{
    setObjectName(QStringLiteral("frmCadastroClientes"));
    setWindowTitle(QStringLiteral("Cadastro de Clientes"));
    resize(900, 600);
    // No handler is connected to Excluir here, so customers cannot be deleted from this form.
    btnExcluir->setEnabled(false);
    connect(btnNovo, &QPushButton::clicked, this, &TfrmCadastroClientes::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmCadastroClientes::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCadastroClientes::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCadastroClientes::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmCadastroClientes::btnSairClick);
    auto *l = new QVBoxLayout(TabSheet1);
    l->addWidget(criaDetalhes());
    criaFiltros();
    FormCreate();
}

QWidget *TfrmCadastroClientes::criaDetalhes()
{
    // Two inner tabs: "Dados" holds every field control and "Observações" holds only the memo.
    auto *abas = new QTabWidget(TabSheet1);
    auto *p = new QWidget(abas);
    abas->addTab(p, QStringLiteral("Dados"));
    // Shortcuts that create a plain or masked field on the data page and give it the object name
    // passed in.
    auto linha = [p](const char *nome) { return campoTexto(p, QString::fromLatin1(nome)); };
    auto mascara = [p](CampoMascara::Tipo tipo, const char *nome) {
        auto *e = new CampoMascara(tipo, p);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    edtCodigo = campoSoLeitura(p, QStringLiteral("edtCodigo"));
    edtDtCadastro = campoSoLeitura(p, QStringLiteral("edtDtCadastro"));
    // The button values "F" and "J" are what rgTipoFJChange compares against.
    rgTipoFJ = criaOpcoes(QString(), QStringLiteral("rgTipoFJ"), {{"F", "Pessoa Física"}, {"J", "Pessoa Jurídica"}}, p);
    // idToggled fires for the button being unchecked as well as the one being checked, so only the
    // checked one runs the change, once per switch.
    connect(rgTipoFJ.grupo, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado)
            rgTipoFJChange();
    });
    lblCpf = new QLabel(QStringLiteral("CPF"), p);
    edtCpf = mascara(CampoMascara::Tipo::CPF, "edtCpf");
    lblCnpj = new QLabel(QStringLiteral("CNPJ"), p);
    edtCnpj = mascara(CampoMascara::Tipo::CNPJ, "edtCnpj");
    // Both document pairs start hidden; rgTipoFJChange shows the CPF pair or the CNPJ pair once a
    // type is known.
    for (QWidget *w : std::initializer_list<QWidget *>{lblCpf, edtCpf, lblCnpj, edtCnpj})
        w->hide();
    // eventFilter watches these two fields for the user leaving them, to check the document.
    edtCpf->installEventFilter(this);
    edtCnpj->installEventFilter(this);
    edtNome = linha("edtNome");
    edtApelido = linha("edtApelido");
    edtFantasia = linha("edtFantasia");
    edtEndereco = linha("edtEndereco");
    edtNumero = linha("edtNumero");
    edtBairro = linha("edtBairro");
    edtCidade = linha("edtCidade");
    edtUf = linha("edtUf");
    edtUf->setFixedWidth(40);
    edtCep = mascara(CampoMascara::Tipo::CEP, "edtCep");
    edtTel1 = mascara(CampoMascara::Tipo::Celular, "edtTel1");
    edtTel2 = mascara(CampoMascara::Tipo::Celular, "edtTel2");
    edtTel3 = mascara(CampoMascara::Tipo::Celular, "edtTel3");
    edtNascimento = new CampoData(p);
    edtNascimento->setObjectName(QStringLiteral("edtNascimento"));
    dbSexo = new QComboBox(p);
    dbSexo->setObjectName(QStringLiteral("dbSexo"));
    dbSexo->addItem(QStringLiteral("Masculino"), QStringLiteral("M"));
    dbSexo->addItem(QStringLiteral("Feminino"), QStringLiteral("F"));
    edtContato = linha("edtContato");
    edtTelContato = mascara(CampoMascara::Tipo::Telefone, "edtTelContato");
    QList<QPair<QString, QString>> tipos = tiposVendaCliente();
    // The options come from tiposVendaCliente and are bound to the tipovenda column below.
    rgTpVenda = criaOpcoes(QStringLiteral("Tipo de Venda"), QStringLiteral("rgTpVenda"), tipos, p, 4);
    cbxCaptacao = new QComboBox(p);
    cbxCaptacao->setObjectName(QStringLiteral("cbxCaptacao"));
    // Each capture form uses its text as both label and data, so the stored value is the text
    // itself.
    for (const QString &f : formasCaptacao())
        cbxCaptacao->addItem(f, f);
    // Filled in FormCreate from the sellers in the database, with each seller's code as the item
    // data.
    rgVendedor = new QComboBox(p);
    rgVendedor->setObjectName(QStringLiteral("rgVendedor"));
    edtPeriodicidade = new CampoNumero(p);
    edtPeriodicidade->setObjectName(QStringLiteral("edtPeriodicidade"));
    edtPeriodicidade->setFixedWidth(60);
    // Last visit and first service are only bound for display; they are not passed to
    // setControlesRegistro.
    auto *dtUltVisita = campoSoLeitura(p, QStringLiteral("edtUltVisita"));
    auto *dtPrimeiro = campoSoLeitura(p, QStringLiteral("edtPrimeiroServico"));

    auto *obs = new QWidget(abas);
    abas->addTab(obs, QStringLiteral("Observações"));
    memo = new QPlainTextEdit(obs);
    memo->setObjectName(QStringLiteral("memo"));
    (new QVBoxLayout(obs))->addWidget(memo);

    // Focus highlighting covers only these fields, not nickname, number, trade name or the combos.
    for (QWidget *w : std::initializer_list<QWidget *>{edtNome, edtEndereco, edtBairro, edtCidade, edtUf, edtCep, edtTel1,
                                                       edtTel2, edtTel3, edtContato, edtTelContato, memo})
        DestacaFoco(w);

    // A six-column grid: labels sit on even rows and their fields on the row below.
    auto *g = new QGridLayout(p);
    g->setVerticalSpacing(2);
    auto rot = [p](const QString &t) { return new QLabel(t, p); };
    auto *doc = new QHBoxLayout;
    doc->addWidget(lblCpf);
    doc->addWidget(edtCpf);
    doc->addWidget(lblCnpj);
    doc->addWidget(edtCnpj);
    doc->addStretch();
    g->addWidget(rot(QStringLiteral("CÓDIGO")), 0, 0);
    g->addWidget(rot(QStringLiteral("DT.CADASTRO")), 0, 1);
    g->addWidget(edtCodigo, 1, 0);
    g->addWidget(edtDtCadastro, 1, 1);
    g->addWidget(rgTipoFJ.caixa, 0, 2, 2, 2);
    // The CPF and CNPJ pairs share one cell row, and only one pair is visible at a time.
    g->addLayout(doc, 1, 4, 1, 2);
    g->addWidget(rot(QStringLiteral("NOME")), 2, 0);
    g->addWidget(rot(QStringLiteral("APELIDO")), 2, 4);
    g->addWidget(edtNome, 3, 0, 1, 4);
    g->addWidget(edtApelido, 3, 4, 1, 2);
    g->addWidget(rot(QStringLiteral("Fantasia (Só quando for Empresa)")), 4, 0, 1, 4);
    g->addWidget(edtFantasia, 5, 0, 1, 6);
    g->addWidget(rot(QStringLiteral("ENDEREÇO")), 6, 0);
    g->addWidget(rot(QStringLiteral("NÚMERO")), 6, 3);
    g->addWidget(rot(QStringLiteral("BAIRRO")), 6, 4);
    g->addWidget(edtEndereco, 7, 0, 1, 3);
    g->addWidget(edtNumero, 7, 3);
    g->addWidget(edtBairro, 7, 4, 1, 2);
    g->addWidget(rot(QStringLiteral("CIDADE")), 8, 0);
    g->addWidget(rot(QStringLiteral("UF")), 8, 3);
    g->addWidget(rot(QStringLiteral("CEP")), 8, 4);
    g->addWidget(edtCidade, 9, 0, 1, 3);
    g->addWidget(edtUf, 9, 3);
    g->addWidget(edtCep, 9, 4);
    g->addWidget(rot(QStringLiteral("TELEFONE 1")), 10, 0);
    g->addWidget(rot(QStringLiteral("TELEFONE 2")), 10, 1);
    g->addWidget(rot(QStringLiteral("TELEFONE 3")), 10, 2);
    g->addWidget(rot(QStringLiteral("DT.NASCIMENTO")), 10, 3);
    g->addWidget(rot(QStringLiteral("SEXO")), 10, 4);
    g->addWidget(edtTel1, 11, 0);
    g->addWidget(edtTel2, 11, 1);
    g->addWidget(edtTel3, 11, 2);
    g->addWidget(edtNascimento, 11, 3);
    g->addWidget(dbSexo, 11, 4);
    g->addWidget(rot(QStringLiteral("CONTATO")), 12, 0);
    g->addWidget(rot(QStringLiteral("TEL.CONTATO")), 12, 3);
    g->addWidget(edtContato, 13, 0, 1, 3);
    g->addWidget(edtTelContato, 13, 3);
    g->addWidget(rgTpVenda.caixa, 14, 0, 1, 6);
    g->addWidget(rot(QStringLiteral("FORMA DE CAPTAÇÃO")), 15, 0);
    g->addWidget(rot(QStringLiteral("VENDEDOR")), 15, 2);
    g->addWidget(rot(QStringLiteral("Periodicidade:")), 15, 4);
    g->addWidget(cbxCaptacao, 16, 0, 1, 2);
    g->addWidget(rgVendedor, 16, 2, 1, 2);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(edtPeriodicidade);
    periodo->addWidget(rot(QStringLiteral("DIAS")));
    periodo->addStretch();
    g->addLayout(periodo, 16, 4, 1, 2);
    g->addWidget(rot(QStringLiteral("ÚLTIMA VISITA")), 17, 0);
    g->addWidget(rot(QStringLiteral("PRIMEIRO SERVIÇO")), 17, 1);
    g->addWidget(dtUltVisita, 18, 0);
    g->addWidget(dtPrimeiro, 18, 1);
    // The empty row 19 takes the spare height, keeping the fields packed at the top.
    g->setRowStretch(19, 1);
    // All six columns stretch equally, so the column spans above set each field's width.
    for (int c = 0; c < 6; ++c)
        g->setColumnStretch(c, 1);

    vincula(QStringLiteral("codcli"), edtCodigo);
    vincula(QStringLiteral("dtcadastro"), edtDtCadastro);
    vincula(QStringLiteral("tipofj"), rgTipoFJ.grupo);
    vincula(QStringLiteral("cpf"), edtCpf);
    vincula(QStringLiteral("cnpj"), edtCnpj);
    vincula(QStringLiteral("cliente"), edtNome);
    vincula(QStringLiteral("apelido"), edtApelido);
    vincula(QStringLiteral("fantasia"), edtFantasia);
    vincula(QStringLiteral("endereco"), edtEndereco);
    vincula(QStringLiteral("numero"), edtNumero);
    vincula(QStringLiteral("bairro"), edtBairro);
    vincula(QStringLiteral("cidade"), edtCidade);
    vincula(QStringLiteral("uf"), edtUf);
    vincula(QStringLiteral("cep"), edtCep);
    vincula(QStringLiteral("tel1"), edtTel1);
    vincula(QStringLiteral("tel2"), edtTel2);
    vincula(QStringLiteral("tel3"), edtTel3);
    vincula(QStringLiteral("dtnascimento"), edtNascimento);
    vincula(QStringLiteral("sexo"), dbSexo);
    vincula(QStringLiteral("contato"), edtContato);
    vincula(QStringLiteral("telcontato"), edtTelContato);
    vincula(QStringLiteral("tipovenda"), rgTpVenda.grupo);
    vincula(QStringLiteral("captacao"), cbxCaptacao);
    // This key is written as CodFunc, unlike the lower-case keys, and the combo's data is the
    // seller code as a string.
    vincula(QStringLiteral("CodFunc"), rgVendedor);
    vincula(QStringLiteral("periodicidade"), edtPeriodicidade);
    vincula(QStringLiteral("dtultvisita"), dtUltVisita);
    vincula(QStringLiteral("dtprimeiroservico"), dtPrimeiro);
    vincula(QStringLiteral("obs"), memo);
    // Nickname, number, trade name and period stay open in every state.
    setControlesRegistro({edtCpf, edtCnpj, edtNome, edtEndereco, edtBairro, edtCidade, edtCep, edtTel1, edtTel2, edtTel3,
                          edtUf, edtNascimento, memo, rgTpVenda.grupo, cbxCaptacao, rgVendedor, dbSexo, edtContato,
                          edtTelContato, rgTipoFJ.grupo});
    // The caller puts the tab widget into TabSheet1's layout.
    return abas;
}

void TfrmCadastroClientes::criaFiltros()
{
    // RadioGroup1Click and pesquisaClientes read checkedId as 0, 1 and 2 in this order: name, CPF,
    // CNPJ.
    RadioGroup1 = criaOpcoes(QStringLiteral("Filtros"), QStringLiteral("RadioGroup1"),
                             {{"N", "Nome/Apelido"}, {"CPF", "CPF"}, {"CNPJ", "CNPJ"}}, TabSheet2);
    // RadioGroup1Click indexes its arrays by checkedId, so an option must be checked before
    // FormCreate calls it.
    RadioGroup1.grupo->button(0)->setChecked(true);
    connect(RadioGroup1.grupo, &QButtonGroup::idClicked, this, &TfrmCadastroClientes::RadioGroup1Click);
    Label16 = rotuloNomeado(TabSheet2, QStringLiteral("Label16"));
    edt = campoNomeado(TabSheet2, QStringLiteral("edt"));
    // Every change to the text runs a new search.
    connect(edt, &QLineEdit::textChanged, this, &TfrmCadastroClientes::edtChange);
    Label20 = rotuloNomeado(TabSheet2, QStringLiteral("Label20"));
    auto *campo = new QVBoxLayout;
    campo->addWidget(Label16);
    campo->addWidget(edt);
    areaFiltro()->addWidget(RadioGroup1.caixa);
    areaFiltro()->addLayout(campo);
    areaFiltro()->addStretch();
    // Label20 shows the row count that pesquisaClientes writes after each search.
    areaFiltro()->addWidget(Label20, 0, Qt::AlignBottom);
}

void TfrmCadastroClientes::FormCreate()
{
    // Cleared first so that a repeated call does not list the sellers twice.
    rgVendedor->clear();
    for (const auto &[codigo, nome] : vendedoresCliente(bancoDados()))
        rgVendedor->addItem(nome, QString::number(codigo));
    aplicaBotoes(botoesCadastroPadrao().at(Momento::Abertura));
    PageControl1->setCurrentWidget(TabSheet2);
    // Sets the prompt and mask for the checked filter and runs the first search.
    RadioGroup1Click();
}

void TfrmCadastroClientes::RadioGroup1Click()
{
    const int escolha = RadioGroup1.grupo->checkedId();
    static const char *prompts[] = {"Digite o Nome ou Apelido do Cliente:", "Digite o CPF do Cliente:",
                                    "Digite o CNPJ do Cliente:"};
    // In Qt input masks, 9 needs a digit, N a letter or digit, > turns what follows to upper case,
    // and the character after ; fills the blanks; the name filter has no mask.
    static const char *mascaras[] = {"", "999.999.999-99;_", ">NN.NNN.NNN/NNNN-99;_"};
    edt->setEnabled(true);
    // With signals blocked, changing the mask and clearing the field raise no textChanged, so the
    // edtChange at the end is the only search run.
    edt->blockSignals(true);
    edt->setInputMask(QString::fromLatin1(mascaras[escolha]));
    edt->clear();
    edt->blockSignals(false);
    // 320 pixels for a name, 132 for a masked document number.
    edt->setFixedWidth(escolha == 0 ? 320 : 132);
    Label16->setText(QString::fromUtf8(prompts[escolha]));
    edtChange();
}

void TfrmCadastroClientes::edtChange()
{
    pesquisaClientes();
}

void TfrmCadastroClientes::pesquisaClientes(std::optional<qint64> localizar)
{
    const int escolha = RadioGroup1.grupo->checkedId();
    // Ids 1 and 2 choose CPF and CNPJ; anything else, 0 included, searches by name or nickname.
    const FiltroCliente filtro = escolha == 1 ? FiltroCliente::CPF : escolha == 2 ? FiltroCliente::CNPJ
                                                                                  : FiltroCliente::NomeApelido;
    // For documents the displayText is used, with the mask's dots, dashes and '_' blanks, and
    // passed through prefixoMascara; a name search uses the plain text.
    const QString texto = filtro == FiltroCliente::NomeApelido ? edt->text() : prefixoMascara(edt->displayText());
    // The first callback runs the query with the filter and text captured by value. The second
    // then writes the count and, when a code was given, moves the grid to that customer.
    pesquisaLista([filtro, texto](Database &db) { return listaClientes(db, filtro, texto); },
                  [this, localizar] {
                      Label20->setText(textoQuantidade(lista->rowCount()));
                      if (localizar)
                          localiza(QStringLiteral("codcli"), *localizar);
                  });
}

void TfrmCadastroClientes::mostraCliente(std::optional<qint64> codcli)
{
    // Set even when empty, so after a cancel with no customer the record stays empty.
    m_codigo = codcli;
    // Without a code, or when no row comes back, an empty Row is loaded, which empties the
    // controls.
    const auto linha = codcli ? clientePorCodigo(bancoDados(), *codcli) : std::nullopt;
    carregaRegistro(linha.value_or(Row()));
    // Shows the CPF or CNPJ pair for the loaded type; with no type, the pair shown before is kept.
    rgTipoFJChange();
}

void TfrmCadastroClientes::DBGrid1DblClick()
{
    // The row being typed stays until it is saved or cancelled.
    if (m_estado != EstadoRegistro::Navegando)
        return;
    // Invalid when the grid has no current row, and then nothing is loaded.
    const QVariant codigo = valorAtual(QStringLiteral("codcli"));
    if (!codigo.isValid())
        return;
    mostraCliente(codigo.toLongLong());
    PageControl1->setCurrentWidget(TabSheet1);
    // Loading moves to the details tab with the buttons for a loaded customer.
    aplicaBotoes(botoesCadastroPadrao().at(Momento::Carregou));
}

void TfrmCadastroClientes::rgTipoFJChange()
{
    // The type is read from each button's "valor" property; no checked button gives an empty type.
    const QString tipo = rgTipoFJ.grupo->checkedButton() ? rgTipoFJ.grupo->checkedButton()->property("valor").toString()
                                                         : QString();
    // Without a type the visible document pair is left as it is.
    if (tipo.isEmpty())
        return;
    const bool fisica = tipo == QLatin1String("F");
    lblCpf->setVisible(fisica);
    edtCpf->setVisible(fisica);
    lblCnpj->setVisible(!fisica);
    edtCnpj->setVisible(!fisica);
}

void TfrmCadastroClientes::btnNovoClick()
{
    // The state is set before the values are loaded, so the CPF and CNPJ check on leaving the
    // field is already active.
    m_estado = EstadoRegistro::Inserindo;
    aplicaBotoes(botoesCadastroPadrao().at(Momento::Novo));
    PageControl1->setCurrentWidget(TabSheet1);
    // m_novo holds the defaults from the company query and today's date; btnSalvarClick starts a
    // new customer from them.
    m_novo = novoCliente(sessao().qryEmpresa, QDate::currentDate());
    // No customer code while inserting: the save passes none and btnCancelarClick shows an empty
    // record.
    m_codigo.reset();
    QHash<QString, QVariant> mostrados = m_novo;
    // The suggested code goes only into the shown copy; m_novo keeps the defaults without it.
    mostrados.insert(QStringLiteral("codcli"), codigoSugeridoCliente(bancoDados()));
    carregaValores(mostrados);
    rgTipoFJChange();
    edtNome->setFocus();
}

void TfrmCadastroClientes::btnAlterarClick()
{
    // Alterar does nothing until a customer has been loaded.
    if (!m_codigo)
        return;
    m_estado = EstadoRegistro::Editando;
    aplicaBotoes(botoesCadastroPadrao().at(Momento::Editar));
    PageControl1->setCurrentWidget(TabSheet1);
}

void TfrmCadastroClientes::btnSalvarClick()
{
    // Nothing to save while browsing.
    if (m_estado == EstadoRegistro::Navegando)
        return;
    const bool novo = m_estado == EstadoRegistro::Inserindo;
    qint64 codigo = 0;
    try {
        // A new customer starts from m_novo; insert then overwrites every key a control holds, so
        // for example a dtcadastro default is replaced by the field's value when the field is
        // bound to it.
        QHash<QString, QVariant> valores = novo ? m_novo : QHash<QString, QVariant>();
        valores.insert(valoresRegistro());
        // A new customer passes no code, so salvaCliente chooses it; the code it returns is used
        // for the reload below.
        codigo = salvaCliente(bancoDados(), novo ? std::nullopt : m_codigo, valores);
    } catch (const Recusa &recusa) {
        mostraRecusa(recusa);
        return;
    }
    m_estado = EstadoRegistro::Navegando;
    aplicaBotoes(botoesCadastroPadrao().at(Momento::Salvou));
    PageControl1->setCurrentWidget(TabSheet1);
    // What is shown is what was stored, the code included.
    mostraCliente(codigo);
    // Reloads the list and moves the grid to the saved customer.
    pesquisaClientes(codigo);
}

void TfrmCadastroClientes::btnCancelarClick()
{
    // The customer in m_codigo is reloaded; after Novo, m_codigo is empty, so the record is
    // cleared.
    m_estado = EstadoRegistro::Navegando;
    aplicaBotoes(botoesCadastroPadrao().at(Momento::Cancelou));
    PageControl1->setCurrentWidget(TabSheet1);
    mostraCliente(m_codigo);
}

void TfrmCadastroClientes::btnSairClick()
{
    close();
}

bool TfrmCadastroClientes::verificaDocumento(CampoMascara *campo)
{
    const bool cpf = campo == edtCpf;
    const QString numero = campo->valor();
    // While editing, the customer's own code is excluded, so its own CPF or CNPJ is not counted as
    // another customer's; while inserting, every customer is compared.
    const std::optional<qint64> proprio = m_estado == EstadoRegistro::Editando ? m_codigo : std::nullopt;
    // The check for another customer comes first; the check-digit check runs only when no such
    // customer is found.
    auto recusa = cpf ? cpfDeOutroCliente(bancoDados(), numero, proprio) : cnpjDeOutroCliente(bancoDados(), numero, proprio);
    if (!recusa)
        recusa = cpf ? recusaCpfCliente(numero) : recusaCnpjCliente(numero);
    if (!recusa)
        return true;
    recusa->mostra();
    // The focus goes back to the refused field, so the user corrects it before leaving.
    campo->setFocus();
    return false;
}

bool TfrmCadastroClientes::eventFilter(QObject *objeto, QEvent *evento)
{
    // Checks only a visible document field that is being left outside browsing; the hidden field
    // of the other type is skipped.
    if ((objeto == edtCpf || objeto == edtCnpj) && saidaDoCampo(evento) && !m_verificando &&
        m_estado != EstadoRegistro::Navegando && static_cast<QWidget *>(objeto)->isVisible()) {
        // Showing the refusal and setFocus move the focus and can raise another leave event here;
        // the flag keeps that nested event from starting a second check.
        m_verificando = true;
        verificaDocumento(static_cast<CampoMascara *>(objeto));
        m_verificando = false;
    }
    // The event is always passed on, whether the check passed or failed.
    return TfrmCadastro::eventFilter(objeto, evento);
}

#include "moc_UCadastroClientes.cpp"
