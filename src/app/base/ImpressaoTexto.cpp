/*
 * Opens the registered text-print window and gives it the lines, joined by newlines, and the font
 * size.
 */
#include "ImpressaoTexto.h"

#include "Janelas.h"

#include <QDialog>

void imprimeTexto(QWidget *owner, const QStringList &linhas, int fonte)
{
    abreJanela(QStringLiteral("TfrmImpressao"), owner, [&](QDialog *janela) {
        if (auto *texto = dynamic_cast<JanelaTexto *>(janela))
            texto->mostraTexto(linhas.join(QLatin1Char('\n')), fonte);
    });
}
