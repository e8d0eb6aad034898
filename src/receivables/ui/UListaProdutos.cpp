/*
 * Shows the items of the current title's order together with the customer's data, and prints the
 * customer sheet. When the general parameter "modDtQuitacao" is "S", leaving the window also
 * records a settlement date and a collector for the title. The constructor reads the title from
 * ContextoRecebimento and keeps its key and its order. btnSairClick writes through gravaSaidaItens
 * and refreshes the desk, and btnImprimirClick prints from the order.
 */
#include "UListaProdutos.h"

#include "Campos.h"
#include "Clientes.h"
#include "ContextoRecebimento.h"
#include "DataBr.h"
#include "Database.h"
#include "LeiturasReceber.h"
#include "ManutencaoTitulo.h"
#include "RecibosTitulos.h"
#include "Recusa.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmListaProdutos::TfrmListaProdutos(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmListaProdutos"));
    setWindowTitle(QStringLiteral("Lista de Produtos do Pedido"));
    resize(760, 520);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    btnImprimir = botaoDaBarra(QStringLiteral("Imprimir"), QStringLiteral("btnImprimir"), Panel1);
    poeNaBarra({btnSair, btnImprimir});
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &TfrmListaProdutos::btnSairClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmListaProdutos::btnImprimirClick);

    lblPedido = new QLabel(Panel2);
    auto *cliente = new QGridLayout;
    int linha = 0;
    for (auto [texto, l] : {std::pair{"Cliente.:", &lblCliente}, std::pair{"Endereço:", &lblEndereco},
                            std::pair{"Cidade..:", &lblCidade}, std::pair{"CEP.:", &lblCep}, std::pair{"UF:", &lblUf},
                            std::pair{"Fone:", &lblFone}, std::pair{"CPF/CNPJ:", &lblDocumento},
                            std::pair{"IE:", &lblIe}}) {
        *l = new QLabel(Panel2);
        // Each grid row holds two label pairs: pair n goes to row n / 2, at columns (n % 2) × 2
        // and the one after; for example "CEP.:" (n = 3) takes row 1, columns 2 and 3.
        cliente->addWidget(new QLabel(QString::fromUtf8(texto), Panel2), linha / 2, (linha % 2) * 2);
        cliente->addWidget(*l, linha / 2, (linha % 2) * 2 + 1);
        ++linha;
    }
    qryGrid = new ModeloLista({{"dtpedido", "Data Visita", 80},
                               {"descricao", "Descrição", 320},
                               {"qt", "QTDE", 60},
                               {"vlliq", "Valor", 80, Qt::AlignRight | Qt::AlignVCenter}},
                              this);
    DBGrid1 = gradeDaLista(Panel2, qryGrid, QStringLiteral("DBGrid1"));
    cbxCobrador = new QComboBox(Panel2);
    cbxCobrador->setObjectName(QStringLiteral("cbxCobrador"));
    d1 = new CampoData(Panel2);
    d1->setObjectName(QStringLiteral("d1"));
    auto *quitacao = new QFormLayout;
    quitacao->addRow(QStringLiteral("Cobrador:"), cbxCobrador);
    quitacao->addRow(QStringLiteral("Quitação:"), d1);
    auto *v = new QVBoxLayout(Panel2);
    v->addWidget(lblPedido);
    v->addLayout(cliente);
    v->addWidget(DBGrid1, 1);
    v->addLayout(quitacao);

    const ContextoRecebimento *ctx = contextoRecebimento();
    // The date and collector fields and their labels are shown only under this parameter, which
    // also decides whether leaving the window writes anything.
    m_modDtQuitacao = ctx && ctx->paramGerais.text(QStringLiteral("modDtQuitacao")) == QLatin1String("S");
    cbxCobrador->setVisible(m_modDtQuitacao);
    d1->setVisible(m_modDtQuitacao);
    for (QWidget *w : {static_cast<QWidget *>(quitacao->labelForField(cbxCobrador)),
                       static_cast<QWidget *>(quitacao->labelForField(d1))})
        w->setVisible(m_modDtQuitacao);
    // Without a current title, the key stays 0, so Sair just closes and the grid stays empty.
    if (!ctx || !ctx->tituloAtual)
        return;
    const Row &t = *ctx->tituloAtual;
    m_codrec = t.integer(QStringLiteral("codrec"));
    m_numped = t.integer(QStringLiteral("numped"));
    lblPedido->setText(QStringLiteral("Pedido: %1").arg(m_numped));
    Database &db = bancoDados();
    qryGrid->setTabela(itensDoPedidoTitulo(db, m_numped));
    const Row c = clientePorCodigo(db, t.integer(QStringLiteral("codcli"))).value_or(Row());
    lblCliente->setText(c.text(QStringLiteral("cliente")));
    lblEndereco->setText(c.text(QStringLiteral("endereco")));
    lblCidade->setText(c.text(QStringLiteral("cidade")));
    lblCep->setText(c.text(QStringLiteral("cep")));
    lblUf->setText(c.text(QStringLiteral("uf")));
    lblFone->setText(c.text(QStringLiteral("tel1")));
    // A person ("F") shows the CPF; any other kind shows the CNPJ.
    lblDocumento->setText(c.text(QStringLiteral("tipofj")) == QLatin1String("F") ? c.text(QStringLiteral("cpf"))
                                                                                 : c.text(QStringLiteral("cnpj")));
    lblIe->setText(c.text(QStringLiteral("ie")));
    // No employee is picked until the user picks one.
    cbxCobrador->addItem(QString(), QVariant());
    for (const Row &f : funcionariosAtivos(db))
        cbxCobrador->addItem(f.text(QStringLiteral("nome")), f.integer(QStringLiteral("codfunc")));
}

void TfrmListaProdutos::btnSairClick()
{
    // Nothing is written when the parameter is off or no title was read.
    if (m_modDtQuitacao && m_codrec) {
        QDate data;
        try {
            data = d1->data();
            const QVariant cobrador = cbxCobrador->currentData();
            // The desk is refreshed, keyed by this title, only when gravaSaidaItens returns true.
            if (gravaSaidaItens(bancoDados(), m_codrec, data,
                                cobrador.isValid() ? std::optional<qint64>(cobrador.toLongLong()) : std::nullopt))
                if (ContextoRecebimento *ctx = contextoRecebimento(); ctx && ctx->atualiza)
                    ctx->atualiza(m_codrec);
        } catch (const Recusa &r) {
            r.mostra();
            return;
        } catch (const DateParseError &e) {
            Recusa(QString::fromUtf8(e.what())).mostra();
            return;
        }
    }
    close();
}

void TfrmListaProdutos::btnImprimirClick()
{
    // Read once; each printout lays the sheet out again, page by page.
    const LeituraFichaCliente ficha = leFichaCliente(bancoDados(), m_numped);
    // The user name and the time are taken at the click and reused by every layout of this
    // preview.
    const QString usuario = sessao().UsuarioLogado;
    const QDateTime agora = QDateTime::currentDateTime();
    visualizaRelatorio([&](PageReport::Destination *destino) { return fichaCliente(ficha, usuario, agora, destino); },
                       this);
}

#include "moc_UListaProdutos.cpp"
