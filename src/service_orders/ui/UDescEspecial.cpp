/*
 * Dialog of four money fields where the order value is fixed and typing in percent, discount or
 * net value recomputes the other two. calcula records the field typed, computes through the
 * matching CalculaPelo function, and mostra writes the results everywhere except the typed field.
 * desconto re-reads that last typed field before returning the shown discount.
 */
#include "UDescEspecial.h"

#include "Campos.h"
#include "Componentes.h"
#include "DescontosOS.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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
    const auto campo = [this](const QString &nome, Money valor, const RegraNumero &regra) {
        auto *c = new CampoValor(regra, Panel2);
        c->setObjectName(nome);
        c->setValor(valor);
        DestacaFoco(c);
        return c;
    };
    RegraNumero regraLiquido = RegraNumero::dinheiro(QStringLiteral("VALOR LÍQUIDO"));
    // The net value cannot exceed the order value.
    regraLiquido.maximo = valorPedido;
    edtVlPedido = campo(QStringLiteral("edtVlPedido"), valorPedido, RegraNumero::valor(QStringLiteral("VALOR DO PEDIDO")));
    edtVlPedido->setEnabled(false);
    edtPecDesc = campo(QStringLiteral("edtPecDesc"), percentual, regraPercentualDescontoOS());
    // The discount's rule is also bounded by the order value.
    edtVlDesc = campo(QStringLiteral("edtVlDesc"), desconto, regraValorDescontoOS(valorPedido));
    edtVlLiq = campo(QStringLiteral("edtVlLiq"), liquido, regraLiquido);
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
    for (CampoValor *c : {edtVlDesc, edtVlLiq, edtPecDesc})
        connect(c, &QLineEdit::textEdited, this, [this, c] { calcula(c); });
}

void TfrmDescEspecial::calcula(CampoValor *digitado)
{
    // The field is recorded even when unreadable, so desconto can re-read it and refuse.
    m_digitado = digitado;
    const std::optional<Money> valor = valorSeLegivel(digitado);
    // Partial or invalid input leaves the other fields as they were.
    if (!valor)
        return;
    // The order field is disabled, and it falls back to zero if it does not read.
    const Money pedido = valorSeLegivel(edtVlPedido).value_or(Money());
    mostra(digitado == edtVlDesc  ? CalculaPeloValorDesconto(pedido, *valor)
           : digitado == edtVlLiq ? CalculaPeloValorLiquido(pedido, *valor)
                                  : CalculaPeloPercentual(pedido, *valor),
           digitado);
}

void TfrmDescEspecial::mostra(const DescontoEspecial &d, const CampoValor *digitado)
{
    // The typed field is never overwritten, so the user's text stays as typed.
    if (digitado != edtPecDesc)
        edtPecDesc->setValor(d.percentual);
    if (digitado != edtVlDesc)
        edtVlDesc->setValor(d.desconto);
    if (digitado != edtVlLiq)
        edtVlLiq->setValor(d.liquido);
}

Money TfrmDescEspecial::desconto() const
{
    // The value is discarded, and the call is made only so that an unreadable last entry throws.
    if (m_digitado)
        leCampo(m_digitado);
    return leCampo(edtVlDesc);
}

#include "moc_UDescEspecial.cpp"
