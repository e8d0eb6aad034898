#include "TestMain.h"

#include <QTest>
#include <cstdio>
#include <vector>

#ifdef TALISCAR_TEST_GUI
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
using App = QApplication;

namespace {

// A modal window that stays open this long is closed and the test fails: a failed check inside
// a timer that was meant to close it must not leave the program waiting for CTest's time-out.
constexpr int PrazoModalMs = 30000;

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
    const std::unique_ptr<QObject> teste = escolhida->second();
    return QTest::qExec(teste.get(), n, args.data());
}
