/*
 * Fills in the brand register on top of TfrmCadastroSimples. The base receives the list columns,
 * the title, the button set and the key field codmarca. This class adds the edit page, the list
 * filter and the overrides that read the list, read one record, save, and name the first field to
 * focus. Records are read from and written to the cadmarcas table, keyed by codmarca. Deletion
 * runs through excluiMarca, called from the base's excluiRegistro.
 */
#include "UCadMarca.h"

#include "CadastrosPequenos.h"
#include "Campos.h"
#include "MarcasAparelhos.h"
#include "Sessao.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

TfrmCadMarca::TfrmCadMarca(QWidget *parent)
    : TfrmCadastroSimples(parent, {{"codmarca", "Código", 80}, {"marca", "Marca"}}, QStringLiteral("Cadastro de Marcas"),
                          botoesCadastroComExclusao(), QStringLiteral("codmarca"))
{
    setObjectName(QStringLiteral("frmCadMarca"));
    setWindowTitle(QStringLiteral("Cadastro de Marcas"));
    resize(480, 360);
    PageControl1->setTabText(1, QStringLiteral("Listagem das Marcas"));
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadMarca::btnExcluirClick);
    // The code field is read-only; its value comes from the record that is read or saved.
    edtCodigo = campoSoLeitura(TabSheet1);
    edtMarca = campoNomeado(TabSheet1, QStringLiteral("edtMarca"));
    FixaMaiusculas(edtMarca);
    DestacaFoco(edtMarca);
    auto *g = new QGridLayout(TabSheet1);
    g->addWidget(new QLabel(QStringLiteral("Código:"), TabSheet1), 0, 0);
    g->addWidget(edtCodigo, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Marca:"), TabSheet1), 2, 0);
    g->addWidget(edtMarca, 3, 0);
    g->setRowStretch(4, 1);
    // Binds each cadmarcas column to its field by the column name.
    vincula(QStringLiteral("codmarca"), edtCodigo);
    vincula(QStringLiteral("marca"), edtMarca);
    // Only edtMarca is listed among the record controls; the code is never typed.
    setControlesRegistro({edtMarca});
    Edit1 = criaFiltro(QStringLiteral("Digite o nome da marca:"), QStringLiteral("Edit1"));
    abre(false);
}

Tabela TfrmCadMarca::leLista()
{
    // The list stays empty until a name is typed.
    if (!Edit1 || Edit1->text().isEmpty())
        return Tabela();
    return listaMarcas(bancoDados(), Edit1->text());
}

std::optional<Row> TfrmCadMarca::leRegistro(qint64 codigo)
{
    return linhaCadastro(bancoDados(), QStringLiteral("cadmarcas"), QStringLiteral("codmarca"), codigo);
}

qint64 TfrmCadMarca::grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &valores)
{
    return gravaCadastro(bancoDados(), QStringLiteral("cadmarcas"), QStringLiteral("codmarca"), codigo, camposMarca(), valores);
}

QWidget *TfrmCadMarca::campoInicial()
{
    return edtMarca;
}

void TfrmCadMarca::btnExcluirClick()
{
    // excluiRegistro supplies the code of the record to delete, and the lambda maps that code onto
    // excluiMarca.
    excluiRegistro([](qint64 codigo) { excluiMarca(bancoDados(), codigo); });
}

#include "moc_UCadMarca.cpp"
