/*
 * Builds the user register on the base window: a Detalhes tab with login, password, profile,
 * department and three yes/no flags, and a Listagem tab with a read-only grid of every user. The
 * rows read from the database live in m_linhas and are mirrored into m_lista in the same order, so
 * the grid's current row number picks the record that mostraAtual shows. m_estado switches between
 * browsing, editing and inserting, and DataSource1DataChange has to run after each switch so the
 * buttons, fields and grid match it. Saving goes through salvaUsuario, then reloads the list and
 * selects the saved code.
 */
#include "UCadastroUsuario.h"

#include "Acoes.h"
#include "Campos.h"
#include "Componentes.h"
#include "ModeloLista.h"
#include "Perfis.h"
#include "Prompts.h"
#include "Sessao.h"
#include "Usuarios.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>

namespace {

// The profile drop-down re-reads the profiles each time it opens, so that profiles made
// meanwhile appear.
class ComboPerfis : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Set by the owner and called just before the list opens, so the items can be refilled first;
    // when it is empty the popup shows whatever items it already holds.
    std::function<void()> antesDeAbrir;
    void showPopup() override
    {
        if (antesDeAbrir)
            antesDeAbrir();
        QComboBox::showPopup();
    }
};

// A "Sim"/"Não" radio group writing "S" or "N".
QButtonGroup *simNao(const QString &titulo, const QString &nome, QWidget *pai, QGroupBox **caixa)
{
    *caixa = new QGroupBox(titulo, pai);
    (*caixa)->setObjectName(nome);
    // Ids 1 and 0 stand for Sim and Não; sn and marca read and set the buttons by these ids, so
    // they must not change.
    auto *grupo = new QButtonGroup(*caixa);
    auto *sim = new QRadioButton(QStringLiteral("Sim"), *caixa);
    auto *nao = new QRadioButton(QStringLiteral("Não"), *caixa);
    grupo->addButton(sim, 1);
    grupo->addButton(nao, 0);
    auto *l = new QHBoxLayout(*caixa);
    l->addWidget(sim);
    l->addWidget(nao);
    l->addStretch();
    return grupo;
}

// "S", "N", or empty when neither is chosen (an empty flag of an old row stays as it was).
QString sn(const QButtonGroup *grupo)
{
    // checkedId gives -1 when no button is checked, which falls to the default and yields an empty
    // string.
    switch (grupo->checkedId()) {
    case 1: return QStringLiteral("S");
    case 0: return QStringLiteral("N");
    default: return QString();
    }
}

// Exclusivity is switched off while unchecking because an exclusive group will not let its checked
// button be unchecked. Any value other than "S" or "N" leaves both buttons clear.
void marca(QButtonGroup *grupo, const QString &valor)
{
    // An empty flag shows neither choice, as the row holds none.
    grupo->setExclusive(false);
    for (QAbstractButton *b : grupo->buttons())
        b->setChecked(false);
    grupo->setExclusive(true);
    if (valor == QStringLiteral("S"))
        grupo->button(1)->setChecked(true);
    else if (valor == QStringLiteral("N"))
        grupo->button(0)->setChecked(true);
}

// Colours the background of an input box through the Base role of its palette.
void pinta(QWidget *campo, const QColor &cor)
{
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, cor);
    campo->setPalette(p);
}

} // namespace

// The tab widget has to exist before criaDetalhes and criaListagem run, since both parent their
// pages to PageControl1. FormCreate comes last because it fills the grid and fields those pages
// build.
TfrmCadastroUsuario::TfrmCadastroUsuario(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmCadastroUsuario"));
    setWindowTitle(QStringLiteral("Cadastro de Usuários"));
    resize(700, 470);

    const BarraCadastro barra = criaBarraCadastro();
    btnNovo = barra.btnNovo;
    btnAlterar = barra.btnAlterar;
    btnSalvar = barra.btnSalvar;
    btnCancelar = barra.btnCancelar;
    btnSair = barra.btnSair;
    connect(btnNovo, &QPushButton::clicked, this, &TfrmCadastroUsuario::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmCadastroUsuario::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCadastroUsuario::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCadastroUsuario::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmCadastroUsuario::btnSairClick);

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->addTab(criaDetalhes(), QStringLiteral("Detalhes"));
    PageControl1->addTab(criaListagem(), QStringLiteral("Listagem"));
    auto *area = new QVBoxLayout(Panel2);
    area->setContentsMargins(4, 4, 4, 4);
    area->addWidget(PageControl1);

    FormCreate();
}

QWidget *TfrmCadastroUsuario::criaDetalhes()
{
    auto *pagina = new QWidget(PageControl1);
    edtCodigo = campoNomeado(pagina, QStringLiteral("edtCodigo"));
    // The code comes only from the stored row, so the box takes neither typing nor focus.
    edtCodigo->setReadOnly(true);
    edtCodigo->setFocusPolicy(Qt::NoFocus);
    edtCodigo->setFixedWidth(90);
    edtLogin = campoNomeado(pagina, QStringLiteral("edtLogin"));
    edtLogin->setMaxLength(15);
    edtLogin->setToolTip(QStringLiteral("Aqui deve-se colocar o login do usuário, é interessante colocar somente um nome."));
    FixaMaiusculas(edtLogin);
    edtSenha = campoNomeado(pagina, QStringLiteral("edtSenha"));
    edtSenha->setMaxLength(7);
    edtSenha->setEchoMode(QLineEdit::Password);
    FixaMaiusculas(edtSenha);
    edtPerfil = campoNomeado(pagina, QStringLiteral("edtPerfil"));
    edtPerfil->setReadOnly(true);
    edtPerfil->setFixedWidth(90);
    auto *combo = new ComboPerfis(pagina);
    // Refilling on every open keeps the list current; carregaPerfis restores the chosen code
    // afterwards.
    combo->antesDeAbrir = [this] { carregaPerfis(); };
    lcbPerfil = combo;
    lcbPerfil->setObjectName(QStringLiteral("lcbPerfil"));
    lcbPerfil->setToolTip(QStringLiteral("Aqui seleciona-se um perfil de usuário para o caso do sistema ter limite de "
                                         "acesso por usuário."));
    // Each item carries its codperfil as data, and a choice copies that code into edtPerfil.
    // activated fires only on a user choice, so mostraAtual setting the index by code does not
    // write back into edtPerfil.
    connect(lcbPerfil, &QComboBox::activated, this, [this](int i) {
        edtPerfil->setText(lcbPerfil->itemData(i).toString());
    });
    edtDepto = campoNomeado(pagina, QStringLiteral("edtDepto"));
    edtDepto->setMaxLength(30);
    edtDepto->setToolTip(QStringLiteral("Informa-se o departamento do usuário."));
    FixaMaiusculas(edtDepto);
    for (QWidget *campo : std::initializer_list<QWidget *>{edtLogin, edtSenha, edtPerfil, edtDepto})
        DestacaFoco(campo);

    QGroupBox *ativo = nullptr, *exclui = nullptr, *carrossel = nullptr;
    rgStatus = simNao(QStringLiteral("Ativo:"), QStringLiteral("rgStatus"), pagina, &ativo);
    ativo->setToolTip(QStringLiteral("Caso o usuário não deva mais ter acesso ao sistema deve-se informar que ele está inativo."));
    rgExcluiItem = simNao(QStringLiteral("Excluir Item da Venda"), QStringLiteral("rgExcluiItem"), pagina, &exclui);
    rgControleCarrossel = simNao(QStringLiteral("Acesso Controle Carrossel"), QStringLiteral("rgControleCarrossel"),
                                 pagina, &carrossel);

    // Three columns: login spans the first two with the password in the third, and the description
    // combo spans the last two beside the profile code.
    auto *g = new QGridLayout(pagina);
    g->setVerticalSpacing(2);
    g->setHorizontalSpacing(12);
    auto rotulo = [pagina](const QString &t) { return new QLabel(t, pagina); };
    g->addWidget(rotulo(QStringLiteral("CÓDIGO")), 0, 0);
    g->addWidget(edtCodigo, 1, 0);
    g->addWidget(rotulo(QStringLiteral("LOGIN")), 2, 0, 1, 2);
    g->addWidget(edtLogin, 3, 0, 1, 2);
    g->addWidget(rotulo(QStringLiteral("SENHA")), 2, 2);
    g->addWidget(edtSenha, 3, 2);
    g->addWidget(rotulo(QStringLiteral("PERFIL")), 4, 0);
    g->addWidget(edtPerfil, 5, 0);
    g->addWidget(rotulo(QStringLiteral("DESCRIÇÃO PERFIL")), 4, 1, 1, 2);
    g->addWidget(lcbPerfil, 5, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("DEPARTAMENTO")), 6, 0, 1, 3);
    g->addWidget(edtDepto, 7, 0, 1, 3);
    g->setRowMinimumHeight(8, 10);
    g->addWidget(ativo, 9, 0, 1, 1);
    g->addWidget(exclui, 9, 1, 1, 1);
    g->addWidget(carrossel, 9, 2, 1, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(10, 1);
    return pagina;
}

QWidget *TfrmCadastroUsuario::criaListagem()
{
    auto *pagina = new QWidget(PageControl1);
    DBGrid1 = new QTableView(pagina);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Five columns in the same order as the column names read in carregaLista.
    m_lista = new QStandardItemModel(0, 5, this);
    m_lista->setHorizontalHeaderLabels({QStringLiteral("CÓDIGO"), QStringLiteral("LOGIN"), QStringLiteral("PERFIL"),
                                        QStringLiteral("ATIVO"), QStringLiteral("DEPARTAMENTO")});
    DBGrid1->setModel(m_lista);
    gradeSomenteLeitura(DBGrid1);
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmCadastroUsuario::DBGrid1DblClick);
    // Only while browsing does a row change refresh the fields, so values typed during an edit or
    // insert are not overwritten.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_estado == Estado::Navegando)
            mostraAtual();
    });
    auto *l = new QVBoxLayout(pagina);
    l->addWidget(DBGrid1);
    return pagina;
}

// Opens on Listagem (index 1). Profiles load before the list so that mostraAtual can find the
// current user's profile among the combo items.
void TfrmCadastroUsuario::FormCreate()
{
    PageControl1->setCurrentIndex(1);
    carregaPerfis();
    carregaLista();
    DataSource1DataChange();
}

// Re-reads every user and rebuilds the model. When selecionar is given, the row with that codusur
// becomes current, otherwise row 0. Example: codes 3, 7, 9 and selecionar 7 give linhaSelecionada
// 1, because rowCount is read before that row is appended.
void TfrmCadastroUsuario::carregaLista(std::optional<qint64> selecionar)
{
    m_linhas = listaUsuarios(bancoDados());
    m_lista->removeRows(0, m_lista->rowCount());
    int linhaSelecionada = 0;
    for (const Row &u : std::as_const(m_linhas)) {
        if (selecionar && u.integer(QStringLiteral("codusur")) == *selecionar)
            linhaSelecionada = m_lista->rowCount();
        QList<QStandardItem *> itens;
        for (const char *coluna : {"codusur", "login", "perfil", "status", "depto"})
            itens.append(new QStandardItem(u.text(QString::fromLatin1(coluna))));
        m_lista->appendRow(itens);
    }
    // With no users no current index is set, and mostraAtual then shows a default Row.
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentIndex(m_lista->index(linhaSelecionada, 0));
    // Called directly because selecting the row that is already current emits no
    // currentRowChanged.
    mostraAtual();
}

// Keeps the chosen profile code across the reload. If that code is gone, findData returns -1 and
// the combo ends with nothing selected.
void TfrmCadastroUsuario::carregaPerfis()
{
    const QVariant escolhido = lcbPerfil->currentData();
    lcbPerfil->clear();
    for (const Row &p : listaPerfis(bancoDados()))
        lcbPerfil->addItem(p.text(QStringLiteral("perfil")), p.text(QStringLiteral("codperfil")));
    lcbPerfil->setCurrentIndex(lcbPerfil->findData(escolhido));
}

// The codusur of the grid's current row, or nullopt when there is no current row (row -1) or the
// row lies outside m_linhas.
std::optional<qint64> TfrmCadastroUsuario::atual() const
{
    const int i = DBGrid1->currentIndex().row();
    if (i < 0 || i >= m_linhas.size())
        return std::nullopt;
    return m_linhas.at(i).integer(QStringLiteral("codusur"));
}

void TfrmCadastroUsuario::mostraAtual()
{
    const int i = DBGrid1->currentIndex().row();
    // A row outside m_linhas falls back to a default Row.
    const Row u = i >= 0 && i < m_linhas.size() ? m_linhas.at(i) : Row();
    edtCodigo->setText(u.text(QStringLiteral("codusur")));
    edtLogin->setText(u.text(QStringLiteral("login")));
    // The stored password is a hash and is never shown; typing one replaces it.
    edtSenha->clear();
    edtPerfil->setText(u.text(QStringLiteral("perfil")));
    // Selects the combo item whose data equals the row's profile code; no match leaves the combo
    // empty.
    lcbPerfil->setCurrentIndex(lcbPerfil->findData(u.text(QStringLiteral("perfil"))));
    edtDepto->setText(u.text(QStringLiteral("depto")));
    marca(rgStatus, u.text(QStringLiteral("status")));
    marca(rgExcluiItem, u.text(QStringLiteral("ExcluiItemPedido")));
    marca(rgControleCarrossel, u.text(QStringLiteral("ControleCarrossel")));
}

// Sets every control from m_estado alone. Alterar also needs at least one user in the list.
void TfrmCadastroUsuario::DataSource1DataChange()
{
    const bool navegando = m_estado == Estado::Navegando;
    btnNovo->setEnabled(navegando);
    btnSair->setEnabled(navegando);
    btnAlterar->setEnabled(navegando && !m_linhas.isEmpty());
    btnSalvar->setEnabled(!navegando);
    btnCancelar->setEnabled(!navegando);
    // The row being edited stays the one chosen: no other can be picked until it is saved.
    DBGrid1->setEnabled(navegando);
    for (QWidget *campo : std::initializer_list<QWidget *>{edtLogin, edtSenha, edtPerfil, lcbPerfil, edtDepto})
        campo->setEnabled(!navegando);
    for (QButtonGroup *grupo : {rgStatus, rgExcluiItem, rgControleCarrossel})
        for (QAbstractButton *b : grupo->buttons())
            b->setEnabled(!navegando);
    // Only while editing does the empty password box show the hint; inserting leaves it blank.
    edtSenha->setPlaceholderText(m_estado == Estado::Editando ? QStringLiteral("(mantém a senha atual)") : QString());
}

void TfrmCadastroUsuario::DBGrid1DblClick()
{
    // Does nothing during an edit or insert, or when no row is current.
    if (m_estado != Estado::Navegando || !atual())
        return;
    mostraAtual();
    PageControl1->setCurrentIndex(0);
    btnAlterar->setEnabled(true);
}

void TfrmCadastroUsuario::btnNovoClick()
{
    // Profiles are reloaded so that ones added since the window opened can be chosen. A new user
    // starts active, with both rights set to "N".
    m_estado = Estado::Inserindo;
    carregaPerfis();
    edtCodigo->clear();
    edtLogin->clear();
    edtSenha->clear();
    edtPerfil->clear();
    lcbPerfil->setCurrentIndex(-1);
    edtDepto->clear();
    marca(rgStatus, QStringLiteral("S"));
    marca(rgExcluiItem, QStringLiteral("N"));
    marca(rgControleCarrossel, QStringLiteral("N"));
    DataSource1DataChange();
    PageControl1->setCurrentIndex(0);
    edtLogin->setFocus();
}

void TfrmCadastroUsuario::btnAlterarClick()
{
    const auto codigo = atual();
    if (!codigo)
        return;
    // podeEditarUsuario decides from the chosen user and the logged-in one. On refusal the state
    // stays Navegando, and only the text fields and combo are disabled.
    if (!podeEditarUsuario(*codigo, sessao().CodUsuarioLogado)) {
        for (QWidget *campo : std::initializer_list<QWidget *>{edtLogin, edtSenha, edtPerfil, lcbPerfil, edtDepto})
            campo->setEnabled(false);
        prompts().info(QStringLiteral("Não é possível alterar o usuário ADMIN."), QStringLiteral("Atenção!"));
        return;
    }
    m_estado = Estado::Editando;
    // The save uses this code, not the grid's current row.
    m_editado = codigo;
    mostraAtual();
    DataSource1DataChange();
    PageControl1->setCurrentIndex(0);
    edtLogin->setFocus();
}

void TfrmCadastroUsuario::btnSalvarClick()
{
    if (m_estado == Estado::Navegando)
        return;
    // The CadUsuario right is checked before anything is written.
    exigeDireito(sessao().QueryLogin, QStringLiteral("CadUsuario"));
    Usuario u;
    if (m_estado == Estado::Editando) {
        u.codusur = m_editado;
        // The permission test is repeated at save time; an insert leaves codusur unset.
        if (!u.codusur || !podeEditarUsuario(*u.codusur, sessao().CodUsuarioLogado)) {
            prompts().info(QStringLiteral("Não é possível alterar o usuário ADMIN."), QStringLiteral("Atenção!"));
            return;
        }
    }
    u.login = edtLogin->text();
    u.senha = edtSenha->text();
    u.perfil = edtPerfil->text();
    u.depto = edtDepto->text();
    u.status = sn(rgStatus);
    u.ExcluiItemPedido = sn(rgExcluiItem);
    u.ControleCarrossel = sn(rgControleCarrossel);
    qint64 codigo = 0;
    try {
        // The returned code is used by carregaLista to select the saved row.
        codigo = salvaUsuario(bancoDados(), u);
    } catch (const Recusa &recusa) {
        recusa.mostra();
        edtLogin->setFocus();
        // A refusal naming no field is the one for missing fields: the four required turn aqua.
        if (recusa.campo.isEmpty())
            for (QWidget *campo : std::initializer_list<QWidget *>{edtLogin, edtSenha, edtPerfil, edtDepto})
                pinta(campo, QColor(Qt::cyan));
        return;
    }
    m_estado = Estado::Navegando;
    carregaLista(codigo);
    DataSource1DataChange();
}

void TfrmCadastroUsuario::btnCancelarClick()
{
    // Going back to browsing and calling mostraAtual discards what was typed and shows the stored
    // row again.
    m_estado = Estado::Navegando;
    mostraAtual();
    DataSource1DataChange();
}

void TfrmCadastroUsuario::btnSairClick()
{
    close();
}

bool TfrmCadastroUsuario::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter on the grid acts as a double click; returning true stops the key going further.
    if (objeto == DBGrid1 && teclaEnter(evento)) {
        DBGrid1DblClick();
        return true;
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UCadastroUsuario.cpp"
