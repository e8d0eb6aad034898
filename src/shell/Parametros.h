#pragma once

#include "Recusa.h"
#include "Row.h"

#include <QList>
#include <QString>
#include <optional>

class Database;

// What the parameters window edits: fifteen codes of the first cadparametos row (accounts,
// banks, tenders), a few values and switches of that row, and one switch of the first
// paramgerais row. Every other column of both rows is left as it is.

enum class TipoCodigo { Conta, Banco, Moeda };

struct CampoCodigo {
    QString campo;     // "edt1"
    QString coluna;    // column of cadparametos
    QString rotulo;
    TipoCodigo tipo;
    QString tipoMoeda; // the tender type required when the field is left ("D", "VB"), or empty
};

// In the order the window shows and looks them up.
const QList<CampoCodigo> &camposCodigo();

// "Não foi encontrada a conta desejada..." and its bank and tender siblings.
QString mensagemNaoEncontrado(TipoCodigo tipo);

// The description of a code (account's descricao, bank's banco, tender's moeda); with
// exigeTipo a tender must also be of the field's type. Nothing when no row matches or the
// code is not a number.
std::optional<QString> descricaoDoCodigo(Database &db, const CampoCodigo &campo, const QString &codigo,
                                         bool exigeTipo);

// The rows the window shows: the first each table returns; empty rows when there is none.
struct LinhasParametros {
    Row parametros;
    Row paramGerais;
};
LinhasParametros carregaParametros(Database &db);

struct EdicaoParametros {
    QHash<QString, QString> codigos; // column -> code as typed; empty stores NULL
    QString entregaServico;          // qtdediasentregaservico; empty stores 0
    QString fotos;
    QString qtCopias;                // QtCopias; empty stores NULL
    bool usaChassi = false;          // paramgerais.UsaChassi
    bool usaTabDesconto = false;
    bool vendeMenorPreco = false;    // permitevenderqqpreco
};

// The limits of the typed values: the photos folder's column, and counts a shop can mean.
constexpr int TamanhoFotos = 60;
constexpr int MaxDiasEntrega = 999;
constexpr int MaxCopias = 99;

// The refusal of a code field left empty that the cashier cannot open without.
QString mensagemCampoExigido(const CampoCodigo &campo);

// The checks of the fields, made again before anything is written, whatever way the values
// reached the window: a code the cashier cannot open without (its accounts of goods sold and of
// allowances, its cash and allowance tenders) must be filled; a code that is filled must be found
// as its field's look-up finds it (a tender also of the field's type); another empty code passes
// and is stored empty. The photos folder must fit its column, and the days and copies must lie
// within their limits. The first refusal is thrown as a Recusa naming its column.
void confereParametros(Database &db, const EdicaoParametros &edicao);

// Writes the edited columns into the first row of each table, together, after the checks above
// (nothing is written on a refusal). A table without a row gets one; the new parameter row
// belongs to the given company.
void salvaParametros(Database &db, const EdicaoParametros &edicao, const QString &codEmpresa);
