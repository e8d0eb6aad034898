#include "RegistroRelatorios.h"

#include "Janelas.h"
#include "UAnClienteXPlaca.h"
#include "URelacaoVendas.h"
#include "URelatorioDeOS.h"

void registraJanelasRelatorios()
{
    registraJanela(QStringLiteral("TfrmRelacaoVendas"), [](QWidget *owner) { return new TfrmRelacaoVendas(owner); });
    registraJanela(QStringLiteral("TfrmRelatorioDeOS"), [](QWidget *owner) { return new TfrmRelatorioDeOS(owner); });
    registraJanela(QStringLiteral("TfrmAnClienteXPlaca"), [](QWidget *owner) { return new TfrmAnClienteXPlaca(owner); });
}
