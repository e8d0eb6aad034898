/*
 * Backs the parameters window: the table of code fields, the lookup of each code's description,
 * the checks, and the save into cadparametos and paramgerais. salvaParametros runs
 * confereParametros first, so a refusal writes nothing. It then writes every code column plus the
 * fixed columns into the first parameters row, or into a new row tied to the session company. Last
 * it sets UsaChassi in paramgerais, with both writes inside one transaction.
 */
#include "Parametros.h"

#include "Acoes.h"
#include "Database.h"
#include "LeParametros.h"
#include "GravaLinha.h"

#include <QRegularExpression>

namespace {

// tipoMoeda stays empty except for the two currency fields, where it holds the currency kind the
// lookup can require.
CampoCodigo campo(const char *nome, const char *coluna, const char *rotulo, TipoCodigo tipo, const char *tipoMoeda = "")
{
    return CampoCodigo{QString::fromUtf8(nome), QString::fromUtf8(coluna), QString::fromUtf8(rotulo), tipo,
                       QString::fromUtf8(tipoMoeda)};
}

// Accepts 1 to 9 digits after trimming. "12a", "-3", an empty text or "1234567890" all give
// nothing, and nine digits always fits a 32-bit int.
std::optional<qint64> numero(const QString &texto)
{
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,9}$"));
    if (!digitos.match(texto.trimmed()).hasMatch())
        return std::nullopt;
    return texto.trimmed().toLongLong();
}

// A code or count as the column takes it: a number, or NULL when nothing was typed.
QVariant inteiroOuNulo(const QString &texto)
{
    // Anything that is not such a number becomes NULL, not only an empty text; "abc" is also
    // written as NULL.
    const auto n = numero(texto);
    return n ? QVariant(*n) : QVariant(QMetaType(QMetaType::Int));
}

QString sn(bool marcado)
{
    return marcado ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

// This order is both the order confereParametros checks the codes and the order their columns are
// written.
const QList<CampoCodigo> &camposCodigo()
{
    static const QList<CampoCodigo> lista = {
        campo("edt1", "contacomissao", "Conta de comissão:", TipoCodigo::Conta),
        campo("edt2", "contavale", "Conta de Vales:", TipoCodigo::Conta),
        campo("edt3", "contaadmcartao", "Conta de Taxa Adm. Cartão:", TipoCodigo::Conta),
        campo("edt4", "contajurospagos", "Conta de Juros Pagos:", TipoCodigo::Conta),
        campo("edt5", "contajurosrecebidos", "Conta de Juros Recebidos:", TipoCodigo::Conta),
        campo("edt6", "contadescontosconcedidos", "Conta de descontos Concedidos:", TipoCodigo::Conta),
        campo("edt7", "contaadiantfornec", "Conta de Adiantamendo de Fornecedores:", TipoCodigo::Conta),
        campo("edt8", "containadimplencia", "Conta de Inadimplência:", TipoCodigo::Conta),
        campo("edt9", "contcompramercadoria", "Compra de Mercadorias:", TipoCodigo::Conta),
        campo("edt10", "contavendamerc", "Conta Venda de Mercadoria:", TipoCodigo::Conta),
        campo("edt11", "bancorecebimentocartao", "Banco do Cartão de Crédito:", TipoCodigo::Banco),
        campo("edt12", "moedadinheiro", "Código Moeda Dinheiro:", TipoCodigo::Moeda, "D"),
        campo("edt13", "contaverbafornec", "Conta de Verba de Fornecedor:", TipoCodigo::Conta),
        campo("edt14", "moedaverba", "Moeda Verba:", TipoCodigo::Moeda, "VB"),
        campo("edt15", "bancorecebeverbafornec", "Banco Recebe Verba de Fornecedor:", TipoCodigo::Banco),
    };
    return lista;
}

// Moeda breaks out of the switch to the shared return at the end, which also answers any value the
// cases do not name.
QString mensagemNaoEncontrado(TipoCodigo tipo)
{
    switch (tipo) {
    case TipoCodigo::Conta:
        return QStringLiteral("Não foi encontrada a conta desejada, por favor, verifique se digitou o código "
                              "correto e tente de novo.");
    case TipoCodigo::Banco:
        return QStringLiteral("Não foi encontrado o banco desejado, por favor, verifique se digitou o código "
                              "correto e tente de novo.");
    case TipoCodigo::Moeda:
        break;
    }
    return QStringLiteral("Não foi encontrada a moeda desejada, por favor, verifique se digitou o código "
                          "correto e tente de novo.");
}

// Empty when the code is not a number or when the query returns no valid value, so a bad code and
// an unknown one look the same. Example: edt12 with exigeTipo finds code 3 only if cadmoeda has
// codmoeda 3 with tipo "D".
std::optional<QString> descricaoDoCodigo(Database &db, const CampoCodigo &campo, const QString &codigo, bool exigeTipo)
{
    const auto n = numero(codigo);
    if (!n)
        return std::nullopt;
    QVariant achado;
    switch (campo.tipo) {
    case TipoCodigo::Conta:
        achado = db.scalar(QStringLiteral("SELECT descricao FROM cadcontagerencial WHERE codconta = ?"), {*n});
        break;
    case TipoCodigo::Banco:
        achado = db.scalar(QStringLiteral("SELECT banco FROM cadbanco WHERE codbanco = ?"), {*n});
        break;
    case TipoCodigo::Moeda:
        // Without exigeTipo, or for a field with no tipoMoeda, any currency with that code matches
        // whatever its kind.
        if (exigeTipo && !campo.tipoMoeda.isEmpty())
            achado = db.scalar(QStringLiteral("SELECT moeda FROM cadmoeda WHERE codmoeda = ? AND tipo = ?"),
                               {*n, campo.tipoMoeda});
        else
            achado = db.scalar(QStringLiteral("SELECT moeda FROM cadmoeda WHERE codmoeda = ?"), {*n});
        break;
    }
    if (!achado.isValid())
        return std::nullopt;
    return achado.toString();
}

LinhasParametros carregaParametros(Database &db)
{
    LinhasParametros linhas;
    // With no parameters row yet, the window gets an empty Row.
    linhas.parametros = primeiraLinhaParametros(db).value_or(Row());
    linhas.paramGerais = linhaParamGerais(db);
    return linhas;
}

QString mensagemCampoExigido(const CampoCodigo &campo)
{
    return QStringLiteral("O campo \"%1\" não pode ficar vazio: o caixa não abre sem ele.").arg(campo.rotulo);
}

// Codes are checked in table order. An empty one is refused only when colunasExigidasPeloCaixa
// lists its column, compared case-insensitively, and a filled one must be found with its currency
// kind enforced. After that come the range and size checks.
void confereParametros(Database &db, const EdicaoParametros &edicao)
{
    const QStringList exigidas = colunasExigidasPeloCaixa();
    for (const CampoCodigo &c : camposCodigo()) {
        const QString codigo = edicao.codigos.value(c.coluna).trimmed();
        if (codigo.isEmpty() && exigidas.contains(c.coluna, Qt::CaseInsensitive))
            throw Recusa{mensagemCampoExigido(c), QStringLiteral("Atenção!"), Recusa::Icone::Aviso, c.coluna};
        if (!codigo.isEmpty() && !descricaoDoCodigo(db, c, codigo, true))
            throw Recusa{mensagemNaoEncontrado(c.tipo), QStringLiteral("Atenção!"), Recusa::Icone::Erro, c.coluna};
    }
    // All three checks are evaluated before any is thrown; the first one set in this array order
    // wins.
    const std::optional<Recusa> recusas[] = {
        recusaFaixa(QStringLiteral("Qt. Dias Entrega Serviço:"), edicao.entregaServico, 0, MaxDiasEntrega,
                    QStringLiteral("qtdediasentregaservico")),
        recusaTamanho(QStringLiteral("Fotos:"), edicao.fotos, TamanhoFotos, QStringLiteral("fotos")),
        recusaFaixa(QStringLiteral("Qt. Vias OS"), edicao.qtCopias, 0, MaxCopias, QStringLiteral("QtCopias")),
    };
    for (const auto &recusa : recusas)
        if (recusa)
            throw *recusa;
}

void salvaParametros(Database &db, const EdicaoParametros &edicao, const QString &codEmpresa)
{
    confereParametros(db, edicao);
    QStringList colunas;
    QVariantList valores;
    for (const CampoCodigo &c : camposCodigo()) {
        colunas.append(c.coluna);
        valores.append(inteiroOuNulo(edicao.codigos.value(c.coluna)));
    }
    colunas << QStringLiteral("qtdediasentregaservico") << QStringLiteral("fotos") << QStringLiteral("QtCopias")
            << QStringLiteral("UsaTabDesconto") << QStringLiteral("permitevenderqqpreco");
    // An empty delivery-days field is written as 0, while an empty number of copies is written as
    // NULL. Fotos goes in as the text typed.
    valores << (edicao.entregaServico.trimmed().isEmpty() ? QVariant(0) : inteiroOuNulo(edicao.entregaServico))
            << edicao.fotos << inteiroOuNulo(edicao.qtCopias) << sn(edicao.usaTabDesconto) << sn(edicao.vendeMenorPreco);

    // The transaction begins only after the checks, so their lookups run outside it.
    Transaction t(db);
    // The first parameters row is read again inside the transaction. When there is none, CodFilial
    // and codempresa are both set to the session company; an existing row keeps its own values for
    // them.
    const auto primeira = primeiraLinhaParametros(db);
    const QVariant chave = primeira ? primeira->value(QStringLiteral("CodParametos")) : QVariant();
    if (!chave.isValid()) {
        colunas << QStringLiteral("CodFilial") << QStringLiteral("codempresa");
        valores << inteiroOuNulo(codEmpresa) << inteiroOuNulo(codEmpresa);
    }
    // Only the write matters here; the key chaveGravada returns is not kept.
    chaveGravada(gravaLinha(db, QStringLiteral("cadparametos"), QStringLiteral("CodParametos"),
                            chave.isValid() ? std::optional<qint64>(chave.toLongLong()) : std::nullopt, colunas, valores));
    // paramgerais has no key: its first row is the one a plain scan meets first, as at login.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM paramgerais")).toInt() > 0)
        db.execute(QStringLiteral("UPDATE paramgerais SET UsaChassi = ? LIMIT 1"), {sn(edicao.usaChassi)});
    else
        db.execute(QStringLiteral("INSERT INTO paramgerais (CodFilial, UsaChassi) VALUES (?, ?)"),
                   {inteiroOuNulo(codEmpresa), sn(edicao.usaChassi)});
    t.commit();
}
