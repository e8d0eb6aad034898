/*
 * Lets the user pick a technician, list that technician's pending service orders, and print them
 * as a report. TfrmRelPendencias lists technicians from tecnicosComOS, filtered by the typed name.
 * Enter or a double-click on that list opens a modal TfrmListaPendencias with the row's code and
 * name. That dialog keeps the technician fixed and replaces its whole table on every search,
 * filtering by customer text, date period and warranty type. Printing sends the current table,
 * plus a header built from the same controls, to the report preview.
 */
#include "URelPendencias.h"

#include "Campos.h"
#include "Componentes.h"
#include "ExtratoAparelhos.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The delay column as "03" and "-03".
class DelegateAtraso : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The locale argument is ignored, so the delay text comes from textoAtraso alone and is the
    // same in every locale.
    QString displayText(const QVariant &value, const QLocale &) const override { return textoAtraso(value); }
};

} // namespace

TfrmRelPendencias::TfrmRelPendencias(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmRelPendencias"));
    setWindowTitle(QStringLiteral("Relatório de Pendências"));
    resize(520, 440);
    Edit1 = campoNomeado(Panel1, QStringLiteral("Edit1"));
    FixaMaiusculas(Edit1);
    DestacaFoco(Edit1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    auto *busca = new QVBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Digite o nome do técnico responsável:"), Panel1));
    busca->addWidget(Edit1);
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addLayout(busca, 1);
    topo->addWidget(btnSair);
    qryLista = new ModeloLista({{"codfunc", "Código", 70}, {"nome", "Nome", 300}}, this);
    DBGrid1 = gradeDaLista(Panel2, qryLista, QStringLiteral("DBGrid1"));
    // The filter lets Enter on the grid open the technician's list, the same as a double-click
    // does.
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmRelPendencias::abreLista);
    (new QVBoxLayout(Panel2))->addWidget(DBGrid1);
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmRelPendencias::pesquisa);
    // Runs once so the grid is filled before the user types anything.
    pesquisa();
}

void TfrmRelPendencias::pesquisa()
{
    // Each keystroke rebuilds the whole table from the database, with no delay or batching between
    // keystrokes.
    qryLista->setTabela(tecnicosComOS(bancoDados(), Edit1->text()));
}

bool TfrmRelPendencias::eventFilter(QObject *obj, QEvent *event)
{
    // Returning true consumes Enter, so the grid's own key handling and the base filter never see
    // it.
    if (obj == DBGrid1 && teclaEnter(event)) {
        abreLista();
        return true;
    }
    return TfrmModelo::eventFilter(obj, event);
}

void TfrmRelPendencias::abreLista()
{
    // With no current row, as on an empty list, nothing opens.
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    // The dialog lives on the stack and is destroyed when exec returns. The technician list is not
    // refreshed afterwards.
    TfrmListaPendencias lista(qryLista->valor(i.row(), QStringLiteral("codfunc")).toLongLong(),
                              qryLista->valor(i.row(), QStringLiteral("nome")).toString(), this);
    lista.exec();
}

TfrmListaPendencias::TfrmListaPendencias(qint64 codfunc, const QString &nome, QWidget *parent)
    : TfrmModelo(parent), m_codfunc(codfunc), m_nome(nome)
{
    setObjectName(QStringLiteral("frmListaPendencias"));
    setWindowTitle(QStringLiteral("Relação de Pendências"));
    resize(1100, 560);
    lblTecnico = new QLabel(nome, Panel1);
    lblTecnico->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    Edit1 = campoNomeado(Panel1, QStringLiteral("Edit1"));
    FixaMaiusculas(Edit1);
    DestacaFoco(Edit1);
    criaPeriodo(Panel1, D1, D2, QStringLiteral("D1"), QStringLiteral("D2"));
    auto *caixa = new QGroupBox(QStringLiteral("Tipo de Garantia:"), Panel1);
    rgGarantia = new QButtonGroup(caixa);
    auto *lg = new QHBoxLayout(caixa);
    // Each button's id is the enum's int value, so pesquisa can turn checkedId straight back into
    // a TipoGarantia.
    for (TipoGarantia t : {TipoGarantia::EmGarantia, TipoGarantia::ForaDeGarantia, TipoGarantia::Todos}) {
        auto *b = new QRadioButton(rotuloGarantia(t), caixa);
        rgGarantia->addButton(b, int(t));
        lg->addWidget(b);
    }
    SpeedButton1 = botaoDaBarra(QStringLiteral("Imprimir"), QStringLiteral("SpeedButton1"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmListaPendencias::SpeedButton1Click);
    auto *tecnico = new QHBoxLayout;
    tecnico->addWidget(new QLabel(QStringLiteral("Técnico:"), Panel1));
    tecnico->addWidget(lblTecnico, 1);
    auto *cliente = new QVBoxLayout;
    cliente->addLayout(tecnico);
    cliente->addWidget(new QLabel(QStringLiteral("Digite o nome do cliente:"), Panel1));
    cliente->addWidget(Edit1);
    auto *datas = new QHBoxLayout;
    datas->addWidget(D1);
    datas->addWidget(new QLabel(QStringLiteral("a"), Panel1));
    datas->addWidget(D2);
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addLayout(cliente, 1);
    topo->addLayout(datas);
    topo->addWidget(caixa);
    topo->addWidget(SpeedButton1);
    topo->addWidget(btnSair);

    qryPendencias = new ModeloLista({{"dtpedido", "Data", 80},
                                     {"dtprevisao", "Previsão", 80},
                                     {"atraso", "Atraso", 50},
                                     {"numped", "OS", 60},
                                     {"status", "Status", 230},
                                     {"GARANTIA", "Garantia", 120},
                                     {"numeroserie", "Nº Série", 110},
                                     {"marca", "Marca", 100},
                                     {"modelo", "Modelo", 110},
                                     {"aparelho", "Aparelho", 110}},
                                    this);
    DBGrid1 = gradeDaLista(Panel2, qryPendencias, QStringLiteral("DBGrid1"));
    // Column 2 is "atraso" in the column list above.
    DBGrid1->setItemDelegateForColumn(2, new DelegateAtraso(DBGrid1));
    lblQuantidade = rotuloNomeado(Panel2, QStringLiteral("lblQuantidade"));
    lblQuantidade->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    lblCliente = rotuloNomeado(Panel2, QStringLiteral("lblCliente"));
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Quantidade:"), Panel2));
    rodape->addWidget(lblQuantidade);
    rodape->addSpacing(40);
    rodape->addWidget(new QLabel(QStringLiteral("Cliente:"), Panel2));
    rodape->addWidget(lblCliente, 1);
    auto *lp = new QVBoxLayout(Panel2);
    lp->addWidget(DBGrid1, 1);
    lp->addLayout(rodape);
    // "cliente" is not one of the grid's columns, so it is read from the row's data here. The
    // label follows the current row and also refreshes on modelReset, which fires whenever
    // pesquisa swaps the table.
    auto mostraCliente = [this] {
        const QModelIndex i = DBGrid1->currentIndex();
        lblCliente->setText(i.isValid() ? qryPendencias->valor(i.row(), QStringLiteral("cliente")).toString() : QString());
    };
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, mostraCliente);
    connect(qryPendencias, &QAbstractItemModel::modelReset, this, mostraCliente);

    // The default period runs from 30 days before today through today.
    D1->setData(QDate::currentDate().addDays(-30));
    D2->setData(QDate::currentDate());
    rgGarantia->button(int(TipoGarantia::Todos))->setChecked(true);
    D1->installEventFilter(this);
    D2->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmListaPendencias::pesquisa);
    connect(rgGarantia, &QButtonGroup::idClicked, this, &TfrmListaPendencias::pesquisa);
    pesquisa();
}

bool TfrmListaPendencias::eventFilter(QObject *obj, QEvent *event)
{
    // Leaving a date re-runs the list.
    if ((obj == D1 || obj == D2) && saidaDoCampo(event))
        pesquisa();
    return TfrmModelo::eventFilter(obj, event);
}

bool TfrmListaPendencias::pesquisa()
{
    QDate de, ate;
    // If the period doesn't read as valid, the table and count stay as they were. The false result
    // lets SpeedButton1Click stop before printing.
    if (!lePeriodo(D1, D2, de, ate))
        return false;
    qryPendencias->setTabela(
        pendenciasTecnico(bancoDados(), m_codfunc, TipoGarantia(rgGarantia->checkedId()), Edit1->text(), de, ate, QDate::currentDate()));
    // The count is padded to at least two digits: 7 rows show "07", and 123 rows show "123".
    lblQuantidade->setText(QStringLiteral("%1").arg(qryPendencias->rowCount(), 2, 10, QLatin1Char('0')));
    return true;
}

void TfrmListaPendencias::SpeedButton1Click()
{
    // The report always covers every customer.
    if (Edit1->text().isEmpty()) {
        if (!pesquisa())
            return;
    } else {
        Edit1->clear();
    }
    QDate de, ate;
    // This check also covers the clearing branch, whose pesquisa result isn't seen here.
    if (!lePeriodo(D1, D2, de, ate))
        return;
    // The header takes the date fields' raw text, not the parsed de and ate, while the table holds
    // what the last search produced.
    const Tabela lista = qryPendencias->tabela();
    const CabecalhoPendencias cabecalho{m_nome, D1->text(), D2->text(), TipoGarantia(rgGarantia->checkedId())};
    visualizaRelatorio([&](PageReport::Destination *destino) { return relatorioPendencias(lista, cabecalho, destino); },
                       this);
}

#include "moc_URelPendencias.cpp"
