/*
 * Edits the profiles and their rights. The "Descrição" tab lists every profile, and a double-click
 * shows one on "Detalhes", where each right column has a checkbox on its page. Novo and Alterar
 * open a draggable pop-up over the list for the name and enable the checkboxes. Salvar sends the
 * name and every box's state to salvaPerfil, then reloads the list and shows the saved profile.
 * m_novo, m_editado and m_mostrado carry the state between clicks, and an enabled Salvar marks an
 * edit under way.
 */
#include "UCadPerfil.h"

#include "Acoes.h"
#include "Campos.h"
#include "ModeloLista.h"
#include "Perfis.h"
#include "Sessao.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmCadPerfil::TfrmCadPerfil(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmCadPerfil"));
    setWindowTitle(QStringLiteral("Cadastro de Perfis"));
    resize(860, 560);

    // The shared toolbar's buttons are copied into this window's fields so the slots and the rest
    // of the code reach them by name.
    const BarraCadastro barra = criaBarraCadastro();
    btnNovo = barra.btnNovo;
    btnAlterar = barra.btnAlterar;
    btnSalvar = barra.btnSalvar;
    btnCancelar = barra.btnCancelar;
    btnSair = barra.btnSair;
    connect(btnNovo, &QPushButton::clicked, this, &TfrmCadPerfil::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmCadPerfil::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCadPerfil::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCadPerfil::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmCadPerfil::btnSairClick);

    PageControl1 = new QTabWidget(Panel2);
    auto *area = new QVBoxLayout(Panel2);
    area->setContentsMargins(4, 4, 4, 4);
    area->addWidget(PageControl1);

    // "Descrição": the list, with the name pop-up over it.
    auto *descricao = new QWidget(PageControl1);
    DBGrid1 = new QTableView(descricao);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_lista = new QStandardItemModel(0, 2, this);
    m_lista->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Perfil")});
    DBGrid1->setModel(m_lista);
    gradeSomenteLeitura(DBGrid1);
    DBGrid1->setColumnWidth(0, 80);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmCadPerfil::DBGrid1DblClick);
    auto *l = new QVBoxLayout(descricao);
    l->addWidget(DBGrid1);
    PageControl1->addTab(descricao, QStringLiteral("Descrição"));

    // The pop-up is a child of the grid, so it floats over the list, is placed in grid coordinates
    // and is seen only while "Descrição" is the current tab.
    Panel3 = new QFrame(DBGrid1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::Panel);
    Panel3->setFrameShadow(QFrame::Raised);
    Panel3->setLineWidth(2);
    Panel3->setAutoFillBackground(true);
    Panel4 = rotuloNomeado(Panel3, QStringLiteral("Panel4"));
    Panel4->setAlignment(Qt::AlignCenter);
    Panel4->setStyleSheet(QStringLiteral("background: #1f3b63; color: white; font-weight: bold; padding: 4px;"));
    Edit1 = campoNomeado(Panel3, QStringLiteral("Edit1"));
    Edit1->setMaxLength(50);
    auto *salvarPopup = new QPushButton(QStringLiteral("Salvar"), Panel3);
    auto *cancelarPopup = new QPushButton(QStringLiteral("Cancelar"), Panel3);
    salvarPopup->setAutoDefault(false);
    cancelarPopup->setAutoDefault(false);
    // The pop-up's buttons click the toolbar's, so both paths run the same slots.
    connect(salvarPopup, &QPushButton::clicked, btnSalvar, &QPushButton::click);
    connect(cancelarPopup, &QPushButton::clicked, btnCancelar, &QPushButton::click);
    auto *pl = new QVBoxLayout(Panel3);
    pl->setContentsMargins(0, 0, 0, 8);
    pl->addWidget(Panel4);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 6, 12, 0);
    corpo->addWidget(new QLabel(QStringLiteral("PERFIL"), Panel3));
    corpo->addWidget(Edit1);
    auto *bp = new QHBoxLayout;
    bp->addStretch();
    bp->addWidget(salvarPopup);
    bp->addWidget(cancelarPopup);
    corpo->addLayout(bp);
    pl->addLayout(corpo);
    Panel3->resize(380, 130);
    Panel3->hide();
    // Frame and title both get this window's filter, so either one can be dragged.
    Panel3->installEventFilter(this);
    Panel4->installEventFilter(this);

    // "Detalhes": the name and code, and the rights page by page.
    auto *detalhes = new QWidget(PageControl1);
    auto *dl = new QVBoxLayout(detalhes);
    auto *cabecalho = new QHBoxLayout;
    m_nome = new QLabel(detalhes);
    m_codigo = new QLabel(detalhes);
    for (QLabel *rotulo : {m_nome, m_codigo}) {
        rotulo->setFrameShape(QFrame::StyledPanel);
        rotulo->setFrameShadow(QFrame::Sunken);
        rotulo->setStyleSheet(QStringLiteral("font-weight: bold; padding: 2px 6px;"));
    }
    cabecalho->addWidget(new QLabel(QStringLiteral("Perfil:"), detalhes));
    cabecalho->addWidget(m_nome, 1);
    cabecalho->addSpacing(12);
    cabecalho->addWidget(new QLabel(QStringLiteral("Código:"), detalhes));
    cabecalho->addWidget(m_codigo);
    m_codigo->setMinimumWidth(70);
    dl->addLayout(cabecalho);
    m_paginasDireitos = new QTabWidget(detalhes);
    // While browsing the rights are shown, not greyed out of reading.
    m_paginasDireitos->setStyleSheet(QStringLiteral("QCheckBox:disabled { color: #202020; }"));
    QList<QGridLayout *> grades;
    // One page per title; a right's pagina is an index into this order and into grades.
    for (const QString &titulo : paginasDireitos()) {
        auto *pagina = new QWidget(m_paginasDireitos);
        auto *g = new QGridLayout(pagina);
        g->setVerticalSpacing(6);
        grades.append(g);
        m_paginasDireitos->addTab(pagina, titulo);
    }
    QList<int> quantos(grades.size(), 0);
    for (const DireitoPerfil &d : direitosPerfil()) {
        auto *caixa = new QCheckBox(d.rotulo, m_paginasDireitos->widget(d.pagina));
        caixa->setObjectName(QStringLiteral("cb_") + d.coluna);
        m_direitos.insert(d.coluna, caixa);
        // Boxes fill twelve rows top to bottom, then start a new column: n = 13 lands on row 1,
        // column 1.
        const int n = quantos[d.pagina]++;
        grades.at(d.pagina)->addWidget(caixa, n % 12, n / 12);
    }
    for (QGridLayout *g : grades) {
        // Stretch below the last row and right of the last column keeps the boxes packed at the
        // top left.
        g->setRowStretch(12, 1);
        g->setColumnStretch(g->columnCount(), 1);
    }
    dl->addWidget(m_paginasDireitos, 1);
    PageControl1->addTab(detalhes, QStringLiteral("Detalhes"));

    FormCreate();
}

void TfrmCadPerfil::FormCreate()
{
    // Browsing state: Alterar waits for a double-click, and the boxes are read-only.
    btnNovo->setEnabled(true);
    btnAlterar->setEnabled(false);
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
    PageControl1->setCurrentIndex(0);
    m_paginasDireitos->setCurrentIndex(0);
    for (QCheckBox *caixa : std::as_const(m_direitos))
        caixa->setEnabled(false);
    carregaLista();
}

void TfrmCadPerfil::carregaLista()
{
    // Rebuilt from the database each time, so the list shows what is stored at that moment.
    m_lista->removeRows(0, m_lista->rowCount());
    for (const Row &linha : listaPerfis(bancoDados())) {
        auto *codigo = new QStandardItem(linha.text(QStringLiteral("codperfil")));
        codigo->setData(linha.integer(QStringLiteral("codperfil")), Qt::UserRole);
        m_lista->appendRow({codigo, new QStandardItem(linha.text(QStringLiteral("perfil")))});
    }
}

void TfrmCadPerfil::mostraPerfil(std::optional<qint64> codperfil)
{
    // No code, or a code whose profile is not found, gives an empty Row: blank name and code and
    // every box unchecked, while m_mostrado keeps the code anyway.
    const Row linha = codperfil ? perfil(bancoDados(), *codperfil).value_or(Row()) : Row();
    m_mostrado = codperfil;
    m_nome->setText(linha.text(QStringLiteral("perfil")));
    m_codigo->setText(linha.text(QStringLiteral("codperfil")));
    // A box is checked only when its column holds exactly "S"; any other value, or none, leaves it
    // clear.
    for (auto it = m_direitos.cbegin(); it != m_direitos.cend(); ++it)
        it.value()->setChecked(linha.text(it.key()) == QStringLiteral("S"));
}

void TfrmCadPerfil::editando(bool sim)
{
    btnSalvar->setEnabled(sim);
    btnCancelar->setEnabled(sim);
    btnNovo->setEnabled(!sim);
    // Alterar is turned off on entering and leaving an edit; only DBGrid1DblClick turns it back
    // on.
    btnAlterar->setEnabled(false);
    btnSair->setEnabled(!sim);
    for (QCheckBox *caixa : std::as_const(m_direitos))
        caixa->setEnabled(sim);
}

void TfrmCadPerfil::mostraPopup(const QString &titulo)
{
    Panel4->setText(titulo);
    // Centres the pop-up on the grid: a 600-pixel-wide grid puts the 380-pixel pop-up at x = 110.
    Panel3->move((DBGrid1->width() - Panel3->width()) / 2, (DBGrid1->height() - Panel3->height()) / 2);
    Panel3->show();
    Panel3->raise();
    Edit1->setFocus();
}

void TfrmCadPerfil::DBGrid1DblClick()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    // While a profile is being typed the shown one stays.
    if (!atual.isValid() || btnSalvar->isEnabled())
        return;
    // The code comes from the Qt::UserRole data stored by carregaLista, not from the cell text.
    mostraPerfil(m_lista->item(atual.row(), 0)->data(Qt::UserRole).toLongLong());
    PageControl1->setCurrentIndex(1);
    btnAlterar->setEnabled(true);
}

void TfrmCadPerfil::btnNovoClick()
{
    editando(true);
    m_novo = true;
    // m_editado stays empty for a new profile, so salvaPerfil receives no code.
    m_editado.reset();
    // Clears name, code and every box, so a new profile starts with no rights; m_mostrado becomes
    // empty too, so Cancelar then shows nothing.
    mostraPerfil(std::nullopt);
    Edit1->clear();
    // Back to the list tab, where the pop-up lives; the rights are set by switching to "Detalhes"
    // while it stays open.
    PageControl1->setCurrentIndex(0);
    mostraPopup(QStringLiteral("INCLUSÃO DE PERFIL"));
}

void TfrmCadPerfil::btnAlterarClick()
{
    if (!m_mostrado)
        return;
    m_novo = false;
    // The shown profile becomes the one being changed, and its current name pre-fills the pop-up.
    m_editado = m_mostrado;
    Edit1->setText(m_nome->text());
    editando(true);
    PageControl1->setCurrentIndex(0);
    mostraPopup(QStringLiteral("ALTERAÇÃO DO PERFIL"));
}

void TfrmCadPerfil::btnSalvarClick()
{
    // Nothing to save unless Novo or Alterar started an edit.
    if (!m_novo && !m_editado)
        return;
    exigeDireito(sessao().QueryLogin, QStringLiteral("CadPerfil"));
    QHash<QString, bool> marcados;
    for (auto it = m_direitos.cbegin(); it != m_direitos.cend(); ++it)
        marcados.insert(it.key(), it.value()->isChecked());
    // Every right column is sent with its box state, checked or not; the returned code is that of
    // the profile just saved.
    const qint64 codigo = salvaPerfil(bancoDados(), m_editado, Edit1->text().trimmed(), marcados);
    // These steps run only when salvaPerfil returns; if it throws, the pop-up, the typed name and
    // the editing state stay as they were.
    m_novo = false;
    m_editado.reset();
    editando(false);
    Panel3->hide();
    carregaLista();
    mostraPerfil(codigo);
}

void TfrmCadPerfil::btnCancelarClick()
{
    m_novo = false;
    m_editado.reset();
    editando(false);
    Panel3->hide();
    // Re-reads the shown profile from the database, undoing any box changes.
    mostraPerfil(m_mostrado);
}

void TfrmCadPerfil::btnSairClick()
{
    close();
}

bool TfrmCadPerfil::eventFilter(QObject *objeto, QEvent *evento)
{
    // Pressing on the pop-up or its title drags it around the list.
    if (objeto == Panel3 || objeto == Panel4) {
        // Only read after the type checks below, which make it a mouse event.
        auto *mouse = static_cast<QMouseEvent *>(evento);
        if (evento->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            // Keeps the offset between the cursor and the pop-up's corner; returning true stops
            // the press from reaching the frame or the label.
            m_arrasto = mouse->globalPosition().toPoint() - Panel3->pos();
            return true;
        }
        if (evento->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
            // Moving by the same offset keeps the grabbed point under the cursor: a press at
            // global (500, 300) on a pop-up at (100, 80) stores (400, 220), and a move to (520,
            // 310) puts it at (120, 90).
            Panel3->move(mouse->globalPosition().toPoint() - m_arrasto);
            return true;
        }
    }
    // Other events and objects go on to the base window's filter.
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UCadPerfil.cpp"
