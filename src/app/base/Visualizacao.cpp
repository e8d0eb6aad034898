/*
 * Routes report previews and spreadsheet opening through replaceable function objects. Each entry
 * point calls the installed function when one is set, and otherwise uses ReportOutput's preview or
 * Spreadsheet's desktop opener. The setters replace the stored function.
 */
#include "Visualizacao.h"

#include "PageReport.h"
#include "ReportOutput.h"
#include "Spreadsheet.h"

namespace {

VisualizadorRelatorio &visualizador()
{
    static VisualizadorRelatorio v;
    return v;
}

AbridorPlanilha &abridor()
{
    static AbridorPlanilha a;
    return a;
}

} // namespace

void visualizaRelatorio(const PageReport &relatorio, QWidget *owner, const ReportOutput::EmailHandler &aoEnviar)
{
    if (visualizador()) {
        visualizador()(relatorio);
        return;
    }
    ReportOutput::preview(relatorio, relatorio.setup().title, owner, aoEnviar);
}

void visualizaRelatorio(const PageReport::Layout &layout, QWidget *owner, const ReportOutput::EmailHandler &aoEnviar)
{
    if (visualizador()) {
        // The recorder takes a finished report, so the layout is called with a null argument and
        // its result is handed over.
        visualizador()(layout(nullptr));
        return;
    }
    ReportOutput::preview(layout, owner, aoEnviar);
}

void abrePlanilha(const QString &caminho)
{
    if (abridor())
        abridor()(caminho);
    else
        Spreadsheet::openWithDesktop(caminho);
}

void setVisualizadorRelatorio(VisualizadorRelatorio v)
{
    visualizador() = std::move(v);
}

void setAbridorPlanilha(AbridorPlanilha a)
{
    abridor() = std::move(a);
}
