/*
 * Lists the parts of warranty service orders, pending and already arrived, and filters them by one
 * of six criteria picked with radio buttons. Each of the two outer tabs holds an item-by-item grid
 * and a per-part summary grid. Four lists are each filled from pecasGarantia, with two flags
 * choosing pending or arrived and items or summary. Text filters re-query on every keystroke,
 * while date filters wait for the Procurar button. The constructor picks the first filter and
 * calls FiltrosClick itself, because checking a button in code emits no click.
 */
#include "UControlePecasPendentes.h"

#include "Campos.h"
#include "Componentes.h"
#include "PainelFiltro.h"
#include "PecasOS.h"
#include "Sessao.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmControlePecasPendentes::TfrmControlePecasPendentes(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmControlePecasPendentes"));
    setWindowTitle(QStringLiteral("Controle de Peças Pendentes"));
    resize(980, 600);
    Label8 = new QLabel(QStringLiteral("Digite:"), Panel1);
    edt = campoNomeado(Panel1, QStringLiteral("edt"));
    FixaMaiusculas(edt);
    DestacaFoco(edt);
    Label9 = new QLabel(Panel1);
    criaPeriodo(Panel1, d1, d2, QStringLiteral("d1"), QStringLiteral("d2"));
    btnProcurar = botaoDaBarra(QStringLiteral("Procurar"), QStringLiteral("btnProcurar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    auto *caixa = new QGroupBox(QStringLiteral("Filtros:"), Panel1);
    Filtros = new QButtonGroup(caixa);
    auto *lf = new QGridLayout(caixa);
    const QStringList nomes = {QStringLiteral("Fornecedor"), QStringLiteral("Cliente"),          QStringLiteral("Peça"),
                               QStringLiteral("Protocolo"),  QStringLiteral("Dt. \"OS\""), QStringLiteral("Dt. Protocolo")};
    for (int i = 0; i < nomes.size(); ++i) {
        auto *b = new QRadioButton(nomes.at(i), caixa);
        // The button id is its index in nomes. FiltroPecas(checkedId()) reads these ids, and the
        // textos table in FiltrosClick is indexed by the same order.
        Filtros->addButton(b, i);
        // This gives two columns of three. For example, i = 4 ("Dt. OS") goes to row 4 % 3 = 1,
        // column 4 / 3 = 1.
        lf->addWidget(b, i % 3, i / 3);
    }
    auto *texto = new QVBoxLayout;
    texto->addWidget(Label8);
    texto->addWidget(edt);
    auto *datas = new QHBoxLayout;
    datas->addWidget(d1);
    datas->addWidget(d2);
    datas->addWidget(btnProcurar);
    auto *periodo = new QVBoxLayout;
    periodo->addWidget(Label9);
    periodo->addLayout(datas);
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addLayout(texto);
    topo->addLayout(periodo);
    topo->addWidget(caixa);
    topo->addStretch();
    topo->addWidget(btnSair);
    edt->setMinimumWidth(300);

    // The pending and arrived item lists share these columns. The summaries keep only part code,
    // description and quantity.
    const QList<ColunaLista> itens = {{"dtpedido", "Dt \"OS\"", 80},
                                      {"codfabricante", "Cód. Fabricante", 110},
                                      {"descricao", "Descrição", 240},
                                      {"qt", "Qtde", 50},
                                      {"numped", "\"OS\"", 60},
                                      {"fantasia", "Fornecedor", 140},
                                      {"protocologarantia", "Protocolo", 80},
                                      {"dtprotocologarantia", "Dt Protocolo", 80},
                                      {"codcli", "Cód. Cliente", 80},
                                      {"cliente", "Cliente", 200}};
    const QList<ColunaLista> resumo = {{"codfabricante", "Cód. Fabricante", 140}, {"descricao", "Descrição", 360}, {"qt", "Qtde", 60}};
    qryPendentes = new ModeloLista(itens, this);
    qryPendentesResumo = new ModeloLista(resumo, this);
    qryAtendidas = new ModeloLista(itens, this);
    qryAtendidasResumo = new ModeloLista(resumo, this);
    PageControl1 = new QTabWidget(Panel2);
    PageControl1->addTab(aba(qryPendentes, qryPendentesResumo, QStringLiteral("Pendentes")), QStringLiteral("Relação de Peças Pendentes"));
    PageControl1->addTab(aba(qryAtendidas, qryAtendidasResumo, QStringLiteral("Atendidas")), QStringLiteral("Relação das Peças Atendidas"));
    (new QVBoxLayout(Panel2))->addWidget(PageControl1);

    connect(Filtros, &QButtonGroup::idClicked, this, &TfrmControlePecasPendentes::FiltrosClick);
    // Typing only queries under a text filter. Under a date filter the text field does not drive
    // the lists.
    connect(edt, &QLineEdit::textChanged, this, [this] {
        if (!filtroDeData())
            atualiza();
    });
    // Under a text filter the lists already follow the typing, so Procurar only queries for the
    // two date filters.
    connect(btnProcurar, &QPushButton::clicked, this, [this] {
        if (filtroDeData())
            atualiza();
    });

    // Both period ends default to today before the first filter is applied.
    d1->setData(QDate::currentDate());
    d2->setData(QDate::currentDate());
    Filtros->button(0)->setChecked(true);
    FiltrosClick(0);
    PageControl1->setCurrentIndex(0);
}

// Builds one outer tab: an analytic page with the item grid and a detail panel for the current
// row, plus a synthetic page showing the summary list.
QWidget *TfrmControlePecasPendentes::aba(ModeloLista *itens, ModeloLista *resumo, const QString &nome)
{
    auto *abas = new QTabWidget(PageControl1);
    auto *analitica = new QWidget(abas);
    QTableView *grade = gradeDaLista(analitica, itens, QStringLiteral("grd") + nome);
    // The current row repeated under the grid, in maroon bold.
    auto *detalhe = new QWidget(analitica);
    detalhe->setStyleSheet(QStringLiteral("QLabel[valor=\"true\"] { color: maroon; font-weight: bold; }"));
    struct Campo {
        const char *titulo, *coluna;
        int lado;
    };
    // lado 0 places the field in the left form column and 1 in the right.
    static const Campo campos[] = {{"Dt. \"OS\":", "dtpedido", 0},      {"Nº \"OS\":", "numped", 0},          {"Cód Fabricante:", "codfabricante", 0},
                                   {"Descrição:", "descricao", 0},        {"Qtde:", "qt", 0},                   {"Cliente:", "cliente", 1},
                                   {"Fornecedor:", "fantasia", 1},        {"Nº Protocolo:", "protocologarantia", 1},
                                   {"Dt. Protocolo:", "dtprotocologarantia", 1}};
    QFormLayout *lados[2] = {new QFormLayout, new QFormLayout};
    QList<std::pair<int, QLabel *>> valores;
    for (const Campo &c : campos) {
        // Each value label gets a name built from the tab name and column, e.g.
        // "lblPendentesnumped".
        auto *v = rotuloNomeado(detalhe, QStringLiteral("lbl%1%2").arg(nome, QString::fromLatin1(c.coluna)));
        v->setProperty("valor", true);
        lados[c.lado]->addRow(QString::fromUtf8(c.titulo), v);
        // Finds the field's column in the item list. For example, "numped" resolves to 4. A column
        // that is absent falls back to 0, the OS date.
        const int coluna = [&] {
            for (int i = 0; i < itens->colunas().size(); ++i)
                if (itens->colunas().at(i).coluna == QLatin1String(c.coluna))
                    return i;
            return 0;
        }();
        valores.append({coluna, v});
    }
    auto *ld = new QHBoxLayout(detalhe);
    ld->addLayout(lados[0]);
    ld->addLayout(lados[1]);
    // Captures copies of the column/label pairs. When there is no valid current row, every label
    // is blanked.
    auto mostra = [itens, valores](const QModelIndex &atual) {
        for (const auto &[coluna, rotulo] : valores)
            rotulo->setText(atual.isValid() ? itens->index(atual.row(), coluna).data().toString() : QString());
    };
    // detalhe is the context object, so the connection ends when the panel is destroyed.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, detalhe, mostra);
    // After the list is reset, the labels are refreshed from the grid's current index. If that
    // index is no longer valid, they are cleared.
    connect(itens, &QAbstractItemModel::modelReset, detalhe, [grade, mostra] { mostra(grade->currentIndex()); });
    auto *la = new QVBoxLayout(analitica);
    la->addWidget(grade, 1);
    la->addWidget(detalhe);
    abas->addTab(analitica, QStringLiteral("Relação Analítica"));
    abas->addTab(gradeDaLista(abas, resumo, QStringLiteral("grdResumo") + nome), QStringLiteral("Relação Sintética"));
    return abas;
}

bool TfrmControlePecasPendentes::filtroDeData() const
{
    // Only the "Dt. OS" and "Dt. Protocolo" filters count as date filters.
    const auto f = FiltroPecas(Filtros->checkedId());
    return f == FiltroPecas::DtOS || f == FiltroPecas::DtProtocolo;
}

void TfrmControlePecasPendentes::FiltrosClick(int filtro)
{
    static const char *textos[] = {"Digite o nome do fornecedor desejado", "Digite o nome do cliente desejado",
                                   "Digite o nome da peça desejada", "Digite o código do protocolo desejado",
                                   "Digite o período da data da \"OS\"", "Digite o período da data do protocolo"};
    // The clicked button is already checked here, so this reflects the new filter.
    const bool data = filtroDeData();
    filtroClicado({Label8, Label9, edt, d1, d2, btnProcurar, Filtros}, QString::fromUtf8(textos[filtro]), data, [this] { atualiza(); });
    // Text filters put the cursor in the search field, ready for typing.
    if (!data)
        edt->setFocus();
}

bool TfrmControlePecasPendentes::atualiza()
{
    ConsultaPecas c;
    c.filtro = FiltroPecas(Filtros->checkedId());
    if (filtroDeData()) {
        // An unreadable period returns before any list is touched, so all four lists keep matching
        // the same previous query.
        if (!lePeriodo(d1, d2, c.de, c.ate))
            return false;
    } else {
        // Under a text filter the period is left unset, and under a date filter the text is left
        // empty.
        c.texto = edt->text();
    }
    // The third argument picks arrived (true) or pending (false) parts, and the fourth picks
    // summary (true) or items (false), matching the list each result fills.
    qryPendentes->setTabela(pecasGarantia(bancoDados(), c, false, false));
    qryPendentesResumo->setTabela(pecasGarantia(bancoDados(), c, false, true));
    qryAtendidas->setTabela(pecasGarantia(bancoDados(), c, true, false));
    qryAtendidasResumo->setTabela(pecasGarantia(bancoDados(), c, true, true));
    return true;
}

#include "moc_UControlePecasPendentes.cpp"
