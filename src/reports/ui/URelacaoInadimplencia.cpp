/*
 * Lists the overdue titles of the customers whose names match the typed text, with their total and
 * a printable report. Each change to Edit1 starts a new read through PesquisaEmFundo. The first
 * callable reads the titles and, only when the read was not cut short, sums their values. The
 * second callable puts the rows in the grid and either the total or "Somando..." under it.
 * Printing is refused while a read is running, so the report is built only from a list whose read
 * has ended.
 */
#include "URelacaoInadimplencia.h"

#include "Campos.h"
#include "Componentes.h"
#include "ListasTitulos.h"
#include "PesquisaEmFundo.h"
#include "Prompts.h"
#include "RelatorioColunas.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

namespace {

// The overdue titles read for a name, with their total once the whole list is read.
struct Vencidos {
    Tabela titulos;
    // Left empty when the read was cut short, which the label shows as "Somando..." in place of a
    // sum.
    std::optional<Money> total;
};

} // namespace

TfrmRelacaoInadimplencia::TfrmRelacaoInadimplencia(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmRelacaoInadimplencia"));
    setWindowTitle(QStringLiteral("Inadimplencia"));
    resize(900, 560);
    Edit1 = campoNomeado(Panel1, QStringLiteral("Edit1"));
    FixaMaiusculas(Edit1);
    SpeedButton1 = botaoDaBarra(QStringLiteral("Atualizar"), QStringLiteral("SpeedButton1"), Panel1);
    SpeedButton2 = botaoDaBarra(QStringLiteral("Imprimir"), QStringLiteral("SpeedButton2"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    auto *topo = new QHBoxLayout(Panel1);
    topo->addLayout(rotuloSobreCampos(QStringLiteral("Nome do cliente:"), Edit1));
    topo->addWidget(SpeedButton1, 0, Qt::AlignBottom);
    topo->addStretch(1);
    topo->addWidget(SpeedButton2, 0, Qt::AlignBottom);
    topo->addWidget(btnSair, 0, Qt::AlignBottom);

    qryInadimplencia = new ModeloLista({{"dtvencimento", "Vencimento"},
                                        {"dtfaturamento", "Faturamento"},
                                        {"dias", "Dias", 40},
                                        {"codcli", "Código", 50},
                                        {"cliente", "Cliente", 200},
                                        {"vlliq", "Valor", 90, Qt::AlignRight | Qt::AlignVCenter},
                                        {"numped", "Pedido", 50},
                                        {"parcela", "Parcela", 50}},
                                       this);
    DBGrid1 = gradeDaLista(Panel2, qryInadimplencia, QStringLiteral("DBGrid1"));
    m_pesquisa = new PesquisaEmFundo(DBGrid1);
    lblTotal = rotuloNegrito(QString(), Panel2, 2);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(
        QStringLiteral("Atenção: Este relatório está por ordem de dias de atraso para melhor analisar."), Panel2));
    rodape->addStretch(1);
    rodape->addWidget(rotuloNegrito(QStringLiteral("Total Geral:"), Panel2, 2));
    rodape->addWidget(lblTotal);
    auto *corpo = new QVBoxLayout(Panel2);
    corpo->addWidget(DBGrid1, 1);
    corpo->addLayout(rodape);

    connect(Edit1, &QLineEdit::textChanged, this, &TfrmRelacaoInadimplencia::Edit1Change);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmRelacaoInadimplencia::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TfrmRelacaoInadimplencia::SpeedButton2Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
}

void TfrmRelacaoInadimplencia::Edit1Change()
{
    // The typed text is captured by value when the read starts, so the first callable works from a
    // Database and that copy and never reads the widget.
    m_pesquisa->pesquisa<Vencidos>(
        [nome = Edit1->text()](Database &db) {
            Vencidos v{titulosVencidos(db, nome), std::nullopt};
            // Only a list that PrimeiraPagina::cortada() reports as whole is summed over its vlliq
            // column; otherwise total stays empty.
            if (!PrimeiraPagina::cortada())
                v.total = somaDaColuna(v.titulos, QStringLiteral("vlliq"));
            return v;
        },
        [this](Vencidos &v) {
            qryInadimplencia->setTabela(v.titulos);
            // totalDaLista is told whether the list is empty along with the sum; an empty total
            // keeps the "Somando..." text until a whole list arrives.
            lblTotal->setText(v.total ? totalDaLista(v.titulos.tamanho() == 0, *v.total) : QStringLiteral("Somando..."));
        },
        true);
}

void TfrmRelacaoInadimplencia::SpeedButton1Click()
{
    // The read uses the text still in the box, so it must come before the box is emptied.
    Edit1Change();
    Edit1->clear();
}

void TfrmRelacaoInadimplencia::SpeedButton2Click()
{
    // Only the whole list is printed.
    if (m_pesquisa->emAndamento()) {
        prompts().info(QStringLiteral("Aguarde o fim da pesquisa para imprimir."));
        return;
    }
    // The rows are copied out of the model before the preview opens; the report callable refers to
    // this copy and to emissao by reference.
    const Tabela titulos = qryInadimplencia->tabela();
    // User and moment of issue are taken once, before the preview, and handed to
    // relatorioInadimplencia.
    const EmissaoRelatorio emissao{sessao().UsuarioLogado, QDateTime::currentDateTime()};
    visualizaRelatorio(
        [&](PageReport::Destination *destino) { return relatorioInadimplencia(titulos, emissao, destino); }, this);
}

#include "moc_URelacaoInadimplencia.cpp"
