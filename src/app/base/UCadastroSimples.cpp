/*
 * Runs a simple register window as a small state machine. m_estado moves between Navegando,
 * Inserindo and Editando as Novo, Alterar, Salvar and Cancelar are clicked, and each step passes a
 * Momento to aplica, which enables the buttons the subclass's table gives for it. The subclass
 * reads the list and one row and writes a row. m_codigo holds the key of the row in the detail
 * page, and Alterar, Cancelar and deletion act on it. A subclass makes its controls first and then
 * calls abre.
 */
#include "UCadastroSimples.h"

#include "Campos.h"
#include "Prompts.h"
#include "Recusa.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmCadastroSimples::TfrmCadastroSimples(QWidget *parent, const QList<ColunaLista> &colunas,
                                         const QString &tituloDetalhe, const TabelaBotoes &botoes, const QString &chave)
    : TfrmCadastro(parent, colunas, tituloDetalhe), m_botoes(botoes), m_chave(chave)
{
    // Plain buttons, and none of these registers closes on ESC.
    setBotaoSair(nullptr);
    btnAlterar->setText(QStringLiteral("Alterar"));
    btnSair->setText(QStringLiteral("Sair"));
    connect(btnNovo, &QPushButton::clicked, this, &TfrmCadastroSimples::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmCadastroSimples::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCadastroSimples::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCadastroSimples::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmCadastroSimples::btnSairClick);
}

// Each call makes a new field and points m_filtro at it, so m_filtro holds only the last one made.
QLineEdit *TfrmCadastroSimples::criaFiltro(const QString &rotulo, const QString &nome)
{
    m_filtro = campoNomeado(TabSheet2, nome);
    FixaMaiusculas(m_filtro);
    auto *l = new QVBoxLayout;
    l->addWidget(new QLabel(rotulo, TabSheet2));
    l->addWidget(m_filtro);
    areaFiltro()->addLayout(l, 1);
    // Every keystroke in the field runs leLista again over the whole list.
    connect(m_filtro, &QLineEdit::textChanged, this, &TfrmCadastroSimples::recarregaLista);
    return m_filtro;
}

void TfrmCadastroSimples::abre(bool mostraDetalhes)
{
    recarregaLista();
    aplica(Momento::Abertura);
    PageControl1->setCurrentWidget(mostraDetalhes ? TabSheet1 : TabSheet2);
}

void TfrmCadastroSimples::aplica(Momento momento)
{
    // A moment the table does not list leaves every button as it was.
    const auto it = m_botoes.find(momento);
    if (it != m_botoes.end())
        aplicaBotoes(it->second);
}

void TfrmCadastroSimples::recarregaLista()
{
    mostraLista(leLista());
}

void TfrmCadastroSimples::mostraRegistro(std::optional<qint64> codigo)
{
    m_codigo = codigo;
    // With no key, or a key leRegistro finds no row for, an empty Row goes to carregaRegistro.
    const auto linha = codigo ? leRegistro(*codigo) : std::nullopt;
    carregaRegistro(linha.value_or(Row()));
}

void TfrmCadastroSimples::DBGrid1DblClick()
{
    // Ignored while inserting or editing, so a double click cannot replace values not yet saved.
    if (m_estado != EstadoRegistro::Navegando)
        return;
    const QVariant codigo = valorAtual(m_chave);
    // Invalid when the grid has no current row, for example when the list is empty.
    if (!codigo.isValid())
        return;
    mostraRegistro(codigo.toLongLong());
    PageControl1->setCurrentWidget(TabSheet1);
    aplica(Momento::Carregou);
}

void TfrmCadastroSimples::btnNovoClick()
{
    m_estado = EstadoRegistro::Inserindo;
    // This clears m_codigo and loads an empty row first. The starting values then go on top, so
    // they are not overwritten, and a later Cancelar shows no row.
    mostraRegistro(std::nullopt);
    carregaValores(valoresNovos());
    aplica(Momento::Novo);
    PageControl1->setCurrentWidget(TabSheet1);
    if (QWidget *campo = campoInicial())
        campo->setFocus();
}

void TfrmCadastroSimples::btnAlterarClick()
{
    // Alterar needs a row in the detail page.
    if (!m_codigo)
        return;
    m_estado = EstadoRegistro::Editando;
    aplica(Momento::Editar);
    PageControl1->setCurrentWidget(TabSheet1);
}

void TfrmCadastroSimples::btnSalvarClick()
{
    if (m_estado == EstadoRegistro::Navegando)
        return;
    qint64 codigo = 0;
    try {
        // Editing passes the shown key, and inserting passes none so grava makes a row. The key
        // grava returns is used below. A Recusa leaves the state and the typed values as they
        // were, so the user can correct them.
        codigo = grava(m_estado == EstadoRegistro::Editando ? m_codigo : std::nullopt, valoresRegistro());
    } catch (const Recusa &recusa) {
        mostraRecusa(recusa);
        return;
    }
    m_estado = EstadoRegistro::Navegando;
    aplica(Momento::Salvou);
    // When mostraGravado is false, the detail page is emptied and m_codigo is cleared.
    mostraRegistro(mostraGravado() ? std::optional<qint64>(codigo) : std::nullopt);
    recarregaLista();
    // Runs after recarregaLista, so the saved row is searched for in the list just read.
    localiza(m_chave, codigo);
    if (const QString m = mensagemSalvou(); !m.isEmpty())
        prompts().info(m, QStringLiteral("Atenção"));
}

void TfrmCadastroSimples::btnCancelarClick()
{
    m_estado = EstadoRegistro::Navegando;
    aplica(Momento::Cancelou);
    // Shows the stored row again and drops the typed values. After Novo, m_codigo is empty, so the
    // page is emptied.
    mostraRegistro(m_codigo);
    if (const QString m = mensagemCancelou(); !m.isEmpty())
        prompts().info(m, QStringLiteral("Atenção"));
}

void TfrmCadastroSimples::btnSairClick()
{
    close();
}

void TfrmCadastroSimples::excluiRegistro(const std::function<void(qint64)> &exclui)
{
    if (!m_codigo)
        return;
    if (!prompts().question(QStringLiteral("Tem certeza de que quer apagar esse registro?"), QStringLiteral("Atenção!")))
        return;
    try {
        exclui(*m_codigo);
    } catch (const Recusa &recusa) {
        // On a refusal the row is read again and shown, and the buttons are set as after a save.
        m_estado = EstadoRegistro::Navegando;
        mostraRegistro(m_codigo);
        aplica(Momento::Salvou);
        recusa.mostra();
        return;
    }
    m_estado = EstadoRegistro::Navegando;
    // Once the row is deleted, m_codigo is cleared, so Alterar and another deletion do nothing
    // until a row is loaded.
    mostraRegistro(std::nullopt);
    aplica(Momento::Salvou);
    recarregaLista();
    prompts().info(QStringLiteral("Registro apagado com sucesso!"), QStringLiteral("Informação"));
}

#include "moc_UCadastroSimples.cpp"
