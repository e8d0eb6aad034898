/*
 * Shared pieces of the commission item windows: two row delegates for the grids, the text and
 * layout helpers of their editors, the floating edit panel, and lookups of the grid's current item
 * by `coditem`. acaoSituacaoNaLista ties them together for a state action: it checks the action
 * against the list's state entry, asks, collects the current `coditem` or every listed one, and
 * hands them to aplicaAcaoSituacao with the gauge as progress. Rows are read through ModeloLista
 * by column name, and 0 stands for no item.
 */
#include "ComissaoGrade.h"

#include "ComissaoRegras.h"
#include "ModeloLista.h"
#include "Money.h"
#include "Prompts.h"
#include "Sessao.h"
#include "UItensPedido.h"

#include <QApplication>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

void DelegateComissaoLiberada::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base style comes first so the yellow below overrides it; a model that is not a
    // ModeloLista keeps the base look.
    DelegateLinhaSelecionada::initStyleOption(option, index);
    const auto *modelo = dynamic_cast<const ModeloLista *>(index.model());
    if (modelo && !modelo->valor(index.row(), QStringLiteral("DtPrevComissao")).isNull())
    {
        // Highlight gets the same yellow, so a released row stays yellow while selected.
        option->backgroundBrush = QBrush(Qt::yellow);
        option->palette.setColor(QPalette::Highlight, Qt::yellow);
    }
}

QString textoValorComissao(double valor)
{
    // Rounded to cents, then every '.' is removed from Money's text, so the figure the editors
    // show carries no dot.
    return Money::fromDouble(valor).round2().toString().remove(QLatin1Char('.'));
}

QVBoxLayout *rotuloSobreCampos(const QString &rotulo, QWidget *campo, QWidget *campo2)
{
    auto *l = new QVBoxLayout;
    l->setSpacing(2);
    // The caption is parented to the field's parent, so `campo` must already have one.
    l->addWidget(new QLabel(rotulo, campo->parentWidget()));
    auto *h = new QHBoxLayout;
    h->addWidget(campo);
    if (campo2)
        h->addWidget(campo2);
    l->addLayout(h);
    return l;
}

void DelegateListrado::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const bool impar = index.row() % 2 == 0; // the first row is record 1
    const QColor fundo = impar ? QColor(Qt::gray) : QColor(Qt::white);
    const QColor texto = impar ? QColor(Qt::white) : QColor(Qt::black);
    option->backgroundBrush = QBrush(fundo);
    option->palette.setColor(QPalette::Text, texto);
    // Highlight colours equal the normal ones, so selecting a row keeps its stripe and only the
    // bold font marks it.
    option->palette.setColor(QPalette::Highlight, fundo);
    option->palette.setColor(QPalette::HighlightedText, texto);
    option->font.setBold(option->state & QStyle::State_Selected);
}

bool acaoSituacaoNaLista(AcaoSituacao acao, SituacaoComissao filtro, const ModeloLista *lista, qint64 atual, QProgressBar *gauge)
{
    if (const auto recusa = recusaAcaoSituacao(acao, filtro)) {
        recusa->mostra();
        return false;
    }
    const bool todas = acao == AcaoSituacao::ConfirmarTodas || acao == AcaoSituacao::TornarTodasPendentes;
    // A single-item action with no current item (0) ends silently, before the question is asked.
    if (!todas && atual == 0)
        return false;
    if (!prompts().question(perguntaAcaoSituacao(acao), QStringLiteral("Atenção")))
        return false;
    QList<qint64> itens;
    // Every row of the list is collected, not only the selection, and the gauge counts them from 0
    // to the row count.
    if (todas) {
        for (int i = 0; i < lista->rowCount(); ++i)
            itens << lista->valor(i, QStringLiteral("coditem")).toLongLong();
        gauge->setRange(0, static_cast<int>(itens.size()));
        gauge->setValue(0);
        gauge->show();
    } else {
        itens << atual;
    }
    // Hides the gauge on every way out, an exception included; for a single item it was never
    // shown and hiding it changes nothing.
    struct EscondeGauge {
        QProgressBar *g;
        ~EscondeGauge() { g->hide(); }
    } esconde{gauge};
    try {
        aplicaAcaoSituacao(bancoDados(), acao, itens, sessao().UsuarioLogado, sessao().CodUsuarioLogado.toLongLong(),
                           [gauge](int feitos, int) {
                               gauge->setValue(feitos);
                               QApplication::processEvents();
                           });
    } catch (const Recusa &r) {
        // Changed meanwhile on another workstation: said, and the list shows what is stored.
        r.mostra();
    }
    // True also after a Recusa, so the caller searches again and shows what is stored.
    return true;
}

PainelEdicaoComissao criaPainelEdicaoComissao(QWidget *janela)
{
    PainelEdicaoComissao p;
    // Every widget hangs from `janela` through the panel; `campos` has no parent until `dentro`
    // takes it in.
    p.painel = new QFrame(janela);
    p.painel->setObjectName(QStringLiteral("Panel4"));
    p.painel->setFrameShape(QFrame::Box);
    p.painel->setAutoFillBackground(true);
    p.titulo = new QFrame(p.painel);
    p.titulo->setObjectName(QStringLiteral("Panel5"));
    p.titulo->setStyleSheet(QStringLiteral("background: navy; color: white; font-weight: bold;"));
    p.fechar = new QPushButton(QStringLiteral("X"), p.titulo);
    p.fechar->setObjectName(QStringLiteral("AdvGlowButton2"));
    p.fechar->setFixedWidth(28);
    auto *barra = new QHBoxLayout(p.titulo);
    barra->setContentsMargins(6, 2, 2, 2);
    barra->addWidget(new QLabel(QStringLiteral("EDIÇÃO DE COMISSÃO"), p.titulo), 1);
    barra->addWidget(p.fechar);
    p.campos = new QFormLayout;
    p.salvar = new QPushButton(QStringLiteral("Salvar"), p.painel);
    p.salvar->setObjectName(QStringLiteral("btnSalvar"));
    auto *editor = new QVBoxLayout(p.painel);
    editor->setContentsMargins(0, 0, 0, 8);
    editor->addWidget(p.titulo);
    auto *dentro = new QVBoxLayout;
    dentro->setContentsMargins(10, 6, 10, 0);
    dentro->addLayout(p.campos);
    dentro->addWidget(p.salvar, 0, Qt::AlignRight);
    editor->addLayout(dentro);
    // Returned hidden and with no connections: the caller wires `fechar` and `salvar` and shows
    // the panel.
    p.painel->hide();
    return p;
}

qint64 itemAtualComissao(const QTableView *grade, const ModeloLista *lista)
{
    const QModelIndex i = grade->currentIndex();
    // 0 for no current row, which acaoSituacaoNaLista reads as no item.
    return i.isValid() ? lista->valor(i.row(), QStringLiteral("coditem")).toLongLong() : 0;
}

void exibeItensDoPedidoComissao(QWidget *dono, const QTableView *grade, const ModeloLista *lista)
{
    const QModelIndex i = grade->currentIndex();
    if (!i.isValid())
        return;
    TfrmItensPedido itens(dono);
    // The order number reaches the items window through its label text, set before it runs
    // modally.
    itens.lblPedido->setText(lista->valor(i.row(), QStringLiteral("numped")).toString());
    itens.exec();
}

void vaiParaItemComissao(QTableView *grade, const ModeloLista *lista, qint64 coditem)
{
    // Linear scan: the first row with the key wins, and a key not listed leaves the current row as
    // it was.
    for (int i = 0; i < lista->rowCount(); ++i)
        if (lista->valor(i, QStringLiteral("coditem")).toLongLong() == coditem) {
            grade->setCurrentIndex(lista->index(i, 0));
            return;
        }
}
