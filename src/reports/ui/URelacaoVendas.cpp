#include "URelacaoVendas.h"

#include "Campos.h"
#include "Componentes.h"
#include "PesquisaEmFundo.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmRelacaoVendas::TfrmRelacaoVendas(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmRelacaoVendas"));
    setWindowTitle(QStringLiteral("Relação de Vendas"));
    resize(720, 520);

    auto *filtro = new QGroupBox(QStringLiteral("Filtro:"), Panel1);
    filtro->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1 = new QButtonGroup(filtro);
    auto *opcoes = new QHBoxLayout(filtro);
    const QStringList textos = {QStringLiteral("SOMENTE SERVIÇOS"), QStringLiteral("SOMENTE PRODUTOS"),
                                QStringLiteral("TODOS")};
    for (int i = 0; i < textos.size(); ++i) {
        auto *b = new QRadioButton(textos.at(i), filtro);
        // Button ids are 0, 1 and 2 in the order of the texts; the casts to and from FiltroVendas
        // need the enum's values in this same order.
        RadioGroup1->addButton(b, i);
        opcoes->addWidget(b);
    }
    RadioGroup1->button(int(FiltroVendas::Todos))->setChecked(true);
    criaPeriodo(Panel1, dt1, dt2, QStringLiteral("dt1"), QStringLiteral("dt2"));
    for (CampoData *d : {dt1, dt2})
        d->setMinimumWidth(95);
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar [F5]"), QStringLiteral("btnPesquisar"), Panel1);
    AdvGlowButton1 = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("AdvGlowButton1"), Panel1);
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addWidget(filtro);
    topo->addLayout(rotuloSobreCampos(QStringLiteral("PERÍODO:"), dt1, dt2));
    topo->addStretch(1);
    topo->addWidget(btnPesquisar, 0, Qt::AlignBottom);
    topo->addWidget(AdvGlowButton1, 0, Qt::AlignBottom);

    qryProd = new ModeloLista(
        {{"codprod", "Código"}, {"descricao", "Descrição", 300}, {"qt", "Qtde"}, {"vlliq", "Valor", 90}}, this);
    qryCli = new ModeloLista({{"codcli", "Código"}, {"cliente", "Cliente", 300}, {"vlliq", "Valor", 90}}, this);
    qryFunc = new ModeloLista({{"codfunc", "Código"}, {"nome", "Funcionário", 300}, {"vlliq", "Total", 90}}, this);
    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Builds one tab and hands back its grid and print button through the reference parameters;
    // each total label is appended to lblTotal, so the list follows the tab order Produto,
    // Clientes, Funcionários.
    const auto aba = [this](const QString &titulo, ModeloLista *modelo, const QString &grade, const QString &botao,
                            QTableView *&view, QPushButton *&imprimir) {
        auto *pagina = new QWidget(PageControl1);
        view = gradeDaLista(pagina, modelo, grade);
        imprimir = botaoDaBarra(QStringLiteral("Imprimir [F3]"), botao, pagina);
        auto *rotulo = new QLabel(QStringLiteral("Total:"), pagina);
        poeNegrito(rotulo);
        // All three labels share the object name lblTotal; code reaches them through the lblTotal
        // list, not by name.
        auto *valor = rotuloNomeado(pagina, QStringLiteral("lblTotal"));
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setMinimumWidth(130);
        poeNegrito(valor);
        lblTotal.append(valor);
        auto *rodape = new QHBoxLayout;
        rodape->addWidget(imprimir);
        rodape->addStretch(1);
        rodape->addWidget(rotulo);
        rodape->addWidget(valor);
        auto *l = new QVBoxLayout(pagina);
        l->addWidget(view, 1);
        l->addLayout(rodape);
        PageControl1->addTab(pagina, titulo);
    };
    aba(QStringLiteral("Produto"), qryProd, QStringLiteral("DBGrid1"), QStringLiteral("AdvGlowButton2"), DBGrid1,
        AdvGlowButton2);
    aba(QStringLiteral("Clientes"), qryCli, QStringLiteral("DBGrid2"), QStringLiteral("AdvGlowButton3"), DBGrid2,
        AdvGlowButton3);
    aba(QStringLiteral("Funcionários"), qryFunc, QStringLiteral("DBGrid3"), QStringLiteral("AdvGlowButton4"), DBGrid3,
        AdvGlowButton4);
    auto *corpo = new QVBoxLayout(Panel2);
    corpo->addWidget(PageControl1);

    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmRelacaoVendas::AdvGlowButton5Click);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &QDialog::close);
    // The filter runs the search as soon as it changes; the bool result is dropped.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { AdvGlowButton5Click(); });
    connect(AdvGlowButton2, &QPushButton::clicked, this, [this] { imprime(ListaVendas::Produtos); });
    connect(AdvGlowButton3, &QPushButton::clicked, this, [this] { imprime(ListaVendas::Clientes); });
    connect(AdvGlowButton4, &QPushButton::clicked, this, [this] { imprime(ListaVendas::Funcionarios); });

    const QDate hoje = QDate::currentDate();
    dt1->setData(hoje.addDays(-90));
    dt2->setData(hoje);
    AdvGlowButton5Click();
}

bool TfrmRelacaoVendas::AdvGlowButton5Click()
{
    ConsultaVendas c;
    // A bad period returns false before any read, leaving the lists and totals as they were.
    if (!lePeriodo(dt1, dt2, c.de, c.ate))
        return false;
    c.filtro = FiltroVendas(RadioGroup1->checkedId());
    // A long period of a large shop takes seconds: read apart, with "Cancelar" (the lists shown
    // before stay, and nothing is printed).
    struct Vendas {
        Tabela clientes, funcionarios, produtos;
        Money total;
    };
    const std::optional<Vendas> lidas =
        leComCancelar<Vendas>(this, QStringLiteral("Lendo as vendas do período..."), [c](Database &db) {
            // The filter and period are captured by value, and all four results come from this one
            // call, so the lists and the total always describe the same period and filter.
            return Vendas{vendasPorCliente(db, c), vendasPorFuncionario(db, c), vendasPorProduto(db, c), totalVendas(db, c)};
        });
    if (!lidas)
        return false;
    qryCli->setTabela(lidas->clientes);
    qryFunc->setTabela(lidas->funcionarios);
    qryProd->setTabela(lidas->produtos);
    m_total = lidas->total;
    // Every tab shows the same figure from totalVendas, not a sum of its own list.
    for (QLabel *l : lblTotal)
        l->setText(m_total.toCurrency());
    return true;
}

void TfrmRelacaoVendas::imprime(ListaVendas lista)
{
    // The search runs again with the current period and filter, so the printout matches what the
    // fields say at that moment.
    if (!AdvGlowButton5Click())
        return;
    // int(lista) indexes this array, so ListaVendas must number Produtos, Clientes and
    // Funcionarios as 0, 1 and 2 in this order.
    const ModeloLista *modelos[] = {qryProd, qryCli, qryFunc};
    const Tabela linhas = modelos[int(lista)]->tabela();
    // The period goes into the heading as the date text typed, with the user and the moment of
    // printing.
    const CabecalhoVendas cabecalho{dt1->text(), dt2->text(), sessao().UsuarioLogado, QDateTime::currentDateTime()};
    visualizaRelatorio(
        [&](PageReport::Destination *destino) { return listagemVendas(lista, linhas, cabecalho, destino); }, this);
}

#include "moc_URelacaoVendas.cpp"
