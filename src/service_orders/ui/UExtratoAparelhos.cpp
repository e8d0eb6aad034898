/*
 * Shows every service order of one device, found by its serial number, with a detail footer and a
 * printed statement. Typing in Edit1 reruns extratoAparelhos and replaces the qryOS table. The
 * grid's current row drives the model, brand and device labels, and a click on a cell fills the
 * situation label through mostraSituacaoOS. The constructor seeds the search with the clipboard
 * text.
 */
#include "UExtratoAparelhos.h"

#include "Campos.h"
#include "DelegateServicos.h"
#include "ExtratoAparelhos.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmExtratoAparelhos::TfrmExtratoAparelhos(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmExtratoAparelhos"));
    setWindowTitle(QStringLiteral("Extrato de Aparelhos"));
    resize(1100, 560);
    Edit1 = campoNomeado(Panel1, QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(260);
    FixaMaiusculas(Edit1);
    DestacaFoco(Edit1);
    btnImprimir = botaoDaBarra(QStringLiteral("Imprimir"), QStringLiteral("btnImprimir"), Panel1);
    SpeedButton6 = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("SpeedButton6"), Panel1);
    setBotaoSair(SpeedButton6);
    connect(SpeedButton6, &QPushButton::clicked, this, &QDialog::close);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmExtratoAparelhos::btnImprimirClick);
    auto *busca = new QVBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Digite o Número de Série do Aparelho:"), Panel1));
    busca->addWidget(Edit1);
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addLayout(busca);
    topo->addStretch();
    topo->addWidget(btnImprimir);
    topo->addWidget(SpeedButton6);

    // These are the grid's columns. modelo, marca and aparelho are not among them; the footer
    // reads them by name from the same rows.
    qryOS = new ModeloLista({{"numeroserie", "Serial", 110},
                             {"numped", "OS", 60},
                             {"codcli", "Código Cliente", 90},
                             {"cliente", "Cliente", 200},
                             {"dtpedido", "Dt. Chegada Aparelho", 120},
                             {"dtprevisao", "Dt. Previsão de Entrega", 130},
                             {"dtconclusaoos", "Dt. Conclusão OS", 110},
                             {"diasentrega", "Dias Entrega", 80},
                             {"atraso", "Atraso", 60},
                             {"dtchegadapeca", "Prev. Cheg. Peça", 110},
                             {"dtchegadapecareal", "Dt. Cheg. Peça", 100},
                             {"dtcompraaparelho", "Dt. Compra Aparelho", 120},
                             {"dtfatura", "Dt. Entrega", 90}},
                            this);
    DBGrid1 = gradeDaLista(Panel2, qryOS, QStringLiteral("DBGrid1"));
    DBGrid1->setItemDelegate(new DelegateCorOS(DBGrid1));
    connect(DBGrid1, &QTableView::clicked, this, &TfrmExtratoAparelhos::DBGrid1CellClick);

    auto *rodape = new QWidget(Panel2);
    // Only labels whose valor property is true are drawn maroon and bold. The lambda below sets
    // that property on each footer value label, so the captions keep the default style.
    rodape->setStyleSheet(QStringLiteral("QLabel[valor=\"true\"] { color: maroon; font-weight: bold; }"));
    auto valor = [rodape](const QString &nome) {
        auto *l = rotuloNomeado(rodape, nome);
        l->setProperty("valor", true);
        return l;
    };
    lblModelo = valor(QStringLiteral("lblModelo"));
    lblMarca = valor(QStringLiteral("lblMarca"));
    lblAparelho = valor(QStringLiteral("lblAparelho"));
    Label6 = valor(QStringLiteral("Label6"));
    auto *lr = new QHBoxLayout(rodape);
    auto *fr = new QFormLayout;
    fr->addRow(QStringLiteral("Modelo:"), lblModelo);
    fr->addRow(QStringLiteral("Marca:"), lblMarca);
    fr->addRow(QStringLiteral("Aparelho:"), lblAparelho);
    lr->addLayout(fr);
    lr->addSpacing(40);
    lr->addWidget(new QLabel(QStringLiteral("Situação:"), rodape));
    lr->addWidget(Label6, 1);
    auto *lp = new QVBoxLayout(Panel2);
    lp->addWidget(DBGrid1, 1);
    lp->addWidget(rodape);
    // Fills model, brand and device from the row of the given index, or clears all three when the
    // index is invalid.
    auto mostra = [this](const QModelIndex &atual) {
        const auto v = [&](const char *c) { return atual.isValid() ? qryOS->valor(atual.row(), QString::fromLatin1(c)).toString() : QString(); };
        lblModelo->setText(v("modelo"));
        lblMarca->setText(v("marca"));
        lblAparelho->setText(v("aparelho"));
    };
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, mostra);
    // After a new search resets the model, the footer is redrawn from the grid's current index,
    // which clears it when no row is current. Label6 changes only on a cell click, so it keeps the
    // last situation shown.
    connect(qryOS, &QAbstractItemModel::modelReset, this, [this, mostra] { mostra(DBGrid1->currentIndex()); });

    // This is connected before the clipboard text is set, so setting that text runs the first
    // search.
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmExtratoAparelhos::pesquisa);
    // What was copied elsewhere (a serial from the desk or a spreadsheet) is searched at once;
    // nothing copied leaves the list empty until something is typed.
    Edit1->setText(QApplication::clipboard()->text().trimmed());
}

// Each change of the text replaces the whole list with the orders that extratoAparelhos finds for
// it.
void TfrmExtratoAparelhos::pesquisa()
{
    qryOS->setTabela(extratoAparelhos(bancoDados(), Edit1->text()));
}

void TfrmExtratoAparelhos::DBGrid1CellClick(const QModelIndex &indice)
{
    mostraSituacaoOS(Label6, qryOS, indice);
}

// Prints the orders as they are listed now, together with the first company's row, or an empty Row
// when primeiraEmpresa finds none.
void TfrmExtratoAparelhos::btnImprimirClick()
{
    const Tabela os = qryOS->tabela();
    const Row empresa = primeiraEmpresa(bancoDados()).value_or(Row());
    visualizaRelatorio(
        [&](PageReport::Destination *destino) { return relatorioExtratoAparelhos(os, empresa, destino); }, this);
}

#include "moc_UExtratoAparelhos.cpp"
