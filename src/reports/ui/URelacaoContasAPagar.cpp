/*
 * Payables report filtered by due date, with overdue rows painted red and a footer total. Each
 * search first stores the server's today in m_hoje and then replaces the list and the total. The
 * row delegate calls vencida for each row it paints, and vencida compares that row's due date with
 * m_hoje. The constructor only sets the dates; nothing is listed until the first search.
 */
#include "URelacaoContasAPagar.h"

#include "Campos.h"
#include "Componentes.h"
#include "Database.h"
#include "GradeRelatorio.h"
#include "RelatorioColunas.h"
#include "RelatoriosFinanceiros.h"
#include "Sessao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmRelacaoContasAPagar::TfrmRelacaoContasAPagar(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmRelacaoContasAPagar"));
    setWindowTitle(QStringLiteral("Contas a Pagar"));
    resize(900, 560);
    criaPeriodo(Panel1, edtDt1, edtDt2, QStringLiteral("edtDt1"), QStringLiteral("edtDt2"));
    SpeedButton1 = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("SpeedButton1"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    auto *topo = new QHBoxLayout(Panel1);
    topo->addLayout(rotuloSobreCampos(QStringLiteral("Digite as datas de vencimento:"), edtDt1, edtDt2));
    topo->addWidget(SpeedButton1, 0, Qt::AlignBottom);
    topo->addStretch(1);
    topo->addWidget(btnSair, 0, Qt::AlignBottom);

    qryContas = new ModeloLista({{"coddebito", "Cód. Débito", 80},
                                 {"dtvencimento", "Vencimento", 85},
                                 {"valor", "Valor", 100, Qt::AlignRight | Qt::AlignVCenter},
                                 {"codfornec", "Cód. Fornec", 80},
                                 {"fornecedor", "Fornecedor", 250},
                                 {"historico", "Histórico", 250}},
                                this);
    DBGrid1 = gradeDaLista(Panel2, qryContas, QStringLiteral("DBGrid1"));
    // The callback runs per painted row; red for overdue rows, nullopt keeps the default colour of
    // DelegateListrado.
    DBGrid1->setItemDelegate(new DelegateCorDaLinha<DelegateListrado>(
        [this](int linha) { return vencida(linha) ? std::optional<QColor>(Qt::red) : std::nullopt; }, DBGrid1));
    lblTotal = rotuloNegrito(QString(), Panel2, 2);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(rotuloNegrito(QStringLiteral("Total a pagar do período:"), Panel2, 2));
    rodape->addWidget(lblTotal);
    auto *corpo = new QVBoxLayout(Panel2);
    corpo->addWidget(DBGrid1, 1);
    corpo->addLayout(rodape);

    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmRelacaoContasAPagar::SpeedButton1Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);

    // Both dates start at the server's today, with no search yet.
    const QDate hoje = hojeNoServidor(bancoDados());
    edtDt1->setData(hoje);
    edtDt2->setData(hoje);
}

bool TfrmRelacaoContasAPagar::SpeedButton1Click()
{
    QDate de, ate;
    if (!lePeriodo(edtDt1, edtDt2, de, ate))
        return false;
    // m_hoje is refreshed before setTabela so that the repaint after the new list already uses
    // this search's today. Rows exist only after a search, so vencida never sees an unset m_hoje.
    m_hoje = hojeNoServidor(bancoDados());
    qryContas->setTabela(contasAPagar(bancoDados(), de, ate));
    const Tabela &t = qryContas->tabela();
    // totalDaLista receives the empty flag along with the sum of valor, so an empty period is told
    // apart from a zero total.
    lblTotal->setText(totalDaLista(t.tamanho() == 0, somaDaColuna(t, QStringLiteral("valor"))));
    return true;
}

bool TfrmRelacaoContasAPagar::vencida(int linha) const
{
    const QDate vencimento = qryContas->valor(linha, QStringLiteral("dtvencimento")).toDate();
    // A row with no valid due date is never red. Example: with m_hoje on 10 May, a row due 9 May
    // is red and one due 10 May is not.
    return vencimento.isValid() && vencimento < m_hoje;
}

#include "moc_URelacaoContasAPagar.cpp"
