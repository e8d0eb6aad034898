/*
 * Shows and prints the till closing for a day chosen on a calendar, for the current company.
 * Atualizar fills the grid from movimentosDoDia. The two print buttons share imprime, which first
 * refreshes the grid, then reads the day once through leEncerramento in analytic or summary form.
 * It hands the preview a function that lays that reading out with a header of company, CNPJ, user
 * and the current time.
 */
#include "UEncerramento.h"

#include "Campos.h"
#include "Encerramento.h"
#include "FormataMascara.h"
#include "PageReport.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmEncerramento::TfrmEncerramento(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmEncerramento"));
    setWindowTitle(QStringLiteral("Encerramento do Caixa"));
    resize(900, 520);
    btnAtualizar = botaoDaBarra(QStringLiteral("Atualizar"), QStringLiteral("btnAtualizar"), Panel1);
    btnImprimir = botaoDaBarra(QStringLiteral("Imprimir Analítico"), QStringLiteral("btnImprimir"), Panel1);
    AdvGlowButton1 = botaoDaBarra(QStringLiteral("Imprimir Sintético"), QStringLiteral("AdvGlowButton1"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnAtualizar, btnImprimir, AdvGlowButton1, btnSair});
    setBotaoSair(btnSair);
    connect(btnAtualizar, &QPushButton::clicked, this, &TfrmEncerramento::btnAtualizarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmEncerramento::SpeedButton3Click);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &TfrmEncerramento::SpeedButton4Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);

    // The company code becomes a Money of that many whole units (raw value times Money::Scale) so
    // the numeric mask "000" can format it.
    Label3 = new QLabel(FormataMascara(Money::fromRaw(sessao().CodEmpresaAtual.toLongLong() * Money::Scale),
                                       QStringLiteral("000")),
                        Panel2);
    Label4 = new QLabel(sessao().qryEmpresa.text(QStringLiteral("cnpj")), Panel2);
    MonthCalendar1 = new QCalendarWidget(Panel2);
    // Starts on today; the grid stays empty until Atualizar or a print.
    MonthCalendar1->setSelectedDate(QDate::currentDate());
    qryLista = new ModeloLista({{QStringLiteral("Tipo"), QStringLiteral("TIPO"), 40},
                                {QStringLiteral("NumPed"), QStringLiteral("PEDIDO"), 80},
                                {QStringLiteral("cliente"), QStringLiteral("NOME"), 200},
                                {QStringLiteral("Usuario"), QStringLiteral("USUÁRIO"), 100},
                                {QStringLiteral("VlLiquido"), QStringLiteral("VALOR"), 0}},
                               this);
    DBGrid1 = gradeDaLista(Panel2, qryLista, QStringLiteral("DBGrid1"));
    FormataCamposValor(DBGrid1);
    auto *cabecalho = new QHBoxLayout;
    cabecalho->addWidget(new QLabel(QStringLiteral("FILIAL:"), Panel2));
    cabecalho->addWidget(Label3);
    cabecalho->addWidget(new QLabel(QStringLiteral("CNPJ:"), Panel2));
    cabecalho->addWidget(Label4);
    cabecalho->addStretch();
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(MonthCalendar1);
    corpo->addWidget(DBGrid1, 1);
    auto *l = new QVBoxLayout(Panel2);
    l->addLayout(cabecalho);
    l->addLayout(corpo, 1);
}

void TfrmEncerramento::btnAtualizarClick()
{
    // Each click replaces the whole table for the calendar's date.
    qryLista->setTabela(movimentosDoDia(bancoDados(), MonthCalendar1->selectedDate(), sessao().CodEmpresaAtual.toLongLong()));
}

void TfrmEncerramento::imprime(bool analitico)
{
    // Refreshing first keeps the grid on the same date and company as the printout.
    btnAtualizarClick();
    CabecalhoEncerramento c;
    // The header takes the company code from the session, not from Label3's text.
    c.filial = sessao().CodEmpresaAtual.toLongLong();
    c.cnpj = Label4->text();
    c.usuario = sessao().UsuarioLogado;
    c.agora = QDateTime::currentDateTime();
    // Read once; each printout lays the day out again, page by page.
    const LeituraEncerramento lido = leEncerramento(bancoDados(), MonthCalendar1->selectedDate(), c.filial, analitico);
    // The preview gets a function, not a finished report, and may call it for each destination it
    // uses.
    visualizaRelatorio([&](PageReport::Destination *destino) { return relatorioEncerramento(lido, c, destino); }, this);
}

void TfrmEncerramento::SpeedButton3Click()
{
    // The analytic printout.
    imprime(true);
}

void TfrmEncerramento::SpeedButton4Click()
{
    // The summary printout.
    imprime(false);
}

#include "moc_UEncerramento.cpp"
