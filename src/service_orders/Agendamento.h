#pragma once

#include "Tabela.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

class Database;

// An appointment of the shop's agenda (cadagenda): a customer's visit under an agenda day.
struct Agendamento {
    std::optional<qint64> codagenda; // none: a new appointment
    qint64 codcli = 0;
    QString placa;
    QDate dtagendamento;
    QString servico;
    QDate dtservico{}; // may stay empty
    QTime hrservico{}; // may stay empty
    QString status = QStringLiteral("A");
};

// Writes the appointment: a new row, or, on the row of its code, the customer, plate, service and
// its day and hour only (the state and the agenda day stay as the actions left them). Refuses
// (Recusa) a plate or service longer than its column, a missing agenda day, and a row deleted
// meanwhile. Returns the appointment's code.
qint64 gravaAgendamento(Database &db, const Agendamento &agenda);
// The appointment of the code; nothing when there is no such row.
std::optional<Agendamento> leAgendamento(Database &db, qint64 codagenda);

// The list of appointments with their customers' names, phones and addresses, ordered by agenda
// day, service date and hour. A day's list counts every state and ignores any typed text.
Tabela agendaDoDia(Database &db, const QDate &dia);
// The day's list (or, with a period, every agenda day from `de` to `ate`) narrowed to the
// customers' names or plates that contain the text; an empty text matches every row.
struct FiltroAgenda {
    QString texto;
    QDate dia;
    std::optional<std::pair<QDate, QDate>> periodo;
};
Tabela pesquisaAgenda(Database &db, const FiltroAgenda &filtro);

// The state changes of an appointment; each one is allowed from any state.
enum class MudancaAgenda { Confirmar, Descartar, Reabrir };
QString statusDaMudanca(MudancaAgenda m);
// The question asked before the change.
QString perguntaDaMudanca(MudancaAgenda m);
void mudaStatusAgenda(Database &db, qint64 codagenda, MudancaAgenda m);
// Moves the appointment to another agenda day; it is open again, whatever its state was.
void remarcaAgendamento(Database &db, qint64 codagenda, const QDate &dia);

// How a row of the list is painted: the last rule that holds wins; none keeps the grid's.
struct CorAgenda {
    std::optional<QColor> fundo;
    std::optional<QColor> texto;
    bool riscado = false;
};
CorAgenda corDaAgenda(const QString &status, const QDate &dtagendamento, const QDate &hoje);

// What the window's bar and fields allow in each mode. "Editar" comes on only when an appointment
// is opened from the list, and "Reabrir" only from the list's menu.
enum class ModoAgenda { Consulta, Edicao };
struct BotoesAgenda {
    bool novo, editar, salvar, cancelar, sair, descartar, confirmar, reabrir, campos;
};
// `temAtual`: an appointment was opened (or saved) in the window, so the bar knows which one
// "Confirmar" and "Descartar" act on.
BotoesAgenda botoesAgenda(ModoAgenda modo, bool temAtual);

// The picture to show for a customer: `foto` in the photos folder when that file exists; the
// folder's "ORVANE.BMP" when the name is empty, names no file there, or reaches elsewhere (a
// path separator or "..").
QString fotoDoCliente(const QString &pastaFotos, const QString &foto);

// "domingo, 13 de dezembro de 2026".
QString diaPorExtenso(const QDate &dia);
// The day's count as the calendar tab shows it, one line each.
QString textoCompromissos(int quantos);
