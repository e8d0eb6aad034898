/*
 * Edits the bank-slip number of the receivables desk's current title. The constructor reads that
 * title from the shared ContextoRecebimento and keeps its key. Processar writes the typed number
 * through alteraNossoNumero and then asks the desk to refresh that same title.
 */
#include "UAlteraNossoNumero.h"

#include "Campos.h"
#include "ContextoRecebimento.h"
#include "Database.h"
#include "FormataMascara.h"
#include "ManutencaoTitulo.h"
#include "Recusa.h"
#include "Sessao.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmAlteraNossoNumero::TfrmAlteraNossoNumero(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmAlteraNossoNumero"));
    setWindowTitle(QStringLiteral("Alterar Nosso Número"));
    resize(420, 180);
    btnProcessar = botaoDaBarra(QStringLiteral("Processar"), QStringLiteral("btnProcessar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnProcessar, btnSair});
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(btnProcessar, &QPushButton::clicked, this, &TfrmAlteraNossoNumero::btnProcessarClick);
    lblCliente = new QLabel(Panel2);
    lblValor = new QLabel(Panel2);
    edtNossoNumero = campoNomeado(Panel2, QStringLiteral("edtNossoNumero"));
    edtNossoNumero->setMaxLength(50);
    fixaCaixa(edtNossoNumero, true);
    auto *f = new QFormLayout(Panel2);
    f->addRow(QStringLiteral("Cliente:"), lblCliente);
    f->addRow(QStringLiteral("Valor:"), lblValor);
    f->addRow(QStringLiteral("Nosso Número:"), edtNossoNumero);
    const ContextoRecebimento *ctx = contextoRecebimento();
    // With no context or no current title the key stays 0, and Processar does nothing.
    if (!ctx || !ctx->tituloAtual)
        return;
    const Row &t = *ctx->tituloAtual;
    m_codrec = t.integer(QStringLiteral("codrec"));
    lblCliente->setText(t.text(QStringLiteral("cliente")));
    // vlliq is read as a double and taken at its cents before the two-place mask formats it.
    lblValor->setText(FormataMascara(Money::fromDoubleCents(t.number(QStringLiteral("vlliq"))), QStringLiteral("##,##0.00")));
    edtNossoNumero->setText(t.text(QStringLiteral("NossoNumero")));
}

void TfrmAlteraNossoNumero::btnProcessarClick()
{
    if (m_codrec == 0)
        return;
    try {
        alteraNossoNumero(bancoDados(), m_codrec, edtNossoNumero->text());
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    if (ContextoRecebimento *ctx = contextoRecebimento(); ctx && ctx->atualiza)
        ctx->atualiza(m_codrec);
    close();
}

#include "moc_UAlteraNossoNumero.cpp"
