/*
 * Builds the withdrawal window on the shared movement frame and adds a cheque mode: a checkbox, a
 * code field for tagging cheques, and a grid of the cheques tagged so far. The withdrawal row is
 * opened in the database as the window is built, and its key ties each tagged cheque to it. Saving
 * passes that key to salvaSangria and returns it; giving up hands it to descartaSangria. In cheque
 * mode the amount field is disabled and filled from the sum of the tagged cheques' vlliq.
 */
#include "USangria.h"

#include "Campos.h"
#include "Database.h"
#include "Recusa.h"
#include "Sangria.h"
#include "Sessao.h"
#include "TextHelpers.h"
#include "UBuscaCheque55.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

TfrmSangria::TfrmSangria(QWidget *parent)
    : TfrmMovimentoCaixa(parent, tipoSangria(), QStringLiteral("Lancamento de Sangria do Caixa"),
                         QStringLiteral("SANGRIA"), QStringLiteral("FUNCIONÁRIO DESTINO"),
                         QStringLiteral("FUNCIONÁRIO DO CAIXA"), QStringLiteral("Excluir Sangria"),
                         QStringLiteral("Imprimir Recibo da Sangria"))
{
    setObjectName(QStringLiteral("frmSangria"));
    // edtValor is the frame's own amount field under another name, not a second field.
    edtValor = campoValor;
    edtValor->setObjectName(QStringLiteral("edtValor"));
    chkCheque = new QCheckBox(QStringLiteral("Sangria de Cheque"), TabSheet1);
    chkCheque->setObjectName(QStringLiteral("chkCheque"));
    edtCodRec = new CampoNumero(TabSheet1);
    edtCodRec->setObjectName(QStringLiteral("edtCodRec"));
    edtCodRec->setText(QStringLiteral("0"));
    // The filter watches for the focus leaving the code field.
    edtCodRec->installEventFilter(this);
    qryCheque = new ModeloLista({{QStringLiteral("numped"), QStringLiteral("PEDIDO"), 70},
                                 {QStringLiteral("dtvencimento"), QStringLiteral("VENCIMENTO"), 100},
                                 {QStringLiteral("vlliq"), QStringLiteral("VALOR"), 90},
                                 {QStringLiteral("numcheque"), QStringLiteral("NUMERO"), 90},
                                 {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 0}},
                                this);
    DBGrid2 = gradeDaLista(TabSheet1, qryCheque, QStringLiteral("DBGrid2"));
    FormataCamposValor(DBGrid2);
    QGridLayout *g = gradeEntrada();
    // Rows 0 to 3 hold the frame's fields, so the cheque controls start at row 4; the grid row
    // takes the spare height.
    g->addWidget(chkCheque, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("LANÇAMENTO DE CHEQUES"), TabSheet1), 5, 0);
    g->addWidget(edtCodRec, 5, 1);
    g->addWidget(new QLabel(QStringLiteral("CHEQUES LANÇADOS"), TabSheet1), 6, 0, 1, 2);
    g->addWidget(DBGrid2, 7, 0, 1, 2);
    g->setRowStretch(7, 1);
    connect(chkCheque, &QCheckBox::clicked, this, &TfrmSangria::chkChequeClick);
    // Double-clicking a cheque only rereads the list.
    connect(DBGrid2, &QTableView::doubleClicked, this, &TfrmSangria::atualizaCheques);

    DBLookupComboBox1->carrega();
    DBLookupComboBox2->carrega();
    atualizaLista();
    // The row is opened after the combos and the list load, and before the cheques are read,
    // because the cheque query needs its key.
    m_codsangria = abreSangria(bancoDados(), quemLancaMovimento(), QDateTime::currentDateTime());
    atualizaCheques();
}

void TfrmSangria::atualizaCheques()
{
    qryCheque->setTabela(chequesDaSangria(bancoDados(), m_codsangria));
    // The first cheque is selected whenever any are listed.
    if (qryCheque->rowCount() > 0)
        DBGrid2->setCurrentIndex(qryCheque->index(0, 0));
}

void TfrmSangria::chkChequeClick()
{
    // The two fields are exclusive: in cheque mode the amount comes from the cheques.
    edtValor->setEnabled(!chkCheque->isChecked());
    edtCodRec->setEnabled(chkCheque->isChecked());
}

bool TfrmSangria::eventFilter(QObject *objeto, QEvent *evento)
{
    // Tagging may open the picker: it runs once the focus has moved on.
    if (objeto == edtCodRec && saidaDoCampo(evento))
        QTimer::singleShot(0, this, &TfrmSangria::edtCodRecExit);
    return TfrmMovimentoCaixa::eventFilter(objeto, evento);
}

void TfrmSangria::edtCodRecExit()
{
    try {
        // Only the digits of the code are used. A code that marcaCheque does not tag opens the
        // picker on the same withdrawal, and the amount is then left as it was.
        if (!marcaCheque(bancoDados(), m_codsangria, SoNumeros(edtCodRec->text()).toLongLong())) {
            TfrmBuscaCheque55 busca(this, m_codsangria);
            busca.exec();
            atualizaCheques();
            return;
        }
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    atualizaCheques();
    // Outside cheque mode, the amount is set to a default Money instead of the cheque sum.
    edtValor->setValor(chkCheque->isChecked() ? somaDaColuna(qryCheque->tabela(), QStringLiteral("vlliq")) : Money());
}

qint64 TfrmSangria::salva(const DadosMovimento &d)
{
    DadosMovimento comCheque = d;
    // The checkbox state travels with the entry as its cheque flag.
    comCheque.cheque = chkCheque->isChecked();
    Money valor;
    try {
        valor = salvaSangria(bancoDados(), m_codsangria, comCheque, quemLancaMovimento().filial);
    } catch (const Recusa &) {
        // A refused save may have given the cheques back to the till: the list shows what is left.
        atualizaCheques();
        throw;
    }
    // The field shows the amount salvaSangria returns, not necessarily the one typed.
    edtValor->setValor(valor);
    // The key returned is the withdrawal opened at construction, not a new row.
    return m_codsangria;
}

void TfrmSangria::descarta()
{
    descartaSangria(bancoDados(), m_codsangria);
}

#include "moc_USangria.cpp"
