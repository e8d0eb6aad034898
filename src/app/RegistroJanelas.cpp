#include "RegistroJanelas.h"

#include "Janelas.h"

#include <QDialog>

void registraJanelasDoSistema()
{
    // One line per window: registraJanela("TfrmX", [](QWidget *owner) { return new TfrmX(owner); });
}
