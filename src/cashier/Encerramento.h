#pragma once

#include "Money.h"
#include "PageReport.h"
#include "Row.h"
#include "Tabela.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>

class Database;

// The till-closing report: one day's movements of a branch from the till movement log, printed in
// full (every movement with its items and installments, then the summary) or as the summary alone.

// The day's movements of the branch that have a customer, a supplier or an employee on the other
// side, by kind and log key. Log rows without a branch are first given branch 1.
Tabela movimentosDoDia(Database &db, const QDate &dia, qint64 filial);

// The day's sums: invoiced ("F") and received ("R") per tender kind, and the withdrawals,
// supplies and payments.
struct ResumoEncerramento {
    QMap<QString, Money> faturado;
    QMap<QString, Money> recebido;
    Money sangria, abastecimento, pagamentos;

    Money totalEntradas() const;   // every invoiced kind and the supplies
    Money totalDinheiro() const;   // cash invoiced and received, and the supplies
    Money totalSaidas() const;     // withdrawals and payments
    Money totalRecebido() const;   // every received kind
};
ResumoEncerramento resumoEncerramento(Database &db, const QDate &dia, qint64 filial);

// What the header shows.
struct CabecalhoEncerramento {
    qint64 filial = 0;
    QString cnpj;
    QString usuario;
    QDateTime agora;
};

// What the report prints, read before its first page: for the analytic one every movement with
// the items of an invoice and its installments by tender; the summary.
struct MovimentoEncerramento {
    Row movimento;
    QList<Row> itens;
    QList<Row> parcelas;
};
struct LeituraEncerramento {
    QDate dia;
    bool analitico = false;
    QList<MovimentoEncerramento> movimentos;
    ResumoEncerramento resumo;
};
LeituraEncerramento leEncerramento(Database &db, const QDate &dia, qint64 filial, bool analitico);

// The report: analytic (every movement, then the summary on a page of its own) or synthetic. Laid
// out from what was read (into the destination, when given one, as often as it is printed); given
// the database, it reads and records the whole.
PageReport relatorioEncerramento(const LeituraEncerramento &lido, const CabecalhoEncerramento &c,
                                 PageReport::Destination *destino = nullptr);
PageReport relatorioEncerramento(Database &db, const QDate &dia, const CabecalhoEncerramento &c, bool analitico);
