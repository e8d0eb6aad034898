/*
 * Redeems loyalty points against the pending entry selected at the cashier. The constructor copies
 * that entry's order, customer and value into labels and reads the redemption limits once; a
 * refusal from that read is kept instead of thrown. The typed amount is checked against those
 * limits when the operator leaves Edit1, and again at the start of an Acerto click. Only after
 * confirmation does aproveitaPontos store the redemption; the cashier's pending list is then
 * refreshed and the window closes.
 */
#include "UAprPontos.h"

#include "Campos.h"
#include "Database.h"
#include "FormataMascara.h"
#include "Numero.h"
#include "Pontos.h"
#include "Prompts.h"
#include "Sessao.h"
#include "TextHelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmAprPontos::TfrmAprPontos(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmAprPontos"));
    setWindowTitle(QStringLiteral("APROVEITAMENTO DE PONTOS"));
    resize(460, 250);
    btnAcerto = botaoDaBarra(QStringLiteral("Acerto"), QStringLiteral("btnAcerto"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    // Clicking it leaves the amount where it is: the check runs once, at the start of the click.
    btnAcerto->setFocusPolicy(Qt::NoFocus);
    poeNaBarra({btnAcerto, btnSair});
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(btnAcerto, &QPushButton::clicked, this, &TfrmAprPontos::btnAcertoClick);

    Label2 = rotuloNomeado(Panel2, QStringLiteral("Label2"), QStringLiteral("0,00"));
    lblPedido = rotuloNomeado(Panel2, QStringLiteral("lblPedido"), QStringLiteral("0"));
    lblCodCli = rotuloNomeado(Panel2, QStringLiteral("lblCodCli"), QStringLiteral("0"));
    lblCliente = rotuloNomeado(Panel2, QStringLiteral("lblCliente"));
    lblValorPedido = rotuloNomeado(Panel2, QStringLiteral("lblValorPedido"), QStringLiteral("0,00"));
    lblLancamento = rotuloNomeado(Panel2, QStringLiteral("lblLancamento"), QStringLiteral("0"));
    Edit1 = campoNomeado(Panel2, QStringLiteral("Edit1"), QStringLiteral("0,00"));
    aplicaRegra(Edit1, regraAproveitamento());
    Edit1->installEventFilter(this);
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(lblCodCli);
    cliente->addWidget(lblCliente, 1);
    auto *f = new QFormLayout(Panel2);
    f->addRow(QStringLiteral("Saldo de Pontos:"), Label2);
    f->addRow(QStringLiteral("Pedido:"), lblPedido);
    f->addRow(QStringLiteral("Cliente:"), cliente);
    f->addRow(QStringLiteral("Valor:"), lblValorPedido);
    f->addRow(QStringLiteral("Lançamento:"), lblLancamento);
    f->addRow(QStringLiteral("Valor Aproveitamento:"), Edit1);

    const auto &caixa = contexto().caixa;
    // With no pending entry the window keeps its zeros and m_codrec stays 0, which makes
    // btnAcertoClick do nothing.
    if (!caixa || !caixa->pendenteAtual)
        return;
    const Row &p = *caixa->pendenteAtual;
    if (caixa->saldoPontos)
        Label2->setText(FormataMascara(caixa->saldoPontos->SaldoDisponivel, QStringLiteral("##,##0.00")));
    m_codrec = p.integer(QStringLiteral("codrec"));
    m_valorPedido = Money::fromDoubleCents(p.number(QStringLiteral("vlliq")));
    lblPedido->setText(p.text(QStringLiteral("numped")));
    lblCodCli->setText(p.text(QStringLiteral("codcli")));
    lblCliente->setText(p.text(QStringLiteral("cliente")));
    lblValorPedido->setText(FormataMascara(m_valorPedido, QStringLiteral("##,##0.00")));
    lblLancamento->setText(QString::number(m_codrec));
    try {
        m_limites = limitesAproveitamento(bancoDados(), m_codrec, SoNumeros(sessao().CodEmpresaAtual).toLongLong());
    } catch (const Recusa &r) {
        // A row no longer pending: that is what the user is told when an amount is checked, not a
        // balance of 0,00.
        m_recusaAbertura = r;
    }
}

bool TfrmAprPontos::eventFilter(QObject *objeto, QEvent *evento)
{
    // The check runs on leaving the field, but the event is still passed to the base filter
    // whatever the check gives.
    if (objeto == Edit1 && saidaDoCampo(evento))
        confereValor();
    return TfrmModelo::eventFilter(objeto, evento);
}

bool TfrmAprPontos::confereValor()
{
    // An amount the field's own rule refuses stops here, before the limits are looked at.
    const std::optional<Money> valor = confereCampo(Edit1);
    if (!valor)
        return false;
    try {
        // Rethrowing the stored refusal sends it through the same catch as a limit failure, so
        // every check repeats the reason from opening.
        if (m_recusaAbertura)
            throw *m_recusaAbertura;
        confereAproveitamento(*valor, m_limites);
    } catch (const Recusa &r) {
        r.mostra();
        return false;
    }
    return true;
}

void TfrmAprPontos::btnAcertoClick()
{
    // Both the missing entry and a failed check stop before the question is asked.
    if (m_codrec == 0 || !confereValor())
        return;
    if (!prompts().question(QStringLiteral("Deseja aproveitar esse valor?")))
        return;
    try {
        // The amount is read from the field again rather than kept from confereValor. Company and
        // user codes are stripped to digits first.
        aproveitaPontos(bancoDados(), m_codrec, leCampo(Edit1), SoNumeros(sessao().CodEmpresaAtual).toLongLong(),
                        SoNumeros(sessao().CodUsuarioLogado).toLongLong(), sessao().UsuarioLogado);
    } catch (const Recusa &r) {
        // On refusal nothing is refreshed and the window stays open for another amount.
        r.mostra();
        return;
    }
    // The pending list read again; it stays on the same row.
    if (auto &caixa = contexto().caixa; caixa && caixa->atualizaPendentes)
        caixa->atualizaPendentes();
    close();
}

#include "moc_UAprPontos.cpp"
