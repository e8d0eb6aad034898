#include "RegistroVendas.h"

#include "Janelas.h"
#include "UAnaliseItensPorVendedor.h"
#include "UFormularioComissao.h"

void registraJanelasVendas()
{
    registraJanela(QStringLiteral("TfrmAnaliseItensPorVendedor"), [](QWidget *o) { return new TfrmAnaliseItensPorVendedor(o); });
    registraJanela(QStringLiteral("TfrmFormularioComissao"), [](QWidget *o) { return new TfrmFormularioComissao(o); });
}
