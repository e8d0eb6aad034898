/*
 * Records a credit for a customer. Novo resets the code and value and enables editing. Enter in
 * the code field looks the customer up; for an unknown code it opens the customer search and
 * repeats the lookup with the code chosen there. A consumer customer is refused and editing is
 * switched off. Salvar passes the three field texts, with the company and user codes, to
 * gravaCredito, which either refuses with a message and a field or stores the credit. After a
 * store the fields are reset and editing stays on for the next credit.
 */
#include "UCreditoPeloAdministrador.h"

#include "Campos.h"
#include "Componentes.h"
#include "CreditoAdministrador.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"
#include "TextHelpers.h"
#include "UProcCli7.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCreditoPeloAdministrador::TfrmCreditoPeloAdministrador(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmCreditoPeloAdministrador"));
    setWindowTitle(QStringLiteral("Gerar crédito para Cliente"));
    resize(620, 340);
    btnNovo = botaoDaBarra(QStringLiteral("Novo"), QStringLiteral("btnNovo"), Panel1);
    btnSalvar = botaoDaBarra(QStringLiteral("Salvar"), QStringLiteral("btnSalvar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnNovo, btnSalvar, btnSair});
    setBotaoSair(btnSair);
    connect(btnNovo, &QPushButton::clicked, this, &TfrmCreditoPeloAdministrador::btnNovoClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCreditoPeloAdministrador::btnSalvarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);

    edtCodCli = new CampoNumero(Panel2);
    edtCodCli->setObjectName(QStringLiteral("edtCodCli"));
    edtCodCli->installEventFilter(this);
    lblNome = new QLabel(Panel2);
    lblFantasia = new QLabel(Panel2);
    lblCnpj = new QLabel(Panel2);
    lblEndereco = new QLabel(Panel2);
    RegraNumero regra = RegraNumero::dinheiro(QStringLiteral("VALOR"));
    // Any sign is accepted, so the value may be negative as well as positive.
    regra.sinal = RegraNumero::Sinal::Qualquer;
    edtValor = new CampoValor(regra, Panel2);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtObservacao = campoNomeado(Panel2, QStringLiteral("edtObservacao"));
    edtObservacao->setMaxLength(100);
    FixaMaiusculas(edtObservacao);
    edtObservacao->setText(observacaoPadrao());
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("CÓDIGO"), edtCodCli);
    form->addRow(QStringLiteral("NOME:"), lblNome);
    form->addRow(QStringLiteral("FANTASIA:"), lblFantasia);
    form->addRow(QStringLiteral("CNPJ:"), lblCnpj);
    form->addRow(QStringLiteral("ENDEREÇO:"), lblEndereco);
    form->addRow(QStringLiteral("VALOR"), edtValor);
    form->addRow(QStringLiteral("OBSERVAÇÃO"), edtObservacao);
    auto *l = new QVBoxLayout(Panel2);
    l->addLayout(form);
    l->addStretch();
    // The fields and Salvar stay disabled until Novo is pressed.
    habilita(false);
}

QString TfrmCreditoPeloAdministrador::observacaoPadrao() const
{
    return QStringLiteral("CRÉDITO AVULSO GERADO POR ") + sessao().UsuarioLogado;
}

void TfrmCreditoPeloAdministrador::habilita(bool editando)
{
    btnSalvar->setEnabled(editando);
    btnNovo->setEnabled(!editando);
    btnSair->setEnabled(true);
    for (QWidget *w : {static_cast<QWidget *>(edtCodCli), static_cast<QWidget *>(edtValor),
                       static_cast<QWidget *>(edtObservacao)})
        w->setEnabled(editando);
}

void TfrmCreditoPeloAdministrador::btnNovoClick()
{
    edtCodCli->setText(QStringLiteral("0"));
    edtValor->setValor(Money());
    habilita(true);
    edtCodCli->setFocus();
}

bool TfrmCreditoPeloAdministrador::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter runs the lookup but is not consumed; the base filter still gets it.
    if (objeto == edtCodCli && teclaEnter(evento))
        AchaCliente();
    return TfrmModelo::eventFilter(objeto, evento);
}

void TfrmCreditoPeloAdministrador::mostraCliente(const std::optional<qint64> &codcli)
{
    // An absent or unknown code clears all four labels.
    const std::optional<Row> c = codcli ? clienteDoCredito(bancoDados(), *codcli) : std::nullopt;
    lblNome->setText(c ? c->text(QStringLiteral("cliente")) : QString());
    lblFantasia->setText(c ? c->text(QStringLiteral("fantasia")) : QString());
    lblCnpj->setText(c ? c->text(QStringLiteral("cnpj")) : QString());
    lblEndereco->setText(c ? c->text(QStringLiteral("CIDADECLI")) : QString());
}

void TfrmCreditoPeloAdministrador::AchaCliente()
{
    // A blank code becomes "0" so it still parses as a number.
    if (edtCodCli->text().trimmed().isEmpty())
        edtCodCli->setText(QStringLiteral("0"));
    const qint64 codcli = SoNumeros(edtCodCli->text()).toLongLong();
    // For an unknown code the labels are cleared and the search runs modally. A chosen code is put
    // in the field and looked up again, and a cancelled search leaves the field as it was.
    if (!clienteDoCredito(bancoDados(), codcli)) {
        mostraCliente(std::nullopt);
        TfrmProcCli7 busca(this);
        busca.exec();
        if (busca.escolhido()) {
            edtCodCli->setText(QString::number(*busca.escolhido()));
            AchaCliente();
        }
        return;
    }
    mostraCliente(codcli);
    // The customer stays on show, but editing is off until Novo starts again.
    if (ehClienteConsumidor(bancoDados(), codcli)) {
        prompts().warning(recusaConsumidorCredito(), QStringLiteral("Atenção"));
        habilita(false);
        edtCodCli->setFocus();
    }
}

void TfrmCreditoPeloAdministrador::btnSalvarClick()
{
    try {
        gravaCredito(bancoDados(), {edtCodCli->text(), edtValor->text(), edtObservacao->text()},
                     sessao().CodEmpresaAtual.toLongLong(), sessao().CodUsuarioLogado.toLongLong());
    } catch (const Recusa &r) {
        r.mostra();
        // The consumer refusal is recognised by its message text.
        if (r.mensagem == recusaConsumidorCredito())
            habilita(false);
        (r.campo == QLatin1String("valor") ? static_cast<QWidget *>(edtValor) : edtCodCli)->setFocus();
        return;
    } catch (const Abort &) {
        return;
    }
    // After a store the labels are cleared and the fields reset. habilita is not called, so
    // editing stays on.
    mostraCliente(std::nullopt);
    prompts().info(QStringLiteral("Crádito inserido com sucesso"), QStringLiteral("Atenção"));
    edtCodCli->setText(QStringLiteral("0"));
    edtValor->setValor(Money());
    edtObservacao->setText(observacaoPadrao());
}

#include "moc_UCreditoPeloAdministrador.cpp"
