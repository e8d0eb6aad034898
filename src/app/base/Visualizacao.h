#pragma once

#include "ReportOutput.h"

#include <QString>
#include <functional>

class QWidget;

// How finished work reaches the user: a page report in a preview window, from which it is
// printed; a saved spreadsheet opened by the desktop's program for it. Tests put recorders in
// their place, so that nothing waits on a window or starts another program. The preview's e-mail
// button runs `aoEnviar` with the PDF it saved, where the listing mails itself.
void visualizaRelatorio(const PageReport &relatorio, QWidget *owner, const ReportOutput::EmailHandler &aoEnviar = {});
// A long report is handed over as its layout: the preview keeps the pages it shows, and what it
// prints or saves is laid out again page by page. A recorder gets the layout's recording.
void visualizaRelatorio(const PageReport::Layout &layout, QWidget *owner,
                        const ReportOutput::EmailHandler &aoEnviar = {});
// Throws PrintError when no program opens the file.
void abrePlanilha(const QString &caminho);

using VisualizadorRelatorio = std::function<void(const PageReport &)>;
using AbridorPlanilha = std::function<void(const QString &)>;
// An empty function puts the program's own back.
void setVisualizadorRelatorio(VisualizadorRelatorio visualizador);
void setAbridorPlanilha(AbridorPlanilha abridor);
