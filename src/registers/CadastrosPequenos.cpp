/*
 * Reads, checks, saves and deletes the small registers: cities, banks or cash accounts,
 * departments, account groups, management accounts, CFOP codes and currencies. Each register has a
 * list query and a static CampoRegistro list giving a column, a label and, where one is set, a
 * size. Saves throw Recusa on bad input before passing the values to gravaCadastro or gravaLinha.
 * Each deletion runs a single DELETE guarded by NOT EXISTS and only then checks whether the row
 * survived, to tell a blocked deletion from a missing row.
 */
#include "CadastrosPequenos.h"

#include "Database.h"
#include "Documentos.h"
#include "GravaLinha.h"
#include "TaxaCartao.h"
#include "TextHelpers.h"

// Lists the cities that match the typed text through Database::likePrefix, bound as a parameter,
// ordered by name.
Tabela listaCidades(Database &db, const QString &texto)
{
    return leTabela(db, QStringLiteral("SELECT * FROM cadcidade WHERE cidade LIKE ? ORDER BY cidade"),
                    {Database::likePrefix(texto)});
}

const QList<CampoRegistro> &camposCidade()
{
    // Each field list is built once and returned by reference, so all callers share one instance.
    static const QList<CampoRegistro> campos = {{"cidade", "Cidade:", 20}, {"uf", "UF", 2}};
    return campos;
}

// An empty UF passes, and so does any UF that ValidaUF accepts. Otherwise the refusal is returned
// rather than thrown, and it names the uf column.
std::optional<Recusa> recusaUfCidade(const QString &uf)
{
    if (uf.trimmed().isEmpty() || ValidaUF(uf))
        return std::nullopt;
    return Recusa{QStringLiteral("Esse código para a UF deseja não existe."), QStringLiteral("Atenção"),
                  Recusa::Icone::Erro, QStringLiteral("uf")};
}

// Customers point at a city by its name and UF, not by its code, so the guard compares those
// columns. If nothing was deleted and the code still exists, a customer holds the city and the
// refusal is thrown; a code that never existed deletes nothing and raises nothing.
void excluiCidade(Database &db, qint64 codcidade)
{
    const int apagadas = db.execute(
        QStringLiteral("DELETE c FROM cadcidade c WHERE c.codcidade = ? AND NOT EXISTS "
                       "(SELECT 1 FROM cadcliente WHERE cadcliente.cidade = c.cidade AND cadcliente.uf = c.uf)"),
        {codcidade});
    if (apagadas == 0 && db.scalar(QStringLiteral("SELECT 1 FROM cadcidade WHERE codcidade = ?"), {codcidade}).isValid())
        throw Recusa(QStringLiteral("Esse registro não pode ser apagado por conta de estar presente em algum cadastro de "
                                    "cliente, caso queira ainda excluí-lo deve-se primeiro retirar do cadastro de cliente"),
                     QStringLiteral("Informação"), Recusa::Icone::Informacao);
}

Tabela listaBancos(Database &db)
{
    return leTabela(db, QStringLiteral("SELECT * FROM cadbanco ORDER BY banco"));
}

const QList<CampoRegistro> &camposBanco()
{
    static const QList<CampoRegistro> campos = {{"banco", "Banco ou Caixa:", 50},
                                                {"agencia", "Agencia:", 20},
                                                {"contacorrente", "Número da Conta:", 25},
                                                {"numbanco", "Número do Banco", 10}};
    return campos;
}

Tabela listaDepartamentos(Database &db)
{
    return leTabela(db, QStringLiteral("SELECT * FROM caddepartamento ORDER BY departamento"));
}

const QList<CampoRegistro> &camposDepartamento()
{
    static const QList<CampoRegistro> campos = {{"departamento", "Departamento:", 50}};
    return campos;
}

// A blank or whitespace-only name is refused, naming the departamento column. Only that one column
// is handed to gravaCadastro with the given key or its absence, and gravaCadastro's key is
// returned.
qint64 salvaDepartamento(Database &db, std::optional<qint64> coddepto, const QString &nome)
{
    if (nome.trimmed().isEmpty())
        throw Recusa(QStringLiteral("Por favor, digite o nome do departamento."), QStringLiteral("Atenção"),
                     Recusa::Icone::Informacao, QStringLiteral("departamento"));
    return gravaCadastro(db, QStringLiteral("caddepartamento"), QStringLiteral("coddepto"), coddepto,
                         camposDepartamento(), {{QStringLiteral("departamento"), nome}});
}

Tabela listaGruposConta(Database &db)
{
    return leTabela(db, QStringLiteral("SELECT * FROM cadgrupoconta ORDER BY codgrupoconta"));
}

const QList<CampoRegistro> &camposGrupoConta()
{
    static const QList<CampoRegistro> campos = {{"descricao", "Descrição:", 50}};
    return campos;
}

// Works like the department save but passes the values map whole; the description must not be
// vazio.
qint64 salvaGrupoConta(Database &db, std::optional<qint64> codgrupoconta, const QHash<QString, QVariant> &valores)
{
    if (vazio(valores.value(QStringLiteral("descricao"))))
        throw Recusa(QStringLiteral("Por favor, digite a descrição do grupo de contas."), QStringLiteral("Atenção"),
                     Recusa::Icone::Informacao, QStringLiteral("descricao"));
    return gravaCadastro(db, QStringLiteral("cadgrupoconta"), QStringLiteral("codgrupoconta"), codgrupoconta,
                         camposGrupoConta(), valores);
}

// Returns pairs of code and description ordered by description, read by position in the SELECT's
// column order.
QList<QPair<qint64, QString>> gruposConta(Database &db)
{
    QList<QPair<qint64, QString>> lista;
    const Tabela t = leTabela(db, QStringLiteral("SELECT codgrupoconta, descricao FROM cadgrupoconta ORDER BY descricao"));
    for (int i = 0; i < t.tamanho(); ++i)
        lista.append({t.linha(i).at(0).toLongLong(), t.linha(i).at(1).toString()});
    return lista;
}

// The deletion is blocked while any management account points at the group; a group that doesn't
// exist passes silently.
void excluiGrupoConta(Database &db, qint64 codgrupoconta)
{
    const int apagados = db.execute(
        QStringLiteral("DELETE g FROM cadgrupoconta g WHERE g.codgrupoconta = ? AND NOT EXISTS "
                       "(SELECT 1 FROM cadcontagerencial WHERE cadcontagerencial.codgrupoconta = g.codgrupoconta)"),
        {codgrupoconta});
    if (apagados == 0 &&
        db.scalar(QStringLiteral("SELECT 1 FROM cadgrupoconta WHERE codgrupoconta = ?"), {codgrupoconta}).isValid())
        throw Recusa(QStringLiteral("Existem contas gerenciais neste grupo."), QStringLiteral("Atenção"),
                     Recusa::Icone::Aviso);
}

Tabela listaContasGerenciais(Database &db, const QString &texto)
{
    return leTabela(db, QStringLiteral("SELECT * FROM cadcontagerencial WHERE descricao LIKE ? ORDER BY descricao"),
                    {Database::likePrefix(texto)});
}

const QList<CampoRegistro> &camposContaGerencial()
{
    // The group code has no size, unlike the text columns.
    static const QList<CampoRegistro> campos = {
        {"codgrupoconta", "Cód. Grupo:"}, {"descricao", "Descrição:", 50}, {"despesa", "Despesa:", 1}};
    return campos;
}

Tabela listaCfop(Database &db, const QString &texto)
{
    // Filtered on the description but ordered by code, then by type.
    return leTabela(db, QStringLiteral("SELECT * FROM cadcfop WHERE descricao LIKE ? ORDER BY cfop, tipo"),
                    {Database::likePrefix(texto)});
}

const QList<CampoRegistro> &camposCfop()
{
    static const QList<CampoRegistro> campos = {{"cfop", "CFOP"},
                                                {"descricao", "Descrição Completa:", 500},
                                                {"abreviatura", "Descrição Abreviada:", 20},
                                                {"tipo", "Tipo:", 1}};
    return campos;
}

// There is no conflict when the code is unchanged on edit. Otherwise any stored row with that code
// refuses, quoting its description. For example, editing 100 and keeping 100 skips the check,
// while changing it to a stored 200 is refused.
std::optional<Recusa> cfopDeOutro(Database &db, qint64 cfop, std::optional<qint64> proprio)
{
    if (proprio && *proprio == cfop)
        return std::nullopt;
    const auto outro = db.row(QStringLiteral("SELECT descricao FROM cadcfop WHERE cfop = ?"), {cfop});
    if (!outro)
        return std::nullopt;
    return Recusa{QStringLiteral("Esse CFOP informado já existe na descrição: \n\n") + outro->text("descricao"),
                  QStringLiteral("Atenção"), Recusa::Icone::Informacao, QStringLiteral("cfop")};
}

// Returns the saved code. The trimmed text must be an integer from 1 to 2147483647, so "abc", "0"
// and "3000000000" are refused before the database is touched.
qint64 salvaCfop(Database &db, std::optional<qint64> original, const QHash<QString, QVariant> &valores)
{
    const QString texto = valores.value(QStringLiteral("cfop")).toString().trimmed();
    bool numero = false;
    const qint64 cfop = texto.toLongLong(&numero);
    if (!numero || cfop <= 0 || cfop > 2147483647)
        throw Recusa(QStringLiteral("Por favor, digite um valor válido para o campo de CFOP."), QStringLiteral("Atenção"),
                     Recusa::Icone::Aviso, QStringLiteral("cfop"));
    // The conflict check runs before the size check, so a taken code is reported first.
    if (auto r = cfopDeOutro(db, cfop, original))
        throw *r;
    if (auto r = recusaTamanhos(camposCfop(), valores))
        throw *r;
    // The code is the key and may itself be changed, so it is written with the other columns.
    QStringList colunas;
    QVariantList ligados;
    // Only columns present in valores are written, in the order of camposCfop, and the code goes
    // in as the parsed number rather than the raw text.
    for (const CampoRegistro &c : camposCfop()) {
        if (!valores.contains(c.coluna))
            continue;
        colunas.append(c.coluna);
        ligados.append(c.coluna == QLatin1String("cfop") ? QVariant(cfop) : valorGravado(valores.value(c.coluna)));
    }
    // gravaLinha gets the original code together with the columns; its result goes through
    // chaveGravada, and the new code is what the caller receives.
    chaveGravada(gravaLinha(db, QStringLiteral("cadcfop"), QStringLiteral("cfop"), original, colunas, ligados));
    return cfop;
}

Tabela listaMoedas(Database &db)
{
    return leTabela(db, QStringLiteral("SELECT * FROM cadmoeda ORDER BY codmoeda"));
}

const QList<CampoRegistro> &camposMoeda()
{
    static const QList<CampoRegistro> campos = {{"moeda", "Descrição:", 50},
                                                {"txadministrativa", "Taxa Administrativa:"},
                                                {"prazo", "Dias de Prazo:"},
                                                {"parcela", "Aceita Parcelar:", 1},
                                                {"tipo", "Tipo:", 2}};
    return campos;
}

RegraNumero regraTaxaMoeda()
{
    // A percentage rule capped at taxaCartaoMaxima; empty text counts as zero, and refusals name
    // the txadministrativa column.
    RegraNumero r = RegraNumero::percentual(QStringLiteral("Taxa Administrativa:"));
    r.maximo = taxaCartaoMaxima;
    r.acimaDoMaximo = QStringLiteral("A taxa administrativa deve estar entre 0 e 100 %.");
    r.vazioEhZero = true;
    r.coluna = QStringLiteral("txadministrativa");
    return r;
}

qint64 salvaMoeda(Database &db, std::optional<qint64> codmoeda, const QHash<QString, QVariant> &valores)
{
    // Every card sale copies the fee, and the card settlement pays the sale less it.
    if (const QVariant taxa = valores.value(QStringLiteral("txadministrativa")); !vazio(taxa)) {
        // A typed fee is read as text and a numeric one is checked as Money. Either way only the
        // check is wanted, and the value is discarded.
        if (taxa.typeId() == QMetaType::QString)
            leNumero(taxa.toString(), regraTaxaMoeda());
        else
            confereNumero(Money::fromDouble(taxa.toDouble()), regraTaxaMoeda());
    }
    // The term is checked as text between 0 and 2147483647 days before the whole map is saved.
    if (auto r = recusaFaixa(QStringLiteral("Dias de Prazo:"), valores.value(QStringLiteral("prazo")).toString(), 0,
                             2147483647, QStringLiteral("prazo")))
        throw *r;
    return gravaCadastro(db, QStringLiteral("cadmoeda"), QStringLiteral("codmoeda"), codmoeda, camposMoeda(), valores);
}

const QList<QPair<QString, QString>> &tiposMoeda()
{
    // Currency type codes with their labels; each code fits the size 2 given to tipo in
    // camposMoeda.
    static const QList<QPair<QString, QString>> tipos = {{"CC", "Cartão de Crédito"}, {"CH", "Cheque"},
                                                         {"D", "Dinheiro"},           {"DS", "Duplicata Simples SR"},
                                                         {"PR", "Promissória"},       {"VB", "Verba"}};
    return tipos;
}

// Reads a row by code from any register and gives nullopt when no row has that code. The table and
// key are formatted into the SQL, and only the code is bound.
std::optional<Row> linhaCadastro(Database &db, const QString &tabela, const QString &chave, qint64 codigo)
{
    // Table and key names come from the program's own registers.
    return db.row(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tabela, chave), {codigo});
}
