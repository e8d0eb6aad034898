#pragma once

#include "Recusa.h"
#include "Row.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class Database;

// The company register: the columns of cadempresa that its window edits, page by page.
struct CampoEmpresa {
    enum class Formato { Maiusculas, Minusculas, CNPJ, CPF, CEP, Telefone, Data };
    QString coluna;
    QString rotulo;
    int pagina;       // 0 "Dados da Empresa", 1 "Dados Sócios", 2 "Dados Contador"
    Formato formato;
    int tamanho;      // width of the column
    QString nome;     // name of the field, for the ones the checks refer to ("edtCnpj")
};

const QList<CampoEmpresa> &camposEmpresa();
const CampoEmpresa *campoEmpresa(const QString &coluna);

// The checks made on leaving a field and again before saving: wrong CNPJ or CPF check
// digits, a date that is not one, a founding date after today. An empty field passes.
std::optional<Recusa> verificaCampoEmpresa(const CampoEmpresa &campo, const QVariant &valor, const QDate &hoje);

// Saves the edited columns (text as typed, a QDate for the founding date, empty = NULL)
// into the given company, or into a new one when there is none yet. Every check runs first
// and the first refusal is thrown as a Recusa naming its column, with nothing written.
// Returns the key.
qint64 salvaEmpresa(Database &db, std::optional<qint64> codempresa, const QHash<QString, QVariant> &valores,
                    const QDate &hoje);
