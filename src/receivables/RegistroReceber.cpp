#include "RegistroReceber.h"

#include "Janelas.h"
#include "UParcelamentoCaixa.h"

void registraJanelasReceber()
{
    registraJanela(QStringLiteral("TfrmParcelamentoCaixa"), [](QWidget *owner) { return new TfrmParcelamentoCaixa(owner); });
}
