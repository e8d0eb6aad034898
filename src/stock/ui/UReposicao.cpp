/*
 * Implements the restock list and the editor for products' minimum quantities. The list reads
 * listaReposicao into a grid when the window opens and on each Pesquisar. In the editor,
 * ModeloQtMinima lays typed values, keyed by source row, over the table it was given. gravaLinha
 * writes a row's pending value when the cursor leaves the row, before a new search replaces the
 * table, and before the window closes. A QSortFilterProxyModel sits between the model and the
 * grid, so view rows are mapped back to source rows before any write. A refused write leaves the
 * value pending and stops the search or the close.
 */
#include "UReposicao.h"

#include "Acoes.h"
#include "Campos.h"
#include "Janelas.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Reposicao.h"
#include "Sessao.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

TfrmReposicao::TfrmReposicao(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmReposicao"));
    setWindowTitle(QStringLiteral("Reposição de Estoque"));
    resize(860, 520);
    // This window does not close on ESC.
    setBotaoSair(nullptr);
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    btnTransferencia = botaoDaBarra(QStringLiteral(" Transferencia de Mercadoria"), QStringLiteral("btnTransferencia"), Panel1);
    btnEdicao = botaoDaBarra(QStringLiteral("Edição da Quantidade Mínima"), QStringLiteral("btnEdicao"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnPesquisar, btnTransferencia, btnEdicao, btnSair});
    // The button is enabled only when the action is explicitly allowed for the login; an unknown
    // answer, an empty optional, counts as not allowed.
    btnTransferencia->setEnabled(acaoHabilitada(sessao().QueryLogin, QStringLiteral("OpTrasnfMercadoria")).value_or(false));
    // Only the profile "1" sees the minimum editor.
    btnEdicao->setVisible(sessao().PerfilUsuario == QLatin1String("1"));
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmReposicao::btnPesquisarClick);
    connect(btnTransferencia, &QPushButton::clicked, this, [this] {
        // The right is checked again at click time through exigeDireito before the transfer window
        // opens.
        exigeDireito(sessao().QueryLogin, QStringLiteral("OpTrasnfMercadoria"));
        abreJanela(QStringLiteral("TfrmTransferenciaEstoque"), this);
    });
    connect(btnEdicao, &QPushButton::clicked, this, &TfrmReposicao::btnEdicaoClick);
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
    lista = new ModeloLista({{"codprod", "CÓDIGO", 80}, {"descricao", "DESCRIÇÃO", 340}, {"QtMinFilial", "EST.MÍNIMO", 90},
                             {"qtestoque", "EST.GERAL", 90}, {"qt", "MATRIZ", 90}, {"outras", "FILIAIS"}},
                            this);
    DBGrid1 = gradeDaLista(Panel2, lista);
    (new QVBoxLayout(Panel2))->addWidget(DBGrid1);
    // The list is filled once while the window is built; after that only Pesquisar refreshes it.
    btnPesquisarClick();
}

void TfrmReposicao::btnPesquisarClick()
{
    lista->setTabela(listaReposicao(bancoDados()));
}

void TfrmReposicao::btnEdicaoClick()
{
    TfrmEdicaoQtMinima edicao(this);
    edicao.exec();
}

void ModeloQtMinima::setTabela(Tabela tabela)
{
    // Replacing the table also drops every typed but unwritten value, because their row numbers
    // refer to the old table.
    beginResetModel();
    m_tabela = std::move(tabela);
    m_digitados.clear();
    endResetModel();
}

int ModeloQtMinima::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_tabela.tamanho();
}

int ModeloQtMinima::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant ModeloQtMinima::data(const QModelIndex &index, int role) const
{
    // UserRole returns the raw value and is the proxy's sort role; DisplayRole and EditRole return
    // text.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::UserRole))
        return {};
    static const char *colunas[] = {"codprod", "descricao", "QtMinFilial"};
    // A typed value takes over in every role, UserRole included, so a typed minimum also sorts by
    // what was typed.
    if (index.column() == 2 && m_digitados.contains(index.row()))
        return m_digitados.value(index.row());
    const QVariant v = m_tabela.valor(index.row(), QString::fromLatin1(colunas[index.column()]));
    // Null values show as an empty string.
    if (role == Qt::UserRole || v.isNull())
        return role == Qt::UserRole ? v : QVariant(QString());
    // Minimums are shown with a decimal comma: 2.5 becomes "2,5" and 3.0 becomes "3".
    if (index.column() == 2)
        return QString::number(v.toDouble()).replace(QLatin1Char('.'), QLatin1Char(','));
    return v.toString();
}

bool ModeloQtMinima::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the minimum column takes edits. The text is stored as typed, and checking it is left to
    // the column's delegate and to gravaQtMinima.
    if (role != Qt::EditRole || index.column() != 2)
        return false;
    m_digitados.insert(index.row(), value.toString());
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags ModeloQtMinima::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == 2)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloQtMinima::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const char *titulos[] = {"CÓDIGO", "DESCRIÇÃO", "QT.MÍNIMA"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < 3)
        return QString::fromUtf8(titulos[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

std::optional<QString> ModeloQtMinima::pendente(int linha) const
{
    if (!m_digitados.contains(linha))
        return std::nullopt;
    return m_digitados.value(linha);
}

qint64 ModeloQtMinima::codigo(int linha) const
{
    // Reads the product code by source row, so callers must map a view row through the proxy
    // first.
    return m_tabela.valor(linha, QStringLiteral("codprod")).toLongLong();
}

TfrmEdicaoQtMinima::TfrmEdicaoQtMinima(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmEdicaoQtMinima"));
    setWindowTitle(QStringLiteral("Edição de Quantidade Mínima para Reabastecimento"));
    resize(700, 520);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    auto *barra = new QHBoxLayout(Panel1);
    barra->setContentsMargins(6, 4, 6, 4);
    barra->addStretch();
    barra->addWidget(btnSair);
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
    Edit1 = new QLineEdit(Panel2);
    FixaMaiusculas(Edit1);
    Edit1->installEventFilter(this);
    edtLinhas = new CampoNumero(Panel2);
    // By default a search asks listaQtMinima for 200 rows.
    edtLinhas->setText(QStringLiteral("200"));
    edtLinhas->setFixedWidth(70);
    cbEstoque = new QCheckBox(QStringLiteral("Somente com Estoque"), Panel2);
    cbEstoque->setChecked(true);
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmEdicaoQtMinima::Edit1Change);
    connect(cbEstoque, &QCheckBox::toggled, this, &TfrmEdicaoQtMinima::Edit1Change);
    modelo = new ModeloQtMinima(this);
    ordem = new QSortFilterProxyModel(this);
    ordem->setSourceModel(modelo);
    // Sorting uses the raw values from UserRole rather than the comma-formatted text.
    ordem->setSortRole(Qt::UserRole);
    DBGrid1 = new QTableView(Panel2);
    DBGrid1->setModel(ordem);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The minimum column gets an editor built from regraQtMinima's rule.
    DBGrid1->setItemDelegateForColumn(2, new DelegateNumero(regraQtMinima(), DBGrid1));
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setColumnWidth(1, 380);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // m_ordem holds "<column> ASC" or "<column> DESC". Clicking column 1 gives "1 ASC", a second
    // click gives "1 DESC", and a third gives "1 ASC" again, because only an exact "1 ASC" flips
    // to descending.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        const QString campo = QString::number(coluna);
        const bool desc = m_ordem == campo + QStringLiteral(" ASC");
        m_ordem = campo + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        ordem->sort(coluna, desc ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    auto *filtro = new QHBoxLayout;
    auto *campo = new QVBoxLayout;
    campo->addWidget(new QLabel(QStringLiteral("DIGITE A DESCRIÇÃO DO PRODUTO"), Panel2));
    campo->addWidget(Edit1);
    filtro->addLayout(campo, 1);
    auto *linhas = new QVBoxLayout;
    linhas->addWidget(new QLabel(QStringLiteral("LINHAS"), Panel2));
    linhas->addWidget(edtLinhas);
    filtro->addLayout(linhas);
    filtro->addWidget(cbEstoque, 0, Qt::AlignBottom);
    auto *l = new QVBoxLayout(Panel2);
    l->addLayout(filtro);
    l->addWidget(DBGrid1, 1);
    // Until the first search every product is shown.
    modelo->setTabela(todasQtMinima(bancoDados()));
    // The selection model exists only after setModel, so this connection has to come after it. The
    // row being left is mapped to the source before it is written.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &anterior) {
                if (anterior.isValid())
                    gravaLinha(ordem->mapToSource(anterior).row());
            });
}

bool TfrmEdicaoQtMinima::gravaLinha(int linha)
{
    // No pending value counts as success, so leaving an untouched row never blocks anything.
    const auto digitado = modelo->pendente(linha);
    if (!digitado)
        return true;
    try {
        gravaQtMinima(bancoDados(), modelo->codigo(linha), *digitado);
    } catch (const Recusa &r) {
        r.mostra();
        return false;
    }
    // The pending value is removed only after a successful write, so a refused value stays and is
    // tried again the next time the row is left.
    modelo->gravado(linha);
    return true;
}

void TfrmEdicaoQtMinima::Edit1Change()
{
    // What was typed is written before the list is read again.
    if (DBGrid1->currentIndex().isValid() && !gravaLinha(ordem->mapToSource(DBGrid1->currentIndex()).row()))
        return;
    // edtLinhas is read with toInt, so an empty field gives 0.
    modelo->setTabela(listaQtMinima(bancoDados(), Edit1->text(), cbEstoque->isChecked(), edtLinhas->text().toInt()));
}

void TfrmEdicaoQtMinima::closeEvent(QCloseEvent *event)
{
    // A typed minimum that cannot be written keeps the window open, with the reason shown.
    // An editor still open in the grid hands its text over as it loses the focus.
    if (QWidget *foco = QApplication::focusWidget(); foco && DBGrid1->isAncestorOf(foco))
        DBGrid1->setFocus();
    if (DBGrid1->currentIndex().isValid()) {
        if (!gravaLinha(ordem->mapToSource(DBGrid1->currentIndex()).row())) {
            // Ignoring the event keeps the window open while the refused value is still pending.
            event->ignore();
            return;
        }
    }
    TfrmModelo::closeEvent(event);
}

bool TfrmEdicaoQtMinima::eventFilter(QObject *objeto, QEvent *evento)
{
    // Down in the search field moves the focus to the grid. Returning true stops the key from
    // reaching the line edit.
    if (objeto == Edit1 && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Down) {
        DBGrid1->setFocus();
        return true;
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UReposicao.cpp"
