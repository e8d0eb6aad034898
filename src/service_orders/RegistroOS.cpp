/*
 * Registers each service-order window under its class name, so other folders can build it from the
 * name alone. Each entry pairs a name string with a factory that creates the window with the owner
 * it is given. The name strings match the class names they create. Opening one of these windows by
 * name depends on this function having run first.
 */
#include "RegistroOS.h"

#include "Janelas.h"
#include "UAgendamento.h"
#include "UBuscaOS.h"
#include "UCadMarca.h"
#include "UCalculadora.h"
#include "UControleCarrossel.h"
#include "UCadastroDeAparelhos.h"
#include "UControlePecasPendentes.h"
#include "UEstatisticasOS.h"
#include "UExtratoAparelhos.h"
#include "UExtratoPecas.h"
#include "UHistoricoVeiculos.h"
#include "UOsParticular.h"
#include "UProcuraDeOS.h"
#include "URelPendencias.h"

void registraJanelasOS()
{
    // Each factory returns a new window whose parent is owner, so the owner deletes it as with any
    // QWidget parent. A null owner leaves the window without a parent.
    registraJanela(QStringLiteral("TfrmOsParticular"), [](QWidget *owner) { return new TfrmOsParticular(owner); });
    registraJanela(QStringLiteral("TfrmProcuraDeOS"), [](QWidget *owner) { return new TfrmProcuraDeOS(owner); });
    registraJanela(QStringLiteral("TfrmCadMarca"), [](QWidget *owner) { return new TfrmCadMarca(owner); });
    registraJanela(QStringLiteral("TfrmCadastroDeAparelhos"), [](QWidget *owner) { return new TfrmCadastroDeAparelhos(owner); });
    registraJanela(QStringLiteral("TfrmBuscaOS"), [](QWidget *owner) { return new TfrmBuscaOS(owner); });
    registraJanela(QStringLiteral("TfrmEstatisticasOS"), [](QWidget *owner) { return new TfrmEstatisticasOS(owner); });
    registraJanela(QStringLiteral("TfrmControlePecasPendentes"), [](QWidget *owner) { return new TfrmControlePecasPendentes(owner); });
    registraJanela(QStringLiteral("TfrmExtratoPecas"), [](QWidget *owner) { return new TfrmExtratoPecas(owner); });
    registraJanela(QStringLiteral("TfrmExtratoAparelhos"), [](QWidget *owner) { return new TfrmExtratoAparelhos(owner); });
    registraJanela(QStringLiteral("TfrmRelPendencias"), [](QWidget *owner) { return new TfrmRelPendencias(owner); });
    registraJanela(QStringLiteral("TfrmControleCarrossel"), [](QWidget *owner) { return new TfrmControleCarrossel(owner); });
    registraJanela(QStringLiteral("TfrmHistoricoVeiculos"), [](QWidget *owner) { return new TfrmHistoricoVeiculos(owner); });
    registraJanela(QStringLiteral("TfrmAgendamento"), [](QWidget *owner) { return new TfrmAgendamento(owner); });
    // The editor's calculator, which the receivables desk opens too.
    registraJanela(QStringLiteral("TfrmCalculadora"), [](QWidget *owner) { return new TfrmCalculadora(owner); });
}
