#include "RegistroVendas.h"

#include "Janelas.h"
#include "UVendas.h"

void registraJanelasVendas()
{
    registraJanela(QStringLiteral("TfrmVendas"), [](QWidget *owner) { return new TfrmVendas(owner); });
}
