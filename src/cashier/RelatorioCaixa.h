#pragma once

#include "Money.h"
#include "PageReport.h"

#include <QDateTime>
#include <QString>
#include <functional>

class Database;
struct FiltrosPosicao;
struct PosicaoCaixa;

// The cash position report of the open till ("Relação de Simples Conferência do Caixa"), on the
// dense 88 by 96 page, from the position the window last read.

extern const QString tituloRelatorioCaixa;

// The running line of the till's page reports: past line 88 a new page starts at line 5, where the
// list being printed repeats its heading (printed from `linha`, leaving `linha` on its last line)
// and the row goes on below it.
struct LinhaRelatorioCaixa {
    PageReport &p;
    int linha = 5;
    std::function<void()> cabecalho;
    void avanca(int n = 1);
    // A block of `linhas` lines that must stand on one page: a new page when they do not fit below.
    void reserva(int linhas);
};

// The print right: anything but "S" refuses ("Usuário sem acesso à Impressão do Caixa"); a till
// closing that prints first stops with it.
void confereImpressaoCaixa(const QString &permImpCaixa);

struct CabecalhoCaixa {
    QString nomeFilial; // the branch's trade name
    QString usuario;    // who prints
    QString caixa;      // the chosen user's login with the user filter, else "TODOS"
    QDateTime agora;
};

// What the report adds up, for the closing and the tests.
struct SomasCaixa {
    Money quitacao, faturamento, recebimento, acertos;
    Money dinheiro;         // the cash tender's total
    Money sangriaDinheiro;  // withdrawals taken in cash
    Money creditos;
    Money pagamentos;
    Money saldoDinheiro() const; // "DINHEIRO" before the payments
};

// What the report reads beside the position: the credits used on the open till's orders and the
// day's sales.
struct LeituraRelatorioCaixa {
    Money creditos;
    Money venda;
};
LeituraRelatorioCaixa leRelatorioCaixa(Database &db, const FiltrosPosicao &f);

// `moedaDinheiro`: the branch's cash tender. Laid out from what was read (into the destination,
// when given one, as often as it is printed); given the database, it reads and records the whole.
PageReport relatorioCaixa(const PosicaoCaixa &p, const LeituraRelatorioCaixa &lido, const FiltrosPosicao &f,
                          qint64 moedaDinheiro, const CabecalhoCaixa &c, SomasCaixa *somas = nullptr,
                          PageReport::Destination *destino = nullptr);
PageReport relatorioCaixa(Database &db, const PosicaoCaixa &p, const FiltrosPosicao &f, qint64 moedaDinheiro,
                          const CabecalhoCaixa &c, SomasCaixa *somas = nullptr);

// Where the preview keeps its copy: the work folder's "CAIXA", title + "_" + ddMMyyyy + "_" +
// HHmmss + ".pdf".
QString arquivoCopiaCaixa(const QDateTime &agora);
