#pragma once

#include "Recusa.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <map>
#include <optional>

// What a register window leaves enabled after each of its moments. A value left empty keeps
// what the button had.
struct EstadoBotoes {
    std::optional<bool> novo, editar, salvar, cancelar, excluir, sair, controles;
    bool operator==(const EstadoBotoes &) const = default;
};

enum class Momento { Abertura, Carregou, Novo, Editar, Salvou, Cancelou };
using TabelaBotoes = std::map<Momento, EstadoBotoes>;

// The register window's own buttons after each moment: "Excluir" is never on, the controls
// are open only while a row is typed.
const TabelaBotoes &botoesCadastroPadrao();
// The small registers that delete: "Alterar" once a row is chosen, "Excluir" only while it is
// being changed.
const TabelaBotoes &botoesCadastroComExclusao();

// The registers whose buttons follow their record instead of a table: "Novo" only while
// browsing, "Salvar" and "Cancelar" only while typing, "Editar" (and "Excluir") while browsing
// a loaded row, "Sair" as "Novo", and the record's controls exactly while "Salvar" is on.
enum class EstadoRegistro { Navegando, Editando, Inserindo };
EstadoBotoes botoesPeloRegistro(EstadoRegistro estado, bool temLinha);

// The count under a list: "QUANTIDADE: 07".
QString textoQuantidade(int linhas);

// A typed column of a register: its label for the messages and its width in the table
// (0 for columns that are not text).
struct CampoRegistro {
    QString coluna;
    QString rotulo;
    int tamanho = 0;
};

// The first typed text longer than its column, as a refusal naming the column.
std::optional<Recusa> recusaTamanhos(const QList<CampoRegistro> &campos, const QHash<QString, QVariant> &valores);

// A value as it is written: empty or blank text is NULL, as a cleared field leaves it.
QVariant valorGravado(const QVariant &valor);
bool vazio(const QVariant &valor);

// A statement and its bound values, as the list filters build them.
struct Consulta {
    QString sql;
    QVariantList valores;
};

// What was typed into a masked filter field, from its first position to the last one typed,
// literals included: "123.45_.___-__" gives "123.45". Nothing typed gives "".
QString prefixoMascara(const QString &mostrado, QChar branco = QLatin1Char('_'));

class Database;

// Writes one register row: each typed text is checked against its column's width, a column
// that is not among `campos` is a programming error, and blank texts are written as NULL. A row
// without a key is inserted, with the key among `valores` when one is given, else numbered by
// the table. Returns the key.
qint64 gravaCadastro(Database &db, const QString &tabela, const QString &chave, std::optional<qint64> codigo,
                     const QList<CampoRegistro> &campos, const QHash<QString, QVariant> &valores);
