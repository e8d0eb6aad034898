#include "ConsultaProdutos.h"

#include "Database.h"
#include "LeParametros.h"
#include "TextHelpers.h"

#include <QDir>
#include <QFileInfo>

const QStringList &promptsBusca()
{
    static const QStringList prompts = {
        QStringLiteral("Digite a Descrição do Produto desejado:"),
        QStringLiteral("Digite o Código Inteno do Produto desejado:"),
        QStringLiteral("Digite o Código do Fabricante do Produto desejado:"),
        QStringLiteral("Digite o Código de Barras do Produto desejado:"),
        QStringLiteral("Digite a Referência do Produto desejado:"),
        QStringLiteral("Digite a Aplicação do Produto desejado:"),
    };
    return prompts;
}

Tabela buscaProdutos(Database &db, ModoBusca modo, const QString &texto, bool somenteComEstoque)
{
    // Each way's column, and the index its typed text is looked for in: the column's own, or for the
    // code (the key, held in every index) the sections' one, as a product without a section is
    // never listed.
    struct Forma {
        const char *coluna;
        const char *indice;
        const char *comValor;
    };
    static const Forma formas[] = {{"cadprod.descricao", "ix_descricao", "cadprod.descricao"},
                                   {"cadprod.codprod", "ix_codsecao", "cadprod.codsecao"},
                                   {"cadprod.codfabricante", "ix_codfabricante", "cadprod.codfabricante"},
                                   {"cadprod.ean13", "ix_ean13", "cadprod.ean13"},
                                   {"cadprod.referencia", "ix_referencia", "cadprod.referencia"},
                                   {"cadprod.aplicacao", "ix_aplicacao", "cadprod.aplicacao"}};
    const Forma &forma = formas[int(modo)];
    QString sql = QStringLiteral("SELECT cadprod.revenda, cadprod.referencia, cadprod.aplicacao, cadprod.codprod, "
                                 "cadprod.descricao, cadprod.qtestoque, cadprod.punit, cadprod.codfabricante, cadsecao.secao, "
                                 "cadprod.ean13, cadprod.vlmenorpreco, cadprod.Promocional FROM cadprod ");
    QString condicao = QString::fromLatin1(forma.coluna) + QStringLiteral(" LIKE ?");
    // A typed text is checked inside the index, over the rows with a value there (a column without
    // one holds no text), and only the products that hold it are read; with no text every product
    // is read. Products come first: from the sections every product is read through their index.
    if (!texto.isEmpty()) {
        sql += QStringLiteral("FORCE INDEX (%1) ").arg(QString::fromLatin1(forma.indice));
        condicao = QString::fromLatin1(forma.comValor) + QStringLiteral(" IS NOT NULL AND ") + condicao;
    }
    sql += QStringLiteral("STRAIGHT_JOIN cadsecao ON cadsecao.codsecao = cadprod.codsecao WHERE ") + condicao +
           QStringLiteral(" AND cadprod.excluido = 'N'");
    if (somenteComEstoque)
        sql += QStringLiteral(" AND cadprod.qtestoque > 0");
    sql += QStringLiteral(" AND cadprod.materiaprima = 'N' AND cadprod.TabPreco = 'S' ORDER BY cadprod.descricao");
    return leTabela(db, sql, {Database::likeContains(texto)});
}

void informaFalta(Database &db, const QuemAnota &quem, qint64 codprod, double qt, qint64 codcli, qint64 numped,
                  const QVariant &precoCobrado)
{
    db.execute(QStringLiteral("INSERT INTO ruptura (CodFilial, CodProd, CodCli, Qt, Data, Hora, CodUsur, Usuario, NumPed, "
                              "VLUNIT) SELECT ?, ?, ?, ?, CURRENT_DATE, CURRENT_TIME, ?, ?, ?, COALESCE(?, punit) FROM cadprod "
                              "WHERE codprod = ?"),
               {SoNumeros(quem.codFilial).toLongLong(), codprod, codcli, qt, SoNumeros(quem.codUsuario).toLongLong(), quem.usuario, numped,
                precoCobrado.isValid() ? precoCobrado : QVariant(QMetaType(QMetaType::Double)), codprod});
}

QString arquivoImagemProduto(Database &db, qint64 codprod)
{
    const QString foto = db.scalar(QStringLiteral("SELECT foto FROM cadprod WHERE codprod = ?"), {codprod}).toString();
    if (foto.trimmed().isEmpty())
        throw Recusa(QStringLiteral("Não há imagem de produto cadastrado para esse produto"), QStringLiteral("Informação"),
                     Recusa::Icone::Aviso);
    const QString pasta = pastaFotos(db);
    const QString caminho = QDir::cleanPath(pasta + QLatin1Char('/') + foto);
    const QString raiz = QDir::cleanPath(pasta);
    // The name comes from the product row: it may name a file in the folder or below it, never outside.
    const bool dentro = !QDir::isAbsolutePath(foto) && (raiz.isEmpty() || caminho.startsWith(raiz + QLatin1Char('/')));
    if (!dentro || !QFileInfo(caminho).isFile())
        throw Recusa(QStringLiteral("Não foi encontrada essa imagem"), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    return caminho;
}
