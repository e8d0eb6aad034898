/*
 * Prints a received title's receipt. It reads the branch's ImpCaixaTermica switch, takes the first
 * company row (an empty row when there is none) and one timestamp, which both receipt forms use.
 */
#include "ImprimeReciboTitulo.h"

#include "Database.h"
#include "ImpressaoTexto.h"
#include "RecibosTitulos.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QDateTime>

void ImprimeReciboTitulo(QWidget *owner, const ReciboTitulo &recibo)
{
    Database &db = bancoDados();
    const QVariant termica =
        db.scalar(QStringLiteral("SELECT ImpCaixaTermica FROM paramgerais WHERE CodFilial = ?"), {sessao().CodEmpresaAtual});
    const Row empresa = primeiraEmpresa(db).value_or(Row());
    const QDateTime agora = QDateTime::currentDateTime();
    // Only the exact text "S" sends the text receipt first.
    if (termica.toString() == QLatin1String("S"))
        imprimeTexto(owner, reciboTermicoTitulo(recibo, empresa, sessao().UsuarioLogado, agora),
                     Cupom::TamanhoFonteImpressao);
    visualizaRelatorio(reciboPaginaTitulo(recibo, empresa, sessao().UsuarioLogado, agora), owner);
}
