/*
 * Describes the rights a profile can grant and saves one profile as a row of cadperfil.
 * direitosPerfil fixes which rights exist, their labels and the page each is shown on, and
 * paginasDireitos names those pages by index. listaPerfis and perfil read the rows back.
 * salvaPerfil turns the window's ticks into one "S" or "N" per listed right and writes them, with
 * the name, through gravaLinha.
 */
#include "Perfis.h"

#include "Database.h"
#include "GravaLinha.h"
#include "Recusa.h"

namespace {

// Builds one entry from UTF-8 literals, because several labels contain accented characters.
DireitoPerfil d(const char *coluna, const char *rotulo, int pagina)
{
    return DireitoPerfil{QString::fromUtf8(coluna), QString::fromUtf8(rotulo), pagina};
}

} // namespace

const QList<DireitoPerfil> &direitosPerfil()
{
    // Built once, on first call, and then shared by reference. Each coluna is used verbatim as a
    // cadperfil column name and as the key looked up in salvaPerfil's marcados, so spelling and
    // case must match the table exactly (for example "CadMarcas" versus "cadmarcas"). pagina must
    // stay within 0 to 3, since it indexes paginasDireitos. The list's order is the order in which
    // the rights' columns are written.
    static const QList<DireitoPerfil> lista = {
        d("cadclient", "Cadastro de Clientes", 0),
        d("cadfuncionario", "Cadastro de Funcionários e Equipes", 0),
        d("cadempresa", "Cadastro da Empresa", 0),
        d("cadproduto", "Cadastro de Produtos", 0),
        d("caddepartamento", "Cadastro de Departamentos", 0),
        d("cadforncedor", "Cadastro de Fornecedores", 0),
        d("cadgrupoconta", "Cadastro de Grupo de Contas", 0),
        d("cadcontagerencial", "Cadastro de Contas Gerenciais", 0),
        d("cadusuario", "Cadastro de Usuários", 0),
        d("cadmoedas", "Cadastro de Moedas", 0),
        d("opcancped", "Cancelamento de Pedidos", 1),
        d("opincvale", "Inclusão de Vales", 1),
        d("opvendas", "Vendas", 1),
        d("opbaixavale", "Baixa de Vales", 1),
        d("opcalculocustos", "Cálculo de Custos", 0),
        d("opcaixa", "Recebimento do Caixa", 1),
        d("opconsultcomissao", "Consulta e Pagamento de Comissão", 1),
        d("opcontrolecartoes", "Controle de Cartões de Crédito", 1),
        d("oprecebimentos", "Recebimento de Títulos em Aberto", 1),
        d("opinccontaspagar", "Inclusão de Contas a Pagar", 1),
        d("relaniversario", "Realção de Anivesariantes", 2),
        d("relclientessemmovimentacao", "Relação de Clientes Sem Movimentação", 2),
        d("relcontaspagas", "Relação de Contas Pagas", 2),
        d("relcontaspagar", "Relação de Contas a Pagar", 2),
        d("relreccaixa", "Relação de Recebimentos do Caixa", 2),
        d("reltitliq", "Relação de Títulos Liquidados", 2),
        d("relprecos", "Relação de Preços", 2),
        d("anresultado", "Análise de Resultado", 3),
        d("anhiscliente", "Histórico de Clientes", 3),
        d("anabccli", "ABC de Clientes", 3),
        d("anabcprod", "ABC de Produto", 3),
        d("ancomissao", "Análise de Comissão", 3),
        d("anvendas", "Análise de Vendas", 3),
        d("aninadim", "Análise de Inadimplencia", 3),
        d("cadperfil", "Cadastro de Perfil", 0),
        d("oppedidos", "Consulta de Pedidos", 1),
        d("anestoque", "Análise de Estoque", 3),
        d("cadbanco", "Cadastro de Bancos", 0),
        d("cadagenda", "Cadastro de Agenda", 0),
        d("reltpvenda", "Relação de Vendas por Tipo de Pagamento", 3),
        d("cadparametro", "Cadastro de Parâmetros", 0),
        d("anprojvendas", "Projeção de Vendas", 3),
        d("oposparticular", "Abertura de OS", 1),
        d("CadMarcas", "Cadastro de Marcas", 0),
        d("cadaparelho", "Cadastro de  Aparelhos", 0),
        d("opprocos", "Procura de OS", 1),
        d("mensagensfinanc", "Quadro de Mensagens Financeiras", 1),
        d("relfuxocaixa", "Relação de Fluxo de Caixa", 2),
        d("oprecavulso", "Emissão de Recibo Avulso", 1),
        d("opcontrolpecas", "Controle de Peças Pendentes de não Pendentes", 1),
        d("cadcfop", "Cadastro de  CFOP", 0),
        d("opextrproduto", "Extrato de Produtos", 1),
        d("anestatiticas", "Estatísticas das \"OS\"", 3),
        d("opbaixaverba", "Baixa de Verba", 1),
        d("RelTituloEmAberto", "Relação de Títulos em Aberto", 2),
        d("OpLancamentoAvulsoContasReceber", "Lançamento Avulso de Contas a Receber", 1),
        d("AlteraJuros", "Desconto nos Juros da Baixa de Títulos", 1),
        d("liberaseparacao", "Liberação de Pedidos para Separação", 1),
        d("ImpCaixa", "Impressão do Caixa", 1),
        d("CancelaSangria", "Exclusão de Sangria", 1),
        d("CancelaAbastecimento", "Exclusão de Abastecimento", 1),
        d("OpTrasnfMercadoria", "Reposição de Estoque e Transferência de Mercadoria", 1),
        d("OpAlteraCliente", "Alteração do Cliente do Pedido no Caixa", 1),
        d("cadcidade", "Cadastro de Cidades", 0),
        d("anhistcli", "Relatório de Histórico de Clientes", 3),
    };
    return lista;
}

const QStringList &paginasDireitos()
{
    // Index i is the name of page i used by DireitoPerfil::pagina, so the order of these four must
    // not change.
    static const QStringList paginas = {QStringLiteral("Cadastros"), QStringLiteral("Operações"),
                                        QStringLiteral("Relatórios"), QStringLiteral("Análises")};
    return paginas;
}

QList<Row> listaPerfis(Database &db)
{
    // Every column is read, so a caller can see every right's "S" or "N", including columns this
    // window does not list.
    return db.rows(QStringLiteral("SELECT * FROM cadperfil ORDER BY codperfil"));
}

std::optional<Row> perfil(Database &db, qint64 codperfil)
{
    // The code is bound as a parameter, not spliced into the SQL text.
    return db.row(QStringLiteral("SELECT * FROM cadperfil WHERE codperfil = ?"), {codperfil});
}

qint64 salvaPerfil(Database &db, std::optional<qint64> codperfil, const QString &nome,
                   const QHash<QString, bool> &marcados)
{
    // colunas and valores are kept parallel: the value at index i belongs to the column at index
    // i, starting with the name under "perfil".
    QStringList colunas{QStringLiteral("perfil")};
    QVariantList valores{nome};
    for (const DireitoPerfil &direito : direitosPerfil()) {
        colunas.append(direito.coluna);
        // A right missing from marcados reads as false and is stored as "N". For example, with
        // marcados holding only {"opvendas": true}, opvendas gets "S" and every other listed right
        // gets "N".
        valores.append(marcados.value(direito.coluna) ? QStringLiteral("S") : QStringLiteral("N"));
    }
    // codperfil is passed through unchanged, and the table's key column is named so that
    // gravaLinha can address the row; the key of the written row is returned.
    return chaveGravada(gravaLinha(db, QStringLiteral("cadperfil"), QStringLiteral("codperfil"), codperfil, colunas, valores));
}
