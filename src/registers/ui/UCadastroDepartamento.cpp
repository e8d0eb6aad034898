/*
 * Runs the department register on a single page: the tab bar is hidden and TabSheet2 holds the
 * list, the chosen department's read-only code and name, and a hidden panel for typing a name. The
 * button table allows only new, save and cancel. Editing starts only from a double click on the
 * grid, which switches to edit mode and opens the panel prefilled. The panel's own Salvar and
 * Cancelar buttons click the base buttons, and grava stores the panel's text.
 */
#include "UCadastroDepartamento.h"

#include "CadastrosPequenos.h"
#include "Campos.h"
#include "Sessao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

//                                novo   editar salvar cancelar excluir sair  controles
const TabelaBotoes botoesDepartamento = {
    {Momento::Abertura, {true, false, false, false, false, true, false}},
    {Momento::Novo, {false, false, true, true, false, false, true}},
    {Momento::Editar, {false, false, true, true, false, false, true}},
    {Momento::Salvou, {true, false, false, false, false, true, false}},
    {Momento::Cancelou, {true, false, false, false, false, true, false}},
};

} // namespace

// Gives the base class the grid columns, the button table and coddepto as the key column.
TfrmCadastroDepartamento::TfrmCadastroDepartamento(QWidget *parent)
    : TfrmCadastroSimples(parent, {{"coddepto", "Código"}, {"departamento", "Departamento"}},
                          QStringLiteral("Detalhes"), botoesDepartamento, QStringLiteral("coddepto"))
{
    setObjectName(QStringLiteral("frmCadastroDepartamento"));
    setWindowTitle(QStringLiteral("Cadastro de Departamentos"));
    resize(520, 420);
    // One work area: the list, the chosen department and the typing panel.
    PageControl1->tabBar()->hide();
    PageControl1->setTabText(1, QStringLiteral("Departamentos Criados:"));
    edtCodigo = campoSoLeitura(TabSheet2);
    edtDepartamento = campoSoLeitura(TabSheet2, QStringLiteral("edtDepartamento"));
    // Relies on TabSheet2's layout being a QVBoxLayout. The static_cast does not check this.
    auto *area = static_cast<QVBoxLayout *>(TabSheet2->layout());
    area->insertWidget(0, new QLabel(QStringLiteral("Departamentos Criados:"), TabSheet2));
    auto *atual = new QGridLayout;
    atual->addWidget(new QLabel(QStringLiteral("Código:"), TabSheet2), 0, 0);
    atual->addWidget(new QLabel(QStringLiteral("Departamento:"), TabSheet2), 0, 1);
    atual->addWidget(edtCodigo, 1, 0);
    atual->addWidget(edtDepartamento, 1, 1);
    atual->setColumnStretch(1, 1);
    area->addLayout(atual);
    Panel3 = new QGroupBox(TabSheet2);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Edit1 = campoNomeado(Panel3, QStringLiteral("Edit1"));
    FixaMaiusculas(Edit1);
    DestacaFoco(Edit1);
    SpeedButton1 = new QPushButton(QStringLiteral("Salvar"), Panel3);
    SpeedButton2 = new QPushButton(QStringLiteral("Cancelar"), Panel3);
    // The panel buttons forward to the base buttons, so saving and cancelling follow the base's
    // single path.
    connect(SpeedButton1, &QPushButton::clicked, btnSalvar, &QPushButton::click);
    connect(SpeedButton2, &QPushButton::clicked, btnCancelar, &QPushButton::click);
    auto *lp = new QHBoxLayout(Panel3);
    lp->addWidget(Edit1, 1);
    lp->addWidget(SpeedButton1);
    lp->addWidget(SpeedButton2);
    area->addWidget(Panel3);
    Panel3->hide();
    vincula(QStringLiteral("coddepto"), edtCodigo);
    vincula(QStringLiteral("departamento"), edtDepartamento);
    // While browsing, moving the current row shows that department in the read-only fields.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_estado == EstadoRegistro::Navegando && valorAtual(QStringLiteral("coddepto")).isValid())
            mostraRegistro(valorAtual(QStringLiteral("coddepto")).toLongLong());
    });
    connect(btnNovo, &QPushButton::clicked, this, [this] { mostraPainel(QStringLiteral("Inclusão de Departamento")); });
    // Hides the panel if the state reads Navegando when this runs. Otherwise, as after a refused
    // save, focus goes back to the name being typed.
    connect(btnSalvar, &QPushButton::clicked, this, [this] {
        if (m_estado == EstadoRegistro::Navegando)
            Panel3->hide();
        else
            Edit1->setFocus();
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        Panel3->hide();
        recarregaLista();
    });
    abre(false);
    PageControl1->setCurrentWidget(TabSheet2);
}

void TfrmCadastroDepartamento::mostraPainel(const QString &titulo)
{
    Panel3->setTitle(titulo);
    // The box is prefilled with the current name only when editing. A new department starts empty.
    Edit1->setText(m_estado == EstadoRegistro::Editando ? edtDepartamento->text() : QString());
    Panel3->show();
    Edit1->setFocus();
    PageControl1->setCurrentWidget(TabSheet2);
}

void TfrmCadastroDepartamento::DBGrid1DblClick()
{
    if (m_estado != EstadoRegistro::Navegando)
        return;
    const QVariant codigo = valorAtual(QStringLiteral("coddepto"));
    if (!codigo.isValid())
        return;
    // A double click changes the chosen department.
    mostraRegistro(codigo.toLongLong());
    btnAlterarClick();
    mostraPainel(QStringLiteral("Alteração de Departamento"));
}

Tabela TfrmCadastroDepartamento::leLista()
{
    return listaDepartamentos(bancoDados());
}

std::optional<Row> TfrmCadastroDepartamento::leRegistro(qint64 codigo)
{
    return linhaCadastro(bancoDados(), QStringLiteral("caddepartamento"), QStringLiteral("coddepto"), codigo);
}

// Ignores the bound values and saves the text of Edit1. The code is empty for a new department.
qint64 TfrmCadastroDepartamento::grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &)
{
    return salvaDepartamento(bancoDados(), codigo, Edit1->text());
}

#include "moc_UCadastroDepartamento.cpp"
