/*
 * Turns a database error, or a commit that got no answer, into the text the user reads.
 * explicaErroDoBanco tests the server code against three known numbers first and only then asks
 * the error whether it is a deadlock; any other error gives an empty string. mensagemDesfecho
 * joins a sentence on the state of the connection with a sentence on whether the operation was
 * saved.
 */
#include "MensagensBanco.h"

QString explicaErroDoBanco(const DbError &e)
{
    const QString &codigo = e.code();
    if (codigo == QLatin1String("1047"))
        return QStringLiteral(
            "O servidor do banco de dados desta estação não está pronto para atender: ele perdeu contato com os "
            "outros servidores do cluster ou ainda está voltando a eles. A operação não foi gravada.\n\n"
            "Aguarde um minuto e repita a operação. Se a mensagem continuar, peça ao suporte para apontar esta "
            "estação para outro servidor do cluster (arquivos sys.txt e porta.txt).");
    if (codigo == QLatin1String("1180"))
        return QStringLiteral(
            "O servidor do banco de dados não conseguiu confirmar a gravação (um servidor do cluster pode ter parado "
            "nesse momento), e a operação pode ter sido gravada ou não.\n\n"
            "Antes de repeti-la, confira se ela já aparece (no caixa, nas contas, no pedido ou no cadastro em que "
            "foi feita); repita-a só se não aparecer.");
    if (codigo == QLatin1String("1205"))
        return QStringLiteral(
            "O banco de dados esperou demais por dados que outra estação estava gravando (ou que um servidor do "
            "cluster que parou ainda prendia). A operação não foi gravada.\n\n"
            "Aguarde alguns instantes e repita a operação.");
    // The deadlock case is asked of the error object itself, not matched against a code string,
    // and only after the three codes have been checked.
    if (e.isDeadlock())
        return QStringLiteral(
            "Outras estações gravavam os mesmos dados ao mesmo tempo, e a operação não conseguiu ser gravada depois "
            "de várias tentativas. A operação não foi gravada.\n\n"
            "Aguarde alguns instantes e repita a operação.");
    return QString();
}

QString mensagemDesfecho(std::optional<bool> gravada, Queda queda)
{
    // Queda::Nenhuma falls to the last text: the link was up, and the server answered without
    // confirming the write.
    const QString inicio =
        queda == Queda::Refeita
            ? QStringLiteral("A conexão com o banco de dados caiu enquanto a operação era gravada e foi restabelecida.")
        : queda == Queda::Perdida
            ? QStringLiteral("A conexão com o banco de dados caiu enquanto a operação era gravada.")
            : QStringLiteral("O servidor do banco de dados não confirmou a gravação da operação.");
    // The outcome is unknown here. For example, gravada = nullopt with Queda::Perdida gives the
    // broken-link sentence plus the advice to wait a minute and check before repeating.
    if (!gravada)
        return inicio +
               QStringLiteral(" Não foi possível saber se a operação foi gravada, e ela ainda pode aparecer no próximo "
                              "minuto.\n\nAntes de repeti-la, aguarde um minuto e confira se ela já aparece (no caixa, "
                              "nas contas, no pedido ou no cadastro em que foi feita); repita-a só se não aparecer.");
    // A known outcome tells the user plainly whether to repeat: true forbids it, false asks for
    // it.
    if (*gravada)
        return inicio + QStringLiteral(" A operação foi gravada: não a repita.");
    return inicio + QStringLiteral(" A operação não foi gravada: repita a operação.");
}
