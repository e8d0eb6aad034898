#include "RegistroVendas.h"

#include "Janelas.h"
#include "UAnaliseItensPorVendedor.h"

void registraJanelasVendas()
{
    registraJanela(QStringLiteral("TfrmAnaliseItensPorVendedor"), [](QWidget *o) { return new TfrmAnaliseItensPorVendedor(o); });
}
