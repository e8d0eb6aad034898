#include "RegistroOS.h"

#include "Janelas.h"
#include "UOsParticular.h"

void registraJanelasOS()
{
    registraJanela(QStringLiteral("TfrmOsParticular"), [](QWidget *owner) { return new TfrmOsParticular(owner); });
}
