#pragma once

#include "Money.h"
#include "Tabela.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Database;
class PageReport;

// What tells a withdrawal ("sangria") from a supply ("abastecimento"): their tables, how the till
// movement log records them, the right that deletes them and the texts of their receipts.
struct TipoMovimento {
    QString tabela;      // "cadsangria"
    QString chave;       // its key, also the log's column that points to it
    QString data, hora;  // the day and time columns stamped at the entry
    QString colunaFunc;  // the employee on the other side of the till: the receiver or the giver
    QString entSai, tipo; // the log's direction and kind
    QString direito;     // profile column of the right to delete one
    QString semCaixa;    // leaving with an amount and no till employee
    QString perguntaSalvar;
    QString tituloRecibo, tituloDados, rotuloFunc; // text receipt
    QString tituloPagina, tituloRelatorio;         // page receipts
    bool cabecalhoPagina; // the page receipts carry the page, date and user header
    int pitchDataLista;   // the date line of a listed row's page receipt
    int pitchNomesLista;  // the names on a listed row's page receipt
    bool destinoPrimeiro; // the entry's page receipt names the receiver before the giver
};

const TipoMovimento &tipoSangria();
const TipoMovimento &tipoAbastecimento();

// Who makes the entry, as the session says.
struct QuemLanca {
    qint64 codUsuario = 0;
    QString usuario;
    qint64 codCaixa = 0;
    qint64 filial = 0;
};

// What the user typed or chose on the entry tab.
struct DadosMovimento {
    std::optional<qint64> codFunc;      // receiver of a withdrawal, giver of a supply
    std::optional<qint64> codFuncCaixa; // the till employee
    Money valor;
    QString historico;
    bool cheque = false; // a withdrawal of the open till's cheques
};

// The employees the lookups offer (`codfunc`, `nome`): active ones marked for this kind of entry;
// a withdrawal's also with a name of more than three letters.
Tabela funcionariosMovimento(Database &db, const TipoMovimento &tipo);

// The entries of the branch's open till, newest last: key, day, time, history, amount,
// `nome` and `Origem`. For a withdrawal `nome` is the receiver and `Origem` the till employee; for a
// supply `nome` is the till employee and `Origem` the giver.
Tabela listaMovimentos(Database &db, const TipoMovimento &tipo, qint64 filial);

// A refusal unless the user's profile, read now, gives the right to delete this kind of entry.
void exigeDireitoExclusao(Database &db, const TipoMovimento &tipo, qint64 codUsuario);

// The leaving check: an amount without a till employee is refused with the kind's message.
void confereSaida(const TipoMovimento &tipo, const DadosMovimento &d);
// The history is refused when longer than its column; the amount by the amount rule.
void confereDados(const DadosMovimento &d);

// Deletes an entry of the open till with its log row (a withdrawal releases its cheques first),
// in one transaction, after the right is read again. An entry closed or deleted at another station
// is refused and nothing is written.
void excluiMovimento(Database &db, const TipoMovimento &tipo, qint64 chave, qint64 codUsuario);

// Inside the caller's transaction: locks the entry, refusing it when another station closed or
// deleted it; then (re)writes its one log row from the stored row.
void travaMovimentoAberto(Database &db, const TipoMovimento &tipo, qint64 chave);
void registraMovimento(Database &db, const TipoMovimento &tipo, qint64 chave, qint64 codMoeda);

// A cheque listed on a withdrawal's receipt.
struct ChequeRecibo {
    QString numcheque;
    QString cliente;
    Money vlliq;
};

// A stored entry as its receipts show it.
struct ReciboMovimento {
    QString funcionario; // the receiver of a withdrawal, the giver of a supply
    QString funcCaixa;
    Money valor;
    QString historico;
    bool cheque = false;
    QList<ChequeRecibo> cheques; // the withdrawal's cheques, in the list's order
};

// The stored entry; nothing when it is gone.
std::optional<ReciboMovimento> leReciboMovimento(Database &db, const TipoMovimento &tipo, qint64 chave);

// The 48-column text receipt.
QStringList reciboTextoMovimento(const TipoMovimento &tipo, const ReciboMovimento &r, const QString &usuario,
                                 const QDateTime &agora);
// The page receipt printed when the entry is saved.
PageReport paginaMovimentoEntrada(const TipoMovimento &tipo, const ReciboMovimento &r, const QString &usuario,
                                  const QDateTime &agora);
// The page receipt of a listed entry.
PageReport paginaMovimentoLista(const TipoMovimento &tipo, const ReciboMovimento &r, const QString &usuario,
                                const QDateTime &agora);
