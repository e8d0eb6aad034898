/*
 * Builds the management account register on the simple register base. Each account has a read-only
 * code, a group chosen by name or typed as its code, an upper-case description and a yes/no
 * expense choice. The button table defines only opening, new, saved and cancelled. It never
 * enables editing or deleting, and it opens the record controls only after Novo. grava refuses a
 * group code outside the 32-bit range before the row is stored in cadcontagerencial.
 */
#include "UCadastroContaGerencial.h"

#include "CadastrosPequenos.h"
#include "Campos.h"
#include "Sessao.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

//                                novo   editar salvar cancelar excluir sair  controles
const TabelaBotoes botoesContaGerencial = {
    {Momento::Abertura, {true, false, false, false, false, true, false}},
    {Momento::Novo, {false, false, true, true, false, false, true}},
    {Momento::Salvou, {true, false, false, false, false, true, false}},
    {Momento::Cancelou, {true, false, false, false, false, true, false}},
};

} // namespace

// botoesContaGerencial is passed in place of a shared button table, which limits the form to
// creating accounts.
TfrmCadastroContaGerencial::TfrmCadastroContaGerencial(QWidget *parent)
    : TfrmCadastroSimples(parent,
                          {{"codconta", "Código"}, {"descricao", "Descrição"}, {"codgrupoconta", "Grupo"},
                           {"despesa", "Despesa"}},
                          QStringLiteral("Detalhes"), botoesContaGerencial, QStringLiteral("codconta"))
{
    setObjectName(QStringLiteral("frmCadastroContaGerencial"));
    setWindowTitle(QStringLiteral("Cadastro de Contas Gerenciais"));
    resize(560, 380);
    edtCodigo = campoSoLeitura(TabSheet1);
    lkGrupoConta = new QComboBox(TabSheet1);
    lkGrupoConta->setObjectName(QStringLiteral("lkGrupoConta"));
    // Groups are read once, when the form is built; each item's data is the group code as a
    // string, which DBEdit5Change searches for.
    for (const auto &[codigo, nome] : gruposConta(bancoDados()))
        lkGrupoConta->addItem(nome, QString::number(codigo));
    // Starts with no group shown until a code is loaded or typed.
    lkGrupoConta->setCurrentIndex(-1);
    DBEdit5 = new CampoNumero(TabSheet1);
    DBEdit5->setObjectName(QStringLiteral("DBEdit5"));
    edtDescricao = campoNomeado(TabSheet1, QStringLiteral("edtDescricao"));
    FixaMaiusculas(edtDescricao);
    DestacaFoco(edtDescricao);
    rgDespesa = criaOpcoes(QStringLiteral("Despesa:"), QStringLiteral("rgDespesa"), {{"S", "Sim"}, {"N", "Não"}},
                           TabSheet1);
    // The group chosen by name is copied into its code, and a typed code shows its group.
    connect(lkGrupoConta, &QComboBox::activated, this,
            [this] { DBEdit5->setText(lkGrupoConta->currentData().toString()); });
    // activated fires only when the user picks an item, not on the setCurrentIndex in
    // DBEdit5Change, so the two links do not trigger each other in a loop.
    connect(DBEdit5, &QLineEdit::textChanged, this, &TfrmCadastroContaGerencial::DBEdit5Change);
    auto *g = new QGridLayout(TabSheet1);
    g->addWidget(new QLabel(QStringLiteral("Código:"), TabSheet1), 0, 0);
    g->addWidget(edtCodigo, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Cód. Grupo:"), TabSheet1), 2, 0);
    g->addWidget(new QLabel(QStringLiteral("Grupo:"), TabSheet1), 2, 1);
    g->addWidget(DBEdit5, 3, 0);
    g->addWidget(lkGrupoConta, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Descrição:"), TabSheet1), 4, 0);
    g->addWidget(edtDescricao, 5, 0, 1, 2);
    g->addWidget(rgDespesa.caixa, 6, 0, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(7, 1);
    vincula(QStringLiteral("codconta"), edtCodigo);
    vincula(QStringLiteral("codgrupoconta"), DBEdit5);
    vincula(QStringLiteral("descricao"), edtDescricao);
    vincula(QStringLiteral("despesa"), rgDespesa.grupo);
    // The group combo is passed along with its code field, so both are enabled or disabled
    // together.
    setControlesRegistro({lkGrupoConta, DBEdit5, edtDescricao, rgDespesa.grupo});
    Edit1 = criaFiltro(QStringLiteral("Digite o Nome da Conta Desejada:"), QStringLiteral("Edit1"));
    // Called once all controls, bindings and the filter exist.
    abre(true);
}

void TfrmCadastroContaGerencial::DBEdit5Change()
{
    // The text is trimmed first, so "7 " finds group 7; an unknown or empty code gives -1 from
    // findData, which blanks the combo.
    lkGrupoConta->setCurrentIndex(lkGrupoConta->findData(DBEdit5->text().trimmed()));
}

Tabela TfrmCadastroContaGerencial::leLista()
{
    // Uses an empty filter while Edit1 is still null.
    return listaContasGerenciais(bancoDados(), Edit1 ? Edit1->text() : QString());
}

std::optional<Row> TfrmCadastroContaGerencial::leRegistro(qint64 codigo)
{
    return linhaCadastro(bancoDados(), QStringLiteral("cadcontagerencial"), QStringLiteral("codconta"), codigo);
}

qint64 TfrmCadastroContaGerencial::grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &valores)
{
    // The group code must lie from 0 to 2147483647, the largest 32-bit signed int; for example,
    // "-1" is refused. The refusal is thrown before anything is written.
    if (auto r = recusaFaixa(QStringLiteral("Cód. Grupo:"), valores.value(QStringLiteral("codgrupoconta")).toString(), 0,
                             2147483647, QStringLiteral("codgrupoconta")))
        throw *r;
    // camposContaGerencial gives the columns written; the returned code is the stored row's.
    return gravaCadastro(bancoDados(), QStringLiteral("cadcontagerencial"), QStringLiteral("codconta"), codigo,
                         camposContaGerencial(), valores);
}

QWidget *TfrmCadastroContaGerencial::campoInicial()
{
    return edtDescricao;
}

#include "moc_UCadastroContaGerencial.cpp"
