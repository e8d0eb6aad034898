#include "Aplicacao.h"

#include "Conexao.h"
#include "ConversionError.h"
#include "Database.h"
#include "Prompts.h"
#include "Recusa.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>

Aplicacao::Aplicacao(int &argc, char **argv) : QApplication(argc, argv) {}

void instalaTraducoesQt()
{
    auto *traducao = new QTranslator(QCoreApplication::instance());
    if (traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducao);
    else
        delete traducao;
}

bool trataExcecaoDaAcao(Conexao *conexao)
{
    try {
        throw;
    } catch (const Abort &) {
    } catch (const Recusa &r) {
        // A refusal a window did not catch still only ends the action.
        r.mostra();
    } catch (const DbError &e) {
        if (e.isConnectionLost() && conexao) {
            if (conexao->UniConnection1ConnectionLost() == Conexao::Resultado::Encerrar)
                return true;
            // The link is back, but what the user asked for stopped halfway through.
            prompts().warning(QStringLiteral("A conexão com o banco de dados caiu e foi restabelecida. A operação "
                                             "não foi concluída: repita a operação."));
            return false;
        }
        prompts().error(QStringLiteral("Erro no banco de dados:\n%1").arg(e.serverMessage()), QStringLiteral("Erro"));
    } catch (const ConversionError &e) {
        prompts().error(e.message(), QStringLiteral("Erro"));
    } catch (const std::exception &e) {
        prompts().error(QString::fromUtf8(e.what()), QStringLiteral("Erro"));
    }
    return false;
}

bool Aplicacao::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (trataExcecaoDaAcao(m_conexao)) {
            closeAllWindows();
            std::exit(1);
        }
    }
    return false;
}

#include "moc_Aplicacao.cpp"
