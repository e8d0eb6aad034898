#include "RegistroJanelas.h"

#include "Janelas.h"
#include "UBackup.h"
#include "UEmail.h"
#include "UImportador.h"

#include <QDialog>

void registraJanelasDoSistema()
{
    registraJanela(QStringLiteral("TfrmBackup"), [](QWidget *owner) { return new TfrmBackup(owner); });
    registraJanela(QStringLiteral("TfrmEnvioEmail"), [](QWidget *owner) { return new TfrmEnvioEmail(owner); });
    registraJanela(QStringLiteral("TfrmImportador"), [](QWidget *owner) { return new TfrmImportador(owner); });
}
