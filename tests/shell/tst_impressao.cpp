#include "ImpressaoTexto.h"
#include "Janelas.h"
#include "Modal.h"
#include "RegistroJanelas.h"
#include "PromptsDouble.h"
#include "TestMain.h"
#include "UImpressao.h"

#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

namespace {

// A window with a file port chosen in the printer list, as a receipt printer would be.
struct Janela {
    // Declared before arquivo on purpose: members are initialised in declaration order, and
    // arquivo's initialiser calls pasta.filePath.
    QTemporaryDir pasta;
    // Nothing creates this file until a print writes to it, so its absence shows that nothing was
    // printed.
    QString arquivo = pasta.filePath(QStringLiteral("impressora.prn"));
    TfrmImpressao frm;

    explicit Janela(const QStringList &linhas)
    {
        // The FILE: entry is appended last and selected, so the print goes to the temporary file
        // and not to a real printer.
        frm.ComboBox3->addItem(QStringLiteral("FILE:") + arquivo);
        frm.ComboBox3->setCurrentIndex(frm.ComboBox3->count() - 1);
        for (const QString &l : linhas)
            frm.Memo1->appendPlainText(l);
        // Shown so the tests can check that a key closes the window, or leaves it open.
        frm.show();
    }
    QByteArray impresso() const
    {
        QFile f(arquivo);
        // A missing file reads as "(nada)" rather than as empty bytes, so an empty print job can
        // be told apart from no print at all.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nada)");
    }
};

} // namespace

class TestImpressao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void creation();
    void otherFoldersOpenItByName();
    void escYesPrintsTheMemo();
    void escNoOrAnyOtherKeyClosesWithoutPrinting_data();
    void escNoOrAnyOtherKeyClosesWithoutPrinting();
    void formattedCopyIsShownNotPrinted();
    void emptyMemoIsAnEmptyJob();
    void noPrinterWarnsThenFails();
    void portErrorKeepsTheWindowOpen();

private:
    int m_consultas = 0; // product searches opened
};

void TestImpressao::initTestCase()
{
    registraJanela(QStringLiteral("TfrmConsultaProdutos"), [this](QWidget *owner) {
        ++m_consultas;
        auto *d = new QDialog(owner);
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
}

void TestImpressao::creation()
{
    TfrmImpressao frm;
    QCOMPARE(frm.windowTitle(), QStringLiteral("IMPRESSÃO"));
    QStringList nomes;
    for (int i = 0; i < frm.ComboBox3->count(); ++i)
        nomes << frm.ComboBox3->itemText(i);
    // The list must match the system's printer names exactly, in the same order, with the default
    // one selected.
    QCOMPARE(nomes, QPrinterInfo::availablePrinterNames());
    QCOMPARE(frm.ComboBox3->currentText(), QPrinterInfo::defaultPrinterName());
    QVERIFY(frm.Memo1->isReadOnly());
    QVERIFY(frm.Memo1->toPlainText().isEmpty());
    QVERIFY(frm.RichEdit1->isHidden());
    QCOMPARE(frm.TamanhoFonteImpressao, 7);
}

void TestImpressao::otherFoldersOpenItByName()
{
    registraJanelasShell();
    QString texto;
    int fonte = 0;
    // The callback reads the memo text and the font size from the window that imprimeTexto opens.
    noModal<TfrmImpressao>(this, [&](TfrmImpressao *j) {
        texto = j->Memo1->toPlainText();
        fonte = j->TamanhoFonteImpressao;
    });
    // Each string becomes one memo line: {"COMANDA","TOTAL"} gives "COMANDA\nTOTAL", and the font
    // size 8 is carried to the window.
    imprimeTexto(nullptr, {QStringLiteral("COMANDA"), QStringLiteral("TOTAL")}, 8);
    QCOMPARE(texto, QStringLiteral("COMANDA\nTOTAL"));
    QCOMPARE(fonte, 8);
}

void TestImpressao::escYesPrintsTheMemo()
{
    PromptsDouble prompts;
    prompts.answer(Prompts::Answer::Yes);
    // The empty middle QString still prints as a line of its own, which gives the "\n\n" in the
    // expected bytes.
    Janela j({QStringLiteral("        ORÇAMENTO RÁPIDO"), QString(), QStringLiteral("TOTAL......: 1.234,50")});
    j.frm.TamanhoFonteImpressao = 8;
    QTest::keyClick(j.frm.Memo1, Qt::Key_Escape);
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.shown[0].text, QStringLiteral("Deseja imprimir?"));
    QCOMPARE(prompts.shown[0].title, QStringLiteral("Atenção"));
    // Each line raw; no code page is selected, so accented letters go plain.
    QCOMPARE(j.impresso(), QByteArray("        ORCAMENTO RAPIDO\n\nTOTAL......: 1.234,50\n"));
    // The static accessor keeps the port chosen for this print after the window has closed.
    QCOMPARE(TfrmImpressao::ImpressoraSelecionada(), QStringLiteral("FILE:") + j.arquivo);
    QCOMPARE(j.frm.Memo1->font().pointSize(), 8);
    QVERIFY(!j.frm.isVisible());
}

void TestImpressao::escNoOrAnyOtherKeyClosesWithoutPrinting_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<bool>("pergunta");
    QTest::addColumn<int>("consultas");
    QTest::newRow("ESC answered No") << int(Qt::Key_Escape) << true << 0;
    QTest::newRow("arrow in the printer list") << int(Qt::Key_Down) << false << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return) << false << 0;
    // Only the F7 row opens the product search. Every row ends with the window closed and nothing
    // printed.
    QTest::newRow("F7 opens the product search first") << int(Qt::Key_F7) << false << 1;
}

void TestImpressao::escNoOrAnyOtherKeyClosesWithoutPrinting()
{
    QFETCH(int, tecla);
    QFETCH(bool, pergunta);
    QFETCH(int, consultas);
    PromptsDouble prompts;
    if (pergunta)
        prompts.answer(Prompts::Answer::No);
    Janela j({QStringLiteral("LINHA")});
    const int escolhida = j.frm.ComboBox3->currentIndex();
    m_consultas = 0;
    // The key goes to the printer list itself, yet the window handles it first, so the list
    // selection stays unchanged.
    QTest::keyClick(j.frm.ComboBox3, Qt::Key(tecla));
    QCOMPARE(m_consultas, consultas);
    QCOMPARE(prompts.shown.size(), pergunta ? 1 : 0);
    QVERIFY(!j.frm.isVisible());
    QVERIFY(!QFile::exists(j.arquivo));
    QCOMPARE(j.frm.ComboBox3->currentIndex(), escolhida); // the key never reached the list
}

void TestImpressao::formattedCopyIsShownNotPrinted()
{
    PromptsDouble prompts;
    prompts.answer(Prompts::Answer::Yes);
    Janela j({QStringLiteral("IMPRESSA")});
    // Formatted lines go only to RichEdit1. The print still holds only Memo1's text, "IMPRESSA".
    j.frm.AdicionaLinhaFormatada(QString(), {}, 7); // a blank first line is a line too
    j.frm.AdicionaLinhaFormatada(QStringLiteral("TÍTULO"), TfrmImpressao::Negrito, 7);
    j.frm.AdicionaLinhaFormatada(QStringLiteral("só na cópia"), {}, 7);
    QVERIFY(j.frm.RichEdit1->isVisible());
    QCOMPARE(j.frm.RichEdit1->toPlainText(), QStringLiteral("\nTÍTULO\nsó na cópia"));
    // Block 1 is "TÍTULO". After one move right, charFormat reports the format of the character
    // before the cursor, which is the title's first letter.
    QTextCursor c(j.frm.RichEdit1->document()->findBlockByNumber(1));
    c.movePosition(QTextCursor::Right);
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
    // Esc on the formatted copy hides it and prints, as Esc does on the memo.
    QTest::keyClick(j.frm.RichEdit1, Qt::Key_Escape);
    QVERIFY(j.frm.RichEdit1->isHidden());
    QCOMPARE(j.impresso(), QByteArray("IMPRESSA\n"));
}

void TestImpressao::emptyMemoIsAnEmptyJob()
{
    PromptsDouble prompts;
    prompts.answer(Prompts::Answer::Yes);
    Janela j({});
    QTest::keyClick(&j.frm, Qt::Key_Escape);
    // An empty memo still writes a file, with zero bytes in it, which differs from the "(nada)" of
    // no print at all.
    QCOMPARE(j.impresso(), QByteArray());
}

void TestImpressao::noPrinterWarnsThenFails()
{
    // The warning about the missing default printer can only be seen on a machine that has no
    // default printer.
    if (!QPrinterInfo::defaultPrinterName().isEmpty())
        QSKIP("this machine has a default printer");
    PromptsDouble prompts;
    prompts.answer(Prompts::Answer::Yes);
    TfrmImpressao frm;
    frm.ComboBox3->addItem(QStringLiteral("Impressora que não existe"));
    frm.Memo1->setPlainText(QStringLiteral("LINHA"));
    frm.show();
    QTest::keyClick(frm.Memo1, Qt::Key_Escape);
    // The three prompts are the print question, then the warning, then the error from the failed
    // print.
    QCOMPARE(prompts.shown.size(), 3);
    QCOMPARE(prompts.shown[1].kind, QStringLiteral("warning"));
    QCOMPARE(prompts.shown[1].text, QStringLiteral("NÃO EXISTE IMPRESSORA PADRÃO "));
    QCOMPARE(prompts.shown[1].title, QStringLiteral("Atenção"));
    QCOMPARE(prompts.shown[2].kind, QStringLiteral("error"));
    QVERIFY(frm.isVisible()); // the failed print ends the key; the next key closes
    QTest::keyClick(frm.Memo1, Qt::Key_A);
    QVERIFY(!frm.isVisible());
}

void TestImpressao::portErrorKeepsTheWindowOpen()
{
    PromptsDouble prompts;
    prompts.answer(Prompts::Answer::Yes);
    TfrmImpressao frm;
    // The folder does not exist, so opening this port fails.
    frm.ComboBox3->addItem(QStringLiteral("FILE:/nao/existe/impressora.prn"));
    frm.ComboBox3->setCurrentIndex(frm.ComboBox3->count() - 1);
    frm.Memo1->setPlainText(QStringLiteral("LINHA"));
    frm.show();
    QTest::keyClick(frm.Memo1, Qt::Key_Escape);
    QCOMPARE(prompts.shown.last().kind, QStringLiteral("error"));
    QVERIFY(prompts.shown.last().text.startsWith(QStringLiteral("Não foi possível abrir a porta")));
    QVERIFY(frm.isVisible());
}

TALISCAR_TEST(TestImpressao)
#include "tst_impressao.moc"
