#include "RegistroCadastros.h"

#include "Janelas.h"
#include "UCadastroClientes.h"

void registraJanelasCadastros()
{
    registraJanela(QStringLiteral("TfrmCadastroClientes"), [](QWidget *owner) { return new TfrmCadastroClientes(owner); });
}
