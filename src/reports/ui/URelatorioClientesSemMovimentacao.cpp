/*
 * Lists customers without movement and shows one at a time in a detail tab. The Listagem tab holds
 * the period fields, the search button and the grid. The Detalhes tab holds a FichaCliente that
 * follows the grid's current row. A search replaces the list and selects its first row, which
 * fills the sheet through the row-change connection; Anterior and Próximo step the grid and so
 * move the sheet too. Printing passes the list as shown to relatorioSemMovimentacao.
 */
#include "URelatorioClientesSemMovimentacao.h"

#include "Campos.h"
#include "ClientesRelatorios.h"
#include "Componentes.h"
#include "Prompts.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmRelatorioClientesSemMovimentacao::TfrmRelatorioClientesSemMovimentacao(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmRelatorioClientesSemMovimentacao"));
    setWindowTitle(QStringLiteral("Relatório de Clientes sem Movimentação"));
    resize(900, 560);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    btnAnterior = botaoDaBarra(QStringLiteral("Anterior"), QStringLiteral("btnAnterior"), Panel1);
    btnProximo = botaoDaBarra(QStringLiteral("Próximo"), QStringLiteral("btnProximo"), Panel1);
    SpeedButton2 = botaoDaBarra(QStringLiteral("Imprimir"), QStringLiteral("SpeedButton2"), Panel1);
    poeNaBarra({btnAnterior, btnProximo, SpeedButton2, btnSair});

    PageControl1 = new QTabWidget(Panel2);
    auto *paginaDetalhes = new QWidget(PageControl1);
    // Each pair is a caption and the column whose value the sheet shows for the current row.
    detalhes =
        std::make_unique<FichaCliente>(paginaDetalhes, QList<FichaCliente::Campo>{{"Código:", "codcli"},
                                                                                  {"Cliente:", "cliente"},
                                                                                  {"Endereço:", "endereco"},
                                                                                  {"Bairro:", "bairro"},
                                                                                  {"Cidade:", "cidade"},
                                                                                  {"UF", "uf"},
                                                                                  {"Cep:", "cep"},
                                                                                  {"Cpf:", "cpf"},
                                                                                  {"Telefone1:", "tel1"},
                                                                                  {"Telefone2:", "tel2"},
                                                                                  {"Telefone3:", "tel3"},
                                                                                  {"Dt.Cadastro:", "dtcadastro"},
                                                                                  {"Dt.Nascimento:", "dtnascimento"},
                                                                                  {"Dt.Últ.Visita:", "dtultvisita"}});
    PageControl1->addTab(paginaDetalhes, QStringLiteral("Detalhes"));
    auto *listagem = new QWidget(PageControl1);
    SpeedButton1 = botaoDaBarra(QStringLiteral("Pesquisa"), QStringLiteral("SpeedButton1"), listagem);
    criaPeriodo(listagem, MaskEdit1, MaskEdit2, QStringLiteral("MaskEdit1"), QStringLiteral("MaskEdit2"));
    qryClientesSemMovimentacao = new ModeloLista({{"dtultvisita", "Dt.Últ.Visita"},
                                                  {"dtprimeiroservico", "1º Serviço"},
                                                  {"codcli", "Código", 80},
                                                  {"cliente", "Cliente", 300},
                                                  {"endereco", "Endereço", 300},
                                                  {"bairro", "Bairro"},
                                                  {"cidade", "Cidade"},
                                                  {"uf", "UF"},
                                                  {"cep", "CEP"},
                                                  {"tel1", "Telefone1"},
                                                  {"tel2", "Telefone2"},
                                                  {"tel3", "Telefone3"}},
                                                 this);
    DBGrid1 = gradeDaLista(listagem, qryClientesSemMovimentacao, QStringLiteral("DBGrid1"));
    DBGrid1->setItemDelegate(new DelegateListrado(DBGrid1));
    auto *filtro = new QHBoxLayout;
    filtro->addLayout(rotuloSobreCampos(QStringLiteral("Digite um intervalo de datas:"), MaskEdit1, MaskEdit2));
    filtro->addWidget(SpeedButton1, 0, Qt::AlignBottom);
    filtro->addStretch(1);
    auto *l = new QVBoxLayout(listagem);
    l->addLayout(filtro);
    l->addWidget(DBGrid1, 1);
    PageControl1->addTab(listagem, QStringLiteral("Listagem"));
    (new QVBoxLayout(Panel2))->addWidget(PageControl1);

    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    // Steps the grid's current row one place back or forward; the row-change connection then
    // updates the sheet.
    connect(btnAnterior, &QPushButton::clicked, this, [this] { moveNaLista(DBGrid1, -1); });
    connect(btnProximo, &QPushButton::clicked, this, [this] { moveNaLista(DBGrid1, 1); });
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmRelatorioClientesSemMovimentacao::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TfrmRelatorioClientesSemMovimentacao::SpeedButton2Click);
    // Index 0 is Detalhes, the first tab added, so a double-click opens the sheet of the row
    // clicked.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { PageControl1->setCurrentIndex(0); });
    // The selection model exists only once gradeDaLista has set the model on the grid, so this
    // connection must come after it.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) { detalhes->mostra(qryClientesSemMovimentacao, atual.row()); });
    connect(qryClientesSemMovimentacao, &QAbstractItemModel::modelReset, this,
            [this] { detalhes->mostra(qryClientesSemMovimentacao, -1); });
}

// The unique_ptr destroys the detail sheet with the window.
TfrmRelatorioClientesSemMovimentacao::~TfrmRelatorioClientesSemMovimentacao() = default;

bool TfrmRelatorioClientesSemMovimentacao::SpeedButton1Click()
{
    QDate de, ate;
    // With either field empty, de and ate stay null QDates and are passed on as they are; the
    // message says this lists customers without movement for more than 90 days.
    if (MaskEdit1->vazio() || MaskEdit2->vazio()) {
        prompts().info(
            QStringLiteral("Um dos campos de data não está preenchido, então irei mostrar dos sem movimentação"
                           " há mais de 90 dias"),
            QStringLiteral("Atenção"));
    } else if (!lePeriodo(MaskEdit1, MaskEdit2, de, ate)) {
        // Both fields filled but not a valid period: false, and the list stays as it was.
        return false;
    }
    qryClientesSemMovimentacao->setTabela(clientesSemMovimentacao(bancoDados(), de, ate));
    // Selecting the first row fills the detail sheet; an empty list leaves nothing selected and
    // the sheet on row -1.
    if (qryClientesSemMovimentacao->rowCount() > 0)
        DBGrid1->setCurrentIndex(qryClientesSemMovimentacao->index(0, 0));
    return true;
}

void TfrmRelatorioClientesSemMovimentacao::SpeedButton2Click()
{
    // The rows are copied out of the model, and the report callable refers to the copy by
    // reference.
    const Tabela clientes = qryClientesSemMovimentacao->tabela();
    visualizaRelatorio([&](PageReport::Destination *destino) { return relatorioSemMovimentacao(clientes, destino); },
                       this);
}

#include "moc_URelatorioClientesSemMovimentacao.cpp"
