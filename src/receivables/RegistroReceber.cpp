#include "RegistroReceber.h"

#include "Janelas.h"

void registraJanelasReceber()
{
}
