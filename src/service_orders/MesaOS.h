#pragma once

#include "Recusa.h"
#include "Row.h"
#include "Tabela.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

class Database;

// The desk's list of service orders.
struct FiltrosMesaOS {
    enum class TipoVenda { VendaDireta, RevendaVeiculo, Taxista, Caminhoneiro, MotoTaxi, Todos };
    enum class Campo { Cliente, Placa, Numero, Marca, Modelo };
    TipoVenda tipoVenda = TipoVenda::Todos;
    bool soNaoFaturadas = true;
    std::optional<qint64> codmarca; // "Filtrar por Marca"
    QString texto;                  // the search text; empty lists the newest 1000
    Campo campo = Campo::Cliente;
};
Tabela MontaListaOS(Database &db, const FiltrosMesaOS &f);
// Not-invoiced service orders counted per model and brand.
Tabela resumoMesaOS(Database &db);

// How a row of the list is painted: the last rule that holds wins; none keeps the grid's.
struct CorLinhaOS {
    std::optional<QColor> fundo;
    std::optional<QColor> texto;
    bool negrito = false;
};
CorLinhaOS corDaLinhaOS(const QString &status, const QString &osgarantia, const QDate &dtprevisao, const QDate &dtfatura,
                        const QDate &hoje);
// The situation line of a row; nothing for a status it does not describe.
std::optional<QString> situacaoDaOS(const QString &status, const QDate &dtprevisao, const QDate &hoje);

// Whether the editor may open the order: refuses one not found, one invoiced, and one the
// workshop has in service, paused or concluded. Throws Recusa.
void podeEditarOS(Database &db, qint64 numped);

// The desk's status changes.
enum class MudancaStatusOS { AguardandoRetirada, AguardandoAprovacao, Aprovada, AguardandoPeca };
QString novoStatus(MudancaStatusOS m);
// The refusal of the change for the order's status, if any.
std::optional<Recusa> recusaMudancaStatus(MudancaStatusOS m, const QString &statusAtual);
QString perguntaMudancaStatus(MudancaStatusOS m);
// The order's status as stored now.
std::optional<QString> statusDaOS(Database &db, qint64 numped);

struct QuemMuda {
    QString UsuarioLogado;
    QString CodUsuarioLogado;
};
// Changes the status, refused by the status stored at that moment, and appends the change to
// the order's history, all or nothing.
void mudaStatusOS(Database &db, qint64 numped, MudancaStatusOS m, const QuemMuda &quem, const QDateTime &agora);
// Asks the workshop panel to call the customer; an order deleted meanwhile is refused ("Pedido não
// encontrado").
void chamaClienteOS(Database &db, qint64 numped);
QString historicoOS(Database &db, qint64 numped);

// The order's services queued for the workshop (the items that have no row yet) and its lowest
// step released. Returns whether an item was queued. All or nothing.
bool ColocaOSNaFilaProducao(Database &db, qint64 numped);
// The order's separation tickets written again for the print agent: goods of section 1 and
// products marked for the ticket, "O" while the set is written, "N" when complete. All or
// nothing.
void GeraFilaSeparacao(Database &db, qint64 numped);
