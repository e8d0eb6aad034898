/*
 * Checks that Qt's stock dialogs show Portuguese words once Qt's translations are installed, which
 * initTestCase does once before every test. Each test opens a real dialog, collects its button or
 * toolbar texts, saves a picture of it with fotografa and compares the texts with the expected
 * Portuguese words.
 */
#include "Aplicacao.h"
#include "Modal.h"
#include "Telas.h"
#include "TestMain.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

// Qt's own dialogs speak the shop's language once the start-up has loaded Qt's translations.
class TestTraducoes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void inputBox();
    void printPreview();
};

void TestTraducoes::initTestCase()
{
    instalaTraducoesQt();
}

void TestTraducoes::inputBox()
{
    QStringList botoes;
    // The callback is set up before getText, because getText does not return until its dialog has
    // closed.
    noModal<QInputDialog>(this, [&botoes](QInputDialog *d) {
        // Ampersands mark shortcut letters, so "&Cancelar" is compared as "Cancelar".
        for (QAbstractButton *b : d->findChild<QDialogButtonBox *>()->buttons())
            botoes << b->text().remove(QLatin1Char('&'));
        fotografa(*d, QStringLiteral("QInputDialog"));
    });
    QInputDialog::getText(nullptr, QStringLiteral("Código do Cobrador"),
                          QStringLiteral("Informe o código do cobrador:"));
    // Sorting makes the check independent of the order in which the platform lays out the buttons.
    botoes.sort();
    QCOMPARE(botoes, QStringList({QStringLiteral("Cancelar"), QStringLiteral("OK")}));
}

void TestTraducoes::printPreview()
{
    QPrinter impressora;
    QPrintPreviewDialog previa(&impressora);
    previa.resize(900, 600);
    previa.show();
    QToolBar *barra = previa.findChild<QToolBar *>();
    QStringList dicas;
    // The texts are read before the style change, skipping separators and actions with no text.
    for (QAction *a : barra->actions())
        if (!a->isSeparator() && !a->text().isEmpty())
            dicas << a->text();
    // The buttons' words, which the toolbar shows as hints only, are written out for the picture.
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    previa.resize(1400, 600);
    fotografa(previa, QStringLiteral("QPrintPreviewDialog"));
    for (const QString &portugues :
         {QStringLiteral("Ampliar"), QStringLiteral("Reduzir"), QStringLiteral("Configuração da página"),
          QStringLiteral("Próxima página"), QStringLiteral("Imprimir")})
        QVERIFY2(dicas.contains(portugues), qPrintable(dicas.join(QStringLiteral(", "))));
}

TALISCAR_TEST(TestTraducoes)
#include "tst_traducoes.moc"
