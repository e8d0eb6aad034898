/*
 * Employee register: list by name prefix and situation, look-up, the field list, defaults, the CPF
 * check, the save, and a delete guarded by four kinds of reference. The delete takes the
 * employee's turn through tomaVez with the key from turnoFuncionario. Any write that takes the
 * same turn is ordered against the delete, which keeps it from naming an employee who is being
 * removed.
 */
#include "Funcionarios.h"

#include "Database.h"
#include "Documentos.h"
#include "TextHelpers.h"


Tabela listaFuncionarios(Database &db, const QString &nome, SituacaoFuncionario situacao)
{
    QString sql = QStringLiteral("SELECT codfunc, nome, endereco, bairro, cidade, cep, cpf, identidade, ctps, pis, titulo, "
                                 "reservista, sro, dtnascimento, dtadmissao, dtdemissao, sexo, funcao, dtcadastro, ativo "
                                 "FROM cadfunc WHERE nome LIKE ?");
    if (situacao == SituacaoFuncionario::Ativo)
        sql += QStringLiteral(" AND ativo = 'S'");
    else if (situacao == SituacaoFuncionario::Inativo)
        sql += QStringLiteral(" AND ativo = 'N'");
    sql += QStringLiteral(" ORDER BY nome");
    return leTabela(db, sql, {Database::likePrefix(nome)});
}

std::optional<Row> funcionarioPorCodigo(Database &db, qint64 codfunc)
{
    return db.row(QStringLiteral("SELECT * FROM cadfunc WHERE codfunc = ?"), {codfunc});
}

const QList<CampoRegistro> &camposFuncionario()
{
    static const QList<CampoRegistro> campos = {
        {"nome", "NOME", 50},          {"endereco", "ENDEREÇO", 50},   {"bairro", "BAIRRO", 30},
        {"cidade", "CIDADE", 30},      {"cep", "CEP", 11},             {"cpf", "CPF", 15},
        {"identidade", "IDENTIDADE", 30}, {"ctps", "CTPS", 30},        {"pis", "PIS", 20},
        {"titulo", "TÍTULO DE ELEITOR", 30}, {"reservista", "RESERVISTA", 20}, {"sro", "SRO", 10},
        {"funcao", "FUNÇÃO", 50},      {"SenhaVendedor", "SENHA CARROSSEL", 255},
        {"dtnascimento", "DT.NASCIMENTO"}, {"dtadmissao", "DT.ADMISSÃO"}, {"dtdemissao", "DT.DEMISSÃO"},
        {"dtcadastro", "DT.CADASTRO"}, {"recebecomissao", "Recebe Comissão:", 1},
        {"tpcomissao", "Recebe Comissão de:", 1}, {"tipovendedor", "Tipo de Vendedor:", 1},
        {"MEC", "MECÂNICA", 1}, {"BAL", "BALANCEAMENTO", 1}, {"ALI", "ALINHAMENTO", 1}, {"TRO", "TROCA DE ÓLEO", 1},
        {"ativo", "ATIVO", 1}, {"comissaoespecial", "COMISSÃO ESPECIAL"}};
    return campos;
}

QHash<QString, QVariant> novoFuncionario(const QDate &hoje)
{
    // The starting values of a new employee's row before anything is typed.
    return {{"comissaoespecial", 0}, {"tpcomissao", "P"}, {"dtcadastro", hoje}, {"ativo", "S"}};
}

// Example: "000.000.000-00" leaves eleven zeros, reads as 0 and passes as no CPF given.
std::optional<Recusa> recusaCpfFuncionario(const QString &cpf)
{
    // Blank mask positions or zeros only: no CPF was given.
    if (SoNumeros(cpf).toLongLong() == 0 || ValidaCPF(cpf))
        return std::nullopt;
    return Recusa{QStringLiteral("CPF Incorreto"), QStringLiteral("Atenção"), Recusa::Icone::Aviso, QStringLiteral("cpf")};
}

// The typed CPF is compared untrimmed with the stored one. For a new employee (no code), it is
// always checked.
qint64 salvaFuncionario(Database &db, std::optional<qint64> codfunc, const QHash<QString, QVariant> &valores)
{
    if (vazio(valores.value(QStringLiteral("nome"))))
        throw Recusa(QStringLiteral("Informe o nome do funcionário."), QStringLiteral("Atenção"), Recusa::Icone::Aviso,
                     QStringLiteral("nome"));
    // A CPF the employee already had is not checked again.
    const QString cpf = valores.value(QStringLiteral("cpf")).toString();
    const bool cpfNovo = !codfunc || db.scalar(QStringLiteral("SELECT cpf FROM cadfunc WHERE codfunc = ?"), {*codfunc})
                                             .toString() != cpf;
    if (auto r = cpfNovo ? recusaCpfFuncionario(cpf) : std::nullopt)
        throw *r;
    return gravaCadastro(db, QStringLiteral("cadfunc"), QStringLiteral("codfunc"), codfunc, camposFuncionario(), valores);
}

// The motivos queries serve twice: as NOT EXISTS guards inside the DELETE, and afterwards to pick
// which refusal to show.
void excluiFuncionario(Database &db, qint64 codfunc)
{
    // What names the employee and would name nobody after the delete, each with its refusal. An
    // open voucher is one either voucher list still shows.
    static const QList<std::pair<QString, QString>> motivos = {
        {QStringLiteral("SELECT 1 FROM pedidoitens WHERE codfunc = ?"),
         QStringLiteral("Não posso excluir exitem pedidos com esse funcionário")},
        {QStringLiteral("SELECT 1 FROM vale WHERE codfunc = ? AND (dtpagamento IS NULL OR quitado <> 'S')"),
         QStringLiteral("Não posso excluir: existem vales em aberto desse funcionário")},
        {QStringLiteral("SELECT 1 FROM pedido WHERE codfuncdeb = ?"),
         QStringLiteral("Não posso excluir: existem pedidos de venda a funcionário em nome desse funcionário")},
        {QStringLiteral(
             "SELECT 1 FROM contaspagar WHERE codfunc = ? AND dtpagamento IS NULL AND IFNULL(quitado, '') <> 'S'"),
         QStringLiteral("Não posso excluir: existem contas a pagar em aberto desse funcionário")},
    };
    // One statement: what another station writes meanwhile either stops the delete or finds the
    // employee gone.
    QString sql = QStringLiteral("DELETE FROM cadfunc WHERE codfunc = ?");
    // One codfunc for the DELETE itself and one more per guard, five parameters in all, in the
    // same order as the placeholders.
    QVariantList valores{codfunc};
    for (const auto &[consulta, mensagem] : motivos) {
        sql += QStringLiteral(" AND NOT EXISTS (") + consulta + QLatin1Char(')');
        valores << codfunc;
    }
    // Inside the retry, a deleted row is committed. When no row is deleted, each reason is asked
    // in order and the first one found is thrown. If none is found, the employee was not there,
    // and the call returns without committing or deleting anything.
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        // The voucher takes the same turn: on a cluster a locking read holds only its own node.
        tomaVez(db, turnoFuncionario(codfunc));
        if (db.execute(sql, valores) > 0) {
            t.commit();
            return;
        }
        for (const auto &[consulta, mensagem] : motivos)
            if (db.scalar(consulta + QStringLiteral(" LIMIT 1"), {codfunc}).isValid())
                throw Recusa(mensagem, QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    });
}

// The turn key is the code after a fixed prefix; code 42 gives "funcionario:42".
QString turnoFuncionario(qint64 codfunc)
{
    return QStringLiteral("funcionario:%1").arg(codfunc);
}
