#include "RegistroRelatorios.h"

#include "Janelas.h"
#include "URelacaoVendas.h"

void registraJanelasRelatorios()
{
    registraJanela(QStringLiteral("TfrmRelacaoVendas"), [](QWidget *owner) { return new TfrmRelacaoVendas(owner); });
}
