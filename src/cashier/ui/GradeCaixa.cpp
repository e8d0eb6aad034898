/*
 * Builds the cashier windows' bold, right-aligned total labels and formats amounts with the one
 * mask those totals share.
 */
#include "GradeCaixa.h"

#include "Campos.h"
#include "FormataMascara.h"

#include <QLabel>

QLabel *valorCaixa(QWidget *pai, const QString &nome)
{
    auto *l = rotuloNomeado(pai, nome, QStringLiteral("0,00"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QString dinheiroCaixa(Money valor)
{
    return FormataMascara(valor, QStringLiteral("##,##0.00"));
}
