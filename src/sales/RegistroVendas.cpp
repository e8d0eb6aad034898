#include "RegistroVendas.h"

#include "Janelas.h"

void registraJanelasVendas()
{
}
