/*
 * Runs the supplier register. Its button table allows only new, save and cancel, so a supplier can
 * be created but never changed or deleted here. The list tab shows nothing until a name is typed
 * in the filter. The data tab holds the bound fields and a panel (delivery days, client code and
 * name, payment days) that is visible only while "Sim" is chosen for warranty supplier. Field
 * exits run checks in eventFilter while inserting, and m_verificando keeps a check from starting
 * inside another. grava sends only the collected values to salvaFornecedor.
 */
#include "UCadastroFornecedores.h"

#include "CadastrosPequenos.h"
#include "Campos.h"
#include "Fornecedores.h"
#include "Prompts.h"
#include "Sessao.h"
#include "UPesquisas.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// "Alterar" and "Excluir" stay off: suppliers are created here, not changed or deleted.
//                                novo   editar salvar cancelar excluir sair  controles
const TabelaBotoes botoesFornecedores = {
    {Momento::Abertura, {true, false, false, false, false, true, false}},
    {Momento::Novo, {false, false, true, true, false, false, true}},
    {Momento::Salvou, {true, false, false, false, false, true, false}},
    {Momento::Cancelou, {true, false, false, false, false, true, false}},
};

} // namespace

TfrmCadastroFornecedores::TfrmCadastroFornecedores(QWidget *parent)
    : TfrmCadastroSimples(parent,
                          {{"codfornec", "Código"}, {"fornecedor", "Fornecedor", 260}, {"endereco", "Endereço", 200},
                           {"bairro", "Bairro"},     {"uf", "UF"},                 {"cep", "Cep"},
                           {"cgc", "Cnpj"},          {"ie", "Inscrição"},          {"cpf", "Cpf"},
                           {"tel1", "Telefone1"},    {"tel2", "Telefone2"},        {"tel3", "Fax"},
                           {"contato", "Contato"},   {"telcontato", "Tel.Contato"}},
                          QStringLiteral("Dados"), botoesFornecedores, QStringLiteral("codfornec"))
{
    setObjectName(QStringLiteral("frmCadastroFornecedores"));
    setWindowTitle(QStringLiteral("Cadastro de Fornecedores"));
    resize(820, 520);
    (new QVBoxLayout(TabSheet1))->addWidget(criaDados());
    edtPesquisa = criaFiltro(QStringLiteral("Digite o Nome do Fornecedor:"), QStringLiteral("edtPesquisa"));
    // Opening the data tab (page 0) refreshes the client name from its code. Any tab change also
    // resyncs the panel's visibility.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == 0)
            TabSheet1Show();
        rgGarantiaChange();
    });
    abre(false);
}

QWidget *TfrmCadastroFornecedores::criaDados()
{
    auto *p = new QWidget(TabSheet1);
    auto linha = [p](const char *nome) { return campoTexto(p, QString::fromLatin1(nome)); };
    auto mascara = [p](CampoMascara::Tipo tipo, const char *nome) {
        auto *e = new CampoMascara(tipo, p);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    edtCodigo = campoSoLeitura(p);
    edtFornecedor = linha("edtFornecedor");
    edtFantasia = linha("edtFantasia");
    edtCnpj = mascara(CampoMascara::Tipo::CNPJ, "edtCnpj");
    edtIe = linha("edtIe");
    edtCpf = mascara(CampoMascara::Tipo::CPF, "edtCpf");
    edtEndereco = linha("edtEndereco");
    edtBairro = linha("edtBairro");
    edtCidade = linha("edtCidade");
    edtUf = linha("edtUf");
    edtUf->setFixedWidth(40);
    edtCep = mascara(CampoMascara::Tipo::CEP, "edtCep");
    edtTel1 = mascara(CampoMascara::Tipo::Telefone, "edtTel1");
    edtTel2 = mascara(CampoMascara::Tipo::Telefone, "edtTel2");
    edtTel3 = mascara(CampoMascara::Tipo::Telefone, "edtTel3");
    edtContato = linha("edtContato");
    edtTelContato = mascara(CampoMascara::Tipo::Telefone, "edtTelContato");
    for (QWidget *w : std::initializer_list<QWidget *>{edtFornecedor, edtFantasia, edtEndereco, edtBairro, edtCidade,
                                                       edtUf, edtCep, edtCnpj, edtCpf, edtIe, edtContato})
        DestacaFoco(w);
    // These fields, and the client code below, are checked when they lose focus. See eventFilter.
    for (QWidget *w : std::initializer_list<QWidget *>{edtFornecedor, edtCnpj, edtCpf})
        w->installEventFilter(this);
    rgGarantia = criaOpcoes(QStringLiteral("Fornec. de Garantia?"), QStringLiteral("rgGarantia"),
                            {{"S", "Sim"}, {"N", "Não"}}, p);
    // buttonToggled fires for the button turned off as well as the one turned on. The handler
    // reads the checked button, so both calls give the same result.
    connect(rgGarantia.grupo, &QButtonGroup::buttonToggled, this, &TfrmCadastroFornecedores::rgGarantiaChange);
    Panel5 = new QFrame(p);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setFrameShape(QFrame::StyledPanel);
    edtDiasEntregPecas = new CampoNumero(Panel5);
    edtDiasEntregPecas->setObjectName(QStringLiteral("edtDiasEntregPecas"));
    edtCodCli = new CampoNumero(Panel5);
    edtCodCli->setObjectName(QStringLiteral("edtCodCli"));
    edtCodCli->installEventFilter(this);
    lblCliente = rotuloNomeado(Panel5, QStringLiteral("lblCliente"));
    edtDiasPagamento = new CampoNumero(Panel5);
    edtDiasPagamento->setObjectName(QStringLiteral("edtDiasPagamento"));
    auto *gp = new QGridLayout(Panel5);
    gp->addWidget(new QLabel(QStringLiteral("Dias Entreg. Peça:"), Panel5), 0, 0);
    gp->addWidget(new QLabel(QStringLiteral("Cod.Cliente:"), Panel5), 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Cliente:"), Panel5), 0, 2);
    gp->addWidget(new QLabel(QStringLiteral("Qt. dias de pagamento verba:"), Panel5), 0, 3);
    gp->addWidget(edtDiasEntregPecas, 1, 0);
    gp->addWidget(edtCodCli, 1, 1);
    gp->addWidget(lblCliente, 1, 2);
    gp->addWidget(edtDiasPagamento, 1, 3);
    gp->setColumnStretch(2, 1);
    // The panel stays hidden until "Sim" is chosen.
    Panel5->hide();

    auto *g = new QGridLayout(p);
    g->setVerticalSpacing(2);
    int r = 0;
    auto par = [&](int coluna, const QString &rotulo, QWidget *campo, int largura = 1) {
        g->addWidget(new QLabel(rotulo, p), r, coluna, 1, largura);
        g->addWidget(campo, r + 1, coluna, 1, largura);
    };
    par(0, QStringLiteral("Código"), edtCodigo);
    par(1, QStringLiteral("Razão Social do Fornecedor:"), edtFornecedor, 3);
    r += 2;
    par(0, QStringLiteral("Nome Fantasia:"), edtFantasia, 2);
    par(2, QStringLiteral("CNPJ:"), edtCnpj);
    par(3, QStringLiteral("Inscrição Estadual:"), edtIe);
    r += 2;
    par(0, QStringLiteral("Endereço:"), edtEndereco, 2);
    par(2, QStringLiteral("Bairro:"), edtBairro);
    par(3, QStringLiteral("CPF:"), edtCpf);
    r += 2;
    par(0, QStringLiteral("Cidade:"), edtCidade);
    par(1, QStringLiteral("UF"), edtUf);
    par(2, QStringLiteral("CEP:"), edtCep);
    r += 2;
    par(0, QStringLiteral("Telefone 1"), edtTel1);
    par(1, QStringLiteral("Telefone 2"), edtTel2);
    par(2, QStringLiteral("Fax:"), edtTel3);
    r += 2;
    par(0, QStringLiteral("Contato:"), edtContato, 2);
    par(2, QStringLiteral("Tel.Contato:"), edtTelContato);
    r += 2;
    g->addWidget(rgGarantia.caixa, r, 0);
    g->addWidget(Panel5, r + 1, 0, 1, 4);
    g->setRowStretch(r + 2, 1);
    for (int c = 0; c < 4; ++c)
        g->setColumnStretch(c, 1);

    vincula(QStringLiteral("codfornec"), edtCodigo);
    vincula(QStringLiteral("fornecedor"), edtFornecedor);
    vincula(QStringLiteral("fantasia"), edtFantasia);
    vincula(QStringLiteral("cgc"), edtCnpj);
    vincula(QStringLiteral("ie"), edtIe);
    vincula(QStringLiteral("cpf"), edtCpf);
    vincula(QStringLiteral("endereco"), edtEndereco);
    vincula(QStringLiteral("bairro"), edtBairro);
    vincula(QStringLiteral("cidade"), edtCidade);
    vincula(QStringLiteral("uf"), edtUf);
    vincula(QStringLiteral("cep"), edtCep);
    vincula(QStringLiteral("tel1"), edtTel1);
    vincula(QStringLiteral("tel2"), edtTel2);
    vincula(QStringLiteral("tel3"), edtTel3);
    vincula(QStringLiteral("contato"), edtContato);
    vincula(QStringLiteral("telcontato"), edtTelContato);
    vincula(QStringLiteral("fornecgarantia"), rgGarantia.grupo);
    vincula(QStringLiteral("diasentregapeca"), edtDiasEntregPecas);
    vincula(QStringLiteral("codcli"), edtCodCli);
    vincula(QStringLiteral("diasdepagamentoverba"), edtDiasPagamento);
    // The delivery days are shown, never typed.
    edtDiasEntregPecas->setEnabled(false);
    // The code field and the delivery days are not among the record's controls.
    setControlesRegistro({edtFornecedor, edtCnpj, edtIe, edtCpf, edtEndereco, edtBairro, edtCidade, edtUf, edtTel1,
                          edtTel2, edtTel3, edtCep, edtContato, edtFantasia, edtTelContato, edtCodCli,
                          rgGarantia.grupo});
    return p;
}

// edtPesquisa is null until criaFiltro returns, so a call before that also gives an empty list.
Tabela TfrmCadastroFornecedores::leLista()
{
    // The list stays empty until a name is typed.
    if (!edtPesquisa || edtPesquisa->text().isEmpty())
        return Tabela();
    return listaFornecedores(bancoDados(), edtPesquisa->text());
}

std::optional<Row> TfrmCadastroFornecedores::leRegistro(qint64 codigo)
{
    return fornecedorPorCodigo(bancoDados(), codigo);
}

// The code is ignored. Saving always goes through salvaFornecedor with the values alone, in line
// with the button table offering no edit.
qint64 TfrmCadastroFornecedores::grava(std::optional<qint64>, const QHash<QString, QVariant> &valores)
{
    return salvaFornecedor(bancoDados(), valores);
}

// Names the supplier name as the form's first field for the base.
QWidget *TfrmCadastroFornecedores::campoInicial()
{
    return edtFornecedor;
}

void TfrmCadastroFornecedores::rgGarantiaChange()
{
    // The panel shows only when the checked button's "valor" is "S". With no button checked it
    // stays hidden.
    const QAbstractButton *b = rgGarantia.grupo->checkedButton();
    Panel5->setVisible(b && b->property("valor").toString() == QLatin1String("S"));
}

// Looks up the client name for the code and returns whether one was found. A blank code is first
// written as "0", so the lookup runs for 0 and the label is emptied if nothing matches.
bool TfrmCadastroFornecedores::mostraCliente()
{
    if (edtCodCli->text().trimmed().isEmpty())
        edtCodCli->setText(QStringLiteral("0"));
    const auto nome = nomeDoCliente(bancoDados(), edtCodCli->text().toLongLong());
    lblCliente->setText(nome.value_or(QString()));
    return nome.has_value();
}

void TfrmCadastroFornecedores::TabSheet1Show()
{
    mostraCliente();
}

// If the code does not match a client, asks whether to search. Declining leaves the code as typed
// with an empty name. Picking a client in the dialog replaces the code and refreshes the name.
void TfrmCadastroFornecedores::edtCodCliExit()
{
    if (mostraCliente())
        return;
    if (!prompts().question(
            QStringLiteral("Não foi encontrado esse cliente em nossos registros, deseja pesquisá-lo em uma lista?"),
            QStringLiteral("Atenção")))
        return;
    TfrmBuscaClienteFornec busca(this);
    busca.exec();
    if (busca.escolhido()) {
        edtCodCli->setText(QString::number(*busca.escolhido()));
        mostraCliente();
    }
}

bool TfrmCadastroFornecedores::eventFilter(QObject *objeto, QEvent *evento)
{
    // Message boxes and the search dialog take focus away, which can raise another field exit
    // while a check is running. m_verificando makes those nested exits skip the checks.
    if (saidaDoCampo(evento) && !m_verificando && m_estado != EstadoRegistro::Navegando) {
        m_verificando = true;
        std::optional<Recusa> recusa;
        // Only an empty or all-blank name is refused here. CNPJ and CPF go to their own
        // validators, and the client code runs the lookup.
        if (objeto == edtFornecedor && edtFornecedor->text().trimmed().isEmpty())
            recusa = Recusa(QStringLiteral("Por favor, digite o nome do fornecedor."), QStringLiteral("Atenção"),
                            Recusa::Icone::Erro, QStringLiteral("fornecedor"));
        else if (objeto == edtCnpj)
            recusa = recusaCnpjFornecedor(edtCnpj->valor());
        else if (objeto == edtCpf)
            recusa = recusaCpfFornecedor(edtCpf->valor());
        else if (objeto == edtCodCli)
            edtCodCliExit();
        if (recusa)
            mostraRecusa(*recusa);
        m_verificando = false;
    }
    // Events are always passed on to the base filter, whether or not a check ran.
    return TfrmCadastroSimples::eventFilter(objeto, evento);
}

#include "moc_UCadastroFornecedores.cpp"
