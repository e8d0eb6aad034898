#pragma once

#include "Cupom.h"

#include <QStringList>

class QWidget;

// Shows the lines in the shared text-print window ("IMPRESSÃO", opened by its class name
// "TfrmImpressao"), modally over the owner; printed there in `fonte` points when the user asks.
void imprimeTexto(QWidget *owner, const QStringList &linhas, int fonte = Cupom::TamanhoFonteImpressao);

// What the text-print window takes from the call above before it shows.
class JanelaTexto {
public:
    virtual ~JanelaTexto() = default;
    virtual void mostraTexto(const QString &texto, int fonte) = 0;
};
