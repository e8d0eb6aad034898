// The cashier window's pre-sale files, its receipt printer and the page printouts of its lists.
#include "UFaturamento.h"

#include "ConferenciaTermica.h"
#include "Database.h"
#include "ImpressosCaixa.h"
#include "Paths.h"
#include "PesquisaEmFundo.h"
#include "PreVenda.h"
#include "PrintError.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"
#include "UPainelImpressora.h"
#include "Visualizacao.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>

// PopupMenu4 and AdvGlowButton7 are created in criaAbaPosicao. That method must run before this
// one, or these connections have nothing to attach to.
void TfrmFaturamento::ligaAcoesImpressao()
{
    PopupMenu1->addAction(QStringLiteral("Imprimir itens destes pedidos"), this,
                          &TfrmFaturamento::Imprimiritensdestespedidos1Click);
    PopupMenu3->addAction(QStringLiteral("Gerar Cupom"), this, &TfrmFaturamento::GerarCupom1Click);
    PopupMenu4->addAction(QStringLiteral("Imprimir Promissória"), this, &TfrmFaturamento::ImprimirPromissria1Click);
    GerarCupom2 = PopupMenu4->addAction(QStringLiteral("Gerar Cupom"), this, &TfrmFaturamento::GerarCupom2Click);
    GerarCupom2->setVisible(false);

    // The printer panel reads its saved settings at once, so the thermal slip can use them without
    // the panel being opened first.
    Panel13 = new PainelImpressora(this, posPrinterFileCashier(), PainelImpressora::RegraPorta::PorNome,
                                   QStringLiteral("Taliscar - Caixa"));
    Panel13->LeConfigImpressora();
    connect(AdvGlowButton7, &QPushButton::clicked, Panel13, &PainelImpressora::abre);
}

namespace {

// Empties the tax number found or typed for a sale on every way out of a command, so that it never
// reaches another sale's file; `manter` keeps it where the cashier was just asked to type it.
struct EsqueceDocumento {
    // Refers to the context's document string, so the guard must not outlive it.
    QString &documento;
    QLineEdit *campo;
    bool manter = false;
    ~EsqueceDocumento()
    {
        if (manter)
            return;
        // Blocking signals keeps the clearing from setting off the field's change handlers.
        const QSignalBlocker b(campo);
        campo->clear();
        documento.clear();
    }
};

} // namespace

void TfrmFaturamento::GerarCupom1Click()
{
    if (!ctx().pendenteAtual)
        return;
    // A copy of the row, so the values read below stay fixed even if the current pending row
    // changes meanwhile.
    const Row pendente = *ctx().pendenteAtual;
    const qint64 numped = pendente.integer(QStringLiteral("numped"));
    // A number typed for another sale is not this sale's.
    if (m_pedidoDocumento != numped) {
        const QSignalBlocker b(MaskEdit1);
        MaskEdit1->clear();
        ctx().DocumentoCupom.clear();
    }
    // From here on, every return and every refusal clears the document. The only exception is the
    // branch that asks the cashier to type it.
    EsqueceDocumento esquece{ctx().DocumentoCupom, MaskEdit1};
    Database &db = bancoDados();
    try {
        if (!temDocumento(ctx().DocumentoCupom)) {
            const QString proprio = documentoDoCliente(db, pendente.integer(QStringLiteral("codcli")));
            if (!proprio.isEmpty())
                ctx().DocumentoCupom = proprio;
            else if (prompts().question(QStringLiteral("Deseja informar o CPF ou CNPJ"))) {
                gbCupomFiscal->show();
                MaskEdit1->setFocus();
                // Records which order the typed number belongs to. A later run for the same order
                // keeps the number, and a run for any other order clears it.
                m_pedidoDocumento = numped;
                esquece.manter = true;
                return;
            }
        }
        // Reached with the customer's own document, with one typed earlier, or with none when the
        // cashier declined to type it.
        gbCupomFiscal->hide();
        m_pedidoDocumento = 0;
        if (!prompts().question(QStringLiteral("Deseja gerar o Cupom Fiscal para esta venda?")))
            return;
        GeraArquivoDAV(db, numped, filial(), ctx().DocumentoCupom);
    } catch (const Recusa &e) {
        e.mostra();
        return;
    }
    prompts().info(QStringLiteral("Antes de prosseguir gere o Cupom Fiscal no PDV."));
}

void TfrmFaturamento::GerarCupom2Click()
{
    const QModelIndex atual = DBGrid4->currentIndex();
    if (!atual.isValid())
        return;
    const qint64 numped = qryValoresAnaliticos->valor(atual.row(), QStringLiteral("numped")).toLongLong();
    // Unlike GerarCupom1Click, this asks nothing. It uses a typed number only if that number was
    // typed for this same order, and otherwise sends an empty one.
    EsqueceDocumento esquece{ctx().DocumentoCupom, MaskEdit1};
    if (m_pedidoDocumento != numped)
        ctx().DocumentoCupom.clear();
    m_pedidoDocumento = 0;
    gbCupomFiscal->hide();
    try {
        GeraArquivoDAV(bancoDados(), numped, filial(), ctx().DocumentoCupom);
    } catch (const Recusa &e) {
        e.mostra();
        return;
    }
    prompts().info(QStringLiteral("Arquivo(s) gerado(s) com sucesso em %1. ")
                       .arg(QDir::toNativeSeparators(Paths::monitorFolder())));
}

void TfrmFaturamento::ImprimirPromissria1Click()
{
    const QModelIndex atual = DBGrid4->currentIndex();
    if (!atual.isValid())
        return;
    // This list's key field is read under the name "CodRec".
    const qint64 codrec = qryValoresAnaliticos->valor(atual.row(), QStringLiteral("CodRec")).toLongLong();
    try {
        visualizaRelatorio(relatorioPromissoria(bancoDados(), codrec), this);
    } catch (const Recusa &e) {
        e.mostra();
    }
}

void TfrmFaturamento::Imprimiritensdestespedidos1Click()
{
    FiltroPedidoItens filtro;
    if (prompts().question(QStringLiteral("Imprimir somente desse pedido?"))) {
        // Answering yes with no order selected ends the command. Answering no leaves the filter at
        // its defaults, which covers every order.
        if (!ctx().pedidoAtual)
            return;
        filtro.numped = ctx().pedidoAtual->integer(QStringLiteral("numped"));
    }
    // Every open order's items take a while at a large shop: read apart, with "Cancelar".
    const std::optional<Tabela> lidos = leComCancelar<Tabela>(
        this, QStringLiteral("Lendo os itens dos pedidos..."),
        [filtro](Database &db) { return listaItensPedidosCaixa(db, filtro); });
    if (!lidos)
        return;
    const Tabela &itens = *lidos;
    const CabecalhoItensCaixa cabecalho{m_abertura.empresa.text(QStringLiteral("fantasia")), sessao().UsuarioLogado,
                                        QDateTime::currentDateTime()};
    // Each printout lays the items out again, page by page.
    visualizaRelatorio(
        [&](PageReport::Destination *destino) { return relatorioItensPedidosCaixa(itens, filtro, cabecalho, destino); },
        this, [this](const ReportOutput::RelatorioEmail &email) { mandaPorEmail(email); });
}

void TfrmFaturamento::ImprimeConferenciaTermica()
{
    // The settings are read again because they may have been changed in the panel. If activation
    // fails, nothing is printed.
    Panel13->LeConfigImpressora();
    if (!Panel13->impressora.ativo())
        Panel13->bAtivarClick();
    if (!Panel13->impressora.ativo())
        return; // the driver's error was shown
    Database &db = bancoDados();
    DadosConferencia d;
    d.emissao = QDateTime::currentDateTime();
    d.usuarioLogado = sessao().UsuarioLogado;
    // The cashier's name is printed only when the user filter is on and the last refresh stored a
    // user.
    if (CheckBox1->isChecked() && ctx().filtroUsuario)
        d.caixa = ctx().filtroUsuario->nomeusur;
    d.sintetica = CheckBox4->isChecked();
    d.colunas = Panel13->seColunas->value();
    d.moedaDinheiro = moedaDinheiroFilial(db, filial());
    // These figures come from the last btnAtualizarClick, so a caller must refresh first, as
    // btnImprimirClick does.
    d.sintetico = m_posicao.sintetico;
    d.sangrias = m_posicao.sangrias;
    d.abastecimentos = m_posicao.abastecimentos;
    if (!d.sintetica)
        d.clientes = clientesConferencia(db, filial());
    try {
        // A PrintError from adding a line or from printing is shown. Errors from the database
        // reads above are outside this try.
        for (const QString &linha : linhasConferenciaTermica(d))
            Panel13->impressora.adicionarLinha(linha);
        Panel13->impressora.imprimir();
    } catch (const PrintError &e) {
        prompts().error(e.message(), QStringLiteral("Erro"));
    }
}
