/*
 * Computes the change of a cash payment as the operator leaves the amount fields, and shows a
 * ticking clock. Leaving the purchase field stores its amount. Leaving the paid field subtracts
 * the last stored purchase, shows the difference and lists the notes and coins from decompoeTroco.
 * Nothing is saved, so the purchase field must be left before the paid one for the change to use
 * it.
 */
#include "UCalculaTroco.h"

#include "Campos.h"
#include "Componentes.h"
#include "FormataMascara.h"
#include "Recusa.h"
#include "Troco.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString mascaraTroco = QStringLiteral("##,##0.00");

RegraNumero regraTroco(const QString &campo)
{
    RegraNumero r = RegraNumero::dinheiro(campo);
    // An empty field reads as zero instead of being refused.
    r.vazioEhZero = true;
    return r;
}

// The field read by its rule and shown again formatted; a refusal is told and the field keeps
// the text for correction.
std::optional<Money> leValorTroco(CampoValor *campo)
{
    const std::optional<Money> v = confereCampo(campo);
    if (v)
        campo->setText(FormataMascara(*v, mascaraTroco));
    return v;
}

} // namespace

TfrmCalculaTroco::TfrmCalculaTroco(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmCalculaTroco"));
    setWindowTitle(QStringLiteral("Orvane - Cálculo de Troco"));
    resize(420, 420);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    relogio = rotuloNomeado(Panel1, QStringLiteral("Panel1Relogio"));
    auto *barra = new QHBoxLayout(Panel1);
    barra->addWidget(btnSair);
    barra->addStretch();
    barra->addWidget(relogio);
    setBotaoSair(btnSair);
    // Sair accepts the dialog rather than just closing it.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);

    edtVlDivida = new CampoValor(regraTroco(QStringLiteral("Valor da Compra")), Panel2);
    edtVlDivida->setObjectName(QStringLiteral("edtVlDivida"));
    edtVlPago = new CampoValor(regraTroco(QStringLiteral("Valor Pago")), Panel2);
    edtVlPago->setObjectName(QStringLiteral("edtVlPago"));
    for (CampoValor *c : {edtVlDivida, edtVlPago}) {
        c->setText(QStringLiteral("0,00"));
        c->installEventFilter(this);
    }
    lblTroco = rotuloNomeado(Panel2, QStringLiteral("lblTroco"), QStringLiteral("0,00"));
    poeNegrito(lblTroco, 4);
    Memo1 = new QPlainTextEdit(Panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Valor da Compra:"), edtVlDivida);
    form->addRow(QStringLiteral("Valor Pago.....:"), edtVlPago);
    form->addRow(QStringLiteral("Troco..........:"), lblTroco);
    auto *l = new QVBoxLayout(Panel2);
    l->addLayout(form);
    l->addWidget(Memo1, 1);

    Timer1 = new QTimer(this);
    // The shop's long time format: the time of day without a zone name, as the other clocks.
    const auto hora = [this] { relogio->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); };
    connect(Timer1, &QTimer::timeout, this, hora);
    // Called once so the clock shows before the first tick, a second later.
    hora();
    Timer1->start(1000);
}

bool TfrmCalculaTroco::eventFilter(QObject *objeto, QEvent *evento)
{
    // Each field's exit is handled before the base filter sees the event.
    if (saidaDoCampo(evento)) {
        if (objeto == edtVlDivida)
            edtVlDividaExit();
        else if (objeto == edtVlPago)
            edtVlPagoExit();
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

void TfrmCalculaTroco::edtVlDividaExit()
{
    // A refused amount leaves m_divida at its last accepted value.
    if (const std::optional<Money> v = leValorTroco(edtVlDivida))
        m_divida = *v;
}

void TfrmCalculaTroco::edtVlPagoExit()
{
    const std::optional<Money> pago = leValorTroco(edtVlPago);
    if (!pago)
        return;
    // For a purchase of 37,50 and 100,00 paid, troco is 62,50. Paying less gives a negative
    // change, which is shown while decompoeTroco lists nothing for it.
    const Money troco = *pago - m_divida;
    lblTroco->setText(FormataMascara(troco, mascaraTroco));
    QStringList linhas;
    for (const ItemTroco &i : decompoeTroco(troco))
        linhas << i.linha();
    // One line per denomination used, largest first; the memo is emptied when there is none.
    Memo1->setPlainText(linhas.join(QLatin1Char('\n')));
}

#include "moc_UCalculaTroco.cpp"
