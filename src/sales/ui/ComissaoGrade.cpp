#include "ComissaoGrade.h"

#include "ComissaoRegras.h"
#include "ModeloLista.h"
#include "Prompts.h"
#include "Sessao.h"

#include <QApplication>
#include <QProgressBar>
#include "Money.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

void DelegateComissaoLiberada::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    DelegateLinhaSelecionada::initStyleOption(option, index);
    const auto *modelo = dynamic_cast<const ModeloLista *>(index.model());
    if (modelo && !modelo->valor(index.row(), QStringLiteral("DtPrevComissao")).isNull())
    {
        option->backgroundBrush = QBrush(Qt::yellow);
        option->palette.setColor(QPalette::Highlight, Qt::yellow);
    }
}

QString textoValorComissao(double valor)
{
    return Money::fromDouble(valor).round2().toString().remove(QLatin1Char('.'));
}

QVBoxLayout *rotuloSobreCampos(const QString &rotulo, QWidget *campo, QWidget *campo2)
{
    auto *l = new QVBoxLayout;
    l->setSpacing(2);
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
    if (!todas && atual == 0)
        return false;
    if (!prompts().question(perguntaAcaoSituacao(acao), QStringLiteral("Atenção")))
        return false;
    QList<qint64> itens;
    if (todas) {
        for (int i = 0; i < lista->rowCount(); ++i)
            itens << lista->valor(i, QStringLiteral("coditem")).toLongLong();
        gauge->setRange(0, static_cast<int>(itens.size()));
        gauge->setValue(0);
        gauge->show();
    } else {
        itens << atual;
    }
    struct EscondeGauge {
        QProgressBar *g;
        ~EscondeGauge() { g->hide(); }
    } esconde{gauge};
    aplicaAcaoSituacao(bancoDados(), acao, itens, sessao().UsuarioLogado, sessao().CodUsuarioLogado.toLongLong(),
                       [gauge](int feitos, int) {
                           gauge->setValue(feitos);
                           QApplication::processEvents();
                       });
    return true;
}
