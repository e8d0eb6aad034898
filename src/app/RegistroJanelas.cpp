/*
 * Registers six dialog classes under their class names, each paired with a factory that builds the
 * dialog with the given owner as its parent. Later lookups by those names can then construct the
 * windows without including their headers.
 */
#include "RegistroJanelas.h"

#include "Janelas.h"
#include "UCadPerfil.h"
#include "UCadastroEmpresa.h"
#include "UCadastroUsuario.h"
#include "UInformes.h"
#include "UParametros.h"
#include "USuporte.h"

#include <QDialog>

// A name that is not registered here cannot be built through the registry.
void registraJanelasDoSistema()
{
    registraJanela(QStringLiteral("TfrmParametros"), [](QWidget *owner) { return new TfrmParametros(owner); });
    registraJanela(QStringLiteral("TfrmCadastroEmpresa"), [](QWidget *owner) { return new TfrmCadastroEmpresa(owner); });
    registraJanela(QStringLiteral("TfrmCadPerfil"), [](QWidget *owner) { return new TfrmCadPerfil(owner); });
    registraJanela(QStringLiteral("TfrmCadastroUsuario"), [](QWidget *owner) { return new TfrmCadastroUsuario(owner); });
    registraJanela(QStringLiteral("TfrmSuporte"), [](QWidget *owner) { return new TfrmSuporte(owner); });
    registraJanela(QStringLiteral("TfrmInformes"), [](QWidget *owner) { return new TfrmInformes(owner); });
}
