/*
 * Builds two vehicle windows for service orders. The first is a picker of the customer's earlier
 * vehicles, filtered by the typed text, which returns the chosen line's plate, make, model and
 * year. The second is a history window with two grids: each change of the current line in the
 * orders grid reloads the items grid from the database for that order. abreHistoricoVeiculo is the
 * entry point to the history; it builds the window, fills it with mostraPlaca and runs it modally.
 * A delegate local to this file paints the history's service lines yellow.
 */
#include "UVeiculoOS.h"

#include "Campos.h"
#include "Componentes.h"
#include "Sessao.h"
#include "TextHelpers.h"
#include "VeiculoOS.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Service lines (yellow) below the selected line (white, bold) of the history's items.
class DelegateHistorico : public DelegateLinhaSelecionada {
public:
    using DelegateLinhaSelecionada::DelegateLinhaSelecionada;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base style is applied first so a selected line keeps its own look. Only unselected
        // lines whose "servico" column holds exactly "S" get yellow; any other value, empty
        // included, keeps the base background.
        DelegateLinhaSelecionada::initStyleOption(option, index);
        // In this file the delegate is only installed on the items grid, which is built over a
        // ModeloLista, and this cast depends on that.
        const auto *modelo = static_cast<const ModeloLista *>(index.model());
        if (!(option->state & QStyle::State_Selected) &&
            modelo->valor(index.row(), QStringLiteral("servico")).toString() == QLatin1String("S"))
            option->backgroundBrush = QColor(Qt::yellow);
    }
};

} // namespace

TfrmLocalizarVeiculo::TfrmLocalizarVeiculo(qint64 codcli, QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("DIGITE A PLACA"), QStringLiteral("Sair [ESC]"),
                  {{"placa", "PLACA", 90}, {"marca", "MARCA", 150}, {"modelo", "MODELO", 180}, {"ano", "ANO", 60}},
                  QStringLiteral("ano")),
      m_codcli(codcli)
{
    setObjectName(QStringLiteral("frmLocalizarVeiculo"));
    setWindowTitle(QStringLiteral("LOCALIZAR VEÍCULO"));
    DBGrid1->setItemDelegate(new DelegateLinhaSelecionada(DBGrid1));
    filtroChange();
}

// Returns nothing while no line is chosen. Otherwise the four columns are read from the list at
// the chosen row, under the same key names the grid uses.
std::optional<Row> TfrmLocalizarVeiculo::veiculoEscolhido() const
{
    if (!linhaEscolhida())
        return std::nullopt;
    Row r;
    for (const QString &c : {QStringLiteral("placa"), QStringLiteral("marca"), QStringLiteral("modelo"), QStringLiteral("ano")})
        r.set(c, lista->valor(*linhaEscolhida(), c));
    return r;
}

Tabela TfrmLocalizarVeiculo::leLista(const QString &texto)
{
    // The base chooser passes the filter text in here. The query is bound to m_codcli, so only
    // this customer's vehicles can appear.
    return veiculosDoCliente(bancoDados(), m_codcli, texto);
}

bool TfrmLocalizarVeiculo::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter in the filter picks the line the grid stands on.
    if (objeto == edtFiltro && teclaEnter(evento)) {
        // Enter in the filter goes through the same handler as a double click on the grid.
        // Returning true consumes the key, so the filter never receives it.
        DBGrid1DblClick();
        return true;
    }
    return TfrmEscolha::eventFilter(objeto, evento);
}

TfrmHistorico::TfrmHistorico(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmHistorico"));
    setWindowTitle(QStringLiteral("Histórico Veículo"));
    resize(1000, 600);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnSair});
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);

    lblPlaca = new QLabel(Panel2);
    lblChassi = new QLabel(Panel2);
    // Both value labels are plain text, bold and larger. Plate and chassis text read from the
    // database is therefore never taken as rich text.
    for (QLabel *l : {lblPlaca, lblChassi}) {
        l->setTextFormat(Qt::PlainText);
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(12);
        l->setFont(f);
    }
    qryLista = new ModeloLista({{"dtpedido", "DATA", 80},
                                {"HrPedido", "HORA", 70},
                                {"numped", "OS/PEDIDO", 80},
                                {"codcli", "CÓDIGO", 60},
                                {"cliente", "CLIENTE", 200},
                                {"kilometragem", "KM", 70},
                                {"nome", "ATENDENTE", 130},
                                {"Cor", "COR", 80},
                                {"modelo", "MODELO", 120},
                                {"ano", "ANO", 50},
                                {"Marca", "FABRICANTE", 100}},
                               this);
    qryItens = new ModeloLista({{"codprod", "CÓDIGO", 70},
                                {"descricao", "DESCRIÇÃO", 380},
                                {"und", "UND", 50},
                                {"qt", "QTDE.", 70},
                                {"total", "TOTAL", 90}},
                               this);
    DBGrid1 = gradeDaLista(Panel2, qryLista);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid2 = gradeDaLista(Panel2, qryItens);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setItemDelegate(new DelegateHistorico(DBGrid2));
    // Column 4 is "total". A column delegate replaces the row delegate for that column, so the
    // value delegate draws it.
    DBGrid2->setItemDelegateForColumn(4, new DelegateValor(true, DBGrid2));
    // Every change of the current order line reloads the items. The connection relies on the grid
    // already having its model and selection model from gradeDaLista.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmHistorico::itensDaLinha);

    auto *l = new QVBoxLayout(Panel2);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("PLACA"), Panel2));
    topo->addWidget(lblPlaca);
    topo->addSpacing(30);
    topo->addWidget(new QLabel(QStringLiteral("CHASSI"), Panel2));
    topo->addWidget(lblChassi);
    topo->addStretch();
    l->addLayout(topo);
    // Stretch factors 3 and 2 share the spare height: three fifths go to the orders grid and two
    // fifths to the items.
    l->addWidget(DBGrid1, 3);
    l->addWidget(new QLabel(QStringLiteral("DETALHES DAS PEÇAS E SERVIÇOS"), Panel2));
    l->addWidget(DBGrid2, 2);
}

void TfrmHistorico::mostraPlaca(const QString &placa)
{
    // The first row supplies the plate and chassis labels. Making it current fires
    // currentRowChanged, which loads its items.
    qryLista->setTabela(historicoVeiculo(bancoDados(), placa));
    if (qryLista->rowCount() > 0) {
        lblPlaca->setText(qryLista->valor(0, QStringLiteral("placa")).toString());
        lblChassi->setText(qryLista->valor(0, QStringLiteral("numchassi")).toString());
        DBGrid1->setCurrentIndex(qryLista->index(0, 0));
    }
    // Also covers the empty case: with no orders no row change fires, and this call clears the
    // items table through an invalid index.
    itensDaLinha();
}

void TfrmHistorico::itensDaLinha()
{
    // An invalid index means no current order, and the items grid gets an empty table. Otherwise
    // the row's "numped" picks that order's items.
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid()) {
        qryItens->setTabela(Tabela());
        return;
    }
    qryItens->setTabela(itensHistorico(bancoDados(), qryLista->valor(i.row(), QStringLiteral("numped")).toLongLong()));
}

void abreHistoricoVeiculo(const QString &placa, QWidget *owner)
{
    // The digits-only form of the plate must parse to a positive number. Empty text, all zeros or
    // an unparsable value give 0, and no window opens.
    if (SoNumeros(placa).toLongLong() <= 0)
        return;
    // The window lives on the stack and exec blocks until it closes, so it is destroyed when this
    // function returns.
    TfrmHistorico janela(owner);
    janela.mostraPlaca(placa);
    janela.exec();
}

#include "moc_UVeiculoOS.cpp"
