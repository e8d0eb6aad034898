/*
 * Writes single-field edits of a receivable title. Text edits check their length, then run one
 * UPDATE by key, and confereGravou tells a vanished title apart from an unchanged one. Due-date
 * and collector edits run inside retryOnDeadlock and a Transaction. They lock the row with
 * travaTituloAberto and repeat the open-title condition in the UPDATE. Every refusal is a Recusa
 * thrown before the write or in its place.
 */
#include "ManutencaoTitulo.h"

#include "Database.h"
#include "Recusa.h"
#include "Row.h"
#include "Tabela.h"

namespace {

// A zero count alone is not a failure: the key is looked up again, and only a missing row refuses.
// An invalid scalar stands for "no row".
void confereGravou(Database &db, int linhas, qint64 codrec)
{
    // A statement that sets the value already there changes no row either.
    if (linhas == 0 && !db.scalar(QStringLiteral("SELECT 1 FROM contasreceber WHERE codrec = ?"), {codrec}).isValid())
        throw Recusa(QStringLiteral("Este título não existe mais: foi excluído em outra estação. Nada foi gravado."),
                     QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

// The due date of a title changes only while it is open: its row locked first, so a settlement
// at another station waits or goes first. Throws Recusa.
void travaTituloAberto(Database &db, qint64 codrec)
{
    // The lock is held until the transaction ends, so a settlement at another station cannot land
    // between this check and the UPDATE.
    const std::optional<Row> t =
        db.row(QStringLiteral("SELECT dtquitacao FROM contasreceber WHERE codrec = ? FOR UPDATE"), {codrec});
    if (!t)
        throw Recusa(QStringLiteral("Este título não existe mais: foi excluído em outra estação. Nada foi gravado."),
                     QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    if (!t->isNull(QStringLiteral("dtquitacao")))
        throw Recusa(QStringLiteral("Este título já está quitado: o vencimento não pode ser mudado. Nada foi gravado."),
                     QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

void confereTamanhoTitulo(const QString &rotulo, const QString &texto, int limite, const QString &coluna)
{
    // Only an over-long text produces a refusal, which is thrown as it is.
    if (const auto r = recusaTamanho(rotulo, texto, limite, coluna))
        throw *r;
}

} // namespace

void salvaHistorico(Database &db, qint64 codrec, const QString &historico)
{
    // The length is checked before the write, so an over-long history never reaches the database.
    confereTamanhoTitulo(QStringLiteral("Histórico"), historico, 100, QStringLiteral("historico"));
    confereGravou(db,
                  db.execute(QStringLiteral("UPDATE contasreceber SET historico = ? WHERE codrec = ?"), {historico, codrec}),
                  codrec);
}

void confereMudaVencimento(const Row &paramGerais)
{
    // Any value other than exactly "S" refuses, including an empty or missing one.
    if (paramGerais.text(QStringLiteral("editDtVenda")) != QLatin1String("S"))
        throw Recusa(QStringLiteral("Essa operação não é esta liberada"), QStringLiteral("Atenção"),
                     Recusa::Icone::Aviso);
}

void alteraVencimento(Database &db, qint64 codrec, const QDate &vencimento)
{
    // An invalid date is refused before any transaction opens.
    if (!vencimento.isValid())
        throw Recusa(QStringLiteral("Escolha uma data de vencimento válida."), QStringLiteral("Atenção"),
                     Recusa::Icone::Aviso);
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        travaTituloAberto(db, codrec);
        // The UPDATE repeats "dtquitacao IS NULL" under the lock already taken.
        db.execute(QStringLiteral("UPDATE contasreceber SET dtvencimento = ? WHERE codrec = ? AND dtquitacao IS NULL"),
                   {vencimento, codrec});
        t.commit();
    });
}

void alteraNossoNumero(Database &db, qint64 codrec, const QString &nossoNumero)
{
    confereTamanhoTitulo(QStringLiteral("Nosso Número"), nossoNumero, 50, QStringLiteral("NossoNumero"));
    confereGravou(db,
                  db.execute(QStringLiteral("UPDATE contasreceber SET NossoNumero = ? WHERE codrec = ?"),
                             {nossoNumero, codrec}),
                  codrec);
}

bool gravaSaidaItens(Database &db, qint64 codrec, const QDate &vencimento, std::optional<qint64> codfunc)
{
    // An invalid QDate stands for "no date picked".
    const bool temData = vencimento.isValid();
    // With neither a date nor an employee picked, nothing is written and false tells the caller
    // nothing was saved.
    if (!temData && !codfunc)
        return false;
    if (!temData || !codfunc)
        throw Recusa(temData ? QStringLiteral("Escolha o cobrador para gravar a data de quitação, ou limpe a data para "
                                              "sair sem gravar.")
                             : QStringLiteral("Escolha a data de quitação para gravar o cobrador, ou saia sem escolher "
                                              "o cobrador."),
                     QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        travaTituloAberto(db, codrec);
        // The same employee code goes into both CodCobrador and codvendedor.
        db.execute(QStringLiteral("UPDATE contasreceber SET dtvencimento = ?, CodCobrador = ?, codvendedor = ?"
                                  " WHERE codrec = ? AND dtquitacao IS NULL"),
                   {vencimento, *codfunc, *codfunc, codrec});
        t.commit();
    });
    return true;
}

Tabela itensDoPedidoTitulo(Database &db, qint64 numped)
{
    // The inner JOIN drops items whose product row is gone. The LEFT JOIN keeps items without an
    // order header, with a null dtpedido. Items come in coditem order.
    return leTabela(db,
                    QStringLiteral("SELECT pedido.dtpedido, cadprod.descricao, pedidoitens.qt, pedidoitens.vlliq,"
                                   " pedidoitens.numped FROM pedidoitens JOIN cadprod ON cadprod.codprod = pedidoitens.codprod"
                                   " LEFT JOIN pedido ON pedido.numped = pedidoitens.numped WHERE pedidoitens.numped = ?"
                                   " ORDER BY pedidoitens.coditem"),
                    {numped});
}
