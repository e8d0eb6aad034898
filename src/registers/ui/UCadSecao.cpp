/*
 * Manages product sections on `TfrmCadastro`, keeping its own mode in `m_estado` and the shown
 * section in `m_codigo`. Each button handler changes the mode, reloads the record with
 * `mostraSecao`, refreshes the list with `Edit1Change`, and finally resets the buttons with
 * `dscSecaoDataChange`. Saving and deleting call `salvaSecao` and `excluiSecao`, whose `Recusa` is
 * caught and shown without changing the mode. The class and department boxes are filled once here,
 * so departments added later appear only in a window opened afterwards.
 */
#include "UCadSecao.h"

#include "Campos.h"
#include "Prompts.h"
#include "Secoes.h"
#include "Sessao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

TfrmCadSecao::TfrmCadSecao(QWidget *parent)
    : TfrmCadastro(parent, {{"codsecao", "CÓDIGO"}, {"secao", "SEÇÃO"}}, QStringLiteral("Detalhes"))
{
    setObjectName(QStringLiteral("frmCadSecao"));
    setWindowTitle(QStringLiteral("Cadastro de Seção/Grupo"));
    resize(620, 420);
    // The base's buttons run this class's handlers, which keep `m_estado` and `m_codigo` in step.
    connect(btnNovo, &QPushButton::clicked, this, &TfrmCadSecao::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmCadSecao::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCadSecao::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCadSecao::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadSecao::btnExcluirClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmCadSecao::btnSairClick);

    QWidget *p = TabSheet1;
    edtCodigo = campoSoLeitura(p);
    edtSecao = campoNomeado(p, QStringLiteral("edtSecao"));
    FixaMaiusculas(edtSecao);
    DestacaFoco(edtSecao);
    edtOrdem = new CampoNumero(p);
    edtOrdem->setObjectName(QStringLiteral("edtOrdem"));
    cbTipo = new QComboBox(p);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    // Item data holds the stored value, so the binding writes the code, not the caption.
    for (const auto &[valor, texto] : classesSecao())
        cbTipo->addItem(texto, valor);
    DBLookupComboBox1 = new QComboBox(p);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    for (const auto &[codigo, nome] : departamentos(bancoDados()))
        DBLookupComboBox1->addItem(nome, QString::number(codigo));
    DBCheckBox1 = new QCheckBox(QStringLiteral("Envia parar Tabela de Preços e Força de Vendas"), p);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    DBRadioGroup1 = criaOpcoes(QStringLiteral("Solicitar Desconto no Pedido:"), QStringLiteral("DBRadioGroup1"),
                               {{"S", "Sim"}, {"N", "Não"}}, p);
    edtComiss = new CampoValor(QStringLiteral("% COMISSÃO"), p);
    edtComiss->setObjectName(QStringLiteral("edtComiss"));
    DBCheckBox2 = new QCheckBox(QStringLiteral("Seção de Pneus"), p);
    DBCheckBox2->setObjectName(QStringLiteral("DBCheckBox2"));

    auto *g = new QGridLayout(p);
    auto rot = [p](const QString &t) { return new QLabel(t, p); };
    g->addWidget(rot(QStringLiteral("CÓDIGO")), 0, 0);
    g->addWidget(edtCodigo, 1, 0);
    g->addWidget(rot(QStringLiteral("DESCRIÇÃO")), 2, 0, 1, 3);
    g->addWidget(edtSecao, 3, 0, 1, 3);
    g->addWidget(rot(QStringLiteral("TIPO CLASSIFICAÇÃO")), 4, 0);
    g->addWidget(rot(QStringLiteral("DEPARTAMENTO")), 4, 1);
    g->addWidget(rot(QStringLiteral("ORDEM NA TABELA\nDE PREÇOS")), 4, 2);
    g->addWidget(cbTipo, 5, 0);
    g->addWidget(DBLookupComboBox1, 5, 1);
    g->addWidget(edtOrdem, 5, 2);
    g->addWidget(rot(QStringLiteral("% COMISSÃO")), 6, 0);
    g->addWidget(edtComiss, 7, 0);
    g->addWidget(DBRadioGroup1.caixa, 6, 1, 2, 2);
    g->addWidget(DBCheckBox1, 8, 0, 1, 3);
    g->addWidget(DBCheckBox2, 9, 0, 1, 3);
    g->setRowStretch(10, 1);

    vincula(QStringLiteral("codsecao"), edtCodigo);
    vincula(QStringLiteral("secao"), edtSecao);
    vincula(QStringLiteral("tpClasse"), cbTipo);
    vincula(QStringLiteral("coddepto"), DBLookupComboBox1);
    vincula(QStringLiteral("OrdemTabela"), edtOrdem);
    vincula(QStringLiteral("EnviaTabela"), DBCheckBox1);
    vincula(QStringLiteral("DescPedido"), DBRadioGroup1.grupo);
    vincula(QStringLiteral("Pneu"), DBCheckBox2);
    vincula(QStringLiteral("PerComissao"), edtComiss);
    // Only the detail page is switched on and off with the record's state.
    setControlesRegistro({TabSheet1});

    Edit1 = campoNomeado(TabSheet2, QStringLiteral("Edit1"));
    FixaMaiusculas(Edit1);
    areaFiltro()->addWidget(new QLabel(QStringLiteral("DIGITE A DESCRIÇÃO"), TabSheet2));
    areaFiltro()->addWidget(Edit1, 1);
    // Every keystroke queries the database again for names that begin with the text.
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmCadSecao::Edit1Change);

    // The window opens on the list page. The list is filled with an empty filter, and the buttons
    // are set for browsing with no section shown.
    PageControl1->setCurrentWidget(TabSheet2);
    Edit1Change();
    dscSecaoDataChange();
}

void TfrmCadSecao::dscSecaoDataChange()
{
    // Buttons come only from the mode and whether a section is loaded.
    aplicaBotoes(botoesPeloRegistro(m_estado, m_codigo.has_value()));
}

void TfrmCadSecao::Edit1Change()
{
    mostraLista(listaSecoes(bancoDados(), Edit1->text()));
}

void TfrmCadSecao::mostraSecao(std::optional<qint64> codsecao)
{
    m_codigo = codsecao;
    // With no code, or a code the table no longer has, an empty row is loaded, which clears the
    // fields.
    const auto linha = codsecao ? secaoPorCodigo(bancoDados(), *codsecao) : std::nullopt;
    carregaRegistro(linha.value_or(Row()));
}

void TfrmCadSecao::DBGrid1DblClick()
{
    // A double click is ignored while inserting or editing, so typed values are not replaced by
    // another section.
    if (m_estado != EstadoRegistro::Navegando)
        return;
    const QVariant codigo = valorAtual(QStringLiteral("codsecao"));
    if (!codigo.isValid())
        return;
    mostraSecao(codigo.toLongLong());
    PageControl1->setCurrentWidget(TabSheet1);
    dscSecaoDataChange();
}

void TfrmCadSecao::btnNovoClick()
{
    PageControl1->setCurrentWidget(TabSheet1);
    // `mostraSecao(nullopt)` clears the fields and `m_codigo` before the defaults are loaded.
    // Doing it the other way round would wipe the defaults.
    m_estado = EstadoRegistro::Inserindo;
    mostraSecao(std::nullopt);
    carregaValores(novaSecao());
    dscSecaoDataChange();
    edtSecao->setFocus();
}

void TfrmCadSecao::btnAlterarClick()
{
    // Editing needs a section loaded first.
    if (!m_codigo)
        return;
    PageControl1->setCurrentWidget(TabSheet1);
    m_estado = EstadoRegistro::Editando;
    dscSecaoDataChange();
}

void TfrmCadSecao::btnSalvarClick()
{
    if (m_estado == EstadoRegistro::Navegando)
        return;
    qint64 codigo = 0;
    try {
        // Inserting passes no code even when `m_codigo` still holds a section viewed earlier, so a
        // new row is created instead of overwriting that one.
        codigo = salvaSecao(bancoDados(), m_estado == EstadoRegistro::Editando ? m_codigo : std::nullopt,
                            valoresRegistro());
    } catch (const Recusa &recusa) {
        // After a refusal the mode stays as it was, so the user can correct the fields and save
        // again.
        mostraRecusa(recusa);
        return;
    }
    m_estado = EstadoRegistro::Navegando;
    // The saved row is read back from the table, the list is refreshed, and then the cursor is
    // placed on it. `localiza` needs the refreshed list to find a new code.
    mostraSecao(codigo);
    Edit1Change();
    localiza(QStringLiteral("codsecao"), codigo);
    dscSecaoDataChange();
}

void TfrmCadSecao::btnCancelarClick()
{
    // Cancelling reloads the stored row and drops what was typed. After cancelling an insert,
    // `m_codigo` is empty, so the fields clear.
    m_estado = EstadoRegistro::Navegando;
    mostraSecao(m_codigo);
    Edit1Change();
    dscSecaoDataChange();
}

void TfrmCadSecao::btnExcluirClick()
{
    // Deleting is allowed only while browsing a shown section.
    if (!m_codigo || m_estado != EstadoRegistro::Navegando)
        return;
    if (!prompts().question(QStringLiteral("Deseja realmente excluir este resgistro?"), QStringLiteral("Atenção")))
        return;
    try {
        // A section that still holds products is refused here, and the window keeps showing it.
        excluiSecao(bancoDados(), *m_codigo);
    } catch (const Recusa &recusa) {
        recusa.mostra();
        return;
    }
    mostraSecao(std::nullopt);
    Edit1Change();
    dscSecaoDataChange();
}

void TfrmCadSecao::btnSairClick()
{
    close();
}

#include "moc_UCadSecao.cpp"
