/*
 * Looks up one order by the number typed in edtPedido and, once it is found, releases it for
 * commission in the name of the logged-in user. The search keeps the found row in m_pedido, shows
 * its client name, trade name, CNPJ, CPF and net value, and enables Salvar only when a row was
 * found. Saving reads the order number back from that row, so a search has to come first.
 */
#include "UIncluirPedido.h"

#include "Campos.h"
#include "ComissaoManutencao.h"
#include "Money.h"
#include "Prompts.h"
#include "Sessao.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmIncluirPedido::TfrmIncluirPedido(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmIncluirPedido"));
    setWindowTitle(QStringLiteral("Incluir Pedido"));
    resize(520, 240);
    edtPedido = new CampoNumero(Panel1);
    edtPedido->setObjectName(QStringLiteral("edtPedido"));
    // The field starts at "0". With the limit of 18 digits, every typed number fits in a qint64,
    // whose largest value has 19 digits.
    edtPedido->setText(QStringLiteral("0"));
    edtPedido->setMaxLength(18);
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    btnSalvar = botaoDaBarra(QStringLiteral("Salvar"), QStringLiteral("btnSalvar"), Panel1);
    // Salvar starts disabled and is enabled only by a search that finds an order.
    btnSalvar->setEnabled(false);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    setBotaoSair(btnSair);
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addWidget(new QLabel(QStringLiteral("PEDIDO:"), Panel1));
    topo->addWidget(edtPedido);
    topo->addWidget(btnPesquisar);
    topo->addStretch(1);
    topo->addWidget(btnSalvar);
    topo->addWidget(btnSair);
    const auto campo = [this] {
        auto *l = new QLabel(Panel2);
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
        return l;
    };
    lblCliente = campo();
    lblFantasia = campo();
    lblCnpj = campo();
    lblCpf = campo();
    lblValor = campo();
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(lblCliente, 1);
    cliente->addWidget(lblFantasia, 1);
    auto *documento = new QHBoxLayout;
    documento->addWidget(lblCnpj, 1);
    documento->addWidget(lblCpf, 1);
    auto *f = new QFormLayout(Panel2);
    f->addRow(QStringLiteral("CLIENTE"), cliente);
    f->addRow(QStringLiteral("CNPJ/CPF"), documento);
    f->addRow(QStringLiteral("VALOR"), lblValor);
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmIncluirPedido::btnPesquisarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmIncluirPedido::btnSalvarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
}

void TfrmIncluirPedido::btnPesquisarClick()
{
    bool ok = false;
    // Text that is not a number, such as "12a" or an empty field, sets ok to false. The order is
    // then cleared without a query and every label is blanked.
    const qint64 numped = edtPedido->text().toLongLong(&ok);
    m_pedido = ok ? pedidoParaLiberar(bancoDados(), numped) : std::nullopt;
    // Each label reads one column of the found row, or gets an empty text when no order was found.
    const auto t = [this](const char *coluna) { return m_pedido ? m_pedido->text(QString::fromLatin1(coluna)) : QString(); };
    lblCliente->setText(t("cliente"));
    lblFantasia->setText(t("fantasia"));
    lblCnpj->setText(t("cnpj"));
    lblCpf->setText(t("cpf"));
    // The net value is read as a double and turned into Money for display.
    lblValor->setText(m_pedido ? Money::fromDouble(m_pedido->number(QStringLiteral("vlliquido"))).toString() : QString());
    btnSalvar->setEnabled(m_pedido.has_value());
}

void TfrmIncluirPedido::btnSalvarClick()
{
    // The guard disables Salvar whenever the method returns, on any path: no order, a declined
    // question, a refusal or success. Saving again therefore needs a new search.
    struct DesligaSalvar {
        QPushButton *b;
        ~DesligaSalvar() { b->setEnabled(false); }
    } desliga{btnSalvar};
    if (!m_pedido) {
        prompts().info(QStringLiteral("Selecione um pedido antes de prosseguir"), QStringLiteral("Atenção"));
        return;
    }
    if (!prompts().question(QStringLiteral("Incluir este pedido?"), QStringLiteral("Atenção")))
        return;
    try {
        // The release records the session user's name and numeric code. A Recusa from it is shown,
        // and the success message is skipped.
        liberaPedidoComissao(bancoDados(), m_pedido->integer(QStringLiteral("numped")), sessao().UsuarioLogado,
                             sessao().CodUsuarioLogado.toLongLong());
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    prompts().info(QStringLiteral("Pedido incluido com sucesso"), QStringLiteral("Atenção"));
}

#include "moc_UIncluirPedido.cpp"
