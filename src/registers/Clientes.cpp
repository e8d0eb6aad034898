/*
 * Customer register: builds the list query for each filter, supplies the fields, choice lists and
 * defaults the window uses, checks a CPF or CNPJ for its check digits and for use by another
 * customer, and saves. salvaCliente is the only writer here. It normalises the values, runs the
 * checks in a fixed order (captação, name, column widths, then each number only when new or
 * changed) and hands the row to gravaCadastro. A new customer takes its code from proximoCodigo
 * inside a loop that tries a second time on a clash. The two code limits make the suggested code
 * and the stored code come from different ranges.
 */
#include "Clientes.h"

#include "Database.h"
#include "Documentos.h"

namespace {

// The columns the list shows; every filter of consultaClientes selects these same columns.
const QString colunasLista = QStringLiteral(
    "codcli, cliente, apelido, fantasia, endereco, bairro, cidade, uf, cep, cnpj, cpf, tel1, tel2, tel3");

// Codes at or above these are kept apart: the suggestion counts codes below the first, the
// stored code only codes below the second.
constexpr qint64 limiteSugestao = 11111111140LL;
// Example: with codes 1 to 500 and one row at 200000000, the suggestion is 200000001 but a new
// customer is stored as 501.
constexpr qint64 limiteCodigo = 111111111LL;

// Returns one above the highest codcli below `limite`, or 1 on an empty table through the
// COALESCE; with codes 1, 2 and 7 it gives 8. Nothing is reserved, so two stations can read the
// same number; salvaCliente's retry loop deals with that.
qint64 proximoCodigo(Database &db, qint64 limite)
{
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(codcli), 0) + 1 FROM cadcliente WHERE codcli < ?"),
                     {limite})
        .toLongLong();
}

// A missing key gives an invalid QVariant and so an empty string, which the callers treat as "not
// given".
QString texto(const QHash<QString, QVariant> &valores, const QString &coluna)
{
    return valores.value(coluna).toString().trimmed();
}

} // namespace

// CPF and CNPJ match from the start of the stored text; any other filter leaves the switch and
// ends in the contains match over three columns, with the same pattern bound once per placeholder.
Consulta consultaClientes(FiltroCliente filtro, const QString &texto)
{
    const QString base = QStringLiteral("SELECT ") + colunasLista + QStringLiteral(" FROM cadcliente WHERE ");
    switch (filtro) {
    case FiltroCliente::CPF:
        return {base + QStringLiteral("cpf LIKE ? ORDER BY cliente"), {Database::likePrefix(texto)}};
    case FiltroCliente::CNPJ:
        // Upper-cased because salvaCliente stores the CNPJ upper-cased.
        return {base + QStringLiteral("cnpj LIKE ? ORDER BY cliente"), {Database::likePrefix(texto.toUpper())}};
    case FiltroCliente::NomeApelido:
        break;
    }
    const QString padrao = Database::likeContains(texto);
    return {base + QStringLiteral("(cliente LIKE ? OR apelido LIKE ? OR fantasia LIKE ?) ORDER BY cliente"),
            {padrao, padrao, padrao}};
}

Tabela listaClientes(Database &db, FiltroCliente filtro, const QString &texto)
{
    const Consulta c = consultaClientes(filtro, texto);
    return leTabela(db, c.sql, c.valores);
}

std::optional<Row> clientePorCodigo(Database &db, qint64 codcli)
{
    return db.row(QStringLiteral("SELECT * FROM cadcliente WHERE codcli = ?"), {codcli});
}

// Counts codes up to 11111111139, so it can run ahead of the code salvaCliente actually stores.
qint64 codigoSugeridoCliente(Database &db)
{
    return proximoCodigo(db, limiteSugestao);
}

// The list salvaCliente passes to both recusaTamanhos and gravaCadastro; a new customer's save
// adds ContaCorrente to a copy of it.
const QList<CampoRegistro> &camposCliente()
{
    static const QList<CampoRegistro> campos = {
        {"cliente", "Nome", 80},          {"apelido", "Apelido", 40},
        {"fantasia", "Fantasia", 100},    {"endereco", "Endereço", 50},
        {"numero", "Número", 20},         {"bairro", "Bairro", 30},
        {"cidade", "Cidade", 30},         {"uf", "UF", 2},
        {"cep", "CEP", 15},               {"cpf", "CPF", 15},
        {"cnpj", "CNPJ", 20},             {"tel1", "Telefone 1", 15},
        {"tel2", "Telefone 2", 15},       {"tel3", "Telefone 3", 15},
        {"contato", "Contato", 50},       {"telcontato", "Telefone do Contato", 20},
        {"captacao", "Forma de Captação", 25},
        {"dtcadastro", "DT.CADASTRO"},    {"dtnascimento", "DT.NASCIMENTO"},
        {"tipofj", "Tipo", 1},            {"tipovenda", "Tipo de Venda", 1},
        {"codpais", "País"},              {"pais", "País", 20},
        {"ClienteExterior", "Cliente do Exterior", 1}, {"sexo", "Sexo", 1},
        {"obs", "Observações"},           {"periodicidade", "Periodicidade"},
        {"CodFunc", "Vendedor"},
    };
    return campos;
}

const QStringList &formasCaptacao()
{
    static const QStringList formas = {
        "BAIDU TIEBA", "BUSDOOR",   "FACEBOOK",  "INDICAÇÃO", "INSTAGRAM", "INTERNET",         "LINKEDIN",
        "OUTDOOR",     "OUTROS",    "PANFLETO",  "PINTEREST", "QQ",        "QZONE",            "RÁDIO",
        "SINA WEIBO",  "SKYPE",     "SNAPCHAT",  "TELEGRAM",  "TELEVISÃO", "TWITTER",          "VENDEDOR EXTERNO",
        "VIBER",       "WECHAT",    "WHATSAPP",  "YOUTUBE"};
    return formas;
}

const QList<QPair<QString, QString>> &tiposVendaCliente()
{
    static const QList<QPair<QString, QString>> tipos = {
        {"V", "Varejo"},   {"A", "Atacado"},   {"T", "Taxista"},           {"R", "Revenda de Veículos"},
        {"C", "Caminhoneiro"}, {"M", "Moto Taxi"}, {"P", "Segurança Pública"}};
    return tipos;
}

// Column 0 is the code and column 1 the name shown. Employees whose shown name has one character
// or none are left out. The leading blank sorts the none row ahead of names that begin with a
// letter, and UNION drops repeated code-name pairs.
QList<QPair<qint64, QString>> vendedoresCliente(Database &db)
{
    QList<QPair<qint64, QString>> lista;
    const Tabela t = leTabela(db, QStringLiteral("SELECT codfunc, IFNULL(apelido, nome) nome2 FROM cadfunc "
                                                 "WHERE LENGTH(IFNULL(apelido, nome)) > 1 AND recebecomissao = 'S' "
                                                 "UNION SELECT 0, ' << NENHUM >> ' ORDER BY nome2"));
    for (int i = 0; i < t.tamanho(); ++i)
        lista.append({t.linha(i).at(0).toLongLong(), t.linha(i).at(1).toString()});
    return lista;
}

QHash<QString, QVariant> novoCliente(const Row &empresa, const QDate &hoje)
{
    return {{"cidade", empresa.text(QStringLiteral("cidade"))},
            {"uf", empresa.text(QStringLiteral("uf"))},
            {"dtcadastro", hoje},
            {"tipofj", "F"},
            {"tipovenda", "V"},
            {"codpais", 1058},
            {"pais", "BRASIL"},
            {"ClienteExterior", "N"}};
}

// Compares the number exactly as given. With no own code, -1 is compared, which leaves out only a
// row coded -1. When several customers share the CPF, the lowest code is named.
std::optional<Recusa> cpfDeOutroCliente(Database &db, const QString &cpf, std::optional<qint64> proprio)
{
    if (cpf.trimmed().isEmpty())
        return std::nullopt;
    const auto outro = db.row(QStringLiteral("SELECT codcli, cliente FROM cadcliente WHERE cpf = ? AND codcli <> ? "
                                             "ORDER BY codcli LIMIT 1"),
                              {cpf, proprio.value_or(-1)});
    if (!outro)
        return std::nullopt;
    return Recusa{QStringLiteral("Esse número de CPF já está cadastrado no Cliente: ") + outro->text("codcli") +
                      QStringLiteral(" - ") + outro->text("cliente"),
                  QStringLiteral("Atenção"), Recusa::Icone::Erro, QStringLiteral("cpf")};
}

// Upper-cases before comparing, to match how salvaCliente stores the CNPJ; the message names no
// customer, so no order is needed.
std::optional<Recusa> cnpjDeOutroCliente(Database &db, const QString &cnpj, std::optional<qint64> proprio)
{
    if (cnpj.trimmed().isEmpty())
        return std::nullopt;
    const auto outro = db.row(QStringLiteral("SELECT codcli FROM cadcliente WHERE cnpj = ? AND codcli <> ? LIMIT 1"),
                              {cnpj.toUpper(), proprio.value_or(-1)});
    if (!outro)
        return std::nullopt;
    return Recusa{QStringLiteral("Esse CNPJ informado já está cadastrado em algum cliente."), QStringLiteral("Atenção"),
                  Recusa::Icone::Erro, QStringLiteral("cnpj")};
}

std::optional<Recusa> recusaCpfCliente(const QString &cpf)
{
    if (cpf.trimmed().isEmpty() || ValidaCPF(cpf))
        return std::nullopt;
    return Recusa{QStringLiteral("CPF incorreto, por favor, verifique os valores digitados."), QStringLiteral("Atenção"),
                  Recusa::Icone::Erro, QStringLiteral("cpf")};
}

std::optional<Recusa> recusaCnpjCliente(const QString &cnpj)
{
    if (cnpj.trimmed().isEmpty() || ValidaCNPJ(cnpj))
        return std::nullopt;
    return Recusa{QStringLiteral("Por favor, verifique o CNPJ digitado."), QStringLiteral("Atenção!"),
                  Recusa::Icone::Erro, QStringLiteral("cnpj")};
}

// The checks run before any write, so a refusal leaves the table untouched.
qint64 salvaCliente(Database &db, std::optional<qint64> codcli, QHash<QString, QVariant> valores)
{
    if (!codcli && texto(valores, "captacao").isEmpty())
        throw Recusa(QStringLiteral("Por favor, informe como foi a forma captação do cliente"), QStringLiteral("Atenção"),
                     Recusa::Icone::Aviso, QStringLiteral("captacao"));
    if (texto(valores, "cliente").isEmpty())
        throw Recusa(QStringLiteral("Informe o nome do cliente."), QStringLiteral("Atenção"), Recusa::Icone::Aviso,
                     QStringLiteral("cliente"));
    const QString tipo = texto(valores, "tipofj");
    // Only "F" and "J" blank the other number; any other type keeps both as typed.
    if (tipo == QLatin1String("F"))
        valores.insert(QStringLiteral("cnpj"), QString());
    else if (tipo == QLatin1String("J"))
        valores.insert(QStringLiteral("cpf"), QString());
    // Tested first so that a save without a CNPJ key does not gain an empty one.
    if (valores.contains(QStringLiteral("cnpj")))
        valores.insert(QStringLiteral("cnpj"), texto(valores, "cnpj").toUpper());
    if (auto r = recusaTamanhos(camposCliente(), valores))
        throw *r;
    // A number the customer already had is not checked again, so an old row with a doubtful
    // number can still have its address changed.
    const auto guardado = codcli ? db.row(QStringLiteral("SELECT cpf, cnpj FROM cadcliente WHERE codcli = ?"), {*codcli})
                                 : std::nullopt;
    const auto novo = [&](const char *coluna) {
        return !guardado || guardado->text(QString::fromLatin1(coluna)) != texto(valores, coluna);
    };
    // The braced list computes both results before the loop, so the other-customer query runs even
    // for a number with wrong digits, and its refusal wins when both apply.
    if (novo("cpf"))
        for (auto r : {cpfDeOutroCliente(db, texto(valores, "cpf"), codcli), recusaCpfCliente(texto(valores, "cpf"))})
            if (r)
                throw *r;
    if (novo("cnpj"))
        for (auto r : {cnpjDeOutroCliente(db, texto(valores, "cnpj"), codcli), recusaCnpjCliente(texto(valores, "cnpj"))})
            if (r)
                throw *r;

    // An edit writes only the register's own fields, leaving ContaCorrente as stored.
    if (codcli)
        return gravaCadastro(db, QStringLiteral("cadcliente"), QStringLiteral("codcli"), codcli, camposCliente(), valores);
    // The invoicing takes any other value, an empty one too, for a current-account customer; the
    // register has no field for it, so a customer it creates is not one. Existing rows keep theirs.
    static const QList<CampoRegistro> camposNovo =
        camposCliente() + QList<CampoRegistro>{{QStringLiteral("ContaCorrente"), QStringLiteral("Conta Corrente"), 1}};
    valores.insert(QStringLiteral("ContaCorrente"), QStringLiteral("N"));
    // The first attempt reads a code as well, and each later attempt reads a fresh one. After the
    // first failure with code 1062 or a deadlock, the insert runs again. Any other error, or a
    // second failure, is rethrown.
    for (int tentativa = 1;; ++tentativa) {
        valores.insert(QStringLiteral("codcli"), proximoCodigo(db, limiteCodigo));
        try {
            return gravaCadastro(db, QStringLiteral("cadcliente"), QStringLiteral("codcli"), std::nullopt, camposNovo,
                                 valores);
        } catch (const DbError &e) {
            // Another workstation took the code between the look-up and the insert (on a cluster,
            // another node: its commit refuses this one).
            if ((e.code() != QLatin1String("1062") && !e.isDeadlock()) || tentativa >= 2)
                throw;
        }
    }
}
