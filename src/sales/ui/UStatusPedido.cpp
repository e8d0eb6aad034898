/*
 * Lists orders by invoicing period, customer text and a status filter, paints each row by how far
 * it has been released, and offers a context menu that releases the current order for picking or
 * for delivery. The constructor builds the filter bar and the grid, then runs the first search.
 * After that, any change of filter, customer text or complete date runs btnPesquisarClick again,
 * which replaces qryPedidos' table with the result of pedidosStatus. Each release action checks
 * the current row's release columns, asks for confirmation and writes the release. It then calls
 * recarrega, which searches again and puts the cursor back on the same order number; a Recusa is
 * shown and leaves the list untouched.
 */
#include "UStatusPedido.h"

#include "Campos.h"
#include "Componentes.h"
#include "DataBr.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"
#include "StatusPedido.h"
#include "VendasCampos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Rows painted by their release state, white text; the current row keeps the usual selection.
class DelegateStatusPedido : public QStyledItemDelegate {
public:
    DelegateStatusPedido(ModeloLista *modelo, QObject *pai) : QStyledItemDelegate(pai), m_modelo(modelo) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The raw value under Qt::UserRole decides the text: a non-null date-time is shown as
        // day/month/year with hours, minutes and seconds, whatever the default display text was.
        const QVariant v = index.data(Qt::UserRole);
        if (v.typeId() == QMetaType::QDateTime && !v.isNull())
            option->text = v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        // Selected rows return here, so they keep the style's selection colors and never get the
        // status color or white text.
        if (option->state & QStyle::State_Selected)
            return;
        // The color comes from the row's liberadoem and entrega columns, read by name from the
        // model rather than from this cell. That is why the delegate holds the model and not just
        // the index.
        option->backgroundBrush = corStatusPedido(m_modelo->valor(index.row(), QStringLiteral("liberadoem")),
                                                  m_modelo->valor(index.row(), QStringLiteral("entrega")));
        option->palette.setColor(QPalette::Text, Qt::white);
    }

private:
    // Not owned: the model belongs to the window, which outlives the grid that owns this delegate.
    ModeloLista *m_modelo;
};

} // namespace

TfrmStatusPedido::TfrmStatusPedido(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmStatusPedido"));
    setWindowTitle(QStringLiteral("Status do Pedido"));
    resize(1100, 560);
    // dt1 and dt2 are set by this call; the grid below places them.
    criaPeriodo(Panel1, dt1, dt2, QStringLiteral("dt1"), QStringLiteral("dt2"));
    Edit1 = campoNomeado(Panel1, QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(240);
    FixaMaiusculas(Edit1);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The entries' order must match FiltroStatusPedido, because btnPesquisarClick casts the
    // current index straight to it.
    ComboBox1->addItems(filtrosStatusPedido());
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    btnSair->setToolTip(QStringLiteral("SAIR [ESC]"));
    auto *g = new QGridLayout(Panel1);
    g->setContentsMargins(6, 4, 6, 4);
    g->addWidget(new QLabel(QStringLiteral("PERÍODO FATURAMENTO"), Panel1), 0, 0, 1, 2);
    g->addWidget(dt1, 1, 0);
    g->addWidget(dt2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("DIGITE O CLIENTE"), Panel1), 0, 2);
    g->addWidget(Edit1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("FILTRO"), Panel1), 0, 3);
    g->addWidget(ComboBox1, 1, 3);
    g->addWidget(btnPesquisar, 1, 4);
    // The empty stretching column 5 pushes Sair to the right edge.
    g->setColumnStretch(5, 1);
    g->addWidget(btnSair, 1, 6);

    // liberadoem and entrega are also read by name by the delegate and by both release actions, so
    // these keys can't be renamed here alone.
    qryPedidos = new ModeloLista({{"numped", "PEDIDO", 70},
                                  {"dtpedido", "DATA", 90},
                                  {"nome", "VENDEDOR", 150},
                                  {"codcli", "CÓDIGO", 80},
                                  {"cliente", "CLIENTE", 240},
                                  {"liberadoem", "LIBERADO EM", 140},
                                  {"liberadousur", "LIB. POR", 90},
                                  {"entrega", "ENTREGA EM", 140},
                                  {"entregausur", "ENTR. POR"}},
                                 this);
    DBGrid1 = gradeDaLista(Panel2, qryPedidos, QStringLiteral("DBGrid1"));
    DBGrid1->setItemDelegate(new DelegateStatusPedido(qryPedidos, DBGrid1));
    PopupMenu1 = menuDaGradeVendas(DBGrid1);
    // Both actions work on the grid's current row, not on where the menu was opened.
    PopupMenu1->addAction(QStringLiteral("LIBERAR SEPARAÇÃO"), this, &TfrmStatusPedido::LIBERARPEDIDO1Click);
    PopupMenu1->addAction(QStringLiteral("LIBERAR ENTREGA"), this, &TfrmStatusPedido::LIBERARENTREGA1Click);
    auto *l = new QVBoxLayout(Panel2);
    l->addWidget(DBGrid1);

    // The default period runs from two days before today through today.
    dt1->setData(QDate::currentDate().addDays(-2));
    dt2->setData(QDate::currentDate());
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmStatusPedido::btnPesquisarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    // The combo and the customer text search at once; textChanged runs a search for every
    // character typed.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmStatusPedido::btnPesquisarClick);
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmStatusPedido::btnPesquisarClick);
    // A date typed in full searches again; a half-typed one waits for "Pesquisar".
    for (CampoData *d : {dt1, dt2})
        connect(d, &QLineEdit::editingFinished, this, [this] {
            // Both dates must parse, so finishing one date while the other is half typed leaves
            // the list as it is.
            if (DataBr::tryParse(dt1->text()) && DataBr::tryParse(dt2->text()))
                btnPesquisarClick();
        });
    // The window opens with the default period already listed.
    btnPesquisarClick();
}

void TfrmStatusPedido::btnPesquisarClick()
{
    QDate de, ate;
    // An invalid period leaves the current list in place.
    if (!lePeriodo(dt1, dt2, de, ate))
        return;
    qryPedidos->setTabela(pedidosStatus(bancoDados(), static_cast<FiltroStatusPedido>(ComboBox1->currentIndex()),
                                        Edit1->text(), de, ate));
}

void TfrmStatusPedido::recarrega(qint64 numped)
{
    // The search rebuilds the table and drops the current row. The scan below finds the order by
    // number; if the filters no longer include it, no row is chosen.
    btnPesquisarClick();
    for (int i = 0; i < qryPedidos->rowCount(); ++i)
        if (qryPedidos->valor(i, QStringLiteral("numped")).toLongLong() == numped) {
            DBGrid1->setCurrentIndex(qryPedidos->index(i, 0));
            return;
        }
}

void TfrmStatusPedido::LIBERARPEDIDO1Click()
{
    // Without a current row there is nothing to release.
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid())
        return;
    const int i = atual.row();
    const qint64 numped = qryPedidos->valor(i, QStringLiteral("numped")).toLongLong();
    const QuemLiberaPedido quem{sessao().UsuarioLogado, sessao().CodUsuarioLogado, sessao().PermLiberaSeparacao};
    try {
        // The check runs before the question, so a release that would be refused is never offered
        // for confirmation.
        podeLiberarSeparacao(qryPedidos->valor(i, QStringLiteral("liberadoem")),
                             qryPedidos->valor(i, QStringLiteral("entrega")), quem.PermLiberaSeparacao);
        // Answering no returns before the write and without reloading.
        if (!prompts().question(QStringLiteral("Deseja LIBERAR A SEPARAÇÃO?")))
            return;
        liberaSeparacao(bancoDados(), numped, quem);
    } catch (const Recusa &r) {
        // A refusal from either the check or the write is shown and the list is not reloaded.
        r.mostra();
        return;
    }
    // The reload shows the new release time and color, with the same order still current.
    recarrega(numped);
}

void TfrmStatusPedido::LIBERARENTREGA1Click()
{
    // Same flow as releasing for picking, with the delivery check and write.
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid())
        return;
    const int i = atual.row();
    const qint64 numped = qryPedidos->valor(i, QStringLiteral("numped")).toLongLong();
    try {
        podeLiberarEntrega(qryPedidos->valor(i, QStringLiteral("liberadoem")),
                           qryPedidos->valor(i, QStringLiteral("entrega")));
        if (!prompts().question(QStringLiteral("Deseja LIBERAR ENTREGA?")))
            return;
        liberaEntrega(bancoDados(), numped,
                      {sessao().UsuarioLogado, sessao().CodUsuarioLogado, sessao().PermLiberaSeparacao});
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    recarrega(numped);
}

#include "moc_UStatusPedido.cpp"
