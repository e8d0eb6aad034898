#include "PesquisaTitulos.h"

#include "ContasReceber.h"
#include "Database.h"
#include "Recusa.h"
#include "Tabela.h"
#include "TextHelpers.h"

#include <QRegularExpression>

namespace {

const QString colunasTitulos = QStringLiteral(
    "contasreceber.parcela, contasreceber.DTFATURAMENTO, contasreceber.NossoNumero, contasreceber.historico,"
    " contasreceber.codrec, contasreceber.codcli, cadcliente.cliente, cadmoeda.moeda, contasreceber.dtvencimento,"
    " cadmoeda.tipo, contasreceber.numped,"
    " IF(CURRENT_DATE > contasreceber.dtvencimento, DATEDIFF(CURRENT_DATE, contasreceber.dtvencimento), 0) atraso, ");

const QString origemTitulos = QStringLiteral(
    " FROM contasreceber JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
    " JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli"
    " WHERE contasreceber.dtfaturamento IS NOT NULL");

// The same titles read from the customers a typed name picks: the server cannot tell how few a
// name matches and would read every title of the ledger instead.
const QString origemPorCliente = QStringLiteral(
    " FROM cadcliente STRAIGHT_JOIN contasreceber ON contasreceber.codcli = cadcliente.codcli"
    " JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
    " WHERE contasreceber.dtfaturamento IS NOT NULL");

// The open titles read in due-date order from the index that carries every column the desk
// shows (ix_dtquitacao_lista), each then finding its tender and customer by key: led by the
// tenders, the server reads each tender's titles from the ledger's pages, all over it.
const QString origemAbertos = QStringLiteral(
    " FROM contasreceber STRAIGHT_JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
    " STRAIGHT_JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli"
    " WHERE contasreceber.dtfaturamento IS NOT NULL");

// The same open titles, for their sums per customer, which need only the tender.
const QString origemAbertosSemCliente = QStringLiteral(
    " FROM contasreceber STRAIGHT_JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
    " WHERE contasreceber.dtfaturamento IS NOT NULL");

// A grouped line's earliest-due title as one number: the due date's day number times this, plus
// the title's code, which is below it.
const QString chaveDoTitulo = QStringLiteral("100000000000000000000");

QString colunas(bool agrupar)
{
    return colunasTitulos +
           (agrupar ? somaEmCentavos(QStringLiteral("contasreceber.vlliq")) + QStringLiteral(" AS vlliq")
                   : QStringLiteral("contasreceber.vlliq")) +
           QStringLiteral(", contasreceber.codbanco, contasreceber.CodVendedor");
}

QString tiposExcluidos(bool controleCheques)
{
    return controleCheques ? QStringLiteral(" AND cadmoeda.tipo NOT IN ('D', 'DB', 'CC', 'VB', 'CH', 'CD')")
                           : QStringLiteral(" AND cadmoeda.tipo NOT IN ('D', 'DB', 'CC', 'VB', 'CD')");
}

} // namespace

Consulta pesquisaTitulos(const FiltroTitulos &f)
{
    Consulta c;
    // Grouped, the open titles are summed per customer, and each customer's line shows its
    // earliest-due title (the most overdue). Grouped settled titles keep the server's pick of one.
    const bool agrupaAbertos = f.agrupar && !f.mostrarQuitados;
    const bool ordemLivre = !f.agrupar || agrupaAbertos;
    const bool porCliente = f.tipo == TipoPesquisa::Nome && !f.texto.isEmpty() && ordemLivre;
    // Searches that match inside the open titles themselves (every title, the order, history or
    // bank slip number typed) read them first; the tax numbers and the customer code find their
    // customers' titles by key.
    const bool pelosAbertos = !f.mostrarQuitados &&
                              (f.tipo == TipoPesquisa::Nome ? f.texto.isEmpty()
                                                            : f.tipo == TipoPesquisa::Pedido || f.tipo == TipoPesquisa::Historico ||
                                                                  f.tipo == TipoPesquisa::NossoNumero);
    // Grouped from the open titles, the sums need no customer: the customer's name is tested once
    // per line, outside the grouping, rather than once per title.
    const bool clienteFora = agrupaAbertos && pelosAbertos;
    QString condicaoCliente;
    c.sql = agrupaAbertos ? QStringLiteral("SELECT contasreceber.codcli, ") +
                                somaEmCentavos(QStringLiteral("contasreceber.vlliq")) +
                                QStringLiteral(" vlliq, MIN(IFNULL(TO_DAYS(contasreceber.dtvencimento), 0) * ") +
                                chaveDoTitulo + QStringLiteral(" + contasreceber.codrec) chave")
                          : QStringLiteral("SELECT ") + colunas(f.agrupar);
    c.sql += porCliente     ? origemPorCliente
             : clienteFora  ? origemAbertosSemCliente
             : pelosAbertos ? origemAbertos
                            : origemTitulos;
    c.sql += f.mostrarQuitados ? QStringLiteral(" AND contasreceber.dtquitacao IS NOT NULL")
                               : QStringLiteral(" AND contasreceber.dtquitacao IS NULL");
    c.sql += tiposExcluidos(f.controleCheques);
    c.sql += f.tipo == TipoPesquisa::CNPJ
                 ? QStringLiteral(" AND (") + Parcela::naoZero() + QStringLiteral(" OR contasreceber.avulso = 'S')")
                 : QStringLiteral(" AND ") + Parcela::naoZero();
    if (f.moeda == FiltroMoedaTitulos::Boleto)
        c.sql += QStringLiteral(" AND cadmoeda.tipo = 'DS'");
    else if (f.moeda == FiltroMoedaTitulos::Promissoria)
        c.sql += QStringLiteral(" AND cadmoeda.tipo = 'PR'");
    if (f.somenteForaDoCaixa)
        c.sql += QStringLiteral(" AND contasreceber.cxencerrado IS NOT NULL");
    // A title that shows as 0,00 is nothing to receive.
    c.sql += QStringLiteral(" AND contasreceber.vlliq >= 0.005");
    c.sql += f.caixaFechadoOuAvulso
                 ? QStringLiteral(" AND (contasreceber.cxencerrado IS NOT NULL OR contasreceber.avulso = 'S')")
                 : QStringLiteral(" AND (") + Parcela::positivo() + QStringLiteral(" OR contasreceber.avulso = 'S')");
    switch (f.tipo) {
    case TipoPesquisa::Nome:
        if (clienteFora)
            condicaoCliente = QStringLiteral(" WHERE cadcliente.cliente LIKE ?");
        else
            c.sql += QStringLiteral(" AND cadcliente.cliente LIKE ?");
        c.valores << Database::likeContains(f.texto.toUpper());
        break;
    case TipoPesquisa::CPF:
        c.sql += QStringLiteral(" AND cadcliente.cpf LIKE ?");
        c.valores << Database::likePrefix(f.texto);
        break;
    case TipoPesquisa::CNPJ:
        c.sql += QStringLiteral(" AND cadcliente.cnpj LIKE ?");
        c.valores << Database::likePrefix(f.texto.toUpper());
        break;
    case TipoPesquisa::Pedido:
        c.sql += QStringLiteral(" AND CAST(contasreceber.numped AS CHAR) LIKE ?");
        c.valores << Database::likeContains(f.texto);
        break;
    case TipoPesquisa::Historico:
        c.sql += QStringLiteral(" AND contasreceber.historico LIKE ?");
        c.valores << Database::likeContains(f.texto.toUpper());
        break;
    case TipoPesquisa::NossoNumero:
        c.sql += QStringLiteral(" AND contasreceber.NossoNumero LIKE ?");
        c.valores << Database::likeContains(f.texto.toUpper());
        break;
    case TipoPesquisa::CodCliente:
        // Nothing typed is no customer: the empty code lists nothing.
        c.sql += QStringLiteral(" AND contasreceber.codcli = ?");
        c.valores << SoNumeros(f.texto).toLongLong();
        break;
    }
    if (f.agrupar)
        c.sql += QStringLiteral(" GROUP BY contasreceber.codcli");
    if (agrupaAbertos)
        // The key is the due date's day number (0 without one) above the title's code: the title
        // is found again in the open titles' index, whose pages the sum has just read.
        c.sql = QStringLiteral("SELECT ") + colunasTitulos +
                QStringLiteral("grupo.vlliq, contasreceber.codbanco, contasreceber.CodVendedor FROM (") + c.sql +
                QStringLiteral(") grupo STRAIGHT_JOIN contasreceber FORCE INDEX (ix_dtquitacao_lista)"
                               " ON contasreceber.dtquitacao IS NULL"
                               " AND contasreceber.dtvencimento <=> FROM_DAYS(NULLIF(grupo.chave DIV %1, 0))"
                               " AND contasreceber.codrec = grupo.chave MOD %1"
                               " STRAIGHT_JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
                               " STRAIGHT_JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli")
                    .arg(chaveDoTitulo) +
                condicaoCliente;
    c.sql += QStringLiteral(" ORDER BY contasreceber.dtvencimento DESC");
    return c;
}

std::optional<Row> tituloPorChave(Database &db, qint64 codrec)
{
    return db.row(QStringLiteral("SELECT ") + colunas(false) + QStringLiteral(", contasreceber.dtquitacao") +
                      origemTitulos + QStringLiteral(" AND contasreceber.codrec = ?"),
                  {codrec});
}

Tabela filtraPorBanco(const Tabela &titulos, qint64 codbanco)
{
    const int coluna = titulos.coluna(QStringLiteral("codbanco"));
    if (codbanco == 0 || coluna < 0)
        return titulos;
    return titulos.filtrada([&](const QVariantList &l) { return l.at(coluna).toLongLong() == codbanco; });
}

bool tituloVencido(const QDate &vencimento, const QDate &hoje)
{
    return vencimento.isValid() && vencimento <= hoje;
}

QList<qint64> lePedidosSelecao(const QString &digitado)
{
    QList<qint64> pedidos;
    if (digitado.trimmed().isEmpty())
        return pedidos;
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,18}$"));
    for (const QString &parte : digitado.split(QLatin1Char(','))) {
        const QString p = parte.trimmed();
        if (!numero.match(p).hasMatch())
            throw Recusa(QStringLiteral("Digite somente números de pedidos separados por vírgulas."),
                         QStringLiteral("Atenção"), Recusa::Icone::Aviso);
        pedidos << p.toLongLong();
    }
    return pedidos;
}

Consulta selecaoPedidos(const QList<qint64> &pedidos, bool agrupar, bool controleCheques)
{
    Consulta c;
    c.sql = QStringLiteral("SELECT ") + colunas(agrupar) + origemTitulos +
            QStringLiteral(" AND contasreceber.dtquitacao IS NULL") +
            (controleCheques ? QStringLiteral(" AND cadmoeda.tipo NOT IN ('DB', 'CC', 'VB', 'CH')")
                             : QStringLiteral(" AND cadmoeda.tipo NOT IN ('DB', 'CC', 'VB')")) +
            QStringLiteral(" AND ") + Parcela::positivo() + QStringLiteral(" AND contasreceber.numped IN (");
    for (int i = 0; i < pedidos.size(); ++i) {
        c.sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
        c.valores << pedidos.at(i);
    }
    if (pedidos.isEmpty())
        c.sql += QStringLiteral("NULL");
    c.sql += QStringLiteral(")");
    if (agrupar)
        c.sql += QStringLiteral(" GROUP BY contasreceber.codcli");
    c.sql += QStringLiteral(" ORDER BY contasreceber.dtvencimento");
    return c;
}

Consulta titulosDetalhados()
{
    return {QStringLiteral("SELECT ") + colunas(false) + origemAbertos +
                QStringLiteral(" AND contasreceber.dtquitacao IS NULL AND cadmoeda.tipo NOT IN ('DB', 'CC', 'VB')"
                               " ORDER BY cadcliente.cliente, contasreceber.dtvencimento"),
            {}};
}

Consulta titulosResumidos()
{
    // Summed per customer from the open titles' index first, so that each customer is read once
    // rather than once per title.
    return {QStringLiteral("SELECT titulos.codcli, cadcliente.cliente, titulos.valor FROM (SELECT contasreceber.codcli, ") +
                somaEmCentavos(QStringLiteral("contasreceber.vlliq")) +
                QStringLiteral(" valor FROM contasreceber FORCE INDEX (ix_dtquitacao_lista)"
                               " STRAIGHT_JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
                               " WHERE contasreceber.dtquitacao IS NULL AND cadmoeda.tipo NOT IN ('CC', 'VB')"
                               " GROUP BY contasreceber.codcli) titulos"
                               " STRAIGHT_JOIN cadcliente ON cadcliente.codcli = titulos.codcli"
                               " ORDER BY cadcliente.cliente, titulos.codcli"),
            {}};
}

void corrigeTitulosAbertura(Database &db)
{
    // One statement, not three; the titles missing any of the three are found through each
    // column's index, so the ledger is neither read nor locked whole.
    db.execute(QStringLiteral("UPDATE contasreceber SET codcaixa = IFNULL(codcaixa, 1), codbanco = IFNULL(codbanco, 1),"
                              " numped = IFNULL(numped, 0) WHERE codcaixa IS NULL OR codbanco IS NULL OR numped IS NULL"));
}

std::optional<qint64> bancoDaBaixa(Database &db, const Row &parametros)
{
    const QList<Row> bancos = db.rows(QStringLiteral("SELECT codbanco FROM cadbanco ORDER BY banco"));
    if (bancos.isEmpty())
        return std::nullopt;
    if (bancos.size() > 1) {
        const qint64 tesouraria = SoNumeros(parametros.text(QStringLiteral("CodCaixaTesouraria"))).toLongLong();
        for (const Row &b : bancos)
            if (b.integer(QStringLiteral("codbanco")) == tesouraria)
                return tesouraria;
    }
    return bancos.first().integer(QStringLiteral("codbanco"));
}
