/*
 * Settles a late title in full, with interest, arrears and fine. The constructor reads the branch
 * parameters and the desk's current title, computes the charges once into m_encargos and fills the
 * labels through CalculaEncargos. The discount is checked each time its field is left
 * (eventFilter, then edtVlDescontoExit) and again when Processar is pressed; m_descontoConfirmado
 * carries a discount the user agreed to from one check to the next. Processar checks the amount
 * received, writes through baixaComJuros, hands the receipt to the shared context, shows the
 * receipt and refreshes the desk.
 */
#include "UBaixaComJuros.h"

#include "Acoes.h"
#include "BancosBaixa.h"
#include "Campos.h"
#include "Database.h"
#include "DataBr.h"
#include "FormataMascara.h"
#include "LeiturasReceber.h"
#include "Prompts.h"
#include "RecibosTitulos.h"
#include "Recusa.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
QString moedaTexto(Money m)
{
    // Amounts and rates are shown with this same two-place mask.
    return FormataMascara(m, QStringLiteral("##,##0.00"));
}
} // namespace

TfrmBaixaComJuros::TfrmBaixaComJuros(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmBaixaComJuros"));
    setWindowTitle(QStringLiteral("Baixa com Juros"));
    resize(620, 520);
    btnProcessar = botaoDaBarra(QStringLiteral("Processar Recebimento"), QStringLiteral("btnProcessar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnProcessar, btnSair});
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(btnProcessar, &QPushButton::clicked, this, &TfrmBaixaComJuros::btnProcessarClick);

    lblCliente = rotuloNomeado(Panel2, QStringLiteral("lblCliente"));
    lblVencimento = rotuloNomeado(Panel2, QStringLiteral("lblVencimento"));
    lblValor = rotuloNomeado(Panel2, QStringLiteral("lblValor"));
    lblMoeda = rotuloNomeado(Panel2, QStringLiteral("lblMoeda"));
    lblAtraso = rotuloNomeado(Panel2, QStringLiteral("lblAtraso"));
    lblPercJuros = rotuloNomeado(Panel2, QStringLiteral("lblPercJuros"));
    lblPercMora = rotuloNomeado(Panel2, QStringLiteral("lblPercMora"));
    lblPercMulta = rotuloNomeado(Panel2, QStringLiteral("lblPercMulta"));
    lblJuros = rotuloNomeado(Panel2, QStringLiteral("lblJuros"));
    lblMora = rotuloNomeado(Panel2, QStringLiteral("lblMora"));
    lblMulta = rotuloNomeado(Panel2, QStringLiteral("lblMulta"));
    lblTaxas = rotuloNomeado(Panel2, QStringLiteral("lblTaxas"));
    lblTotal = rotuloNomeado(Panel2, QStringLiteral("lblTotal"));
    lblSaldo = rotuloNomeado(Panel2, QStringLiteral("lblSaldo"));
    lblVencimento2 = rotuloNomeado(Panel2, QStringLiteral("lblVencimento2"));
    // The filter lets the discount be checked each time the field is left, not only when Processar
    // is pressed.
    edtVlDesconto = new CampoValor(regraDesconto(), Panel2);
    edtVlDesconto->setObjectName(QStringLiteral("edtVlDesconto"));
    edtVlDesconto->installEventFilter(this);
    edtVlRecebido = new CampoValor(regraValorRecebido(), Panel2);
    edtVlRecebido->setObjectName(QStringLiteral("edtVlRecebido"));
    DBLookupComboBanco = new QComboBox(Panel2);
    DBLookupComboBanco->setObjectName(QStringLiteral("DBLookupComboBanco"));

    auto *f = new QFormLayout(Panel2);
    f->addRow(new QLabel(QStringLiteral("DADOS DO TÍTULO A SER BAIXADO:"), Panel2));
    f->addRow(QStringLiteral("CLIENTE:"), lblCliente);
    f->addRow(QStringLiteral("VENCIMENTO:"), lblVencimento);
    f->addRow(QStringLiteral("VALOR:"), lblValor);
    f->addRow(QStringLiteral("MOEDA:"), lblMoeda);
    f->addRow(QStringLiteral("DIAS DE ATRASO:"), lblAtraso);
    f->addRow(new QLabel(QStringLiteral("DADOS DO RECEBIMENTO:"), Panel2));
    auto *taxas = new QHBoxLayout;
    for (auto [texto, l] : {std::pair{"% Juros:", lblPercJuros}, std::pair{"% MORA:", lblPercMora},
                            std::pair{"% MULTA:", lblPercMulta}}) {
        taxas->addWidget(new QLabel(QString::fromLatin1(texto), Panel2));
        taxas->addWidget(l);
    }
    f->addRow(taxas);
    f->addRow(QStringLiteral("VALOR DOS JUROS:"), lblJuros);
    f->addRow(QStringLiteral("VALOR DA MORA:"), lblMora);
    f->addRow(QStringLiteral("VALOR DA MULTA:"), lblMulta);
    f->addRow(QStringLiteral("VALOR DAS TAXAS:"), lblTaxas);
    f->addRow(QStringLiteral("VALOR A RECEBER:"), lblTotal);
    f->addRow(QStringLiteral("VALOR DO DESCONTO:"), edtVlDesconto);
    f->addRow(QStringLiteral("VALOR RECEBIDO:"), edtVlRecebido);
    f->addRow(QStringLiteral("VALOR ATUAL DO TÍTULO:"), lblSaldo);
    f->addRow(QStringLiteral("VENCIMENTO:"), lblVencimento2);
    f->addRow(QStringLiteral("BANCO/CAIXA DA BAIXA:"), DBLookupComboBanco);

    Database &db = bancoDados();
    const Row par = parametrosFilial(db, sessao().CodEmpresaAtual.toLongLong());
    // The settlement accounts are filled using the branch parameters read just above.
    preencheBancosBaixa(DBLookupComboBanco, db, par);
    // The rates in the same number format as the amounts beside them ("0,33").
    for (auto [coluna, l] :
         {std::pair{"PercJuros", lblPercJuros}, std::pair{"VlMora", lblPercMora}, std::pair{"vlmulta", lblPercMulta}})
        l->setText(par.isNull(QLatin1String(coluna))
                       ? QString()
                       : moedaTexto(Money::fromDouble(par.number(QLatin1String(coluna)))));

    const ContextoRecebimento *ctx = contextoRecebimento();
    // Without a current title, m_codrec stays 0, the charges keep their defaults and Processar
    // does nothing.
    if (!ctx || !ctx->tituloAtual)
        return;
    const Row &t = *ctx->tituloAtual;
    m_codrec = t.integer(QStringLiteral("codrec"));
    m_valor = Money::fromDoubleCents(t.number(QStringLiteral("vlliq")));
    m_dias = int(t.integer(QStringLiteral("atraso")));
    lblCliente->setText(t.text(QStringLiteral("cliente")));
    lblVencimento->setText(DataBr::format(t.value(QStringLiteral("dtvencimento")).toDate()));
    lblVencimento2->setText(lblVencimento->text());
    lblValor->setText(moedaTexto(m_valor));
    lblMoeda->setText(t.text(QStringLiteral("moeda")));
    lblAtraso->setText(QString::number(m_dias));
    // The charges are worked out once, from the branch rates, the title's value and its days late;
    // they are not computed again while the window is open.
    m_encargos = encargosDoTitulo(par, m_valor, m_dias);
    CalculaEncargos();
    // The right is read again before the settlement writes.
    sessao().PermAlteraJuros =
        podeDarDesconto(db, sessao().CodUsuarioLogado.toLongLong()) ? QStringLiteral("S") : QStringLiteral("N");
    // Without the right, the discount field stays closed at 0, the value CalculaEncargos has just
    // put in it.
    edtVlDesconto->setEnabled(direitoConcedido(sessao().PermAlteraJuros));
}

void TfrmBaixaComJuros::CalculaEncargos()
{
    lblJuros->setText(moedaTexto(m_encargos.juros));
    lblMora->setText(moedaTexto(m_encargos.mora));
    lblMulta->setText(moedaTexto(m_encargos.multa));
    lblTaxas->setText(moedaTexto(m_encargos.taxas()));
    lblTotal->setText(moedaTexto(m_encargos.total()));
    // Before any discount, the title's current value equals the amount due.
    lblSaldo->setText(moedaTexto(m_encargos.total()));
    // The discount goes back to 0 and the amount received to the whole amount due, so each
    // calculation starts from a full settlement.
    edtVlDesconto->setValor(Money());
    edtVlRecebido->setValor(m_encargos.total());
}

bool TfrmBaixaComJuros::eventFilter(QObject *objeto, QEvent *evento)
{
    // The event always goes on to the base filter; the check only reacts to it.
    if (objeto == edtVlDesconto && saidaDoCampo(evento))
        edtVlDescontoExit();
    return TfrmModelo::eventFilter(objeto, evento);
}

bool TfrmBaixaComJuros::edtVlDescontoExit()
{
    const std::optional<Money> d = confereCampo(edtVlDesconto);
    // An unreadable value stops here with false, and the balance label keeps its last text.
    if (!d)
        return false;
    try {
        confereDescontoComJuros(*d, m_encargos);
    } catch (const Recusa &r) {
        r.mostra();
        // A refused discount also clears any earlier agreement, so the user is asked about the
        // next discount again.
        m_descontoConfirmado.reset();
        edtVlDesconto->setValor(Money());
        lblSaldo->setText(moedaTexto(m_encargos.total()));
        edtVlDesconto->setFocus();
        return false;
    }
    // A discount already agreed to is not asked about again.
    if (descontoPedeConfirmacao(*d, m_encargos) && m_descontoConfirmado != *d) {
        if (!prompts().question(QStringLiteral("O desconto está maior a soma dos valores de Juros e Mora!!!"))) {
            // Declining clears the discount, the remembered value and the balance, and the false
            // result stops Processar too.
            m_descontoConfirmado.reset();
            edtVlDesconto->setValor(Money());
            lblSaldo->setText(moedaTexto(m_encargos.total()));
            return false;
        }
        m_descontoConfirmado = *d;
    }
    // Example: 110,00 due with a discount of 5,00 shows a current value of 105,00.
    lblSaldo->setText(moedaTexto(m_encargos.total() - *d));
    return true;
}

void TfrmBaixaComJuros::btnProcessarClick()
{
    if (m_codrec == 0)
        return;
    // The discount's question is asked again: "Processar" may be pressed without leaving its field.
    if (!edtVlDescontoExit())
        return;
    // The field is read again for the value to send; after a true result it holds the accepted
    // discount.
    const std::optional<Money> desconto = confereCampo(edtVlDesconto);
    if (!desconto)
        return;
    const std::optional<Money> recebido = confereCampo(edtVlRecebido);
    if (!recebido)
        return;
    try {
        // The amount received is checked against the amount due and the discount together; on a
        // refusal, focus goes back to the received field.
        confereRecebidoComJuros(*recebido, m_encargos.total(), *desconto);
    } catch (const Recusa &r) {
        r.mostra();
        edtVlRecebido->setFocus();
        return;
    }
    if (!prompts().question(QStringLiteral("Deseja processar o recebimento deste título com juros?")))
        return;
    PedidoBaixaJuros p;
    p.codrec = m_codrec;
    // The title's value as it was read when the window opened goes along with the request.
    p.valorVisto = m_valor;
    p.desconto = *desconto;
    p.recebido = *recebido;
    // With no account selected, p.banco keeps the default it has in PedidoBaixaJuros.
    if (DBLookupComboBanco->currentIndex() >= 0)
        p.banco = DBLookupComboBanco->currentData().toLongLong();
    ContextoRecebimento *ctx = contextoRecebimento();
    ReciboTitulo recibo;
    try {
        recibo = baixaComJuros(bancoDados(), p, quemBaixaDaSessao());
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    // The receipt is stored in the shared context before it is shown.
    if (ctx)
        ctx->recibo = recibo;
    visualizaRelatorio(reciboPaginaTitulo(recibo, primeiraEmpresa(bancoDados()).value_or(Row()), sessao().UsuarioLogado,
                                          QDateTime::currentDateTime()),
                       this);
    prompts().info(QStringLiteral("Título baixado com sucesso!!!"));
    if (ctx && ctx->atualiza)
        ctx->atualiza(std::nullopt);
    btnProcessar->setEnabled(false);
    close();
}

#include "moc_UBaixaComJuros.cpp"
