/*
 * Supports the register windows. Tables and a function set which buttons are on after each moment,
 * and small helpers format list counts and masked filters and treat blank text as NULL.
 * gravaCadastro writes one row in four steps: it checks text widths, asks the schema once for the
 * number columns, re-reads their texts as numbers, then builds the column and value lists for
 * gravaLinha. For a new row that brought its own key, it returns that key rather than the one
 * chaveGravada reads back.
 */
#include "Cadastro.h"

#include "Database.h"
#include "GravaLinha.h"
#include "Numero.h"

#include <algorithm>
#include <stdexcept>

// Editando and Inserindo give the same state; temLinha matters only while browsing, and "Excluir"
// always mirrors "Editar".
EstadoBotoes botoesPeloRegistro(EstadoRegistro estado, bool temLinha)
{
    const bool navegando = estado == EstadoRegistro::Navegando;
    EstadoBotoes b;
    b.novo = navegando;
    b.salvar = !navegando;
    b.cancelar = !navegando;
    b.editar = navegando && temLinha;
    b.excluir = b.editar;
    b.sair = navegando;
    b.controles = !navegando;
    return b;
}

// Carregou sets only "editar" and leaves the rest as they were. This table differs from
// botoesCadastroPadrao only in turning "excluir" on at Editar.
const TabelaBotoes &botoesCadastroComExclusao()
{
    //                                        novo   editar salvar cancelar excluir sair  controles
    static const TabelaBotoes tabela = {
        {Momento::Abertura, {true, false, false, false, false, true, false}},
        {Momento::Carregou, {std::nullopt, true, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {Momento::Novo, {false, false, true, true, false, false, true}},
        {Momento::Editar, {false, false, true, true, true, false, true}},
        {Momento::Salvou, {true, false, false, false, false, true, false}},
        {Momento::Cancelou, {true, false, false, false, false, true, false}},
    };
    return tabela;
}

const TabelaBotoes &botoesCadastroPadrao()
{
    //                                 novo   editar salvar cancelar excluir sair  controles
    static const TabelaBotoes tabela = {
        {Momento::Abertura, {true, false, false, false, false, true, false}},
        {Momento::Carregou, {std::nullopt, true, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {Momento::Novo, {false, false, true, true, false, false, true}},
        {Momento::Editar, {false, false, true, true, false, false, true}},
        {Momento::Salvou, {true, false, false, false, false, true, false}},
        {Momento::Cancelou, {true, false, false, false, false, true, false}},
    };
    return tabela;
}

QString textoQuantidade(int linhas)
{
    // Zero-filled to at least two digits: 7 gives "QUANTIDADE: 07", 123 gives "QUANTIDADE: 123".
    return QStringLiteral("QUANTIDADE: %1").arg(linhas, 2, 10, QLatin1Char('0'));
}

bool vazio(const QVariant &valor)
{
    // A non-text value is empty only when null, so a number 0 is not empty.
    return valor.isNull() || (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty());
}

QVariant valorGravado(const QVariant &valor)
{
    // Blank text becomes a null value that keeps the string type: "  " is written as NULL.
    if (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty())
        return QVariant(QMetaType(QMetaType::QString));
    return valor;
}

std::optional<Recusa> recusaTamanhos(const QList<CampoRegistro> &campos, const QHash<QString, QVariant> &valores)
{
    for (const CampoRegistro &c : campos) {
        // Columns without a width, columns not being written and values that are not text are
        // skipped.
        if (c.tamanho <= 0 || !valores.contains(c.coluna))
            continue;
        const QVariant v = valores.value(c.coluna);
        if (v.typeId() != QMetaType::QString)
            continue;
        if (auto recusa = recusaTamanho(c.rotulo, v.toString(), c.tamanho, c.coluna))
            return recusa;
    }
    return std::nullopt;
}

QString prefixoMascara(const QString &mostrado, QChar branco)
{
    // `fim` is the last position holding a letter or digit other than the blank. Literals after it
    // are dropped, those before it kept, and blanks inside removed: "12_.4__" gives "12.4"; with
    // nothing typed, `fim` stays -1 and left(0) gives "".
    int fim = -1;
    for (int i = 0; i < mostrado.size(); ++i)
        if (mostrado.at(i) != branco && mostrado.at(i).isLetterOrNumber())
            fim = i;
    QString prefixo = mostrado.left(fim + 1);
    prefixo.remove(branco);
    return prefixo;
}

namespace {

// The table's number columns, by lower-case name: whole numbers with the most their type holds.
QHash<QString, std::optional<Money>> colunasNumericas(Database &db, const QString &tabela)
{
    // The maxima are whole numbers; they are multiplied by Money::Scale below because Money holds
    // scaled raw units.
    static const QHash<QString, qint64> inteiros = {
        {QStringLiteral("tinyint"), 127},           {QStringLiteral("smallint"), 32767},
        {QStringLiteral("mediumint"), 8388607},     {QStringLiteral("int"), 2147483647},
        {QStringLiteral("bigint"), 99999999999999}, // what a typed number holds
    };
    // Decimal types get no maximum (nullopt), which also marks them as not whole.
    static const QStringList decimais = {"decimal", "float", "double"};
    QHash<QString, std::optional<Money>> numericas;
    // The table is matched case-insensitively within the current schema, and column names are
    // lower-cased to match the look-up below.
    for (const Row &c : db.rows(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE FROM information_schema.COLUMNS"
                                               " WHERE TABLE_SCHEMA = DATABASE() AND LOWER(TABLE_NAME) = LOWER(?)"),
                                {tabela})) {
        const QString tipo = c.text(QStringLiteral("DATA_TYPE")).toLower();
        const QString coluna = c.text(QStringLiteral("COLUMN_NAME")).toLower();
        if (inteiros.contains(tipo))
            numericas.insert(coluna, Money::fromRaw(inteiros.value(tipo) * Money::Scale));
        else if (decimais.contains(tipo))
            numericas.insert(coluna, std::nullopt);
    }
    return numericas;
}

// Text bound for a number column is read by the number rule (text that reaches the field other
// than by typing is never sent to the server as it stands), and refused naming the field: no
// register field takes a negative, and none more than its column holds.
void leColunasNumericas(Database &db, const QString &tabela, const QList<CampoRegistro> &campos,
                        QHash<QString, QVariant> &valores)
{
    // The schema is asked lazily: only when a non-empty text value turns up, and at most once per
    // call.
    std::optional<QHash<QString, std::optional<Money>>> numericas;
    for (const CampoRegistro &c : campos) {
        const QVariant v = valores.value(c.coluna);
        if (v.typeId() != QMetaType::QString || vazio(v))
            continue;
        if (!numericas)
            numericas = colunasNumericas(db, tabela);
        const auto tipo = numericas->constFind(c.coluna.toLower());
        // Columns that are not numbers in the table keep their text.
        if (tipo == numericas->cend())
            continue;
        RegraNumero regra;
        regra.campo = c.rotulo;
        regra.inteiro = tipo->has_value();
        regra.maximo = *tipo;
        regra.coluna = c.coluna;
        const Money lido = leNumero(v.toString(), regra);
        // Whole-number columns get the whole part of the read number (raw divided by Scale); the
        // others get the database form of the Money value.
        valores.insert(c.coluna, regra.inteiro ? QVariant(lido.raw() / Money::Scale) : Database::value(lido));
    }
}

} // namespace

qint64 gravaCadastro(Database &db, const QString &tabela, const QString &chave, std::optional<qint64> codigo,
                     const QList<CampoRegistro> &campos, QHash<QString, QVariant> valores)
{
    // A text too long for its column is thrown as the refusal before the database is touched.
    if (auto r = recusaTamanhos(campos, valores))
        throw *r;
    // `valores` is a copy, so the numbers read here never reach the caller's hash.
    leColunasNumericas(db, tabela, campos, valores);
    QStringList colunas;
    QVariantList ligados;
    std::optional<qint64> chaveDada;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        // The key column is matched case-insensitively. It is written only for a new row with a
        // non-blank value; on an update, or when blank, it is left out so the table numbers the
        // row.
        if (it.key().compare(chave, Qt::CaseInsensitive) == 0) {
            // A new row may come with its key (typed, or computed by the register).
            if (!codigo && !vazio(it.value())) {
                chaveDada = it.value().toLongLong();
                colunas.append(chave);
                ligados.append(it.value());
            }
            continue;
        }
        // Every other key must equal a `coluna` of `campos` exactly, case included, or
        // std::invalid_argument is thrown.
        if (std::none_of(campos.cbegin(), campos.cend(), [&](const CampoRegistro &c) { return c.coluna == it.key(); }))
            throw std::invalid_argument(QStringLiteral("%1 has no column %2 that its register writes")
                                            .arg(tabela, it.key())
                                            .toStdString());
        colunas.append(it.key());
        ligados.append(valorGravado(it.value()));
    }
    const qint64 gravada = chaveGravada(gravaLinha(db, tabela, chave, codigo, colunas, ligados));
    // A new row given key 42 returns 42, whatever gravaLinha reports.
    return chaveDada.value_or(gravada);
}
