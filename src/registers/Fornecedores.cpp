/*
 * Supplier register: list and search queries, look-ups by code for a supplier and for the customer
 * a supplier can be linked to, the field list, the CNPJ and CPF checks, and a save that only
 * creates. salvaFornecedor always passes no code to gravaCadastro, so an existing supplier is
 * never updated here.
 */
#include "Fornecedores.h"

#include "Database.h"
#include "Documentos.h"

// Selects every column; the text matches from the start of the legal name only.
Tabela listaFornecedores(Database &db, const QString &texto)
{
    return leTabela(db, QStringLiteral("SELECT * FROM cadfornec WHERE fornecedor LIKE ? ORDER BY fornecedor"),
                    {Database::likePrefix(texto)});
}

// The same contains pattern is bound to all three placeholders; cgc is the column that holds the
// CNPJ.
Tabela pesquisaFornecedores(Database &db, const QString &texto)
{
    const QString padrao = Database::likeContains(texto);
    return leTabela(db,
                    QStringLiteral("SELECT codfornec, fornecedor, fantasia, cgc FROM cadfornec WHERE (fornecedor LIKE ? "
                                   "OR fantasia LIKE ? OR cgc LIKE ?) ORDER BY fornecedor, fantasia"),
                    {padrao, padrao, padrao});
}

std::optional<Row> fornecedorPorCodigo(Database &db, qint64 codfornec)
{
    return db.row(QStringLiteral("SELECT * FROM cadfornec WHERE codfornec = ?"), {codfornec});
}

Tabela clientesPorNome(Database &db, const QString &texto)
{
    return leTabela(db, QStringLiteral("SELECT codcli, cliente FROM cadcliente WHERE cliente LIKE ? ORDER BY cliente"),
                    {Database::likePrefix(texto)});
}

// An invalid scalar means no row has the code, and the empty optional reports that.
std::optional<QString> nomeDoCliente(Database &db, qint64 codcli)
{
    const QVariant nome = db.scalar(QStringLiteral("SELECT cliente FROM cadcliente WHERE codcli = ?"), {codcli});
    if (!nome.isValid())
        return std::nullopt;
    return nome.toString();
}

// The CNPJ is stored in cgc, 19 characters at most, and the CPF column is allowed 50.
const QList<CampoRegistro> &camposFornecedor()
{
    static const QList<CampoRegistro> campos = {
        {"fornecedor", "Razão Social do Fornecedor:", 90},
        {"fantasia", "Nome Fantasia:", 50},
        {"endereco", "Endereço:", 60},
        {"bairro", "Bairro:", 50},
        {"cidade", "Cidade:", 30},
        {"uf", "UF", 2},
        {"cep", "CEP:", 11},
        {"cgc", "CNPJ:", 19},
        {"ie", "Inscrição Estadual:", 50},
        {"cpf", "CPF:", 50},
        {"tel1", "Telefone 1", 15},
        {"tel2", "Telefone 2", 15},
        {"tel3", "Fax:", 15},
        {"contato", "Contato:", 50},
        {"telcontato", "Tel.Contato:", 15},
        {"fornecgarantia", "Fornec. de Garantia?", 1},
        {"diasentregapeca", "Dias Entreg. Peça:"},
        {"codcli", "Cod.Cliente:"},
        {"diasdepagamentoverba", "Qt. dias de pagamento verba:"},
    };
    return campos;
}

// Names cgc as the field, so the window can return focus to the CNPJ.
std::optional<Recusa> recusaCnpjFornecedor(const QString &cnpj)
{
    if (cnpj.trimmed().isEmpty() || ValidaCNPJ(cnpj))
        return std::nullopt;
    return Recusa{QStringLiteral("Existe um erro do CNPJ informado"), QString(), Recusa::Icone::Informacao,
                  QStringLiteral("cgc")};
}

std::optional<Recusa> recusaCpfFornecedor(const QString &cpf)
{
    if (cpf.trimmed().isEmpty() || ValidaCPF(cpf))
        return std::nullopt;
    return Recusa{QStringLiteral("Existe um erro do CPF informado"), QString(), Recusa::Icone::Informacao,
                  QStringLiteral("cpf")};
}

// Order matters. The name is checked, then the CNPJ is upper-cased, then widths and check digits
// are checked. The empty allowance period and customer code become 0 only after the checks, so
// those zeros are never measured.
qint64 salvaFornecedor(Database &db, QHash<QString, QVariant> valores)
{
    if (vazio(valores.value(QStringLiteral("fornecedor"))))
        throw Recusa(QStringLiteral("Por favor, digite o nome do fornecedor."), QStringLiteral("Atenção"),
                     Recusa::Icone::Erro, QStringLiteral("fornecedor"));
    if (valores.contains(QStringLiteral("cgc")))
        valores.insert(QStringLiteral("cgc"), valores.value(QStringLiteral("cgc")).toString().toUpper());
    if (auto r = recusaTamanhos(camposFornecedor(), valores))
        throw *r;
    for (auto r : {recusaCnpjFornecedor(valores.value(QStringLiteral("cgc")).toString()),
                   recusaCpfFornecedor(valores.value(QStringLiteral("cpf")).toString())})
        if (r)
            throw *r;
    for (const char *zero : {"diasdepagamentoverba", "codcli"})
        if (vazio(valores.value(QString::fromLatin1(zero))))
            valores.insert(QString::fromLatin1(zero), 0);
    return gravaCadastro(db, QStringLiteral("cadfornec"), QStringLiteral("codfornec"), std::nullopt, camposFornecedor(),
                         valores);
}
