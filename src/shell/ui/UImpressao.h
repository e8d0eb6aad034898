#pragma once

#include "ImpressaoTexto.h"
#include "UModelo.h"

#include <QFlags>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTextEdit;

// The shared text-print window ("IMPRESSÃO"), opened by `imprimeTexto` with the composed lines
// in Memo1; ESC answered with "Sim" prints the memo's lines on the printer
// chosen in ComboBox3, and any key closes it (F7 after the product search).
class TfrmImpressao : public TfrmModelo, public JanelaTexto {
    Q_OBJECT
public:
    enum EstiloFonte { Negrito = 1, Italico = 2, Sublinhado = 4 };
    Q_DECLARE_FLAGS(EstilosFonte, EstiloFonte)

    explicit TfrmImpressao(QWidget *parent = nullptr);

    QComboBox *ComboBox3;     // the installed printers
    QPlainTextEdit *Memo1;    // the lines to print
    QTextEdit *RichEdit1;     // a formatted copy, shown only, never printed

    // Font size of the printed text, in points.
    int TamanhoFonteImpressao;

    // The lines to show, printed in `fonte` points.
    void mostraTexto(const QString &texto, int fonte) override;

    // Adds a line to the formatted copy, scrolls to it and shows the copy.
    void AdicionaLinhaFormatada(const QString &linha, EstilosFonte estilo, int tamanho);

    // The printer of the last print; empty until something is printed.
    static QString ImpressoraSelecionada();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void FormKeyDown(int key);
    void ImprimeTexto();

    int m_linhasFormatadas = 0; // lines in the formatted copy
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TfrmImpressao::EstilosFonte)
