/*
 * Manages groups of management accounts on `TfrmCadastroSimples` with its own button table. The
 * list grid is the record: while browsing, a change of current row loads that group, and the
 * constructor loads the first row. Deleting asks for confirmation and then puts the buttons in the
 * "Salvou" state whatever the answer, reloading or clearing the record to match.
 */
#include "UCadastoGrupoContas.h"

#include "CadastrosPequenos.h"
#include "Campos.h"
#include "Prompts.h"
#include "Sessao.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Once a row was saved, cancelled or deleted, "Alterar" stays off until the window is opened again.
//                                novo   editar salvar cancelar excluir sair  controles
const TabelaBotoes botoesGrupoContas = {
    {Momento::Abertura, {true, true, true, true, true, true, false}},
    {Momento::Novo, {false, false, true, true, false, false, true}},
    {Momento::Editar, {false, false, true, true, true, false, true}},
    {Momento::Salvou, {true, false, false, false, false, true, false}},
    {Momento::Cancelou, {true, false, false, false, false, true, false}},
};

} // namespace

// The button table and the key column `codgrupoconta` go to the base, which uses them for its
// buttons and lookups.
TfrmCadastoGrupoContas::TfrmCadastoGrupoContas(QWidget *parent)
    : TfrmCadastroSimples(parent, {{"codgrupoconta", "Código"}, {"descricao", "Descrição"}}, QStringLiteral("Detalhes"),
                          botoesGrupoContas, QStringLiteral("codgrupoconta"))
{
    setObjectName(QStringLiteral("frmCadastoGrupoContas"));
    setWindowTitle(QStringLiteral("Cadasto de Grupo de Contas Gerencial"));
    resize(520, 340);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadastoGrupoContas::btnExcluirClick);
    edtCodigo = campoSoLeitura(TabSheet1);
    edtDescricao = campoNomeado(TabSheet1, QStringLiteral("edtDescricao"));
    FixaMaiusculas(edtDescricao);
    DestacaFoco(edtDescricao);
    auto *g = new QGridLayout(TabSheet1);
    g->addWidget(new QLabel(QStringLiteral("Código:"), TabSheet1), 0, 0);
    g->addWidget(edtCodigo, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Descrição:"), TabSheet1), 2, 0);
    g->addWidget(edtDescricao, 3, 0);
    g->setRowStretch(4, 1);
    vincula(QStringLiteral("codgrupoconta"), edtCodigo);
    vincula(QStringLiteral("descricao"), edtDescricao);
    // Only the description is editable; the code field stays read-only.
    setControlesRegistro({edtDescricao});
    // The list is the record itself: its current row is the one shown.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // This runs only while browsing, so moving in the grid during an edit does not overwrite
        // the typed values.
        if (m_estado == EstadoRegistro::Navegando && valorAtual(QStringLiteral("codgrupoconta")).isValid())
            mostraRegistro(valorAtual(QStringLiteral("codgrupoconta")).toLongLong());
    });
    abre(true);
    // The first group is shown at once; an empty list leaves the detail blank.
    if (lista->rowCount() > 0)
        mostraRegistro(lista->valor(0, QStringLiteral("codgrupoconta")).toLongLong());
}

void TfrmCadastoGrupoContas::btnExcluirClick()
{
    if (!m_codigo)
        return;
    const bool sim = prompts().question(QStringLiteral("Tem certeza de que quer excluir esse registro?"),
                                        QStringLiteral("Atenção"));
    // Browse mode and the "Salvou" buttons are applied before acting on the answer. Whether the
    // user says yes or no, Novo and Sair end up on and Alterar off.
    m_estado = EstadoRegistro::Navegando;
    aplica(Momento::Salvou);
    PageControl1->setCurrentWidget(TabSheet1);
    if (!sim) {
        // If the user declines, the stored record is shown again.
        mostraRegistro(m_codigo);
        prompts().info(QStringLiteral("Operação abortada com sucesso."), QStringLiteral("Atenção"));
        return;
    }
    try {
        excluiGrupoConta(bancoDados(), *m_codigo);
    } catch (const Recusa &r) {
        // If the deletion is refused, the group stays on screen under the message.
        mostraRegistro(m_codigo);
        r.mostra();
        return;
    }
    // The fields are cleared first, then the list is read again without the deleted group.
    mostraRegistro(std::nullopt);
    recarregaLista();
    prompts().info(QStringLiteral("Registro excluído com sucesso."), QStringLiteral("Atenção"));
}

Tabela TfrmCadastoGrupoContas::leLista()
{
    return listaGruposConta(bancoDados());
}

std::optional<Row> TfrmCadastoGrupoContas::leRegistro(qint64 codigo)
{
    return linhaCadastro(bancoDados(), QStringLiteral("cadgrupoconta"), QStringLiteral("codgrupoconta"), codigo);
}

qint64 TfrmCadastoGrupoContas::grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &valores)
{
    return salvaGrupoConta(bancoDados(), codigo, valores);
}

QWidget *TfrmCadastoGrupoContas::campoInicial()
{
    // The description is returned, as it is the only editable field.
    return edtDescricao;
}

#include "moc_UCadastoGrupoContas.cpp"
