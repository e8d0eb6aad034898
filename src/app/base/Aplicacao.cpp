#include "Aplicacao.h"

#include "Conexao.h"
#include "ConversionError.h"
#include "Database.h"
#include "Desfecho.h"
#include "MensagensBanco.h"
#include "Prompts.h"
#include "Recusa.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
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

namespace {

// The box shown while a look-up waits for a unit the server is still finishing. It stays up until
// the look-up ends: the program is busy meanwhile, whatever key the user presses.
class EsperaDoDesfecho : public QProgressDialog {
public:
    EsperaDoDesfecho(QWidget *janela, std::chrono::seconds limite) : QProgressDialog(janela)
    {
        setObjectName(QStringLiteral("esperaDesfecho"));
        setWindowTitle(QStringLiteral("Aguarde"));
        setCancelButton(nullptr);
        setWindowModality(Qt::ApplicationModal);
        setMinimumDuration(0);
        auto *barra = new QProgressBar;
        barra->setFormat(QStringLiteral("%v de %m segundos"));
        setBar(barra);
        setRange(0, int(limite.count()));
        setLabelText(QStringLiteral("O servidor do banco de dados ainda está terminando a operação.\n"
                                    "Aguarde: o programa está conferindo se ela foi gravada (até %1 segundos).")
                         .arg(limite.count()));
    }

protected:
    void keyPressEvent(QKeyEvent *evento) override
    {
        if (evento->key() != Qt::Key_Escape)
            QProgressDialog::keyPressEvent(evento);
    }
    void closeEvent(QCloseEvent *evento) override { evento->ignore(); }
};

// Tells a unit whose COMMIT got no answer as saved, not saved, or maybe saved: looked up on `db`
// when there is a link to look on. While the look-up waits for a unit the server is still
// finishing, a box says so and how long it may take.
void contaDesfecho(Database *db, const DesfechoIncerto &e, Queda queda)
{
    // The window it is shown over may go meanwhile, and take the box with it.
    QPointer<EsperaDoDesfecho> espera;
    const auto aviso = [&espera](std::chrono::seconds esperou, std::chrono::seconds limite) {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        if (!espera)
            espera = new EsperaDoDesfecho(QApplication::activeWindow(), limite);
        espera->setValue(int(std::min(esperou, limite).count()));
        QCoreApplication::processEvents();
    };
    const std::optional<bool> gravada = db ? unidadeGravada(*db, e, aviso) : std::nullopt;
    delete espera.data();
    const QString texto = mensagemDesfecho(gravada, queda);
    if (gravada && *gravada)
        prompts().info(texto, QStringLiteral("Informação"));
    else
        prompts().warning(texto);
}

// The link was cut because its server stopped answering; on a cluster, the other nodes still do.
QString servidorSemResposta(Conexao &conexao)
{
    QString texto = QStringLiteral("O servidor do banco de dados (%1, porta %2) não respondeu por %3 segundos, e a "
                                   "operação foi interrompida. O programa vai tentar conectar de novo.")
                        .arg(conexao.settings().host)
                        .arg(conexao.settings().port)
                        .arg(conexao.limiteDeEspera().count());
    if (conexao.db().noDeCluster())
        texto += QStringLiteral(
            "\n\nOs outros servidores do cluster continuam atendendo: se este não voltar logo, "
            "peça ao suporte para apontar esta estação para outro deles (arquivos sys.txt e porta.txt).");
    return texto;
}

} // namespace

bool trataExcecaoDaAcao(Conexao *conexao)
{
    try {
        throw;
    } catch (const Abort &) {
    } catch (const Recusa &r) {
        // A refusal a window did not catch still only ends the action.
        r.mostra();
    } catch (const DbError &e) {
        // A unit whose COMMIT got no answer may be saved: it is never told as not done.
        const auto *incerto = dynamic_cast<const DesfechoIncerto *>(&e);
        if (e.isConnectionLost() && conexao) {
            if (conexao->servidorParou())
                prompts().warning(servidorSemResposta(*conexao));
            const bool encerra = conexao->UniConnection1ConnectionLost() == Conexao::Resultado::Encerrar;
            if (incerto)
                contaDesfecho(encerra ? nullptr : &conexao->db(), *incerto, encerra ? Queda::Perdida : Queda::Refeita);
            else if (!encerra)
                // The link is back, but what the user asked for stopped halfway through.
                prompts().warning(QStringLiteral("A conexão com o banco de dados caiu e foi restabelecida. A operação "
                                                 "não foi concluída: repita a operação."));
            return encerra;
        }
        if (incerto) {
            if (e.isConnectionLost())
                contaDesfecho(nullptr, *incerto, Queda::Perdida);
            else
                contaDesfecho(conexao ? &conexao->db() : nullptr, *incerto, Queda::Nenhuma);
            return false;
        }
        if (const QString explicado = explicaErroDoBanco(e); !explicado.isEmpty())
            prompts().error(explicado, QStringLiteral("Erro"));
        else
            prompts().error(QStringLiteral("Erro no banco de dados:\n%1").arg(e.serverMessage()),
                            QStringLiteral("Erro"));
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
