/*
 * Builds the tender register on the simple-register base. The constructor lays out the code,
 * description, fee, days and two option groups, binds each to its column with vincula, and names
 * the controls that editing unlocks. Reading the list, reading one row and saving are each handed
 * to a single database call, and botoesMoeda sets which buttons are enabled at each moment. The
 * form opens its table at once and shows the first listed tender, if there is one.
 */
#include "UCadastroMoeda.h"

#include "CadastrosPequenos.h"
#include "Campos.h"
#include "Sessao.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

//                                novo   editar salvar cancelar excluir sair  controles
const TabelaBotoes botoesMoeda = {
    {Momento::Abertura, {true, true, true, true, false, true, false}},
    {Momento::Carregou, {std::nullopt, true, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
    {Momento::Novo, {false, false, true, true, false, false, true}},
    {Momento::Editar, {false, false, true, true, false, false, true}},
    {Momento::Salvou, {true, false, false, false, false, true, false}},
    {Momento::Cancelou, {true, false, false, false, false, true, false}},
};

} // namespace

TfrmCadastroMoeda::TfrmCadastroMoeda(QWidget *parent)
    : TfrmCadastroSimples(parent,
                          {{"codmoeda", "Código"},
                           {"moeda", "Moeda"},
                           {"txadministrativa", "Taxa"},
                           {"prazo", "Prazo"},
                           {"parcela", "Parcela"}},
                          QStringLiteral("Detalhes"), botoesMoeda, QStringLiteral("codmoeda"))
{
    setObjectName(QStringLiteral("frmCadastroMoeda"));
    setWindowTitle(QStringLiteral("Cadastro de Moedas"));
    resize(600, 400);
    // No tender is deleted from this form: the button is hidden, and the excluir column of
    // botoesMoeda is false or left unset in every moment.
    btnExcluir->hide();
    edtCodigo = new QLineEdit(TabSheet1);
    // The code is only shown. It is bound to codmoeda below but left out of setControlesRegistro,
    // so starting an edit never unlocks it.
    edtCodigo->setEnabled(false);
    edtMoeda = campoNomeado(TabSheet1, QStringLiteral("edtMoeda"));
    FixaMaiusculas(edtMoeda);
    DestacaFoco(edtMoeda);
    edtTaxa = new CampoValor(regraTaxaMoeda(), TabSheet1);
    edtTaxa->setObjectName(QStringLiteral("edtTaxa"));
    edstPrazo = new CampoNumero(TabSheet1);
    edstPrazo->setObjectName(QStringLiteral("edstPrazo"));
    rgParcela = criaOpcoes(QStringLiteral("Aceita Parcelar:"), QStringLiteral("rgParcela"), {{"S", "Sim"}, {"N", "Não"}},
                           TabSheet1);
    rgTipo = criaOpcoes(QStringLiteral("Tipo:"), QStringLiteral("rgTipo"), tiposMoeda(), TabSheet1, 3);
    edtTipo = campoSoLeitura(TabSheet1);
    edtTipo->setFixedWidth(40);
    // edtTipo mirrors the "valor" property of the checked kind and is empty when none is checked.
    // buttonToggled fires for the button losing its check and for the one gaining it, so a switch
    // runs this twice and the second run leaves the new kind's code.
    connect(rgTipo.grupo, &QButtonGroup::buttonToggled, this, [this] {
        edtTipo->setText(rgTipo.grupo->checkedButton() ? rgTipo.grupo->checkedButton()->property("valor").toString()
                                                       : QString());
    });
    auto *g = new QGridLayout(TabSheet1);
    g->addWidget(new QLabel(QStringLiteral("Código"), TabSheet1), 0, 0);
    g->addWidget(edtCodigo, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Descrição:"), TabSheet1), 2, 0);
    g->addWidget(edtMoeda, 3, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Taxa Administrativa:"), TabSheet1), 4, 0);
    g->addWidget(new QLabel(QStringLiteral("Dias de Prazo:"), TabSheet1), 4, 1);
    g->addWidget(edtTaxa, 5, 0);
    g->addWidget(edstPrazo, 5, 1);
    g->addWidget(rgParcela.caixa, 4, 2, 2, 1);
    g->addWidget(rgTipo.caixa, 6, 0, 1, 3);
    g->addWidget(edtTipo, 7, 0);
    g->setRowStretch(8, 1);
    vincula(QStringLiteral("codmoeda"), edtCodigo);
    vincula(QStringLiteral("moeda"), edtMoeda);
    vincula(QStringLiteral("txadministrativa"), edtTaxa);
    vincula(QStringLiteral("prazo"), edstPrazo);
    vincula(QStringLiteral("parcela"), rgParcela.grupo);
    vincula(QStringLiteral("tipo"), rgTipo.grupo);
    // edtCodigo and edtTipo are left out, so they stay read-only while a tender is edited.
    setControlesRegistro({edtMoeda, edtTaxa, edstPrazo, rgParcela.grupo, rgTipo.grupo});
    // The table is open from the start, so every button acts on a row and the list shows the tenders.
    abre(true);
    // An empty table shows no row, and the fields keep their blank state.
    if (lista->rowCount() > 0)
        mostraRegistro(lista->valor(0, QStringLiteral("codmoeda")).toLongLong());
}

Tabela TfrmCadastroMoeda::leLista()
{
    return listaMoedas(bancoDados());
}

std::optional<Row> TfrmCadastroMoeda::leRegistro(qint64 codigo)
{
    return linhaCadastro(bancoDados(), QStringLiteral("cadmoeda"), QStringLiteral("codmoeda"), codigo);
}

qint64 TfrmCadastroMoeda::grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &valores)
{
    return salvaMoeda(bancoDados(), codigo, valores);
}

QWidget *TfrmCadastroMoeda::campoInicial()
{
    return edtMoeda;
}

#include "moc_UCadastroMoeda.cpp"
