#include "TestMain.h"

#include <QMetaMethod>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#ifdef TALISCAR_TEST_GUI
#include "Espera.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
using App = QApplication;

namespace {

// A modal window that stays open this long is stuck: it is closed and the test fails, so a failed
// check inside a timer that was meant to close it does not leave the program waiting for CTest.
constexpr int PrazoModalMs = EsperaTravada;

void vigiaJanelasModais(QObject *dono)
{
    auto *vigia = new QTimer(dono);
    auto aberta = std::make_shared<QPointer<QWidget>>();
    auto desde = std::make_shared<QElapsedTimer>();
    QObject::connect(vigia, &QTimer::timeout, dono, [aberta, desde] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal != aberta->data()) {
            *aberta = modal;
            desde->start();
            return;
        }
        if (modal && desde->elapsed() > PrazoModalMs) {
            const QByteArray motivo =
                QStringLiteral("janela modal \"%1\" (%2) aberta há mais de %3 s: fechada")
                    .arg(modal->windowTitle(), QString::fromLatin1(modal->metaObject()->className()))
                    .arg(PrazoModalMs / 1000)
                    .toUtf8();
            modal->close();
            QTest::qFail(motivo.constData(), __FILE__, __LINE__);
            desde->start();
        }
    });
    vigia->start(500);
}

} // namespace
#else
#include <QCoreApplication>
using App = QCoreApplication;
#endif

namespace {

// The test functions of a class, in the order QTest runs them: its private slots without
// arguments, but the set-up and clean-up ones and those that give another one's data.
QStringList funcoesDeTeste(const QMetaObject &meta)
{
    static const QStringList especiais{QStringLiteral("initTestCase"), QStringLiteral("initTestCase_data"),
                                       QStringLiteral("cleanupTestCase"), QStringLiteral("init"),
                                       QStringLiteral("cleanup")};
    QStringList nomes;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod m = meta.method(i);
        if (m.methodType() == QMetaMethod::Slot && m.access() == QMetaMethod::Private && m.parameterCount() == 0)
            nomes << QString::fromLatin1(m.name());
    }
    QStringList funcoes;
    for (const QString &nome : std::as_const(nomes))
        if (!especiais.contains(nome)
            && !(nome.endsWith(QLatin1String("_data")) && nomes.contains(nome.chopped(5))))
            funcoes << nome;
    return funcoes;
}

// The last test function QTest's text output names ("FAIL!  : Classe::funcao(linha) ...").
QString ultimaFuncao(const QByteArray &saida, const QString &classe)
{
    const QRegularExpression linha(QStringLiteral("^[A-Z!]+ +: %1::(\\w+)\\(").arg(QRegularExpression::escape(classe)),
                                   QRegularExpression::MultilineOption);
    QString ultima;
    for (auto it = linha.globalMatch(QString::fromUtf8(saida)); it.hasNext();)
        ultima = it.next().captured(1);
    return ultima;
}

// A run ended by a throw is one failure more, never the end of the program.
template <class Corrida> int comoUmaFalha(Corrida &&corrida)
{
    try {
        return corrida();
    } catch (...) {
        return 1;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const auto &classes = testes::registro();
    const auto escolhida = argc > 1 ? classes.find(argv[1]) : classes.end();
    if (escolhida == classes.end()) {
        std::fprintf(stderr, "uso: %s TESTE [opções do QTest]\ntestes:", argv[0]);
        for (const auto &[nome, fabrica] : classes)
            std::fprintf(stderr, " %s", nome.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    // The test's own name is not an option of QTest.
    std::vector<char *> args{argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    int n = int(args.size());
    App app(n, args.data());
    // The database fixture names its database after the application.
    App::setApplicationName(QString::fromStdString(escolhida->first));
#ifdef TALISCAR_TEST_GUI
    vigiaJanelasModais(&app);
#endif
    std::unique_ptr<QObject> teste = escolhida->second();
    // Functions named on the command line: QTest's own choice, run once.
    if (n > 1 && !QByteArray(args.at(1)).startsWith('-'))
        return comoUmaFalha([&] { return QTest::qExec(teste.get(), n, args.data()); });
    const QStringList opcoes = QCoreApplication::arguments().mid(1);
    // QTest ends the whole class at a test function that throws (its failure told, the program
    // ended). The class goes on instead with the functions after it, on a new test object (its
    // initTestCase again), so a fault found by a throw hides none of the checks after it.
    // The functions run are read back from a copy of the output.
    const QString classe = QString::fromLatin1(teste->metaObject()->className());
    QStringList pendentes = funcoesDeTeste(*teste->metaObject());
    const bool saidaPropria = std::any_of(opcoes.cbegin(), opcoes.cend(), [](const QString &o) {
        return o == QLatin1String("-o") || o == QLatin1String("-txt") || o == QLatin1String("-xml")
            || o == QLatin1String("-junitxml") || o == QLatin1String("-tap") || o == QLatin1String("-csv")
            || o == QLatin1String("-teamcity") || o == QLatin1String("-lightxml");
    });
    if (saidaPropria)
        return comoUmaFalha([&] { return QTest::qExec(teste.get(), n, args.data()); });
    int falhas = 0;
    for (bool primeira = true;; primeira = false) {
        QTemporaryFile copia;
        if (!copia.open())
            return comoUmaFalha([&] { return QTest::qExec(teste.get(), n, args.data()); });
        QStringList argumentos{QCoreApplication::arguments().constFirst()};
        argumentos << opcoes << QStringLiteral("-o") << copia.fileName() + QStringLiteral(",txt") << QStringLiteral("-o")
                   << QStringLiteral("-,txt");
        if (!primeira)
            argumentos << pendentes;
        try {
            return falhas + QTest::qExec(teste.get(), argumentos);
        } catch (...) {
            ++falhas;
        }
        const QString lancou = ultimaFuncao(copia.readAll(), classe);
        const qsizetype ultima = pendentes.indexOf(lancou);
        // Thrown by initTestCase or cleanupTestCase: the class cannot go on.
        if (ultima < 0 || ultima + 1 >= pendentes.size())
            return falhas;
        pendentes = pendentes.mid(ultima + 1);
        std::fprintf(stderr, "%s: uma exceção encerrou %s; seguem as funções depois dela\n", argv[0], qPrintable(lancou));
        teste.reset();
        teste = escolhida->second();
    }
}
