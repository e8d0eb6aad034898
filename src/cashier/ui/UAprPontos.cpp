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

    const auto rotulo = [this](const char *nome, const QString &texto) {
        auto *l = new QLabel(texto, Panel2);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    Label2 = rotulo("Label2", QStringLiteral("0,00"));
    lblPedido = rotulo("lblPedido", QStringLiteral("0"));
    lblCodCli = rotulo("lblCodCli", QStringLiteral("0"));
    lblCliente = rotulo("lblCliente", QString());
    lblValorPedido = rotulo("lblValorPedido", QStringLiteral("0,00"));
    lblLancamento = rotulo("lblLancamento", QStringLiteral("0"));
    Edit1 = new QLineEdit(QStringLiteral("0,00"), Panel2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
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
}

bool TfrmAprPontos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Edit1 && saidaDoCampo(evento))
        confereValor();
    return TfrmModelo::eventFilter(objeto, evento);
}

bool TfrmAprPontos::confereValor()
{
    const std::optional<Money> valor = confereCampo(Edit1);
    if (!valor)
        return false;
    try {
        confereVinteporCento(*valor, m_valorPedido);
    } catch (const Recusa &r) {
        r.mostra();
        return false;
    }
    return true;
}

void TfrmAprPontos::btnAcertoClick()
{
    if (m_codrec == 0 || !confereValor())
        return;
    if (!prompts().question(QStringLiteral("Deseja aproveitar esse valor?")))
        return;
    try {
        aproveitaPontos(bancoDados(), m_codrec, leCampo(Edit1), SoNumeros(sessao().CodUsuarioLogado).toLongLong(),
                        sessao().UsuarioLogado);
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    // The pending list read again; it stays on the same row.
    if (auto &caixa = contexto().caixa; caixa && caixa->atualizaPendentes)
        caixa->atualizaPendentes();
    close();
}

#include "moc_UAprPontos.cpp"
