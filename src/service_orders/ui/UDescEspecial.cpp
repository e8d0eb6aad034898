#include "UDescEspecial.h"

#include "Campos.h"
#include "Componentes.h"
#include "DescontosOS.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

Money lido(const CampoValor *campo)
{
    try {
        return campo->valor();
    } catch (const MoneyParseError &) {
        return Money();
    }
}

} // namespace

TfrmDescEspecial::TfrmDescEspecial(Money valorPedido, Money desconto, Money percentual, Money liquido, QWidget *parent)
    : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmDescEspecial"));
    setWindowTitle(QStringLiteral("DESCONTO ESPECIAL"));
    resize(420, 220);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    btnSair->setToolTip(QStringLiteral("SAIR [ESC]"));
    poeNaBarra({btnSair});
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
    auto *titulo = rotuloNegrito(QStringLiteral("DESCONTO ESPECIAL"), Panel2, 3);
    const auto campo = [this](const QString &nome, Money valor) {
        auto *c = new CampoValor(Panel2);
        c->setObjectName(nome);
        c->setValor(valor);
        DestacaFoco(c);
        return c;
    };
    edtVlPedido = campo(QStringLiteral("edtVlPedido"), valorPedido);
    edtVlPedido->setEnabled(false);
    edtPecDesc = campo(QStringLiteral("edtPecDesc"), percentual);
    edtVlDesc = campo(QStringLiteral("edtVlDesc"), desconto);
    edtVlLiq = campo(QStringLiteral("edtVlLiq"), liquido);
    auto *l = new QVBoxLayout(Panel2);
    l->addWidget(titulo);
    auto *g = new QGridLayout;
    const QStringList rotulos = {QStringLiteral("VALOR DO PEDIDO"), QStringLiteral("% DESCONTO"), QStringLiteral("R$ DESCONTO"),
                                 QStringLiteral("VALOR LÍQUIDO")};
    const QList<CampoValor *> campos = {edtVlPedido, edtPecDesc, edtVlDesc, edtVlLiq};
    for (int i = 0; i < campos.size(); ++i) {
        g->addWidget(new QLabel(rotulos.at(i), Panel2), 0, i);
        g->addWidget(campos.at(i), 1, i);
    }
    l->addLayout(g);
    l->addStretch();
    // Only what the user types starts a calculation; the values it shows do not.
    connect(edtVlDesc, &QLineEdit::textEdited, this,
            [this] { mostra(CalculaPeloValorDesconto(lido(edtVlPedido), lido(edtVlDesc)), edtVlDesc); });
    connect(edtVlLiq, &QLineEdit::textEdited, this,
            [this] { mostra(CalculaPeloValorLiquido(lido(edtVlPedido), lido(edtVlLiq)), edtVlLiq); });
    connect(edtPecDesc, &QLineEdit::textEdited, this,
            [this] { mostra(CalculaPeloPercentual(lido(edtVlPedido), lido(edtPecDesc)), edtPecDesc); });
}

void TfrmDescEspecial::mostra(const DescontoEspecial &d, const CampoValor *digitado)
{
    if (digitado != edtPecDesc)
        edtPecDesc->setValor(d.percentual);
    if (digitado != edtVlDesc)
        edtVlDesc->setValor(d.desconto);
    if (digitado != edtVlLiq)
        edtVlLiq->setValor(d.liquido);
}

Money TfrmDescEspecial::desconto() const
{
    return lido(edtVlDesc);
}

#include "moc_UDescEspecial.cpp"
