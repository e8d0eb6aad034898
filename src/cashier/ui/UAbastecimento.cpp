/*
 * Specialises the till-movement window for a supply. The base receives its title, labels and
 * button texts. Saving passes the entered data to salvaAbastecimento with the launching user and
 * the current time, and returns what that call returns.
 */
#include "UAbastecimento.h"

#include "Abastecimento.h"
#include "Campos.h"
#include "Database.h"
#include "Sessao.h"

#include <QGridLayout>

TfrmAbastecimento::TfrmAbastecimento(QWidget *parent)
    : TfrmMovimentoCaixa(parent, tipoAbastecimento(), QStringLiteral("Lancamento de Abastecimento do Caixa"),
                         QStringLiteral("ABASTECIMENTO"), QStringLiteral("ORIGEM"), QStringLiteral("DESTINO"),
                         QStringLiteral("Excluir Lançamento"), QStringLiteral("Imprimir Recibo de Abastecimento"))
{
    setObjectName(QStringLiteral("frmAbastecimento"));
    DBEdit1 = campoValor;
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    gradeEntrada()->setRowStretch(4, 1);
    atualizaLista();
}

qint64 TfrmAbastecimento::salva(const DadosMovimento &d)
{
    return salvaAbastecimento(bancoDados(), d, quemLancaMovimento(), QDateTime::currentDateTime());
}

#include "moc_UAbastecimento.cpp"
