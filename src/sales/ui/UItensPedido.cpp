/*
 * Shows one order's items, each with its responsible technician, and the order's totals for
 * products, services, gross, discount and net. The order number is not passed in. carrega reads it
 * from lblPedido each time the window is shown, so the opener sets that label before showing the
 * window, and a later show reloads whatever order the label then holds.
 */
#include "UItensPedido.h"

#include "Campos.h"
#include "ComissaoManutencao.h"
#include "Sessao.h"
#include "TextHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmItensPedido::TfrmItensPedido(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmItensPedido"));
    setWindowTitle(QStringLiteral("ITENS DO PEDIDO"));
    resize(960, 508);
    lblPedido = rotuloNomeado(Panel1, QStringLiteral("lblPedido"));
    lblPedido->setStyleSheet(QStringLiteral("color: navy; font-weight: bold; font-size: 14pt;"));
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    auto *rotulo = new QLabel(QStringLiteral("PEDIDO:"), Panel1);
    rotulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    topo->addWidget(rotulo);
    // The order label takes the spare width of the top bar.
    topo->addWidget(lblPedido, 1);
    topo->addWidget(btnSair);

    qryItensPedido = new ModeloLista({{"codprod", "CÓDIGO", 70},
                                      {"referencia", "REFERENCIA", 100},
                                      {"descricao", "DESCRIÇÃO", 250},
                                      {"qt", "QTDE", 55},
                                      {"ptabela", "P.TABELA", 80},
                                      {"perdesc", "% DESC.", 65},
                                      {"punit", "PR.VENDA", 80},
                                      {"vlliq", "VL.TOTAL", 85},
                                      {"nome", "TÉC.RESPONSÁVEL", 150}},
                                     this);
    DBGrid1 = gradeDaLista(Panel2, qryItensPedido, QStringLiteral("DBGrid1"));
    auto *totais = new QGridLayout;
    // Each total is a bold, right-aligned label at least 100 pixels wide.
    const auto valor = [this](const QString &nome) {
        auto *l = rotuloNomeado(Panel2, nome);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(100);
        l->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
        return l;
    };
    lblProdutos = valor(QStringLiteral("lblProdutos"));
    lblServicos = valor(QStringLiteral("lblServicos"));
    lblBruto = valor(QStringLiteral("lblBruto"));
    lblDesconto = valor(QStringLiteral("lblDesconto"));
    lblLiquido = valor(QStringLiteral("lblLiquido"));
    const QList<std::pair<QString, QLabel *>> linhas = {{QStringLiteral("Total de Produtos:"), lblProdutos},
                                                        {QStringLiteral("Total de Serviços:"), lblServicos},
                                                        {QStringLiteral("Total Bruto:"), lblBruto},
                                                        {QStringLiteral("Desconto:"), lblDesconto},
                                                        {QStringLiteral("Total Líquido:"), lblLiquido}};
    // Five pairs fill three rows and two label/value column pairs. The row is i % 3 and the column
    // is (i / 3) * 2. Items 0–2 (products, services, gross) take columns 0–1 in rows 0–2, and
    // items 3–4 (discount, net) take columns 2–3 in rows 0–1.
    for (int i = 0; i < linhas.size(); ++i) {
        totais->addWidget(new QLabel(linhas.at(i).first, Panel2), i % 3, (i / 3) * 2);
        totais->addWidget(linhas.at(i).second, i % 3, (i / 3) * 2 + 1);
    }
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addLayout(totais);
    auto *corpo = new QVBoxLayout(Panel2);
    corpo->addWidget(DBGrid1, 1);
    corpo->addLayout(rodape);
}

void TfrmItensPedido::showEvent(QShowEvent *event)
{
    TfrmModelo::showEvent(event);
    // Loading on every show, not in the constructor, lets the opener write lblPedido after
    // building the window.
    carrega();
}

void TfrmItensPedido::carrega()
{
    // The label text goes through SoNumeros and toLongLong. Text that yields no number gives order
    // 0.
    const qint64 numped = SoNumeros(lblPedido->text()).toLongLong();
    qryItensPedido->setTabela(itensDoPedidoComissao(bancoDados(), numped));
    // The totals take the items just loaded, so they must be computed after setTabela.
    const TotaisPedidoComissao t = totaisPedidoComissao(bancoDados(), numped, qryItensPedido->tabela());
    lblProdutos->setText(t.produtos.toString());
    lblServicos->setText(t.servicos.toString());
    lblBruto->setText(t.bruto.toString());
    lblDesconto->setText(t.desconto.toString());
    lblLiquido->setText(t.liquido.toString());
}

#include "moc_UItensPedido.cpp"
