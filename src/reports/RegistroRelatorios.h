#pragma once

// The report windows that the main window opens by class name.
void registraJanelasRelatorios();
