/*
 * Lists the shop's own cheque banks and its unused cheques, and fills one cheque in as part of
 * saving a payable. preencheCheque checks the value, the date and the text lengths first. It then
 * writes the cheque with a guarded UPDATE, which refuses a cheque that another payment used first.
 */
#include "ChequesProprios.h"

#include "ContasPagar.h"
#include "Database.h"
#include "TextHelpers.h"

Tabela bancosCheques(Database &db)
{
    return leTabela(db, QStringLiteral("SELECT 0 AS codbanco, '<< TODOS >>' AS banco UNION ALL SELECT codbanco, banco FROM bancos"
                                       " ORDER BY codbanco <> 0, banco"));
}

Tabela chequesDisponiveis(Database &db, qint64 codbanco)
{
    QString sql = QStringLiteral("SELECT cadchequeproprio.CodCheque, cadchequeproprio.NumCheque, bancos.banco,"
                                 " cadchequeproprio.DtEmissaoTalao, cadchequeproprio.CodBanco FROM cadchequeproprio"
                                 " JOIN bancos ON bancos.codbanco = cadchequeproprio.CodBanco"
                                 " WHERE cadchequeproprio.DtPagamento IS NULL");
    QVariantList valores;
    if (codbanco != 0) {
        sql += QStringLiteral(" AND cadchequeproprio.CodBanco = ?");
        valores.append(codbanco);
    }
    sql += QStringLiteral(" ORDER BY bancos.banco, cadchequeproprio.NumCheque");
    return leTabela(db, sql, valores);
}

std::optional<Row> leCheque(Database &db, qint64 codcheque)
{
    return db.row(QStringLiteral("SELECT * FROM cadchequeproprio WHERE CodCheque = ?"), {codcheque});
}

ChequePreenchido chequeDaConta(qint64 codcheque, const QDate &vencimento, const QString &historico,
                               const QString &favorecido, Money valor)
{
    // The value is kept as plain text, so preencheCheque parses it the same way it parses a value
    // typed into the editor.
    return ChequePreenchido{codcheque, vencimento, historico, favorecido, valor.toPlainString()};
}

void preencheCheque(Database &db, const ChequePreenchido &cheque, const QuemPaga &quem, const QDate &hoje)
{
    // The value, the date and the two lengths are all checked before anything is written, so a
    // refusal leaves the cheque untouched.
    const Money valor = leNumero(cheque.valor, RegraNumero::dinheiro(QStringLiteral("VALOR")));
    if (!cheque.dtpagamento.isValid())
        throw Recusa(QStringLiteral("Por favor, informe uma data para pagamento."), QStringLiteral("Atenção"),
                     Recusa::Icone::Aviso);
    if (auto r = recusaTamanho(QStringLiteral("HISTÓRICO"), cheque.historico, 200, QStringLiteral("Historico")))
        throw *r;
    if (auto r = recusaTamanho(QStringLiteral("FAVORECIDO"), cheque.favorecido, 80, QStringLiteral("Favorecido")))
        throw *r;
    // The DtPagamento IS NULL guard and the check that exactly one row changed catch a cheque used
    // meanwhile, and also a codcheque that no longer exists.
    if (db.execute(QStringLiteral("UPDATE cadchequeproprio SET DtEmissaoCheque = ?, DtPagamento = ?, Historico = ?, Favorecido = ?,"
                                  " Valor = ?, UsuarioPagamento = ?, CodUsuarioPagamento = ?"
                                  " WHERE CodCheque = ? AND DtPagamento IS NULL"),
                   {hoje, cheque.dtpagamento, cheque.historico, cheque.favorecido, Database::value(valor),
                    quem.UsuarioLogado, SoNumeros(quem.CodUsuarioLogado).toLongLong(), cheque.codcheque}) != 1)
        throw Recusa(QStringLiteral("Esse cheque já foi utilizado em outro pagamento."), QStringLiteral("Atenção"),
                     Recusa::Icone::Erro);
}
