/*
 * Text print window. Memo1 holds the plain text passed to mostraTexto, and RichEdit1 is an
 * optional formatted copy, built line by line, that lies over it. Every key press on the window or
 * any child goes to FormKeyDown. F7 opens the product search; ESC asks whether to print and, if
 * the answer is yes, sends the memo's lines to the printer chosen in ComboBox3. After any key the
 * window closes, except when printing raises PrintError. The chosen printer and the font size are
 * kept in layoutImpressao, so later windows start from them.
 */
#include "UImpressao.h"

#include "PrintError.h"
#include "Prompts.h"
#include "Sessao.h"
#include "ReportOutput.h"
#include "TextPrint.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

// The print font size starts from the value kept in layoutImpressao, until mostraTexto replaces
// it.
TfrmImpressao::TfrmImpressao(QWidget *parent)
    : TfrmModelo(parent), TamanhoFonteImpressao(layoutImpressao().TamanhoFonteImpressao)
{
    setWindowTitle(QStringLiteral("IMPRESSÃO"));
    resize(600, 560);

    auto *barra = new QWidget(Panel1);
    QFont fonteBarra = font();
    fonteBarra.setBold(true);
    fonteBarra.setPointSize(10);
    barra->setFont(fonteBarra);
    auto *lblEsc = new QLabel(QStringLiteral("[ESC] - IMPRIMIR / SAIR"), barra);
    auto *lblImpressoras = new QLabel(QStringLiteral("IMPRESSORAS"), barra);
    ComboBox3 = new QComboBox(barra);
    auto *layoutBarra = new QVBoxLayout(barra);
    layoutBarra->addWidget(lblEsc);
    layoutBarra->addWidget(lblImpressoras);
    layoutBarra->addWidget(ComboBox3);

    auto *area = new QWidget(Panel2);
    const QString fundo = QStringLiteral("background-color: rgb(255, 255, 198);");
    Memo1 = new QPlainTextEdit(area);
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(fundo);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fonteMemo(ReportOutput::fontFamily());
    fonteMemo.setStyleHint(QFont::TypeWriter);
    fonteMemo.setPointSize(10);
    Memo1->setFont(fonteMemo);
    auto *layoutArea = new QVBoxLayout(area);
    layoutArea->setContentsMargins(0, 0, 0, 0);
    layoutArea->addWidget(Memo1);
    // The formatted copy lies over the upper part of the work area, outside the layout.
    RichEdit1 = new QTextEdit(area);
    RichEdit1->setReadOnly(true);
    RichEdit1->setStyleSheet(fundo);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fonteCopia = fonteMemo;
    fonteCopia.setPointSize(7);
    RichEdit1->setFont(fonteCopia);
    // Fixed position and size in the work area's coordinates. It is not in a layout, so it does
    // not follow resizes.
    RichEdit1->setGeometry(0, 0, 454, 395);
    RichEdit1->hide();

    (new QVBoxLayout(Panel1))->addWidget(barra);
    (new QVBoxLayout(Panel2))->addWidget(area, 1);

    // The window sees every key before its controls do.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    // Runs after the event filters are installed, which fills the printer list and clears the
    // formatted copy.
    FormCreate();
}

QString TfrmImpressao::ImpressoraSelecionada()
{
    return layoutImpressao().ImpressoraSelecionada;
}

void TfrmImpressao::FormCreate()
{
    ComboBox3->clear();
    ComboBox3->addItems(QPrinterInfo::availablePrinterNames());
    // findText gives -1 when the default printer is not in the list, which leaves the combo with
    // no selection and an empty currentText.
    ComboBox3->setCurrentIndex(ComboBox3->findText(QPrinterInfo::defaultPrinterName()));
    RichEdit1->clear();
    // The line counter is reset together with the cleared formatted copy, so the next line starts
    // with no block break.
    m_linhasFormatadas = 0;
}

void TfrmImpressao::mostraTexto(const QString &texto, int fonte)
{
    // The size is stored only; it is applied to Memo1's font when ESC confirms printing.
    TamanhoFonteImpressao = fonte;
    Memo1->setPlainText(texto);
}

void TfrmImpressao::AdicionaLinhaFormatada(const QString &linha, EstilosFonte estilo, int tamanho)
{
    QTextCharFormat formato;
    formato.setFontWeight(estilo.testFlag(Negrito) ? QFont::Bold : QFont::Normal);
    formato.setFontItalic(estilo.testFlag(Italico));
    formato.setFontUnderline(estilo.testFlag(Sublinhado));
    formato.setFontPointSize(tamanho);
    // The cursor is moved to the end so each call appends, wherever the user clicked.
    QTextCursor cursor = RichEdit1->textCursor();
    cursor.movePosition(QTextCursor::End);
    // Counted, not read from the document: a blank first line leaves it empty.
    if (m_linhasFormatadas++ > 0)
        cursor.insertBlock();
    // The first line fills the document's initial empty block; every later line gets a new block
    // first. For example, two calls give two paragraphs, not a blank line and two lines.
    cursor.insertText(linha, formato);
    RichEdit1->setTextCursor(cursor);
    // Keeps the newest line in view.
    RichEdit1->verticalScrollBar()->setValue(RichEdit1->verticalScrollBar()->maximum());
    RichEdit1->show();
    RichEdit1->raise();
}

bool TfrmImpressao::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        FormKeyDown(static_cast<QKeyEvent *>(event)->key());
        // The key is swallowed, so no child control acts on it; arrow keys in the combo box, for
        // example, never change the printer.
        return true;
    }
    return TfrmModelo::eventFilter(watched, event);
}

void TfrmImpressao::keyPressEvent(QKeyEvent *event)
{
    // Covers keys that reach the window itself rather than a filtered child.
    FormKeyDown(event->key());
}

void TfrmImpressao::FormKeyDown(int key)
{
    if (key == Qt::Key_F7)
        abreConsultaProdutos();
    if (key == Qt::Key_Escape && prompts().question(QStringLiteral("Deseja imprimir?"), QStringLiteral("Atenção"))) {
        // The stored print size replaces the 10-point view font before the text is read and
        // printed.
        QFont fonte = Memo1->font();
        fonte.setPointSize(TamanhoFonteImpressao);
        Memo1->setFont(fonte);
        RichEdit1->hide();
        try {
            ImprimeTexto();
        } catch (const PrintError &e) { // the receipt printer's errors too
            prompts().error(e.message());
            // Skipping close() here leaves the memo on screen so the user can try again.
            return; // the window stays open until the next key
        }
    }
    // Reached for every key except the PrintError path, including F7 and a "no" to the question.
    close();
}

void TfrmImpressao::ImprimeTexto()
{
    // Stored before the lookup, so ImpressoraSelecionada reports this choice even if no printer is
    // found.
    layoutImpressao().ImpressoraSelecionada = ComboBox3->currentText();
    const std::optional<QString> impressora = TextPrint::currentPrinter(layoutImpressao().ImpressoraSelecionada);
    // When no printer is found, this warning is shown and printLines still receives an empty
    // printer name.
    if (!impressora)
        prompts().warning(QStringLiteral("NÃO EXISTE IMPRESSORA PADRÃO "), QStringLiteral("Atenção"));
    const QString texto = Memo1->toPlainText();
    // Empty text gives no lines; split alone would give one empty line.
    const QStringList linhas = texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
    TextPrint::printLines(linhas, impressora.value_or(QString()), TamanhoFonteImpressao);
}

#include "moc_UImpressao.cpp"
