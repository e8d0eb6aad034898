/*
 * Builds and drives the plan-line widgets that the conciliation and exchange windows share: the
 * grid model, the tender data fields, the cheque's bank check and the deletion of a line. The
 * functions keep no state of their own. Each works on the widgets handed in and reads the database
 * through bancoDados().
 */
#include "CamposPlano.h"

#include "Database.h"
#include "ListaBancos.h"
#include "ModeloLista.h"
#include "Prompts.h"
#include "Sessao.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

ModeloLista *modeloLinhasPlano(QObject *parent)
{
    return new ModeloLista({{"parcela", "PARCELA", 60},
                            {"forma", "FORMA", 140},
                            {"dtvencimento", "VENCIMENTO", 90},
                            {"valor", "VALOR", 90, Qt::AlignRight | Qt::AlignVCenter},
                            {"autorizacao", "AUTORIZAÇÃO", 100},
                            {"documento", "DOCUMENTO", 100},
                            {"NumCheque", "Nº CHEQUE", 80},
                            {"NumBanco", "Nº BANCO", 70},
                            {"NossoNumero", "NOSSO NÚMERO", 110}},
                           parent);
}

void abreCamposMoeda(const RegraMoeda &regra, const CamposMoeda &campos)
{
    // A field that gets closed is also reset to "0", so a value typed under an earlier tender does
    // not stay in it.
    const auto liga = [](QLineEdit *e, bool ativo) {
        e->setEnabled(ativo);
        if (!ativo)
            e->setText(QStringLiteral("0"));
    };
    liga(campos.documento, regra.documento);
    liga(campos.autorizacao, regra.autorizacao);
    liga(campos.cheque, regra.cheque);
    // The bank number opens and closes with the cheque rule, like the cheque number.
    liga(campos.banco, regra.cheque);
    campos.nossoNumero->setEnabled(regra.nossoNumero);
}

bool confereBancoDigitado(QWidget *dono, QLineEdit *numBanco, QPushButton *adicionar)
{
    if (numBanco->text().trimmed().isEmpty())
        numBanco->setText(QStringLiteral("0"));
    if (bancoExiste(bancoDados(), numBanco->text())) {
        adicionar->setEnabled(true);
        return true;
    }
    recusaBanco().mostra();
    adicionar->setEnabled(false);
    // The list runs modally, so this returns false only after the list closes, even when a bank
    // was chosen in the meantime; each choice has already written the field and enabled
    // "&Adicionar" again.
    abreListaBancos(dono, [numBanco, adicionar](qint64 codigo) {
        numBanco->setText(QString::number(codigo));
        adicionar->setEnabled(true);
    });
    return false;
}

bool excluiLinhaDaGrade(QTableView *grade, const ModeloLista *linhas)
{
    if (linhas->rowCount() == 0) {
        prompts().info(QStringLiteral("Não há registros a serem excluídos."));
        return false;
    }
    const QModelIndex i = grade->currentIndex();
    if (!i.isValid() || !prompts().question(QStringLiteral("Deseja excluir este lançamento?")))
        return false;
    // The line to delete is found by the "codforma" value of the model's row, which is not one of
    // the grid's columns.
    excluiLinhaPlano(bancoDados(), linhas->valor(i.row(), QStringLiteral("codforma")).toLongLong());
    return true;
}
