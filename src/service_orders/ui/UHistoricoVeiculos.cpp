/*
 * Searches vehicles by the typed text and shows the order items of the chosen vehicle. Each text
 * change reruns historicoVeiculos into the upper grid, selects its first row and refills the lower
 * grid through itensDaLinha. itensDaLinha also runs whenever the upper grid's current row changes.
 */
#include "UHistoricoVeiculos.h"

#include "Campos.h"
#include "MarcasAparelhos.h"
#include "Sessao.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmHistoricoVeiculos::TfrmHistoricoVeiculos(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmHistoricoVeiculos"));
    setWindowTitle(QStringLiteral("Histórico de Veículos"));
    resize(900, 620);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    Edit1 = campoNomeado(Panel1, QStringLiteral("Edit1"));
    FixaMaiusculas(Edit1);
    DestacaFoco(Edit1);
    auto *barra = new QVBoxLayout(Panel1);
    barra->setContentsMargins(6, 4, 6, 4);
    barra->addWidget(new QLabel(QStringLiteral("DIGITE A PLACA, MARCA, MODELO, NUMERO PEDIDO:"), Panel1));
    auto *linha = new QHBoxLayout;
    linha->addWidget(Edit1, 1);
    linha->addWidget(btnSair);
    barra->addLayout(linha);
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);

    qryVeiculos = new ModeloLista({{"placa", "PLACA", 100}, {"modelo", "MODELO", 200}, {"marca", "MARCA", 160}, {"qtde", "QTDE", 60}},
                                  this);
    qryItens = new ModeloLista({{"dtpedido", "DATA", 90},
                                {"numped", "PEDIDO", 80},
                                {"descricao", "PRODUTO / SERVIÇO", 320},
                                {"qt", "QTDE", 60},
                                {"cliente", "CLIENTE", 200}},
                               this);
    DBGrid1 = gradeDaLista(Panel2, qryVeiculos, QStringLiteral("DBGrid1"));
    DBGrid2 = gradeDaLista(Panel2, qryItens, QStringLiteral("DBGrid2"));
    auto *faixa = new QLabel(QStringLiteral("HISTÓRICO"), Panel2);
    faixa->setStyleSheet(QStringLiteral("background: navy; color: white; font-weight: bold; padding: 3px;"));
    auto *l = new QVBoxLayout(Panel2);
    l->addWidget(DBGrid1, 1);
    l->addWidget(faixa);
    l->addWidget(DBGrid2, 1);
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmHistoricoVeiculos::pesquisa);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmHistoricoVeiculos::itensDaLinha);
    // Runs once with the field empty, so the window opens with the list already filled.
    pesquisa();
}

void TfrmHistoricoVeiculos::pesquisa()
{
    qryVeiculos->setTabela(historicoVeiculos(bancoDados(), Edit1->text()));
    // Selecting row 0 makes the items grid follow the first vehicle found.
    if (qryVeiculos->rowCount() > 0)
        DBGrid1->setCurrentIndex(qryVeiculos->index(0, 0));
    // The direct call covers results where no row becomes current, so the items grid is still
    // cleared or refilled.
    itensDaLinha();
}

// Loads the items of the current vehicle by its plate, model and brand. With no current row the
// items grid is emptied.
void TfrmHistoricoVeiculos::itensDaLinha()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid()) {
        qryItens->setTabela(Tabela());
        return;
    }
    qryItens->setTabela(itensDoVeiculo(bancoDados(), qryVeiculos->valor(i.row(), QStringLiteral("placa")),
                                       qryVeiculos->valor(i.row(), QStringLiteral("modelo")),
                                       qryVeiculos->valor(i.row(), QStringLiteral("marca"))));
}

#include "moc_UHistoricoVeiculos.cpp"
