/*
 * Builds the city register on the simple register base. The form has a read-only code field, a
 * city field and a UF field, each bound to its column, and a name filter on the list tab. The base
 * calls leLista, leRegistro and grava to read the filtered list, read one cadcidade row and store
 * values. The delete button hands the base a callback that deletes by code. The UF field gets an
 * event filter so that leaving it while a record is being typed runs the UF check.
 */
#include "UCadastroCidade.h"

#include "CadastrosPequenos.h"
#include "Campos.h"
#include "Prompts.h"
#include "Sessao.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

TfrmCadastroCidade::TfrmCadastroCidade(QWidget *parent)
    : TfrmCadastroSimples(parent, {{"codcidade", "Código"}, {"cidade", "Cidade"}, {"uf", "UF"}},
                          QStringLiteral("Cadastro de Cidades"), botoesCadastroComExclusao(), QStringLiteral("codcidade"))
{
    setObjectName(QStringLiteral("frmCadastroCidade"));
    setWindowTitle(QStringLiteral("Cadastro de Cidades"));
    resize(520, 360);
    PageControl1->setTabText(1, QStringLiteral("Listagem das Cidades"));
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadastroCidade::btnExcluirClick);
    // Only the code field is read-only, and it is left out of setControlesRegistro below.
    edtCodigo = campoSoLeitura(TabSheet1);
    edtCidade = campoNomeado(TabSheet1, QStringLiteral("edtCidade"));
    edtUf = campoNomeado(TabSheet1, QStringLiteral("edtUf"));
    edtUf->setFixedWidth(40);
    // eventFilter below watches this field for the user leaving it; without this install the UF
    // check never runs.
    edtUf->installEventFilter(this);
    // Both editable fields are forced to upper case and highlighted while they have focus.
    for (QLineEdit *e : {edtCidade, edtUf}) {
        FixaMaiusculas(e);
        DestacaFoco(e);
    }
    auto *g = new QGridLayout(TabSheet1);
    g->addWidget(new QLabel(QStringLiteral("Código:"), TabSheet1), 0, 0);
    g->addWidget(edtCodigo, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Cidade:"), TabSheet1), 2, 0);
    g->addWidget(new QLabel(QStringLiteral("UF"), TabSheet1), 2, 1);
    g->addWidget(edtCidade, 3, 0);
    g->addWidget(edtUf, 3, 1);
    g->setColumnStretch(0, 1);
    g->setRowStretch(4, 1);
    // The column keys match the ones given to the base constructor, so list columns and controls
    // name the same fields.
    vincula(QStringLiteral("codcidade"), edtCodigo);
    vincula(QStringLiteral("cidade"), edtCidade);
    vincula(QStringLiteral("uf"), edtUf);
    setControlesRegistro({edtCidade, edtUf});
    // The filter is created after the record controls; leLista reads its text.
    Edit1 = criaFiltro(QStringLiteral("Digite o nome da cidade:"), QStringLiteral("Edit1"));
    // Showing the list takes "Alterar" away until a city is chosen again.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == 1)
            btnAlterar->setEnabled(false);
    });
    // Called last, once every control, binding and the filter exist.
    abre(false);
}

Tabela TfrmCadastroCidade::leLista()
{
    // Uses an empty filter while Edit1 is still null, so a list read before the filter exists
    // lists without filtering.
    return listaCidades(bancoDados(), Edit1 ? Edit1->text() : QString());
}

std::optional<Row> TfrmCadastroCidade::leRegistro(qint64 codigo)
{
    // One cadcidade row looked up by codcidade; the optional is whatever linhaCadastro returns for
    // that code.
    return linhaCadastro(bancoDados(), QStringLiteral("cadcidade"), QStringLiteral("codcidade"), codigo);
}

qint64 TfrmCadastroCidade::grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &valores)
{
    // camposCidade gives the columns that gravaCadastro writes; the returned code is the stored
    // row's.
    return gravaCadastro(bancoDados(), QStringLiteral("cadcidade"), QStringLiteral("codcidade"), codigo, camposCidade(),
                         valores);
}

QWidget *TfrmCadastroCidade::campoInicial()
{
    return edtCidade;
}

void TfrmCadastroCidade::edtUfExit()
{
    // A refusal is only shown: the typed UF is neither cleared nor given the focus back.
    if (auto recusa = recusaUfCidade(edtUf->text()))
        recusa->mostra();
}

void TfrmCadastroCidade::btnExcluirClick()
{
    // The base decides which row and whether to go ahead; this callback only performs the delete
    // for the code it is handed.
    excluiRegistro([](qint64 codigo) { excluiCidade(bancoDados(), codigo); });
}

bool TfrmCadastroCidade::eventFilter(QObject *objeto, QEvent *evento)
{
    // Checks only the UF field, only when focus leaves it, and never while browsing; the event is
    // then always passed on, so the focus change itself goes through.
    if (objeto == edtUf && saidaDoCampo(evento) && m_estado != EstadoRegistro::Navegando)
        edtUfExit();
    return TfrmCadastroSimples::eventFilter(objeto, evento);
}

#include "moc_UCadastroCidade.cpp"
