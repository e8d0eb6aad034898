/*
 * Implements the per-branch stock-history window and the product look-up it opens. Leaving the
 * code field runs edtCodprodExit, which resolves the typed code or falls back to the look-up
 * dialog, keeps the result in m_produto and reruns the search at once. filtro turns the product,
 * the branch combo and the date range into a FiltroHistorico. The grid refresh, the totals and the
 * printout all start from it, so with no product or an unreadable period the grid is cleared or
 * the printout is skipped. F1 and F5 stand in for the search and print buttons.
 */
#include "UHistoricoEstoqueFilial.h"

#include "Campos.h"
#include "Componentes.h"
#include "DataBr.h"
#include "Database.h"
#include "FormataMascara.h"
#include "Historico.h"
#include "Prompts.h"
#include "Sessao.h"
#include "Transferencias.h"
#include "Visualizacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmBuscaProdHistorico::TfrmBuscaProdHistorico(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("PRODUTO"), QStringLiteral("Sair [ESC]"),
                  {{"codprod", "CÓDIGO"}, {"descricao", "DESCRIÇÃO", 300}, {"Referencia", "REFERENCIA"}, {"punit", "PREÇO"},
                   {"qtestoque", "ESTOQUE"}, {"ean13", "BARRAS"}},
                  QStringLiteral("codprod"))
{
    setObjectName(QStringLiteral("frmBuscaProdHistorico"));
    setWindowTitle(QStringLiteral("Procurar Produtos"));
    setBotaoSair(btnSair);
    // The radio pair chooses the field the look-up searches. Descrição starts checked, so an
    // unticked rbReferencia means a description search.
    auto *caixa = new QGroupBox(Panel2);
    auto *descricao = new QRadioButton(QStringLiteral("Descrição"), caixa);
    rbReferencia = new QRadioButton(QStringLiteral("Referência"), caixa);
    descricao->setChecked(true);
    auto *l = new QHBoxLayout(caixa);
    l->addWidget(descricao);
    l->addWidget(rbReferencia);
    l->addStretch();
    areaOpcoes()->addWidget(caixa);
}

Tabela TfrmBuscaProdHistorico::leLista(const QString &texto)
{
    // Only rbReferencia's state is passed on. With two buttons, not-reference is the description
    // search, so the description button needs no member.
    return buscaProdutosHistorico(bancoDados(), texto, rbReferencia->isChecked());
}

TfrmHistoricoEstoqueFilial::TfrmHistoricoEstoqueFilial(QWidget *parent, std::optional<qint64> filial) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmHistoricoEstoqueFilial"));
    setWindowTitle(QStringLiteral("Histórico de Estoque por Filiais"));
    resize(900, 560);
    btnPesquisa = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisa"), Panel1);
    btnImprimir = botaoDaBarra(QStringLiteral("Imprimir"), QStringLiteral("btnImprimir"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnPesquisa, btnImprimir, btnSair});
    setBotaoSair(btnSair);
    connect(btnPesquisa, &QPushButton::clicked, this, &TfrmHistoricoEstoqueFilial::btnPesquisaClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmHistoricoEstoqueFilial::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);

    edtCodprod = campoNomeado(Panel2, QStringLiteral("edtCodprod"));
    edtCodprod->installEventFilter(this);
    lblDescricao = new QLabel(Panel2);
    lkpFIlial = new QComboBox(Panel2);
    // The branches are shown by their CNPJ, as the shop has them.
    for (const Row &r : filiaisPorCnpj(bancoDados()))
        lkpFIlial->addItem(r.text(QStringLiteral("nome")), r.integer(QStringLiteral("codempresa")));
    // findData returns -1 when the given branch is not in the combo. qMax clamps that to 0, so the
    // first branch is selected rather than none.
    if (filial)
        lkpFIlial->setCurrentIndex(qMax(0, lkpFIlial->findData(*filial)));
    cbFiltraFilial = new QCheckBox(QStringLiteral("Filtrar por Filial"), Panel2);
    cbFiltraFilial->setChecked(true);
    // Unticking the filter greys out the combo; filtro then leaves the branch unset, whatever the
    // combo shows.
    connect(cbFiltraFilial, &QCheckBox::toggled, lkpFIlial, &QWidget::setEnabled);
    criaPeriodo(Panel2, dtInicio, dtFim, QStringLiteral("dtInicio"), QStringLiteral("dtFim"));
    // The period starts as the last 30 days, ending today.
    dtInicio->setData(QDate::currentDate().addDays(-30));
    dtFim->setData(QDate::currentDate());
    cbFiltraData = new QCheckBox(QStringLiteral("Filtrar por data"), Panel2);
    cbFiltraData->setChecked(true);
    lista = new ModeloLista({{"codestoque", "Código", 80}, {"codorig", "Origem", 90}, {"punit", "Preço", 90},
                             {"entrada", "Entrada", 90}, {"saida", "Saída", 90}, {"historico", "Histórico", 300},
                             {"tipo", "Tipo", 50}, {"usuario", "Usuário"}},
                            this);
    DBGrid1 = gradeDaLista(Panel2, lista);
    lblEntradas = new QLabel(Panel2);
    lblSaidas = new QLabel(Panel2);
    lblTotal = new QLabel(Panel2);
    lblDiferencial = new QLabel(Panel2);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("CÓDIGO"), Panel2), 0, 0);
    g->addWidget(edtCodprod, 1, 0);
    g->addWidget(lblDescricao, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Filial:"), Panel2), 2, 0);
    g->addWidget(lkpFIlial, 3, 0, 1, 2);
    g->addWidget(cbFiltraFilial, 3, 2);
    g->addWidget(dtInicio, 4, 0);
    g->addWidget(dtFim, 4, 1);
    g->addWidget(cbFiltraData, 4, 2);
    g->setColumnStretch(3, 1);
    auto *totais = new QHBoxLayout;
    for (QLabel *l : {lblEntradas, lblSaidas, lblTotal, lblDiferencial})
        totais->addWidget(l);
    auto *l = new QVBoxLayout(Panel2);
    l->addLayout(g);
    l->addWidget(DBGrid1, 1);
    l->addLayout(totais);

    // Runs the check once while the window is built. The field is empty, which is not a number, so
    // the look-up opens straight away. Cancelling it leaves m_produto empty and the grid and
    // totals cleared.
    edtCodprodExit();
}

bool TfrmHistoricoEstoqueFilial::filtro(FiltroHistorico &f) const
{
    // No resolved product means no query; the branch and period members are set only when their
    // boxes are ticked, otherwise they keep FiltroHistorico's defaults.
    if (!m_produto)
        return false;
    f.codprod = *m_produto;
    if (cbFiltraFilial->isChecked())
        f.filial = lkpFIlial->currentData().toLongLong();
    if (cbFiltraData->isChecked()) {
        QDate de, ate;
        if (!lePeriodo(dtInicio, dtFim, de, ate))
            return false;
        f.periodo = std::make_pair(de, ate);
    }
    return true;
}

void TfrmHistoricoEstoqueFilial::edtCodprodExit()
{
    // The flag stops a nested run while this one is busy, for example while its modal look-up is
    // open and events still reach eventFilter. The scope guard clears it on every return path.
    if (m_verificando)
        return;
    m_verificando = true;
    const auto fim = qScopeGuard([this] { m_verificando = false; });
    const QString texto = edtCodprod->text().trimmed();
    bool numero = false;
    const qint64 codigo = texto.toLongLong(&numero);
    // Only text that parses wholly as an integer is looked up directly. "12a" or a blank field
    // goes straight to the dialog.
    std::optional<Row> produto = numero ? produtoHistorico(bancoDados(), codigo) : std::nullopt;
    if (!produto) {
        TfrmBuscaProdHistorico busca(this);
        busca.exec();
        if (busca.escolhido()) {
            // The chosen code is written back into the field, because the printout header reads
            // the product code from edtCodprod.
            edtCodprod->setText(QString::number(*busca.escolhido()));
            produto = produtoHistorico(bancoDados(), *busca.escolhido());
        }
    }
    m_produto = produto ? std::optional<qint64>(produto->integer(QStringLiteral("codprod"))) : std::nullopt;
    lblDescricao->setText(produto ? produto->text(QStringLiteral("descricao")) : QString());
    // The search runs even when nothing was found; filtro then fails, and the grid and totals are
    // emptied instead of showing the previous product.
    btnPesquisaClick();
}

void TfrmHistoricoEstoqueFilial::btnPesquisaClick()
{
    FiltroHistorico f;
    if (!filtro(f)) {
        // An empty Tabela clears the grid, and the labels are cleared so no stale totals stay on
        // screen.
        lista->setTabela(Tabela());
        for (QLabel *l : {lblEntradas, lblSaidas, lblTotal, lblDiferencial})
            l->clear();
        return;
    }
    lista->setTabela(historicoEstoque(bancoDados(), f));
    const TotaisHistorico t = totaisHistorico(bancoDados(), f);
    // Entries, outputs and the differential go through the money mask. The total is printed with
    // arg as a plain number.
    const auto valor = [](double v) { return FormataMascara(Money::fromDouble(v), QStringLiteral("##,##0.00")); };
    lblEntradas->setText(QStringLiteral("Total Entradas: ") + valor(t.entradas));
    lblSaidas->setText(QStringLiteral("Total Saídas: ") + valor(t.saidas));
    lblTotal->setText(QStringLiteral("Total: %1").arg(t.total));
    lblDiferencial->setText(QStringLiteral("Diferencial: ") + valor(t.diferencial));
}

void TfrmHistoricoEstoqueFilial::btnImprimirClick()
{
    FiltroHistorico f;
    if (!filtro(f))
        return;
    // The header always carries the product code and name and the period text, even when
    // cbFiltraData is unticked. The branch name appears only when the branch filter is ticked.
    const CabecalhoHistorico c{edtCodprod->text() + QStringLiteral(" - ") + lblDescricao->text(),
                               cbFiltraFilial->isChecked() ? lkpFIlial->currentText() : QString(),
                               dtInicio->text() + QStringLiteral(" a ") + dtFim->text()};
    // Read once; each printout lays the movements out again, page by page.
    const Tabela movimentos = historicoEstoque(bancoDados(), f);
    // The totals come from the same filter as the rows, so both describe the same product, branch
    // and period.
    const TotaisHistorico totais = totaisHistorico(bancoDados(), f);
    const Impressao impressao{windowTitle(), sessao().UsuarioLogado, QDateTime::currentDateTime()};
    // The viewer passes a destination and the callback builds the report into it from the rows and
    // totals read above.
    visualizaRelatorio(
        [&](PageReport::Destination *destino) { return relatorioHistorico(movimentos, totais, c, impressao, destino); },
        this);
}

void TfrmHistoricoEstoqueFilial::keyPressEvent(QKeyEvent *event)
{
    // click() does nothing on a disabled button, so the keys obey the same enabled state as the
    // buttons.
    if (event->key() == Qt::Key_F1) {
        btnPesquisa->click();
        return;
    }
    if (event->key() == Qt::Key_F5) {
        btnImprimir->click();
        return;
    }
    TfrmModelo::keyPressEvent(event);
}

bool TfrmHistoricoEstoqueFilial::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only leaving the code field is handled here; every event still goes on to the base filter.
    if (objeto == edtCodprod && saidaDoCampo(evento))
        edtCodprodExit();
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UHistoricoEstoqueFilial.cpp"
