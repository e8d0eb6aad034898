#include "ComissaoGrade.h"

#include "ModeloLista.h"
#include "Money.h"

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
